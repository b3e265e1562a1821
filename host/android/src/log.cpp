// Logging stand-in: one line per call, written to stderr with a single write so that lines from different
// threads never interleave, or handed to the sink a test installed.
#include <android/log.h>
#include <android/log_host.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <unistd.h>

namespace {

struct Sink {
  host_log_sink_fn fn;
  void* context;
};

std::atomic<const Sink*> g_sink{nullptr};

// Sinks are few and installed rarely (once per test); each installed one is kept for the process's life so
// that a thread still logging through an older sink never reads freed memory.
const Sink* MakeSink(host_log_sink_fn fn, void* context) {
  static std::mutex mutex;
  static auto* installed = new std::deque<Sink>;
  std::lock_guard<std::mutex> lock(mutex);
  installed->push_back(Sink{fn, context});
  return &installed->back();
}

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

int MinimumPriority() {
  static const int minimum = PriorityFromLetter(getenv("HOST_LOG_PRIORITY"));
  return minimum;
}

// The platform's log buffer holds lines of about 4 KiB; longer texts are cut there too.
constexpr size_t kMaxLine = 4096;

}  // namespace

extern "C" void host_log_set_sink(host_log_sink_fn sink, void* context) {
  g_sink.store(sink ? MakeSink(sink, context) : nullptr, std::memory_order_release);
}

extern "C" int __android_log_print(int prio, const char* tag, const char* fmt, ...) {
  const Sink* sink = g_sink.load(std::memory_order_acquire);
  if (sink == nullptr && prio < MinimumPriority()) return 0;
  if (tag == nullptr) tag = "";

  char line[kMaxLine];
  int prefix = 0;
  if (sink == nullptr) {
    prefix = snprintf(line, sizeof line, "%c %s: ", PriorityLetter(prio), tag);
    if (prefix < 0) return -1;
    if (static_cast<size_t>(prefix) >= sizeof line - 2) prefix = sizeof line - 2;
  }
  va_list args;
  va_start(args, fmt);
  int text = vsnprintf(line + prefix, sizeof line - prefix - 1, fmt, args);
  va_end(args);
  if (text < 0) return -1;
  size_t length = prefix + std::min<size_t>(text, sizeof line - prefix - 2);

  if (sink != nullptr) {
    line[length] = '\0';
    sink->fn(prio, tag, line, sink->context);
    return static_cast<int>(length);
  }
  line[length++] = '\n';
  ssize_t written;
  do {
    written = write(STDERR_FILENO, line, length);
  } while (written < 0 && errno == EINTR);
  return static_cast<int>(length);
}
