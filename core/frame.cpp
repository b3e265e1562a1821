#include "core/frame.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/client.h"

namespace {

// One store of the whole word: the compiler does not merge four byte stores of shifted values into one.
void PutLittleEndian32(uint8_t* p, uint32_t value) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  value = __builtin_bswap32(value);
#endif
  memcpy(p, &value, sizeof value);
}

// Each writing thread's frame buffer. The stack library's threads have stacks of the library's choosing, too
// small perhaps for a frame of the limit; so the buffer is on the heap, kept for the thread's life and grown
// to the largest frame the thread has sent, in steps of whole kilobytes up to the limit. Once it has grown,
// sending a frame allocates nothing.
class FrameBuffer {
 public:
  ~FrameBuffer() { delete[] data_; }

  uint8_t* Reserve(size_t length) {
    if (length <= capacity_) return data_;
    size_t capacity = std::min<size_t>((length + kStep - 1) / kStep * kStep, kMaxFrameLength);
    auto* data = new (std::nothrow) uint8_t[capacity];
    if (data == nullptr) return nullptr;
    delete[] data_;
    data_ = data;
    capacity_ = capacity;
    return data_;
  }

 private:
  static constexpr size_t kStep = 1024;
  uint8_t* data_ = nullptr;
  size_t capacity_ = 0;
};

// Room for `length` bytes (at most kMaxFrameLength) in this thread's buffer; null when it cannot grow.
uint8_t* ThreadFrameBuffer(size_t length) {
  thread_local FrameBuffer buffer;
  return buffer.Reserve(length);
}

// Writes the frame of a message whose serialised size, `size`, was just computed (and cached in it).
void WriteFrame(const google::protobuf::MessageLite& message, size_t size, uint32_t kind, uint32_t token,
                uint8_t* buffer) {
  PutLittleEndian32(buffer, static_cast<uint32_t>(size + 8));
  PutLittleEndian32(buffer + 4, kind);
  PutLittleEndian32(buffer + 8, token);
  // Straight into the buffer, with the cached size: no stream objects, no second sizing.
  message.SerializeWithCachedSizesToArray(buffer + kFrameHeaderLength);
}

}  // namespace

size_t ImsBuildFrame(const google::protobuf::MessageLite& message, uint32_t kind, uint32_t token,
                     uint8_t* buffer, size_t capacity) {
  size_t size = message.ByteSizeLong();
  size_t total = size + kFrameHeaderLength;
  if (total <= capacity) WriteFrame(message, size, kind, token, buffer);
  return total;
}

size_t ImsSendFrame(const google::protobuf::MessageLite& message, uint32_t kind, uint32_t token) {
  size_t size = message.ByteSizeLong();
  size_t total = size + kFrameHeaderLength;
  // A frame never exceeds kMaxFrameLength: a longer one is not serialised at all, only reported.
  if (total > kMaxFrameLength) {
    ImsSendToClient(nullptr, static_cast<unsigned int>(total));
    return total;
  }
  uint8_t* buffer = ThreadFrameBuffer(total);
  if (buffer == nullptr) return total;  // no memory to grow it: the frame is lost
  WriteFrame(message, size, kind, token, buffer);
  ImsSendToClient(buffer, static_cast<unsigned int>(total));
  return total;
}
