// Image share and video share: the framework starts, accepts and stops sessions, the stack runs them and
// reports offers, set-up, progress and their end. Session identifiers are the stack's; the daemon carries
// them across and keeps no session state.
#pragma once

#include <cstdint>

#include "core/command_table.h"
#include "core/notify_table.h"

// Request 1001: share an image (handle, remote URI, file path, size, content type).
void DispatchIshStartSession(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 1002: accept an offered image, stored at the path given.
void DispatchIshAcceptSession(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 1003: stop an image-share session; its reason is not passed on.
void DispatchIshStopSession(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 1101: share video (handle and remote URI; the file fields are not passed on).
void DispatchVshStartSession(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 1102: accept an offered video-share session.
void DispatchVshAcceptSession(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 1103: stop a video-share session.
void DispatchVshStopSession(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);

// The answer to all six requests.
int ResponseCshGeneralResponse(uint32_t token, imsCommonStruc::Response& response, ImsData* record);

// Notification 16001: an image-share offer.
int NotifyIshIncomingSession(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 16002: an image-share session is set up.
int NotifyIshSessionEstablished(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 16003: an image-share session has ended.
int NotifyIshSessionTerminated(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 16004: image transfer progress.
int NotifyIshTransferProgress(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 17001: a video-share offer.
int NotifyVshIncomingSession(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 17002: a video-share session is set up.
int NotifyVshSessionEstablished(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 17003: a video-share session has ended.
int NotifyVshSessionTerminated(imsCommonStruc::Notify& notify, ImsData* record);
