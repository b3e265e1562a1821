// orvd-bench: the real orvd, started by the launcher with the stand-in stack answering at once, measured side by
// side with the socket's own limit on the same machine in the same run. Every figure is printed beside its
// baseline and their ratio, because a shared machine's noise moves both alike.
//
//   orvd-bench [--runs N] [--log V|S|both] [--cpus CLIENT,SERVER|none] [--fan-in-threads N]
//              [--fan-in-frames N] [--million N] [--skip-idle] [--skip-micro]
//
// The traffic is mixed over every row of both tables: the requests of every command row that the stand-in
// answers, in table order, round and round, and the samples of every notify row (bench/rows.h finds them
// from the tables, so a new row joins without an edit here).
//
// Run as root: orvd becomes the system user at start, as on a handset. For each log setting of the daemon
// (HOST_LOG_PRIORITY; V writes every line, formatted, to the daemon's stderr, here /dev/null; S drops every
// line before it is formatted, as a handset's log filter would) it runs N rounds, each with a fresh daemon and
// fresh baselines, and reports the median of the rounds:
//   round trip   one request at a time, the next row each time, against a raw Unix-socket echo peer (another
//                process, blocking reads and writes) that reads the same records and writes back the same
//                frames, never parsing a request; median and 99th percentile.
//   pipelined    a window of 64 requests in flight, against the same echo peer.
//   fan-in       8 stand-in stack threads deliver notifications, each every notify row in turn (control
//                command "flood"), against two baselines in processes of their own writing the same frames,
//                one write each: one raw writer thread, the socket's own limit; and 8 raw writer threads
//                sharing one socket under the daemon's own write lock (core/write_lock.h), the daemon's shape
//                without its builders.
// Then once, with the daemon's log at V: resident memory after a warm-up and after one million more mixed
// requests (--million N for another count), and the context switches of every thread of the daemon over ten
// idle seconds (against the idle echo peer).
// Last it runs orvd-bench-micro, the micro-benchmarks of the daemon's own work on every row.
#include <dirent.h>
#include <sched.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/rows.h"
#include "core/write_lock.h"
#include "imsCommonStruc.pb.h"

namespace {

// ---------------------------------------------------------------------------------------------------------
// Small helpers.

[[noreturn]] void Fail(const char* format, ...) {
  va_list args;
  va_start(args, format);
  fprintf(stderr, "orvd-bench: ");
  vfprintf(stderr, format, args);
  fprintf(stderr, "\n");
  va_end(args);
  exit(1);
}

uint64_t NowNs() {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

void SleepMs(int ms) {
  struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&t, &t) < 0 && errno == EINTR) {
  }
}

void PutLe32(char* p, uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

uint32_t GetLe32(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return uint32_t{u[0]} | uint32_t{u[1]} << 8 | uint32_t{u[2]} << 16 | uint32_t{u[3]} << 24;
}

uint32_t GetBe32(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return uint32_t{u[0]} << 24 | uint32_t{u[1]} << 16 | uint32_t{u[2]} << 8 | uint32_t{u[3]};
}

void WriteAll(int fd, const char* data, size_t length) {
  while (length > 0) {
    ssize_t n = write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail("write: %s", n < 0 ? strerror(errno) : "nothing written");
    data += n;
    length -= static_cast<size_t>(n);
  }
}

// Reads at least `least` and at most `most` bytes; false at the end of the stream.
bool ReadSome(int fd, char* out, size_t least, size_t most, size_t* got) {
  size_t done = 0;
  while (done < least) {
    ssize_t n = read(fd, out + done, most - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("read: %s", strerror(errno));
    if (n == 0) return false;
    done += static_cast<size_t>(n);
  }
  *got = done;
  return true;
}

bool ReadExactly(int fd, char* out, size_t length) {
  size_t got;
  return ReadSome(fd, out, length, length, &got);
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

// ---------------------------------------------------------------------------------------------------------
// The bytes on the wire: mixed traffic over every row of both tables. The requests are the record bodies that
// the seed corpus sends for every command row whose handler hands the stack a record that the stand-in
// answers; the frames are those the daemon builds from the stand-in's answers and samples, found in this
// process with the daemon's own code (bench/rows.h), so that the raw peers move exactly the daemon's bytes and
// a row added to a table joins the traffic without an edit here.

struct Wire {
  std::vector<int> requestIds;
  std::vector<std::string> requests;   // whole records, in the order of the mix; each token at kTokenOffset
  std::vector<std::string> responses;  // the frame answering each; its token at kFrameTokenOffset
  std::vector<bool> stable;            // the answer is the same every time (no session counter in it)
  std::string ring;                    // the records one after another, repeated for a window's wrap
  std::vector<size_t> ringOffsets;     // where each record of the ring starts
  std::vector<int> notifyIds;
  std::map<int, std::string> notifies;  // the notification frame of each notify id
  std::map<int, bool> notifyStable;
  size_t largestFrame = 0;
};

constexpr size_t kTokenOffset = 8;       // 4-byte length, ignored word, token
constexpr size_t kFrameTokenOffset = 8;  // size, kind, token

Wire MakeWire(int window) {
  Wire wire;
  for (benchrows::CommandCase& c : benchrows::CommandCases()) {
    if (!c.handsRecord || !c.built) continue;  // no answer would come
    std::string record(4, '\0');
    uint32_t length = static_cast<uint32_t>(c.body.size());
    for (int i = 0; i < 4; ++i) record[i] = static_cast<char>((length >> (24 - 8 * i)) & 0xff);
    wire.requestIds.push_back(c.requestId);
    wire.requests.push_back(record + c.body);
    wire.responses.push_back(c.frame);
    wire.stable.push_back(c.stable);
    wire.largestFrame = std::max(wire.largestFrame, c.frame.size());
  }
  if (wire.requests.empty()) Fail("no command row is answered by the stand-in");
  for (size_t i = 0; wire.ringOffsets.size() < wire.requests.size() + static_cast<size_t>(window); ++i) {
    wire.ringOffsets.push_back(wire.ring.size());
    wire.ring += wire.requests[i % wire.requests.size()];
  }
  wire.ringOffsets.push_back(wire.ring.size());
  for (const benchrows::NotifyCase& c : benchrows::NotifyCases()) {
    if (!c.built || c.frame.size() > 32768) continue;
    wire.notifyIds.push_back(c.notifyId);
    wire.notifies[c.notifyId] = c.frame;
    wire.notifyStable[c.notifyId] = benchrows::MakeNotifyCase(c.notifyId, {}).frame == c.frame;
    wire.largestFrame = std::max(wire.largestFrame, c.frame.size());
  }
  if (wire.notifyIds.empty()) Fail("no notify row has a stand-in sample");
  return wire;
}

// The size of a whole frame from its first word (the message size + 8).
size_t FrameLength(const char* frame) { return GetLe32(frame) + 4; }

// ---------------------------------------------------------------------------------------------------------
// The raw peers, each a process of its own, as the daemon is.

// Reads records and answers the n-th with the n-th response frame of the mix, carrying its token: one write
// per record, as the daemon writes one frame per response. It never parses a request.
[[noreturn]] void RunEchoPeer(int fd, const Wire& wire) {
  std::vector<char> buffer(64 * 1024);
  std::vector<std::string> frames = wire.responses;
  size_t next = 0;
  size_t have = 0;
  for (;;) {
    ssize_t n = read(fd, buffer.data() + have, buffer.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) _exit(0);
    have += static_cast<size_t>(n);
    size_t at = 0;
    while (have - at >= 4) {
      size_t length = GetBe32(&buffer[at]);
      if (have - at < 4 + length) break;
      std::string& frame = frames[next];
      next = (next + 1) % frames.size();
      memcpy(&frame[kFrameTokenOffset], &buffer[at + kTokenOffset], 4);
      WriteAll(fd, frame.data(), frame.size());
      at += 4 + length;
    }
    memmove(buffer.data(), buffer.data() + at, have - at);
    have -= at;
  }
}

// Waits for a count, then writes every notify row's frame that many times over, `threads` times, from its
// one thread, one write each: the same frames as the stack threads' flood of the same count.
[[noreturn]] void RunRawWriter(int fd, const Wire& wire) {
  for (;;) {
    char words[8];
    if (!ReadExactly(fd, words, 8)) _exit(0);
    uint32_t count = GetLe32(words), threads = GetLe32(words + 4);
    for (uint32_t t = 0; t < threads; ++t) {
      for (int id : wire.notifyIds) {
        const std::string& frame = wire.notifies.at(id);
        for (uint32_t i = 0; i < count; ++i) WriteAll(fd, frame.data(), frame.size());
      }
    }
  }
}

// The daemon's shape without its builders: waits for a count, then `threads` threads write every notify row's
// frame that many times over, each thread every row in turn starting at a row of its own, as the stack threads'
// flood does; each frame by one send under the daemon's write lock, a send that does not block (MSG_DONTWAIT)
// and is waited for when the socket is full, as the daemon's writers do on their non-blocking socket.
[[noreturn]] void RunLockedWriters(int fd, const Wire& wire) {
  std::mutex writeMutex;
  auto writeFrame = [&](const std::string& frame) {
    LockForWrite(writeMutex);
    std::lock_guard<std::mutex> lock(writeMutex, std::adopt_lock);
    const char* next = frame.data();
    size_t left = frame.size();
    while (left > 0) {
      ssize_t written = send(fd, next, left, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (written >= 0) {
        next += written;
        left -= static_cast<size_t>(written);
      } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
        struct pollfd writable = {fd, POLLOUT, 0};
        poll(&writable, 1, 100);
      } else if (errno != EINTR) {
        _exit(1);
      }
    }
  };
  for (;;) {
    char words[8];
    if (!ReadExactly(fd, words, 8)) _exit(0);
    uint32_t count = GetLe32(words), threads = GetLe32(words + 4);
    const size_t rows = wire.notifyIds.size();
    std::vector<std::thread> writers;
    for (uint32_t t = 0; t < threads; ++t) {
      writers.emplace_back([&, t] {
        for (size_t i = 0; i < rows; ++i) {
          const std::string& frame = wire.notifies.at(wire.notifyIds[(i + t * rows / threads) % rows]);
          for (uint32_t k = 0; k < count; ++k) writeFrame(frame);
        }
      });
    }
    for (std::thread& writer : writers) writer.join();
  }
}

struct Peer {
  pid_t pid = -1;
  int fd = -1;
};

Peer StartPeer(void (*body)(int, const Wire&), const Wire& wire) {
  int fds[2];
  // Close-on-exec, so that the daemon's processes hold no end of it.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) < 0) Fail("socketpair: %s", strerror(errno));
  pid_t pid = fork();
  if (pid < 0) Fail("fork: %s", strerror(errno));
  if (pid == 0) {
    // Only its own end: a peer holding another peer's end would keep that one from seeing its end of stream.
    if (dup2(fds[1], 3) < 0) _exit(127);
    close_range(4, ~0U, 0);
    body(3, wire);
    _exit(0);
  }
  close(fds[1]);
  return Peer{pid, fds[0]};
}

void StopPeer(Peer* peer) {
  if (peer->fd >= 0) close(peer->fd);  // the peer ends at the end of its stream
  if (peer->pid > 0) waitpid(peer->pid, nullptr, 0);
  *peer = Peer{};
}

// ---------------------------------------------------------------------------------------------------------
// The daemon under the launcher.

struct Paths {
  std::string orvd;
  std::string launch;
  std::string micro;
};

struct Daemon {
  pid_t launcher = -1;
  pid_t orvd = -1;
  int client = -1;
  std::string dir;
  std::string socketPath;
  std::string controlPath;
};

int ConnectUnix(const std::string& path) {
  struct sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) Fail("socket path too long: %s", path.c_str());
  path.copy(address.sun_path, path.size());
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) Fail("socket: %s", strerror(errno));
  if (connect(fd, reinterpret_cast<struct sockaddr*>(&address), sizeof address) == 0) return fd;
  close(fd);
  return -1;
}

bool Alive(pid_t pid) {
  int status;
  return waitpid(pid, &status, WNOHANG) == 0;
}

Daemon StartDaemon(const Paths& paths, const std::string& logSetting) {
  Daemon daemon;
  char pattern[] = "/tmp/orvd-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) Fail("mkdtemp: %s", strerror(errno));
  daemon.dir = pattern;
  // orvd becomes the system user: it must be able to create the stand-in's control socket here.
  chmod(daemon.dir.c_str(), 01777);
  daemon.socketPath = daemon.dir + "/orvd";
  daemon.controlPath = daemon.dir + "/control";

  pid_t pid = fork();
  if (pid < 0) Fail("fork: %s", strerror(errno));
  if (pid == 0) {
    unsetenv("ANDROID_SOCKET_orvd");
    setenv("VYX_ANSWER", "inline", 1);
    setenv("VYX_CONTROL_SOCKET", daemon.controlPath.c_str(), 1);
    setenv("HOST_LOG_PRIORITY", logSetting.c_str(), 1);
    int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, STDIN_FILENO);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      if (null > STDERR_FILENO) close(null);
    }
    std::vector<char*> args = {const_cast<char*>(paths.launch.c_str()), const_cast<char*>("--socket"),
                               const_cast<char*>(daemon.socketPath.c_str()), const_cast<char*>("--"),
                               const_cast<char*>(paths.orvd.c_str()), nullptr};
    execv(args[0], args.data());
    _exit(127);
  }
  daemon.launcher = pid;

  uint64_t deadline = NowNs() + 10ull * 1000000000u;
  while ((daemon.client = ConnectUnix(daemon.socketPath)) < 0) {
    if (!Alive(daemon.launcher)) Fail("the launcher ended before orvd listened (%s)", paths.launch.c_str());
    if (NowNs() > deadline) Fail("orvd did not listen on %s", daemon.socketPath.c_str());
    SleepMs(10);
  }
  // orvd is the launcher's one child.
  std::string children = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children";
  while (daemon.orvd < 0) {
    std::ifstream in(children);
    pid_t child;
    if (in >> child) daemon.orvd = child;
    else if (NowNs() > deadline) Fail("cannot find orvd's process");
    else SleepMs(10);
  }
  return daemon;
}

void StopDaemon(Daemon* daemon) {
  // The end of the client's stream ends orvd, and with it the launcher.
  close(daemon->client);
  uint64_t deadline = NowNs() + 10ull * 1000000000u;
  int status = 0;
  while (waitpid(daemon->launcher, &status, WNOHANG) == 0) {
    if (NowNs() > deadline) {
      kill(daemon->orvd, SIGKILL);
      waitpid(daemon->launcher, &status, 0);
      break;
    }
    SleepMs(10);
  }
  unlink(daemon->controlPath.c_str());
  unlink(daemon->socketPath.c_str());
  rmdir(daemon->dir.c_str());
  *daemon = Daemon{};
}

std::string Control(const Daemon& daemon, const std::string& command) {
  int fd = ConnectUnix(daemon.controlPath);
  if (fd < 0) Fail("cannot reach the stand-in's control socket %s", daemon.controlPath.c_str());
  std::string line = command + "\n";
  WriteAll(fd, line.data(), line.size());
  std::string reply;
  char c;
  while (ReadExactly(fd, &c, 1) && c != '\n') reply += c;
  close(fd);
  return reply;
}

// ---------------------------------------------------------------------------------------------------------
// The client side, the same code against the daemon and against the raw peers. Requests go in the order of
// the mix, round and round; each frame that comes back is checked: its kind, its token, and its bytes when
// the row's answer is always the same.

class Client {
 public:
  Client(const Wire& wire, const char* name)
      : wire_(wire), name_(name), ring_(wire.ring), in_(64 * 1024 + wire.largestFrame) {}

  // One request, then its frame; returns the time in nanoseconds.
  uint64_t RoundTrip(int fd) {
    size_t row = next_;
    char* record = &ring_[wire_.ringOffsets[row]];
    size_t length = wire_.ringOffsets[row + 1] - wire_.ringOffsets[row];
    uint64_t start = NowNs();
    PutLe32(record + kTokenOffset, token_);
    WriteAll(fd, record, length);
    if (!ReadExactly(fd, in_.data(), kFrameHeaderLength)) Fail("%s closed the connection", name_);
    size_t frame = FrameLength(in_.data());
    if (frame < kFrameHeaderLength || frame > in_.size()) Fail("%s sent a frame of %zu bytes", name_, frame);
    if (!ReadExactly(fd, in_.data() + kFrameHeaderLength, frame - kFrameHeaderLength)) {
      Fail("%s closed the connection", name_);
    }
    uint64_t end = NowNs();
    Check(in_.data(), frame, row, token_++);
    next_ = (next_ + 1) % wire_.requests.size();
    return end - start;
  }

  // `total` requests with `window` in flight; returns requests per second.
  double Pipelined(int fd, int total, int window) {
    size_t have = 0;
    size_t sendRow = next_;
    uint32_t sendToken = token_;
    int sent = 0;
    int received = 0;
    auto send = [&](int count) {
      for (int i = 0; i < count; ++i) {
        PutLe32(&ring_[wire_.ringOffsets[sendRow + i] + kTokenOffset], sendToken++);
      }
      size_t from = wire_.ringOffsets[sendRow], to = wire_.ringOffsets[sendRow + count];
      WriteAll(fd, &ring_[from], to - from);
      sendRow = (sendRow + count) % wire_.requests.size();
      sent += count;
    };
    uint64_t start = NowNs();
    send(std::min(window, total));
    while (received < total) {
      size_t got;
      if (!ReadSome(fd, in_.data() + have, 1, in_.size() - have, &got)) Fail("%s closed the connection", name_);
      have += got;
      size_t at = 0;
      int frames = 0;
      while (have - at >= kFrameHeaderLength) {
        size_t frame = FrameLength(&in_[at]);
        if (frame < kFrameHeaderLength || frame > in_.size()) Fail("%s sent a frame of %zu bytes", name_, frame);
        if (have - at < frame) break;
        Check(&in_[at], frame, next_, token_++);
        next_ = (next_ + 1) % wire_.requests.size();
        at += frame;
        ++frames;
      }
      memmove(in_.data(), in_.data() + at, have - at);
      have -= at;
      received += frames;
      // Only whole windows' worth are refilled at once, within the ring.
      int more = std::min(frames, total - sent);
      if (more > 0) send(more);
    }
    uint64_t end = NowNs();
    return total / ((end - start) / 1e9);
  }

  // Reads `count` notification frames of any notify rows; returns the nanoseconds from `start` to the last.
  uint64_t ReadNotifications(int fd, uint64_t count, uint64_t start) {
    size_t have = 0;
    uint64_t received = 0;
    while (received < count) {
      size_t got;
      if (!ReadSome(fd, in_.data() + have, 1, in_.size() - have, &got)) Fail("%s closed the connection", name_);
      have += got;
      size_t at = 0;
      while (have - at >= kFrameHeaderLength) {
        size_t frame = FrameLength(&in_[at]);
        if (frame < kFrameHeaderLength || frame > in_.size()) Fail("%s sent a frame of %zu bytes", name_, frame);
        if (have - at < frame) break;
        CheckNotify(&in_[at], frame);
        at += frame;
        ++received;
      }
      memmove(in_.data(), in_.data() + at, have - at);
      have -= at;
    }
    if (have != 0) Fail("%s sent more than %llu notifications", name_, static_cast<unsigned long long>(count));
    return NowNs() - start;
  }

 private:
  static constexpr size_t kFrameHeaderLength = 12;

  void Check(const char* frame, size_t length, size_t row, uint32_t token) const {
    const std::string& expected = wire_.responses[row];
    bool same = GetLe32(frame + 4) == 1 && GetLe32(frame + kFrameTokenOffset) == token;
    if (same && wire_.stable[row]) {
      same = length == expected.size() && memcmp(frame, expected.data(), kFrameTokenOffset) == 0 &&
             memcmp(frame + 12, expected.data() + 12, expected.size() - 12) == 0;
    }
    if (!same) {
      Fail("%s sent a wrong response frame to request %d (token %u expected)", name_, wire_.requestIds[row],
           token);
    }
  }

  // Kind 2, token 0, and the bytes of its notify id's frame (the id is the message's first field).
  void CheckNotify(const char* frame, size_t length) const {
    bool good = GetLe32(frame + 4) == 2 && GetLe32(frame + 8) == 0 && length > 13 && frame[12] == 0x08;
    int id = 0;
    for (size_t i = 13, shift = 0; good && i < length && shift < 35; ++i, shift += 7) {
      id |= (frame[i] & 0x7f) << shift;
      if ((frame[i] & 0x80) == 0) break;
    }
    auto expected = wire_.notifies.find(id);
    good = good && expected != wire_.notifies.end();
    if (good && wire_.notifyStable.at(id)) {
      good = length == expected->second.size() && memcmp(frame, expected->second.data(), length) == 0;
    }
    if (!good) Fail("%s sent a wrong notification frame (notify id %d)", name_, id);
  }

  const Wire& wire_;
  const char* name_;
  std::string ring_;
  std::vector<char> in_;
  size_t next_ = 0;  // the row of the next request's answer
  uint32_t token_ = 1;
};

// ---------------------------------------------------------------------------------------------------------
// /proc readings.

long StatusField(const std::string& path, const char* field) {
  std::ifstream in(path);
  std::string line;
  size_t length = strlen(field);
  while (std::getline(in, line)) {
    if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':') {
      return atol(line.c_str() + length + 1);
    }
  }
  return -1;
}

long ResidentKiB(pid_t pid) { return StatusField("/proc/" + std::to_string(pid) + "/status", "VmRSS"); }

// Voluntary and involuntary context switches of every thread of the process, and the number of threads.
long ContextSwitches(pid_t pid, int* threads) {
  std::string dir = "/proc/" + std::to_string(pid) + "/task";
  DIR* tasks = opendir(dir.c_str());
  if (tasks == nullptr) Fail("cannot read %s", dir.c_str());
  long total = 0;
  *threads = 0;
  while (struct dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] == '.') continue;
    std::string status = dir + "/" + entry->d_name + "/status";
    long voluntary = StatusField(status, "voluntary_ctxt_switches");
    long involuntary = StatusField(status, "nonvoluntary_ctxt_switches");
    if (voluntary < 0 || involuntary < 0) continue;
    total += voluntary + involuntary;
    ++*threads;
  }
  closedir(tasks);
  return total;
}

// Sets the CPUs of every thread of the process (0: this thread). Threads created later inherit the set of
// the thread that creates them.
void Pin(pid_t pid, const cpu_set_t& cpus) {
  if (pid == 0) {
    sched_setaffinity(0, sizeof cpus, &cpus);
    return;
  }
  std::string dir = "/proc/" + std::to_string(pid) + "/task";
  DIR* tasks = opendir(dir.c_str());
  if (tasks == nullptr) return;
  while (struct dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] != '.') sched_setaffinity(atoi(entry->d_name), sizeof cpus, &cpus);
  }
  closedir(tasks);
}

// Where the client and the servers run. On a machine of many CPUs, and more so in a virtual machine, a round
// trip between two CPUs costs mostly the wake-up of the other CPU, which varies with where the scheduler puts
// the two ends; so the round trip runs with the client and the server on one CPU, where it costs what the two
// sides do. Pipelined, the client and the server run on two CPUs, as a pipeline should. Fan-in runs unpinned
// but for the client, since eight writer threads on one CPU would measure the scheduler. The daemon and its
// baseline always meet the same placement.
struct Placement {
  bool pinned = false;
  int clientCpu = -1;
  int serverCpu = -1;
  cpu_set_t client, server, all;
};

Placement ChoosePlacement(const std::string& request) {
  Placement placement;
  sched_getaffinity(0, sizeof placement.all, &placement.all);
  if (request == "none") return placement;
  std::vector<int> allowed;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &placement.all)) allowed.push_back(cpu);
  }
  if (request.empty()) {
    if (allowed.size() < 2) return placement;
    placement.clientCpu = allowed[allowed.size() - 1];
    placement.serverCpu = allowed[allowed.size() - 2];
  } else if (sscanf(request.c_str(), "%d,%d", &placement.clientCpu, &placement.serverCpu) != 2 ||
             std::find(allowed.begin(), allowed.end(), placement.clientCpu) == allowed.end() ||
             std::find(allowed.begin(), allowed.end(), placement.serverCpu) == allowed.end()) {
    Fail("--cpus wants two CPUs this process may use, as CLIENT,SERVER, or none");
  }
  placement.pinned = true;
  CPU_ZERO(&placement.client);
  CPU_SET(placement.clientCpu, &placement.client);
  CPU_ZERO(&placement.server);
  CPU_SET(placement.serverCpu, &placement.server);
  return placement;
}

// ---------------------------------------------------------------------------------------------------------
// Rounds, figures and the table.

struct Options {
  int runs = 5;
  std::vector<std::string> logSettings = {"V", "S"};
  bool idle = true;
  bool micro = true;
  int roundTrips = 10000;     // per round, for each side, alternating one by one
  int pipelined = 200000;     // per round, for each side, in 4 alternating blocks
  int fanInFrames = 400000;   // per round, for each side, in 2 alternating blocks (the threads share the count)
  int million = 1000000;
  int fanInThreads = 8;
  std::string cpus;  // empty: chosen here; "none": not pinned
};

constexpr int kWindow = 64;

struct Round {
  // [0] the daemon, [1] the baseline; fanInLocked[0] is fanIn[0], against the locked writers' baseline.
  double rtMedian[2], rtP99[2], pipelined[2], fanIn[2], fanInLocked[2];
};

Round MeasureRound(const Paths& paths, const Wire& wire, const Options& options, const Placement& placement,
                   const std::string& log) {
  Peer echo = StartPeer(RunEchoPeer, wire);
  Peer writer = StartPeer(RunRawWriter, wire);
  Peer lockedWriters = StartPeer(RunLockedWriters, wire);
  Daemon daemon = StartDaemon(paths, log);
  Client toDaemon(wire, "orvd");
  Client toEcho(wire, "the echo peer");
  Round round = {};
  if (placement.pinned) {
    Pin(0, placement.client);
    Pin(daemon.orvd, placement.client);
    Pin(echo.pid, placement.client);
  }

  for (int i = 0; i < 2000; ++i) {  // warm-up: pages, caches, the daemon's accept
    toDaemon.RoundTrip(daemon.client);
    toEcho.RoundTrip(echo.fd);
  }

  // One round trip to each side in turn, so that both see the same moments of the machine.
  std::vector<double> samples[2];
  for (int i = 0; i < options.roundTrips; ++i) {
    samples[0].push_back(toDaemon.RoundTrip(daemon.client) / 1e3);
    samples[1].push_back(toEcho.RoundTrip(echo.fd) / 1e3);
  }
  for (int side = 0; side < 2; ++side) {
    round.rtMedian[side] = Median(samples[side]);
    round.rtP99[side] = Percentile(samples[side], 0.99);
  }

  if (placement.pinned) {
    Pin(daemon.orvd, placement.server);
    Pin(echo.pid, placement.server);
  }
  std::vector<double> rates[2];
  for (int block = 0; block < 4; ++block) {
    rates[0].push_back(toDaemon.Pipelined(daemon.client, options.pipelined / 4, kWindow));
    rates[1].push_back(toEcho.Pipelined(echo.fd, options.pipelined / 4, kWindow));
  }
  round.pipelined[0] = Median(rates[0]);
  round.pipelined[1] = Median(rates[1]);

  // The flood's threads are created by the stand-in's control threads and inherit their CPUs.
  if (placement.pinned) Pin(daemon.orvd, placement.all);

  // Each of the stack threads delivers every notify row's sample in turn, starting at a row of its own, so
  // that all rows are in flight at once; the raw writer writes the same frames, and so do the locked writers,
  // as many as the stack threads, each in the order of its stack thread.
  std::vector<double> fanIn[3];
  const size_t rows = wire.notifyIds.size();
  uint64_t perRow = std::max<uint64_t>(1, static_cast<uint64_t>(options.fanInFrames) / 2 /
                                              static_cast<uint64_t>(options.fanInThreads) / rows);
  uint64_t frames = perRow * rows * static_cast<uint64_t>(options.fanInThreads);
  for (int block = 0; block < 2; ++block) {
    uint64_t start = NowNs();
    // A control command returns once its thread is done, so each thread's commands are sent from a child of
    // this process while this one reads.
    std::vector<pid_t> commanders;
    for (int thread = 0; thread < options.fanInThreads; ++thread) {
      pid_t commander = fork();
      if (commander < 0) Fail("fork: %s", strerror(errno));
      if (commander == 0) {
        for (size_t i = 0; i < rows; ++i) {
          int id = wire.notifyIds[(i + static_cast<size_t>(thread) * rows / options.fanInThreads) % rows];
          std::string reply = Control(daemon, "flood 1 " + std::to_string(perRow) + " " + std::to_string(id));
          if (reply != "ok") _exit(1);
        }
        _exit(0);
      }
      commanders.push_back(commander);
    }
    uint64_t elapsed = toDaemon.ReadNotifications(daemon.client, frames, start);
    for (pid_t commander : commanders) {
      int status = 0;
      waitpid(commander, &status, 0);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail("the stand-in refused a flood command");
    }
    fanIn[0].push_back(frames / (elapsed / 1e9));

    start = NowNs();
    char words[8];
    PutLe32(words, static_cast<uint32_t>(perRow));
    PutLe32(words + 4, static_cast<uint32_t>(options.fanInThreads));
    WriteAll(writer.fd, words, 8);
    elapsed = toEcho.ReadNotifications(writer.fd, frames, start);
    fanIn[1].push_back(frames / (elapsed / 1e9));

    start = NowNs();
    WriteAll(lockedWriters.fd, words, 8);
    elapsed = toEcho.ReadNotifications(lockedWriters.fd, frames, start);
    fanIn[2].push_back(frames / (elapsed / 1e9));
  }
  round.fanIn[0] = round.fanInLocked[0] = Median(fanIn[0]);
  round.fanIn[1] = Median(fanIn[1]);
  round.fanInLocked[1] = Median(fanIn[2]);

  StopDaemon(&daemon);
  StopPeer(&echo);
  StopPeer(&writer);
  StopPeer(&lockedWriters);
  return round;
}

struct Row {
  std::string figure;
  double daemon, baseline, ratio;
  const char* goal;  // empty: a figure without a goal of its own
  bool met;
};

void PrintRows(const std::vector<Row>& rows) {
  printf("  %-44s %14s %14s %8s  %-8s %s\n", "figure", "orvd", "baseline", "ratio", "goal", "");
  for (const Row& row : rows) {
    printf("  %-44s %14.2f %14.2f %8.2f  %-8s %s\n", row.figure.c_str(), row.daemon, row.baseline, row.ratio,
           row.goal, row.goal[0] == '\0' ? "" : row.met ? "met" : "MISSED");
  }
}

void RunThroughput(const Paths& paths, const Wire& wire, const Options& options, const Placement& placement,
                   const std::string& log) {
  std::vector<Round> rounds;
  for (int run = 0; run < options.runs; ++run) {
    fprintf(stderr, "  log %s: round %d of %d\r", log.c_str(), run + 1, options.runs);
    rounds.push_back(MeasureRound(paths, wire, options, placement, log));
  }
  fprintf(stderr, "%40s\r", "");
  // Each figure is the median over the rounds; each ratio is the median of the rounds' own ratios, since
  // both sides of a round's ratio saw the same moment of the machine.
  auto pick = [&](double (Round::*field)[2], int side) {
    std::vector<double> values;
    for (const Round& round : rounds) values.push_back((round.*field)[side]);
    return Median(values);
  };
  auto pickRatio = [&](double (Round::*field)[2]) {
    std::vector<double> values;
    for (const Round& round : rounds) values.push_back((round.*field)[0] / (round.*field)[1]);
    return Median(values);
  };

  double rt = pickRatio(&Round::rtMedian), p99 = pickRatio(&Round::rtP99);
  double pipe = pickRatio(&Round::pipelined), fan = pickRatio(&Round::fanIn);
  double fanLocked = pickRatio(&Round::fanInLocked);
  printf("\nDaemon log HOST_LOG_PRIORITY=%s (%s); median of %d rounds, each a fresh daemon and fresh baselines:\n",
         log.c_str(),
         log == "V"   ? "every line formatted and written to stderr, here /dev/null"
         : log == "S" ? "every line dropped before it is formatted, as a handset's log filter would"
                      : "lines below the setting dropped before they are formatted, the rest to /dev/null",
         options.runs);
  PrintRows({
      {"round trip, median (us)", pick(&Round::rtMedian, 0), pick(&Round::rtMedian, 1), rt, "<= 2.00",
       rt <= 2.0},
      {"round trip, 99th percentile (us)", pick(&Round::rtP99, 0), pick(&Round::rtP99, 1), p99, "<= 3.00",
       p99 <= 3.0},
      {"pipelined, window 64 (requests/s)", pick(&Round::pipelined, 0), pick(&Round::pipelined, 1), pipe,
       ">= 0.50", pipe >= 0.5},
      {"fan-in, " + std::to_string(options.fanInThreads) + " stack threads (frames/s)", pick(&Round::fanIn, 0),
       pick(&Round::fanIn, 1), fan, ">= 0.70", fan >= 0.7},
      {"fan-in, against " + std::to_string(options.fanInThreads) + " locked writers (frames/s)",
       pick(&Round::fanInLocked, 0), pick(&Round::fanInLocked, 1), fanLocked, "", false},
  });
  printf("  baselines: round trip and pipelined against a raw Unix-socket echo peer moving the same bytes;\n"
         "  fan-in against one raw writer thread writing the same frames of all %zu notify rows, one write each,\n"
         "  and against %d raw writer threads writing them in the stack threads' order, one send each under the\n"
         "  daemon's own write lock (the daemon's shape without its builders).\n",
         wire.notifyIds.size(), options.fanInThreads);
  if (placement.pinned) {
    printf("  client on CPU %d; orvd and the echo peer on the same CPU for the round trip, on CPU %d for\n"
           "  pipelined, unpinned for fan-in.\n", placement.clientCpu, placement.serverCpu);
  }
  fflush(stdout);
}

// 1000000 as "1M", 50000 as "50k".
std::string Count(int n) {
  if (n >= 1000000 && n % 1000000 == 0) return std::to_string(n / 1000000) + "M";
  if (n >= 1000 && n % 1000 == 0) return std::to_string(n / 1000) + "k";
  return std::to_string(n);
}

void RunIdle(const Paths& paths, const Wire& wire, const Options& options) {
  const std::string log = "V";
  fprintf(stderr, "  memory and idleness: %d requests, then ten idle seconds\r", options.million);
  Peer echo = StartPeer(RunEchoPeer, wire);
  Daemon daemon = StartDaemon(paths, log);
  Client toDaemon(wire, "orvd");
  Client toEcho(wire, "the echo peer");
  toDaemon.RoundTrip(daemon.client);
  SleepMs(500);
  long start = ResidentKiB(daemon.orvd);
  for (int i = 0; i < 999; ++i) toDaemon.RoundTrip(daemon.client);
  toDaemon.Pipelined(daemon.client, 20000, kWindow);
  toEcho.Pipelined(echo.fd, 1000, kWindow);
  SleepMs(500);
  long warm = ResidentKiB(daemon.orvd);
  toDaemon.Pipelined(daemon.client, options.million, kWindow);
  SleepMs(500);
  long after = ResidentKiB(daemon.orvd);

  int daemonThreads = 0, echoThreads = 0;
  long daemonBefore = ContextSwitches(daemon.orvd, &daemonThreads);
  long echoBefore = ContextSwitches(echo.pid, &echoThreads);
  SleepMs(10000);
  long daemonSwitches = ContextSwitches(daemon.orvd, &daemonThreads) - daemonBefore;
  long echoSwitches = ContextSwitches(echo.pid, &echoThreads) - echoBefore;
  long afterIdle = ResidentKiB(daemon.orvd);
  fprintf(stderr, "%70s\r", "");

  StopDaemon(&daemon);
  StopPeer(&echo);

  printf("\nMemory and idleness (daemon log HOST_LOG_PRIORITY=%s, one daemon):\n", log.c_str());
  printf("  %-36s %14s %14s %8s  %-8s %s\n", "figure", "orvd", "baseline", "ratio", "goal", "");
  std::string afterRequests = "resident KiB after " + Count(options.million) + " requests";
  printf("  %-36s %14ld %14ld %8.3f  %-8s %s\n", afterRequests.c_str(), after, warm,
         static_cast<double>(after) / static_cast<double>(warm), "flat", after <= warm ? "met" : "MISSED");
  printf("  %-36s %14ld %14ld %8s  %-8s %s\n", "resident KiB after 10 idle s", afterIdle, warm, "", "flat",
         afterIdle <= warm ? "met" : "MISSED");
  printf("  %-36s %14ld %14ld %8s  %-8s %s\n", "context switches in 10 idle s", daemonSwitches, echoSwitches,
         "", "0", daemonSwitches == 0 ? "met" : "MISSED");
  printf("  baselines: resident memory of the same daemon after a warm-up of 21000 requests (after its first\n"
         "  request: %ld KiB); context switches of the idle echo peer over the same ten seconds. orvd has %d\n"
         "  threads, every one counted.\n",
         start, daemonThreads);
  fflush(stdout);
}

void RunMicro(const Paths& paths) {
  if (access(paths.micro.c_str(), X_OK) != 0) {
    printf("\nMicro-benchmarks skipped: %s was not built (it needs Google Benchmark).\n", paths.micro.c_str());
    return;
  }
  printf("\nMicro-benchmarks of the daemon's own work (%s):\n", paths.micro.c_str());
  fflush(stdout);
  pid_t pid = fork();
  if (pid < 0) Fail("fork: %s", strerror(errno));
  if (pid == 0) {
    execl(paths.micro.c_str(), paths.micro.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail("%s failed", paths.micro.c_str());
}

void PrintMachine() {
  struct utsname name;
  uname(&name);
  std::string model = "unknown";
  std::ifstream cpuinfo("/proc/cpuinfo");
  for (std::string line; std::getline(cpuinfo, line);) {
    if (line.rfind("model name", 0) == 0) {
      model = line.substr(line.find(':') + 2);
      break;
    }
  }
  double load[3] = {0, 0, 0};
  if (getloadavg(load, 3) < 0) load[0] = -1;
  printf("orvd-bench: %s, %ld CPUs online, %s %s, load average %.2f at start\n", model.c_str(),
         sysconf(_SC_NPROCESSORS_ONLN), name.sysname, name.release, load[0]);
  fflush(stdout);
}

std::string Beside(const char* variable, const char* fallback) {
  const char* value = getenv(variable);
  return value != nullptr && value[0] != '\0' ? value : fallback;
}

void Usage() {
  fprintf(stderr,
          "usage: orvd-bench [--runs N] [--log V|S|both] [--cpus CLIENT,SERVER|none] [--fan-in-threads N]\n"
          "                  [--fan-in-frames N] [--million N] [--skip-idle] [--skip-micro]\n");
  exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) {
      options.runs = atoi(argv[++i]);
      if (options.runs < 1) Usage();
    } else if (arg == "--log" && i + 1 < argc) {
      std::string setting = argv[++i];
      if (setting == "both") options.logSettings = {"V", "S"};
      else if (setting.size() == 1 && strchr("VDIWEFS", setting[0])) options.logSettings = {setting};
      else Usage();
    } else if (arg == "--cpus" && i + 1 < argc) {
      options.cpus = argv[++i];
    } else if (arg == "--fan-in-threads" && i + 1 < argc) {
      options.fanInThreads = atoi(argv[++i]);
      if (options.fanInThreads < 1 || options.fanInThreads > 64) Usage();
    } else if (arg == "--fan-in-frames" && i + 1 < argc) {
      options.fanInFrames = atoi(argv[++i]);
      if (options.fanInFrames < 1) Usage();
    } else if (arg == "--million" && i + 1 < argc) {
      options.million = atoi(argv[++i]);
      if (options.million < 1) Usage();
    } else if (arg == "--skip-idle") {
      options.idle = false;
    } else if (arg == "--skip-micro") {
      options.micro = false;
    } else {
      Usage();
    }
  }
  if (geteuid() != 0) Fail("run as root: orvd becomes the system user at start, as on a handset");
  signal(SIGPIPE, SIG_IGN);

  Paths paths = {Beside("ORVD_BIN", ORVD_BENCH_ORVD), Beside("ORVD_LAUNCH", ORVD_BENCH_LAUNCH),
                 Beside("ORVD_BENCH_MICRO", ORVD_BENCH_MICRO_PATH)};
  // The daemon's code runs in this process too, to find the frames of every row: its lines are not wanted here.
  setenv("HOST_LOG_PRIORITY", "S", 1);
  Wire wire = MakeWire(kWindow);
  PrintMachine();
  auto range = [](const std::vector<std::string>& items, size_t* low, size_t* high) {
    *low = SIZE_MAX;
    *high = 0;
    for (const std::string& item : items) {
      *low = std::min(*low, item.size());
      *high = std::max(*high, item.size());
    }
  };
  std::vector<std::string> notifyFrames;
  for (const auto& entry : wire.notifies) notifyFrames.push_back(entry.second);
  size_t recordLow, recordHigh, responseLow, responseHigh, notifyLow, notifyHigh;
  range(wire.requests, &recordLow, &recordHigh);
  range(wire.responses, &responseLow, &responseHigh);
  range(notifyFrames, &notifyLow, &notifyHigh);
  printf("mixed traffic: the %zu request rows that the stand-in answers, in table order (%zu-%zu-byte records,\n"
         "%zu-%zu-byte response frames); the %zu notify rows' samples (%zu-%zu-byte frames)\n",
         wire.requests.size(), recordLow, recordHigh, responseLow, responseHigh, wire.notifyIds.size(), notifyLow,
         notifyHigh);
  Placement placement = ChoosePlacement(options.cpus);
  for (const std::string& log : options.logSettings) RunThroughput(paths, wire, options, placement, log);
  if (placement.pinned) Pin(0, placement.all);
  if (options.idle) RunIdle(paths, wire, options);
  if (options.micro) RunMicro(paths);
  return 0;
}
