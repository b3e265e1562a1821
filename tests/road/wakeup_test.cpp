// The wake-up pipe of the live dispatch thread.
#include <gtest/gtest.h>

#include <android/log.h>
#include <sys/ioctl.h>

#include <condition_variable>
#include <mutex>
#include <unistd.h>

#include "core/dispatch_thread.h"
#include "core/event_loop.h"
#include "tests/support/in_process_daemon.h"
#include "tests/support/log_capture.h"

namespace {

// An event whose callback, on the dispatch thread, runs a test-given action and can hold the loop until
// released.
struct Blocker {
  std::mutex mutex;
  std::condition_variable changed;
  bool entered = false;
  bool released = false;
  bool onDispatchThread = false;
  void (*action)() = nullptr;
  int fds[2] = {-1, -1};
  imsEvent event;

  static void Callback(int fd, short, void* param) {
    auto* self = static_cast<Blocker*>(param);
    char byte;
    while (read(fd, &byte, 1) == 1) {
    }
    if (self->action) self->action();
    std::unique_lock<std::mutex> lock(self->mutex);
    self->onDispatchThread = ImsOnDispatchThread();
    self->entered = true;
    self->changed.notify_all();
    self->changed.wait(lock, [self] { return self->released; });
  }

  Blocker() {
    EXPECT_EQ(pipe(fds), 0);
    ImsEventSet(&event, fds[0], false, Callback, this);
    ImsEventAdd(&event);
    ImsWakeEventLoop();
  }
  ~Blocker() {
    ImsEventDel(&event);
    close(fds[0]);
    close(fds[1]);
  }
  void Fire() { EXPECT_EQ(write(fds[1], "x", 1), 1); }
  void WaitEntered() {
    std::unique_lock<std::mutex> lock(mutex);
    EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(5), [this] { return entered; }));
  }
  void Release() {
    std::lock_guard<std::mutex> lock(mutex);
    released = true;
    changed.notify_all();
  }
};

class WakeupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Start-up wakes the loop once (to watch the listening socket); let that wake be drained first, so that
    // the lines counted below are the test's own.
    if (InProcessDaemon::Started()) return;
    LogCapture startup;
    InProcessDaemon::Get();
    ASSERT_TRUE(startup.WaitFor("ProcessWakeupCallback", 5000));
  }
};

// Bytes waiting in the wake-up pipe.
int QueuedInWakePipe() {
  int queued = -1;
  EXPECT_EQ(ioctl(ImsWakePipeReadFd(), FIONREAD, &queued), 0);
  return queued;
}

TEST_F(WakeupTest, OneWakeGivesOneCallbackAndLeavesThePipeEmpty) {
  LogCapture log;
  Blocker blocker;
  ASSERT_TRUE(log.WaitFor("ProcessWakeupCallback", 5000));
  // With the loop held in a callback, the wake's byte stays in the pipe until the loop runs again.
  blocker.Fire();
  blocker.WaitEntered();
  log.Clear();
  ImsWakeEventLoop();
  EXPECT_EQ(QueuedInWakePipe(), 1);
  blocker.Release();
  ASSERT_TRUE(log.WaitFor("ProcessWakeupCallback", 5000));
  usleep(100 * 1000);
  EXPECT_EQ(log.Count("ProcessWakeupCallback"), 1u);
  EXPECT_EQ(QueuedInWakePipe(), 0);
  for (const LogCapture::Line& line : log.Lines()) {
    if (line.text == "ProcessWakeupCallback") {
      EXPECT_EQ(line.priority, ANDROID_LOG_VERBOSE);
    }
  }
}

TEST_F(WakeupTest, SeveralWakesBeforeTheLoopRunsAreDrainedInOneCallback) {
  LogCapture log;
  Blocker blocker;
  // The Blocker's own wake is drained first.
  ASSERT_TRUE(log.WaitFor("ProcessWakeupCallback", 5000));
  blocker.Fire();
  blocker.WaitEntered();
  log.Clear();
  for (int i = 0; i < 5; ++i) ImsWakeEventLoop();
  blocker.Release();
  ASSERT_TRUE(log.WaitFor("ProcessWakeupCallback", 5000));
  usleep(100 * 1000);
  EXPECT_EQ(log.Count("ProcessWakeupCallback"), 1u);
  EXPECT_TRUE(blocker.onDispatchThread);
}

TEST_F(WakeupTest, AWakeOnTheDispatchThreadWritesNothing) {
  LogCapture log;
  Blocker blocker;
  ASSERT_TRUE(log.WaitFor("ProcessWakeupCallback", 5000));
  blocker.action = [] { ImsWakeEventLoop(); };
  log.Clear();
  blocker.Fire();
  blocker.WaitEntered();
  blocker.Release();
  usleep(100 * 1000);
  EXPECT_EQ(log.Count("ProcessWakeupCallback"), 0u);
}

}  // namespace
