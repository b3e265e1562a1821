// Logging stand-in: one line per call, written to stderr by a single write so that lines from different
// threads never interleave, or handed to the sink a test installed. Like the platform's logger it never
// disturbs its caller: errno is left as the caller left it, and a stderr nobody reads any more costs the line,
// not the process.
#include <android/log.h>
#include <android/log_host.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <ctime>
#include <dlfcn.h>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <shared_mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// The test sink. g_hasSink lets every line skip the lock while no sink was ever installed (a handset's case);
// once one is, lines hold the shared lock while they call it, so that after host_log_set_sink returns no
// thread is still inside the sink it replaced.
std::atomic<bool> g_hasSink{false};
std::shared_mutex g_sinkMutex;
host_log_sink_fn g_sinkFn = nullptr;
void* g_sinkContext = nullptr;

char PriorityLetter(int prio) {
  switch (prio) {
    case ANDROID_LOG_VERBOSE: return 'V';
    case ANDROID_LOG_DEBUG: return 'D';
    case ANDROID_LOG_INFO: return 'I';
    case ANDROID_LOG_WARN: return 'W';
    case ANDROID_LOG_ERROR: return 'E';
    case ANDROID_LOG_FATAL: return 'F';
    default: return prio < ANDROID_LOG_VERBOSE ? 'V' : 'F';
  }
}

int PriorityFromLetter(const char* text) {
  if (text == nullptr || text[0] == '\0') return ANDROID_LOG_VERBOSE;
  switch (text[0]) {
    case 'V': case 'v': return ANDROID_LOG_VERBOSE;
    case 'D': case 'd': return ANDROID_LOG_DEBUG;
    case 'I': case 'i': return ANDROID_LOG_INFO;
    case 'W': case 'w': return ANDROID_LOG_WARN;
    case 'E': case 'e': return ANDROID_LOG_ERROR;
    case 'F': case 'f': return ANDROID_LOG_FATAL;
    case 'S': case 's': return ANDROID_LOG_SILENT;
    default: return ANDROID_LOG_VERBOSE;
  }
}

// Read from the environment at the first line, so that a program may still set it early in main.
std::atomic<int> g_minimumPriority{-1};

int MinimumPriority() {
  int minimum = g_minimumPriority.load(std::memory_order_relaxed);
  if (minimum < 0) {
    minimum = PriorityFromLetter(getenv("HOST_LOG_PRIORITY"));
    g_minimumPriority.store(minimum, std::memory_order_relaxed);
  }
  return minimum;
}

// The platform's log buffer holds lines of about 4 KiB; longer texts are cut there too.
constexpr size_t kMaxLine = 4096;

}  // namespace

extern "C" void host_log_set_sink(host_log_sink_fn sink, void* context) {
  std::unique_lock<std::shared_mutex> lock(g_sinkMutex);
  g_sinkFn = sink;
  g_sinkContext = context;
  g_hasSink.store(true, std::memory_order_release);
}

namespace {

// Formats the text after `prefix` bytes of `line`; returns the length of prefix and text.
int Format(char* line, size_t size, int prefix, const char* fmt, va_list args) {
  int text = vsnprintf(line + prefix, size - prefix - 1, fmt, args);
  if (text < 0) return -1;
  return prefix + static_cast<int>(std::min<size_t>(static_cast<size_t>(text), size - prefix - 2));
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------------------------------------
// Writing a line to stderr.
//
// The platform's logger hands a line to the log daemon in one call, and here a line costs one call too,
// unless stderr is a pipe. A write to a pipe whose reader has gone raises SIGPIPE at the writing thread, which
// would end the process; the kernel raises it for pipes and sockets only. So a line goes
//   to a regular file, a character device (/dev/null, a terminal), a block device   by write()
//   to a socket                                                                     by send(MSG_NOSIGNAL)
//   to a pipe, a FIFO or anything else                                              by the guarded write
//   to a stderr that is not open                                                    nowhere (it is lost)
//
// What stderr is (its kind) comes from one fstat and is kept until stderr may have been replaced: this library
// defines the functions that replace a descriptor in front of the C library's (dup2 and dup3 onto 2, close of
// 2, close_range and closefrom over 2, fclose and freopen of a stream on 2), and each of them forgets the kind
// and hands on to the next definition, a sanitizer's or the C library's. A replacement first waits until no
// line is between its look at the kind and the end of its write(), and lines that start while it is under
// way take the guarded write: no line is written unguarded to a stderr other than the one it looked at. (send
// needs no such care: it fails without writing on what is no socket.) "Not open" is never kept, since whatever
// is opened next lands on 2 without any of these functions. A write that fails forgets the kind too; a line
// that send could not hand over because stderr is no socket any more is written after a fresh look.
//
// What this cannot see, each a way of replacing an open stderr without these functions:
//   - a raw system call (syscall(SYS_dup2, ...)); a C library function that replaces 2 by its internal calls:
//     daemon() and login_tty() put /dev/null or a terminal there, which write() serves whatever was kept (a
//     kept socket heals through ENOTSOCK, a kept pipe keeps the guarded write), and pclose() of a stream on 2
//     closes it unseen;
//   - code that does not reach these functions through the dynamic linker's lookup (a library linked with
//     -Bsymbolic or loaded into another namespace), and a program that links this logger into a shared library
//     that comes after the C library in the lookup order;
//   - threads with descriptor tables of their own (unshare(CLONE_FILES), CLOSE_RANGE_UNSHARE), which share
//     one kept kind;
//   - a signal handler that replaces stderr while its own thread is inside a line: the replacement cannot
//     wait for that line, which is then written by the kind it looked at.
// And a write() that blocks (to a terminal stopped by flow control) holds up a replacement until it ends.
// A sanitizer runtime that is a shared library (GCC's, as in this project's ASan and TSan builds) comes next
// and sees every call; one linked into the program (clang's, as in the fuzz build) defines its interceptors
// of fclose and freopen as weak names that these definitions take the place of, so those calls reach the C
// library without it.
// As with any write, a terminal may still raise SIGTTOU and a file SIGXFSZ.

enum Kind : int { kUnknown, kPlain, kSocket, kGuarded, kClosed };

std::atomic<int> g_kind{kUnknown};
// Lines between their look at the kind and the end of their write.
std::atomic<int> g_linesInside{0};
// Replacements of stderr under way.
std::atomic<int> g_replacing{0};
// This thread is inside a line, for a replacement made by a signal handler on this thread.
thread_local bool t_inside = false;

// A fork's child has only the thread that called fork, which was in no line and no replacement: the others'
// counts would never go down there.
void ResetInChild() {
  g_linesInside.store(0);
  g_replacing.store(0);
}

int LookAtStderr() {
  struct stat status;
  // Any other failure (EOVERFLOW for a large file where off_t is 32 bits) leaves a stderr that may be written.
  if (fstat(STDERR_FILENO, &status) < 0) return errno == EBADF ? kClosed : kGuarded;
  if (S_ISREG(status.st_mode) || S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return kPlain;
  if (S_ISSOCK(status.st_mode)) return kSocket;
  return kGuarded;
}

// The guarded write: SIGPIPE is blocked on this thread for the write and, when the write raised it, taken back
// before the mask is restored. A SIGPIPE already pending for other reasons (the caller had it blocked) is left
// pending. The process's signal dispositions are not touched.
void WriteGuarded(const char* line, size_t length) {
  sigset_t pipeSet, callerMask;
  sigemptyset(&pipeSet);
  sigaddset(&pipeSet, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSet, &callerMask);
  // Unblocked until now, a SIGPIPE meant for this thread would have been delivered already.
  bool pendingBefore = false;
  if (sigismember(&callerMask, SIGPIPE) == 1) {
    sigset_t pending;
    sigpending(&pending);
    pendingBefore = sigismember(&pending, SIGPIPE) == 1;
  }
  ssize_t written;
  do {
    written = write(STDERR_FILENO, line, length);
  } while (written < 0 && errno == EINTR);
  if (written < 0 && errno == EPIPE && !pendingBefore) {
    struct timespec now = {0, 0};
    while (sigtimedwait(&pipeSet, nullptr, &now) < 0 && errno == EINTR) {
    }
  }
  if (sigismember(&callerMask, SIGPIPE) != 1) pthread_sigmask(SIG_SETMASK, &callerMask, nullptr);
}

// A line's look at the kind and its write, as replacements see them.
class Inside {
 public:
  Inside() {
    t_inside = true;
    g_linesInside.fetch_add(1);
  }
  ~Inside() { Leave(); }
  void Leave() {
    if (!inside_) return;
    inside_ = false;
    g_linesInside.fetch_sub(1);
    t_inside = false;
  }

 private:
  bool inside_ = true;
};

// One call for the line, by the kind of stderr.
void WriteToStderr(const char* line, size_t length) {
  for (int look = 0; look < 2; ++look) {
    Inside inside;
    // Counted inside before this load: a replacement is either seen here or waits for this line's write.
    int kind = g_replacing.load() == 0 ? g_kind.load() : kGuarded;
    if (kind == kUnknown) {
      kind = LookAtStderr();
      if (kind == kClosed) return;
      g_kind.store(kind);
    }
    ssize_t written;
    if (kind == kPlain) {
      do {
        written = write(STDERR_FILENO, line, length);
      } while (written < 0 && errno == EINTR);
      // stderr may have been replaced unseen: the next line looks again.
      if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) g_kind.store(kUnknown);
      return;
    }
    // Neither needs shelter from a replacement: send never raises SIGPIPE and writes nothing to what is no
    // socket, and the guarded write is safe on anything.
    inside.Leave();
    if (kind == kGuarded) break;
    do {
      written = send(STDERR_FILENO, line, length, MSG_NOSIGNAL);
    } while (written < 0 && errno == EINTR);
    if (written >= 0 || errno == EAGAIN || errno == EWOULDBLOCK) return;
    g_kind.store(kUnknown);
    // A failed send costs the line, unless stderr is no socket any more: then the line follows a fresh look.
    if (errno != ENOTSOCK) return;
  }
  WriteGuarded(line, length);
}

// Brackets a call that may replace stderr: forgets the kept kind once the call is made, and waits before it
// until no line is inside. Lines that start meanwhile take the guarded write.
class Replacing {
 public:
  explicit Replacing(bool touchesStderr) : active_(touchesStderr) {
    if (!active_) return;
    g_replacing.fetch_add(1);
    // A line of this very thread, interrupted by the signal handler that makes this call, would never end.
    const int own = t_inside ? 1 : 0;
    while (g_linesInside.load() > own) sched_yield();
  }
  ~Replacing() {
    if (!active_) return;
    g_kind.store(kUnknown);
    g_replacing.fetch_sub(1);
  }
  Replacing(const Replacing&) = delete;
  Replacing& operator=(const Replacing&) = delete;

 private:
  bool active_;
};

// The next definition of `name`, looked up once.
void* Next(const char* name, std::atomic<void*>* slot) {
  void* function = slot->load(std::memory_order_acquire);
  if (function == nullptr) {
    function = dlsym(RTLD_NEXT, name);
    slot->store(function, std::memory_order_release);
  }
  return function;
}

// fileno sets errno for a stream without a descriptor; the caller's errno is the next definition's to set.
bool OnStderr(FILE* stream) {
  if (stream == nullptr) return false;
  int callerErrno = errno;
  bool onStderr = fileno(stream) == STDERR_FILENO;
  errno = callerErrno;
  return onStderr;
}

}  // namespace

// The replacing functions, defined under the C library's names (the labels keep them apart from its
// declarations). Each returns what the next definition returns, with its errno.
extern "C" {
int HostLogClose(int fd) __asm__("close");
int HostLogDup2(int from, int to) __asm__("dup2");
int HostLogDup3(int from, int to, int flags) __asm__("dup3");
int HostLogCloseRange(unsigned int first, unsigned int last, int flags) __asm__("close_range");
void HostLogClosefrom(int lowest) __asm__("closefrom");
int HostLogFclose(FILE* stream) __asm__("fclose");
FILE* HostLogFreopen(const char* path, const char* mode, FILE* stream) __asm__("freopen");
FILE* HostLogFreopen64(const char* path, const char* mode, FILE* stream) __asm__("freopen64");
}

namespace {

template <typename Function>
Function NextOf(const char* name, std::atomic<void*>* slot) {
  return reinterpret_cast<Function>(Next(name, slot));
}

std::atomic<void*> g_nextClose, g_nextDup2, g_nextDup3, g_nextCloseRange, g_nextClosefrom, g_nextFclose,
    g_nextFreopen, g_nextFreopen64;

int Missing() {
  errno = ENOSYS;
  return -1;
}

// Looked up at start, so that a first close() in a signal handler does not call dlsym.
int Start() {
  const std::pair<const char*, std::atomic<void*>*> nexts[] = {
      {"close", &g_nextClose},           {"dup2", &g_nextDup2},        {"dup3", &g_nextDup3},
      {"close_range", &g_nextCloseRange}, {"closefrom", &g_nextClosefrom}, {"fclose", &g_nextFclose},
      {"freopen", &g_nextFreopen},       {"freopen64", &g_nextFreopen64}};
  for (const auto& next : nexts) Next(next.first, next.second);
  return pthread_atfork(nullptr, nullptr, ResetInChild);
}
[[maybe_unused]] const int g_started = Start();

}  // namespace

int HostLogClose(int fd) {
  auto next = NextOf<int (*)(int)>("close", &g_nextClose);
  if (next == nullptr) return Missing();
  Replacing replacing(fd == STDERR_FILENO);
  return next(fd);
}

int HostLogDup2(int from, int to) {
  auto next = NextOf<int (*)(int, int)>("dup2", &g_nextDup2);
  if (next == nullptr) return Missing();
  Replacing replacing(to == STDERR_FILENO);
  return next(from, to);
}

int HostLogDup3(int from, int to, int flags) {
  auto next = NextOf<int (*)(int, int, int)>("dup3", &g_nextDup3);
  if (next == nullptr) return Missing();
  Replacing replacing(to == STDERR_FILENO);
  return next(from, to, flags);
}

int HostLogCloseRange(unsigned int first, unsigned int last, int flags) {
  auto next = NextOf<int (*)(unsigned int, unsigned int, int)>("close_range", &g_nextCloseRange);
  if (next == nullptr) return Missing();
  Replacing replacing(first <= STDERR_FILENO && STDERR_FILENO <= last);
  return next(first, last, flags);
}

void HostLogClosefrom(int lowest) {
  auto next = NextOf<void (*)(int)>("closefrom", &g_nextClosefrom);
  if (next == nullptr) return;
  Replacing replacing(lowest <= STDERR_FILENO);
  next(lowest);
}

int HostLogFclose(FILE* stream) {
  auto next = NextOf<int (*)(FILE*)>("fclose", &g_nextFclose);
  if (next == nullptr) return Missing();
  Replacing replacing(OnStderr(stream));
  return next(stream);
}

namespace {

// freopen and freopen64, which differ only in the next definition they hand on to.
FILE* Reopen(const char* name, std::atomic<void*>* slot, const char* path, const char* mode, FILE* stream) {
  auto next = NextOf<FILE* (*)(const char*, const char*, FILE*)>(name, slot);
  if (next == nullptr) {
    errno = ENOSYS;
    return nullptr;
  }
  Replacing replacing(OnStderr(stream));
  return next(path, mode, stream);
}

}  // namespace

FILE* HostLogFreopen(const char* path, const char* mode, FILE* stream) {
  return Reopen("freopen", &g_nextFreopen, path, mode, stream);
}

FILE* HostLogFreopen64(const char* path, const char* mode, FILE* stream) {
  return Reopen("freopen64", &g_nextFreopen64, path, mode, stream);
}

namespace {

// Formats and writes one line: to the sink when one is installed, else to stderr. Kept out of line, so that a
// line below the priority filter costs only the test in __android_log_print.
__attribute__((noinline)) int WriteLine(int prio, const char* tag, const char* fmt, va_list args) {
  if (tag == nullptr) tag = "";
  char line[kMaxLine];

  if (g_hasSink.load(std::memory_order_acquire)) {
    std::shared_lock<std::shared_mutex> lock(g_sinkMutex);
    if (g_sinkFn != nullptr) {
      int length = Format(line, sizeof line, 0, fmt, args);
      if (length < 0) return -1;
      line[length] = '\0';
      g_sinkFn(prio, tag, line, g_sinkContext);
      return length;
    }
  }

  if (prio < MinimumPriority()) return 0;
  int prefix = snprintf(line, sizeof line, "%c %s: ", PriorityLetter(prio), tag);
  if (prefix < 0) return -1;
  if (static_cast<size_t>(prefix) >= sizeof line - 2) prefix = sizeof line - 2;
  int length = Format(line, sizeof line, prefix, fmt, args);
  if (length < 0) return -1;
  line[length++] = '\n';
  WriteToStderr(line, static_cast<size_t>(length));
  return length;
}

}  // namespace

extern "C" int __android_log_print(int prio, const char* tag, const char* fmt, ...) {
  // A sink receives every line; without one, lines below the filter are dropped before anything is formatted.
  if (prio < MinimumPriority() && !g_hasSink.load(std::memory_order_acquire)) return 0;
  int callerErrno = errno;
  va_list args;
  va_start(args, fmt);
  int length = WriteLine(prio, tag, fmt, args);
  va_end(args);
  errno = callerErrno;
  return length;
}
