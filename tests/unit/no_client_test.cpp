// With no client connected (as before the first connection), frames are built and dropped without a line.
#include <android/log.h>
#include <gtest/gtest.h>

#include "core/callbacks.h"
#include "core/client.h"
#include "stack/general_response.h"
#include "tests/support/stack_fixture.h"

namespace {

class NoClientTest : public StackFixture {};

TEST_F(NoClientTest, FramesAreDroppedSilently) {
  ASSERT_LT(ImsClientFd(), 0);
  char frame[16] = {};
  EXPECT_EQ(ImsSendToClient(frame, sizeof frame), -1);
  // Even one over the limit: no client is tested first.
  EXPECT_EQ(ImsSendToClient(nullptr, 40000), -1);
  ExpectLog({});

  ImsData event(10020);
  IMS_onNotify(&event);
  GeneralResponseData answer(103, 1, 0, 0, "", 0);
  IMS_onResponse(5, &answer);
  // Only the builders' and the callback's own lines: nothing about the dropped frames.
  ExpectLog({{ANDROID_LOG_VERBOSE, "NotifyCallPublishStatus()"},
             {ANDROID_LOG_ERROR, "IMS_onResponse() Resp Id:103"},
             {ANDROID_LOG_INFO, "ResponseGeneralResponse()"},
             {ANDROID_LOG_INFO, "ResponseGeneralResponse() handle:1"}});
}

}  // namespace
