// Request intake: one complete record from the client becomes one call of a request handler.
#pragma once

#include <cstddef>

// The record body: a little-endian word (ignored), the little-endian token, then the Request envelope.
void ProcessCommandRecord(const void* body, size_t length);
