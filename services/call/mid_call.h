// Mid-call control: the framework holds, resumes and updates a running call, changes its type, sends DTMF
// and INFO, and drives the camera and the audio interface; the stack reports a confirmed type change, video
// changes and events, received DTMF and RTP loss rates. Sessions are the stack's numbers; the daemon keeps
// no call state. Requests 203, 204, 206, 216, 217, 219, 220 and 221 are answered by ResponseCallResponse,
// the others by the general response.
#pragma once

#include <cstdint>

#include "core/command_table.h"
#include "core/notify_table.h"

// Requests 203, 204, 219 and 220: hold or resume a call, or its video. Each logs after the stack call.
void DispatchHoldCall(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
void DispatchResumeCall(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
void DispatchHoldVideo(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
void DispatchResumeVideo(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 206: update a session.
void DispatchUpdateCall(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Requests 216, 217 and 221: change a call's type, reply to the peer's change, reject it.
void DispatchModifyCallType(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
void DispatchReplyModifyCallType(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
void DispatchRejectModifyCallType(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 207: send a DTMF digit (never logged).
void DispatchSendDtmf(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 229: send an INFO, with its body when the request has one.
void DispatchSendInfo(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Requests 223 and 226: start a camera for a call, stop the camera. Each logs after the stack call.
void DispatchStartCamera(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
void DispatchStopCamera(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 225: the audio interface mode.
void DispatchUpdateAudioInterface(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Requests 208, 210 and 211: nothing at all. No line, no record, so no answer ever comes.
void DispatchIgnoredRequest(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);

// Notification 10011: a call-type change is confirmed.
int NotifyModifyCallCnfm(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 10014: the video of a call was modified.
int NotifyModifyVideo(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 10015: a video event of a call.
int NotifyVideoEvent(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 10021: a DTMF event from the far end.
int NotifyDtmfEvent(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 10022: an RTP loss-rate report, loss rate and jitter bit for bit.
int NotifyRtpLossRateNoti(imsCommonStruc::Notify& notify, ImsData* record);
