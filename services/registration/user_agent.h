// User-agent requests: creation and deletion of the stack's user agent.
#pragma once

#include <cstdint>

#include "core/command_table.h"

// Request 102: builds the stack's user-agent profile record from the whole profile, its fifteen timers and,
// when the request carries one, its media configuration.
void DispatchUACreation(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);

// Request 103: passes the handle of the user agent to delete.
void DispatchUADeletion(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
