// Transferring calls by REFER, answering and cancelling a transfer, pulling a call from another device of
// the user, and the stack's REFER events.
#pragma once

#include <cstdint>

#include "core/command_table.h"
#include "core/notify_table.h"

// Request 212: transfer a call to a target.
void DispatchTransferCall(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 213: accept or refuse a received REFER.
void DispatchAcceptTransferCall(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 227: cancel a transfer.
void DispatchCancelTransferCall(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 224: pull a call from another device (answered by ResponseCallResponse).
void DispatchPullingCall(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);

// Notification 10008: a REFER was received.
int NotifyReferReceived(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 10009: the progress of a transfer.
int NotifyReferStatus(imsCommonStruc::Notify& notify, ImsData* record);
