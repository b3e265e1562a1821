// The stand-in's side of standalone messages: the stack's records, the answers to requests 520 and 521, and a
// sample of the incoming message (18000).
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "host/vyx-ims/records_im_translation.h"
#include "host/vyx-ims/sample_source.h"
#include "stack/standalone_messages.h"
#include "vyx_test.h"

SendImSlmMessageResultData::SendImSlmMessageResultData(int recordId, const std::string& imdnMessageId_,
                                                       const ImError& error_, const RetryHdr& retryHdr_,
                                                       const WarningHdr& warningHdr_)
    : ImsData(recordId), imdnMessageId(imdnMessageId_), error(error_), retryHdr(retryHdr_), warningHdr(warningHdr_) {}
SendImSlmMessageResultData::~SendImSlmMessageResultData() {}

SendSlmFileResultData::SendSlmFileResultData(int recordId, const std::string& imdnMessageId_, const ImError& error_,
                                             int sessionHandle_)
    : ImsData(recordId), imdnMessageId(imdnMessageId_), error(error_), sessionHandle(sessionHandle_) {}
SendSlmFileResultData::~SendSlmFileResultData() {}

SlmMessageIncomingData::SlmMessageIncomingData(int recordId, const FtSessionParam& sessionParam_, ImMessage* message_)
    : ImsData(recordId), sessionParam(sessionParam_), message(message_) {}
SlmMessageIncomingData::~SlmMessageIncomingData() { delete message; }

namespace {

using vyxsample::Flag;
using vyxsample::Number;
using vyxsample::Text;

// The transfers the stand-in opens for request 521, one after the other from this number in each process.
constexpr int kFirstFileTransfer = 5211;
std::atomic<int> g_nextFileTransfer{kFirstFileTransfer};

// 520 succeeds with the message's IMDN id and no headers. A record of another layout (the control socket's
// "respond") gets no id.
std::unique_ptr<ImsData> SendMessageAnswer(const ImsData& request) {
  std::string imdnMessageId;
  if (const auto* send = dynamic_cast<const RequestSendImSlmMessage*>(&request)) {
    imdnMessageId = send->message.imdn.messageId;
  }
  return std::make_unique<SendImSlmMessageResultData>(
      request.GetId(), Text(imdnMessageId), vyxstandin::DrawnError(ImError{}), RetryHdr{Number(-1), Text("")},
      WarningHdr{Number(-1), Text(""), Text("")});
}

// 521 succeeds with a new transfer's handle and the file's IMDN id.
std::unique_ptr<ImsData> SendFileAnswer(const ImsData& request) {
  std::string imdnMessageId;
  if (const auto* send = dynamic_cast<const RequestSlmSendFile*>(&request)) {
    imdnMessageId = send->payload.imdn.messageId;
  }
  return std::make_unique<SendSlmFileResultData>(request.GetId(), Text(imdnMessageId),
                                                 vyxstandin::DrawnError(ImError{}), Number(g_nextFileTransfer++));
}

// Session parameters with a distinct value in every member, those the notification leaves out included.
FtSessionParam SampleSessionParam() {
  FtSessionParam param;
  param.sessionHandle = Number(0x1800);
  param.id = Text("slm-id-71");
  param.isConference = Flag(true);
  param.sessionUri = Text("sip:slm-session-72@sample.invalid");
  param.userAlias = Text("slm-alias-73");
  param.receivers = vyxsample::Texts(
      std::vector<std::string>{"sip:slm-receiver-74@sample.invalid", "sip:slm-receiver-75@sample.invalid"});
  param.contributionId = Text("slm-contribution-76");
  param.conversationId = Text("slm-conversation-77");
  param.inReplyToContributionId = Text("slm-in-reply-78");
  param.preferredLineUri = Text("sip:slm-line-79@sample.invalid");
  param.sdpContentType = Text("application/slm-sdp-80");
  param.serviceId = Text("slm-service-81");
  return param;
}

[[maybe_unused]] const bool g_registered = [] {
  vyxtest::RegisterAnswer(520, SendMessageAnswer);
  vyxtest::RegisterAnswer(521, SendFileAnswer);
  // notify 18000 [null]: the sample message; "null" leaves the record without its message.
  vyxtest::RegisterNotifySample(18000, [](const std::vector<std::string>& args) -> std::unique_ptr<ImsData> {
    const bool null = args.size() == 1 && args[0] == "null";
    if (!args.empty() && !null) return nullptr;
    return std::make_unique<SlmMessageIncomingData>(
        18000, SampleSessionParam(), null ? nullptr : vyxsample::MaybeNull(vyxstandin::SampleImMessage().release()));
  });
  return true;
}();

}  // namespace
