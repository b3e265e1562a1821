// Host stand-in for the platform logging interface: the priorities and the print function the daemon uses.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

typedef enum android_LogPriority {
  ANDROID_LOG_UNKNOWN = 0,
  ANDROID_LOG_DEFAULT,
  ANDROID_LOG_VERBOSE,
  ANDROID_LOG_DEBUG,
  ANDROID_LOG_INFO,
  ANDROID_LOG_WARN,
  ANDROID_LOG_ERROR,
  ANDROID_LOG_FATAL,
  ANDROID_LOG_SILENT,
} android_LogPriority;

// Writes one log line. On this host the line goes to stderr as "<P> <tag>: <text>" (P one of V D I W E F),
// unless a sink is installed (see log_host.h). Lines below the priority named by the environment variable
// HOST_LOG_PRIORITY (one of V D I W E F S) are dropped before they are formatted. errno is left as the caller
// left it, and a stderr whose reader has gone loses the line without a SIGPIPE.
int __android_log_print(int prio, const char* tag, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

#ifdef __cplusplus
}
#endif
