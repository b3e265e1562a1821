// Presence subscription: subscriptions started and ended down to the stack; the presence the stack receives
// for them, and the outcome of each subscription request, up to the framework. The daemon keeps no
// subscription table: identifiers pass through unread.
#pragma once

#include <cstdint>

#include "core/command_table.h"
#include "core/notify_table.h"

// Request 711: subscribe to the presence of contacts or of a list.
void DispatchPresenceSubscribe(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 712: end a subscription.
void DispatchPresenceUnsubscribe(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);

// Notification 13001: presence information received for a subscription.
int NotifyPresenceSubscribe(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 13004: the outcome of a subscription request.
int NotifyPresenceSubscribeStatus(imsCommonStruc::Notify& notify, ImsData* record);
