/*
 * Drives handlers and builders directly, without a socket. Requests are wrapped in a record body
 * and passed to intake; records go through the builder found in the notify or command table, and
 * the result is framed, checked and parsed back. SetUp loads those tables and makes the stack
 * capture requests without answering, which the static helpers rely on. The log level is global,
 * so it is saved before each test and put back afterwards.
 */
#include "tests/support/stack_fixture.h"

#include <ostream>

#include "core/frame.h"
#include "core/intake.h"
#include "core/startup.h"
#include "tests/support/client.h"

namespace {

uint32_t Word(const std::string& frame, size_t offset) {
  uint32_t value = 0;
  // Runs from the highest byte down, so the bytes 01 02 00 00 give 0x201; the cast to uint8_t
  // stops sign extension of bytes above 0x7f.
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(frame[offset + i]);
  return value;
}

// Frames the message as the callbacks do and parses the frame's message back into `parsed`.
template <typename Message>
void FrameAndParse(const Message& built, uint32_t kind, uint32_t token, Message* parsed, std::string* message) {
  // The buffer has exactly the expected frame length, so the returned length can be compared with
  // its size.
  std::string frame(built.ByteSizeLong() + kFrameHeaderLength, '\0');
  size_t length = ImsBuildFrame(built, kind, token, reinterpret_cast<uint8_t*>(&frame[0]), frame.size());
  // A failed assertion leaves only this helper: the output arguments stay untouched and the
  // calling builder function still returns its result.
  ASSERT_EQ(length, frame.size());
  // The size word does not count its own four bytes.
  EXPECT_EQ(Word(frame, 0), length - 4) << "size word";
  EXPECT_EQ(Word(frame, 4), kind) << "kind";
  EXPECT_EQ(Word(frame, 8), token) << "token";
  parsed->Clear();
  EXPECT_TRUE(parsed->ParsePartialFromArray(frame.data() + kFrameHeaderLength,
                                            static_cast<int>(frame.size() - kFrameHeaderLength)))
      << "the frame's message does not parse";
  if (message != nullptr) message->assign(frame, kFrameHeaderLength, std::string::npos);
}

}  // namespace

bool operator==(const LogLine& a, const LogLine& b) { return a.priority == b.priority && a.text == b.text; }

void PrintTo(const LogLine& line, std::ostream* out) { *out << "{" << line.priority << ", \"" << line.text << "\"}"; }

void StackFixture::SetUp() {
  LoadCommandMap();
  LoadNotifyMap();
  g_imsStack = VyxIms::GetInstance();
  // The reset comes first, so that capture and the no-answer mode are set on a fresh state.
  vyxtest::Reset();
  vyxtest::SetCapture(true);
  vyxtest::AnswerNever();
  savedLogLevel_ = logLevel;
}

void StackFixture::TearDown() {
  vyxtest::Reset();
  logLevel = savedLogLevel_;
}

void StackFixture::Dispatch(const imsCommonStruc::Request& request, uint32_t token) {
  std::string body = RequestBody(request, token, 0x5a5a5a5a);
  ProcessCommandRecord(body.data(), body.size());
}

void StackFixture::DispatchWire(const std::string& message, uint32_t token) {
  imsCommonStruc::Request empty;
  // An empty request serialises to no bytes, which leaves just the ignored word and the token in
  // front of the given message.
  std::string body = RequestBody(empty, token, 0x5a5a5a5a) + message;
  ProcessCommandRecord(body.data(), body.size());
}

int StackFixture::BuildNotify(int notifyId, ImsData* record, imsCommonStruc::Notify* parsed,
                              std::string* message) {
  const NotifyInfo* row = FindNotify(notifyId);
  EXPECT_NE(row, nullptr) << "no notify row for " << notifyId;
  // Returned both for a missing row, which also fails the test, and for a row without a builder,
  // which does not.
  if (row == nullptr || row->notifyFunction == nullptr) return -100;
  imsCommonStruc::Notify built;
  int result = row->notifyFunction(built, record);
  // Notifications are framed with token 0. A negative result skips framing and leaves the outputs
  // as they were.
  if (result >= 0) FrameAndParse(built, kFrameKindNotify, 0, parsed, message);
  return result;
}

int StackFixture::BuildResponse(int requestId, ImsData* record, imsCommonStruc::Response* parsed,
                                uint32_t token, std::string* message) {
  const CommandInfo* row = FindCommand(requestId);
  EXPECT_NE(row, nullptr) << "no command row for " << requestId;
  if (row == nullptr || row->responseFunction == nullptr) return -100;
  imsCommonStruc::Response built;
  int result = row->responseFunction(token, built, record);
  // Unlike a notification, a response carries the request's token in its frame, and the builder
  // receives it too.
  if (result >= 0) FrameAndParse(built, kFrameKindResponse, token, parsed, message);
  return result;
}

void StackFixture::ExpectLog(const std::vector<LogLine>& expected) {
  std::vector<LogLine> logged;
  // The tag is dropped here, so only priority and text are compared.
  for (const LogCapture::Line& line : log_.Lines()) logged.push_back({line.priority, line.text});
  EXPECT_EQ(logged, expected);
  // Reached even after a mismatch, since EXPECT_EQ does not return; one wrong check therefore does
  // not spill into the next.
  log_.Clear();
}

bool StackFixture::LoggedAt(int priority, const std::string& text) const {
  for (const LogCapture::Line& line : log_.Lines()) {
    if (line.priority == priority && line.text == text) return true;
  }
  return false;
}
