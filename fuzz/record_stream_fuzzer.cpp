// Fuzz target: arbitrary bytes sent by the client, split at arbitrary points, read back through the record
// reader from a real socket the way the daemon's commands callback reads them, each record then taken by
// intake. The records the reader returns are checked against the stream itself: the same bytes, in order, none
// lost or invented, and the stream's end or its first oversized length prefix seen exactly where it lies.
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include <cutils/record_stream.h>

#include "core/client.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/input_format.h"

namespace {

using fuzzsupport::Fail;

struct Expected {
  size_t offset;  // of the body within the stream
  size_t length;
};

enum class Ending { kEndOfStream, kOversized };

// The complete records of the stream, up to an oversized length prefix if one comes first.
Ending ExpectedRecords(const uint8_t* stream, size_t size, std::vector<Expected>* records) {
  size_t at = 0;
  while (size - at >= 4) {
    size_t length = size_t{stream[at]} << 24 | size_t{stream[at + 1]} << 16 | size_t{stream[at + 2]} << 8 |
                    size_t{stream[at + 3]};
    if (length > kMaxCommandLength) return Ending::kOversized;
    if (size - at - 4 < length) break;
    records->push_back({at + 4, length});
    at += 4 + length;
  }
  return Ending::kEndOfStream;
}

class Reader {
 public:
  Reader(int fd, const uint8_t* stream, std::vector<Expected> expected, Ending ending)
      : stream_(record_stream_new(fd, kMaxCommandLength)), bytes_(stream), expected_(std::move(expected)),
        ending_(ending) {
    if (stream_ == nullptr) Fail("record_stream_new failed");
  }
  ~Reader() { record_stream_free(stream_); }

  // Takes every record buffered, as the commands callback does. Returns true once the reader has ended (end of
  // stream or an error), false when it waits for more bytes.
  bool Drain(bool writerClosed) {
    for (;;) {
      void* record = nullptr;
      size_t length = 0;
      int result = record_stream_get_next(stream_, &record, &length);
      if (result == 0 && record != nullptr) {
        Check(record, length);
        fuzzsupport::IntakeAndCheck(record, length);
        continue;
      }
      if (result == 0) {
        if (!writerClosed) Fail("end of stream reported while the writer is still open");
        Ended(Ending::kEndOfStream);
        return true;
      }
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        if (writerClosed) Fail("the reader waits for more after the writer closed");
        return false;
      }
      if (errno == EMSGSIZE) {
        Ended(Ending::kOversized);
        return true;
      }
      Fail("the reader failed with errno %d", errno);
    }
  }

 private:
  void Check(const void* record, size_t length) {
    if (taken_ >= expected_.size()) Fail("record %zu of %zu bytes was never sent", taken_, length);
    const Expected& next = expected_[taken_];
    if (length != next.length) Fail("record %zu has %zu bytes, not %zu", taken_, length, next.length);
    if (memcmp(record, bytes_ + next.offset, length) != 0) Fail("record %zu differs from what was sent", taken_);
    ++taken_;
  }

  void Ended(Ending ending) {
    if (ending != ending_) {
      Fail("the reader ended by %s, the stream by %s", ending == Ending::kOversized ? "an oversized record" : "its end",
           ending_ == Ending::kOversized ? "an oversized record" : "its end");
    }
    if (taken_ != expected_.size()) Fail("%zu of %zu records were read before the end", taken_, expected_.size());
  }

  RecordStream* stream_;
  const uint8_t* bytes_;
  std::vector<Expected> expected_;
  Ending ending_;
  size_t taken_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = fuzzsupport::Init();
  (void)ready;
  const fuzzinput::StreamInput input = fuzzinput::ReadStreamInput(data, size);
  std::vector<Expected> expected;
  const Ending ending = ExpectedRecords(input.stream, input.streamLength, &expected);

  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) < 0) Fail("socketpair: errno %d", errno);
  // Both ends non-blocking: the daemon's end as the daemon sets it, the client's so that a full socket makes
  // this loop read instead of blocking.
  fcntl(fds[0], F_SETFL, O_NONBLOCK);
  fcntl(fds[1], F_SETFL, O_NONBLOCK);
  {
    Reader reader(fds[0], input.stream, std::move(expected), ending);
    bool ended = false;
    size_t sent = 0;
    for (size_t chunk = 0; sent < input.streamLength && !ended; ++chunk) {
      size_t length = input.planLength == 0 ? input.streamLength
                                            : fuzzinput::ChunkLength(input.plan[chunk % input.planLength]);
      if (length > input.streamLength - sent) length = input.streamLength - sent;
      size_t end = sent + length;
      while (sent < end && !ended) {
        ssize_t written = write(fds[1], input.stream + sent, end - sent);
        if (written > 0) {
          sent += static_cast<size_t>(written);
        } else if (written < 0 && (errno == EAGAIN || errno == EINTR)) {
          ended = reader.Drain(false);
        } else {
          Fail("write: errno %d", errno);
        }
      }
      if (!ended) ended = reader.Drain(false);
    }
    if (!ended) {
      close(fds[1]);
      fds[1] = -1;
      reader.Drain(true);
    }
  }
  close(fds[0]);
  if (fds[1] >= 0) close(fds[1]);
  return 0;
}
