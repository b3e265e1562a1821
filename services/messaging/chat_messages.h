// Chat messages, composing indications and delivery notifications inside a chat session: messages,
// is-composing indications and disposition notifications down to the stack, all three answered by one
// response; received messages, disposition notifications, composing indications and message reports up to
// the framework. Message bodies are never logged.
#pragma once

#include <cstdint>

#include "core/command_table.h"
#include "core/notify_table.h"

// Request 504: a message; only the session handle and part of the message reach the stack.
void DispatchIMSendMessage(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 505: an is-composing indication.
void DispatchIMSendComposingStatus(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 506: a disposition notification. A status or service outside the schema's values is refused with
// a line: nothing reaches the stack and no answer comes.
void DispatchIMSendNotiStatus(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);

// The answer to requests 504, 505 and 506.
int PrepareResponseIMSendMessage(uint32_t token, imsCommonStruc::Response& response, ImsData* record);

// Notification 11005: a received message. A record without its message is not sent.
int NotifyMessageReceived(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 11006: a received disposition notification; the highest status wins.
int NotifyImdnReceived(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 11007: the other party's is-composing indication.
int NotifyComposingStatusReceived(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 11008: the outcome reported for a sent message.
int PrepareNotifyImMessageReportReceived(imsCommonStruc::Notify& notify, ImsData* record);
