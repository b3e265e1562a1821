#include "core/client.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>

#include <cutils/record_stream.h>

#include "core/intake.h"
#include "core/log.h"
#include "core/write_lock.h"

int g_listenFd = -1;
imsEvent g_listenEvent;

namespace {

// Written only on the dispatch thread, read by writers on the stack's threads.
std::atomic<int> g_clientFd{-1};
// Unwatched (index -1) until the first client is served, so that a close path before that deletes nothing.
imsEvent g_commandsEvent = {nullptr, nullptr, -1, -1, false, {0, 0}, nullptr, nullptr};
// Serialises writers; the close path also takes it, so no writer ever uses a descriptor after it is closed.
std::mutex g_writeMutex;
// How long a writer waits for room in a full socket before it tries the write again.
constexpr int kWriteRetryMs = 100;

[[noreturn]] void CloseCommandsSocket(RecordStream* stream) {
  int fd = g_clientFd.load();
  // Wakes a writer waiting for room in the socket, so that it lets go of the write mutex.
  shutdown(fd, SHUT_RDWR);
  {
    std::lock_guard<std::mutex> lock(g_writeMutex);
    g_clientFd.store(-1);
    close(fd);
  }
  ImsEventDel(&g_commandsEvent);
  if (stream != nullptr) record_stream_free(stream);  // null when the client was never served
  IMS_LOGE("OnCommandsSocketClosed: reset orvd");
  close(g_listenFd);
  exit(-1);
}

}  // namespace

int ImsClientFd() { return g_clientFd.load(); }

void ProcessListenCallback(int /*fd*/, short /*flags*/, void* /*param*/) {
  struct sockaddr_un peer;
  socklen_t peerLength = sizeof peer;
  int fd = accept(g_listenFd, reinterpret_cast<struct sockaddr*>(&peer), &peerLength);
  if (fd < 0) {
    IMS_LOGE("Error on accept() errno: %d", errno);
    ImsEventAdd(&g_listenEvent);
    return;
  }
  g_clientFd.store(fd);
  // A client that the loop cannot watch (select() takes descriptors below FD_SETSIZE only) is closed like a
  // client whose stream failed, so that init starts a daemon with low descriptors.
  if (fd >= FD_SETSIZE) {
    IMS_LOGE("Error on accept(): descriptor %d not below FD_SETSIZE", fd);
    CloseCommandsSocket(nullptr);
  }

  errno = 0;
  if (fcntl(fd, F_SETFL, O_NONBLOCK) < 0) IMS_LOGE("Error setting O_NONBLOCK errno: %d", errno);
  IMS_LOGV("new connection");

  RecordStream* stream = record_stream_new(fd, kMaxCommandLength);
  if (stream == nullptr) {
    IMS_LOGE("Error in record_stream_new() errno: %d", errno);
    CloseCommandsSocket(nullptr);
  }
  ImsEventSet(&g_commandsEvent, fd, true, ProcessCommandsCallback, stream);
  ImsEventAdd(&g_commandsEvent);
}

void ProcessCommandsCallback(int /*fd*/, short /*flags*/, void* param) {
  auto* stream = static_cast<RecordStream*>(param);
  for (;;) {
    void* record = nullptr;
    size_t length = 0;
    int result = record_stream_get_next(stream, &record, &length);
    if (result == 0 && record != nullptr) {
      ProcessCommandRecord(record, length);
      continue;
    }
    if (result == 0) {
      IMS_LOGV("EOS. Closing command socket");
      CloseCommandsSocket(stream);
    }
    if (errno == EAGAIN || errno == EINTR) return;
    IMS_LOGE("Error on reading command socket errno: %d", errno);
    CloseCommandsSocket(stream);
  }
}

int ImsSendToClient(const void* frame, unsigned int length) {
  if (g_clientFd.load() < 0) return -1;
  if (length > kMaxFrameLength) {
    IMS_LOGE("IMS: packet larger than %u (%u)", kMaxFrameLength, length);
    return -1;
  }

  LockForWrite(g_writeMutex);
  std::lock_guard<std::mutex> lock(g_writeMutex, std::adopt_lock);
  int fd = g_clientFd.load();  // the close path may have run while this writer waited
  if (fd < 0) return -1;
  const char* next = static_cast<const char*>(frame);
  size_t left = length;
  while (left > 0) {
    // MSG_NOSIGNAL: a client gone away is an error to report here, not a SIGPIPE that kills the daemon.
    ssize_t written = send(fd, next, left, MSG_NOSIGNAL);
    if (written >= 0) {
      next += written;
      left -= static_cast<size_t>(written);
      continue;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // The socket's buffer is full: wait until the client has read some of it, then try again. The wait is
      // bounded: a client that shuts down only its reading side never makes room and never wakes the poll,
      // and only the next send reports the broken connection (EPIPE).
      struct pollfd writable = {fd, POLLOUT, 0};
      poll(&writable, 1, kWriteRetryMs);
      continue;
    }
    IMS_LOGE("IMS Response: unexpected error on write errno: %d", errno);
    // The connection is broken; shutting it down lets the reader see the end of the stream and end the
    // process through its close path, which alone closes the descriptor.
    shutdown(fd, SHUT_RDWR);
    return -1;
  }
  return 0;
}
