// Access network, location and feature-tag requests, and the stack's route-table and bearer events.
#pragma once

#include <cstdint>

#include "core/command_table.h"
#include "core/notify_table.h"

// Request 600: the access network information value and the one before it.
void DispatchUpdatePani(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 601: the device's location, seventeen elements as text.
void DispatchUpdateGeolocation(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 109: the current feature tags of a user agent.
void DispatchUpdateFeatureTag(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);

// Notification 10010: a change of the route table.
int NotifyUpdateRouteTable(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 10016: an event of a dedicated bearer.
int NotifyDedicatedBearerEvent(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 10017: an event of the RRC connection.
int NotifyRrcConnectionEvent(imsCommonStruc::Notify& notify, ImsData* record);
