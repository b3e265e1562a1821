// Hand-written protocol-buffer wire bytes, for tests that check field numbers and presence on the wire
// independently of the generated code.
#pragma once

#include <cstdint>
#include <string>

namespace wire {

inline std::string Varint(uint64_t value) {
  std::string out;
  do {
    uint8_t byte = value & 0x7f;
    value >>= 7;
    if (value != 0) byte |= 0x80;
    out.push_back(static_cast<char>(byte));
  } while (value != 0);
  return out;
}

// A varint field (int32 values are sign-extended to 64 bits, as on the wire).
inline std::string Var(int field, uint64_t value) { return Varint(static_cast<uint64_t>(field) << 3) + Varint(value); }
inline std::string Int32(int field, int32_t value) {
  return Var(field, static_cast<uint64_t>(static_cast<int64_t>(value)));
}
// A length-delimited field: a string, bytes, a sub-message or a packed run.
inline std::string Len(int field, const std::string& payload) {
  return Varint((static_cast<uint64_t>(field) << 3) | 2) + Varint(payload.size()) + payload;
}

// A record body as intake reads it: the ignored word, the little-endian token, the message.
inline std::string Body(uint32_t token, const std::string& message) {
  std::string body(8, '\0');
  for (int i = 0; i < 4; ++i) {
    body[i] = static_cast<char>(0x5a);
    body[4 + i] = static_cast<char>((token >> (8 * i)) & 0xff);
  }
  return body + message;
}

}  // namespace wire
