#include "services/messaging/sms.h"

#include "core/builder.h"
#include "core/log.h"
#include "core/stack_request.h"
#include "stack/sms.h"

// Every string is passed whole, as the std::string it is: bodies, contents and ack codes hold any bytes,
// zeros included. The declared lengths (ContentLen, Len, AckLen) pass unchanged and are never compared with a
// payload's size; the stack owns their meaning.

void DispatchSendMessage(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchSendMessage");
  const imsCommonStruc::Request_RequestSendMsg& message = request.requestsendmsg();
  const int handle = AsStackInt(message.handle());
  SendMessageData* record;
  // A present InReplyTo, even empty, selects the form that carries it; no other field is tested.
  if (message.has_inreplyto()) {
    record = new SendMessageData(imsCommonStruc::ID_SEND_MESSAGE, handle, message.smsc(), message.localuri(),
                                 message.contenttype(), message.contentsubtype(), message.contentlen(),
                                 message.contentbody(), message.inreplyto());
  } else {
    record = new SendMessageData(imsCommonStruc::ID_SEND_MESSAGE, handle, message.smsc(), message.localuri(),
                                 message.contenttype(), message.contentsubtype(), message.contentlen(),
                                 message.contentbody());
  }
  ImsSubmit(token, record);
}

void DispatchSendRpAckResp(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchSendRpAckResp");
  const imsCommonStruc::Request_RequestSendRpAckResp& ack = request.requestsendrpackresp();
  auto* record = new RpAckResponse(imsCommonStruc::ID_SEND_RP_ACK_RESP, AsStackInt(ack.handle()), ack.callid());
  ImsSubmit(token, record);
}

void DispatchReceiveSmsResp(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchReceiveSmsResp");
  const imsCommonStruc::Request_RequestReceiveSmsResp& status = request.requestreceivesmsresp();
  auto* record = new SmsReceiveResponse(imsCommonStruc::ID_RECEIVE_SMS_RESP, AsStackInt(status.handle()),
                                        status.callid(), AsStackInt(status.status()));
  ImsSubmit(token, record);
}

// The builders set every field, zeros and empty strings included.

int ResponseSendSmsResponse(uint32_t /*token*/, imsCommonStruc::Response& response, ImsData* record) {
  const SendSmsResponseData* data = OpenResponse<SendSmsResponseData>("ResponseSendSmsResponse", response, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Response_SendSmsResponse* answer = response.mutable_sendsmsresp();
  answer->set_handle(AsWireUint(data->handle));
  answer->set_statuscode(AsWireUint(data->statusCode));
  answer->set_callid(data->callId);
  answer->set_errstr(data->errorStr);
  answer->set_retryafter(AsWireUint(data->retryAfter));
  return 0;
}

int NotifySmsRpAck(imsCommonStruc::Notify& notify, ImsData* record) {
  const SmsRpAckData* data = OpenNotify<SmsRpAckData>("NotifySmsRpAck", notify, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_SmsRpAckNotification* ack = notify.mutable_smsrpack();
  ack->set_callid(data->callId);
  ack->set_ackcode(data->ackCode);
  ack->set_acklen(AsWireUint(data->ackLen));
  ack->set_contenttype(data->contentType);
  ack->set_contentsubtype(data->contentSubType);
  return 0;
}

int NotifyReceiveSms(imsCommonStruc::Notify& notify, ImsData* record) {
  const ReceiveSmsData* data = OpenNotify<ReceiveSmsData>("NotifyReceiveSms", notify, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_ReceiveSmsNotification* sms = notify.mutable_smsnoti();
  sms->set_handle(AsWireUint(data->handle));  // the record's last member
  sms->set_callid(data->callId);
  sms->set_content(data->content);
  sms->set_contenttype(data->contentType);
  sms->set_contentsubtype(data->contentSubType);
  sms->set_len(AsWireUint(data->len));
  sms->set_scuri(data->scUri);
  return 0;
}
