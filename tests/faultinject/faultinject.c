// An interposer that the end-to-end tests load into the real orvd (LD_PRELOAD), to make one named call fail
// on demand. Every wrapped call passes through to the next definition (the C library, or a sanitizer's
// interceptor) unless the environment selects it:
//
//   ORVD_FAULT_CALL     select | accept | pipe | pthread_create | read | send: the call that fails
//   ORVD_FAULT_ERRNO    the error it fails with (default EIO): errno, or pthread_create's result
//   ORVD_FAULT_CALLS    which of its calls fail, counted from 1: a list of N, N-M and N- (from N on), separated
//                       by commas; default "1"
//   ORVD_FAULT_PARTIAL  for send only: instead of failing, the selected calls pass on at most this many bytes
//                       (1 or more) of their buffer: a short write
//   ORVD_FAULT_TRACE    for read and send: when set, each counted call writes a line to stderr (see Trace)
//
// A failing call does not happen: select() interrupted (EINTR) returns at once, a failed accept() leaves the
// connection waiting, a failed read() or send() moves no byte. read and send count and fail only the calls on
// the client's descriptor, the one that accept() returned for the listening socket named in
// ANDROID_SOCKET_orvd, so that the wake-up pipe, the log and the stand-in's control socket pass untouched.
// pthread_create counts only threads created detached by their attributes: the daemon's dispatch thread, not
// the threads of the stand-in stack (std::thread) or of a sanitizer, which are created joinable. (The start
// routine cannot tell them apart: a sanitizer's interceptor, which runs first, hands on a start routine of
// its own.)
//
// In a sanitizer build the runtime must come first in LD_PRELOAD and this library after it; the library itself
// is not instrumented.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

// Whether `n` is in the list `spec` ("1", "2-4", "3-", "1,3"). Text that is not such a list holds nothing.
static int InCalls(long n, const char* spec) {
  const char* p = spec;
  while (*p != '\0') {
    char* end;
    long first = strtol(p, &end, 10);
    if (end == p) return 0;
    long last = first;
    if (*end == '-') {
      p = end + 1;
      if (*p == '\0' || *p == ',') {
        last = LONG_MAX;
        end = (char*)p;
      } else {
        last = strtol(p, &end, 10);
        if (end == p) return 0;
      }
    }
    if (n >= first && n <= last) return 1;
    p = end;
    if (*p == ',') {
      ++p;
    } else if (*p != '\0') {
      return 0;
    }
  }
  return 0;
}

// Counts a call of `name` and tells whether it is to fail; `number` receives its count (0 when `name` is not
// the selected call, and then it is not counted).
static int CountAndSelect(const char* name, long* counter, long* number) {
  *number = 0;
  const char* selected = getenv("ORVD_FAULT_CALL");
  if (selected == NULL || strcmp(selected, name) != 0) return 0;
  long n = __atomic_add_fetch(counter, 1, __ATOMIC_SEQ_CST);
  *number = n;
  const char* calls = getenv("ORVD_FAULT_CALLS");
  return InCalls(n, calls != NULL ? calls : "1");
}

static int ShouldFail(const char* name, long* counter) {
  long number;
  return CountAndSelect(name, counter, &number);
}

static int InjectedError(void) {
  const char* value = getenv("ORVD_FAULT_ERRNO");
  return value != NULL ? atoi(value) : EIO;
}

// The next definition of `name` after this library.
static void* Next(const char* name, void** slot) {
  void* function = __atomic_load_n(slot, __ATOMIC_ACQUIRE);
  if (function == NULL) {
    function = dlsym(RTLD_NEXT, name);
    __atomic_store_n(slot, function, __ATOMIC_RELEASE);
  }
  return function;
}

typedef ssize_t (*ReadFn)(int, void*, size_t);
typedef ssize_t (*SendFn)(int, const void*, size_t, int);
typedef int (*SelectFn)(int, fd_set*, fd_set*, fd_set*, struct timeval*);
typedef int (*AcceptFn)(int, struct sockaddr*, socklen_t*);
typedef int (*PipeFn)(int[2]);
typedef int (*PthreadCreateFn)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

static void* g_select;
static void* g_accept;
static void* g_pipe;
static void* g_pthreadCreate;
static long g_selectCalls;
static long g_acceptCalls;
static long g_pipeCalls;
static long g_pthreadCreateCalls;
static void* g_read;
static void* g_send;
static long g_readCalls;
static long g_sendCalls;
// The client's descriptor once accepted, else -1.
static int g_clientFd = -1;

static int ListeningFd(void) {
  const char* value = getenv("ANDROID_SOCKET_orvd");
  return value != NULL ? atoi(value) : -1;
}

static int IsClient(int fd) { return fd >= 0 && fd == __atomic_load_n(&g_clientFd, __ATOMIC_ACQUIRE); }

int select(int nfds, fd_set* readFds, fd_set* writeFds, fd_set* exceptFds, struct timeval* timeout) {
  if (ShouldFail("select", &g_selectCalls)) {
    errno = InjectedError();
    return -1;
  }
  return ((SelectFn)Next("select", &g_select))(nfds, readFds, writeFds, exceptFds, timeout);
}

int accept(int fd, struct sockaddr* address, socklen_t* length) {
  if (ShouldFail("accept", &g_acceptCalls)) {
    errno = InjectedError();
    return -1;
  }
  int accepted = ((AcceptFn)Next("accept", &g_accept))(fd, address, length);
  if (accepted >= 0 && fd == ListeningFd()) __atomic_store_n(&g_clientFd, accepted, __ATOMIC_RELEASE);
  return accepted;
}

// With ORVD_FAULT_TRACE set, every counted call writes one line to stderr, so that a test can tell which calls
// failed and what the others moved: "faultinject: read #2 failed: errno 4" (injected); "faultinject: read #1
// passed: 10" (passed on whole: its result, or "-1 errno N"); "faultinject: send #3 passed 5 of 60: 5" (cut
// short: the bytes passed on, the bytes the caller offered, the result).
static void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
static void Trace(const char* format, ...) {
  if (getenv("ORVD_FAULT_TRACE") == NULL) return;
  int saved = errno;
  char line[160];
  va_list args;
  va_start(args, format);
  int length = vsnprintf(line, sizeof line - 1, format, args);
  va_end(args);
  if (length > 0) {
    if ((size_t)length > sizeof line - 2) length = sizeof line - 2;
    line[length++] = '\n';
    ssize_t ignored = write(STDERR_FILENO, line, (size_t)length);
    (void)ignored;
  }
  errno = saved;
}

static void TraceResult(const char* name, long number, ssize_t result) {
  if (result < 0) {
    Trace("faultinject: %s #%ld passed: -1 errno %d", name, number, errno);
  } else {
    Trace("faultinject: %s #%ld passed: %zd", name, number, result);
  }
}

ssize_t read(int fd, void* buffer, size_t count) {
  if (!IsClient(fd)) return ((ReadFn)Next("read", &g_read))(fd, buffer, count);
  long number;
  if (CountAndSelect("read", &g_readCalls, &number)) {
    errno = InjectedError();
    Trace("faultinject: read #%ld failed: errno %d", number, errno);
    return -1;
  }
  ssize_t result = ((ReadFn)Next("read", &g_read))(fd, buffer, count);
  if (number > 0) TraceResult("read", number, result);
  return result;
}

ssize_t send(int fd, const void* buffer, size_t length, int flags) {
  if (!IsClient(fd)) return ((SendFn)Next("send", &g_send))(fd, buffer, length, flags);
  long number;
  if (CountAndSelect("send", &g_sendCalls, &number)) {
    const char* partial = getenv("ORVD_FAULT_PARTIAL");
    if (partial == NULL) {
      errno = InjectedError();
      Trace("faultinject: send #%ld failed: errno %d", number, errno);
      return -1;
    }
    // At least one byte: a stream socket's send never returns 0 for a buffer that is not empty.
    size_t most = (size_t)strtoul(partial, NULL, 10);
    if (most == 0) most = 1;
    if (most < length) {
      ssize_t result = ((SendFn)Next("send", &g_send))(fd, buffer, most, flags);
      Trace("faultinject: send #%ld passed %zu of %zu: %zd", number, most, length, result);
      return result;
    }
  }
  ssize_t result = ((SendFn)Next("send", &g_send))(fd, buffer, length, flags);
  if (number > 0) TraceResult("send", number, result);
  return result;
}

int pipe(int fds[2]) {
  if (ShouldFail("pipe", &g_pipeCalls)) {
    errno = InjectedError();
    return -1;
  }
  return ((PipeFn)Next("pipe", &g_pipe))(fds);
}

static int CreatedDetached(const pthread_attr_t* attr) {
  int state = PTHREAD_CREATE_JOINABLE;
  return attr != NULL && pthread_attr_getdetachstate(attr, &state) == 0 && state == PTHREAD_CREATE_DETACHED;
}

int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*routine)(void*), void* arg) {
  if (CreatedDetached(attr) && ShouldFail("pthread_create", &g_pthreadCreateCalls)) return InjectedError();
  return ((PthreadCreateFn)Next("pthread_create", &g_pthreadCreate))(thread, attr, routine, arg);
}
