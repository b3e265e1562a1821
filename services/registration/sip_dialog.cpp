/*
 * Carries whole SIP messages, dialog settings and diagnostics between the framework and the stack
 * without parsing the text. Requests become records passed to ImsSubmit, while the stack's results
 * and events are opened as typed records and copied field by field into a response or
 * notification. A record that cannot be opened makes the builder return -1 before it creates its
 * sub-message. Only the sending of a SIP message has a response builder of its own here,
 * ResponseSendSipResponse.
 */
#include "services/registration/sip_dialog.h"

#include "core/builder.h"
#include "core/generic_records.h"
#include "core/log.h"
#include "core/stack_request.h"
#include "stack/sip_dialog.h"

void DispatchSipDialogSendSip(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchSipDialogSendSip");
  const imsCommonStruc::Request_RequestSendSip& send = request.requestsendsip();
  // The message text goes into the record whole and unchecked, so an empty or malformed one is
  // left for the stack to judge.
  auto* record =
      new SendSipData(imsCommonStruc::ID_SIP_DIALOG_SEND_SIP, AsStackInt(send.handle()), send.sipmessage());
  ImsSubmit(token, record);
}

void DispatchOpenSipDialog(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  const bool isRequired = request.requestopensipdialog().isrequired();
  IMS_LOGI("%s()", "DispatchOpenSipDialog");
  // A single boolean needs no record class of its own: the generic record carries it and the
  // request id tells the stack what it means.
  auto* record = new PrimitiveData<bool>(imsCommonStruc::ID_OPEN_SIP_DIALOG, isRequired);
  ImsSubmit(token, record);
}

int ResponseSendSipResponse(uint32_t /*token*/, imsCommonStruc::Response& response, ImsData* record) {
  const SendSipResultData* data = OpenResponse<SendSipResultData>("ResponseSendSipResponse", response, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Response_SipdialogGeneralResponse* result = response.mutable_sipdialoggeneralresponse();
  result->set_handle(AsWireUint(data->handle));
  result->set_success(data->success);
  // An empty text leaves the field unset, whereas the handle and the success flag are set even
  // when zero or false. NotifySipMessage differs: it sets its text unconditionally.
  if (!data->sipMessage.empty()) result->set_sipmessage(data->sipMessage);
  return 0;
}

int NotifySipMessage(imsCommonStruc::Notify& notify, ImsData* record) {
  const SipMessageData* data = OpenNotify<SipMessageData>("NotifySipMessage", notify, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_SipMessage* message = notify.mutable_sipmessage();
  message->set_handle(AsWireUint(data->handle));
  message->set_direction(AsWireEnum<imsCommonStruc::SipDirection>(data->direction));
  message->set_origin(AsWireEnum<imsCommonStruc::SipOrigin>(data->origin));
  message->set_sipmessage(data->sipMessage);
  return 0;
}

int NotifyQuorvexMsg(imsCommonStruc::Notify& notify, ImsData* record) {
  const QuorvexReportData* data = OpenNotify<QuorvexReportData>("NotifyQuorvexMsg", notify, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_QuorvexMsg* report = notify.mutable_quorvexmsg();
  report->set_handle(AsWireUint(data->handle));
  // Any kind but 0 is an RTP report, sent as type 1 whatever the stack's number; the other group of strings
  // is not read.
  if (data->kind != 0) {
    // The type and the matching sub-message are set together, so a reader can choose the
    // sub-message from the type. A kind of 2 gives QUORVEX_TYPE_RTP with only the RTP data filled,
    // and a kind of 0 gives QUORVEX_TYPE_SIGNAL with only the signal data. A new kind would need
    // its own branch ahead of this one, or it would go out as RTP.
    report->set_msgtype(imsCommonStruc::QUORVEX_TYPE_RTP);
    imsCommonStruc::Notify_QuorvexMsg_QuorvexRtpMsg* rtp = report->mutable_quorvexrtpdata();
    rtp->set_dir(data->direction);
    rtp->set_id(data->rtpId);
    rtp->set_lossrate(data->lossRate);
    rtp->set_delay(data->delay);
    rtp->set_jitter(data->jitter);
    rtp->set_measuredperiod(data->measuredPeriod);
    rtp->set_nwstate(data->networkState);
  } else {
    report->set_msgtype(imsCommonStruc::QUORVEX_TYPE_SIGNAL);
    imsCommonStruc::Notify_QuorvexMsg_QuorvexSignalMsg* signal = report->mutable_quorvexsignaldata();
    signal->set_origin(data->origin);
    signal->set_line1(data->line1);
    signal->set_callid(data->callId);
    signal->set_cseq(data->cseq);
    signal->set_to(data->to);
    signal->set_from(data->from);
    signal->set_reason(data->reason);
    signal->set_contents(data->contents);
  }
  return 0;
}

int NotifyDumpMessage(imsCommonStruc::Notify& notify, ImsData* record) {
  const DumpData* data = OpenNotify<DumpData>("NotifyDumpMessage", notify, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_DumpMessage* dump = notify.mutable_dumpmessage();
  dump->set_tag(data->tag);
  // Forwarded whatever the secure flag says; the flag is the framework's to honour.
  dump->set_value(data->value);
  // The flag must travel with the value, because nothing else in the message tells the framework
  // that the value is marked secure.
  dump->set_secure(data->secure);
  return 0;
}
