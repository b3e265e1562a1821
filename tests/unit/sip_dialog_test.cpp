// Requests 1200 and 1201, the answer to 1200, and notifications 10003, 20009 and 20010, through their table
// rows. SIP text and dump values pass through and never reach a log line.
#include <gtest/gtest.h>

#include <android/log.h>

#include <string>
#include <vector>

#include "core/generic_records.h"
#include "stack/sip_dialog.h"
#include "tests/support/secret_rows.h"
#include "tests/support/stack_fixture.h"
#include "tests/support/wire.h"

namespace {

using wire::Len;
using wire::Var;

// Adds nothing to the base fixture but its own name for the tests. The secret rows at the end call
// Dispatch, BuildResponse and BuildNotify through this name without an object, so those three must
// stay static and public.
class SipDialogTest : public StackFixture {};

// A report whose every string is distinct and names its member.
std::unique_ptr<QuorvexReportData> Report(int kind) {
  // All fifteen strings are filled whatever the kind, with the prefix "m-" for the signalling half
  // and "r-" for the RTP half. A builder that sends the wrong half, or swaps two members,
  // therefore changes the bytes the tests compare.
  auto report = std::make_unique<QuorvexReportData>(20009, 0x2009a, kind);
  report->origin = "m-origin";
  report->callId = "m-callid";
  report->cseq = "m-cseq";
  report->line1 = "m-line1";
  report->from = "m-from";
  report->to = "m-to";
  report->reason = "m-reason";
  report->contents = "m-contents";
  report->rtpId = "r-id";
  report->direction = "r-dir";
  report->lossRate = "r-loss";
  report->delay = "r-delay";
  report->jitter = "r-jitter";
  report->measuredPeriod = "r-period";
  report->networkState = "r-nwstate";
  return report;
}

// ---- Request 1200 ----

TEST_F(SipDialogTest, SendSipPassesTheHandleAndTheMessageByteForByte) {
  struct Case {
    const char* name;
    bool withSubMessage;
    uint32_t handle;
    std::string message;
  };
  // The multi-line message has CRLF pairs, a bare line feed and a tab, so any trimming or newline
  // conversion on the way would show.
  const Case cases[] = {
      {"a multi-line message", true, 0x1200beef,
       "MESSAGE sip:peer@sample.invalid SIP/2.0\r\nVia: SIP/2.0/UDP [2001:db8::1]:5060\r\n"
       "Content-Type: text/plain\r\n\r\nline one\n\tline two\r\n"},
      {"a handle above 2^31", true, 0xfffffff3u, "OPTIONS sip:x SIP/2.0\r\n\r\n"},
      {"no sub-message", false, 0, ""},
  };
  // The token is incremented before each dispatch, so the first case uses 0x12000001 and no two
  // cases share one. A token left over from an earlier case cannot pass for the current one.
  uint32_t token = 0x12000000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    imsCommonStruc::Request request;
    request.set_reqid(imsCommonStruc::ID_SIP_DIALOG_SEND_SIP);
    // Without this block the request holds its id alone. The getters of an absent sub-message
    // return the proto2 defaults, which is why that case expects handle 0 and an empty message.
    if (c.withSubMessage) {
      request.mutable_requestsendsip()->set_handle(c.handle);
      request.mutable_requestsendsip()->set_sipmessage(c.message);
    }
    Dispatch(request, ++token);
    uint32_t passedToken = 0;
    std::unique_ptr<SendSipData> record = TakeOnlyRecord<SendSipData>(&passedToken);
    ASSERT_TRUE(record);
    EXPECT_EQ(passedToken, token);
    EXPECT_EQ(record->GetId(), 1200);
    EXPECT_EQ(record->reserved, -1);
    // The cast compares the handles bit by bit: 0xfffffff3 held in a signed 32-bit int is -13, and
    // converting it back gives the same unsigned number.
    EXPECT_EQ(static_cast<uint32_t>(record->handle), c.handle);
    EXPECT_EQ(record->sipMessage, c.message);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchSipDialogSendSip()"}});
  }
}

// ---- Request 1201 ----

TEST_F(SipDialogTest, OpenSipDialogPassesItsFlag) {
  struct Case {
    const char* name;
    // Tells a flag that was sent as false from one that was not sent at all. Both must arrive as
    // false.
    bool withField, isRequired;
  };
  const Case cases[] = {{"required", true, true}, {"not required", true, false}, {"no IsRequired", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    imsCommonStruc::Request request;
    request.set_reqid(imsCommonStruc::ID_OPEN_SIP_DIALOG);
    // The mutable accessor creates the sub-message as a side effect, so in the "no IsRequired"
    // case the whole sub-message is missing and not just its field.
    if (c.withField) request.mutable_requestopensipdialog()->set_isrequired(c.isRequired);
    Dispatch(request, 0x1201);
    uint32_t token = 0;
    // The flag travels in a generic one-value record with no type of its own, so the id checked
    // below is what marks it as request 1201.
    std::unique_ptr<PrimitiveData<bool>> record = TakeOnlyRecord<PrimitiveData<bool>>(&token);
    ASSERT_TRUE(record);
    EXPECT_EQ(token, 0x1201u);
    EXPECT_EQ(record->GetId(), 1201);
    EXPECT_EQ(record->reserved, -1);
    EXPECT_EQ(record->value, c.isRequired);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchOpenSipDialog()"}});
  }
}

// ---- The answer to 1200 ----

TEST_F(SipDialogTest, SendSipResponseCarriesTheSipMessageOnlyWhenNotEmpty) {
  struct Case {
    const char* name;
    int handle;
    std::string message;
    bool success;
    std::string expectedBytes;  // the whole Response on the wire
  };
  // In the bytes, field 90 of the Response holds the answer: handle in field 1, success in field
  // 2, message in field 3. A false success is written as Var(2, 0), while an empty message leaves
  // field 3 out.
  const Case cases[] = {
      {"all three fields", 0x51, "SIP/2.0 200 OK\r\n\r\n", true,
       Var(1, 1200) + Len(90, Var(1, 0x51) + Var(2, 1) + Len(3, "SIP/2.0 200 OK\r\n\r\n"))},
      {"an empty message is absent", 0x52, "", true, Var(1, 1200) + Len(90, Var(1, 0x52) + Var(2, 1))},
      {"failure is present and false", 0x53, "", false, Var(1, 1200) + Len(90, Var(1, 0x53) + Var(2, 0))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SendSipResultData record(1200, c.handle, c.message, c.success);
    imsCommonStruc::Response response;
    ASSERT_EQ(BuildResponse(record, &response), 0);
    // Comparing the whole serialised answer also catches an extra field, which the getters below
    // would not reveal.
    EXPECT_EQ(response.SerializeAsString(), c.expectedBytes);
    EXPECT_EQ(response.resid(), imsCommonStruc::ID_SIP_DIALOG_SEND_SIP);
    const imsCommonStruc::Response_SipdialogGeneralResponse& result = response.sipdialoggeneralresponse();
    // Presence is asked separately because a getter returns the default for an absent field: a
    // missing success would read as false, just like a reported failure.
    EXPECT_TRUE(result.has_handle() && result.has_success());
    EXPECT_EQ(result.handle(), static_cast<uint32_t>(c.handle));
    EXPECT_EQ(result.success(), c.success);
    EXPECT_EQ(result.has_sipmessage(), !c.message.empty());
    EXPECT_EQ(result.sipmessage(), c.message);
    ExpectLog({{ANDROID_LOG_INFO, "ResponseSendSipResponse()"}});
  }
}

// ---- Notification 10003 ----

TEST_F(SipDialogTest, SipMessageCarriesEveryMemberUnchanged) {
  struct Case {
    const char* name;
    int handle, direction, origin;
    std::string message;
  };
  // Direction and origin take opposite values and trade them in the second case, so a builder that
  // mixes up the two neighbouring ints fails in both.
  const Case cases[] = {
      {"direction 1, origin 0", 0x1003a, 1, 0, "INVITE sip:a@sample.invalid SIP/2.0\r\nCSeq: 1 INVITE\r\n\r\n"},
      {"direction 0, origin 1", 0x1003b, 0, 1, "SIP/2.0 180 Ringing\r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SipMessageData record(10003, c.handle, c.direction, c.origin, c.message);
    imsCommonStruc::Notify notify;
    ASSERT_EQ(BuildNotify(record, &notify), 0);
    EXPECT_EQ(notify.notifyid(), imsCommonStruc::ID_SIP_MESSAGE);
    ASSERT_TRUE(notify.has_sipmessage());
    const imsCommonStruc::Notify_SipMessage& message = notify.sipmessage();
    // One of the two enum numbers is 0 in each case, and the getters alone might not tell a 0 that
    // was sent from a field left out.
    ASSERT_TRUE(message.has_handle() && message.has_direction() && message.has_origin() &&
                message.has_sipmessage());
    EXPECT_EQ(message.handle(), static_cast<uint32_t>(c.handle));
    EXPECT_EQ(static_cast<int>(message.direction()), c.direction);
    EXPECT_EQ(static_cast<int>(message.origin()), c.origin);
    EXPECT_EQ(message.sipmessage(), c.message);
    ExpectLog({{ANDROID_LOG_VERBOSE, "NotifySipMessage()"}});
  }
}

// Direction and origin outside their enums are sent unchanged, a negative handle keeps its bits, an empty
// message is present. A proto2 parser files such enum values among the unknown fields, so the frame's bytes
// are compared, not the message parsed back.
TEST_F(SipDialogTest, SipMessageNumbersOutsideTheirEnumsAreSentUnchanged) {
  // The handle is unsigned on the wire, so -2 becomes 0xfffffffe, a five-byte varint. The origin
  // is an enum, so -3 is sign-extended to 64 bits and takes ten bytes. That is why the expected
  // bytes use Var for one and Int32 for the other.
  SipMessageData record(10003, -2, 5, -3, "");
  imsCommonStruc::Notify notify;
  std::string framed;
  ASSERT_EQ(BuildNotify(record, &notify, &framed), 0);
  EXPECT_EQ(framed,
            Var(1, 10003) + Len(100, Var(1, 0xfffffffeu) + Var(2, 5) + wire::Int32(3, -3) + Len(4, "")));
  ExpectLog({{ANDROID_LOG_VERBOSE, "NotifySipMessage()"}});
}

// ---- Notification 20009 ----

TEST_F(SipDialogTest, ASignallingReportMapsEachStringByMeaning) {
  // Kind 0 selects the signalling half. The RTP strings are filled in the record as well and must
  // not appear in the bytes.
  std::unique_ptr<QuorvexReportData> record = Report(0);
  imsCommonStruc::Notify notify;
  ASSERT_EQ(BuildNotify(*record, &notify), 0);
  // Handle, Msgtype 0 (present), then the signalling report alone. Record order origin, Call-ID, CSeq, first
  // line, From, To; field order Origin, Line1, Callid, Cseq, To, From.
  EXPECT_EQ(notify.SerializeAsString(),
            Var(1, 20009) + Len(101, Var(1, 0x2009a) + Var(2, 0) +
                                         Len(3, Len(1, "m-origin") + Len(2, "m-line1") + Len(3, "m-callid") +
                                                    Len(4, "m-cseq") + Len(5, "m-to") + Len(6, "m-from") +
                                                    Len(7, "m-reason") + Len(8, "m-contents"))));
  ExpectLog({{ANDROID_LOG_VERBOSE, "NotifyQuorvexMsg()"}});
}

TEST_F(SipDialogTest, AnyNonZeroKindIsAnRtpReportOfType1) {
  // The kind is reduced to 0 or 1 and not copied: 2 and -1 must both come out as Msgtype 1. This
  // differs from direction and origin in notification 10003, which pass unchanged even when out of
  // range.
  for (int kind : {1, 2, -1}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    std::unique_ptr<QuorvexReportData> record = Report(kind);
    imsCommonStruc::Notify notify;
    ASSERT_EQ(BuildNotify(*record, &notify), 0);
    // Handle, Msgtype 1, then the RTP report alone. Record order id, direction, ...; field order Dir, Id, ...
    EXPECT_EQ(notify.SerializeAsString(),
              Var(1, 20009) + Len(101, Var(1, 0x2009a) + Var(2, 1) +
                                           Len(4, Len(1, "r-dir") + Len(2, "r-id") + Len(3, "r-loss") +
                                                      Len(4, "r-delay") + Len(5, "r-jitter") + Len(6, "r-period") +
                                                      Len(7, "r-nwstate"))));
  }
}

// Unlike the message in the answer to 1200, which is left out when empty, these two strings are
// sent even when empty. A receiver can then rely on both fields being there in a signalling
// report.
TEST_F(SipDialogTest, EmptyReasonAndContentsOfASignallingReportArePresent) {
  std::unique_ptr<QuorvexReportData> record = Report(0);
  record->reason.clear();
  record->contents.clear();
  imsCommonStruc::Notify notify;
  ASSERT_EQ(BuildNotify(*record, &notify), 0);
  const imsCommonStruc::Notify_QuorvexMsg_QuorvexSignalMsg& signal = notify.quorvexmsg().quorvexsignaldata();
  EXPECT_TRUE(signal.has_reason());
  EXPECT_TRUE(signal.has_contents());
  EXPECT_EQ(signal.reason(), "");
  EXPECT_EQ(signal.contents(), "");
  // The report for the other kind must be absent altogether, not present and empty.
  EXPECT_FALSE(notify.quorvexmsg().has_quorvexrtpdata());
}

// ---- Notification 20010 ----

TEST_F(SipDialogTest, DumpMessageForwardsTheValueWhateverItsFlag) {
  // The secure flag is only passed along: it neither masks nor drops the value in the
  // notification, and it does not decide whether the value may be logged. Both settings must keep
  // it out of the log.
  for (bool secure : {true, false}) {
    SCOPED_TRACE(secure ? "secure" : "not secure");
    // The two values differ, so a value kept from the first round could not satisfy the second.
    const std::string value = secure ? "dump-value-secure-3141" : "dump-value-plain-2718";
    DumpData record(20010, "dump.tag.sample", value, secure);
    imsCommonStruc::Notify notify;
    ASSERT_EQ(BuildNotify(record, &notify), 0);
    EXPECT_EQ(notify.notifyid(), imsCommonStruc::ID_DUMP_MESSAGE);
    const imsCommonStruc::Notify_DumpMessage& dump = notify.dumpmessage();
    ASSERT_TRUE(dump.has_tag() && dump.has_value() && dump.has_secure());
    EXPECT_EQ(dump.tag(), "dump.tag.sample");
    EXPECT_EQ(dump.value(), value);
    EXPECT_EQ(dump.secure(), secure);
    EXPECT_FALSE(log_.AnyLineHolds(value));
    ExpectLog({{ANDROID_LOG_VERBOSE, "NotifyDumpMessage()"}});
  }
}

// ---- SIP text and dump values never reach a log line (driven by the secrets test at every logLevel) ----

const SecretRow kSendSipText("1200 RequestSendSip.SipMessage", [](const std::string& sentinel) {
  imsCommonStruc::Request request;
  request.set_reqid(imsCommonStruc::ID_SIP_DIALOG_SEND_SIP);
  request.mutable_requestsendsip()->set_handle(3);
  // The sentinel stands in the request line and again as the body, so logging just the start or
  // just the end of the text is caught as well.
  request.mutable_requestsendsip()->set_sipmessage("MESSAGE sip:" + sentinel + "@x SIP/2.0\r\n\r\n" + sentinel);
  SipDialogTest::Dispatch(request);
});

// The secrets test puts the first four characters of a row's label into its sentinel, so this row
// is driven with texts such as "S3cr3t-0-1200-Z9". It also fails a row that logs nothing, so the
// function must reach a builder or handler that writes a line.
const SecretRow kSendSipAnswerText("1200 SipdialogGeneralResponse.Sipmessage", [](const std::string& sentinel) {
  SendSipResultData record(1200, 3, "SIP/2.0 200 OK\r\nX-Secret: " + sentinel + "\r\n\r\n", true);
  imsCommonStruc::Response response;
  SipDialogTest::BuildResponse(record, &response);
});

const SecretRow kSipMessageText("10003 SipMessage.SipMessage", [](const std::string& sentinel) {
  SipMessageData record(10003, 3, 1, 0, "SIP/2.0 401 Unauthorized\r\nWWW-Authenticate: " + sentinel + "\r\n\r\n");
  imsCommonStruc::Notify notify;
  SipDialogTest::BuildNotify(record, &notify);
});

const SecretRow kReportText("20009 QuorvexMsg report strings", [](const std::string& sentinel) {
  // A report sends only the half its kind selects, so both kinds are built to drive both paths of
  // the builder with the sentinel.
  for (int kind : {0, 1}) {
    QuorvexReportData record(20009, 3, kind);
    // The loop runs over pointers so that the assignment changes the record's own strings. A
    // string added to the record has to be added to this list, or no sentinel will ever stand in
    // it.
    for (std::string* text : {&record.origin, &record.callId, &record.cseq, &record.line1, &record.from, &record.to,
                              &record.reason, &record.contents, &record.rtpId, &record.direction,
                              &record.lossRate, &record.delay, &record.jitter, &record.measuredPeriod,
                              &record.networkState}) {
      *text = sentinel;
    }
    imsCommonStruc::Notify notify;
    SipDialogTest::BuildNotify(record, &notify);
  }
});

const SecretRow kDumpValue("20010 DumpMessage.Value", [](const std::string& sentinel) {
  // Both flag values are driven, so a line that prints the value only when it is not marked secure
  // would also be found.
  for (bool secure : {true, false}) {
    DumpData record(20010, "dump.tag", sentinel, secure);
    imsCommonStruc::Notify notify;
    SipDialogTest::BuildNotify(record, &notify);
  }
});

}  // namespace
