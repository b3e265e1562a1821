// A client that stops reading and shuts its reading side while a stack thread waits for room in the full
// socket: the writer must find out, and the process must end through the reader's close path. It ends the
// process, so it runs in a child (a death test).
#include <gtest/gtest.h>

#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "tests/support/in_process_daemon.h"
#include "vyx_test.h"

namespace {

// Waits until the bytes queued for the client stop growing, that is until the writer waits for room.
void WaitUntilFull(int fd) {
  int last = -1;
  for (int i = 0; i < 300; ++i) {
    int queued = 0;
    ioctl(fd, FIONREAD, &queued);
    if (queued > 0 && queued == last) return;
    last = queued;
    usleep(100 * 1000);
  }
}

[[noreturn]] void ShutTheReadingSideDuringAFlood() {
  InProcessDaemon& daemon = InProcessDaemon::Get();
  std::thread([] {
    ImsData event(10020);
    for (;;) vyxtest::DeliverNotify(&event);
  }).detach();
  WaitUntilFull(daemon.clientFd());
  shutdown(daemon.clientFd(), SHUT_RD);
  // The process must have ended long before this.
  sleep(60);
  _exit(3);
}

TEST(ClientLeavesDeathTest, ShuttingTheReadingSideDuringAFloodEndsTheProcessThroughTheClosePath) {
  // The statement starts the daemon in the child. A process that holds none yet (this test alone in its
  // process, as CTest runs every test) forks safely as it is ("fast"); one where an earlier test started it
  // must re-execute the binary for a fresh child ("threadsafe"), which an emulated binary cannot do: qemu-user
  // hands a child's exec of an ARM binary to the host's kernel.
  GTEST_FLAG_SET(death_test_style, InProcessDaemon::Started() ? "threadsafe" : "fast");
  EXPECT_EXIT(ShutTheReadingSideDuringAFlood(), ::testing::ExitedWithCode(255),
              "IMS Response: unexpected error on write errno: 32.*EOS. Closing command socket.*"
              "OnCommandsSocketClosed: reset orvd");
}

}  // namespace
