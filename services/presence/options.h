// Capability exchange by OPTIONS: the framework's query of a remote party down to the stack; the OPTIONS
// traffic the stack receives up to the framework. Feature tags and the error reason pass as numbers,
// unchanged.
#pragma once

#include <cstdint>

#include "core/command_table.h"
#include "core/notify_table.h"

// Request 751: query a remote party's capabilities, naming the handset's own.
void DispatchOptionsCapExchange(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);

// Notification 15001: OPTIONS traffic received from a remote party.
int NotifyOptionsReceived(imsCommonStruc::Notify& notify, ImsData* record);
