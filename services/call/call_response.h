// The answer to most call requests: the stack's call result as Response.CallResponse.
#pragma once

#include <cstdint>

#include "core/command_table.h"

// The response builder of the sixteen call requests 201 to 206, 209, 214, 216 to 222 and 224: Resid is the
// record's own id, whichever row it came through.
int ResponseCallResponse(uint32_t token, imsCommonStruc::Response& response, ImsData* record);
