#include "core/frame.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include "core/client.h"

size_t ImsBuildFrame(const google::protobuf::MessageLite& message, uint32_t kind, uint32_t token,
                     uint8_t* buffer, size_t capacity) {
  size_t size = message.ByteSizeLong();
  size_t total = size + kFrameHeaderLength;
  if (total > capacity) return total;

  google::protobuf::io::ArrayOutputStream output(buffer, static_cast<int>(total));
  google::protobuf::io::CodedOutputStream coded(&output);
  coded.WriteLittleEndian32(static_cast<uint32_t>(size + 8));
  coded.WriteLittleEndian32(kind);
  coded.WriteLittleEndian32(token);
  // The size was just computed and cached: serialise without computing it again.
  message.SerializeWithCachedSizes(&coded);
  return total;
}

void ImsSendFrame(const google::protobuf::MessageLite& message, uint32_t kind, uint32_t token) {
  // A frame never exceeds kMaxFrameLength, so one buffer on the writer's stack holds every frame that can be
  // sent; a longer one is not serialised at all, only reported.
  uint8_t buffer[kMaxFrameLength];
  size_t total = ImsBuildFrame(message, kind, token, buffer, sizeof buffer);
  ImsSendToClient(total <= sizeof buffer ? buffer : nullptr, static_cast<unsigned int>(total));
}
