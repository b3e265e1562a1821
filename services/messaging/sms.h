// SMS over IMS: messages sent, RP acknowledgements and the status of received messages down to the stack;
// the answer to a sent message, received messages and RP acknowledgements up to the framework. Payloads pass
// through as bytes with their length, and no field value is ever logged.
#pragma once

#include <cstdint>

#include "core/command_table.h"
#include "core/notify_table.h"

// Request 401: a message to send; answered by ResponseSendSmsResponse.
void DispatchSendMessage(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 402: an RP acknowledgement to send.
void DispatchSendRpAckResp(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 403: the framework's status for a received message.
void DispatchReceiveSmsResp(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);

// The answer to request 401.
int ResponseSendSmsResponse(uint32_t token, imsCommonStruc::Response& response, ImsData* record);

// Notification 20003: an RP acknowledgement the stack received.
int NotifySmsRpAck(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 20004: a received message.
int NotifyReceiveSms(imsCommonStruc::Notify& notify, ImsData* record);
