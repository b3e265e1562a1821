// Fixture for handler and builder tests: the tables loaded, the stand-in stack capturing every request and
// answering none, and the daemon's log captured.
//
//   Dispatch(request) / DispatchWire(bytes)   a request through intake, as the socket reader hands it over
//   DispatchAndTake<T>(request)               ... and the one record the stack received, as T
//   DispatchWireAndTake<T>(id, field, bytes, token)  the same from a sub-message's bytes, token, id checked
//   BuildNotify / BuildResponse               a record through its row's builder, framed and parsed back
//   ExpectLog({{ANDROID_LOG_INFO, "X()"}})    the exact lines logged since the last check
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/command_table.h"
#include "core/notify_table.h"
#include "imsCommonStruc.pb.h"
#include "stack/ImsData.h"
#include "tests/support/log_capture.h"
#include "tests/support/wire.h"
#include "vyx_test.h"

// One expected log line: its priority and its text (the tag is always the daemon's).
struct LogLine {
  int priority;
  std::string text;
};
bool operator==(const LogLine& a, const LogLine& b);
void PrintTo(const LogLine& line, std::ostream* out);

class StackFixture : public ::testing::Test {
 public:
  // The helpers are public and static, so that the secrets test's rows, which run outside any fixture, can
  // use them too.

  // Intake of the request, serialised as it is (required fields or not), in a record body with the token.
  static void Dispatch(const imsCommonStruc::Request& request, uint32_t token = 1);
  // Intake of a record body holding these bytes as the request: for cases about the wire itself (write them
  // with tests/support/wire.h).
  static void DispatchWire(const std::string& message, uint32_t token = 1);

  // The one record the stand-in received, as type T (null, with a test failure, otherwise).
  template <typename T>
  std::unique_ptr<T> TakeOnlyRecord(uint32_t* token = nullptr) {
    std::vector<vyxtest::CapturedRequest> requests = vyxtest::TakeRequests();
    EXPECT_EQ(requests.size(), 1u);
    if (requests.size() != 1) return nullptr;
    if (token != nullptr) *token = requests[0].token;
    T* typed = dynamic_cast<T*>(requests[0].record.get());
    EXPECT_NE(typed, nullptr) << "the record has another type";
    if (typed == nullptr) return nullptr;
    requests[0].record.release();
    return std::unique_ptr<T>(typed);
  }

  template <typename T>
  std::unique_ptr<T> DispatchAndTake(const imsCommonStruc::Request& request, uint32_t token = 1) {
    Dispatch(request, token);
    return TakeOnlyRecord<T>();
  }

  // Intake of the request `id` with this sub-message (field `field` of the envelope; none when empty), and
  // the one record the stack received, as T, with the token, the id and the base word checked.
  template <typename T>
  std::unique_ptr<T> DispatchWireAndTake(int id, int field, const std::string& subMessage, uint32_t token) {
    DispatchWire(wire::Var(1, id) + (subMessage.empty() ? "" : wire::Len(field, subMessage)), token);
    uint32_t passedToken = 0;
    std::unique_ptr<T> record = TakeOnlyRecord<T>(&passedToken);
    if (record == nullptr) return nullptr;
    EXPECT_EQ(passedToken, token);
    EXPECT_EQ(record->GetId(), id);
    EXPECT_EQ(record->reserved, -1);
    return record;
  }

  // Calls the builder of the notify row `notifyId` with the record, as the notify callback does. When it
  // returns 0, frames the notification, checks the frame's header, and parses the frame's message back into
  // `parsed`; `message`, when given, receives the message's bytes exactly as framed. The parse is partial:
  // a number the builder put into an enum field outside the enum's values parses into the unknown fields,
  // which leaves a required field absent in `parsed` (the bytes still show it). Returns the builder's result
  // (-100 when the row has no builder).
  static int BuildNotify(int notifyId, ImsData* record, imsCommonStruc::Notify* parsed,
                         std::string* message = nullptr);
  // The same through the row of the record's own id.
  static int BuildNotify(ImsData& record, imsCommonStruc::Notify* parsed, std::string* message = nullptr) {
    return BuildNotify(record.GetId(), &record, parsed, message);
  }
  // Likewise for the response builder of the command row `requestId`, with the request's token.
  static int BuildResponse(int requestId, ImsData* record, imsCommonStruc::Response* parsed,
                           uint32_t token = 0x5e5e, std::string* message = nullptr);
  static int BuildResponse(ImsData& record, imsCommonStruc::Response* parsed, uint32_t token = 0x5e5e,
                           std::string* message = nullptr) {
    return BuildResponse(record.GetId(), &record, parsed, token, message);
  }

  // The lines logged since the last check (or the test's start) are exactly these, in order; then forgets
  // them.
  void ExpectLog(const std::vector<LogLine>& expected);
  // Whether a line with this priority and text was logged since the last check.
  bool LoggedAt(int priority, const std::string& text) const;

 protected:
  void SetUp() override;
  void TearDown() override;

  LogCapture log_;

 private:
  int savedLogLevel_ = 0;
};
