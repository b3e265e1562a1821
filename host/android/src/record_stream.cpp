// Record reader: one buffer per stream, sized for at least two maximal records so that a read usually brings
// several records and a record is never copied out of the buffer to be returned.
#include <cutils/record_stream.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {
constexpr size_t kHeaderLength = 4;
constexpr size_t kMinBuffer = 64 * 1024;
}  // namespace

struct RecordStream {
  int fd;
  size_t maxRecordLen;
  unsigned char* buffer;
  size_t capacity;
  size_t begin;  // first unread byte
  size_t end;    // one past the last byte read from the descriptor
};

extern "C" RecordStream* record_stream_new(int fd, size_t maxRecordLen) {
  auto* stream = static_cast<RecordStream*>(calloc(1, sizeof(RecordStream)));
  if (stream == nullptr) return nullptr;
  stream->fd = fd;
  stream->maxRecordLen = maxRecordLen;
  stream->capacity = std::max(kMinBuffer, 2 * (maxRecordLen + kHeaderLength));
  stream->buffer = static_cast<unsigned char*>(malloc(stream->capacity));
  if (stream->buffer == nullptr) {
    free(stream);
    return nullptr;
  }
  return stream;
}

extern "C" void record_stream_free(RecordStream* stream) {
  if (stream == nullptr) return;
  free(stream->buffer);
  free(stream);
}

extern "C" int record_stream_get_next(RecordStream* stream, void** p_outRecord, size_t* p_outRecordLen) {
  *p_outRecord = nullptr;
  *p_outRecordLen = 0;
  for (;;) {
    size_t buffered = stream->end - stream->begin;
    size_t needed = kHeaderLength;
    if (buffered >= kHeaderLength) {
      const unsigned char* p = stream->buffer + stream->begin;
      size_t length = (size_t{p[0]} << 24) | (size_t{p[1]} << 16) | (size_t{p[2]} << 8) | size_t{p[3]};
      if (length > stream->maxRecordLen) {
        errno = EMSGSIZE;
        return -1;
      }
      needed = kHeaderLength + length;
      if (buffered >= needed) {
        *p_outRecord = stream->buffer + stream->begin + kHeaderLength;
        *p_outRecordLen = length;
        stream->begin += needed;
        return 0;
      }
    }
    // Make room for the rest of this record. The record returned by the previous call is no longer needed.
    if (stream->begin == stream->end) {
      stream->begin = stream->end = 0;
    } else if (stream->capacity - stream->begin < needed) {
      memmove(stream->buffer, stream->buffer + stream->begin, buffered);
      stream->begin = 0;
      stream->end = buffered;
    }
    ssize_t count = read(stream->fd, stream->buffer + stream->end, stream->capacity - stream->end);
    if (count == 0) return 0;
    if (count < 0) return -1;
    stream->end += static_cast<size_t>(count);
  }
}
