// Logging stand-in: one line per call, written to stderr by a single write so that lines from different
// threads never interleave, or handed to the sink a test installed. Like the platform's logger it never
// disturbs its caller: errno is left as the caller left it, and a stderr nobody reads any more costs the line,
// not the process.
#include <android/log.h>
#include <android/log_host.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <linux/futex.h>
#include <mutex>
#include <pthread.h>
#include <shared_mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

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
// What stderr is (its kind) comes from one fstat at the first line and is kept; a write that fails forgets it,
// and so does host_log_replace_stderr, the one way this logger knows of to replace stderr while lines are
// written; a fork's child looks at its stderr afresh. A replacement waits until no line is between its look at
// the kind and the end of its write(), and lines that start while it is under way take the guarded write: no
// line is written unguarded to a stderr other than the one it looked at. (send needs no such care: it writes
// nothing to what is no socket, and a line that send could not hand over for that reason is written after a
// fresh look.) "Not open" is never kept, since whatever is opened next lands on 2.
//
// A stderr replaced by other means (dup2, freopen, a raw system call) gets its lines by the kind kept for the
// one it replaced until a write to it fails; a pipe put there so is written without the guard.
//
// A replacement made by a signal handler on a thread that is inside a line cannot wait for that line, and
// does not wait for one line in flight (the interrupted one, or, when the signal came between the thread's
// count and the shared one, another thread's). A replacement waits for a write() that blocks (to a terminal
// stopped by flow control) to end. As with any write, a terminal may still raise SIGTTOU and a file SIGXFSZ.
//
// A process that calls exit() while other threads log (orvd's close path does, with the stack's threads still
// delivering) would cut a line where it ends: when a process is killed, the kernel stops a write to a file or a
// terminal after the page it is copying, so the file keeps the first part of the line, and whatever is written
// to it next (the launcher's line) continues that part. The platform's log daemon gets a line whole or not at
// all. So at exit the logger waits for the lines between their look and the end of their write, as a
// replacement does, and from then on writes only the lines of the thread that is ending the process: the other
// threads' lines are lost with the process, not cut. A line to a pipe is never cut (it is at most PIPE_BUF
// bytes), nor one that send hands over in one piece. A process killed by a signal or ended by _exit has no such
// end, and a line that raced a replacement (it takes the guarded write, uncounted) is not waited for.

enum Kind : int { kUnknown, kPlain, kSocket, kGuarded, kClosed };

std::atomic<int> g_kind{kUnknown};

// Lines between their look at the kind and the end of their write (the low bits), replacements under way
// (counted from kReplacement up) and whether the process is ending (the top bit), in one word: a line learns
// with the one change that counts it whether a replacement is under way or the process is ending, and a
// replacement or the end sleeps on the word until the lines it waits for have left.
constexpr uint32_t kLine = 1;
constexpr uint32_t kReplacement = 1u << 20;
constexpr uint32_t kEnding = 1u << 31;
constexpr uint32_t kLinesMask = kReplacement - 1;
constexpr uint32_t kReplacementsMask = kEnding - kReplacement;
std::atomic<uint32_t> g_state{0};
static_assert(sizeof g_state == sizeof(uint32_t) && std::atomic<uint32_t>::is_always_lock_free,
              "the futex word is the atomic itself");

// This thread's share of g_state: its lines (more than one when a signal handler logs inside a line) and its
// replacements. Each is counted here before it is counted in g_state and uncounted here after, so that a
// replacement made by a signal handler never waits for a line of its own thread.
thread_local uint32_t t_lines = 0;
thread_local uint32_t t_replacements = 0;
// Whether this thread is the one ending the process: its lines are still written at the end.
thread_local bool t_ending = false;

long Futex(int operation, uint32_t value) {
  return syscall(SYS_futex, reinterpret_cast<uint32_t*>(&g_state), operation, value, nullptr, nullptr, 0);
}

// Sleeps on g_state, from `state`, until no line of another thread is counted in it.
void WaitForOtherThreadsLines(uint32_t state) {
  while ((state & kLinesMask) > t_lines) {
    Futex(FUTEX_WAIT_PRIVATE, state);
    state = g_state.load();
  }
}

// A fork's child has only the thread that called fork: the other threads' lines and replacements would never
// leave g_state there, and the kind its parent kept may be of a stderr another thread had just replaced.
void KeepOnlyThisThreadAndForgetTheKind() {
  g_state.store(t_lines * kLine + t_replacements * kReplacement);
  g_kind.store(kUnknown);
}
[[maybe_unused]] const int g_atFork = pthread_atfork(nullptr, nullptr, KeepOnlyThisThreadAndForgetTheKind);

// Registered before any handler of the program's own main, so it runs after them, when the process is about to
// end. Every line counted before the top bit was set is waited for, except this thread's own.
void LetNoLineBeCutByTheEnd() {
  t_ending = true;
  WaitForOtherThreadsLines(g_state.fetch_or(kEnding) | kEnding);
}
[[maybe_unused]] const int g_atExit = atexit(LetNoLineBeCutByTheEnd);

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
  // Whether a replacement was under way when the line was counted: it then takes the guarded write.
  bool replacing() const { return replacing_; }
  // Whether another thread is ending the process: the line is then not written.
  bool ending() const { return ending_; }

  Inside() {
    ++t_lines;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    const uint32_t state = g_state.fetch_add(kLine);
    replacing_ = (state & kReplacementsMask) != 0;
    ending_ = (state & kEnding) != 0 && !t_ending;
  }
  ~Inside() { Leave(); }
  void Leave() {
    if (left_) return;
    left_ = true;
    // A replacement or the end that came while this line was counted may be asleep until the lines have left.
    if (g_state.fetch_sub(kLine) >= kReplacement) Futex(FUTEX_WAKE_PRIVATE, INT_MAX);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    --t_lines;
  }
  Inside(const Inside&) = delete;
  Inside& operator=(const Inside&) = delete;

 private:
  bool replacing_ = false;
  bool ending_ = false;
  bool left_ = false;
};

// One call for the line, by the kind of stderr.
void WriteToStderr(const char* line, size_t length) {
  for (int look = 0; look < 2; ++look) {
    Inside inside;
    // Counted before this look: a replacement or the end is either seen here or waits for this line's write.
    if (inside.ending()) return;
    if (inside.replacing()) break;
    int kind = g_kind.load();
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

}  // namespace

extern "C" int host_log_replace_stderr(int fd) {
  const int callerErrno = errno;
  ++t_replacements;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  // From here on lines take the guarded write; those counted before are waited for.
  WaitForOtherThreadsLines(g_state.fetch_add(kReplacement) + kReplacement);
  const int result = dup2(fd, STDERR_FILENO);
  // Forgotten before the replacement ends, so that the lines after it look at the new stderr.
  g_kind.store(kUnknown);
  g_state.fetch_sub(kReplacement);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  --t_replacements;
  // Only the futex wait above may have changed errno on success; a failure keeps dup2's.
  if (result >= 0) errno = callerErrno;
  return result;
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
