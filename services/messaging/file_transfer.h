// File transfer: the framework starts, accepts and cancels transfers; the stack reports their progress and
// offers new ones. The answers and the session notifications of a transfer are those of chat sessions
// (services/messaging/chat_sessions.h). Paths pass through unchecked: opening them is the stack's job.
#pragma once

#include <cstdint>

#include "core/command_table.h"
#include "core/notify_table.h"

// Request 550: start an outgoing transfer. The receivers of a conference are not passed on, nor the
// session's SDP content type and service id, nor the payload's CPIM namespaces, sender, receiver and
// silence flag.
void DispatchFTStartSession(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Requests 552 and 522: cancel a transfer; the record carries the request's own id.
void DispatchFTCancelSession(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 553: accept an incoming transfer; the range reaches the stack as its low 32 bits.
void DispatchFTAcceptSession(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);

// Notifications 12004 and 18003: a transfer's progress.
int NotifyFtProgress(imsCommonStruc::Notify& notify, ImsData* record);
// Notifications 12005 and 18001: an offered transfer. One without its payload is not sent.
int PrepareNotifyFtIncomingSession(imsCommonStruc::Notify& notify, ImsData* record);
