#include "core/event_loop.h"

#include <cerrno>
#include <fcntl.h>
#include <pthread.h>
#include <sys/select.h>
#include <unistd.h>

#include <cstring>

#include "core/dispatch_thread.h"
#include "core/log.h"

namespace {

// Guards the read set, nfds, the watch table and the index of every event. The pending list belongs to the
// dispatch thread alone.
pthread_mutex_t g_listMutex = PTHREAD_MUTEX_INITIALIZER;
fd_set g_readFds;
int g_nfds = 0;
imsEvent* g_watchTable[kMaxWatchedEvents];
imsEvent g_pendingList;

// One more than the highest watched descriptor; 1 when nothing is watched.
void UpdateNfdsLocked() {
  int highest = 0;
  for (imsEvent* ev : g_watchTable) {
    if (ev != nullptr && ev->fd > highest) highest = ev->fd;
  }
  g_nfds = highest + 1;
}

void RemoveFromWatchTableLocked(imsEvent* ev) {
  g_watchTable[ev->index] = nullptr;
  ev->index = -1;
  FD_CLR(ev->fd, &g_readFds);
  if (ev->fd + 1 == g_nfds) UpdateNfdsLocked();
}

void AppendPending(imsEvent* ev) {
  ev->next = &g_pendingList;
  ev->prev = g_pendingList.prev;
  g_pendingList.prev->next = ev;
  g_pendingList.prev = ev;
}

imsEvent* TakePending() {
  imsEvent* ev = g_pendingList.next;
  if (ev == &g_pendingList) return nullptr;
  ev->prev->next = ev->next;
  ev->next->prev = ev->prev;
  ev->next = nullptr;
  ev->prev = nullptr;
  return ev;
}

}  // namespace

// The loop mutex is initialised statically, so that events added before the dispatch thread runs are safe.
void ImsEventInit() {
  FD_ZERO(&g_readFds);
  memset(&g_pendingList, 0, sizeof g_pendingList);
  g_pendingList.next = &g_pendingList;
  g_pendingList.prev = &g_pendingList;
  g_pendingList.fd = -1;
  for (imsEvent*& slot : g_watchTable) slot = nullptr;
}

void ImsEventSet(imsEvent* ev, int fd, bool persist, ims_event_cb func, void* param) {
  memset(ev, 0, sizeof *ev);
  ev->fd = fd;
  ev->index = -1;
  ev->persist = persist;
  ev->func = func;
  ev->param = param;
  fcntl(fd, F_SETFL, O_NONBLOCK);
}

void ImsEventAdd(imsEvent* ev) {
  // select()'s set has room for descriptors below FD_SETSIZE only; FD_SET with another would write past it.
  if (ev->fd < 0 || ev->fd >= FD_SETSIZE) {
    IMS_LOGE("ImsEventAdd: descriptor %d outside select()'s set (0 to %d)", ev->fd, FD_SETSIZE - 1);
    return;
  }
  pthread_mutex_lock(&g_listMutex);
  for (int i = 0; i < kMaxWatchedEvents; ++i) {
    if (g_watchTable[i] == nullptr) {
      g_watchTable[i] = ev;
      ev->index = i;
      FD_SET(ev->fd, &g_readFds);
      if (ev->fd >= g_nfds) g_nfds = ev->fd + 1;
      break;
    }
  }
  pthread_mutex_unlock(&g_listMutex);
}

void ImsEventDel(imsEvent* ev) {
  pthread_mutex_lock(&g_listMutex);
  if (ev->index >= 0 && ev->index < kMaxWatchedEvents) RemoveFromWatchTableLocked(ev);
  pthread_mutex_unlock(&g_listMutex);
}

int ImsEventNfds() {
  pthread_mutex_lock(&g_listMutex);
  int nfds = g_nfds;
  pthread_mutex_unlock(&g_listMutex);
  return nfds;
}

int ImsEventLoopPass() {
  fd_set readFds;
  pthread_mutex_lock(&g_listMutex);
  readFds = g_readFds;
  int nfds = g_nfds;
  pthread_mutex_unlock(&g_listMutex);

  int ready = select(nfds, &readFds, nullptr, nullptr, nullptr);
  // Taken before the log line: a line that could not be written must not turn EINTR into an end of the loop.
  int selectErrno = errno;
  IMS_LOGE("ImsEventLoop: select (%d)", ready);
  if (ready < 0) {
    if (selectErrno == EINTR) return 0;
    IMS_LOGE("imsEvent: select error (%d)", selectErrno);
    errno = selectErrno;
    return -1;
  }

  pthread_mutex_lock(&g_listMutex);
  for (int i = 0; i < kMaxWatchedEvents && ready > 0; ++i) {
    imsEvent* ev = g_watchTable[i];
    if (ev != nullptr && FD_ISSET(ev->fd, &readFds)) {
      AppendPending(ev);
      if (!ev->persist) RemoveFromWatchTableLocked(ev);
      --ready;
    }
  }
  pthread_mutex_unlock(&g_listMutex);

  while (imsEvent* ev = TakePending()) ev->func(ev->fd, 0, ev->param);
  return 0;
}

void ImsEventLoop() {
  while (ImsEventLoopPass() == 0) {
  }
}

void ImsWakeEventLoop() {
  if (ImsOnDispatchThread()) return;
  int fd = ImsWakePipeWriteFd();
  if (fd < 0) return;
  ssize_t written;
  do {
    written = write(fd, " ", 1);
  } while (written < 0 && errno == EINTR);
}

void ProcessWakeupCallback(int /*fd*/, short /*flags*/, void* /*param*/) {
  IMS_LOGV("ProcessWakeupCallback");
  char buffer[16];
  int fd = ImsWakePipeReadFd();
  for (;;) {
    ssize_t count = read(fd, buffer, sizeof buffer);
    if (count > 0) continue;
    if (count < 0 && errno == EINTR) continue;
    break;
  }
}
