// How a request handler hands its record to the stack.
#pragma once

#include <cstdint>

#include "stack/ImsData.h"

// Passes the record to the stack's request entry point with the request's token. The record belongs to the
// stack from then on: the handler never touches it again.
void ImsSubmit(uint32_t token, ImsData* record);
