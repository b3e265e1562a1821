// Registration with the stack happens once per process.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/client.h"
#include "core/startup.h"
#include "tests/support/in_process_daemon.h"
#include "tests/support/log_capture.h"

namespace {

TEST(RegisterTest, ASecondCallChangesNothingButItsTwoLines) {
  InProcessDaemon& daemon = InProcessDaemon::Get();
  int client = ImsClientFd();
  int listenFd = g_listenFd;
  LogCapture log;
  ImsRegister();
  // The dispatch thread may be logging its own lines meanwhile: look at this call's lines only.
  std::vector<std::string> texts = log.Texts();
  texts.erase(std::remove_if(texts.begin(), texts.end(),
                             [](const std::string& t) { return t.rfind("ImsEventLoop", 0) == 0 || t == "new connection"; }),
              texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"ImsRegister has been called more than once.", "Subsequent call ignored"}));
  EXPECT_EQ(ImsClientFd(), client);
  EXPECT_EQ(g_listenFd, listenFd);

  // The daemon still serves its client.
  imsCommonStruc::Request request;
  request.set_reqid(imsCommonStruc::ID_UA_DELETION);
  request.mutable_requestuadeletion()->set_handle(1);
  ASSERT_TRUE(daemon.Send(request, 21));
  Frame frame;
  ASSERT_TRUE(daemon.Read(&frame));
  EXPECT_EQ(frame.token, 21u);
}

}  // namespace
