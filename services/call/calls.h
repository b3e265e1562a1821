// Calls: placing one, answering, progressing, rejecting and ending one, and the stack's incoming-call,
// call-status and called-number events. Every request is answered by ResponseCallResponse.
#pragma once

#include <cstdint>

#include "core/command_table.h"
#include "core/notify_table.h"

// Request 201: place a call.
void DispatchMakeCall(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 202: end a call, with its reason when the request gives one.
void DispatchEndCall(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 205: answer an incoming call.
void DispatchAcceptCall(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 214: reject an incoming call.
void DispatchRejectCall(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 218: progress an incoming call, with extra SIP headers when the request has them.
void DispatchProgressIncomingCall(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);

// Notification 10005: an incoming call.
int NotifyIncomingCall(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 10004: a call's state changed.
int NotifyCallStatus(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 10012: the number the caller dialled.
int NotifyCdpnInfo(imsCommonStruc::Notify& notify, ImsData* record);
