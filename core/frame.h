// Outbound frames: three little-endian words (message size + 8, kind, token) and the serialised message.
#pragma once

#include <cstddef>
#include <cstdint>

#include <google/protobuf/message_lite.h>

constexpr uint32_t kFrameKindResponse = 1;
constexpr uint32_t kFrameKindNotify = 2;
constexpr size_t kFrameHeaderLength = 12;

// Builds the frame of `message` into `buffer` and returns the frame's whole length. When that length exceeds
// `capacity` nothing is written.
size_t ImsBuildFrame(const google::protobuf::MessageLite& message, uint32_t kind, uint32_t token,
                     uint8_t* buffer, size_t capacity);

// Builds the frame of `message` in the calling thread's own frame buffer (kept for the thread's life and grown
// to the largest frame it sent, never beyond kMaxFrameLength) and writes it to the client (see
// ImsSendToClient); a frame over the limit is not built, only reported. Returns the frame's whole length, sent
// or not.
size_t ImsSendFrame(const google::protobuf::MessageLite& message, uint32_t kind, uint32_t token);
