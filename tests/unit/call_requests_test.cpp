// Requests 201, 202, 205, 214 and 218 through intake to the record the stack receives: every slot in its
// place, absent fields at their defaults, the extra SIP headers as the header map, bodies byte for byte, and
// nothing but the entry line in the log.
#include <gtest/gtest.h>

#include <android/log.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "stack/calls.h"
#include "tests/support/stack_fixture.h"
#include "tests/support/wire.h"

namespace {

using wire::Len;
using wire::Var;

using Headers = std::map<std::string, std::string>;
using Strings = std::vector<std::string>;

// Each test walks a table of cases: it sends one request through the fixture, takes the single
// record that comes out, and compares it slot by slot with what the case expects. Request 201 is
// tested twice, once from a message built with the generated setters and once from hand-written
// wire bytes; the other requests use wire bytes alone. A table row pairs the input with its
// expected values, so a change to one needs the matching change to the other. One further test
// needs no fixture: it deletes a record directly and checks that the reason it holds goes with it.
class CallRequestTest : public StackFixture {};

// Passing nullptr leaves the field absent, which is a different message from one whose field is
// set to an empty string.
void AddPair(imsCommonStruc::ExtraHeader* headers, const char* key, const char* value) {
  imsCommonStruc::ExtraHeader_Pair* pair = headers->add_pair();
  if (key != nullptr) pair->set_key(key);
  if (value != nullptr) pair->set_value(value);
}

// Request 201.

// What the record of a 201 must hold, slot by slot.
struct ExpectedSetup {
  // These defaults are an expectation in themselves: the case without RequestMakeCall compares the
  // record with an untouched ExpectedSetup, and the wire cases set only a few members. Changing a
  // default changes what those cases demand.
  int handle = 0;
  std::string peerUri, origUri, dispName, dialedNumber;
  int callType = 0, codec = 0, mode = 0, direction = 0;
  // Tells a missing body (null pointer) from a body whose strings are empty; mimeType and contents
  // are compared only when the record has a body.
  bool hasContents = false;
  std::string mimeType, contents;
  std::string cli, softphoneE911Pani;
  Headers extraHeaders;
  std::string alertInfo, photoRing;
  Strings ecscfList = {"ecscf-stack.sample.invalid"};  // the stand-in's constructor puts its own entry first
  int ecscfPort = 5060;                                 // the stand-in's own value
};

// Being a separate function, a failed ASSERT in here returns only to the calling test, which then
// goes on with its next check.
void ExpectSetup(const CallSetupData& record, const ExpectedSetup& expected) {
  EXPECT_EQ(record.GetId(), 201);
  // reserved and reservedText are compared with constants and have no member in ExpectedSetup,
  // because no request in these tests may alter them.
  EXPECT_EQ(record.reserved, -1);
  EXPECT_EQ(record.handle, expected.handle);
  EXPECT_EQ(record.peerUri, expected.peerUri);
  EXPECT_EQ(record.origUri, expected.origUri);
  EXPECT_EQ(record.dispName, expected.dispName);
  EXPECT_EQ(record.dialedNumber, expected.dialedNumber);
  EXPECT_EQ(record.reservedText, "");
  EXPECT_EQ(record.callType, expected.callType);
  EXPECT_EQ(record.codec, expected.codec);
  EXPECT_EQ(record.mode, expected.mode);
  EXPECT_EQ(record.direction, expected.direction);
  // Compares presence first, so that a body the case does not expect stops the comparison here,
  // before its strings are looked at.
  ASSERT_EQ(record.contents != nullptr, expected.hasContents);
  if (record.contents != nullptr) {
    EXPECT_EQ(record.contents->mimeType, expected.mimeType);
    EXPECT_EQ(record.contents->contents, expected.contents);
  }
  EXPECT_EQ(record.cli, expected.cli);
  EXPECT_EQ(record.softphoneE911Pani, expected.softphoneE911Pani);
  EXPECT_EQ(record.extraHeaders, expected.extraHeaders);
  EXPECT_EQ(record.alertInfo, expected.alertInfo);
  EXPECT_EQ(record.photoRing, expected.photoRing);
  EXPECT_EQ(record.ecscfList, expected.ecscfList);
  EXPECT_EQ(record.ecscfPort, expected.ecscfPort);
}

// A 201 with a distinct value in every field the stack receives.
imsCommonStruc::Request FullMakeCall() {
  imsCommonStruc::Request request;
  request.set_reqid(imsCommonStruc::ID_MAKE_CALL);
  imsCommonStruc::Request_RequestMakeCall* call = request.mutable_requestmakecall();
  call->set_handle(0x201);
  call->set_peeruri("sip:peer-2@ims.sample.invalid");
  // The numeric slots all differ (513, 7, 2, 5, 6 and 5070), so two slots swapped on the way to
  // the record would show up as a mismatch.
  call->set_calltype(imsCommonStruc::CALL_TYPE_7);
  call->set_codec(imsCommonStruc::CODEC_TYPE_2);
  call->set_mode(5);
  call->set_direction(6);
  // The first entry is repeated on purpose: a list that dropped duplicates or sorted its entries
  // would not match the expected one.
  call->add_ecscflist("ecscf-9a.sample.invalid");
  call->add_ecscflist("ecscf-9b.sample.invalid");
  call->add_ecscflist("ecscf-9a.sample.invalid");
  call->set_ecscfport(5070);
  call->mutable_additionalcontents()->set_mimetype("application/sdp");
  call->mutable_additionalcontents()->set_contents("v=0 body-11");
  call->set_origuri("sip:orig-12@ims.sample.invalid");
  call->set_dispname("Display 13");
  call->set_dialednumber("0155501414");
  call->set_cli("cli-15");
  call->set_softphonee911pani("pani-16");
  // X-A comes twice with different values, so the map shows which one was kept: "1" if the first
  // pair wins, "3" if the last does.
  AddPair(call->mutable_additionalsipheaders(), "X-A", "1");
  AddPair(call->mutable_additionalsipheaders(), "X-B", "2");
  AddPair(call->mutable_additionalsipheaders(), "X-A", "3");
  call->set_alertinfo("alert-18");
  call->set_photoring("photo-19");
  return request;
}

// The counterpart of FullMakeCall(): a value changed there must be changed here too, since most
// cases below start from copies of both.
ExpectedSetup FullMakeCallRecord() {
  ExpectedSetup e;
  e.handle = 0x201;
  e.peerUri = "sip:peer-2@ims.sample.invalid";
  e.callType = 7;
  e.codec = 2;
  e.mode = 5;
  e.direction = 6;
  // Four entries: the one from the constructor, then the three of the request in their order, the
  // repeated one included.
  e.ecscfList = {"ecscf-stack.sample.invalid", "ecscf-9a.sample.invalid", "ecscf-9b.sample.invalid",
                 "ecscf-9a.sample.invalid"};
  e.ecscfPort = 5070;
  e.hasContents = true;
  e.mimeType = "application/sdp";
  e.contents = "v=0 body-11";
  e.origUri = "sip:orig-12@ims.sample.invalid";
  e.dispName = "Display 13";
  e.dialedNumber = "0155501414";
  e.cli = "cli-15";
  e.softphoneE911Pani = "pani-16";
  // Three pairs went in and two entries remain, because the second X-A is dropped.
  e.extraHeaders = {{"X-A", "1"}, {"X-B", "2"}};
  e.alertInfo = "alert-18";
  e.photoRing = "photo-19";
  return e;
}

// Apart from the request without a RequestMakeCall, each case takes the full request and its
// record and changes only what its name tells, so the comparison also proves that the other slots
// stay unaffected.
TEST_F(CallRequestTest, MakeCallFillsEverySlot) {
  struct Case {
    const char* name;
    imsCommonStruc::Request request;
    ExpectedSetup expected;
  };
  std::vector<Case> cases;
  cases.push_back({"a distinct value in every slot", FullMakeCall(), FullMakeCallRecord()});
  {
    Case c{"no RequestMakeCall: every slot at its default, no body, no headers, the stand-in's port", {}, {}};
    c.request.set_reqid(imsCommonStruc::ID_MAKE_CALL);
    cases.push_back(c);
  }
  {
    Case c{"a handle above 2^31 keeps its bits", FullMakeCall(), FullMakeCallRecord()};
    c.request.mutable_requestmakecall()->set_handle(0x80000001u);
    // 0x80000001 is 2147483649 unsigned and becomes -2147483647 in the signed slot.
    c.expected.handle = static_cast<int>(0x80000001u);
    cases.push_back(c);
  }
  {
    Case c{"EcscfPort 0 present leaves the stand-in's port", FullMakeCall(), FullMakeCallRecord()};
    // The field is present with value 0 and replaces the 5070 of the full request; the expected
    // port is the same 5060 as when the field is absent.
    c.request.mutable_requestmakecall()->set_ecscfport(0);
    c.expected.ecscfPort = 5060;
    cases.push_back(c);
  }
  {
    Case c{"a negative EcscfPort is written unchanged", FullMakeCall(), FullMakeCallRecord()};
    // Together with the case before, this pins the rule to zero alone: a check for ports greater
    // than zero would wrongly leave 5060 here.
    c.request.mutable_requestmakecall()->set_ecscfport(-5);
    c.expected.ecscfPort = -5;
    cases.push_back(c);
  }
  {
    Case c{"AdditionalSipHeaders without pairs: an empty map", FullMakeCall(), FullMakeCallRecord()};
    // clear_pair() empties the list, while the mutable accessor keeps AdditionalSipHeaders itself
    // present.
    c.request.mutable_requestmakecall()->mutable_additionalsipheaders()->clear_pair();
    c.expected.extraHeaders = {};
    cases.push_back(c);
  }
  {
    Case c{"keyless pairs: the first under the empty key, the second dropped; no value is empty", FullMakeCall(),
           FullMakeCallRecord()};
    imsCommonStruc::ExtraHeader* headers = c.request.mutable_requestmakecall()->mutable_additionalsipheaders();
    // The pairs of the full request must go first, or X-A and X-B would stand in the map as well.
    headers->clear_pair();
    AddPair(headers, nullptr, "first");
    AddPair(headers, "X-C", nullptr);
    AddPair(headers, nullptr, "second");
    c.expected.extraHeaders = {{"", "first"}, {"X-C", ""}};
    cases.push_back(c);
  }
  {
    Case c{"AdditionalContents without MimeType and Contents: a body of empty strings", FullMakeCall(),
           FullMakeCallRecord()};
    // Clear() removes the fields inside the body but leaves the body set in its parent, so
    // hasContents stays true and only the two strings become empty.
    c.request.mutable_requestmakecall()->mutable_additionalcontents()->Clear();
    c.expected.mimeType = "";
    c.expected.contents = "";
    cases.push_back(c);
  }
  {
    Case c{"LetteringText, TypeOfEmergencyService and RawContents change nothing", FullMakeCall(),
           FullMakeCallRecord()};
    imsCommonStruc::Request_RequestMakeCall* call = c.request.mutable_requestmakecall();
    call->set_letteringtext("lettering-7");
    call->set_typeofemergencyservice("urn:service:sos.fire");
    call->mutable_additionalcontents()->set_rawcontents("raw-contents-3");
    cases.push_back(c);
  }
  // Incremented before each dispatch, so the cases run with 0x20100001, 0x20100002 and so on; a
  // record handed over with another case's token fails the comparison below.
  uint32_t token = 0x20100000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dispatch(c.request, ++token);
    uint32_t passedToken = 0;
    std::unique_ptr<CallSetupData> record = TakeOnlyRecord<CallSetupData>(&passedToken);
    // Must be an ASSERT, since the record is dereferenced next; a failure ends the whole test, not
    // just this case.
    ASSERT_TRUE(record);
    EXPECT_EQ(passedToken, token);
    ExpectSetup(*record, c.expected);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchMakeCall()"}});
  }
}

// Hand-built bytes can carry what the setters are not meant to take, such as a number the CallType
// enum does not define.
TEST_F(CallRequestTest, MakeCallFromTheWire) {
  // The explicit length counts 5 bytes up to the line end, the zero byte and 10 after it. Without
  // it the string would stop at the zero byte and hold only 5.
  const std::string body("v=0\r\n\0after-zero", 16);
  struct Case {
    const char* name;
    std::string call;  // field 20 of the envelope
    ExpectedSetup expected;
  };
  // callType is left at 0 for the refused 13, while codec 1, which follows it on the wire, shows
  // that parsing carries on after the refused value.
  ExpectedSetup outOfRange;
  outOfRange.handle = 5;
  outOfRange.peerUri = "sip:x";
  outOfRange.codec = 1;
  ExpectedSetup zeroByte;
  zeroByte.handle = 6;
  zeroByte.hasContents = true;
  zeroByte.mimeType = "application/sdp";
  zeroByte.contents = body;
  const Case cases[] = {
      // The parser sets the value aside among the unknown fields: the record gets call type 0.
      {"CallType 13 is not taken", Var(1, 5) + Len(2, "sip:x") + Var(3, 13) + Var(4, 1), outOfRange},
      {"a body with a zero byte inside keeps its length",
       Var(1, 6) + Len(11, Len(1, "application/sdp") + Len(2, body) + Len(3, std::string("\0raw", 4))), zeroByte},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DispatchWire(Var(1, 201) + Len(20, c.call));
    std::unique_ptr<CallSetupData> record = TakeOnlyRecord<CallSetupData>();
    ASSERT_TRUE(record);
    ExpectSetup(*record, c.expected);
  }
}

// Request 202.

// A reason that reports its own destruction.
class WatchedReason : public CallEndData::Reason {
 public:
  // The pointer is borrowed, so the bool must outlive this object. The arguments given to Reason
  // are arbitrary; only the destruction matters.
  explicit WatchedReason(bool* destroyed) : Reason("SIP", 1, "t", {"e"}, true), destroyed_(destroyed) {}
  ~WatchedReason() override { *destroyed_ = true; }

 private:
  bool* destroyed_;
};

TEST_F(CallRequestTest, EndCallPassesTheSessionAndTheReasonWhenThereIsOne) {
  struct Case {
    const char* name;
    std::string end;  // field 21 of the envelope, or nothing
    int session;
    // Separates a null reason from a reason that exists with default values; when false, the
    // remaining members of the case are not compared.
    bool hasReason;
    std::string protocol;
    int cause;
    std::string text;
    Strings extension;
    bool localRelease;
  };
  // The repeated "ext-a" shows that extensions keep order and duplicates. In the case above 2^31,
  // session 0xfffffffe becomes -2 and cause 0x80000000 becomes -2147483648.
  const Case cases[] = {
      {"a reason in every field", Var(1, 0x202) + Len(2, Len(1, "Q.850") + Var(2, 16) + Len(3, "Normal clearing") +
                                                      Len(4, "ext-a") + Len(4, "ext-b") + Len(4, "ext-a") + Var(5, 1)),
       0x202, true, "Q.850", 16, "Normal clearing", {"ext-a", "ext-b", "ext-a"}, true},
      {"no EndReason: a null reason", Var(1, 0x203), 0x203, false, "", 0, "", {}, false},
      {"an empty EndReason: empty protocol and extension, cause 0, no local release", Var(1, 0x204) + Len(2, ""),
       0x204, true, "", 0, "", {}, false},
      {"numbers above 2^31 keep their bits", Var(1, 0xfffffffeu) + Len(2, Var(2, 0x80000000u)), -2, true, "",
       static_cast<int>(0x80000000u), "", {}, false},
      {"no RequestEndCall", "", 0, false, "", 0, "", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CallEndData> record = DispatchWireAndTake<CallEndData>(202, 21, c.end, 0x2020);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->session, c.session);
    ASSERT_EQ(record->reason != nullptr, c.hasReason);
    if (record->reason != nullptr) {
      EXPECT_EQ(record->reason->protocol, c.protocol);
      EXPECT_EQ(record->reason->cause, c.cause);
      EXPECT_EQ(record->reason->text, c.text);
      EXPECT_EQ(record->reason->extension, c.extension);
      EXPECT_EQ(record->reason->localRelease, c.localRelease);
    }
    ExpectLog({{ANDROID_LOG_INFO, "DispatchEndCall()"}});
  }
}

TEST(CallEndDataTest, DeletingTheRecordDeletesItsReason) {
  bool destroyed = false;
  // Held as ImsData* so that the delete goes through the base class: the flag is set only if the
  // destructors of the record and of its reason are both reached through their base types.
  ImsData* record = new CallEndData(202, 1, new WatchedReason(&destroyed));
  delete record;
  EXPECT_TRUE(destroyed);
  // Without a reason there is nothing more to release.
  delete static_cast<ImsData*>(new CallEndData(202, 2, nullptr));
}

// Requests 205 and 214.

TEST_F(CallRequestTest, AcceptCallPassesSessionAndCallType) {
  struct Case {
    const char* name;
    std::string accept;  // field 24 of the envelope, or nothing
    int session, callType;
  };
  // CallType 12 is taken and 13 is not, which pins the upper end of the accepted values. Session
  // 0x80000205 becomes -2147483131.
  const Case cases[] = {
      {"every field", Var(1, 0x205) + Var(2, 12), 0x205, 12},
      {"a session above 2^31 keeps its bits; CallType 13 is not taken", Var(1, 0x80000205u) + Var(2, 13),
       static_cast<int>(0x80000205u), 0},
      {"no RequestAcceptCall", "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CallAcceptData> record = DispatchWireAndTake<CallAcceptData>(205, 24, c.accept, 0x2050);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->session, c.session);
    EXPECT_EQ(record->callType, c.callType);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchAcceptCall()"}});
  }
}

TEST_F(CallRequestTest, RejectCallPassesSessionStatusAndPhrase) {
  struct Case {
    const char* name;
    std::string reject;  // field 29 of the envelope, or nothing
    int session, statusCode;
    std::string reasonPhrase;
  };
  // Status 0xffffffff has all bits set and therefore reads as -1 in the signed slot.
  const Case cases[] = {
      {"every field", Var(1, 0x214) + Var(2, 486) + Len(3, "Busy Here"), 0x214, 486, "Busy Here"},
      {"only Session: status 0 and an empty phrase", Var(1, 0x215), 0x215, 0, ""},
      {"a status above 2^31 keeps its bits", Var(1, 1) + Var(2, 0xffffffffu), 1, -1, ""},
      {"no RequestRejectCall", "", 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CallRejectData> record = DispatchWireAndTake<CallRejectData>(214, 29, c.reject, 0x2140);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->session, c.session);
    EXPECT_EQ(record->statusCode, c.statusCode);
    EXPECT_EQ(record->reasonPhrase, c.reasonPhrase);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchRejectCall()"}});
  }
}

// Request 218.

TEST_F(CallRequestTest, ProgressIncomingCallSetsTheHeadersOnlyWhenTheRequestHasThem) {
  struct Case {
    const char* name;
    std::string progress;  // field 32 of the envelope, or nothing
    int session;
    // Needed because the map alone cannot tell the first two cases apart: it is empty both when
    // setExtraHeader was not called and when it was called with an empty map.
    int setExtraHeaderCalls;
    Headers headers;
  };
  // The outer field 1 is one pair entry of the ExtraHeader; inside it, field 1 is the key and
  // field 2 the value.
  const std::string pair1 = Len(1, Len(1, "X-A") + Len(2, "1"));
  const std::string pair2 = Len(1, Len(1, "X-B") + Len(2, "2"));
  const std::string pair3 = Len(1, Len(1, "X-A") + Len(2, "3"));
  // A keyless pair is written with field 2 only and a valueless one with field 1 only. Of "first",
  // "X-C" and "second", the last is dropped because the empty key is already in use.
  const Case cases[] = {
      {"no ExtraHeader: setExtraHeader is never called", Var(1, 0x218), 0x218, 0, {}},
      {"an empty ExtraHeader: one call with an empty map", Var(1, 0x219) + Len(2, ""), 0x219, 1, {}},
      {"the first pair of a name wins", Var(1, 0x21a) + Len(2, pair1 + pair2 + pair3), 0x21a, 1,
       {{"X-A", "1"}, {"X-B", "2"}}},
      {"keyless pairs: the first under the empty key, the second dropped",
       Var(1, 0x21b) + Len(2, Len(1, Len(2, "first")) + Len(1, Len(1, "X-C")) + Len(1, Len(2, "second"))), 0x21b, 1,
       {{"", "first"}, {"X-C", ""}}},
      {"a session above 2^31 keeps its bits", Var(1, 0x80000218u), static_cast<int>(0x80000218u), 0, {}},
      {"no RequestProgressIncomingCall", "", 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CallSessionId> record = DispatchWireAndTake<CallSessionId>(218, 32, c.progress, 0x2180);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->session, c.session);
    EXPECT_EQ(record->setExtraHeaderCalls, c.setExtraHeaderCalls);
    EXPECT_EQ(record->extraHeader, c.headers);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchProgressIncomingCall()"}});
  }
}

}  // namespace
