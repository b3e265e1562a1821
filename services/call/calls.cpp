#include "services/call/calls.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/builder.h"
#include "core/header_map.h"
#include "core/log.h"
#include "core/stack_request.h"
#include "services/call/call_contents.h"
#include "stack/calls.h"

// Handlers read fields without looking at their presence: an absent one reaches the stack as 0, false or
// empty. Strings, lists and maps are built once and moved into the records.

void DispatchMakeCall(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchMakeCall");
  const imsCommonStruc::Request_RequestMakeCall& call = request.requestmakecall();

  // LetteringText and TypeOfEmergencyService have no slot in the record; RawContents of the body neither.
  std::unique_ptr<::AdditionalContents> contents;
  if (call.has_additionalcontents()) contents = ToStackContents(call.additionalcontents());

  auto* record = new CallSetupData(
      imsCommonStruc::ID_MAKE_CALL, AsStackInt(call.handle()), call.peeruri(), call.origuri(), call.dispname(),
      call.dialednumber(), std::string(), call.calltype(), call.codec(), call.mode(), call.direction(),
      std::move(contents), call.cli(), call.softphonee911pani(), BuildHeaderMap(call.additionalsipheaders().pair()),
      call.alertinfo(), call.photoring());
  // Appended: the stack's constructor may already have put servers of its own in the list.
  record->ecscfList.insert(record->ecscfList.end(), call.ecscflist().begin(), call.ecscflist().end());
  // 0 is the request's "no port": the record keeps the stack's own.
  if (call.ecscfport() != 0) record->ecscfPort = call.ecscfport();
  ImsSubmit(token, record);
}

void DispatchEndCall(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchEndCall");
  const imsCommonStruc::Request_RequestEndCall& end = request.requestendcall();

  CallEndData::Reason* reason = nullptr;
  if (end.has_endreason()) {
    const imsCommonStruc::Request_RequestEndCall_EndReason& why = end.endreason();
    reason = new CallEndData::Reason(why.protocol(), AsStackInt(why.cause()), why.text(),
                                     std::vector<std::string>(why.extension().begin(), why.extension().end()),
                                     why.islocalrelease());
  }
  ImsSubmit(token, new CallEndData(imsCommonStruc::ID_END_CALL, AsStackInt(end.session()), reason));
}

void DispatchAcceptCall(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchAcceptCall");
  const imsCommonStruc::Request_RequestAcceptCall& accept = request.requestacceptcall();
  ImsSubmit(token, new CallAcceptData(imsCommonStruc::ID_ACCEPT_CALL, AsStackInt(accept.session()),
                                      accept.calltype()));
}

void DispatchRejectCall(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchRejectCall");
  const imsCommonStruc::Request_RequestRejectCall& reject = request.requestrejectcall();
  ImsSubmit(token, new CallRejectData(imsCommonStruc::ID_REJECT_CALL, AsStackInt(reject.session()),
                                      AsStackInt(reject.statuscode()), reject.reasonphrase()));
}

void DispatchProgressIncomingCall(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchProgressIncomingCall");
  const imsCommonStruc::Request_RequestProgressIncomingCall& progress = request.requestprogressincomingcall();
  auto* record = new CallSessionId(imsCommonStruc::ID_PROGRESS_INCOMING_CALL, AsStackInt(progress.session()));
  // Without ExtraHeader the stack is not told about headers at all; an empty one still sets an empty map.
  if (progress.has_extraheader()) record->setExtraHeader(BuildHeaderMap(progress.extraheader().pair()));
  ImsSubmit(token, record);
}

// The builders set every field they fill, zero numbers, false flags and empty strings included, unless a
// comment says otherwise.

int NotifyIncomingCall(imsCommonStruc::Notify& notify, ImsData* record) {
  const IncomingCallData* data = OpenNotify<IncomingCallData>("NotifyIncomingCall", notify, record);
  if (data == nullptr) return -1;
  if (IMS_DEBUG_ON()) {
    // The peer's and the referrer's URIs go to the log only as the stack's log checker masks them.
    IMS_LOGD("incoming call profile(%d) session(%d) type(%d) peeruri(%s) referred-by(%s) call-id(%s) "
             "mAlertInfo(%s) mPhotoRing(%s) mHistoryInfo(%s)",
             data->handle, data->session, data->callType, ImsLogChecker(data->peerUri).c_str(),
             ImsLogChecker(data->referredBy).c_str(), data->sipCallId.c_str(), data->alertInfo.c_str(),
             data->photoRing.c_str(), data->historyInfo.c_str());
  }

  imsCommonStruc::Notify_IncomingCall* call = notify.mutable_incomingcall();
  call->set_handle(AsWireUint(data->handle));
  call->set_session(AsWireUint(data->session));
  call->set_calltype(AsWireEnum<imsCommonStruc::CallType>(data->callType));
  call->set_peeruri(data->peerUri);
  call->set_displayname(data->displayName);
  call->set_replaces(data->replaces);
  // These only when not empty; ReplacingSession never.
  if (!data->referredBy.empty()) call->set_referredby(data->referredBy);
  if (!data->sipCallId.empty()) call->set_sipcallid(data->sipCallId);
  if (!data->terminatingId.empty()) call->set_terminatingid(data->terminatingId);
  if (!data->numberPlus.empty()) call->set_numberplus(data->numberPlus);
  if (!data->rawSipMsg.empty()) call->set_rawsipmsg(data->rawSipMsg);
  if (!data->alertInfo.empty()) call->set_alertinfo(data->alertInfo);
  if (!data->photoRing.empty()) call->set_photoring(data->photoRing);
  if (!data->historyInfo.empty()) call->set_historyinfo(data->historyInfo);
  return 0;
}

namespace {

// The call state whose body also travels as raw bytes.
constexpr int kStateWithRawContents = 17;

}  // namespace

int NotifyCallStatus(imsCommonStruc::Notify& notify, ImsData* record) {
  const CallStatusData* data = OpenNotify<CallStatusData>("NotifyCallStatus", notify, record);
  if (data == nullptr) return -1;
  if (IMS_DEBUG_ON()) IMS_LOGD("imsCallStatus %d", data->state);

  imsCommonStruc::Notify_CallStatus* status = notify.mutable_callstatus();
  status->set_handle(AsWireUint(data->handle));
  status->set_session(AsWireUint(data->session));
  status->set_calltype(AsWireEnum<imsCommonStruc::CallType>(data->callType));
  status->set_state(AsWireEnum<imsCommonStruc::CallState>(data->state));
  status->set_statuscode(AsWireUint(data->statusCode));
  status->set_reasonphrase(data->reasonPhrase);
  status->set_remotevideocapa(data->remoteVideoCapa);
  status->set_audiocodecname(data->audioCodecName);
  status->set_width(AsWireUint(data->width));
  status->set_height(AsWireUint(data->height));
  status->set_conferencesupport(data->conferenceSupport);
  status->set_isfocus(data->isFocus);
  status->set_remotemmtelcapa(data->remoteMmtelCapa);
  status->set_localvideortpport(AsWireUint(data->localVideoRtpPort));
  status->set_localvideortcpport(AsWireUint(data->localVideoRtcpPort));
  status->set_remotevideortpport(AsWireUint(data->remoteVideoRtpPort));
  status->set_remotevideortcpport(AsWireUint(data->remoteVideoRtcpPort));
  status->set_serviceurn(data->serviceUrn);
  status->set_retryafter(AsWireUint(data->retryAfter));
  status->set_localholdtone(data->localHoldTone);
  status->set_historyinfo(data->historyInfo);
  status->set_cvoenabled(data->cvoEnabled);
  status->set_alertinfo(data->alertInfo);

  // A body only when the stack gives one. At state 17 it goes out twice, as text and as raw bytes, so a
  // large body there can make the frame pass the socket's limit: the core then drops it.
  if (data->contents != nullptr) {
    imsCommonStruc::AdditionalContents* contents = status->mutable_additionalcontents();
    FillWireContents(*data->contents, contents);
    if (data->state == kStateWithRawContents) contents->set_rawcontents(data->contents->contents);
  }
  return 0;
}

int NotifyCdpnInfo(imsCommonStruc::Notify& notify, ImsData* record) {
  const CdpnInfoData* data = OpenNotify<CdpnInfoData>("NotifyCdpnInfo", notify, record);
  if (data == nullptr) return -1;
  if (IMS_DEBUG_ON()) IMS_LOGD("cdpnInfo mCalledParyNumber(%s)", data->calledPartyNumber.c_str());
  notify.mutable_cdpninfo()->set_calledpartynumber(data->calledPartyNumber);
  return 0;
}
