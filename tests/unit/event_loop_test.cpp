// The event loop's bookkeeping, driven one pass at a time on the test thread (no dispatch thread runs here).
#include <gtest/gtest.h>

#include <android/log.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "core/dispatch_thread.h"
#include "core/event_loop.h"
#include "tests/support/log_capture.h"

namespace {

struct Pipe {
  int fds[2] = {-1, -1};
  Pipe() { EXPECT_EQ(pipe(fds), 0); }
  ~Pipe() {
    close(fds[0]);
    close(fds[1]);
  }
  int readFd() const { return fds[0]; }
  void MakeReadable() { EXPECT_EQ(write(fds[1], "x", 1), 1); }
  void Empty() {
    char byte;
    while (read(fds[0], &byte, 1) == 1) {
    }
  }
};

// What the callbacks saw, in call order.
struct Call {
  std::string name;
  int index;  // the event's watch slot when its callback ran
};
std::vector<Call> g_calls;

struct NamedEvent {
  std::string name;
  imsEvent event;
};

void Record(int, short flags, void* param) {
  auto* named = static_cast<NamedEvent*>(param);
  EXPECT_EQ(flags, 0);
  g_calls.push_back({named->name, named->event.index});
}

class EventLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ImsEventInit();
    g_calls.clear();
  }
  void Watch(NamedEvent& named, const Pipe& pipe, bool persist, ims_event_cb cb = Record) {
    ImsEventSet(&named.event, pipe.readFd(), persist, cb, &named);
    ImsEventAdd(&named.event);
  }
};

TEST_F(EventLoopTest, SetMakesTheDescriptorNonBlockingAndLeavesTheEventUnwatched) {
  Pipe p;
  NamedEvent named{"a", {}};
  ImsEventSet(&named.event, p.readFd(), true, Record, &named);
  EXPECT_EQ(named.event.index, -1);
  EXPECT_EQ(named.event.next, nullptr);
  EXPECT_TRUE(fcntl(p.readFd(), F_GETFL) & O_NONBLOCK);
}

TEST_F(EventLoopTest, APersistentEventIsCalledOncePerPassWhileReadable) {
  Pipe p;
  NamedEvent named{"persistent", {}};
  Watch(named, p, true);
  p.MakeReadable();
  for (int pass = 0; pass < 3; ++pass) ASSERT_EQ(ImsEventLoopPass(), 0);
  ASSERT_EQ(g_calls.size(), 3u);
  EXPECT_EQ(g_calls[0].index, named.event.index);
  EXPECT_GE(named.event.index, 0);
  ImsEventDel(&named.event);
}

TEST_F(EventLoopTest, ANonPersistentEventIsUnwatchedWhenItsCallbackRunsAndMayBeAddedAgain) {
  Pipe once, keepAwake;
  NamedEvent oneShot{"once", {}};
  NamedEvent awake{"awake", {}};
  Watch(oneShot, once, false);
  Watch(awake, keepAwake, true);
  once.MakeReadable();
  keepAwake.MakeReadable();  // keeps select() from blocking in the passes below
  ASSERT_EQ(ImsEventLoopPass(), 0);
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[0].name, "once");
  EXPECT_EQ(g_calls[0].index, -1);
  // Still readable, but no longer watched.
  ASSERT_EQ(ImsEventLoopPass(), 0);
  ASSERT_EQ(g_calls.size(), 3u);
  EXPECT_EQ(g_calls[2].name, "awake");
  // Added again, it fires again.
  ImsEventAdd(&oneShot.event);
  ASSERT_EQ(ImsEventLoopPass(), 0);
  ASSERT_EQ(g_calls.size(), 5u);
  EXPECT_EQ(g_calls[3].name, "once");
  ImsEventDel(&awake.event);
}

TEST_F(EventLoopTest, ReadyEventsAreCalledInSlotOrderNotDescriptorOrder) {
  Pipe high;
  // Opened second, so its descriptors are the higher ones; watched first, so it takes the lower slot.
  Pipe later;
  NamedEvent first{"first", {}};
  NamedEvent second{"second", {}};
  Watch(first, later, true);
  Watch(second, high, true);
  ASSERT_GT(later.readFd(), high.readFd());
  high.MakeReadable();
  later.MakeReadable();
  ASSERT_EQ(ImsEventLoopPass(), 0);
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[0].name, "first");
  EXPECT_EQ(g_calls[1].name, "second");
  EXPECT_LT(first.event.index, second.event.index);
  ImsEventDel(&first.event);
  ImsEventDel(&second.event);
}

TEST_F(EventLoopTest, NfdsFollowsTheHighestWatchedDescriptor) {
  Pipe a, b;
  NamedEvent low{"low", {}};
  NamedEvent high{"high", {}};
  Watch(low, a, true);
  Watch(high, b, true);
  int lowFd = a.readFd(), highFd = b.readFd();
  ASSERT_LT(lowFd, highFd);
  EXPECT_EQ(ImsEventNfds(), highFd + 1);
  ImsEventDel(&high.event);
  EXPECT_EQ(ImsEventNfds(), lowFd + 1);
  EXPECT_EQ(high.event.index, -1);
  ImsEventDel(&low.event);
  EXPECT_EQ(ImsEventNfds(), 1);
  // Deleting an event that is not watched changes nothing.
  ImsEventDel(&low.event);
  EXPECT_EQ(ImsEventNfds(), 1);
}

TEST_F(EventLoopTest, ANinthEventIsSilentlyNotWatched) {
  std::vector<std::unique_ptr<Pipe>> pipes;
  std::vector<std::unique_ptr<NamedEvent>> events;
  LogCapture log;
  for (int i = 0; i < 9; ++i) {
    pipes.push_back(std::make_unique<Pipe>());
    events.push_back(std::make_unique<NamedEvent>(NamedEvent{"e" + std::to_string(i), {}}));
    Watch(*events.back(), *pipes.back(), true);
  }
  for (int i = 0; i < 8; ++i) EXPECT_EQ(events[i]->event.index, i);
  EXPECT_EQ(events[8]->event.index, -1);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(ImsEventNfds(), pipes[7]->readFd() + 1);
  // The unwatched one never fires.
  pipes[8]->MakeReadable();
  pipes[0]->MakeReadable();
  ASSERT_EQ(ImsEventLoopPass(), 0);
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].name, "e0");
  for (auto& e : events) ImsEventDel(&e->event);
}

TEST_F(EventLoopTest, EveryReturnOfSelectIsLoggedAndAFailureEndsTheLoop) {
  Pipe p;
  NamedEvent named{"closed", {}};
  Watch(named, p, true);
  p.MakeReadable();
  LogCapture log;
  ASSERT_EQ(ImsEventLoopPass(), 0);
  // A watched descriptor that was closed makes select() fail with EBADF.
  int fd = p.readFd();
  close(fd);
  errno = 0;
  EXPECT_EQ(ImsEventLoopPass(), -1);
  // The caller reports the loop's end with errno: it still holds select()'s error after the two lines.
  EXPECT_EQ(errno, EBADF);
  std::vector<std::pair<int, std::string>> lines;
  for (const LogCapture::Line& line : log.Lines()) lines.emplace_back(line.priority, line.text);
  const std::vector<std::pair<int, std::string>> expected = {
      {ANDROID_LOG_ERROR, "ImsEventLoop: select (1)"},
      {ANDROID_LOG_ERROR, "ImsEventLoop: select (-1)"},
      {ANDROID_LOG_ERROR, "imsEvent: select error (" + std::to_string(EBADF) + ")"},
  };
  EXPECT_EQ(lines, expected);
  ImsEventDel(&named.event);
  p.fds[0] = open("/dev/null", O_RDONLY);  // so that the Pipe closes something of its own
}

// select()'s set holds descriptors below FD_SETSIZE only: one at or above it is never put into the set (that
// would write past it) and is not watched; the refusal is logged at the error priority.
TEST_F(EventLoopTest, ADescriptorAtOrAboveFdSetsizeIsNotWatched) {
  struct rlimit limit;
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
  struct rlimit raised = limit;
  if (raised.rlim_cur < FD_SETSIZE + 2) raised.rlim_cur = FD_SETSIZE + 2;
  if (raised.rlim_max < raised.rlim_cur) raised.rlim_max = raised.rlim_cur;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &raised), 0) << "needs room for descriptor " << FD_SETSIZE;
  Pipe p, low;
  ASSERT_EQ(dup2(p.readFd(), FD_SETSIZE), FD_SETSIZE);
  NamedEvent lowEvent{"low", {}};
  Watch(lowEvent, low, true);
  int nfds = ImsEventNfds();
  NamedEvent high{"high", {}};
  LogCapture log;
  ImsEventSet(&high.event, FD_SETSIZE, true, Record, &high);
  ImsEventAdd(&high.event);
  EXPECT_EQ(high.event.index, -1);
  EXPECT_EQ(ImsEventNfds(), nfds);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].priority, ANDROID_LOG_ERROR);
  EXPECT_EQ(log.Lines()[0].text, "ImsEventAdd: descriptor " + std::to_string(FD_SETSIZE) +
                                     " outside select()'s set (0 to " + std::to_string(FD_SETSIZE - 1) + ")");
  ImsEventDel(&high.event);
  // The low event is still watched in its slot and fires alone.
  p.MakeReadable();
  low.MakeReadable();
  ASSERT_EQ(ImsEventLoopPass(), 0);
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].name, "low");
  ImsEventDel(&lowEvent.event);
  close(FD_SETSIZE);
  setrlimit(RLIMIT_NOFILE, &limit);
}

// No dispatch thread runs here, so the wake-up pipe does not exist: its ends read -1 and a wake writes nowhere,
// not even to descriptor 0, where a descriptor left at zero would point.
TEST_F(EventLoopTest, AWakeBeforeThePipeExistsWritesNowhere) {
  EXPECT_EQ(ImsWakePipeReadFd(), -1);
  EXPECT_EQ(ImsWakePipeWriteFd(), -1);
  Pipe atZero;
  int savedStdin = dup(STDIN_FILENO);
  ASSERT_EQ(dup2(atZero.fds[1], STDIN_FILENO), STDIN_FILENO);
  ImsWakeEventLoop();
  dup2(savedStdin, STDIN_FILENO);
  close(savedStdin);
  int queued = -1;
  ASSERT_EQ(ioctl(atZero.readFd(), FIONREAD, &queued), 0);
  EXPECT_EQ(queued, 0);
}

// A callback may delete the event of another that is already pending in the same pass: the pending event is
// still called in that pass (deleting only unwatches).
imsEvent* g_other = nullptr;
void DeleteOther(int fd, short flags, void* param) {
  Record(fd, flags, param);
  ImsEventDel(g_other);
}

TEST_F(EventLoopTest, ACallbackDeletingAPendingEventDoesNotUnlinkIt) {
  Pipe a, b;
  NamedEvent deleter{"deleter", {}};
  NamedEvent victim{"victim", {}};
  Watch(deleter, a, true, DeleteOther);
  Watch(victim, b, true);
  g_other = &victim.event;
  a.MakeReadable();
  b.MakeReadable();
  ASSERT_EQ(ImsEventLoopPass(), 0);
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[1].name, "victim");
  EXPECT_EQ(g_calls[1].index, -1);
  ImsEventDel(&deleter.event);
}

}  // namespace
