// The call response and notifications 10004, 10005 and 10012 from the stack's records: every member in its
// field, presence as each field's rule says, bodies byte for byte, and the debug lines only above logLevel 1,
// with no user part of a URI in the incoming-call line. Expected bytes are written by hand (wire.h), so field
// numbers and presence are checked on the wire.
#include <gtest/gtest.h>

#include <android/log.h>

#include <memory>
#include <string>
#include <vector>

#include "services/call/call_response.h"
#include "stack/calls.h"
#include "tests/support/stack_fixture.h"
#include "tests/support/wire.h"

namespace {

using wire::Int32;
using wire::Len;
using wire::Var;

// A uint32 field filled from the stack's int: its bits, five bytes at most.
std::string U32(int field, int value) { return Var(field, static_cast<uint32_t>(value)); }

// Adds nothing to the base fixture. The tests fill a record by hand, run it through BuildResponse
// or BuildNotify, and mostly compare the framed bytes rather than the parsed message, because
// numbers outside an enum would move to the unknown fields there.
class CallBuilderTest : public StackFixture {};

// The call response.

TEST_F(CallBuilderTest, CallResponseCarriesTheRecordSignedAndUnchanged) {
  // Each row states its outcome twice: expectedFields is the content of the CallResponse, without
  // the envelope around it, and expectedLine is the second log line.
  struct Case {
    const char* name;
    int handle, session, result, reason;
    std::string sipCallId;
    std::string expectedFields;  // the CallResponse
    std::string expectedLine;
  };
  // Handle and session are signed fields here, so -2 is written through Int32 and not U32 as in
  // the notifications. The log line prints the handle in hexadecimal and the session in decimal:
  // -2 shows as fffffffe, -3 as -3.
  const Case cases[] = {
      {"a distinct value in every member", 0x2a, 7, 1, 0, "call-201@ims.sample.invalid",
       Int32(1, 0x2a) + Int32(2, 7) + Var(3, 1) + Var(4, 0) + Len(5, "call-201@ims.sample.invalid"),
       "ResponseCallResponse() handle:2a session:7"},
      {"negative handle and session go out signed; an empty Call-ID is absent", -2, -3, 0, 1, "",
       Int32(1, -2) + Int32(2, -3) + Var(3, 0) + Var(4, 1), "ResponseCallResponse() handle:fffffffe session:-3"},
      {"a result and a reason outside their enums go out unchanged", 0, 0, 5, 9, "c",
       Int32(1, 0) + Int32(2, 0) + Var(3, 5) + Var(4, 9) + Len(5, "c"), "ResponseCallResponse() handle:0 session:0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CallResponseData record(201, c.handle, c.session, c.result, c.reason, c.sipCallId);
    imsCommonStruc::Response response;
    std::string message;
    ASSERT_EQ(BuildResponse(record, &response, 0x201f00d, &message), 0);
    // Field 1 is the Resid and field 20 the CallResponse. The bytes are compared because result 5
    // and reason 9 lie outside their enums and would not come back as known fields.
    EXPECT_EQ(message, Var(1, 201) + Len(20, c.expectedFields));
    ExpectLog({{ANDROID_LOG_INFO, "ResponseCallResponse()"}, {ANDROID_LOG_INFO, c.expectedLine}});
  }
}

// One builder serves several response ids, so the Resid has to come from the record and not from a
// constant.
TEST_F(CallBuilderTest, CallResponseTakesResidFromTheRecord) {
  // Through the rows of placing and ending calls, then one record's bytes written by hand.
  for (int id : {201, 202, 205, 214, 218}) {
    SCOPED_TRACE(id);
    CallResponseData record(id, 1, 2, 0, 0, "");
    imsCommonStruc::Response response;
    // Without the last two arguments only the response object is filled, which is enough to read
    // the Resid and the session back.
    ASSERT_EQ(BuildResponse(record, &response), 0);
    EXPECT_EQ(response.resid(), id);
    EXPECT_EQ(response.callresponse().session(), 2);
  }
  // Here ResponseCallResponse is called directly instead of through BuildResponse, and the
  // response it filled is serialized at once. The handle 0x216, session 8 and the Call-ID tell
  // this record from those in the loop.
  CallResponseData record(216, 0x216, 8, 0, 1, "call-216");
  imsCommonStruc::Response response;
  ASSERT_EQ(ResponseCallResponse(3, response, &record), 0);
  EXPECT_EQ(response.SerializeAsString(),
            Var(1, 216) + Len(20, Int32(1, 0x216) + Int32(2, 8) + Var(3, 0) + Var(4, 1) + Len(5, "call-216")));
}

// Notification 10004.

struct StatusValues {
  // The members follow the parameter order of the CallStatusData constructor, and rows fill them
  // by position. Many neighbours share a type, so moving a member can compile and still shift
  // values in every brace list; change the struct, StatusRecord and the rows together.
  int handle, session, callType, state, statusCode;
  std::string reasonPhrase;
  bool remoteVideoCapa, remoteMmtelCapa;
  std::string audioCodecName;
  int width, height;
  std::string conferenceSupport;
  bool isFocus;
  int localVideoRtpPort, localVideoRtcpPort, remoteVideoRtpPort, remoteVideoRtcpPort;
  std::string serviceUrn;
  int retryAfter;
  bool localHoldTone;
  std::string historyInfo;
  bool cvoEnabled;
  std::string alertInfo;
  // Kept apart from the two strings because a body with an empty type and empty contents is not
  // the same as no body at all.
  bool hasBody;
  std::string mimeType, contents;
};

// Turns the values into a record. The body is created with new and handed over as a raw pointer
// that this helper does not keep; with hasBody false the pointer is null, whatever mimeType and
// contents hold.
std::unique_ptr<CallStatusData> StatusRecord(const StatusValues& v) {
  return std::make_unique<CallStatusData>(
      10004, v.handle, v.session, v.callType, v.state, v.statusCode, v.reasonPhrase, v.remoteVideoCapa,
      v.remoteMmtelCapa, v.audioCodecName, v.width, v.height, v.conferenceSupport, v.isFocus, v.localVideoRtpPort,
      v.localVideoRtcpPort, v.remoteVideoRtpPort, v.remoteVideoRtcpPort, v.serviceUrn, v.retryAfter,
      v.localHoldTone, v.historyInfo, v.cvoEnabled, v.alertInfo,
      v.hasBody ? new AdditionalContents(v.mimeType, v.contents) : nullptr);
}

// The CallStatus message: every field but 9, and field 9 as given.
std::string StatusBytes(const StatusValues& v, const std::string& contentsField) {
  // Call type and state go through Int32, the other numbers through U32: a handle of -1 becomes
  // 0xffffffff. Every field is written even when zero, false or empty. The body comes between
  // fields 8 and 10 because the fields must appear in ascending number.
  return U32(1, v.handle) + U32(2, v.session) + Int32(3, v.callType) + Int32(4, v.state) + U32(5, v.statusCode) +
         Len(6, v.reasonPhrase) + Var(7, v.remoteVideoCapa) + Len(8, v.audioCodecName) + contentsField +
         U32(10, v.width) + U32(11, v.height) + Len(12, v.conferenceSupport) + Var(13, v.isFocus) +
         Var(14, v.remoteMmtelCapa) + U32(15, v.localVideoRtpPort) + U32(16, v.localVideoRtcpPort) +
         U32(17, v.remoteVideoRtpPort) + U32(18, v.remoteVideoRtcpPort) + Len(19, v.serviceUrn) +
         U32(20, v.retryAfter) + Var(21, v.localHoldTone) + Len(22, v.historyInfo) + Var(23, v.cvoEnabled) +
         Len(24, v.alertInfo);
}

// Distinct numbers and strings, every flag false; no body.
StatusValues BaseStatus() {
  // Many values carry the number of their field, such as ports ending in 15 to 18, "conf-12" and
  // "alert-24", so a misplaced value shows where it came from. State 11 is not 17, the state at
  // which a body would also go out raw.
  return {0x1004, 0x5004, 3, 11, 183, "Session Progress", false, false, "AMR-WB", 640, 480, "conf-12", false,
          40015, 40016, 50017, 50018, "urn:service:sos-19", 20, false, "history-22", false, "alert-24", false, "",
          ""};
}

// Flags can hold only two values, so they cannot all be distinct as the strings and numbers are.
// That is why each flag gets a row of its own on top of BaseStatus.
TEST_F(CallBuilderTest, CallStatusCarriesEveryMemberInItsField) {
  struct Case {
    const char* name;
    StatusValues values;
  };
  std::vector<Case> cases;
  // One flag true at a time, so that a swap of two flags shows.
  cases.push_back({"RemoteVideoCapa alone true", BaseStatus()});
  // Changes the row pushed last, so each such line must stay directly behind its push_back.
  cases.back().values.remoteVideoCapa = true;
  cases.push_back({"RemoteMmtelCapa alone true", BaseStatus()});
  cases.back().values.remoteMmtelCapa = true;
  cases.push_back({"IsFocus alone true", BaseStatus()});
  cases.back().values.isFocus = true;
  cases.push_back({"LocalHoldTone alone true", BaseStatus()});
  cases.back().values.localHoldTone = true;
  cases.push_back({"CvoEnabled alone true", BaseStatus()});
  cases.back().values.cvoEnabled = true;
  // Guards against a builder that skips default values: a false flag must still go out as Var(7,
  // 0) and an empty phrase as field 6 with length zero.
  cases.push_back({"zeros, false flags and empty strings are present",
                   {0, 0, 0, 0, 0, "", false, false, "", 0, 0, "", false, 0, 0, 0, 0, "", 0, false, "", false, "",
                    false, "", ""}});
  // Type 13 and state 25 lie outside their enums, so this row relies on the framed bytes being
  // compared. The numbers from -1 to -10 differ from each other, so a swap shows here too.
  cases.push_back({"negative numbers keep their bits; a type and a state outside their enums go unchanged",
                   {-1, -2, 13, 25, -3, "r", false, false, "c", -4, -5, "f", false, -6, -7, -8, -9, "u", -10, false,
                    "h", false, "a", false, "", ""}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CallStatusData> record = StatusRecord(c.values);
    imsCommonStruc::Notify notify;
    std::string message;
    ASSERT_EQ(BuildNotify(*record, &notify, &message), 0);
    // The second argument is empty because no row of this test has a body, so field 9 must be
    // absent.
    EXPECT_EQ(message, Var(1, 10004) + Len(20, StatusBytes(c.values, "")));
    ExpectLog({{ANDROID_LOG_VERBOSE, "NotifyCallStatus()"}});
  }
}

TEST_F(CallBuilderTest, CallStatusBodyGoesOutAsRawBytesTooOnlyAtState17) {
  // The explicit length is needed, since a string built from the bare literal would end at the
  // zero byte and hold only "v=0". With it the string has all 9 bytes.
  const std::string zeroBody("v=0\0after", 9);
  struct Case {
    const char* name;
    int state;
    bool hasBody;
    std::string mimeType, contents;
    std::string expectedContents;  // field 9, or nothing
  };
  // States 16 and 17 are paired with the same body, so the state alone decides whether field 3
  // appears inside AdditionalContents. An empty body at state 17 still yields all three inner
  // fields, each with length zero.
  const Case cases[] = {
      {"state 17 with a body: RawContents holds the same bytes", 17, true, "text/plain", "x",
       Len(9, Len(1, "text/plain") + Len(2, "x") + Len(3, "x"))},
      {"state 16 with a body: no RawContents", 16, true, "text/plain", "x",
       Len(9, Len(1, "text/plain") + Len(2, "x"))},
      {"state 17 with a zero byte in the body: both keep its length", 17, true, "application/sdp", zeroBody,
       Len(9, Len(1, "application/sdp") + Len(2, zeroBody) + Len(3, zeroBody))},
      {"state 17 with an empty body: present, empty", 17, true, "", "", Len(9, Len(1, "") + Len(2, "") + Len(3, ""))},
      {"state 17 without a body: no AdditionalContents", 17, false, "", "", ""},
      {"state 16 without a body: no AdditionalContents", 16, false, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting afresh from BaseStatus leaves state and body as the only differences between rows.
    // They must be set before StatusRecord runs, because it reads hasBody to decide whether to
    // create the body.
    StatusValues values = BaseStatus();
    values.state = c.state;
    values.hasBody = c.hasBody;
    values.mimeType = c.mimeType;
    values.contents = c.contents;
    std::unique_ptr<CallStatusData> record = StatusRecord(values);
    imsCommonStruc::Notify notify;
    std::string message;
    ASSERT_EQ(BuildNotify(*record, &notify, &message), 0);
    // StatusBytes reads the state from the same values, so field 4 follows the row; only field 9
    // is given by hand.
    EXPECT_EQ(message, Var(1, 10004) + Len(20, StatusBytes(values, c.expectedContents)));
  }
}

// Notification 10005.

struct IncomingValues {
  // Members stand in constructor order and rows fill them by position. Eleven strings in a row
  // share one type, so the compiler cannot notice two of them being exchanged.
  int handle, session, callType;
  std::string peerUri, displayName, referredBy, sipCallId, terminatingId, numberPlus, rawSipMsg, replaces,
      alertInfo, photoRing, historyInfo;
};

std::unique_ptr<IncomingCallData> IncomingRecord(const IncomingValues& v) {
  return std::make_unique<IncomingCallData>(10005, v.handle, v.session, v.callType, v.peerUri, v.displayName,
                                            v.referredBy, v.sipCallId, v.terminatingId, v.numberPlus, v.rawSipMsg,
                                            v.replaces, v.alertInfo, v.photoRing, v.historyInfo);
}

// A string field that goes out only when not empty.
std::string IfSet(int field, const std::string& value) { return value.empty() ? "" : Len(field, value); }

// The IncomingCall message: Peeruri, DisplayName and Replaces always, the other strings when not empty, field
// 7 never.
std::string IncomingBytes(const IncomingValues& v) {
  // Mirrors the presence rules: Len writes a field even when empty, IfSet leaves it out. With
  // every string empty, only fields 1 to 5 and 12 remain.
  return U32(1, v.handle) + U32(2, v.session) + Int32(3, v.callType) + Len(4, v.peerUri) + Len(5, v.displayName) +
         IfSet(6, v.referredBy) + IfSet(8, v.sipCallId) + IfSet(9, v.terminatingId) + IfSet(10, v.numberPlus) +
         IfSet(11, v.rawSipMsg) + Len(12, v.replaces) + IfSet(13, v.alertInfo) + IfSet(14, v.photoRing) +
         IfSet(15, v.historyInfo);
}

// The strings carry the number of their field, from "peer-4" to "history-15", so a failure shows
// which member went where. None is empty, so every optional field appears.
IncomingValues FullIncoming() {
  return {0x1005, 0x6005, 2, "sip:peer-4@ims.sample.invalid", "Display 5", "<sip:referrer-6@ims.sample.invalid>",
          "call-id-8", "term-9", "+15550110", "INVITE sip:callee-11 SIP/2.0\r\n\r\n", "replaces-12", "alert-13",
          "photo-14", "history-15"};
}

TEST_F(CallBuilderTest, IncomingCallSetsEachStringByItsRule) {
  struct Case {
    // A std::string and not a const char* like the other tables, because some names are put
    // together at run time from the value being set.
    std::string name;
    IncomingValues values;
  };
  std::vector<Case> cases;
  cases.push_back({"every member set", FullIncoming()});
  // Serves as a row itself and as the base for the rows with a single string set.
  IncomingValues empty{0, 0, 0, "", "", "", "", "", "", "", "", "", "", ""};
  cases.push_back({"every string empty: Peeruri, DisplayName and Replaces are still present", empty});
  // Each set-when-not-empty string alone.
  const IncomingValues full = FullIncoming();
  // Pointers to the eight members that IncomingBytes writes through IfSet. Peeruri, DisplayName
  // and Replaces are left out since they are always present; a new optional string needs an entry
  // here to be tested alone.
  std::string IncomingValues::*const optionalStrings[] = {
      &IncomingValues::referredBy, &IncomingValues::sipCallId, &IncomingValues::terminatingId,
      &IncomingValues::numberPlus, &IncomingValues::rawSipMsg, &IncomingValues::alertInfo,
      &IncomingValues::photoRing,  &IncomingValues::historyInfo};
  for (std::string IncomingValues::*member : optionalStrings) {
    IncomingValues values = empty;
    // Copies one string from the full values into an otherwise empty set. A builder that tested
    // the wrong member for emptiness would drop the field here, though it passes when all strings
    // are set.
    values.*member = full.*member;
    cases.push_back({"only " + full.*member + " set", values});
  }
  cases.push_back({"negative numbers keep their bits; a call type outside its enum goes unchanged",
                   {-1, -2, 99, "p", "d", "", "", "", "", "", "r", "", "", ""}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<IncomingCallData> record = IncomingRecord(c.values);
    imsCommonStruc::Notify notify;
    std::string message;
    ASSERT_EQ(BuildNotify(*record, &notify, &message), 0);
    EXPECT_EQ(message, Var(1, 10005) + Len(21, IncomingBytes(c.values)));
    // Checks field 7 by name on the parsed message as well, so a failure says at once which field
    // should not be there.
    EXPECT_FALSE(notify.incomingcall().has_replacingsession());
    ExpectLog({{ANDROID_LOG_VERBOSE, "NotifyIncomingCall()"}});
  }
}

// Notification 10012.

TEST_F(CallBuilderTest, CdpnInfoAlwaysCarriesTheNumber) {
  // The empty number must still produce field 1 with length zero, unlike the optional strings of
  // the incoming call.
  for (const std::string& number : {std::string("+15550112"), std::string()}) {
    SCOPED_TRACE(number);
    CdpnInfoData record(10012, number);
    imsCommonStruc::Notify notify;
    std::string message;
    ASSERT_EQ(BuildNotify(record, &notify, &message), 0);
    EXPECT_EQ(message, Var(1, 10012) + Len(28, Len(1, number)));
    ExpectLog({{ANDROID_LOG_VERBOSE, "NotifyCdpnInfo()"}});
  }
}

// Debug lines.

TEST_F(CallBuilderTest, DebugLinesOnlyAboveLogLevelOneWithNoUserPartOfPeerOrReferrer) {
  IncomingValues incoming = FullIncoming();
  incoming.peerUri = "sip:+15550123@ims.sample.invalid";
  // Two URIs in one header value, so hiding the user part of only the first would leave "ref-two"
  // in the log.
  incoming.referredBy = "<sip:ref-one@r.sample.invalid>, <sip:ref-two@r.sample.invalid>";
  std::unique_ptr<IncomingCallData> incomingRecord = IncomingRecord(incoming);
  StatusValues status = BaseStatus();
  status.state = 17;
  std::unique_ptr<CallStatusData> statusRecord = StatusRecord(status);
  CdpnInfoData cdpn(10012, "+15550112");
  // One Notify serves all the builds, since only the log is checked in this test.
  imsCommonStruc::Notify notify;

  // Level 1 is the highest that must stay silent. The three builders run in the same order as the
  // expected lines.
  for (int level : {0, 1}) {
    SCOPED_TRACE(level);
    logLevel = level;
    ASSERT_EQ(BuildNotify(*incomingRecord, &notify), 0);
    ASSERT_EQ(BuildNotify(*statusRecord, &notify), 0);
    ASSERT_EQ(BuildNotify(cdpn, &notify), 0);
    ExpectLog({{ANDROID_LOG_VERBOSE, "NotifyIncomingCall()"},
               {ANDROID_LOG_VERBOSE, "NotifyCallStatus()"},
               {ANDROID_LOG_VERBOSE, "NotifyCdpnInfo()"}});
  }

  // At level 2 each debug line follows the entry line of its builder. Handle 0x1005 and session
  // 0x6005 appear in decimal as 4101 and 24581, and both referrers keep their host while the user
  // part becomes ***.
  logLevel = 2;
  ASSERT_EQ(BuildNotify(*incomingRecord, &notify), 0);
  ASSERT_EQ(BuildNotify(*statusRecord, &notify), 0);
  ASSERT_EQ(BuildNotify(cdpn, &notify), 0);
  // Call-ID, alert info, photo ring and history info are printed as they are.
  ExpectLog({{ANDROID_LOG_VERBOSE, "NotifyIncomingCall()"},
             {ANDROID_LOG_DEBUG,
              "incoming call profile(4101) session(24581) type(2) peeruri(sip:***@ims.sample.invalid) "
              "referred-by(<sip:***@r.sample.invalid>, <sip:***@r.sample.invalid>) call-id(call-id-8) "
              "mAlertInfo(alert-13) mPhotoRing(photo-14) mHistoryInfo(history-15)"},
             {ANDROID_LOG_VERBOSE, "NotifyCallStatus()"},
             {ANDROID_LOG_DEBUG, "imsCallStatus 17"},
             {ANDROID_LOG_VERBOSE, "NotifyCdpnInfo()"},
             {ANDROID_LOG_DEBUG, "cdpnInfo mCalledParyNumber(+15550112)"}});
}

}  // namespace
