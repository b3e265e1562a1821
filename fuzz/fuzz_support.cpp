#include "fuzz/fuzz_support.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <android/log_host.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/stubs/logging.h>

#include "core/command_table.h"
#include "core/intake.h"
#include "core/notify_table.h"
#include "core/startup.h"
#include "imsCommonStruc.pb.h"
#include "stack/VyxIms.h"
#include "vyx_test.h"

namespace fuzzsupport {

namespace {
void DiscardLine(int, const char*, const char*, void*) {}
}  // namespace

bool Init() {
  static const bool ready = [] {
    host_log_set_sink(DiscardLine, nullptr);
    // The protobuf library reports every incomplete parse on stderr; at fuzzing rates that is only noise.
    google::protobuf::SetLogHandler(nullptr);
    // Debug lines too: their arguments are read only when logLevel is above 1.
    logLevel = 1000;
    LoadCommandMap();
    LoadNotifyMap();
    g_imsStack = VyxIms::GetInstance();
    vyxtest::Reset();
    vyxtest::SetCapture(true);
    vyxtest::AnswerNever();
    return true;
  }();
  return ready;
}

void Fail(const char* format, ...) {
  va_list args;
  va_start(args, format);
  fprintf(stderr, "fuzz expectation failed: ");
  vfprintf(stderr, format, args);
  fprintf(stderr, "\n");
  va_end(args);
  abort();
}

BodyReading ReadBody(const void* body, size_t length) {
  const auto* bytes = static_cast<const uint8_t*>(body);
  BodyReading reading = {0, 0};
  if (length < 8) return reading;
  reading.token = uint32_t{bytes[4]} | uint32_t{bytes[5]} << 8 | uint32_t{bytes[6]} << 16 | uint32_t{bytes[7]} << 24;
  // What a failed parse leaves behind differs between the library's parse entry points (a flat array can end
  // with Reqid reset where a coded stream keeps it), so the envelope is parsed through a coded stream, as the
  // daemon parses it.
  imsCommonStruc::Request request;
  google::protobuf::io::ArrayInputStream input(bytes + 8, static_cast<int>(length - 8));
  google::protobuf::io::CodedInputStream coded(&input);
  request.ParseFromCodedStream(&coded);
  reading.requestId = request.reqid();
  return reading;
}

void IntakeAndCheck(const void* body, size_t length) {
  const BodyReading expected = ReadBody(body, length);
  ProcessCommandRecord(body, length);
  std::vector<vyxtest::CapturedRequest> taken = vyxtest::TakeRequests();

  const CommandInfo* row = FindCommand(expected.requestId);
  if (row == nullptr || row->dispatchFunction == nullptr) {
    if (!taken.empty()) Fail("request id %d has no handler, yet a record reached the stack", expected.requestId);
    return;
  }
  if (taken.size() > 1) Fail("request %d put %zu records on the stack", expected.requestId, taken.size());
  if (taken.empty()) return;  // a handler with nothing to send (the ignored requests)
  const vyxtest::CapturedRequest& request = taken[0];
  if (request.token != expected.token) {
    Fail("request %d reached the stack with token %u, not %u", expected.requestId, request.token, expected.token);
  }
  if (request.record->GetId() != expected.requestId) {
    Fail("request %d reached the stack as record id %d", expected.requestId, request.record->GetId());
  }
  if (request.record->reserved != -1) {
    Fail("request %d reached the stack with %d in the word that must be -1", expected.requestId,
         request.record->reserved);
  }
  // The records are released here, as the stack releases them.
}

std::vector<BuilderRow> BuilderRows() {
  std::vector<BuilderRow> rows;
  for (const NotifyInfo& row : NotifyTable()) {
    if (row.notifyFunction != nullptr) rows.push_back({row.notifyId, row.notifyFunction, nullptr});
  }
  for (const CommandInfo& row : CommandTable()) {
    if (row.responseFunction == nullptr) continue;
    // A request that never reaches the stack is never answered, and the stand-in has no answer to it (the
    // table contract test holds which these are); its builder is fuzzed through the rows that are answered.
    if (vyxtest::MakeDefaultAnswer(ImsData(row.requestId)) == nullptr) continue;
    rows.push_back({row.requestId, nullptr, row.responseFunction});
  }
  return rows;
}

}  // namespace fuzzsupport
