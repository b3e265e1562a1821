// Standalone messages: a message or a file sent outside any chat session to one or more participants, the
// stack's answers to both, and a standalone message received. They reuse the file-transfer session
// parameters and payload and the IM translations. Paths pass through unchecked: opening them is the stack's
// job.
#pragma once

#include <cstdint>

#include "core/command_table.h"
#include "core/notify_table.h"

// Request 520: send a standalone message. Of the session only the alias (also the message's), the
// contribution, conversation and in-reply-to ids and the preferred line pass; of the message neither the
// sender, receiver, own alias, silence flag, CPIM namespaces nor cc participants.
void DispatchIMSendSlmMessage(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 521: send a file as a standalone message: always the whole file, without its icon; the session's
// receivers are not passed.
void DispatchSlmSendFile(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);

// The answer to 520, with the Retry-After and Warning headers only when the stack gives them.
int ResponseSendImSlmMessage(uint32_t token, imsCommonStruc::Response& response, ImsData* record);
// The answer to 521, always with the session handle.
int PrepareResponseSlmSendFile(uint32_t token, imsCommonStruc::Response& response, ImsData* record);

// Notification 18000: a standalone message received. One without its message is not sent.
int PrepareNotifySlmIncoming(imsCommonStruc::Notify& notify, ImsData* record);
