#include "services/messaging/standalone_messages.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/builder.h"
#include "core/log.h"
#include "core/stack_request.h"
#include "services/messaging/im_translation.h"
#include "stack/standalone_messages.h"

// The lines name the function: never a message, a party, a file name or a path.

namespace {

// 18000 refuses a null record with a line of its own.
constexpr BuilderOpening kIncomingOpening = {ANDROID_LOG_VERBOSE, "null notification!"};
// 521's answer writes no entry line of the usual form: only its debug line, before the null check.
constexpr BuilderOpening kSendFileAnswerOpening = {0, kInvalidResponseNull};

std::vector<ImParticipant> StackParticipants(
    const google::protobuf::RepeatedPtrField<imsCommonStruc::Participant>& participants) {
  std::vector<ImParticipant> result;
  result.reserve(static_cast<size_t>(participants.size()));
  for (const imsCommonStruc::Participant& participant : participants) {
    result.push_back(protobuf_data_translation::translateParticipant(participant));
  }
  return result;
}

// The identifiers that both requests pass of their session; everything else stays empty, 0 or false.
FtSessionParam StackSessionIds(const imsCommonStruc::BaseSessionData& session) {
  FtSessionParam param;
  param.userAlias = session.useralias();
  param.contributionId = session.contributionid();
  param.conversationId = session.conversationid();
  param.inReplyToContributionId = session.inreplytocontributionid();
  param.preferredLineUri = session.preferredlineuri();
  return param;
}

// The last byte of a file of `size` bytes: size - 1 in unsigned 64-bit arithmetic, so that 0 gives -1 (all
// bits set) and the lowest int64 wraps instead of overflowing.
int64_t LastByte(int64_t size) { return static_cast<int64_t>(static_cast<uint64_t>(size) - 1u); }

}  // namespace

void DispatchIMSendSlmMessage(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchIMSendSlmMessage");
  const imsCommonStruc::Request_RequestSendImSlmMessage& send = request.requestsendimslmmessage();
  const imsCommonStruc::BaseSessionData& session = send.sessiondata();
  const imsCommonStruc::ImMessageParam& param = send.messageparam();
  const imsCommonStruc::ReportMessageHdr& report = send.reportdata();

  std::vector<ImParticipant> participants = StackParticipants(send.participant());
  FtSessionParam sessionParam = StackSessionIds(session);

  // The message goes under the session's alias; its own alias, sender, receiver, silence flag and CPIM
  // namespaces stay empty.
  ImMessage message;
  message.userAlias = session.useralias();
  message.body = param.body();
  message.contentType = param.contenttype();
  message.imdn = protobuf_data_translation::translateFwImdnData(param.imdn());
  message.deviceName = param.devicename();
  message.reliableMessage = param.reliablemessage();
  message.xmsMessage = param.xmsmessage();
  message.extraFt = param.extraft();
  message.isBurnMsg = param.isburnmsg();
  message.isPublicAccountMsg = param.ispublicaccountmsg();

  ReportData reportData;
  reportData.spamFrom = report.spamfrom();
  reportData.spamTo = report.spamto();
  reportData.spamDate = report.spamdate();

  auto* record = new RequestSendImSlmMessage(imsCommonStruc::ID_SLM_SEND_MESSAGE,
                                             AsStackInt(send.registrationhandle()), std::move(sessionParam),
                                             std::move(message), std::move(reportData), std::move(participants));
  ImsSubmit(token, record);
}

void DispatchSlmSendFile(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchSlmSendFile");
  const imsCommonStruc::Request_RequestSendSlmFile& send = request.requestsendslmfile();
  const imsCommonStruc::BaseSessionData& session = send.sessiondata();
  const imsCommonStruc::FtPayloadParam& param = send.payloadparam();
  const imsCommonStruc::ImFileAttr& file = param.fileattr();

  std::vector<ImParticipant> participants = StackParticipants(send.participant());
  FtSessionParam sessionParam = StackSessionIds(session);
  sessionParam.sessionUri = session.sessionuri();
  sessionParam.sdpContentType = session.sdpcontenttype();

  // Always the whole file, without its icon; the push flag, CPIM namespaces, sender, receiver and silence
  // flag stay empty or false.
  FtPayload payload;
  payload.fileAttr.name = file.name();
  payload.fileAttr.path = file.path();
  payload.fileAttr.contentType = file.contenttype();
  payload.fileAttr.size = file.size();
  payload.fileAttr.start = 0;
  payload.fileAttr.end = LastByte(file.size());
  payload.fileAttr.timeDuration = 0;
  payload.imdn = protobuf_data_translation::translateFwImdnData(param.imdn());
  payload.deviceName = param.devicename();
  payload.reliableMessage = param.reliablemessage();
  payload.extraFt = param.extraft();
  payload.isBurnMsg = param.isburnmsg();
  payload.isPublicAccountMsg = param.ispublicaccountmsg();

  auto* record = new RequestSlmSendFile(imsCommonStruc::ID_SLM_SEND_FILE, AsStackInt(send.registrationhandle()),
                                        std::move(sessionParam), std::move(payload), std::move(participants));
  ImsSubmit(token, record);
}

int ResponseSendImSlmMessage(uint32_t /*token*/, imsCommonStruc::Response& response, ImsData* record) {
  const SendImSlmMessageResultData* data =
      OpenResponse<SendImSlmMessageResultData>("ResponseSendImSlmMessage", response, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Response_SendImSlmMessageResponse* answer = response.mutable_sendimslmmessageresp();
  answer->set_imdnmessageid(data->imdnMessageId);
  SetImError(answer->mutable_imerror(), data->error);
  if (data->retryHdr.retryTimer != -1) SetRetryHdr(answer->mutable_retryhdr(), data->retryHdr);
  if (data->warningHdr.code != -1) SetWarningHdr(answer->mutable_warninghdr(), data->warningHdr);
  return 0;
}

int PrepareResponseSlmSendFile(uint32_t /*token*/, imsCommonStruc::Response& response, ImsData* record) {
  static const char* const kMethod = KeptMethodName(__PRETTY_FUNCTION__);
  if (IMS_DEBUG_ON()) IMS_LOGD("%s: ", kMethod);
  const SendSlmFileResultData* data =
      OpenResponse<SendSlmFileResultData>(kMethod, response, record, kSendFileAnswerOpening);
  if (data == nullptr) return -1;
  imsCommonStruc::Response_SendSlmFileResponse* answer = response.mutable_sendslmfileresp();
  answer->set_sessionhandle(AsWireUint(data->sessionHandle));
  answer->set_imdnmessageid(data->imdnMessageId);
  SetImError(answer->mutable_imerror(), data->error);
  return 0;
}

int PrepareNotifySlmIncoming(imsCommonStruc::Notify& notify, ImsData* record) {
  const SlmMessageIncomingData* data =
      OpenNotify<SlmMessageIncomingData>("PrepareNotifySlmIncoming", notify, record, kIncomingOpening);
  if (data == nullptr) return -1;
  // The message is the notification's whole content: without it there is nothing to send, and an empty one
  // would show a message that never came.
  if (data->message == nullptr) {
    IMS_LOGE("%s() null message, not sent", "PrepareNotifySlmIncoming");
    return -1;
  }
  imsCommonStruc::Notify_SlmMessageIncoming* incoming = notify.mutable_slmmessageincoming();

  // Exactly these of the session, each also when empty or 0.
  const FtSessionParam& param = data->sessionParam;
  imsCommonStruc::BaseSessionData* session = incoming->mutable_sessiondata();
  session->set_preferredlineuri(param.preferredLineUri);
  session->set_sessionhandle(AsWireUint(param.sessionHandle));
  session->set_contributionid(param.contributionId);
  session->set_conversationid(param.conversationId);
  for (const std::string& receiver : param.receivers) session->add_receivers(receiver);

  protobuf_data_translation::translateStackImMessage(*incoming->mutable_msg(), *data->message);
  return 0;
}
