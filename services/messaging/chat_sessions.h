// Chat sessions: the framework starts, accepts, rejects and closes sessions and changes a group session's
// participants; the stack answers and reports a session's start, set-up and close and invitations to new
// ones. The start and close answers and the three session notifications serve file-transfer sessions too.
// Session handles are the stack's; the daemon carries them across and keeps no session state. No message
// body is logged.
#pragma once

#include <cstdint>

#include "core/command_table.h"
#include "core/notify_table.h"

// Request 501: start a session, with every session parameter and, when the request has one, part of its
// first message.
void DispatchIMStartSession(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 502: accept an invitation.
void DispatchAcceptImSession(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 503: close a session; without a Reason header the stack gets code 0 and an empty text.
void DispatchImCloseSession(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 508: reject an invitation; without a Warning header the stack gets code -1 (none).
void DispatchRejectImSession(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 510: change a group session's participants.
void DispatchUpdateParticipants(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);

// The answer to requests 501, 502, 550 and 553.
int ResponseStartSession(uint32_t token, imsCommonStruc::Response& response, ImsData* record);
// The answer to requests 503, 508, 522 and 552.
int ResponseCloseSession(uint32_t token, imsCommonStruc::Response& response, ImsData* record);
// The answer to request 510.
int ResponseUpdateParticipants(uint32_t token, imsCommonStruc::Response& response, ImsData* record);

// Notifications 11001 and 12001: a session started, or failed to.
int NotifySessionStarted(imsCommonStruc::Notify& notify, ImsData* record);
// Notifications 11002 and 12002: a session closed.
int NotifySessionClosed(imsCommonStruc::Notify& notify, ImsData* record);
// Notifications 11003 and 12003: a session is set up.
int NotifySessionEstablished(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 11004: an invitation. One without session parameters is not sent; one without its first
// message is sent without it.
int NotifyIncomingImChat(imsCommonStruc::Notify& notify, ImsData* record);
