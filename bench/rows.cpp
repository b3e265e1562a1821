#include "bench/rows.h"

#include "core/command_table.h"
#include "core/frame.h"
#include "core/intake.h"
#include "core/notify_table.h"
#include "core/startup.h"
#include "fuzz/row_body.h"
#include "vyx_test.h"

namespace benchrows {

void PrepareDaemon() {
  LoadCommandMap();
  LoadNotifyMap();
  g_imsStack = VyxIms::GetInstance();
  vyxtest::Reset();
  vyxtest::AnswerNever();
}

std::string Frame(const google::protobuf::MessageLite& message, uint32_t kind, uint32_t token) {
  std::string frame(message.ByteSizeLong() + kFrameHeaderLength, '\0');
  ImsBuildFrame(message, kind, token, reinterpret_cast<uint8_t*>(&frame[0]), frame.size());
  return frame;
}

namespace {

// The answer to the request that the handler handed the stack, or to a bare record of the id when it handed
// none (as the tables' contract test does).
std::unique_ptr<ImsData> Answer(CommandCase& c) {
  // Capture is on around this one call only, so that records handed over in later runs are not
  // kept.
  vyxtest::SetCapture(true);
  ProcessCommandRecord(c.body.data(), c.body.size());
  std::vector<vyxtest::CapturedRequest> taken = vyxtest::TakeRequests();
  vyxtest::SetCapture(false);
  c.handsRecord = !taken.empty();
  if (taken.empty()) return vyxtest::MakeDefaultAnswer(ImsData(c.requestId));
  return vyxtest::MakeDefaultAnswer(*taken.front().record);
}

}  // namespace

std::vector<CommandCase> CommandCases() {
  PrepareDaemon();
  std::vector<CommandCase> cases;
  for (const CommandInfo& row : CommandTable()) {
    if (row.dispatchFunction == nullptr) continue;
    CommandCase c;
    c.requestId = row.requestId;
    c.body = fuzzinput::RowBody(row.requestId);
    // Request id 10, for example, gives token 0x5eed000a, so rows with different ids get different
    // tokens.
    c.token = 0x5eed0000u + static_cast<uint32_t>(row.requestId);
    c.answer = Answer(c);
    // The tests run in this order so that no builder sees a null answer; a row that fails one is
    // still kept, with built false and an empty frame.
    if (c.answer != nullptr && row.responseFunction != nullptr &&
        row.responseFunction(c.token, c.response, c.answer.get()) >= 0) {
      c.built = true;
      c.frame = Frame(c.response, kFrameKindResponse, c.token);
      // Runs the handler again for a separate answer, leaving c.answer as the first one, then
      // compares whole frames byte for byte.
      std::unique_ptr<ImsData> again = Answer(c);
      imsCommonStruc::Response second;
      c.stable = again != nullptr && row.responseFunction(c.token, second, again.get()) >= 0 &&
                 Frame(second, kFrameKindResponse, c.token) == c.frame;
    }
    cases.push_back(std::move(c));
  }
  return cases;
}

NotifyCase MakeNotifyCase(int notifyId, const std::vector<std::string>& args) {
  PrepareDaemon();
  NotifyCase c;
  c.notifyId = notifyId;
  c.args = args;
  c.sample = vyxtest::MakeNotifySample(notifyId, args);
  const NotifyInfo* row = FindNotify(notifyId);
  // A negative return leaves built false, so callers must check it before using the frame.
  if (c.sample != nullptr && row != nullptr && row->notifyFunction != nullptr &&
      row->notifyFunction(c.notify, c.sample.get()) >= 0) {
    c.built = true;
    c.frame = Frame(c.notify, kFrameKindNotify, 0);
  }
  return c;
}

std::vector<NotifyCase> NotifyCases() {
  std::vector<NotifyCase> cases;
  for (const NotifyInfo& row : NotifyTable()) {
    if (row.notifyFunction == nullptr) continue;
    cases.push_back(MakeNotifyCase(row.notifyId, {}));
  }
  return cases;
}

}  // namespace benchrows
