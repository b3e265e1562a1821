// Requests 401, 402 and 403 reach the stack with every value in its slot and the record form that InReplyTo
// selects; the answer to 401 and notifications 20003 and 20004 carry every member of the stack's record,
// payloads byte for byte; no field value reaches a log line.
#include <android/log.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/intake.h"
#include "services/messaging/sms.h"
#include "stack/sms.h"
#include "tests/support/secret_rows.h"
#include "tests/support/stack_fixture.h"
#include "tests/support/wire.h"

namespace {

using wire::Int32;
using wire::Len;
using wire::Var;

// Bytes that are not text: zeros, 0xff and a lone continuation byte.
const std::string kBinary("\x00\xff\x00\x80sms\xfe\x00", 9);

// Adds nothing to the shared fixture and only gives the tests below a suite name. The secret rows
// at the end of the file call intake and the builders directly and do not go through it.
class SmsTest : public StackFixture {};

// Request 401.

struct SendMessageCase {
  // One case describes both sides of request 401: the values written to the wire and what the
  // record must hold afterwards. The handle is listed twice because it is unsigned on the wire and
  // a signed int in the record.
  const char* name;
  bool withSubMessage;
  uint32_t handle;
  std::string smsc, localUri, contentType, contentSubType;
  int32_t contentLen;
  std::string contentBody;
  // Separate from the text because an InReplyTo that is present but empty selects another form
  // than one that is absent.
  bool withInReplyTo;  // field 8 present
  std::string inReplyTo;
  int expectedHandle;
  int expectedForm;  // the record's parameter count
};

// The sub-message as it is on the wire, field by field, written by hand.
std::string SendMsgBytes(const SendMessageCase& c) {
  // Fields 1 to 7 are always written, even when empty or zero. The content length goes through
  // Int32 because a negative int32 such as -7 is sign-extended to ten bytes, while the unsigned
  // handle needs at most five.
  std::string bytes = Var(1, c.handle) + Len(2, c.smsc) + Len(3, c.localUri) + Len(4, c.contentType) +
                      Len(5, c.contentSubType) + Int32(6, c.contentLen) + Len(7, c.contentBody);
  if (c.withInReplyTo) bytes += Len(8, c.inReplyTo);
  return bytes;
}

TEST_F(SmsTest, SendMessageFillsEverySlotInTheFormInReplyToSelects) {
  // The presence of InReplyTo decides the form, not its text: absent gives 8 parameters, while
  // present gives 9 even when it is the empty string, as in the second case.
  const SendMessageCase cases[] = {
      {"no InReplyTo: the 8-parameter form", true, 0x401, "sip:+15550100@smsc.sample.invalid",
       "sip:alice@ims.sample.invalid", "application", "vnd.3gpp.sms", 5, "hello", false, "", 0x401, 8},
      {"InReplyTo present and empty: the 9-parameter form", true, 0x402, "tel:+15550101", "sip:bob@ims.sample.invalid",
       "text", "plain", 2, "hi", true, "", 0x402, 9},
      {"InReplyTo set: the 9-parameter form with its text", true, 0x403, "tel:+15550102",
       "sip:carol@ims.sample.invalid", "message", "cpim", 3, "yes", true, "<msg-7781@ims.sample.invalid>", 0x403, 9},
      {"a handle above 2^31 keeps its bits", true, 0x80000401u, "tel:+15550103", "sip:dave@ims.sample.invalid",
       "application", "vnd.3gpp2.sms", 1, "x", false, "", static_cast<int>(0x80000401u), 8},
      {"ContentLen unlike the body's length passes unchanged", true, 0x405, "tel:+15550105",
       "sip:erin@ims.sample.invalid", "text", "x-sms", 999, "four", false, "", 0x405, 8},
      {"a negative ContentLen passes unchanged", true, 0x406, "tel:+15550106", "sip:frank@ims.sample.invalid",
       "text", "x-neg", -7, "", true, "", 0x406, 9},
      {"a body and an InReplyTo of zero and 0xff bytes arrive whole", true, 0x407, "tel:+15550107",
       "sip:grace@ims.sample.invalid", "application", "octet-stream", 9, kBinary, true, std::string("\x00re\xff", 4),
       0x407, 9},
      {"no sub-message: zeros and empty strings", false, 0, "", "", "", "", 0, "", false, "", 0, 8},
  };
  // Each case takes the next number, starting with 0x40100001, so a record delivered with an
  // earlier case's token is noticed.
  uint32_t token = 0x40100000;
  for (const SendMessageCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The request is handed over as hand-written bytes, with the sub-message in field 60. Without
    // a sub-message only the request id 401 is sent, and the record must still arrive, with zeros
    // and empty strings.
    DispatchWire(Var(1, 401) + (c.withSubMessage ? Len(60, SendMsgBytes(c)) : ""), ++token);
    uint32_t passedToken = 0;
    std::unique_ptr<SendMessageData> record = TakeOnlyRecord<SendMessageData>(&passedToken);
    ASSERT_TRUE(record);
    EXPECT_EQ(passedToken, token);
    EXPECT_EQ(record->GetId(), 401);
    EXPECT_EQ(record->reserved, -1);
    // The only check that separates an absent InReplyTo from an empty one, since the record's
    // inReplyTo reads as "" in both.
    EXPECT_EQ(record->parameterCount, c.expectedForm);
    EXPECT_EQ(record->handle, c.expectedHandle);
    EXPECT_EQ(record->smsc, c.smsc);
    EXPECT_EQ(record->localUri, c.localUri);
    EXPECT_EQ(record->contentType, c.contentType);
    EXPECT_EQ(record->contentSubType, c.contentSubType);
    // The length is the sender's number and is not recomputed from the body: 999 stays 999
    // although "four" has 4 bytes.
    EXPECT_EQ(record->contentLen, c.contentLen);
    // Compared as whole strings, length included. The binary body begins with a zero byte, so a
    // handler that passed it on as a C string would deliver nothing of it.
    EXPECT_EQ(record->contentBody, c.contentBody);
    EXPECT_EQ(record->inReplyTo, c.inReplyTo);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchSendMessage()"}});
  }
}

// Requests 402 and 403.

TEST_F(SmsTest, RpAckResponsePassesHandleAndCallId) {
  struct Case {
    const char* name;
    bool withSubMessage;
    uint32_t handle;
    std::string callId;
    int expectedHandle;
  };
  // The second handle, 0xfffffffe, has the same 32 bits as the int -2, which is what the record
  // must show.
  const Case cases[] = {
      {"every field", true, 0x402a, "rp-ack-call-402@ims.sample.invalid", 0x402a},
      {"a handle above 2^31 keeps its bits", true, 0xfffffffeu, "rp-ack-call-neg", -2},
      {"no sub-message", false, 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    imsCommonStruc::Request request;
    request.set_reqid(imsCommonStruc::ID_SEND_RP_ACK_RESP);
    // When the block is skipped the request carries no sub-message, yet the stack must still get a
    // record, with handle 0 and an empty call id.
    if (c.withSubMessage) {
      request.mutable_requestsendrpackresp()->set_handle(c.handle);
      request.mutable_requestsendrpackresp()->set_callid(c.callId);
    }
    // The token differs from the first case's handle, 0x402a, so a handler that confused the two
    // would fail.
    Dispatch(request, 0x402b);
    uint32_t token = 0;
    std::unique_ptr<RpAckResponse> record = TakeOnlyRecord<RpAckResponse>(&token);
    ASSERT_TRUE(record);
    EXPECT_EQ(token, 0x402bu);
    EXPECT_EQ(record->GetId(), 402);
    EXPECT_EQ(record->reserved, -1);
    EXPECT_EQ(record->handle, c.expectedHandle);
    EXPECT_EQ(record->callId, c.callId);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchSendRpAckResp()"}});
  }
}

TEST_F(SmsTest, ReceiveSmsResponsePassesHandleCallIdAndStatus) {
  struct Case {
    const char* name;
    // Kept as ready bytes, so that an empty string can stand for a request with no sub-message at
    // all and numbers above 2^31 can be written as they travel.
    std::string subMessage;  // field 62 on the wire, or nothing
    int expectedHandle;
    std::string expectedCallId;
    int expectedStatus;
  };
  // Handle and status differ in each case that has a sub-message, so exchanging them shows. A
  // status of 0xffffffff must arrive as -1, with no bits lost or clamped.
  const Case cases[] = {
      {"every field", Len(62, Var(1, 0x403a) + Len(2, "mt-call-403@ims.sample.invalid") + Var(3, 0x3b)), 0x403a,
       "mt-call-403@ims.sample.invalid", 0x3b},
      {"numbers above 2^31 keep their bits", Len(62, Var(1, 0x80000000u) + Len(2, "c") + Var(3, 0xffffffffu)),
       static_cast<int>(0x80000000u), "c", -1},
      {"no sub-message", "", 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DispatchWire(Var(1, 403) + c.subMessage, 0x403c);
    uint32_t token = 0;
    std::unique_ptr<SmsReceiveResponse> record = TakeOnlyRecord<SmsReceiveResponse>(&token);
    ASSERT_TRUE(record);
    EXPECT_EQ(token, 0x403cu);
    EXPECT_EQ(record->GetId(), 403);
    EXPECT_EQ(record->reserved, -1);
    EXPECT_EQ(record->handle, c.expectedHandle);
    EXPECT_EQ(record->callId, c.expectedCallId);
    EXPECT_EQ(record->status, c.expectedStatus);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchReceiveSmsResp()"}});
  }
}

// The answer to 401. Expected bytes are written by hand, so field numbers and presence are checked on the
// wire.

TEST_F(SmsTest, SendSmsResponseCarriesEveryFieldAndTheRequestsToken) {
  struct Case {
    const char* name;
    // Handle and status code are neighbouring ints in the record's constructor, so the cases give
    // them different values to expose a swap.
    int handle, statusCode;
    std::string callId, errorStr;
    int retryAfter;
    std::string expected;  // the whole Response
  };
  // A number of -1 is expected as 0xffffffff, a five-byte varint, because these fields are
  // unsigned on the wire. A signed field would take ten bytes. Empty strings and a zero RetryAfter
  // still appear, as Len(4, "") and Var(5, 0).
  const Case cases[] = {
      {"every field", 0x41, 503, "mo-call-401@ims.sample.invalid", "Service Unavailable", 30,
       Var(1, 401) + Len(40, Var(1, 0x41) + Var(2, 503) + Len(3, "mo-call-401@ims.sample.invalid") +
                                 Len(4, "Service Unavailable") + Var(5, 30))},
      {"empty ErrStr and zero RetryAfter are present", 0x42, 202, "mo-call-402", "", 0,
       Var(1, 401) + Len(40, Var(1, 0x42) + Var(2, 202) + Len(3, "mo-call-402") + Len(4, "") + Var(5, 0))},
      {"negative numbers keep their bits", -1, -2, "", "e", -3,
       Var(1, 401) + Len(40, Var(1, 0xffffffffu) + Var(2, 0xfffffffeu) + Len(3, "") + Len(4, "e") +
                                 Var(5, 0xfffffffdu))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SendSmsResponseData record(401, c.handle, c.statusCode, c.callId, c.errorStr, c.retryAfter);
    imsCommonStruc::Response response;
    // The frame carries this token; BuildResponse checks its header word.
    ASSERT_EQ(BuildResponse(record, &response, 0x401f00d), 0);
    // The byte comparison fixes the field numbers and the absence of anything extra. The checks
    // after it read the same message through its generated accessors.
    EXPECT_EQ(response.SerializeAsString(), c.expected);
    EXPECT_EQ(response.resid(), imsCommonStruc::ID_SEND_MESSAGE);
    const imsCommonStruc::Response_SendSmsResponse& answer = response.sendsmsresp();
    EXPECT_TRUE(answer.has_handle() && answer.has_statuscode() && answer.has_callid() && answer.has_errstr() &&
                answer.has_retryafter());
    EXPECT_EQ(answer.handle(), static_cast<uint32_t>(c.handle));
    ExpectLog({{ANDROID_LOG_INFO, "ResponseSendSmsResponse()"}});
  }
}

// Notifications 20003 and 20004.

TEST_F(SmsTest, RpAckNotificationCarriesEveryMemberInOrder) {
  struct Case {
    const char* name;
    std::string callId, ackCode;
    int ackLen;
    std::string contentType, contentSubType;
    std::string expected;  // the whole Notify
  };
  // The ack code and its length are independent: the second case sends all nine bytes of the code
  // beside a length of 2, so the builder must neither cut the code to the length nor correct the
  // length.
  const Case cases[] = {
      {"every member", "rp-ack-20003", std::string("\x02\x00\x41", 3), 3, "application", "vnd.3gpp.sms",
       Var(1, 20003) + Len(40, Len(1, "rp-ack-20003") + Len(2, std::string("\x02\x00\x41", 3)) + Var(3, 3) +
                                   Len(4, "application") + Len(5, "vnd.3gpp.sms"))},
      {"an ack code of zero and 0xff bytes, unlike its length", "rp-ack-bin", kBinary, 2, "a", "b",
       Var(1, 20003) + Len(40, Len(1, "rp-ack-bin") + Len(2, kBinary) + Var(3, 2) + Len(4, "a") + Len(5, "b"))},
      {"empty strings and zero are present, negative keeps its bits", "", "", -1, "", "",
       Var(1, 20003) + Len(40, Len(1, "") + Len(2, "") + Var(3, 0xffffffffu) + Len(4, "") + Len(5, ""))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SmsRpAckData record(20003, c.callId, c.ackCode, c.ackLen, c.contentType, c.contentSubType);
    imsCommonStruc::Notify notify;
    ASSERT_EQ(BuildNotify(record, &notify), 0);
    EXPECT_EQ(notify.SerializeAsString(), c.expected);
    // The code contains zero bytes, so this equality also shows that it was copied by size and not
    // up to its first zero.
    EXPECT_EQ(notify.smsrpack().ackcode(), c.ackCode);
    ExpectLog({{ANDROID_LOG_VERBOSE, "NotifySmsRpAck()"}});
  }
}

TEST_F(SmsTest, ReceivedMessageCarriesEveryMemberWithTheHandleFirst) {
  struct Case {
    const char* name;
    std::string callId, content, contentType, contentSubType;
    int len;
    std::string scUri;
    int handle;
    std::string expectedFields;  // the ReceiveSmsNotification
  };
  // In these cases the length is passed on as given: 77 stands beside a content of nine bytes, and
  // -4 becomes 0xfffffffc. The handle differs from the length each time, so the record's two ints
  // cannot trade places unnoticed.
  const Case cases[] = {
      {"every member", "mt-20004", "hello there", "application", "vnd.3gpp.sms", 11, "sip:sc@sample.invalid", 0x2004,
       Var(1, 0x2004) + Len(2, "mt-20004") + Len(3, "hello there") + Len(4, "application") +
           Len(5, "vnd.3gpp.sms") + Var(6, 11) + Len(7, "sip:sc@sample.invalid")},
      {"handle 5 with a binary content and a length unlike it", "mt-bin", kBinary, "t", "s", 77, "u", 5,
       Var(1, 5) + Len(2, "mt-bin") + Len(3, kBinary) + Len(4, "t") + Len(5, "s") + Var(6, 77) + Len(7, "u")},
      {"handle 5 with empty strings and negative length", "", "", "", "", -4, "", 5,
       Var(1, 5) + Len(2, "") + Len(3, "") + Len(4, "") + Len(5, "") + Var(6, 0xfffffffcu) + Len(7, "")},
      {"a negative handle keeps its bits", "c", "d", "e", "f", 0, "g", -1,
       Var(1, 0xffffffffu) + Len(2, "c") + Len(3, "d") + Len(4, "e") + Len(5, "f") + Var(6, 0) + Len(7, "g")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The handle is the last argument of the record but field 1 of the message, so the builder
    // cannot simply copy the members in order.
    ReceiveSmsData record(20004, c.callId, c.content, c.contentType, c.contentSubType, c.len, c.scUri, c.handle);
    imsCommonStruc::Notify notify;
    ASSERT_EQ(BuildNotify(record, &notify), 0);
    EXPECT_EQ(notify.SerializeAsString(), Var(1, 20004) + Len(41, c.expectedFields));
    EXPECT_EQ(notify.smsnoti().handle(), static_cast<uint32_t>(c.handle));
    EXPECT_EQ(notify.smsnoti().content(), c.content);
    ExpectLog({{ANDROID_LOG_VERBOSE, "NotifyReceiveSms()"}});
  }
}

// Field 42 (MessageNoti) is declared and filled by no builder: no notification the daemon sends carries it.
TEST_F(SmsTest, NoNotificationCarriesMessageNoti) {
  // Walks the daemon's own table and not a list of ids, so a row added later is checked without
  // touching this test.
  for (const NotifyInfo& row : NotifyTable()) {
    // A row without a builder function has nothing that could fill a notification, so it is passed
    // over.
    if (row.notifyFunction == nullptr) continue;
    SCOPED_TRACE("notify " + std::to_string(row.notifyId));
    std::unique_ptr<ImsData> sample = vyxtest::MakeNotifySample(row.notifyId, {});
    ASSERT_NE(sample, nullptr);
    imsCommonStruc::Notify notify;
    // A successful build is required first. Otherwise an envelope left empty by a failing builder
    // would pass the check below without proving anything.
    ASSERT_EQ(BuildNotify(row.notifyId, sample.get(), &notify), 0);
    EXPECT_FALSE(notify.has_messagenoti());
  }
}

// Null records, given to the builders directly (the callbacks drop a null record before any builder).

TEST_F(SmsTest, ANullRecordIsRefusedWithItsLinesAndFillsNothing) {
  struct Case {
    const char* builder;
    std::function<int()> call;
    // A function and not a number, because the size has to be read after the builder has run. The
    // cases are set up before any of the calls.
    std::function<size_t()> size;  // of the envelope after the call
    int entryPriority;
  };
  // Each builder gets an envelope of its own, so a field written by one cannot be blamed on
  // another. The lambdas below hold references to them, so they must be declared before the cases
  // and outlive the loop.
  imsCommonStruc::Response response;
  imsCommonStruc::Notify rpAck, received;
  const Case cases[] = {
      {"ResponseSendSmsResponse", [&] { return ResponseSendSmsResponse(0x401, response, nullptr); },
       [&] { return response.ByteSizeLong(); }, ANDROID_LOG_INFO},
      {"NotifySmsRpAck", [&] { return NotifySmsRpAck(rpAck, nullptr); }, [&] { return rpAck.ByteSizeLong(); },
       ANDROID_LOG_VERBOSE},
      {"NotifyReceiveSms", [&] { return NotifyReceiveSms(received, nullptr); },
       [&] { return received.ByteSizeLong(); }, ANDROID_LOG_VERBOSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.builder);
    EXPECT_EQ(c.call(), -1);
    // A size of zero means that not even the id was set, so a refused record leaves no half-filled
    // envelope behind.
    EXPECT_EQ(c.size(), 0u);
    // The entry line is expected before the error line, so the null check comes after the builder
    // has announced itself. The answer's builder announces itself at info priority and the two
    // notification builders at verbose.
    ExpectLog({{c.entryPriority, std::string(c.builder) + "()"}, {ANDROID_LOG_ERROR, "invalid response: NULL"}});
  }
}

// Payloads and SMS texts never reach a log line: the secrets test drives these at every logLevel, up to the
// highest, and looks for the sentinel in every form a line could carry it.

void DeliverToIntake(const std::string& message) {
  // Rows for requests start from serialised bytes, so lines written by intake on the way to the
  // handler are searched for the sentinel as well as the handler's own.
  std::string body = wire::Body(0x5ec, message);
  ProcessCommandRecord(body.data(), body.size());
}

const SecretRow kSendMessageTexts("401 RequestSendMsg strings", [](const std::string& sentinel) {
  // The sentinel fills each string field of the sub-message, 2 to 5, 7 and 8, while fields 1 and 6
  // are plain numbers. Having field 8 present also takes the request down the 9-parameter path.
  DeliverToIntake(Var(1, 401) + Len(60, Var(1, 3) + Len(2, sentinel) + Len(3, sentinel) + Len(4, sentinel) +
                                          Len(5, sentinel) + Int32(6, 4) + Len(7, sentinel) + Len(8, sentinel)));
});

// The label starts with "402 ", and those four characters, space included, become part of the
// sentinel. This keeps the sentinels of the three request rows apart at any one log level.
const SecretRow kRpAckCallId("402 RequestSendRpAckResp.CallId", [](const std::string& sentinel) {
  DeliverToIntake(Var(1, 402) + Len(61, Var(1, 3) + Len(2, sentinel)));
});

const SecretRow kReceiveStatusCallId("403 RequestReceiveSmsResp.CallId", [](const std::string& sentinel) {
  DeliverToIntake(Var(1, 403) + Len(62, Var(1, 3) + Len(2, sentinel) + Var(3, 4)));
});

// Both strings of the answer carry the sentinel, the call id and the error text. The numbers
// around them are arbitrary.
const SecretRow kSendSmsAnswerTexts("401 SendSmsResp strings", [](const std::string& sentinel) {
  SendSmsResponseData record(401, 3, 4, sentinel, sentinel, 5);
  imsCommonStruc::Response response;
  ResponseSendSmsResponse(1, response, &record);
});

const SecretRow kRpAckTexts("20003 SmsRpAck strings", [](const std::string& sentinel) {
  SmsRpAckData record(20003, sentinel, sentinel, 3, sentinel, sentinel);
  imsCommonStruc::Notify notify;
  // The builder is called directly and its result ignored, because only the lines it logs matter
  // here. The record must not be null, or the builder would stop at its error line before touching
  // the strings.
  NotifySmsRpAck(notify, &record);
});

const SecretRow kReceivedTexts("20004 SmsNoti strings", [](const std::string& sentinel) {
  // All five strings are the sentinel, the service centre's address included, so it does not
  // matter which one a log line would quote.
  ReceiveSmsData record(20004, sentinel, sentinel, sentinel, sentinel, 3, sentinel, 4);
  imsCommonStruc::Notify notify;
  NotifyReceiveSms(notify, &record);
});

}  // namespace
