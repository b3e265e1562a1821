// The builders of mid-call events: every member of the record goes into its field, always.
#include "core/builder.h"
#include "core/log.h"
#include "services/call/mid_call.h"
#include "stack/mid_call.h"

int NotifyModifyCallCnfm(imsCommonStruc::Notify& notify, ImsData* record) {
  const ModifyCallCnfmData* data = OpenNotify<ModifyCallCnfmData>("NotifyModifyCallCnfm", notify, record);
  if (data == nullptr) return -1;
  // The record's second member is not the framework's business.
  imsCommonStruc::Notify_ModifyCallData* modify = notify.mutable_modifycalldata();
  modify->set_session(AsWireUint(data->session));
  modify->set_oldtype(AsWireUint(data->oldType));
  modify->set_newtype(AsWireUint(data->newType));
  return 0;
}

int NotifyModifyVideo(imsCommonStruc::Notify& notify, ImsData* record) {
  const ModifyVideoEventData* data = OpenNotify<ModifyVideoEventData>("NotifyModifyVideo", notify, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_ModifyVideoData* video = notify.mutable_modifyvideodata();
  video->set_session(AsWireUint(data->session));
  video->set_direction(AsWireUint(data->direction));
  video->set_isheldcall(data->isHeldCall);
  return 0;
}

int NotifyVideoEvent(imsCommonStruc::Notify& notify, ImsData* record) {
  const VideoEventData* data = OpenNotify<VideoEventData>("NotifyVideoEvent", notify, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_NotifyVideoEventData* event = notify.mutable_notifyvideoeventdata();
  event->set_session(AsWireUint(data->session));
  event->set_event(AsWireUint(data->event));
  return 0;
}

int NotifyDtmfEvent(imsCommonStruc::Notify& notify, ImsData* record) {
  const DtmfEventData* data = OpenNotify<DtmfEventData>("NotifyDtmfEvent", notify, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_DTMFDataEvent* dtmf = notify.mutable_dtmfparamdata();
  dtmf->set_event(AsWireUint(data->event));
  dtmf->set_volume(AsWireUint(data->volume));
  dtmf->set_duration(AsWireUint(data->duration));
  dtmf->set_endbit(AsWireUint(data->endBit));
  // The far end's digit, and only above logLevel 1.
  if (IMS_DEBUG_ON()) IMS_LOGD("NotifyDtmfEvent %d", data->event);
  return 0;
}

int NotifyRtpLossRateNoti(imsCommonStruc::Notify& notify, ImsData* record) {
  const RtpLossRateData* data = OpenNotify<RtpLossRateData>("NotifyRtpLossRateNoti", notify, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_RtpLossRateNoti* loss = notify.mutable_rtplossratenoti();
  loss->set_interval(AsWireUint(data->interval));
  // Float to float: the four bytes go out as the stack stored them, a signalling NaN included, which a trip
  // through a double would quiet.
  loss->set_lossrate(data->lossRate);
  loss->set_jitter(data->jitter);
  if (IMS_DEBUG_ON()) IMS_LOGD("NotifyRtpLossRateNoti Interval : %d", data->interval);
  return 0;
}
