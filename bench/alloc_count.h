// A count of the heap allocations this process makes through operator new (every allocation of the daemon's
// code, of protobuf and of std::string), so that the micro-benchmark can show how many a message costs.
#pragma once

#include <cstdint>

namespace alloccount {

// Allocations since the start of the process.
uint64_t Count();

}  // namespace alloccount
