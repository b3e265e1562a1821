// An interposer that the end-to-end tests load into the real orvd (LD_PRELOAD), to make one named call fail
// on demand. Every wrapped call passes through to the next definition (the C library, or a sanitizer's
// interceptor) unless the environment selects it:
//
//   ORVD_FAULT_CALL   select | accept | pipe | pthread_create: the call that fails
//   ORVD_FAULT_ERRNO  the error it fails with (default EIO): errno, or pthread_create's result
//   ORVD_FAULT_CALLS  which of its calls fail, counted from 1: a list of N, N-M and N- (from N on), separated
//                     by commas; default "1"
//
// A failing call does not happen: select() interrupted (EINTR) returns at once, a failed accept() leaves the
// connection waiting. pthread_create counts only threads created detached by their attributes: the daemon's
// dispatch thread, not the threads of the stand-in stack (std::thread) or of a sanitizer, which are created
// joinable. (The start routine cannot tell them apart: a sanitizer's interceptor, which runs first, hands on
// a start routine of its own.)
//
// In a sanitizer build the runtime must come first in LD_PRELOAD and this library after it; the library itself
// is not instrumented.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <pthread.h>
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

// Counts a call of `name` and tells whether it is to fail.
static int ShouldFail(const char* name, long* counter) {
  const char* selected = getenv("ORVD_FAULT_CALL");
  if (selected == NULL || strcmp(selected, name) != 0) return 0;
  long n = __atomic_add_fetch(counter, 1, __ATOMIC_SEQ_CST);
  const char* calls = getenv("ORVD_FAULT_CALLS");
  return InCalls(n, calls != NULL ? calls : "1");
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
  return ((AcceptFn)Next("accept", &g_accept))(fd, address, length);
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
