// Requests 501, 502, 503, 508 and 510 and the session answers: what reaches the stack, through intake, and
// what the framework gets from the stack's results, with the lines each writes.
#include <gtest/gtest.h>

#include <android/log.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "stack/chat_sessions.h"
#include "tests/support/stack_fixture.h"
#include "tests/support/wire.h"

namespace {

using Strings = std::vector<std::string>;

// Works in two directions. A protobuf Request, or raw wire bytes, goes in through the fixture's
// dispatch calls and the record it produces is taken back out and compared; a result record goes
// through BuildResponse and the Response is read. Records are taken as unique_ptr, so each test
// owns and frees what it receives. Absent request parts matter as much as filled ones, because the
// record's plain members cannot say that a value was missing: a close without a reason gives code
// 0, a reject without a warning code gives -1.
class ChatSessionRequestsTest : public StackFixture {};

// Sets only the id and creates no sub-message, so the result also serves as the request with
// everything missing.
imsCommonStruc::Request RequestOf(imsCommonStruc::Id id) {
  imsCommonStruc::Request request;
  request.set_reqid(id);
  return request;
}

void ExpectEmptyMessage(const ImMessage& message) {
  // The joined text is empty only when every part is, so one check covers all the strings, and a
  // failure prints whichever text got through.
  EXPECT_EQ(message.sender + message.userAlias + message.body + message.contentType + message.deviceName +
                message.reliableMessage + message.xmsMessage + message.receiver,
            "");
  EXPECT_FALSE(message.extraFt || message.isBurnMsg || message.isPublicAccountMsg || message.silenceSupported);
  EXPECT_TRUE(message.cpimNamespaces.empty());
  EXPECT_EQ(message.imdn.messageId + message.imdn.dateTime + message.imdn.deviceId + message.imdn.originalToHdr, "");
  EXPECT_TRUE(message.imdn.notis.empty() && message.imdn.recRoutes.empty());
}

// ---- Request 501 ----

TEST_F(ChatSessionRequestsTest, StartSessionPassesEverySessionSlotAndPartOfTheFirstMessage) {
  // The numbers at the end of the values are unique, so a value that lands in the wrong slot is
  // named by the failure message.
  imsCommonStruc::Request request = RequestOf(imsCommonStruc::ID_IM_START_SESSION);
  imsCommonStruc::Request_RequestStartImSession* start = request.mutable_requeststartimsession();
  // The request's handle is unsigned and the record's is signed: 0xfffffff5 is 2^32 - 11 and
  // arrives as -11.
  start->set_registrationhandle(0xfffffff5u);
  imsCommonStruc::ImSessionParam* session = start->mutable_session();
  imsCommonStruc::BaseSessionData* base = session->mutable_basesessiondata();
  base->set_sessionhandle(0x501a);
  base->set_id("session-id-1");
  base->set_isconference(true);
  base->set_sessionuri("sip:session-uri-2@sample.invalid");
  base->set_useralias("alias-3");
  for (const char* receiver : {"sip:r-4@sample.invalid", "sip:r-5@sample.invalid"}) base->add_receivers(receiver);
  base->set_contributionid("contribution-6");
  base->set_conversationid("conversation-7");
  base->set_inreplytocontributionid("in-reply-8");
  base->set_preferredlineuri("sip:line-9@sample.invalid");
  base->set_sdpcontenttype("application/sdp-10");
  base->set_serviceid("service-11");
  session->set_sender("sip:sender-12@sample.invalid");
  session->set_subject("subject-13");
  // The four flags alternate between false and true, so exchanging two neighbours would fail.
  session->set_isrejoin(false);
  session->set_isclosed(true);
  session->set_isinviteforbye(false);
  session->set_isextension(true);
  session->add_accepttypes("text/accept-14");
  session->add_accepttypes("text/accept-15");
  session->add_acceptwrappedtypes("text/wrapped-16");
  // Every field of the first message; only the body, its type, the XMS message, ExtraFt and Imdn pass.
  imsCommonStruc::ImMessageParam* first = start->mutable_messageparam();
  first->set_sender("sip:msg-sender-dropped@sample.invalid");
  first->set_receiver("sip:msg-receiver-dropped@sample.invalid");
  first->set_useralias("msg-alias-dropped");
  // The length is given because of the zero byte inside: 4 + 1 + 3 = 8 bytes. Without it the body
  // would end after "body".
  first->set_body(std::string("body\0-17", 8));
  first->set_contenttype("text/plain;first-18");
  first->mutable_imdn()->set_messageid("msgid-19");
  first->mutable_imdn()->add_noti(imsCommonStruc::NOTIFICATION_STATUS_1);
  first->mutable_imdn()->add_recroute()->set_uri("sip:route-20@sample.invalid");
  // The values that end in "dropped", and the flags set with them, must not reach the record;
  // setting them shows that they are left out and not just missing from the request.
  first->set_devicename("device-dropped");
  first->set_reliablemessage("reliable-dropped");
  first->set_xmsmessage("xms-21");
  first->set_extraft(true);
  first->set_isburnmsg(true);
  first->set_ispublicaccountmsg(true);
  first->set_silencesupported(true);
  first->add_cpimnamespaces()->set_name("ns-dropped");
  first->add_ccparticipants("sip:cc-dropped@sample.invalid");

  Dispatch(request, 0x501501);
  // Starts at 0, so the 0x501501 expected below can only have come back with the record.
  uint32_t token = 0;
  std::unique_ptr<ImStartSessionData> record = TakeOnlyRecord<ImStartSessionData>(&token);
  ASSERT_TRUE(record);
  EXPECT_EQ(token, 0x501501u);
  EXPECT_EQ(record->GetId(), 501);
  EXPECT_EQ(record->reserved, -1);
  EXPECT_EQ(record->registrationHandle, -11);
  // An ASSERT, since both pointers are dereferenced below and a null one would crash the whole
  // test program instead of failing this test.
  ASSERT_TRUE(record->sessionParam != nullptr && record->message != nullptr);
  const ImSessionParam& param = *record->sessionParam;
  EXPECT_EQ(param.sessionHandle, 0x501a);
  EXPECT_EQ(param.id, "session-id-1");
  EXPECT_TRUE(param.isConference);
  EXPECT_EQ(param.sessionUri, "sip:session-uri-2@sample.invalid");
  EXPECT_EQ(param.userAlias, "alias-3");
  // Receivers must keep the order in which the request added them.
  EXPECT_EQ(param.receivers, (Strings{"sip:r-4@sample.invalid", "sip:r-5@sample.invalid"}));
  EXPECT_EQ(param.contributionId, "contribution-6");
  EXPECT_EQ(param.conversationId, "conversation-7");
  EXPECT_EQ(param.inReplyToContributionId, "in-reply-8");
  EXPECT_EQ(param.preferredLineUri, "sip:line-9@sample.invalid");
  EXPECT_EQ(param.sdpContentType, "application/sdp-10");
  EXPECT_EQ(param.serviceId, "service-11");
  EXPECT_EQ(param.sender, "sip:sender-12@sample.invalid");
  EXPECT_EQ(param.subject, "subject-13");
  EXPECT_FALSE(param.isRejoin);
  EXPECT_TRUE(param.isClosed);
  EXPECT_FALSE(param.isInviteforbye);
  EXPECT_TRUE(param.isExtension);
  EXPECT_EQ(param.acceptTypes, (Strings{"text/accept-14", "text/accept-15"}));
  EXPECT_EQ(param.acceptWrappedTypes, Strings{"text/wrapped-16"});

  const ImMessage& message = *record->message;
  // Built with the same explicit length, so the comparison covers the bytes after the zero as
  // well.
  EXPECT_EQ(message.body, std::string("body\0-17", 8));
  EXPECT_EQ(message.contentType, "text/plain;first-18");
  EXPECT_EQ(message.imdn.messageId, "msgid-19");
  // The stack keeps the statuses in a set and not in a list; the protobuf status 1 must arrive as
  // the stack's status 1.
  EXPECT_EQ(message.imdn.notis, std::set<cpmim::ImNotificationStatus>{static_cast<cpmim::ImNotificationStatus>(1)});
  ASSERT_EQ(message.imdn.recRoutes.size(), 1u);
  // A route is a pair in the record, and the URI from the request is its second half.
  EXPECT_EQ(message.imdn.recRoutes[0].second, "sip:route-20@sample.invalid");
  EXPECT_EQ(message.xmsMessage, "xms-21");
  EXPECT_TRUE(message.extraFt);
  // Each of these had a text in the request, so a first message copied whole would show up here.
  EXPECT_EQ(message.sender + message.userAlias + message.receiver + message.deviceName + message.reliableMessage, "");
  EXPECT_FALSE(message.isBurnMsg || message.isPublicAccountMsg || message.silenceSupported);
  EXPECT_TRUE(message.cpimNamespaces.empty());
  ExpectLog({{ANDROID_LOG_INFO, "DispatchIMStartSession()"}});
}

TEST_F(ChatSessionRequestsTest, StartSessionWithPartsMissingReadsTheirDefaults) {
  // The three flags say which sub-messages exist in the request. Existing but empty and not
  // existing are separate cases, and both must give the same defaults.
  struct Case {
    const char* name;
    bool withStart, withSession, withMessageParam;
    Strings receivers;
  };
  // The second row names one receiver twice: a, b, a must arrive as three entries, so the list may
  // be neither sorted nor freed of repeats.
  const Case cases[] = {
      {"no sub-message: handle 0, empty parameters and message", false, false, false, {}},
      {"no MessageParam: an empty message; receivers kept with their repeat", true, true, false,
       {"sip:a@sample.invalid", "sip:b@sample.invalid", "sip:a@sample.invalid"}},
      {"an empty MessageParam: an empty message", true, false, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    imsCommonStruc::Request request = RequestOf(imsCommonStruc::ID_IM_START_SESSION);
    // Each mutable_ call creates the sub-message it returns, so it runs only for rows that want
    // that part; calling it without a condition would turn a missing part into an empty one.
    if (c.withStart) request.mutable_requeststartimsession()->set_registrationhandle(0x501b);
    if (c.withSession) {
      imsCommonStruc::BaseSessionData* base = request.mutable_requeststartimsession()->mutable_session()->mutable_basesessiondata();
      for (const std::string& receiver : c.receivers) base->add_receivers(receiver);
    }
    if (c.withMessageParam) request.mutable_requeststartimsession()->mutable_messageparam();
    std::unique_ptr<ImStartSessionData> record = DispatchAndTake<ImStartSessionData>(request);
    // Both objects are expected even when the request has neither part, so that code reading the
    // record finds empty parameters and an empty message, not null.
    ASSERT_TRUE(record && record->sessionParam && record->message);
    // Without the sub-message the handle reads as 0, the protobuf default, and not as -1.
    EXPECT_EQ(record->registrationHandle, c.withStart ? 0x501b : 0);
    const ImSessionParam& param = *record->sessionParam;
    EXPECT_EQ(param.sessionHandle, 0);
    EXPECT_EQ(param.receivers, c.receivers);
    EXPECT_EQ(param.id + param.sessionUri + param.userAlias + param.contributionId + param.conversationId +
                  param.inReplyToContributionId + param.preferredLineUri + param.sdpContentType + param.serviceId +
                  param.sender + param.subject,
              "");
    EXPECT_FALSE(param.isConference || param.isRejoin || param.isClosed || param.isInviteforbye || param.isExtension);
    EXPECT_TRUE(param.acceptTypes.empty() && param.acceptWrappedTypes.empty());
    ExpectEmptyMessage(*record->message);
  }
}

// ---- Requests 502, 503, 508 and 510 ----

TEST_F(ChatSessionRequestsTest, AcceptSessionPassesTheSessionAndTheAlias) {
  imsCommonStruc::Request request = RequestOf(imsCommonStruc::ID_IM_ACCEPT_SESSION);
  // The top bit is set to show that the conversion to the record's signed id keeps the bits:
  // 0x80000502 arrives as -2147482366.
  request.mutable_requestacceptimsession()->set_sessionid(0x80000502u);
  request.mutable_requestacceptimsession()->set_useralias("accept-alias-502");
  std::unique_ptr<RequestAcceptImSession> record = DispatchAndTake<RequestAcceptImSession>(request, 0x502);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->GetId(), 502);
  EXPECT_EQ(record->reserved, -1);
  EXPECT_EQ(record->sessionId, static_cast<int>(0x80000502u));
  EXPECT_EQ(record->userAlias, "accept-alias-502");
  ExpectLog({{ANDROID_LOG_INFO, "DispatchAcceptImSession()"}});
}

TEST_F(ChatSessionRequestsTest, CloseSessionWithoutAReasonPassesCodeZeroNotNone) {
  // code and text are used only when withReason is set; expectedCode is separate because the
  // record's code is signed while the request's is not.
  struct Case {
    const char* name;
    bool withReason;
    uint32_t code;
    std::string text;
    int expectedCode;
  };
  // 0xffffffff has all 32 bits set and so arrives as -1, while a missing ReasonHdr gives 0. Code
  // that reads the record must not take -1 to mean that no reason was given, as it can with the
  // warning of request 508.
  const Case cases[] = {
      {"a reason", true, 480, "closing text", 480},
      {"a reason code above 2^31 keeps its bits", true, 0xffffffffu, "", -1},
      {"no ReasonHdr: 0 and an empty text", false, 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    imsCommonStruc::Request request = RequestOf(imsCommonStruc::ID_IM_CLOSE_SESSION);
    request.mutable_requestcloseimsession()->set_sessionid(0x503);
    // The header is left untouched in the last row, since even setting an empty text through
    // mutable_reasonhdr() would make it present.
    if (c.withReason) {
      request.mutable_requestcloseimsession()->mutable_reasonhdr()->set_code(c.code);
      request.mutable_requestcloseimsession()->mutable_reasonhdr()->set_text(c.text);
    }
    std::unique_ptr<CloseImSessionData> record = DispatchAndTake<CloseImSessionData>(request);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->GetId(), 503);
    EXPECT_EQ(record->reserved, -1);
    EXPECT_EQ(record->sessionId, 0x503);
    EXPECT_EQ(record->reasonCode, c.expectedCode);
    EXPECT_EQ(record->reasonText, c.text);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchImCloseSession()"}});
  }
}

TEST_F(ChatSessionRequestsTest, RejectSessionWithoutAWarningPassesCodeMinusOne) {
  // Presence of the header and of each of its parts is set separately, because the -1 depends on
  // the code being absent and not on the whole header being absent.
  struct Case {
    const char* name;
    bool withWarning, withCode, withHost, withText;
    int expectedCode;
    std::string expectedHost, expectedText;
  };
  // In the second row the header exists with a host but no code: the host must pass and the code
  // must still be -1, not the 0 that the protobuf getter would give. The last row shows the same
  // for a header with no part set.
  const Case cases[] = {
      {"no WarningHdr: none", false, false, false, false, -1, "", ""},
      {"only Host: code -1 and the host", true, false, true, false, -1, "warn-host.sample.invalid", ""},
      {"every part", true, true, true, true, 399, "warn-host.sample.invalid", "warn text 508"},
      {"an empty WarningHdr", true, false, false, false, -1, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    imsCommonStruc::Request request = RequestOf(imsCommonStruc::ID_IM_REJECT_SESSION);
    imsCommonStruc::Request_RequestRejectImSession* reject = request.mutable_requestrejectimsession();
    reject->set_sessionhandle(0x508);
    reject->set_sipcode(486);
    // Creates the header with nothing in it, which is all the last row needs; the setters below
    // would create it by themselves.
    if (c.withWarning) reject->mutable_warninghdr();
    if (c.withCode) reject->mutable_warninghdr()->set_code(399);
    if (c.withHost) reject->mutable_warninghdr()->set_host("warn-host.sample.invalid");
    if (c.withText) reject->mutable_warninghdr()->set_text("warn text 508");
    std::unique_ptr<RequestRejectImSession> record = DispatchAndTake<RequestRejectImSession>(request);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->GetId(), 508);
    EXPECT_EQ(record->reserved, -1);
    EXPECT_EQ(record->sessionHandle, 0x508);
    EXPECT_EQ(record->sipCode, 486);
    EXPECT_EQ(record->warningHdr.code, c.expectedCode);
    EXPECT_EQ(record->warningHdr.host, c.expectedHost);
    EXPECT_EQ(record->warningHdr.text, c.expectedText);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchRejectImSession()"}});
  }
}

// From the wire, so that the request's field numbers (alias 4 before subject 5) meet the record's order
// (subject before alias).
TEST_F(ChatSessionRequestsTest, UpdateParticipantsPassesTheTypeReceiversInOrderThenSubjectAndAlias) {
  using wire::Len;
  using wire::Var;
  // Field 1 is the request id and field 84 the sub-message, with the handle in 1, the type in 2,
  // one entry of field 3 per receiver, the alias in 4 and the subject in 5. A reader that filled
  // the record by position would put "alias-510" into the subject. The receivers are sent as c, a,
  // b, so sorting them would show too.
  DispatchWire(Var(1, 510) + Len(84, Var(1, 0x510) + Var(2, 4) + Len(3, "sip:c@sample.invalid") +
                                         Len(3, "sip:a@sample.invalid") + Len(3, "sip:b@sample.invalid") +
                                         Len(4, "alias-510") + Len(5, "subject-510")),
               0x510);
  uint32_t token = 0;
  std::unique_ptr<RequestUpdateParticipants> record = TakeOnlyRecord<RequestUpdateParticipants>(&token);
  ASSERT_TRUE(record);
  // The token and the handle are both 0x510, which is 1296, so neither can be confused with the
  // request id 510.
  EXPECT_EQ(token, 0x510u);
  EXPECT_EQ(record->GetId(), 510);
  EXPECT_EQ(record->reserved, -1);
  EXPECT_EQ(record->sessionHandle, 0x510);
  EXPECT_EQ(record->reqType, 4);
  EXPECT_EQ(record->receivers, (Strings{"sip:c@sample.invalid", "sip:a@sample.invalid", "sip:b@sample.invalid"}));
  EXPECT_EQ(record->subject, "subject-510");
  EXPECT_EQ(record->userAlias, "alias-510");
  ExpectLog({{ANDROID_LOG_INFO, "DispatchUpdateParticipants()"}});

  // With no sub-message at all, a record must still come out, holding zeros, an empty list and
  // empty texts.
  std::unique_ptr<RequestUpdateParticipants> empty =
      DispatchAndTake<RequestUpdateParticipants>(RequestOf(imsCommonStruc::ID_IM_UPDATE_PARTICIPANTS));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->sessionHandle, 0);
  EXPECT_EQ(empty->reqType, 0);
  EXPECT_TRUE(empty->receivers.empty());
  EXPECT_EQ(empty->subject + empty->userAlias, "");
}

// ---- The answers ----

ImError Error(int type, int code) {
  ImError error;
  // The cast does not check the range, which lets the tests pass a type such as 42 and see how the
  // answer maps it.
  error.type = static_cast<ImError::Type>(type);
  error.code = code;
  return error;
}

// Every request the start answer serves, with a framework session id or none (still present, empty).
TEST_F(ChatSessionRequestsTest, StartAnswerCarriesTheRecordsIdHandleSessionIdAndError) {
  struct Case {
    int requestId;
    std::string fwSessionId;
  };
  // Two rows have an empty session id, to show that the field is sent regardless of its content
  // and of the request the answer belongs to.
  const Case cases[] = {{501, "fw-session-501"}, {502, ""}, {550, "fw-session-550"}, {553, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requestId);
    // The handle -2 must reach the unsigned field with its bits kept, as 2^32 - 2, which is
    // 0xfffffffe.
    StartSessionResultData result(c.requestId, -2, Error(1, 403), c.fwSessionId);
    imsCommonStruc::Response response;
    ASSERT_EQ(BuildResponse(result, &response), 0);
    EXPECT_EQ(response.resid(), c.requestId);
    ASSERT_TRUE(response.has_startsessionresp());
    const imsCommonStruc::Response_StartSessionResponse& answer = response.startsessionresp();
    EXPECT_EQ(answer.sessionhandle(), 0xfffffffeu);
    // An empty id reads the same as a missing one, so the rows with an empty string rely on this
    // check.
    EXPECT_TRUE(answer.has_fwsessionid());
    EXPECT_EQ(answer.fwsessionid(), c.fwSessionId);
    EXPECT_EQ(answer.imerror().errortype(), imsCommonStruc::ImError_Type_SIP_ERROR);
    EXPECT_EQ(answer.imerror().errorcode(), 403);
    // Checked apart from the values, so that the answer is known to carry both numbers and not to
    // leave them to defaults.
    EXPECT_TRUE(answer.imerror().has_errortype() && answer.imerror().has_errorcode());
    EXPECT_FALSE(response.has_closesessionresp() || response.has_updateparticipantsresp());
    ExpectLog({{ANDROID_LOG_INFO, "ResponseStartSession()"}});
  }
}

TEST_F(ChatSessionRequestsTest, CloseAndUpdateAnswersCarryTheRecordsIdHandleAndError) {
  // Two builders share this loop: the first four ids must give the close answer, and only 510 the
  // update answer.
  for (int requestId : {503, 508, 522, 552, 510}) {
    SCOPED_TRACE(requestId);
    // 42 must come out as UNKNOWN_IM_ERROR, while the code -7 passes through unchanged.
    SessionResultData result(requestId, 0x5a5a, Error(42, -7));
    imsCommonStruc::Response response;
    std::string bytes;
    ASSERT_EQ(BuildResponse(result, &response, 0x5e5e, &bytes), 0);
    EXPECT_EQ(response.resid(), requestId);
    EXPECT_FALSE(response.has_startsessionresp());
    const bool update = requestId == 510;
    // Together with the next check this requires exactly one of the two sub-messages: an answer
    // with both, or with the wrong one, fails.
    EXPECT_EQ(response.has_updateparticipantsresp(), update);
    EXPECT_EQ(response.has_closesessionresp(), !update);
    const uint32_t handle =
        update ? response.updateparticipantsresp().sessionhandle() : response.closesessionresp().sessionhandle();
    const imsCommonStruc::ImError& error =
        update ? response.updateparticipantsresp().imerror() : response.closesessionresp().imerror();
    EXPECT_EQ(handle, 0x5a5au);
    EXPECT_EQ(error.errortype(), imsCommonStruc::ImError_Type_UNKNOWN_IM_ERROR);
    EXPECT_EQ(error.errorcode(), -7);
    // The close answer has no field 2: its ImError travels as field 3, the update answer's as field 2.
    using wire::Int32;
    using wire::Len;
    using wire::Var;
    // The unknown type travels as 9, not as the 42 in the record. Protobuf extends a negative
    // int32 to 64 bits, so -7 takes ten varint bytes.
    const std::string errorBytes = Var(1, 9) + Int32(2, -7);
    // The whole message is compared, so an extra field fails as well. For 503 it is the id, then
    // field 51 holding the handle in 1 and the error in 3; for 510 it is the id, then field 55
    // holding the handle in 1 and the error in 2. Reading through getters alone would not notice a
    // changed field number.
    EXPECT_EQ(bytes, Var(1, static_cast<uint64_t>(requestId)) +
                         Len(update ? 55 : 51, Var(1, 0x5a5a) + Len(update ? 2 : 3, errorBytes)));
    ExpectLog({{ANDROID_LOG_INFO, update ? "ResponseUpdateParticipants()" : "ResponseCloseSession()"}});
  }
}

}  // namespace
