// The stand-in's side of file transfer: the stack's records, the answers to requests 522, 550, 552 and 553
// (the session results of chat sessions), and a sample of each progress and offer notification.
#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/vyx-ims/records_im_translation.h"
#include "host/vyx-ims/sample_source.h"
#include "stack/chat_sessions.h"
#include "stack/file_transfer.h"
#include "vyx_test.h"

// The stack frees the session parameters that the daemon hands over with the record.
FtStartSessionData::FtStartSessionData(int recordId, int registrationHandle_, FtSessionParam* sessionParam_,
                                       std::unique_ptr<FtPayload> payload_, const ReportData& reportData_)
    : ImsData(recordId), registrationHandle(registrationHandle_), sessionParam(sessionParam_),
      payload(std::move(payload_)), reportData(reportData_) {}
FtStartSessionData::~FtStartSessionData() { delete sessionParam; }

FtProgressData::FtProgressData(int recordId, int sessionHandle_, int state_, const ImError& error_, int32_t total_,
                               int32_t transferred_, const WarningHdr& warningHdr_, const ReasonHdr& reasonHdr_)
    : ImsData(recordId), sessionHandle(sessionHandle_), state(state_), error(error_), total(total_),
      transferred(transferred_), warningHdr(warningHdr_), reasonHdr(reasonHdr_) {}
FtProgressData::~FtProgressData() {}

FtIncomingSessionData::FtIncomingSessionData(int recordId, const FtSessionParam& sessionParam_, FtPayload* payload_)
    : ImsData(recordId), sessionParam(sessionParam_), payload(payload_) {}
FtIncomingSessionData::~FtIncomingSessionData() { delete payload; }

namespace {

using vyxsample::Flag;
using vyxsample::Number;
using vyxsample::Text;

// The transfers the stand-in opens for request 550, one after the other from this number in each process.
constexpr int kFirstTransfer = 5501;
std::atomic<int> g_nextTransfer{kFirstTransfer};

// 550 opens a transfer and returns the framework's session id; 553 succeeds for the offer it names. A
// record of another layout (the control socket's "respond") gets handle 0 and no id.
std::unique_ptr<ImsData> StartAnswer(const ImsData& request) {
  int sessionHandle = 0;
  std::string fwSessionId;
  if (const auto* start = dynamic_cast<const FtStartSessionData*>(&request)) {
    sessionHandle = g_nextTransfer++;
    if (start->sessionParam != nullptr) fwSessionId = start->sessionParam->id;
  } else if (const auto* accept = dynamic_cast<const RequestAcceptFtSession*>(&request)) {
    sessionHandle = accept->sessionHandle;
  }
  return std::make_unique<StartSessionResultData>(request.GetId(), Number(sessionHandle),
                                                  vyxstandin::DrawnError(ImError{}), Text(fwSessionId));
}

std::unique_ptr<ImsData> CancelAnswer(const ImsData& request) {
  const auto* cancel = dynamic_cast<const CancelFtSessionData*>(&request);
  return std::make_unique<SessionResultData>(request.GetId(), Number(cancel ? cancel->sessionHandle : 0),
                                             vyxstandin::DrawnError(ImError{}));
}

FtFileAttr SampleFileAttr(const std::string& tag, int64_t size) {
  FtFileAttr attr;
  attr.name = Text(tag + "-name.bin");
  attr.path = Text("/data/ims/ft/" + tag + " path.bin");
  attr.contentType = Text("application/" + tag);
  attr.size = vyxsample::Number64(size);
  attr.start = vyxsample::Number64(size / 4);
  attr.end = vyxsample::Number64(size - 1);
  attr.timeDuration = vyxsample::Number64(size / 1000 + 7);
  return attr;
}

// An offer with a distinct value in every member (the flags alternate): a file above 4 GiB, an icon, the
// sample IMDN data and two CPIM namespaces whose headers were inserted out of key order.
FtSessionParam SampleSessionParam(int notifyId) {
  FtSessionParam param;
  param.sessionHandle = Number(notifyId == 12005 ? 0x1205 : 0x1801);
  param.id = Text("ft-offer-id-51");
  param.isConference = Flag(false);
  param.sessionUri = Text("sip:ft-session-52@sample.invalid");
  param.userAlias = Text("ft-alias-53");
  param.receivers = vyxsample::Texts(
      std::vector<std::string>{"sip:ft-receiver-54@sample.invalid", "sip:ft-receiver-55@sample.invalid"});
  param.contributionId = Text("ft-contribution-56");
  param.conversationId = Text("ft-conversation-57");
  param.inReplyToContributionId = Text("ft-in-reply-58");
  param.preferredLineUri = Text("sip:ft-line-59@sample.invalid");
  param.sdpContentType = Text("application/ft-sdp-60");
  param.serviceId = Text("ft-service-61");  // never sent
  return param;
}

FtPayload* SamplePayload() {
  auto* payload = new FtPayload;
  payload->fileAttr = SampleFileAttr("ft-file-62", 0x123456789LL);
  payload->iconAttr = SampleFileAttr("ft-icon-63", 4096);
  payload->imdn = vyxstandin::SampleImdnData();
  payload->deviceName = Text("ft-device-64");
  payload->reliableMessage = Text("ft-reliable-65");
  payload->extraFt = Flag(true);
  payload->isBurnMsg = Flag(false);
  payload->isPublicAccountMsg = Flag(true);
  payload->isPush = Flag(false);
  payload->cpimNamespaces = vyxstandin::SampleImMessage()->cpimNamespaces;
  payload->sender = Text("sip:ft-sender-66@sample.invalid");
  payload->receiver = Text("sip:ft-receiver-67@sample.invalid");
  payload->silenceSupported = Flag(true);
  return payload;
}

[[maybe_unused]] const bool g_registered = [] {
  for (int id : {550, 553}) vyxtest::RegisterAnswer(id, StartAnswer);
  for (int id : {522, 552}) vyxtest::RegisterAnswer(id, CancelAnswer);

  for (int id : {12004, 18003}) {
    vyxtest::RegisterNotifySample(id, [id](const std::vector<std::string>&) {
      ImError error;
      error.type = static_cast<ImError::Type>(2);
      error.code = 503;
      return std::make_unique<FtProgressData>(
          id, Number(id == 12004 ? 0x1204 : 0x1803), Number(3), vyxstandin::DrawnError(error), Number(900000),
          Number(450123), WarningHdr{Number(370), Text("ft-warning-host.sample.invalid"), Text("ft warning")},
          ReasonHdr{Number(41), Text("ft reason")});
    });
  }
  // notify 12005 [null], notify 18001 [null]: the sample offer; "null" leaves its payload null.
  for (int id : {12005, 18001}) {
    vyxtest::RegisterNotifySample(id, [id](const std::vector<std::string>& args) -> std::unique_ptr<ImsData> {
      const bool null = args.size() == 1 && args[0] == "null";
      if (!args.empty() && !null) return nullptr;
      return std::make_unique<FtIncomingSessionData>(id, SampleSessionParam(id),
                                                     null ? nullptr : vyxsample::MaybeNull(SamplePayload()));
    });
  }
  return true;
}();

}  // namespace
