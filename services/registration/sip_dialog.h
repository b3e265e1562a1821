// SIP dialogs and diagnostics reports: whole SIP messages down to the stack, the stack's SIP messages,
// network-diagnostics reports and dump values up to the framework. SIP text and dump values pass through
// as opaque strings and are never logged.
#pragma once

#include <cstdint>

#include "core/command_table.h"
#include "core/notify_table.h"

// Request 1200: a complete SIP message for the stack to send; answered by ResponseSendSipResponse.
void DispatchSipDialogSendSip(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 1201: whether a SIP dialog is required.
void DispatchOpenSipDialog(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);

// The answer to request 1200.
int ResponseSendSipResponse(uint32_t token, imsCommonStruc::Response& response, ImsData* record);

// Notification 10003: a SIP message that passed through the stack.
int NotifySipMessage(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 20009: a signalling or RTP diagnostics report.
int NotifyQuorvexMsg(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 20010: a named dump value.
int NotifyDumpMessage(imsCommonStruc::Notify& notify, ImsData* record);
