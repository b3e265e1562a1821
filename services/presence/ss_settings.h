// Supplementary-service settings over XCAP, and the support the stack needs for that traffic: changes of the
// diversion, barring, identity restriction and communication waiting settings, the GBA key, the DNS servers
// with their interface, a route update's result and a configuration reset, each handed to the stack as one
// record and answered by the general response; and the stack's XCAP message reports and GBA material.
#pragma once

#include <cstdint>

#include "core/command_table.h"
#include "core/notify_table.h"

// Request 306: set or delete a diversion rule.
void DispatchSSSetDivInfo(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 307: set an incoming barring rule; its DeleteRule is not passed on.
void DispatchSSSetICBInfo(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 308: set an outgoing barring rule, from the same field as 307; its DeleteRule is not passed on.
void DispatchSSSetOCBInfo(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 309: switch identity restriction on or off.
void DispatchSSSetOIRInfo(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 311: switch communication waiting on or off.
void DispatchSSSetCommWaitInfo(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 312: the GBA key, which goes to the stack and nowhere else.
void DispatchSSUpdateGbaKey(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 313: the DNS servers in the framework's order and the interface to use.
void DispatchSSUpdateDns(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 315: the outcome of a route update.
void DispatchSSUpdateRouteResult(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 316: reset the stack's supplementary-service configuration.
void DispatchSSResetConfigure(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);

// Notification 10018: an XCAP message of the stack's traffic; its text is never logged.
int NotifyXCapMessage(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 10019: the GBA material for the framework; nothing of it is logged.
int NotifySsRequestGenKey(imsCommonStruc::Notify& notify, ImsData* record);
