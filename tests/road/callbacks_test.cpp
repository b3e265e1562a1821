// The stack's two callbacks through rows 103 and 10020: the frame of each answer and event, and every way a
// callback sends nothing.
#include <gtest/gtest.h>

#include "core/callbacks.h"
#include "core/notify_table.h"
#include "stack/general_response.h"
#include "tests/support/in_process_daemon.h"
#include "tests/support/log_capture.h"
#include "tests/support/wire.h"
#include "vyx_test.h"

namespace {

using wire::Len;
using wire::Var;

class CallbacksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    daemon_ = &InProcessDaemon::Get();
    vyxtest::Reset();
    daemon_->Drain();
    log_.Clear();  // start-up's lines
    // The level is a global that one test changes; TearDown puts it back even after a failed
    // assertion, so later tests log as before.
    savedLogLevel_ = logLevel;
  }
  void TearDown() override {
    vyxtest::Reset();
    logLevel = savedLogLevel_;
  }

  InProcessDaemon* daemon_ = nullptr;
  LogCapture log_;
  int savedLogLevel_ = 0;
};

TEST_F(CallbacksTest, ARequestIsAnsweredByTheStackWithAResponseFrame) {
  imsCommonStruc::Request request;
  request.set_reqid(imsCommonStruc::ID_UA_DELETION);
  request.mutable_requestuadeletion()->set_handle(7);
  // The token comes back unchanged in the answer's frame, which is how a client pairs the two.
  ASSERT_TRUE(daemon_->Send(request, 0xfeedf00d));

  Frame frame;
  ASSERT_TRUE(daemon_->Read(&frame));
  EXPECT_EQ(frame.size, frame.message.size() + 8);
  EXPECT_EQ(frame.kind, 1u);
  EXPECT_EQ(frame.token, 0xfeedf00du);
  imsCommonStruc::Response response;
  ASSERT_TRUE(response.ParseFromString(frame.message));
  EXPECT_EQ(response.resid(), imsCommonStruc::ID_UA_DELETION);
  ASSERT_TRUE(response.has_generalresponse());
  EXPECT_TRUE(log_.Contains("IMS_onResponse() Resp Id:103"));
}

struct GeneralCase {
  const char* name;
  int handle, result, reason;
  std::string errorStr;
  int sipError;
  // Expected presence and values.
  bool hasErrorStr, hasSipError;
  // Compared byte for byte, so field order, an extra field or a reason outside the enum shows up,
  // which the two presence checks alone would miss.
  std::string expectedBytes;  // the GeneralResponse sub-message on the wire
};

TEST_F(CallbacksTest, GeneralResponseCarriesWhatTheStackReports) {
  // Text is absent when empty, and the SIP error when 0 or -1. Handle -1 must travel as
  // 0xffffffff, a five-byte varint, not sign-extended to ten bytes.
  const GeneralCase cases[] = {
      {"outcome only", 0x2a, 0, 0, "", 0, false, false, Var(1, 0x2a) + Var(2, 0) + Var(3, 0)},
      {"sip error and text", 0x2a, 1, 6, "Busy", 486, true, true,
       Var(1, 0x2a) + Var(2, 1) + Var(3, 6) + Var(4, 486) + Len(5, "Busy")},
      {"sip error -1 is absent", 3, 0, 2, "", -1, false, false, Var(1, 3) + Var(2, 0) + Var(3, 2)},
      {"reason outside its enum is sent", 3, 0, 9, "", 0, false, false, Var(1, 3) + Var(2, 0) + Var(3, 9)},
      {"negative handle keeps its bits", -1, 0, 0, "", 0, false, false,
       Var(1, 0xffffffffu) + Var(2, 0) + Var(3, 0)},
  };
  for (const GeneralCase& c : cases) {
    SCOPED_TRACE(c.name);
    GeneralResponseData record(103, c.handle, c.result, c.reason, c.errorStr, c.sipError);
    ASSERT_TRUE(vyxtest::DeliverResponse(55, &record));
    Frame frame;
    ASSERT_TRUE(daemon_->Read(&frame));
    EXPECT_EQ(frame.kind, 1u);
    EXPECT_EQ(frame.token, 55u);
    EXPECT_EQ(frame.size, frame.message.size() + 8);
    // Resid 103, then the GeneralResponse in field 2.
    EXPECT_EQ(frame.message, Var(1, 103) + Len(2, c.expectedBytes));
    imsCommonStruc::Response response;
    ASSERT_TRUE(response.ParseFromString(frame.message));
    EXPECT_EQ(response.generalresponse().has_errorstr(), c.hasErrorStr);
    EXPECT_EQ(response.generalresponse().has_siperror(), c.hasSipError);
  }
  // The handle is logged in hex. The log is not cleared between cases, so the first two supply
  // this line.
  EXPECT_TRUE(log_.Contains("ResponseGeneralResponse() handle:2a"));
}

TEST_F(CallbacksTest, PublishStatusIsANotifyHoldingItsIdAlone) {
  ImsData record(10020);
  ASSERT_TRUE(vyxtest::DeliverNotify(&record));
  Frame frame;
  ASSERT_TRUE(daemon_->Read(&frame));
  EXPECT_EQ(frame.kind, 2u);
  // An event answers no request, so its token is 0.
  EXPECT_EQ(frame.token, 0u);
  EXPECT_EQ(frame.size, frame.message.size() + 8);
  EXPECT_EQ(frame.message, Var(1, 10020));
  imsCommonStruc::Notify notify;
  ASSERT_TRUE(notify.ParseFromString(frame.message));
  EXPECT_EQ(notify.notifyid(), imsCommonStruc::ID_CALL_PUBLISH_STATUS);
  EXPECT_TRUE(log_.Contains("NotifyCallPublishStatus()"));
}

TEST_F(CallbacksTest, NullRecordsAreDroppedWithoutALine) {
  // A true result does not mean that a frame was sent; only Quiet() below shows that.
  ASSERT_TRUE(vyxtest::DeliverResponse(1, nullptr));
  ASSERT_TRUE(vyxtest::DeliverNotify(nullptr));
  EXPECT_TRUE(daemon_->Quiet());
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(CallbacksTest, IdsWithoutARowSendNothingAndAddNoRow) {
  // Sizes are taken first because a lookup that inserts missing keys, as std::map's operator[]
  // does, would grow the tables.
  size_t notifyRows = NotifyMap().size();
  size_t commandRows = CommandMap().size();
  GeneralResponseData answer(100, 1, 0, 0, "", 0);
  ASSERT_TRUE(vyxtest::DeliverResponse(1, &answer));
  ImsData event(20000);
  ASSERT_TRUE(vyxtest::DeliverNotify(&event));
  // Row 0 has no builder.
  ImsData zero(0);
  ASSERT_TRUE(vyxtest::DeliverNotify(&zero));
  GeneralResponseData zeroAnswer(0, 1, 0, 0, "", 0);
  ASSERT_TRUE(vyxtest::DeliverResponse(1, &zeroAnswer));
  EXPECT_TRUE(daemon_->Quiet());
  EXPECT_EQ(NotifyMap().size(), notifyRows);
  EXPECT_EQ(CommandMap().size(), commandRows);
  EXPECT_TRUE(log_.Contains("IMS_onResponse() Resp Id:100"));
  // An id that has no builder is dropped silently; the failure line is kept for builders that
  // return a negative result.
  EXPECT_FALSE(log_.AnyLineHolds("Response function failure"));
}

int FailingResponse(uint32_t, imsCommonStruc::Response& response, ImsData*) {
  // The id is set before failing, so a caller that ignored the result would have a message to
  // send.
  response.set_resid(imsCommonStruc::ID_UA_DELETION);
  return -1;
}
int FailingNotify(imsCommonStruc::Notify& notify, ImsData*) {
  notify.set_notifyid(imsCommonStruc::ID_CALL_PUBLISH_STATUS);
  return -2;
}

TEST_F(CallbacksTest, ANegativeBuilderResultIsLoggedAndSendsNothing) {
  ImsData record(103);
  // Rows made on the spot put the failing builders in place without touching the shared tables.
  ImsRespond(CommandInfo{103, nullptr, FailingResponse}, 9, &record);
  ImsData event(10020);
  ImsNotify(NotifyInfo{10020, FailingNotify}, &event);
  EXPECT_EQ(log_.Count("Response function failure: 103"), 1u);
  // Notifications log the same "Response" wording, so only the id tells the two lines apart.
  EXPECT_EQ(log_.Count("Response function failure: 10020"), 1u);
  EXPECT_TRUE(daemon_->Quiet());
}

TEST_F(CallbacksTest, TheNotifyEntryLineIsADebugLine) {
  ImsData record(10020);
  Frame frame;
  logLevel = 1;
  vyxtest::DeliverNotify(&record);
  // Reading the frame proves the delivery went through, so the missing line is due to the level
  // alone.
  ASSERT_TRUE(daemon_->Read(&frame));
  EXPECT_FALSE(log_.Contains("IMS_onNotify() Notify Id:10020"));
  logLevel = 2;
  vyxtest::DeliverNotify(&record);
  ASSERT_TRUE(daemon_->Read(&frame));
  EXPECT_EQ(log_.Count("IMS_onNotify() Notify Id:10020"), 1u);
}

}  // namespace
