// SIP dialogs over the daemon's own socket: request 1200 answered with its own response frame, and a SIP
// message notification too large for a frame dropped while the daemon goes on serving.
#include <gtest/gtest.h>

#include "core/frame.h"
#include "services/registration/sip_dialog.h"
#include "stack/sip_dialog.h"
#include "tests/support/in_process_daemon.h"
#include "tests/support/log_capture.h"
#include "vyx_test.h"

namespace {

class SipDialogRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    daemon_ = &InProcessDaemon::Get();
    vyxtest::Reset();
    daemon_->Drain();
    log_.Clear();
  }
  void TearDown() override { vyxtest::Reset(); }

  InProcessDaemon* daemon_ = nullptr;
  LogCapture log_;
};

TEST_F(SipDialogRoadTest, SendSipIsAnsweredWithASipDialogResponseFrame) {
  imsCommonStruc::Request request;
  request.set_reqid(imsCommonStruc::ID_SIP_DIALOG_SEND_SIP);
  request.mutable_requestsendsip()->set_handle(0x4d2);
  request.mutable_requestsendsip()->set_sipmessage("MESSAGE sip:road@sample.invalid SIP/2.0\r\n\r\nroad-body");
  ASSERT_TRUE(daemon_->Send(request, 0xc0ffee12));

  Frame frame;
  ASSERT_TRUE(daemon_->Read(&frame));
  EXPECT_EQ(frame.kind, 1u);
  EXPECT_EQ(frame.token, 0xc0ffee12u);
  EXPECT_EQ(frame.size, frame.message.size() + 8);
  imsCommonStruc::Response response;
  ASSERT_TRUE(response.ParseFromString(frame.message));
  EXPECT_EQ(response.resid(), imsCommonStruc::ID_SIP_DIALOG_SEND_SIP);
  EXPECT_FALSE(response.has_generalresponse());
  ASSERT_TRUE(response.has_sipdialoggeneralresponse());
  // The stand-in answers with the request's handle, success and a reply text.
  EXPECT_EQ(response.sipdialoggeneralresponse().handle(), 0x4d2u);
  EXPECT_TRUE(response.sipdialoggeneralresponse().success());
  EXPECT_TRUE(response.sipdialoggeneralresponse().has_sipmessage());
  EXPECT_EQ(response.sipdialoggeneralresponse().sipmessage().rfind("SIP/2.0 ", 0), 0u);
  EXPECT_FALSE(log_.AnyLineHolds("road-body"));
}

TEST_F(SipDialogRoadTest, ASipMessageTooLargeForAFrameIsDroppedAndServingGoesOn) {
  const std::string text = "MESSAGE sip:big@sample.invalid SIP/2.0\r\n\r\n" + std::string(40000, 'b') + "big-tail";
  SipMessageData large(10003, 0x77, 1, 0, text);
  // The frame the daemon would have written: the header and the notification.
  imsCommonStruc::Notify expected;
  ASSERT_EQ(NotifySipMessage(expected, &large), 0);
  const size_t frameLength = kFrameHeaderLength + expected.ByteSizeLong();
  ASSERT_GT(frameLength, 32768u);

  log_.Clear();
  ASSERT_TRUE(vyxtest::DeliverNotify(&large));
  EXPECT_TRUE(log_.Contains("IMS: packet larger than 32768 (" + std::to_string(frameLength) + ")"));
  EXPECT_TRUE(daemon_->Quiet());
  EXPECT_FALSE(log_.AnyLineHolds("big-tail"));

  // The connection is intact: a request is answered and a small notification arrives whole.
  imsCommonStruc::Request request;
  request.set_reqid(imsCommonStruc::ID_OPEN_SIP_DIALOG);
  request.mutable_requestopensipdialog()->set_isrequired(true);
  ASSERT_TRUE(daemon_->Send(request, 0x1201));
  Frame frame;
  ASSERT_TRUE(daemon_->Read(&frame));
  EXPECT_EQ(frame.kind, 1u);
  EXPECT_EQ(frame.token, 0x1201u);
  imsCommonStruc::Response response;
  ASSERT_TRUE(response.ParseFromString(frame.message));
  EXPECT_EQ(response.resid(), imsCommonStruc::ID_OPEN_SIP_DIALOG);
  EXPECT_TRUE(response.has_generalresponse());

  SipMessageData small(10003, 0x78, 0, 1, "SIP/2.0 200 OK\r\n\r\n");
  ASSERT_TRUE(vyxtest::DeliverNotify(&small));
  ASSERT_TRUE(daemon_->Read(&frame));
  EXPECT_EQ(frame.kind, 2u);
  EXPECT_EQ(frame.token, 0u);
  imsCommonStruc::Notify notify;
  ASSERT_TRUE(notify.ParseFromString(frame.message));
  EXPECT_EQ(notify.notifyid(), imsCommonStruc::ID_SIP_MESSAGE);
  EXPECT_EQ(notify.sipmessage().handle(), 0x78u);
  EXPECT_EQ(notify.sipmessage().sipmessage(), "SIP/2.0 200 OK\r\n\r\n");
}

}  // namespace
