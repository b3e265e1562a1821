// DNS queries, alarms and certificate checks: the daemon carries each request and event across and keeps
// nothing of them.
#pragma once

#include <cstdint>

#include "core/command_table.h"
#include "core/notify_table.h"

// Request 106: a host name to resolve over an interface, with the DNS servers to ask in order.
void DispatchDnsQuery(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 901: the number of the alarm that fired.
void DispatchAlarmWakeUp(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 902: the framework's verdict on a certificate chain; its reason is not passed on.
void DispatchX509CertVerifyResult(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);

// Notification 20007: the answer to a DNS query.
int NotifyDnsResponse(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 20001: set an alarm.
int NotifyAlarmWakeUp(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 20002: cancel an alarm.
int NotifyCancelAlarm(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 20006: a certificate chain to verify.
int NotifyX509CertVerifyRequest(imsCommonStruc::Notify& notify, ImsData* record);
