#include "services/messaging/chat_messages.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/builder.h"
#include "core/log.h"
#include "core/stack_request.h"
#include "services/messaging/im_translation.h"
#include "stack/chat_messages.h"

// Nothing of a message, a composing indication or a notification is logged: the lines name the function
// and, for a refused request, the refusal.

namespace {

// The received-message, disposition and composing builders log their entry at the debug priority, whatever
// logLevel is; the send answer at verbose.
constexpr BuilderOpening kDebugNotifyOpening = {ANDROID_LOG_DEBUG, kInvalidResponseNull};
constexpr BuilderOpening kSendAnswerOpening = {ANDROID_LOG_VERBOSE, kInvalidResponseNull};

}  // namespace

void DispatchIMSendMessage(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchIMSendMessage");
  const imsCommonStruc::Request_RequestSendImMessage& send = request.requestsendimmessage();
  const imsCommonStruc::ImMessageParam& param = send.messageparam();

  // The stack gets the body, its type and the delivery data; the sender, alias, receiver, flags and CPIM
  // namespaces of the framework's message stay empty or false.
  auto message = std::make_unique<ImMessage>();
  message->body = param.body();
  message->contentType = param.contenttype();
  message->imdn = protobuf_data_translation::translateFwImdnData(param.imdn());
  message->deviceName = param.devicename();
  message->reliableMessage = param.reliablemessage();
  message->xmsMessage = param.xmsmessage();
  message->extraFt = param.extraft();

  auto* record = new RequestSendImMessage(imsCommonStruc::ID_IM_SEND_MESSAGE,
                                          AsStackInt(send.sessiondata().sessionhandle()), std::move(message));
  ImsSubmit(token, record);
}

void DispatchIMSendComposingStatus(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchIMSendComposingStatus");
  const imsCommonStruc::Request_RequestSendImComposingStatus& composing = request.requestsendimcomposingstatus();
  const imsCommonStruc::ImComposingStatus& status = composing.status();
  auto* record = new RequestSendImComposingStatus(imsCommonStruc::ID_IM_SEND_COMPOSING_STATUS,
                                                  AsStackInt(composing.sessionid()), status.contenttype(),
                                                  AsStackInt(status.interval()), status.isactive());
  ImsSubmit(token, record);
}

void DispatchIMSendNotiStatus(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  static const char* const kMethod = KeptMethodName(__PRETTY_FUNCTION__);
  IMS_LOGI("%s()", "DispatchIMSendNotiStatus");
  const imsCommonStruc::Request_RequestSendImNotificationStatus& noti = request.requestsendimnotificationstatus();
  const imsCommonStruc::ImNotificationParam& status = noti.status();

  // The parser never stores a number outside the enums, so only a request built in code is refused here;
  // the token then stays unanswered.
  const int imdnStatus = status.status();
  if (imdnStatus != 0 && imdnStatus != 1) {
    IMS_LOGE("%s: Unsupported status!", kMethod);
    return;
  }
  const int service = noti.service();
  if (service < 0 || service > 2) {
    IMS_LOGE("%s: Unsupported service type!", kMethod);
    return;
  }

  // ImdnOriginalTo is not passed: the stack's record has no slot for it.
  auto* record = new RequestSendImNotiStatus(
      imsCommonStruc::ID_IM_SEND_NOTI_STATUS, AsStackInt(noti.sessionid()), status.imdnmessageid(),
      status.imdndatetime(), imdnStatus, ImdnRoutePairs(status.imdnrecroute()),
      AsStackInt(noti.registrationhandle()), noti.uri(), noti.conversationid(), noti.contributionid(), service,
      noti.preferredlineuri(), noti.originalrecipienturi());
  ImsSubmit(token, record);
}

int PrepareResponseIMSendMessage(uint32_t /*token*/, imsCommonStruc::Response& response, ImsData* record) {
  const SendImMessageResultData* data =
      OpenResponse<SendImMessageResultData>("PrepareResponseIMSendMessage", response, record, kSendAnswerOpening);
  if (data == nullptr) return -1;
  imsCommonStruc::Response_SendImMessageResponse* answer = response.mutable_sendimmessageresp();
  answer->set_sessionid(AsWireUint(data->sessionId));
  answer->set_imdnmessageid(data->imdnMessageId);
  SetImError(answer->mutable_imerror(), data->error);
  return 0;
}

int NotifyMessageReceived(imsCommonStruc::Notify& notify, ImsData* record) {
  const ImMessageReceivedData* data =
      OpenNotify<ImMessageReceivedData>("NotifyMessageReceived", notify, record, kDebugNotifyOpening);
  if (data == nullptr) return -1;
  // Without its message the event has nothing to carry, and an empty one would show a message that never
  // came.
  if (data->message == nullptr) {
    IMS_LOGE("%s() null message, not sent", "NotifyMessageReceived");
    return -1;
  }
  imsCommonStruc::Notify_ImMessageReceived* received = notify.mutable_immessagereceived();
  received->mutable_sessiondata()->set_sessionhandle(AsWireUint(data->sessionHandle));
  protobuf_data_translation::translateStackImMessage(*received->mutable_messageparam(), *data->message);
  return 0;
}

int NotifyImdnReceived(imsCommonStruc::Notify& notify, ImsData* record) {
  const ImdnReceivedData* data =
      OpenNotify<ImdnReceivedData>("NotifyImdnReceived", notify, record, kDebugNotifyOpening);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_ImNotificationStatusReceived* received = notify.mutable_imnotificationstatusreceived();
  received->set_sessionid(AsWireUint(data->sessionId));
  received->set_uri(data->uri);
  received->set_preferredlineuri(data->preferredLineUri);
  imsCommonStruc::ImNotificationParam* status = received->mutable_status();
  status->set_imdnmessageid(data->imdn.messageId);
  status->set_imdndatetime(data->imdn.dateTime);
  // Each status overwrites the one before, so the highest wins; with none, Status stays absent and the frame
  // is sent so.
  for (cpmim::ImNotificationStatus value : data->imdn.notis) {
    status->set_status(protobuf_data_translation::translateStackImdnNoti(value));
  }
  return 0;
}

int NotifyComposingStatusReceived(imsCommonStruc::Notify& notify, ImsData* record) {
  const ComposingStatusReceivedData* data =
      OpenNotify<ComposingStatusReceivedData>("NotifyComposingStatusReceived", notify, record, kDebugNotifyOpening);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_ImComposingStatusReceived* received = notify.mutable_imcomposingstatusreceived();
  received->set_sessionid(AsWireUint(data->sessionId));
  received->set_uri(data->uri);
  received->set_useralias(data->userAlias);
  imsCommonStruc::ImComposingStatus* status = received->mutable_status();
  status->set_contenttype(data->contentType);
  status->set_interval(AsWireUint(data->interval));
  status->set_isactive(data->active);
  return 0;
}

int PrepareNotifyImMessageReportReceived(imsCommonStruc::Notify& notify, ImsData* record) {
  static const char* const kMethod = KeptMethodName(__PRETTY_FUNCTION__);
  static const std::string* const kNullLine = new std::string(std::string(kMethod) + ": invalid response: NULL");
  IMS_LOGV("%s: ", kMethod);
  const ImMessageReportData* data =
      OpenNotify<ImMessageReportData>(kMethod, notify, record, BuilderOpening{0, kNullLine->c_str()});
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_ImMessageReportReceived* report = notify.mutable_immessagereportreceived();
  report->set_sessionid(AsWireUint(data->sessionId));
  report->set_imdnmessageid(data->imdnMessageId);
  SetImError(report->mutable_imerror(), data->error);
  report->set_ischat(data->chat);
  return 0;
}
