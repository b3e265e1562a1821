// Configuration requests: the common configuration that the stack shares across its services, and the QAX
// setting of a handle.
#pragma once

#include <cstdint>

#include "core/command_table.h"

// Request 101: one setter of the stack's configuration record per sub-configuration present, in a fixed order.
void DispatchUpdateCommonConfig(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 110: the handle and its on/off setting.
void DispatchUpdateQaxConfig(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
