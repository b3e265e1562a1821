// The record body of a request carrying only its row's id, as the seed corpus and the benchmarks send it: the
// ignored word, a token of its own, and the envelope. Shared, so that every row the tables gain reaches both.
#pragma once

#include <cstdint>
#include <string>

#include "imsCommonStruc.pb.h"

namespace fuzzinput {

// Two little-endian words: the first (ignored by intake) and the token.
inline std::string HeaderWords(uint32_t first, uint32_t token) {
  std::string bytes;
  for (uint32_t word : {first, token}) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((word >> (8 * i)) & 0xff));
  }
  return bytes;
}

// The body of a request carrying only its id, with a token of its own.
inline std::string RowBody(int requestId) {
  imsCommonStruc::Request request;
  request.set_reqid(static_cast<imsCommonStruc::Id>(requestId));
  return HeaderWords(0, 0x5eed0000u + static_cast<uint32_t>(requestId)) + request.SerializePartialAsString();
}

}  // namespace fuzzinput
