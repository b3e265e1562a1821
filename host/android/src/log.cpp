// Logging stand-in: one line per call, written to stderr with a single write so that lines from different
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
#include <mutex>
#include <pthread.h>
#include <shared_mutex>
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

// One write of the line to stderr. A pipe whose reader has gone fails the write with EPIPE and raises SIGPIPE
// at this thread, which would end the process: the signal is blocked on this thread for the write and, when
// the write raised it, taken back before the mask is restored. A SIGPIPE already pending for other reasons
// (the caller had it blocked) is left pending. The process's signal dispositions are not touched.
void WriteToStderr(const char* line, size_t length) {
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
