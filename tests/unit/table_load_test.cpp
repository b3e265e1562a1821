// The command and notify maps: filled once, then only searched. The stack may call back on its threads as
// soon as it is initialised, so a load after the first must leave the maps exactly as they are.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/command_table.h"
#include "core/notify_table.h"

namespace {

TEST(TableLoadTest, ALaterLoadChangesNothingWhileStackThreadsSearch) {
  LoadCommandMap();
  LoadNotifyMap();
  const CommandInfo* command = FindCommand(103);
  const NotifyInfo* notify = FindNotify(10001);
  ASSERT_NE(command, nullptr);
  ASSERT_NE(notify, nullptr);
  const size_t commands = CommandMap().size();
  const size_t notifies = NotifyMap().size();

  std::atomic<bool> stop{false};
  std::atomic<int> misses{0};
  std::thread searcher([&] {
    while (!stop.load()) {
      if (FindCommand(103) != command || FindNotify(10001) != notify) ++misses;
    }
  });
  for (int i = 0; i < 2000; ++i) {
    LoadCommandMap();
    LoadNotifyMap();
  }
  stop.store(true);
  searcher.join();

  EXPECT_EQ(misses.load(), 0);
  EXPECT_EQ(CommandMap().size(), commands);
  EXPECT_EQ(NotifyMap().size(), notifies);
  EXPECT_EQ(FindCommand(103), command);
  EXPECT_EQ(FindNotify(10001), notify);
}

}  // namespace
