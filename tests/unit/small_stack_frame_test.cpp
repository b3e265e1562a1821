// Framing on the stack library's threads, whose stack sizes are the library's choice, not the daemon's.
#include <gtest/gtest.h>

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "core/callbacks.h"
#include "core/frame.h"
#include "stack/general_response.h"
#include "tests/support/stack_fixture.h"

namespace {

class SmallStackFrameTest : public StackFixture {};

struct SmallStackRun {
  size_t small = 0;
  size_t large = 0;
  size_t over = 0;
};

// Builds and sends (to no client: the frames are dropped after they were built) a small frame, one that fills
// the frame limit and one over it, through the response callback and through ImsSendFrame.
void* SendFrames(void* arg) {
  auto* run = static_cast<SmallStackRun*>(arg);
  GeneralResponseData small(103, 1, 0, 0, "small", 0);
  IMS_onResponse(1, &small);
  GeneralResponseData over(103, 2, 0, 0, std::string(40000, 'o'), 0);
  IMS_onResponse(2, &over);

  imsCommonStruc::Response response;
  response.set_resid(imsCommonStruc::ID_UA_DELETION);
  response.mutable_generalresponse()->set_errorstr("x");
  run->small = ImsSendFrame(response, kFrameKindResponse, 3);
  response.mutable_generalresponse()->set_errorstr(std::string(32746, 'l'));
  run->large = ImsSendFrame(response, kFrameKindResponse, 4);
  response.mutable_generalresponse()->set_errorstr(std::string(40000, 'o'));
  run->over = ImsSendFrame(response, kFrameKindResponse, 5);
  return nullptr;
}

// 32 KiB, or the platform's smallest thread stack where that is larger (glibc on arm64 allows no less than
// 128 KiB, for its 64 KiB pages).
size_t SmallStackSize() {
  long minimum = sysconf(_SC_THREAD_STACK_MIN);
  return std::max<size_t>(32 * 1024, minimum > 0 ? static_cast<size_t>(minimum) : 0);
}

TEST_F(SmallStackFrameTest, FramesAreBuiltAndSentOnAThreadWith32KiBOfStackOrThePlatformMinimum) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  ASSERT_EQ(pthread_attr_setstacksize(&attr, SmallStackSize()), 0);
  // A wide guard, so that overrunning the stack faults instead of writing into a neighbouring mapping.
  ASSERT_EQ(pthread_attr_setguardsize(&attr, 256 * 1024), 0);
  SmallStackRun run;
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attr, SendFrames, &run), 0);
  pthread_attr_destroy(&attr);
  ASSERT_EQ(pthread_join(thread, nullptr), 0);

  // Resid (2 bytes), GeneralResponse's tag and length (1 + 1), ErrorStr's tag and length (1 + 1), the text.
  EXPECT_EQ(run.small, kFrameHeaderLength + 2 + 2 + 2 + 1);
  // The same with three-byte lengths: exactly the frame limit.
  EXPECT_EQ(run.large, kFrameHeaderLength + 2 + 4 + 4 + 32746);
  EXPECT_EQ(run.large, 32768u);
  EXPECT_EQ(run.over, kFrameHeaderLength + 2 + 4 + 4 + 40000);
  EXPECT_EQ(log_.Count("IMS_onResponse() Resp Id:103"), 2u);
}

}  // namespace
