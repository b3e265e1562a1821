// Mid-call requests through intake to the record the stack receives: every slot in its place, absent fields
// at their defaults, the fields that are not passed on passed nowhere; the hold, resume and camera lines
// written after the hand-over from the handler's own values; and 208, 210 and 211 doing nothing at all.
#include <gtest/gtest.h>

#include <android/log.h>

#include <memory>
#include <string>
#include <vector>

#include "stack/mid_call.h"
#include "tests/support/stack_fixture.h"
#include "tests/support/wire.h"

namespace {

using wire::Int32;
using wire::Len;
using wire::Var;

class MidCallRequestTest : public StackFixture {
 protected:
  // The fixture's intake and take, under a token made from the id.
  template <typename T>
  std::unique_ptr<T> DispatchWireAndTake(int id, int field, const std::string& subMessage) {
    return StackFixture::DispatchWireAndTake<T>(id, field, subMessage, 0x30000000u + static_cast<uint32_t>(id));
  }
};

// Hold and resume of a call and of its video.

struct SessionRow {
  int id;
  int field;  // of the envelope
  const char* handler;
};
const SessionRow kSessionRows[] = {
    {203, 25, "DispatchHoldCall"},
    {204, 26, "DispatchResumeCall"},
    {219, 33, "DispatchHoldVideo"},
    {220, 34, "DispatchResumeVideo"},
};

TEST_F(MidCallRequestTest, HoldAndResumePassTheSessionAloneAndLogIt) {
  struct Case {
    const char* name;
    std::string subMessage;
    int session;
  };
  const Case cases[] = {
      {"Handle 7, Session 3: the handle is passed nowhere", Var(1, 7) + Var(2, 3), 3},
      {"a session above 2^31 keeps its bits", Var(1, 7) + Var(2, 0x80000003u), static_cast<int>(0x80000003u)},
      {"no sub-message: session 0", "", 0},
  };
  for (const SessionRow& row : kSessionRows) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(row.handler) + ": " + c.name);
      std::unique_ptr<CallSessionId> record = DispatchWireAndTake<CallSessionId>(row.id, row.field, c.subMessage);
      ASSERT_TRUE(record);
      EXPECT_EQ(record->session, c.session);
      EXPECT_EQ(record->setExtraHeaderCalls, 0);
      EXPECT_TRUE(record->extraHeader.empty());
      ExpectLog({{ANDROID_LOG_INFO, std::string(row.handler) + "() session: " + std::to_string(c.session)}});
    }
  }
}

// The lines of hold, resume and the camera follow the hand-over, and print the request's values: the stack
// given the record finds no line yet, and what it does to the record shows nowhere. With capture off the
// stand-in deletes the record inside OnRequest, so a read of it afterwards is a use after free, which the
// sanitizer build reports.
TEST_F(MidCallRequestTest, PostCallLinesFollowTheStackCallAndPrintTheRequestsOwnValues) {
  struct Case {
    const char* name;
    std::string request;
    std::string line;
  };
  std::vector<Case> cases;
  for (const SessionRow& row : kSessionRows) {
    cases.push_back({row.handler, Var(1, row.id) + Len(row.field, Var(1, 7) + Var(2, 3)),
                     std::string(row.handler) + "() session: 3"});
  }
  cases.push_back({"DispatchStartCamera", Var(1, 223) + Len(97, Var(1, 7) + Var(2, 3) + Var(3, 2)),
                   "DispatchStartCamera() cameraId: 2"});
  cases.push_back({"DispatchStopCamera", Var(1, 226) + Len(98, Var(1, 7)), "DispatchStopCamera()"});

  vyxtest::SetCapture(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int calls = 0;
    bool lineBeforeTheCall = true;
    vyxtest::SetAnswerer([&](unsigned int, ImsData& record) {
      ++calls;
      lineBeforeTheCall = !log_.Lines().empty();
      // The stack owns the record now and may change it: the line must not show this.
      if (auto* session = dynamic_cast<CallSessionId*>(&record)) session->session = -99;
      if (auto* camera = dynamic_cast<StartCamera*>(&record)) camera->camera = -99;
    });
    DispatchWire(c.request);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(lineBeforeTheCall) << "a line was written before the stack call";
    ExpectLog({{ANDROID_LOG_INFO, c.line}});
  }
}

// Every handler with a full request while the stand-in deletes each record inside OnRequest: nothing is read
// from a record after the hand-over (the sanitizer build checks it), and each writes its own line.
TEST_F(MidCallRequestTest, EveryHandlerRunsCleanWhenTheStackDeletesTheRecordAtOnce) {
  struct Case {
    int id;
    std::string subMessage;  // field `field` of the envelope
    int field;
    std::string line;
  };
  const std::string body = Len(1, "application/dtmf-relay") + Len(2, "Signal=5");
  const Case cases[] = {
      {203, Var(1, 1) + Var(2, 2), 25, "DispatchHoldCall() session: 2"},
      {204, Var(1, 1) + Var(2, 2), 26, "DispatchResumeCall() session: 2"},
      {219, Var(1, 1) + Var(2, 2), 33, "DispatchHoldVideo() session: 2"},
      {220, Var(1, 1) + Var(2, 2), 34, "DispatchResumeVideo() session: 2"},
      {206, Var(1, 1) + Var(2, 1) + Var(3, 2) + Var(4, 3) + Len(5, "codec"), 23, "DispatchUpdateCall()"},
      {216, Var(1, 1) + Var(2, 2) + Var(3, 3), 30, "DispatchModifyCallType()"},
      {217, Var(1, 1) + Var(2, 2) + Var(3, 3) + Var(4, 4), 31, "DispatchReplyModifyCallType()"},
      {221, Var(1, 1) + Var(4, 2), 35, "DispatchRejectModifyCallType()"},
      {207, Var(1, 1) + Var(2, 2) + Var(3, 3), 204, "DispatchSendDtmf()"},
      {229, Var(1, 1) + Var(2, 2) + Var(3, 3) + Len(4, body), 103, "DispatchSendInfo()"},
      {223, Var(1, 1) + Var(2, 2) + Var(3, 3), 97, "DispatchStartCamera() cameraId: 3"},
      {226, Var(1, 1), 98, "DispatchStopCamera()"},
      {225, Var(1, 1) + Len(2, "speaker"), 102, "DispatchUpdateAudioInterface()"},
  };
  vyxtest::SetCapture(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    DispatchWire(Var(1, c.id) + Len(c.field, c.subMessage));
    ExpectLog({{ANDROID_LOG_INFO, c.line}});
  }
}

// Request 206.

TEST_F(MidCallRequestTest, UpdateCallFillsEverySlot) {
  struct Case {
    const char* name;
    std::string update;  // field 23 of the envelope, or nothing
    int session, action, codecType, cause;
    std::string reasonText;
  };
  const Case cases[] = {
      {"a distinct value in every field", Var(1, 0x206) + Var(2, 1) + Var(3, 2) + Var(4, 0x2064) + Len(5, "reason-5"),
       0x206, 1, 2, 0x2064, "reason-5"},
      {"only Session and Action: codec 0, cause 0, an empty text", Var(1, 0x207) + Var(2, 1), 0x207, 1, 0, 0, ""},
      // The parser sets the value aside among the unknown fields: the record gets REINVITE_ONLY.
      {"Action 2 is not taken", Var(1, 0x208) + Var(2, 2) + Var(3, 1), 0x208, 0, 1, 0, ""},
      {"CodecType 3 is not taken", Var(1, 0x209) + Var(2, 1) + Var(3, 3), 0x209, 1, 0, 0, ""},
      {"session and cause above 2^31 keep their bits", Var(1, 0xfffffffeu) + Var(4, 0x80000004u), -2, 0, 0,
       static_cast<int>(0x80000004u), ""},
      {"no RequestUpdateCall", "", 0, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CallUpdateData> record = DispatchWireAndTake<CallUpdateData>(206, 23, c.update);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->session, c.session);
    EXPECT_EQ(record->action, c.action);
    EXPECT_EQ(record->codecType, c.codecType);
    EXPECT_EQ(record->cause, c.cause);
    EXPECT_EQ(record->reasonText, c.reasonText);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchUpdateCall()"}});
  }
}

// Requests 216, 217 and 221.

TEST_F(MidCallRequestTest, ModifyCallTypePassesSessionAndBothTypes) {
  struct Case {
    const char* name;
    std::string modify;  // field 30 of the envelope, or nothing
    int session, oldType, newType;
  };
  const Case cases[] = {
      {"every field", Var(1, 0x216) + Int32(2, 1) + Int32(3, 2), 0x216, 1, 2},
      {"negative types pass unchanged", Var(1, 0x80000216u) + Int32(2, -3) + Int32(3, -4),
       static_cast<int>(0x80000216u), -3, -4},
      {"no RequestModifyCallType", "", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<ModifyCallTypeData> record = DispatchWireAndTake<ModifyCallTypeData>(216, 30, c.modify);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->session, c.session);
    EXPECT_EQ(record->oldType, c.oldType);
    EXPECT_EQ(record->newType, c.newType);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchModifyCallType()"}});
  }
}

TEST_F(MidCallRequestTest, ReplyModifyCallTypePassesItsFourNumbers) {
  struct Case {
    const char* name;
    std::string reply;  // field 31 of the envelope, or nothing
    int session, requestedType, currentType, replyType;
  };
  const Case cases[] = {
      {"a distinct value in every field", Var(1, 0x217) + Int32(2, 5) + Int32(3, 6) + Int32(4, 7), 0x217, 5, 6, 7},
      {"negative types pass unchanged", Var(1, 1) + Int32(2, -1) + Int32(3, -2) + Int32(4, -3), 1, -1, -2, -3},
      {"no RequestReplyModifyCallType", "", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<ReplyModifyCallType> record = DispatchWireAndTake<ReplyModifyCallType>(217, 31, c.reply);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->session, c.session);
    EXPECT_EQ(record->requestedType, c.requestedType);
    EXPECT_EQ(record->currentType, c.currentType);
    EXPECT_EQ(record->replyType, c.replyType);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchReplyModifyCallType()"}});
  }
}

TEST_F(MidCallRequestTest, RejectModifyCallTypeTakesTheReasonFromFieldFour) {
  struct Case {
    const char* name;
    std::string reject;  // field 35 of the envelope, or nothing
    int session, reason;
  };
  const Case cases[] = {
      {"Session and Reason", Var(1, 0x221) + Int32(4, 0x2214), 0x221, 0x2214},
      {"fields 2 and 3 are not the reason", Var(1, 0x222) + Var(2, 77) + Var(3, 88), 0x222, 0},
      {"a negative reason passes unchanged", Var(1, 1) + Int32(4, -6), 1, -6},
      {"no RequestRejectModifyCallType", "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<RejectModifyCallType> record = DispatchWireAndTake<RejectModifyCallType>(221, 35, c.reject);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->session, c.session);
    EXPECT_EQ(record->reason, c.reason);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchRejectModifyCallType()"}});
  }
}

// Request 207: the digit reaches the stack and no line.

TEST_F(MidCallRequestTest, SendDtmfPassesHandleSessionAndCode) {
  struct Case {
    const char* name;
    std::string dtmf;  // field 204 of the envelope, or nothing
    int handle, session, code;
  };
  const Case cases[] = {
      {"a distinct value in every field", Var(1, 0x2071) + Var(2, 0x2072) + Var(3, 11), 0x2071, 0x2072, 11},
      {"numbers above 2^31 keep their bits", Var(1, 0xffffffffu) + Var(2, 0x80000000u) + Var(3, 0xfffffffeu), -1,
       static_cast<int>(0x80000000u), -2},
      {"no RequestSendDtmf", "", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CallSendDtmf> record = DispatchWireAndTake<CallSendDtmf>(207, 204, c.dtmf);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->handle, c.handle);
    EXPECT_EQ(record->session, c.session);
    EXPECT_EQ(record->code, c.code);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchSendDtmf()"}});
  }
}

// Request 229.

TEST_F(MidCallRequestTest, SendInfoPassesItsBodyOnlyWhenTheRequestHasOne) {
  const std::string contents("Signal=5\0Duration=160", 21);
  struct Case {
    const char* name;
    std::string info;  // field 103 of the envelope, or nothing
    int handle, session, callType;
    bool hasContents;
    std::string mimeType, contents;
  };
  const Case cases[] = {
      {"no AdditionalContents: a null body", Var(1, 0x2291) + Var(2, 0x2292) + Var(3, 4), 0x2291, 0x2292, 4, false,
       "", ""},
      {"a body with a zero byte inside keeps both strings whole; RawContents stays behind",
       Var(1, 1) + Var(2, 2) + Var(3, 12) +
           Len(4, Len(1, "application/dtmf-relay") + Len(2, contents) + Len(3, std::string("\0raw", 4))),
       1, 2, 12, true, "application/dtmf-relay", contents},
      {"an empty AdditionalContents: a body of empty strings", Var(1, 3) + Var(2, 4) + Var(3, 0) + Len(4, ""), 3, 4,
       0, true, "", ""},
      {"CallType 13 is not taken; numbers above 2^31 keep their bits",
       Var(1, 0x80000001u) + Var(2, 0xfffffffdu) + Var(3, 13), static_cast<int>(0x80000001u), -3, 0, false, "", ""},
      {"no RequestSendInfo", "", 0, 0, 0, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CallSendInfo> record = DispatchWireAndTake<CallSendInfo>(229, 103, c.info);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->handle, c.handle);
    EXPECT_EQ(record->session, c.session);
    EXPECT_EQ(record->callType, c.callType);
    ASSERT_EQ(record->contents != nullptr, c.hasContents);
    if (record->contents != nullptr) {
      EXPECT_EQ(record->contents->mimeType, c.mimeType);
      EXPECT_EQ(record->contents->contents, c.contents);
    }
    ExpectLog({{ANDROID_LOG_INFO, "DispatchSendInfo()"}});
  }
}

// A body that reports its own destruction.
class WatchedContents : public AdditionalContents {
 public:
  explicit WatchedContents(bool* destroyed) : AdditionalContents("text/plain", "x"), destroyed_(destroyed) {}
  ~WatchedContents() override { *destroyed_ = true; }

 private:
  bool* destroyed_;
};

TEST(CallSendInfoTest, DeletingTheRecordDeletesItsBody) {
  bool destroyed = false;
  ImsData* record = new CallSendInfo(229, 1, 2, 3, std::make_unique<WatchedContents>(&destroyed));
  delete record;
  EXPECT_TRUE(destroyed);
}

// Requests 223, 226 and 225.

TEST_F(MidCallRequestTest, StartCameraPassesSessionAndCameraButNotTheHandle) {
  struct Case {
    const char* name;
    std::string start;  // field 97 of the envelope, or nothing
    int session, camera;
  };
  const Case cases[] = {
      {"Handle 7, Session 0x223, Camera 1", Var(1, 7) + Var(2, 0x223) + Var(3, 1), 0x223, 1},
      {"a camera above 2^31 keeps its bits", Var(2, 5) + Var(3, 0xffffffffu), 5, -1},
      {"no RequestStartCamera", "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<StartCamera> record = DispatchWireAndTake<StartCamera>(223, 97, c.start);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->session, c.session);
    EXPECT_EQ(record->camera, c.camera);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchStartCamera() cameraId: " + std::to_string(c.camera)}});
  }
}

TEST_F(MidCallRequestTest, StopCameraBuildsItsRecordWhateverTheRequestHolds) {
  const std::string cases[] = {
      Var(1, 226) + Len(98, Var(1, 9)),
      Var(1, 226),
      // Another request's sub-message beside it changes nothing.
      Var(1, 226) + Len(97, Var(1, 1) + Var(2, 2) + Var(3, 3)) + Len(98, ""),
  };
  for (const std::string& request : cases) {
    DispatchWire(request, 0x2260);
    uint32_t token = 0;
    std::unique_ptr<StopCamera> record = TakeOnlyRecord<StopCamera>(&token);
    ASSERT_TRUE(record);
    EXPECT_EQ(token, 0x2260u);
    EXPECT_EQ(record->GetId(), 226);
    EXPECT_EQ(record->reserved, -1);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchStopCamera()"}});
  }
}

TEST_F(MidCallRequestTest, UpdateAudioInterfacePassesHandleAndMode) {
  const std::string zeroMode("ear\0piece", 9);
  struct Case {
    const char* name;
    std::string audio;  // field 102 of the envelope, or nothing
    int handle;
    std::string mode;
  };
  const Case cases[] = {
      {"every field", Var(1, 0x225) + Len(2, "speaker"), 0x225, "speaker"},
      {"a mode with a zero byte inside keeps its length", Var(1, 1) + Len(2, zeroMode), 1, zeroMode},
      {"a handle above 2^31 keeps its bits", Var(1, 0xfffffff0u), -16, ""},
      {"no RequestUpdateAudioInterface", "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<AudioInterfaceData> record = DispatchWireAndTake<AudioInterfaceData>(225, 102, c.audio);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->handle, c.handle);
    EXPECT_EQ(record->mode, c.mode);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchUpdateAudioInterface()"}});
  }
}

// Requests 208, 210 and 211.

TEST_F(MidCallRequestTest, IgnoredRequestsLogNothingAndReachNoStack) {
  int calls = 0;
  vyxtest::SetAnswerer([&](unsigned int, ImsData&) { ++calls; });
  for (int id : {208, 210, 211}) {
    SCOPED_TRACE(id);
    // Alone, and with another request's sub-message beside it.
    DispatchWire(Var(1, id));
    DispatchWire(Var(1, id) + Len(25, Var(1, 7) + Var(2, 3)));
    EXPECT_TRUE(vyxtest::TakeRequests().empty());
    EXPECT_TRUE(log_.Lines().empty()) << "a line was logged";
  }
  EXPECT_EQ(calls, 0);
}

}  // namespace
