// Host-only additions to the logging stand-in: an in-process sink that receives every line, for tests, and
// the way to replace stderr while lines are written.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Receives (priority, tag, formatted text) for every line, from whichever thread logs it. While a sink is
// installed nothing is written to stderr and no priority filter applies. Pass NULL to restore stderr.
typedef void (*host_log_sink_fn)(int prio, const char* tag, const char* text, void* context);
void host_log_set_sink(host_log_sink_fn sink, void* context);

// Puts `fd` on stderr as dup2(fd, STDERR_FILENO) does and returns what dup2 returned (2, or -1 with errno);
// the caller keeps `fd`. The logger keeps what stderr is (a file, a socket, a pipe) to write a line with one
// system call; this makes it look again, and no line racing the replacement is written unguarded to the new
// stderr. A fork's child looks at its stderr afresh. It waits for the lines being written when it is called.
// A program that replaces its stderr while it logs does so through this function: a stderr replaced by other
// means gets its lines by the kind of the one it replaced until a write to it fails, so a pipe put there so is
// written without the guard against SIGPIPE. It may be called from a signal handler (see log.cpp for what it
// then cannot wait for).
int host_log_replace_stderr(int fd);

#ifdef __cplusplus
}
#endif
