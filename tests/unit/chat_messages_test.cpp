// Requests 504, 505 and 506, their answer and notifications 11005 to 11008: what reaches the stack, what the
// framework gets from the stack's records, and the lines each writes, through their table rows.
#include <gtest/gtest.h>

#include <android/log.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "services/messaging/chat_messages.h"
#include "stack/chat_messages.h"
#include "tests/support/stack_fixture.h"
#include "tests/support/wire.h"

namespace {

using wire::Int32;
using wire::Len;
using wire::Var;

using Routes = std::vector<std::pair<std::string, std::string>>;

// Adds no members of its own. gtest builds a new object for each TEST_F, so nothing kept in the
// fixture passes from one test to the next; a loop over cases inside one test does share a single
// fixture object.
class ChatMessagesTest : public StackFixture {};

// The cast checks no range, so a test can also make a value the builders do not know, such as the
// 5 in the cases of notification 11006.
cpmim::ImNotificationStatus Status(int value) { return static_cast<cpmim::ImNotificationStatus>(value); }

// Takes the type as a plain int and casts it unchecked, which lets the cases below use types such
// as 42 and -1. Both are expected to leave as 9, while the code is expected to go through
// unchanged, negative or not.
ImError Error(int type, int code) {
  ImError error;
  error.type = static_cast<ImError::Type>(type);
  error.code = code;
  return error;
}

// ---- Request 504 ----

TEST_F(ChatMessagesTest, SendMessagePassesTheHandleBodyAndDeliveryDataAndDropsTheRest) {
  // The entry line checked at the end of this test is expected even with the level at 0.
  logLevel = 0;
  imsCommonStruc::Request request;
  request.set_reqid(imsCommonStruc::ID_IM_SEND_MESSAGE);
  imsCommonStruc::Request_RequestSendImMessage* send = request.mutable_requestsendimmessage();
  imsCommonStruc::BaseSessionData* session = send->mutable_sessiondata();
  session->set_sessionhandle(0x504a);
  // Values with "dropped" in them fill fields that must not reach the stack's record. They are
  // filled on purpose: an empty sender, receiver or alias in the record would prove nothing if the
  // request had left those fields unset.
  session->set_id("session-id-dropped");
  session->set_sessionuri("sip:session-dropped@sample.invalid");
  session->add_receivers("sip:receiver-dropped@sample.invalid");
  imsCommonStruc::ImMessageParam* param = send->mutable_messageparam();
  param->set_sender("sip:sender-dropped@sample.invalid");
  param->set_receiver("sip:receiver-field-dropped@sample.invalid");
  param->set_useralias("alias-dropped");
  // The length is given because the body holds NUL bytes. It counts 1 + 8 + 1 + 4 + 1 = 15;
  // without it the string would end at the first NUL and be empty. The same literal and length are
  // compared on the record, so a copy through a C string anywhere on the way would fail.
  param->set_body(std::string("\0body-504\0kept\0", 15));
  param->set_contenttype("text/plain;msg-504");
  imsCommonStruc::ImdnParams* imdn = param->mutable_imdn();
  imdn->set_messageid("msgid-504");
  imdn->set_datetime("2025-05-04T05:04:00Z");
  // A repeated field keeps duplicates and order, so the request carries 1, 1, 0. The record holds
  // a set, so {0, 1} is expected from it: the second 1 is gone and the order is ascending.
  for (int status : {1, 1, 0}) imdn->add_noti(static_cast<imsCommonStruc::NotificationStatus>(status));
  imsCommonStruc::ImdnRecRoute* route = imdn->add_recroute();
  route->set_uri("sip:route-504@sample.invalid");
  route->set_name("Route 504");
  // Has no name on purpose. The record keeps routes as (name, uri) pairs, the reverse of the order
  // of the fields on the wire, and a missing name must give an empty first half instead of losing
  // the route.
  imdn->add_recroute()->set_uri("sip:route-504-unnamed@sample.invalid");
  imdn->set_deviceid("device-id-504");
  imdn->set_originaltohdr("sip:original-to-504@sample.invalid");
  param->set_devicename("device-name-504");
  param->set_reliablemessage("reliable-504");
  param->set_xmsmessage("xms-504");
  // All four flags are set to true, but only this one is expected to arrive. The other three must
  // read false in the record, which shows that they are not copied; with false as input the check
  // would pass either way.
  param->set_extraft(true);
  param->set_isburnmsg(true);
  param->set_ispublicaccountmsg(true);
  param->set_silencesupported(true);
  param->add_cpimnamespaces()->set_name("ns-dropped");
  param->add_ccparticipants("sip:cc-dropped@sample.invalid");

  Dispatch(request, 0x504504);
  uint32_t token = 0;
  // The token comes back through the pointer and must be the one given to Dispatch. The record is
  // owned by the test from here on, and the ASSERT that follows has to come before any member is
  // read.
  std::unique_ptr<RequestSendImMessage> record = TakeOnlyRecord<RequestSendImMessage>(&token);
  ASSERT_TRUE(record);
  EXPECT_EQ(token, 0x504504u);
  EXPECT_EQ(record->GetId(), 504);
  // Nothing set in the request supplies this value; -1 is expected in the records of 504, 505 and
  // 506 alike.
  EXPECT_EQ(record->reserved, -1);
  EXPECT_EQ(record->sessionHandle, 0x504a);
  ASSERT_TRUE(record->message);
  const ImMessage& message = *record->message;
  EXPECT_EQ(message.sender, "");
  EXPECT_EQ(message.userAlias, "");
  EXPECT_EQ(message.body, std::string("\0body-504\0kept\0", 15));
  EXPECT_EQ(message.contentType, "text/plain;msg-504");
  EXPECT_EQ(message.imdn.messageId, "msgid-504");
  EXPECT_EQ(message.imdn.dateTime, "2025-05-04T05:04:00Z");
  // Compared as a whole set, so an extra status fails as well as a missing one.
  EXPECT_EQ(message.imdn.notis, (std::set<cpmim::ImNotificationStatus>{Status(0), Status(1)}));
  EXPECT_EQ(message.imdn.recRoutes, (Routes{{"Route 504", "sip:route-504@sample.invalid"},
                                            {"", "sip:route-504-unnamed@sample.invalid"}}));
  EXPECT_EQ(message.imdn.deviceId, "device-id-504");
  EXPECT_EQ(message.imdn.originalToHdr, "sip:original-to-504@sample.invalid");
  EXPECT_EQ(message.deviceName, "device-name-504");
  EXPECT_EQ(message.reliableMessage, "reliable-504");
  EXPECT_EQ(message.xmsMessage, "xms-504");
  EXPECT_TRUE(message.extraFt);
  EXPECT_FALSE(message.isBurnMsg);
  EXPECT_FALSE(message.isPublicAccountMsg);
  EXPECT_FALSE(message.silenceSupported);
  // One namespace and one cc participant were added to the request; the namespace must not show up
  // here.
  EXPECT_TRUE(message.cpimNamespaces.empty());
  EXPECT_EQ(message.receiver, "");
  ExpectLog({{ANDROID_LOG_INFO, "DispatchIMSendMessage()"}});
}

TEST_F(ChatMessagesTest, SendMessageWithPartsMissingReadsTheirDefaults) {
  struct Case {
    const char* name;
    // withHandle counts only when withSessionData is true. The first case uses that to make a
    // SessionData that exists but has no handle, which must read the same as no SessionData at
    // all: 0.
    bool withSessionData, withHandle, withMessage, withImdn;
    uint32_t handle;
    // The request's handle is unsigned and the record's is a signed int, so the bits are kept and
    // the number may change: 0xfffffff0 is 2^32 - 16 and is read as -16.
    int expectedHandle;
  };
  const Case cases[] = {
      {"SessionData with only SessionUri gives handle 0", true, false, true, true, 0, 0},
      {"no Imdn gives empty IMDN data", true, true, true, false, 0x5041, 0x5041},
      {"a handle above 2^31 keeps its bits", true, true, true, true, 0xfffffff0u, -16},
      {"no sub-message at all", false, false, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    imsCommonStruc::Request request;
    request.set_reqid(imsCommonStruc::ID_IM_SEND_MESSAGE);
    // Calling a mutable_ accessor creates the sub-message, so each call has to stay behind its
    // flag. In the last case none is called, and the request holds its Reqid and nothing more.
    if (c.withSessionData) {
      imsCommonStruc::BaseSessionData* session = request.mutable_requestsendimmessage()->mutable_sessiondata();
      session->set_sessionuri("sip:only-uri@sample.invalid");
      if (c.withHandle) session->set_sessionhandle(c.handle);
    }
    if (c.withMessage) {
      imsCommonStruc::ImMessageParam* param = request.mutable_requestsendimmessage()->mutable_messageparam();
      param->set_body("body");
      if (c.withImdn) param->mutable_imdn()->set_messageid("msgid-present");
    }
    // The record is taken inside the loop, so each case starts with none left over from the case
    // before.
    std::unique_ptr<RequestSendImMessage> record = DispatchAndTake<RequestSendImMessage>(request);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->sessionHandle, c.expectedHandle);
    // The message must exist even when the request had no MessageParam. The record then carries an
    // empty message rather than a null pointer, so the missing part shows as an empty body.
    ASSERT_TRUE(record->message);
    EXPECT_EQ(record->message->body, c.withMessage ? "body" : "");
    const ImdnData& imdn = record->message->imdn;
    EXPECT_EQ(imdn.messageId, c.withImdn ? "msgid-present" : "");
    // These fields are never set in any case, so they must be empty both when Imdn is absent and
    // when it is present with a message id alone.
    EXPECT_TRUE(imdn.dateTime.empty() && imdn.deviceId.empty() && imdn.originalToHdr.empty());
    EXPECT_TRUE(imdn.notis.empty() && imdn.recRoutes.empty());
  }
}

TEST_F(ChatMessagesTest, SendMessageIsReadFromItsWireFields) {
  // The length is 4 + 1 + 4 + 1 = 10, which keeps the inner and the final NUL. The bytes are
  // written by hand so that the field numbers themselves are tested; a request built with setters
  // would hide a number changed in the schema.
  const std::string body("wire\0body\0", 10);
  // Reqid 504, then field 74: SessionData (1) with SessionHandle 7; MessageParam (2) with Body (4),
  // ContentType (5) and Imdn (6) holding MessageId (1) and Noti (3) 1 twice.
  DispatchWire(Var(1, 504) + Len(74, Len(1, Var(1, 7)) + Len(2, Len(4, body) + Len(5, "text/wire") +
                                                            Len(6, Len(1, "wire-msgid") + Var(3, 1) + Var(3, 1)))));
  std::unique_ptr<RequestSendImMessage> record = TakeOnlyRecord<RequestSendImMessage>();
  ASSERT_TRUE(record && record->message);
  EXPECT_EQ(record->sessionHandle, 7);
  EXPECT_EQ(record->message->body, body);
  EXPECT_EQ(record->message->contentType, "text/wire");
  EXPECT_EQ(record->message->imdn.messageId, "wire-msgid");
  // The wire holds status 1 twice and the set keeps it once.
  EXPECT_EQ(record->message->imdn.notis, std::set<cpmim::ImNotificationStatus>{Status(1)});
}

TEST_F(ChatMessagesTest, NoPartOfAMessageIsLoggedAtAnyLevel) {
  logLevel = 1000;
  imsCommonStruc::Request request;
  request.set_reqid(imsCommonStruc::ID_IM_SEND_MESSAGE);
  request.mutable_requestsendimmessage()->mutable_messageparam()->set_body("secret-body-504-8841");
  request.mutable_requestsendimmessage()->mutable_messageparam()->mutable_imdn()->set_messageid("msgid-8842");
  Dispatch(request);
  // Needed for the test to mean anything: had the request never reached the stack, finding none of
  // its text in the log would prove nothing.
  ASSERT_TRUE(TakeOnlyRecord<RequestSendImMessage>());

  // The pointer is handed to the record below and the test does not delete it. This half covers
  // the other direction, a message coming from the stack to the framework.
  ImMessage* message = new ImMessage;
  message->body = "secret-body-11005-8843";
  message->sender = "sip:sender-8844@sample.invalid";
  ImMessageReceivedData received(11005, 1, message);
  imsCommonStruc::Notify notify;
  ASSERT_EQ(BuildNotify(received, &notify), 0);
  // Each text is a four-digit marker placed in one value: 8841 in the sent body, 8842 in its
  // message id, 8843 in the received body and 8844 in the sender. Looking for the marker alone
  // also catches a line that holds just a part of the value.
  for (const char* text : {"8841", "8842", "8843", "8844"}) EXPECT_FALSE(log_.AnyLineHolds(text)) << text;
}

// ---- Request 505 ----

TEST_F(ChatMessagesTest, ComposingStatusPassesItsFourValues) {
  struct Case {
    const char* name;
    bool withStatus;
    uint32_t sessionId;
    std::string contentType;
    uint32_t interval;
    bool active;
    // The same bits read as signed: 0x80000000 becomes INT32_MIN and 0xffffffff becomes -1.
    int expectedSession, expectedInterval;
  };
  const Case cases[] = {
      {"every value", true, 0x505a, "text/composing-505", 90, true, 0x505a, 90},
      {"without Status: empty, 0, false", false, 0x505b, "", 0, false, 0x505b, 0},
      {"numbers above 2^31 keep their bits", true, 0x80000000u, "ct", 0xffffffffu, false, INT32_MIN, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    imsCommonStruc::Request request;
    request.set_reqid(imsCommonStruc::ID_IM_SEND_COMPOSING_STATUS);
    // Set in each case and outside the Status part, so the case without Status still has to
    // deliver its session id while the other three values fall back to their defaults.
    request.mutable_requestsendimcomposingstatus()->set_sessionid(c.sessionId);
    if (c.withStatus) {
      imsCommonStruc::ImComposingStatus* status = request.mutable_requestsendimcomposingstatus()->mutable_status();
      status->set_contenttype(c.contentType);
      status->set_interval(c.interval);
      status->set_isactive(c.active);
    }
    Dispatch(request, 0x505);
    uint32_t token = 0;
    std::unique_ptr<RequestSendImComposingStatus> record = TakeOnlyRecord<RequestSendImComposingStatus>(&token);
    ASSERT_TRUE(record);
    EXPECT_EQ(token, 0x505u);
    EXPECT_EQ(record->GetId(), 505);
    EXPECT_EQ(record->reserved, -1);
    EXPECT_EQ(record->sessionId, c.expectedSession);
    EXPECT_EQ(record->contentType, c.contentType);
    EXPECT_EQ(record->interval, c.expectedInterval);
    EXPECT_EQ(record->active, c.active);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchIMSendComposingStatus()"}});
  }
}

TEST_F(ChatMessagesTest, ComposingStatusIsReadFromItsWireFields) {
  // Reqid 505, then field 75: SessionId (1) 9, Status (2) with ContentType (1), Interval (2) 30, IsActive (3).
  DispatchWire(Var(1, 505) + Len(75, Var(1, 9) + Len(2, Len(1, "text/ct") + Var(2, 30) + Var(3, 1))));
  std::unique_ptr<RequestSendImComposingStatus> record = TakeOnlyRecord<RequestSendImComposingStatus>();
  ASSERT_TRUE(record);
  // All four values are compared at once, and the two numbers differ, so a swap of session id and
  // interval would be seen.
  EXPECT_EQ((std::make_tuple(record->sessionId, record->contentType, record->interval, record->active)),
            std::make_tuple(9, std::string("text/ct"), 30, true));
}

// ---- Request 506 ----

TEST_F(ChatMessagesTest, NotiStatusPassesTwelveMembersInOrderAndNoOriginalTo) {
  imsCommonStruc::Request request;
  request.set_reqid(imsCommonStruc::ID_IM_SEND_NOTI_STATUS);
  imsCommonStruc::Request_RequestSendImNotificationStatus* noti = request.mutable_requestsendimnotificationstatus();
  noti->set_sessionid(0x506a);
  imsCommonStruc::ImNotificationParam* status = noti->mutable_status();
  status->set_imdnmessageid("noti-msgid-2");
  status->set_imdndatetime("noti-datetime-3");
  status->set_status(imsCommonStruc::NOTIFICATION_STATUS_1);
  // Carries the marker 8851, which is looked for in the record's strings further down. Should this
  // field be mapped by mistake to one of them, the search names the string that received it.
  status->set_imdnoriginalto("original-to-never-passed-8851");
  imsCommonStruc::ImdnRecRoute* first = status->add_imdnrecroute();
  first->set_uri("sip:noti-route-5a@sample.invalid");
  first->set_name("Noti Route 5a");
  status->add_imdnrecroute()->set_uri("sip:noti-route-5b@sample.invalid");
  noti->set_registrationhandle(0x506f);
  noti->set_uri("sip:noti-uri-7@sample.invalid");
  noti->set_conversationid("conversation-8");
  noti->set_contributionid("contribution-9");
  // The highest service that is accepted; 3 is refused in the range test below.
  noti->set_service(imsCommonStruc::IM_SERVICE_TYPE_2);
  noti->set_preferredlineuri("sip:preferred-line-11@sample.invalid");
  noti->set_originalrecipienturi("sip:original-recipient-12@sample.invalid");

  Dispatch(request, 0x506506);
  uint32_t token = 0;
  std::unique_ptr<RequestSendImNotiStatus> record = TakeOnlyRecord<RequestSendImNotiStatus>(&token);
  ASSERT_TRUE(record);
  EXPECT_EQ(token, 0x506506u);
  EXPECT_EQ(record->GetId(), 506);
  EXPECT_EQ(record->reserved, -1);
  EXPECT_EQ(record->sessionId, 0x506a);
  EXPECT_EQ(record->imdnMessageId, "noti-msgid-2");
  EXPECT_EQ(record->imdnDateTime, "noti-datetime-3");
  EXPECT_EQ(record->status, 1);
  EXPECT_EQ(record->recRoutes, (Routes{{"Noti Route 5a", "sip:noti-route-5a@sample.invalid"},
                                       {"", "sip:noti-route-5b@sample.invalid"}}));
  EXPECT_EQ(record->registrationHandle, 0x506f);
  EXPECT_EQ(record->uri, "sip:noti-uri-7@sample.invalid");
  EXPECT_EQ(record->conversationId, "conversation-8");
  EXPECT_EQ(record->contributionId, "contribution-9");
  EXPECT_EQ(record->service, 2);
  EXPECT_EQ(record->preferredLineUri, "sip:preferred-line-11@sample.invalid");
  EXPECT_EQ(record->originalRecipientUri, "sip:original-recipient-12@sample.invalid");
  // Goes through the seven plain strings by address, without copying them. The route pairs are
  // checked separately after this loop, name and uri joined so that one search covers both.
  for (const std::string* text : {&record->imdnMessageId, &record->imdnDateTime, &record->uri,
                                  &record->conversationId, &record->contributionId, &record->preferredLineUri,
                                  &record->originalRecipientUri}) {
    EXPECT_EQ(text->find("8851"), std::string::npos) << *text;
  }
  for (const auto& pair : record->recRoutes) EXPECT_EQ((pair.first + pair.second).find("8851"), std::string::npos);
  ExpectLog({{ANDROID_LOG_INFO, "DispatchIMSendNotiStatus()"}});
}

TEST_F(ChatMessagesTest, NotiStatusAndServiceOutsideTheirEnumsOnTheWireReachTheStackAsZero) {
  // Reqid 506, then field 76: SessionId (1) 5, Status (2) with ImdnMessageId (1), ImdnDateTime (2) and
  // Status (3) 2, then Service (7) 3. The parser sets both numbers aside; the fields read 0.
  DispatchWire(Var(1, 506) + Len(76, Var(1, 5) + Len(2, Len(1, "m") + Len(2, "d") + Var(3, 2)) + Var(7, 3)));
  std::unique_ptr<RequestSendImNotiStatus> record = TakeOnlyRecord<RequestSendImNotiStatus>();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->sessionId, 5);
  EXPECT_EQ(record->imdnMessageId, "m");
  EXPECT_EQ(record->imdnDateTime, "d");
  EXPECT_EQ(record->status, 0);
  EXPECT_EQ(record->service, 0);
  // Only the entry line is expected. The handler sees 0 for both numbers, which is in range, so
  // neither refusal line is written and the record is still delivered.
  ExpectLog({{ANDROID_LOG_INFO, "DispatchIMSendNotiStatus()"}});
}

TEST_F(ChatMessagesTest, NotiStatusRefusesAStatusOrServiceOutsideItsRangeWhenBuiltInCode) {
  struct Case {
    const char* name;
    // Taken together the cases fix the ranges: status 0 to 1 and service 0 to 2. Each end is tried
    // with the first number beyond it, -1 below and 2 or 3 above.
    int status, service;
    const char* refusal;  // null: accepted
  };
  const Case cases[] = {
      {"status 2", 2, 0, "DispatchIMSendNotiStatus: Unsupported status!"},
      {"status -1", -1, 1, "DispatchIMSendNotiStatus: Unsupported status!"},
      {"status 2 and service 3: the status is checked first", 2, 3, "DispatchIMSendNotiStatus: Unsupported status!"},
      {"service 3", 1, 3, "DispatchIMSendNotiStatus: Unsupported service type!"},
      {"service -1", 0, -1, "DispatchIMSendNotiStatus: Unsupported service type!"},
      {"status 1 and service 2 are the last accepted", 1, 2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    imsCommonStruc::Request request;
    request.set_reqid(imsCommonStruc::ID_IM_SEND_NOTI_STATUS);
    imsCommonStruc::Request_RequestSendImNotificationStatus* noti = request.mutable_requestsendimnotificationstatus();
    noti->mutable_status()->set_status(static_cast<imsCommonStruc::NotificationStatus>(c.status));
    noti->set_service(static_cast<imsCommonStruc::ImServiceType>(c.service));
    // Straight to the handler: serialised, these numbers would be set aside by the parser.
    DispatchIMSendNotiStatus(0x5060, request, nullptr);
    // Takes the whole list, because a refused case has to show that it is empty. A refusal must
    // stop the request before it reaches the stack, and not just write a line.
    std::vector<vyxtest::CapturedRequest> captured = vyxtest::TakeRequests();
    if (c.refusal == nullptr) {
      ASSERT_EQ(captured.size(), 1u);
      // Gives null if the record is of another type, hence the check before it is used. The
      // captured entry still owns the record, so this pointer must not outlive the vector.
      auto* record = dynamic_cast<RequestSendImNotiStatus*>(captured[0].record.get());
      ASSERT_NE(record, nullptr);
      EXPECT_EQ(record->status, c.status);
      EXPECT_EQ(record->service, c.service);
      ExpectLog({{ANDROID_LOG_INFO, "DispatchIMSendNotiStatus()"}});
    } else {
      EXPECT_TRUE(captured.empty());
      // The entry line comes before the refusal, and there is one refusal at most: with status 2
      // and service 3 the service is never reported.
      ExpectLog({{ANDROID_LOG_INFO, "DispatchIMSendNotiStatus()"}, {ANDROID_LOG_ERROR, c.refusal}});
    }
  }
}

// ---- The answer to 504, 505 and 506 ----

TEST_F(ChatMessagesTest, TheSendAnswerCarriesTheRecordsIdSessionMessageIdAndError) {
  struct Case {
    const char* name;
    // One builder answers all three requests, so the response id has to come from the record; the
    // cases run through 504, 505 and 506 to show it.
    int recordId, sessionId;
    std::string imdnMessageId;
    int errorType, errorCode;
    // The session id goes out as unsigned 32 bits: -2 becomes 0xfffffffe. The error code is a
    // signed field instead, and protobuf sign-extends a negative int32 to 64 bits, so -3 takes ten
    // bytes on the wire. This is why the expected bytes use Int32 for the code and Var for the
    // session.
    uint32_t expectedSession;
    // Types 0, 1 and 8 go out as they are, while 42 is replaced by 9.
    int expectedType;
  };
  const Case cases[] = {
      {"504", 504, 0x504b, "answer-msgid-504", 1, 488, 0x504b, 1},
      {"505 with an empty message id, still present", 505, 0x505c, "", 0, 0, 0x505c, 0},
      {"506 with error type 42, sent as 9", 506, 0x506d, "answer-msgid-506", 42, -3, 0x506d, 9},
      {"a negative session id keeps its bits", 504, -2, "m", 8, 7, 0xfffffffeu, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logLevel = 0;
    SendImMessageResultData record(c.recordId, c.sessionId, c.imdnMessageId, Error(c.errorType, c.errorCode));
    imsCommonStruc::Response response;
    std::string bytes;
    // The token differs for each record, 0x5e5e01f8 for 504 for example, and appears nowhere in
    // the expected bytes: it belongs to the call and not to the response message.
    ASSERT_EQ(BuildResponse(record, &response, 0x5e5e0000u + static_cast<uint32_t>(c.recordId), &bytes), 0);
    EXPECT_EQ(response.resid(), c.recordId);
    // Field 54 holding SessionId (1), ImdnMessageId (2) and ImError (3), each present, and nothing else.
    EXPECT_EQ(bytes,
              Var(1, static_cast<uint64_t>(c.recordId)) +
                  Len(54, Var(1, c.expectedSession) + Len(2, c.imdnMessageId) +
                              Len(3, Var(1, static_cast<uint64_t>(c.expectedType)) + Int32(2, c.errorCode))));
    ExpectLog({{ANDROID_LOG_VERBOSE, "PrepareResponseIMSendMessage()"}});
  }
}

// ---- Notification 11005 ----

TEST_F(ChatMessagesTest, AReceivedMessageComesWithItsHandleAloneAndTheWholeMessage) {
  logLevel = 0;
  auto* message = new ImMessage;
  message->sender = "sip:rx-sender-1@sample.invalid";
  message->userAlias = "rx-alias-2";
  // The length is 2 + 1 + 6 = 9, so the NUL in the middle stays in the body.
  message->body = std::string("rx\0body-3", 9);
  message->contentType = "text/rx-4";
  message->imdn.messageId = "rx-msgid-5";
  message->imdn.dateTime = "rx-datetime-6";
  message->imdn.notis = {Status(0), Status(1)};
  // The pair is (name, uri), but the uri is field 1 and the name field 2 on the wire, so the
  // expected bytes have them the other way round.
  message->imdn.recRoutes = {{"Rx Name 7", "sip:rx-route-8@sample.invalid"}};
  message->imdn.deviceId = "rx-device-9";
  message->imdn.originalToHdr = "rx-original-to-10";
  message->deviceName = "rx-device-name-11";
  message->reliableMessage = "rx-reliable-12";
  message->xmsMessage = "rx-xms-13";
  // The flags alternate between false and true, so mixing up two neighbours changes the bytes. The
  // false ones are still expected on the wire, as fields 10 and 12 with value 0.
  message->extraFt = false;
  message->isBurnMsg = true;
  message->isPublicAccountMsg = false;
  message->silenceSupported = true;
  CpimNamespace first;
  first.name = "rx-ns-14";
  first.uri = "urn:rx-15";
  // Listed with z-key first, yet the expected bytes have a-key first: headers go out in order of
  // their keys, not in the order they were given.
  first.headers = {{"z-key", "rx-value-16"}, {"a-key", "rx-value-17"}};
  // Has no headers, so its entry must end after the uri. It also shows that the namespaces keep
  // their order and that headers of the first do not leak into the second.
  CpimNamespace second;
  second.name = "rx-ns-18";
  second.uri = "urn:rx-19";
  message->cpimNamespaces = {first, second};
  message->receiver = "sip:rx-receiver-20@sample.invalid";
  ImMessageReceivedData record(11005, 0x1105a, message);

  imsCommonStruc::Notify notify;
  ASSERT_EQ(BuildNotify(record, &notify), 0);
  EXPECT_EQ(notify.notifyid(), imsCommonStruc::ID_IM_MESSAGE_RECEIVED);
  ASSERT_TRUE(notify.has_immessagereceived());
  const imsCommonStruc::Notify_ImMessageReceived& received = notify.immessagereceived();
  // Comparing the serialised bytes proves that the handle is the only field set; a session id, uri
  // or receiver added by the builder would lengthen them.
  EXPECT_EQ(received.sessiondata().SerializeAsString(), Var(1, 0x1105a));
  const imsCommonStruc::ImMessageParam& param = received.messageparam();
  // The nested parts are built first because each is wrapped with its own length. The two statuses
  // are written as separate fields with number 3, not packed into one.
  const std::string imdn = Len(1, "rx-msgid-5") + Len(2, "rx-datetime-6") + Var(3, 0) + Var(3, 1) +
                           Len(4, Len(1, "sip:rx-route-8@sample.invalid") + Len(2, "Rx Name 7")) +
                           Len(5, "rx-device-9") + Len(6, "rx-original-to-10");
  const std::string namespaces =
      Len(14, Len(1, "rx-ns-14") + Len(2, "urn:rx-15") + Len(3, Len(1, "a-key") + Len(2, "rx-value-17")) +
                  Len(3, Len(1, "z-key") + Len(2, "rx-value-16"))) +
      Len(14, Len(1, "rx-ns-18") + Len(2, "urn:rx-19"));
  // The whole message is compared byte for byte, so a field left out, added or given to the wrong
  // number fails here. Protobuf writes these by field number, which is why the receiver, set last
  // above, comes second.
  EXPECT_EQ(param.SerializeAsString(),
            Len(1, "sip:rx-sender-1@sample.invalid") + Len(2, "sip:rx-receiver-20@sample.invalid") +
                Len(3, "rx-alias-2") + Len(4, std::string("rx\0body-3", 9)) + Len(5, "text/rx-4") + Len(6, imdn) +
                Len(7, "rx-device-name-11") + Len(8, "rx-reliable-12") + Len(9, "rx-xms-13") + Var(10, 0) +
                Var(11, 1) + Var(12, 0) + Var(13, 1) + namespaces);
  // The entry line is written at the debug priority although logLevel is 0.
  ExpectLog({{ANDROID_LOG_DEBUG, "NotifyMessageReceived()"}});
}

TEST_F(ChatMessagesTest, AReceivedMessageRecordWithoutItsMessageIsNotSent) {
  for (int level : {0, 5}) {
    SCOPED_TRACE("logLevel " + std::to_string(level));
    logLevel = level;
    // The record itself exists and only its message is null. That is a different refusal from the
    // one for a null record, with its own error text, and it must not depend on logLevel.
    ImMessageReceivedData record(11005, 0x1105b, nullptr);
    imsCommonStruc::Notify notify;
    EXPECT_EQ(BuildNotify(record, &notify), -1);
    ExpectLog({{ANDROID_LOG_DEBUG, "NotifyMessageReceived()"},
               {ANDROID_LOG_ERROR, "NotifyMessageReceived() null message, not sent"}});
  }
}

// ---- Notification 11006 ----

TEST_F(ChatMessagesTest, AReceivedNotificationCarriesTheHighestStatusOrNone) {
  struct Case {
    const char* name;
    // A set is ordered, so its last element is the highest status and that one is sent. For {1, 5}
    // the 5 is picked and then translated to 0; the builder does not go back to the valid 1.
    std::set<cpmim::ImNotificationStatus> statuses;
    bool expectStatus;
    int expected;
    std::vector<LogLine> lines;
  };
  const LogLine entry = {ANDROID_LOG_DEBUG, "NotifyImdnReceived()"};
  const Case cases[] = {
      {"{0, 1}: the last, 1, wins", {Status(0), Status(1)}, true, 1, {entry}},
      {"{0}", {Status(0)}, true, 0, {entry}},
      {"{1, 5}: 5 comes last and becomes 0", {Status(1), Status(5)}, true, 0,
       {entry, {ANDROID_LOG_ERROR, "translateStackImdnNoti: unknown status! Use DELIVERED instead!"}}},
      {"{}: Status without its status, the frame still sent", {}, false, 0, {entry}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logLevel = 1;
    ImdnData imdn;
    imdn.messageId = "imdn-rx-msgid";
    imdn.dateTime = "imdn-rx-datetime";
    imdn.notis = c.statuses;
    // The routes, device id and original-to are filled so that their absence from the expected
    // bytes shows that the builder ignores them.
    imdn.recRoutes = {{"Never Read", "sip:never-read@sample.invalid"}};
    imdn.deviceId = "never-read-device";
    imdn.originalToHdr = "never-read-original-to";
    ImdnReceivedData record(11006, 0x1106a, "sip:imdn-peer@sample.invalid", imdn, "sip:line@sample.invalid");
    imsCommonStruc::Notify notify;
    std::string bytes;
    ASSERT_EQ(BuildNotify(record, &notify, &bytes), 0);
    EXPECT_EQ(notify.notifyid(), imsCommonStruc::ID_IM_IMDN_RECEIVED);
    // SessionId (1), Uri (2), Status (3), PreferredLineUri (4); in Status only the message id, the date-time
    // and the status (3), never the routes, the device id or an original-to.
    const std::string status = Len(1, "imdn-rx-msgid") + Len(2, "imdn-rx-datetime") +
                               (c.expectStatus ? Var(3, static_cast<uint64_t>(c.expected)) : "");
    EXPECT_EQ(bytes,
              Var(1, 11006) + Len(76, Var(1, 0x1106a) + Len(2, "sip:imdn-peer@sample.invalid") + Len(3, status) +
                                          Len(4, "sip:line@sample.invalid")));
    // IsInitialized is false when a required field is unset, so the empty set gives a notification
    // that protobuf calls incomplete. The builder must still return 0 and the bytes must still be
    // produced, just without the status.
    EXPECT_EQ(notify.IsInitialized(), c.expectStatus);
    ExpectLog(c.lines);
  }
}

TEST_F(ChatMessagesTest, AReceivedNotificationSetsItsStringsEvenWhenEmpty) {
  ImdnData imdn;
  // One status is given so that the inner status field is present, which leaves the empty strings
  // and the zero session id as the only values in question. Each must be written with length or
  // value 0 and not left out.
  imdn.notis = {Status(1)};
  ImdnReceivedData record(11006, 0, "", imdn, "");
  imsCommonStruc::Notify notify;
  std::string bytes;
  ASSERT_EQ(BuildNotify(record, &notify, &bytes), 0);
  EXPECT_EQ(bytes,
            Var(1, 11006) + Len(76, Var(1, 0) + Len(2, "") + Len(3, Len(1, "") + Len(2, "") + Var(3, 1)) + Len(4, "")));
}

// ---- Notification 11007 ----

TEST_F(ChatMessagesTest, AComposingIndicationCarriesEveryValueFalseAndZeroIncluded) {
  struct Case {
    const char* name;
    int sessionId, interval;
    bool active;
    // Both numbers go out as unsigned 32 bits, without sign extension: -1 becomes 0xffffffff, and
    // -60 becomes 2^32 - 60, which is 0xffffffc4.
    uint64_t expectedSession, expectedInterval;
  };
  const Case cases[] = {
      {"active", 0x1107a, 120, true, 0x1107a, 120},
      {"inactive with interval 0", 0x1107b, 0, false, 0x1107b, 0},
      {"negative numbers keep their bits", -1, -60, true, 0xffffffffu, 0xffffffc4u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logLevel = 0;
    // The alias comes last in the constructor, and on the wire it sits outside Status, beside the
    // session id and the uri; content type, interval and the active flag go inside.
    ComposingStatusReceivedData record(11007, c.sessionId, "sip:composer@sample.invalid", "text/composing",
                                       c.interval, c.active, "composer-alias");
    imsCommonStruc::Notify notify;
    std::string bytes;
    ASSERT_EQ(BuildNotify(record, &notify, &bytes), 0);
    EXPECT_EQ(notify.notifyid(), imsCommonStruc::ID_IM_COMPOSING_STATUS_RECEIVED);
    // Field 75: SessionId (1), Uri (2), Status (3) with ContentType, Interval and IsActive, UserAlias (4).
    EXPECT_EQ(bytes,
              Var(1, 11007) + Len(75, Var(1, c.expectedSession) + Len(2, "sip:composer@sample.invalid") +
                                          Len(3, Len(1, "text/composing") + Var(2, c.expectedInterval) +
                                                     Var(3, c.active ? 1 : 0)) +
                                          Len(4, "composer-alias")));
    ExpectLog({{ANDROID_LOG_DEBUG, "NotifyComposingStatusReceived()"}});
  }
}

// ---- Notification 11008 ----

TEST_F(ChatMessagesTest, AMessageReportCarriesTheOutcomeAndTheChatFlag) {
  struct Case {
    const char* name;
    // The ids in these cases are all positive. The expected bytes widen this int straight to 64
    // bits, so a negative id would be sign-extended there and would need a cast to uint32_t first.
    int sessionId;
    std::string imdnMessageId;
    int errorType, errorCode;
    bool chat;
    // Type 2 passes unchanged and -1 becomes 9, so the replacement covers numbers below the range
    // as well as those above it, such as 42 in the answer test.
    int expectedType;
  };
  const Case cases[] = {
      {"a chat message that failed", 0x1108a, "report-msgid", 2, 503, true, 2},
      {"not a chat, empty message id, still both present", 0x1108b, "", 0, 0, false, 0},
      {"error type -1 sent as 9", 0x1108c, "m", -1, -9, true, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logLevel = 0;
    ImMessageReportData record(11008, c.sessionId, c.imdnMessageId, Error(c.errorType, c.errorCode), c.chat);
    imsCommonStruc::Notify notify;
    std::string bytes;
    ASSERT_EQ(BuildNotify(record, &notify, &bytes), 0);
    EXPECT_EQ(notify.notifyid(), imsCommonStruc::ID_IM_MESSAGE_REPORT_RECEIVED);
    // Field 78: SessionId (1), ImdnMessageId (2), ImError (3), IsChat (4).
    EXPECT_EQ(bytes,
              Var(1, 11008) + Len(78, Var(1, static_cast<uint64_t>(c.sessionId)) + Len(2, c.imdnMessageId) +
                                          Len(3, Var(1, static_cast<uint64_t>(c.expectedType)) +
                                                     Int32(2, c.errorCode)) +
                                          Var(4, c.chat ? 1 : 0)));
    ExpectLog({{ANDROID_LOG_VERBOSE, "PrepareNotifyImMessageReportReceived: "}});
  }
}

// ---- Null records, at every logLevel ----

TEST_F(ChatMessagesTest, EachBuilderRefusesANullRecordWithItsLinesWhateverTheLogLevel) {
  // Shared by four of the builders. The report builder puts its own name in front of the text, so
  // its case spells the line out.
  const LogLine invalid = {ANDROID_LOG_ERROR, "invalid response: NULL"};
  struct Case {
    const char* name;
    // The response builder takes a token and a Response, so it does not fit this pointer type. A
    // null here selects it in the loop below.
    NotifyFunction notifyBuilder;  // null: the response builder
    std::vector<LogLine> lines;
  };
  const Case cases[] = {
      {"PrepareResponseIMSendMessage", nullptr, {{ANDROID_LOG_VERBOSE, "PrepareResponseIMSendMessage()"}, invalid}},
      {"NotifyMessageReceived", NotifyMessageReceived, {{ANDROID_LOG_DEBUG, "NotifyMessageReceived()"}, invalid}},
      {"NotifyImdnReceived", NotifyImdnReceived, {{ANDROID_LOG_DEBUG, "NotifyImdnReceived()"}, invalid}},
      {"NotifyComposingStatusReceived",
       NotifyComposingStatusReceived,
       {{ANDROID_LOG_DEBUG, "NotifyComposingStatusReceived()"}, invalid}},
      {"PrepareNotifyImMessageReportReceived",
       PrepareNotifyImMessageReportReceived,
       {{ANDROID_LOG_VERBOSE, "PrepareNotifyImMessageReportReceived: "},
        {ANDROID_LOG_ERROR, "PrepareNotifyImMessageReportReceived: invalid response: NULL"}}},
  };
  for (const Case& c : cases) {
    // The same lines are expected at each level, so neither the entry line nor the error may be
    // made to depend on logLevel.
    for (int level : {0, 1, 2, 1000}) {
      SCOPED_TRACE(std::string(c.name) + " at logLevel " + std::to_string(level));
      logLevel = level;
      if (c.notifyBuilder == nullptr) {
        imsCommonStruc::Response response;
        EXPECT_EQ(PrepareResponseIMSendMessage(1, response, nullptr), -1);
        // A size of 0 means that no field was set, not even the id. The null check therefore has
        // to come before the builder writes anything to the message.
        EXPECT_EQ(response.ByteSizeLong(), 0u);
      } else {
        imsCommonStruc::Notify notify;
        // Called directly, because the BuildNotify helper used elsewhere is given a record object
        // and so cannot pass a null one.
        EXPECT_EQ(c.notifyBuilder(notify, nullptr), -1);
        EXPECT_EQ(notify.ByteSizeLong(), 0u);
      }
      ExpectLog(c.lines);
    }
  }
}

}  // namespace
