/*
 * Turns requests into bytes for a socket and turns the bytes that come back into frames. Outgoing
 * data passes through RequestBody, Record and WriteAll in that order; incoming data passes through
 * ReadFrame, which reads a fixed 12-byte header and then as many bytes as it announces. Byte order
 * differs by layer: the record length is big-endian, the words in the body and in the frame header
 * are little-endian.
 */
#include "tests/support/client.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <unistd.h>

std::string RequestBody(const imsCommonStruc::Request& request, uint32_t token, uint32_t firstWord) {
  std::string body;
  // Each word goes out low byte first, so token 0x0102 becomes 02 01 00 00.
  for (uint32_t word : {firstWord, token}) {
    for (int i = 0; i < 4; ++i) body.push_back(static_cast<char>((word >> (8 * i)) & 0xff));
  }
  // Partial serialisation lets a test send a request whose required fields are unset.
  body += request.SerializePartialAsString();
  return body;
}

std::string Record(const std::string& body) {
  uint32_t length = static_cast<uint32_t>(body.size());
  std::string record;
  // High byte first: a 300-byte body gets the prefix 00 00 01 2c.
  for (int shift = 24; shift >= 0; shift -= 8) record.push_back(static_cast<char>((length >> shift) & 0xff));
  return record + body;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // On a non-blocking descriptor a full buffer is not an error; wait for room and resume at the
    // same offset.
    if (n < 0 && errno == EAGAIN) {
      struct pollfd p = {fd, POLLOUT, 0};
      poll(&p, 1, 1000);
      continue;
    }
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

namespace {

// The deadline is a fixed point in time shared by header and message, so bytes that trickle in
// cannot extend the caller's time-out.
bool ReadExactly(int fd, char* out, size_t length, std::chrono::steady_clock::time_point deadline) {
  size_t done = 0;
  while (done < length) {
    int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
    if (left < 0) return false;
    struct pollfd p = {fd, POLLIN, 0};
    int ready = poll(&p, 1, left);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    ssize_t n = read(fd, out + done, length - done);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

uint32_t LittleEndian(const char* p) {
  return static_cast<uint32_t>(static_cast<unsigned char>(p[0])) |
         static_cast<uint32_t>(static_cast<unsigned char>(p[1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(p[2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(p[3])) << 24;
}

}  // namespace

bool ReadFrame(int fd, Frame* frame, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  char header[12];
  if (!ReadExactly(fd, header, sizeof header, deadline)) return false;
  frame->size = LittleEndian(header);
  frame->kind = LittleEndian(header + 4);
  frame->token = LittleEndian(header + 8);
  // The size counts the kind and token words but not itself, so 8 means an empty message. Checking
  // the lower bound first keeps the unsigned subtraction below from wrapping.
  if (frame->size < 8 || frame->size > 32768) return false;
  frame->message.resize(frame->size - 8);
  return ReadExactly(fd, &frame->message[0], frame->message.size(), deadline);
}

bool NothingArrives(int fd, int timeoutMs) {
  struct pollfd p = {fd, POLLIN, 0};
  return poll(&p, 1, timeoutMs) == 0;
}
