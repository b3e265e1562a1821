#include "core/frame.h"

#include <cstring>

#include "core/client.h"

namespace {

// One store of the whole word: the compiler does not merge four byte stores of shifted values into one.
void PutLittleEndian32(uint8_t* p, uint32_t value) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  value = __builtin_bswap32(value);
#endif
  memcpy(p, &value, sizeof value);
}

}  // namespace

size_t ImsBuildFrame(const google::protobuf::MessageLite& message, uint32_t kind, uint32_t token,
                     uint8_t* buffer, size_t capacity) {
  size_t size = message.ByteSizeLong();
  size_t total = size + kFrameHeaderLength;
  if (total > capacity) return total;

  PutLittleEndian32(buffer, static_cast<uint32_t>(size + 8));
  PutLittleEndian32(buffer + 4, kind);
  PutLittleEndian32(buffer + 8, token);
  // Straight into the buffer, with the size just computed and cached: no stream objects, no second sizing.
  message.SerializeWithCachedSizesToArray(buffer + kFrameHeaderLength);
  return total;
}

size_t ImsSendFrame(const google::protobuf::MessageLite& message, uint32_t kind, uint32_t token) {
  // A frame never exceeds kMaxFrameLength, so one buffer on the writer's stack holds every frame that can be
  // sent; a longer one is not serialised at all, only reported.
  uint8_t buffer[kMaxFrameLength];
  size_t total = ImsBuildFrame(message, kind, token, buffer, sizeof buffer);
  ImsSendToClient(total <= sizeof buffer ? buffer : nullptr, static_cast<unsigned int>(total));
  return total;
}
