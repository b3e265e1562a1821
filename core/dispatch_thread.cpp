#include "core/dispatch_thread.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>

#include "core/command_table.h"
#include "core/event_loop.h"
#include "core/log.h"
#include "core/notify_table.h"

namespace {

// The start-up handshake: the starting thread waits until the dispatch thread has set the ready flag.
pthread_mutex_t g_startupMutex = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t g_startupCond = PTHREAD_COND_INITIALIZER;
int g_ready = 0;

thread_local bool t_onDispatchThread = false;

// Written once by the dispatch thread before it reports ready; read by any thread that wakes the loop.
std::atomic<int> g_wakeReadFd{-1};
std::atomic<int> g_wakeWriteFd{-1};
imsEvent g_wakeEvent;

void ReportReady() {
  pthread_mutex_lock(&g_startupMutex);
  g_ready = 1;
  pthread_cond_broadcast(&g_startupCond);
  pthread_mutex_unlock(&g_startupMutex);
}

// A daemon whose loop cannot be woken would stay up and never serve; ending it lets init start a new one.
[[noreturn]] void EndProcess() { exit(-1); }

}  // namespace

void* ImsEventThread(void* /*arg*/) {
  t_onDispatchThread = true;
  LoadCommandMap();
  LoadNotifyMap();
  ImsEventInit();

  int fds[2];
  if (pipe(fds) < 0) {
    IMS_LOGE("Error in pipe() errno: %d", errno);
    EndProcess();
  }
  if (fcntl(fds[0], F_SETFL, O_NONBLOCK) < 0) {
    IMS_LOGE("Error setting O_NONBLOCK errno: %d", errno);
    EndProcess();
  }
  g_wakeReadFd.store(fds[0]);
  g_wakeWriteFd.store(fds[1]);
  ImsEventSet(&g_wakeEvent, fds[0], true, ProcessWakeupCallback, nullptr);
  ImsEventAdd(&g_wakeEvent);

  ReportReady();

  ImsEventLoop();
  int loopErrno = errno;  // select()'s error
  IMS_LOGE("Error in eventLoopBase errno: %d", loopErrno);
  kill(0, SIGKILL);
  return nullptr;
}

void ImsStartEventLoop() {
  pthread_mutex_lock(&g_startupMutex);
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  pthread_t thread;
  int result = pthread_create(&thread, &attr, ImsEventThread, nullptr);
  pthread_attr_destroy(&attr);
  if (result != 0) {
    IMS_LOGE("Failed to create dispatch thread errno: %d", result);
    pthread_mutex_unlock(&g_startupMutex);
    return;
  }
  while (g_ready == 0) pthread_cond_wait(&g_startupCond, &g_startupMutex);
  pthread_mutex_unlock(&g_startupMutex);
}

bool ImsEventLoopReady() {
  pthread_mutex_lock(&g_startupMutex);
  bool ready = g_ready != 0;
  pthread_mutex_unlock(&g_startupMutex);
  return ready;
}

bool ImsOnDispatchThread() { return t_onDispatchThread; }
int ImsWakePipeReadFd() { return g_wakeReadFd.load(); }
int ImsWakePipeWriteFd() { return g_wakeWriteFd.load(); }
