// The session notifications 11001 to 11004 (and the file-transfer rows that share their builders): what the
// framework gets from the stack's records, the optional headers, the invitation's partial filling and the
// invitations the builder cannot send whole, through the table rows.
#include <gtest/gtest.h>

#include <android/log.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stack/chat_sessions.h"
#include "stack/file_transfer.h"
#include "tests/support/stack_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// Drives each table row with a record built by hand: BuildNotify turns the record into a protobuf
// Notify, and the test reads that message back field by field. The helpers below supply the input,
// and the two invitation helpers return heap objects that go straight into an IncomingImChatData
// and are never deleted here. Most inputs are distinct and non-default, so a dropped or swapped
// field shows. Presence is checked apart from value, because an unset protobuf field reads the
// same as one sent with its default.
class ChatSessionNotifyTest : public StackFixture {};

// Takes the type as a plain number so that a case states the stack's own value. The tests below
// expect 1 to arrive as SIP_ERROR, 4 as SESSION_RELEASE and 9 as UNKNOWN_IM_ERROR.
ImError Error(int type, int code) {
  ImError error;
  error.type = static_cast<ImError::Type>(type);
  error.code = code;
  return error;
}

// Copies the repeated field into a vector so that one EXPECT_EQ compares length, order and repeats
// together.
Strings Names(const google::protobuf::RepeatedPtrField<std::string>& list) { return Strings(list.begin(), list.end()); }

TEST_F(ChatSessionNotifyTest, SessionStartedCarriesEveryValue) {
  // Both headers have a leading number other than -1, so both must be sent.
  SessionStartedData record(11001, -3, Error(1, 486), RetryHdr{120, "sip:retry@sample.invalid"},
                            WarningHdr{399, "warn.sample.invalid", "warn text"}, "sip:session@sample.invalid");
  imsCommonStruc::Notify notify;
  ASSERT_EQ(BuildNotify(record, &notify), 0);
  EXPECT_EQ(notify.notifyid(), 11001);
  const imsCommonStruc::Notify_SessionStarted& started = notify.sessionstarted();
  // The record's handle is signed and the message's is unsigned: -3 keeps its 32 bits and reads as
  // 2^32 - 3, which is 0xfffffffd.
  EXPECT_EQ(started.sessionhandle(), 0xfffffffdu);
  EXPECT_EQ(started.imerror().errortype(), imsCommonStruc::ImError_Type_SIP_ERROR);
  EXPECT_EQ(started.imerror().errorcode(), 486);
  EXPECT_EQ(started.sessionuri(), "sip:session@sample.invalid");
  EXPECT_EQ(started.retryhdr().retrytimer(), 120);
  EXPECT_EQ(started.retryhdr().contactvalue(), "sip:retry@sample.invalid");
  EXPECT_EQ(started.warninghdr().code(), 399);
  EXPECT_EQ(started.warninghdr().host(), "warn.sample.invalid");
  EXPECT_EQ(started.warninghdr().text(), "warn text");
  ExpectLog({{ANDROID_LOG_VERBOSE, "NotifySessionStarted()"}});

  // An empty session URI is still sent.
  SessionStartedData empty(11001, 1, Error(0, 0), RetryHdr{-1, ""}, WarningHdr{-1, "", ""}, "");
  // The same notify is used again and still holds the first message, so the check for absent
  // headers below also needs the earlier retry and warning headers to be gone.
  ASSERT_EQ(BuildNotify(empty, &notify), 0);
  // The getter returns an empty string whether or not the field was sent; only has_sessionuri()
  // tells the two apart.
  EXPECT_TRUE(notify.sessionstarted().has_sessionuri());
  EXPECT_FALSE(notify.sessionstarted().has_retryhdr() || notify.sessionstarted().has_warninghdr());
}

TEST_F(ChatSessionNotifyTest, SessionClosedAndEstablishedCarryTheirValues) {
  // The reason code is negative but not -1, so the header is still sent.
  SessionClosedData closed(11002, 0x1102, Error(4, 200), ReasonHdr{-5, "closing"});
  imsCommonStruc::Notify notify;
  ASSERT_EQ(BuildNotify(closed, &notify), 0);
  EXPECT_EQ(notify.notifyid(), 11002);
  EXPECT_EQ(notify.sessionclosed().sessionhandle(), 0x1102u);
  EXPECT_EQ(notify.sessionclosed().imerror().errortype(), imsCommonStruc::ImError_Type_SESSION_RELEASE);
  EXPECT_EQ(notify.sessionclosed().imerror().errorcode(), 200);
  // As with the handle, the bits are kept: -5 reads as 2^32 - 5, which is 0xfffffffb.
  EXPECT_EQ(notify.sessionclosed().reasonhdr().code(), 0xfffffffbu);
  EXPECT_EQ(notify.sessionclosed().reasonhdr().text(), "closing");
  ExpectLog({{ANDROID_LOG_VERBOSE, "NotifySessionClosed()"}});

  // The second list repeats "text/b" and is not sorted, so a builder that removed duplicates or
  // reordered the types would fail. The empty list shows that the notification goes out with no
  // accepted types at all.
  for (const Strings& types : {Strings{}, Strings{"text/b", "message/cpim", "text/b"}}) {
    SCOPED_TRACE(types.size());
    SessionEstablishedData established(11003, 0x1103, Error(9, 1), types);
    ASSERT_EQ(BuildNotify(established, &notify), 0);
    EXPECT_EQ(notify.notifyid(), 11003);
    EXPECT_EQ(notify.sessionestablished().sessionhandle(), 0x1103u);
    EXPECT_EQ(notify.sessionestablished().imerror().errortype(), imsCommonStruc::ImError_Type_UNKNOWN_IM_ERROR);
    EXPECT_EQ(Names(notify.sessionestablished().acceptcontent()), types);
    ExpectLog({{ANDROID_LOG_VERBOSE, "NotifySessionEstablished()"}});
  }
}

// -1 in a header's leading number is no header; 0 is a header with code 0.
TEST_F(ChatSessionNotifyTest, AHeaderIsSentExactlyWhenItsLeadingNumberIsNotMinusOne) {
  // One row per optional header. The record function puts the tested code in that header's leading
  // number, and the other two read its presence and its value. int64_t holds a signed or an
  // unsigned 32-bit field without changing its value.
  struct Case {
    const char* name;
    std::function<ImsData*(int code)> record;
    std::function<bool(const imsCommonStruc::Notify&)> present;
    std::function<int64_t(const imsCommonStruc::Notify&)> value;
  };
  // The strings of the tested header are filled in even when its number is -1, so {-1, "c"} must
  // give no header although it has a contact: the number alone decides. Where a record has a
  // second header, that one stays at -1.
  const Case cases[] = {
      {"11001 retry",
       [](int code) { return new SessionStartedData(11001, 1, Error(0, 0), {code, "c"}, {-1, "", ""}, "u"); },
       [](const imsCommonStruc::Notify& n) { return n.sessionstarted().has_retryhdr(); },
       [](const imsCommonStruc::Notify& n) { return n.sessionstarted().retryhdr().retrytimer(); }},
      {"11001 warning",
       [](int code) { return new SessionStartedData(11001, 1, Error(0, 0), {-1, ""}, {code, "h", "t"}, "u"); },
       [](const imsCommonStruc::Notify& n) { return n.sessionstarted().has_warninghdr(); },
       [](const imsCommonStruc::Notify& n) { return n.sessionstarted().warninghdr().code(); }},
      {"11002 reason", [](int code) { return new SessionClosedData(11002, 1, Error(0, 0), {code, "r"}); },
       [](const imsCommonStruc::Notify& n) { return n.sessionclosed().has_reasonhdr(); },
       [](const imsCommonStruc::Notify& n) { return n.sessionclosed().reasonhdr().code(); }},
      {"12004 warning",
       [](int code) { return new FtProgressData(12004, 1, 2, Error(0, 0), 3, 4, {code, "h", "t"}, {-1, ""}); },
       [](const imsCommonStruc::Notify& n) { return n.ftprogress().has_warninghdr(); },
       [](const imsCommonStruc::Notify& n) { return n.ftprogress().warninghdr().code(); }},
      {"12004 reason",
       [](int code) { return new FtProgressData(12004, 1, 2, Error(0, 0), 3, 4, {-1, "", ""}, {code, "r"}); },
       [](const imsCommonStruc::Notify& n) { return n.ftprogress().has_reasonhdr(); },
       [](const imsCommonStruc::Notify& n) { return n.ftprogress().reasonhdr().code(); }},
  };
  for (const Case& c : cases) {
    // 0 is the neighbour of -1 that matters: a builder testing for code > 0 would pass the first
    // round and drop the header in the second.
    for (int code : {-1, 0}) {
      SCOPED_TRACE(std::string(c.name) + " code " + std::to_string(code));
      // The row returns a new object through its base class; the unique_ptr takes it at once, so
      // it is freed even when the ASSERT below leaves the test.
      std::unique_ptr<ImsData> record(c.record(code));
      imsCommonStruc::Notify notify;
      ASSERT_EQ(BuildNotify(*record, &notify), 0);
      EXPECT_EQ(c.present(notify), code != -1);
      // With -1 there is no header, and its getter would only return a default, so the value is
      // compared only for a header that was sent.
      if (code != -1) {
        EXPECT_EQ(c.value(notify), 0);
      }
    }
  }
}

// The chat and the transfer ids of one builder give the same message under their own ids.
TEST_F(ChatSessionNotifyTest, TheTwoIdsOfABuilderGiveTheSameMessage) {
  // The id is the only input of the record function, so any other difference between the two
  // messages must come from how the builder treats the id.
  struct Case {
    int first, second;
    std::function<ImsData*(int id)> record;
  };
  const Case cases[] = {
      {11001, 12001,
       [](int id) { return new SessionStartedData(id, 7, Error(1, 2), {3, "c"}, {4, "h", "t"}, "sip:u@s.invalid"); }},
      {11002, 12002, [](int id) { return new SessionClosedData(id, 7, Error(2, 3), {4, "r"}); }},
      {11003, 12003, [](int id) { return new SessionEstablishedData(id, 7, Error(3, 4), {"text/plain"}); }},
      {12004, 18003, [](int id) { return new FtProgressData(id, 7, 8, Error(5, 6), 9, 10, {11, "h", "t"}, {12, "r"}); }},
      {12005, 18001,
       [](int id) {
         // Only an id and two paths are set here. The rest can keep its defaults, because the test
         // compares the two messages with each other and not with fixed values.
         FtSessionParam param;
         param.id = "offer-id";
         auto* payload = new FtPayload;
         payload->fileAttr.path = "/data/offer";
         payload->iconAttr.path = "/data/icon";
         return new FtIncomingSessionData(id, param, payload);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " and " + std::to_string(c.second));
    std::unique_ptr<ImsData> first(c.record(c.first));
    std::unique_ptr<ImsData> second(c.record(c.second));
    imsCommonStruc::Notify firstNotify;
    imsCommonStruc::Notify secondNotify;
    ASSERT_EQ(BuildNotify(*first, &firstNotify), 0);
    ASSERT_EQ(BuildNotify(*second, &secondNotify), 0);
    EXPECT_EQ(firstNotify.notifyid(), c.first);
    EXPECT_EQ(secondNotify.notifyid(), c.second);
    // Both ids have been checked by now, so the second is overwritten with the first to take the
    // id out of the byte comparison.
    secondNotify.set_notifyid(firstNotify.notifyid());
    // Comparing the serialized bytes also catches a field that one message sends empty and the
    // other leaves out, which comparing getters would miss.
    EXPECT_EQ(firstNotify.SerializeAsString(), secondNotify.SerializeAsString());
    // Keeps two equally unfilled messages from passing. The first ids are below 2^14, so as a
    // varint each takes two bytes plus its tag; more than 8 bytes means the builder filled in
    // something besides the id.
    EXPECT_GT(firstNotify.ByteSizeLong(), 8u);
  }
}

// ---- Notification 11004 ----

ImSessionParam* InvitationParam() {
  // Each field set here has a non-default value, including those the notification must not carry,
  // so that their absence from the message proves they were left out and not just empty.
  auto* param = new ImSessionParam;
  // Differs on purpose from the 9 given to the record, so the test can tell which of the two
  // handles is sent.
  param->sessionHandle = 7;
  param->id = "invite-id";
  param->isConference = true;
  param->sessionUri = "sip:invite-uri@sample.invalid";
  param->userAlias = "invite-alias";
  // "z" comes before "y", so a sorted list would not match.
  param->receivers = {"sip:z@sample.invalid", "sip:y@sample.invalid"};
  param->contributionId = "invite-contribution";
  param->conversationId = "invite-conversation";
  param->inReplyToContributionId = "invite-in-reply";
  param->preferredLineUri = "sip:invite-line@sample.invalid";
  param->sdpContentType = "application/invite-sdp";
  param->serviceId = "invite-service";
  param->sender = "sip:invite-sender@sample.invalid";
  param->subject = "invite-subject";
  param->isRejoin = true;
  param->isClosed = true;
  param->isInviteforbye = true;
  param->isExtension = true;
  param->acceptTypes = {"text/accept"};
  param->acceptWrappedTypes = {"text/wrapped"};
  return param;
}

// The IMDN message id is the one argument because it decides whether the message goes into the
// notification: with an empty id the invitation is sent without a MessageParam.
ImMessage* InvitationMessage(const std::string& imdnMessageId) {
  auto* message = new ImMessage;
  message->sender = "sip:first-sender@sample.invalid";
  message->userAlias = "first-alias";
  // The length must be given: 5 + 1 + 4 = 10 bytes. Built from the literal alone, the string would
  // end at the zero byte and hold only "first".
  message->body = std::string("first\0body", 10);
  message->contentType = "text/first";
  message->imdn.messageId = imdnMessageId;
  message->imdn.dateTime = "2025-01-02T03:04:05Z";
  message->imdn.recRoutes = {{"Route", "sip:route@sample.invalid"}};
  message->deviceName = "first-device";
  message->reliableMessage = "first-reliable";
  message->xmsMessage = "first-xms";
  message->extraFt = true;
  message->isBurnMsg = true;
  message->isPublicAccountMsg = true;
  // One default namespace is enough to show that the list is not passed on.
  message->cpimNamespaces.resize(1);
  message->receiver = "sip:first-receiver@sample.invalid";
  message->silenceSupported = true;
  return message;
}

TEST_F(ChatSessionNotifyTest, InvitationCarriesTheRecordsHandleAndOnlyThePartsItReads) {
  // The two flags differ, true for deferred and false for the stored notification, so exchanging
  // them would fail the checks below.
  IncomingImChatData record(11004, 9, InvitationParam(), InvitationMessage("first-msgid"),
                            "msrp://remote.sample.invalid:2855/s;tcp", true, false);
  imsCommonStruc::Notify notify;
  ASSERT_EQ(BuildNotify(record, &notify), 0);
  EXPECT_EQ(notify.notifyid(), 11004);
  const imsCommonStruc::Notify_ImSessionInvited& invited = notify.imsessioninvited();
  EXPECT_EQ(invited.remotemsrpaddr(), "msrp://remote.sample.invalid:2855/s;tcp");
  EXPECT_TRUE(invited.has_isdeferred() && invited.isdeferred());
  // A false flag must still be present in the message, hence one check for presence and one for
  // the value.
  EXPECT_TRUE(invited.has_isforstorednoti());
  EXPECT_FALSE(invited.isforstorednoti());

  const imsCommonStruc::ImSessionParam& session = invited.session();
  const imsCommonStruc::BaseSessionData& base = session.basesessiondata();
  // The handle comes from the record (9), not from the session parameters (7).
  EXPECT_EQ(base.sessionhandle(), 9u);
  EXPECT_EQ(base.id(), "invite-id");
  EXPECT_TRUE(base.isconference());
  EXPECT_EQ(base.sessionuri(), "sip:invite-uri@sample.invalid");
  EXPECT_EQ(base.useralias(), "invite-alias");
  EXPECT_EQ(Names(base.receivers()), (Strings{"sip:z@sample.invalid", "sip:y@sample.invalid"}));
  EXPECT_EQ(base.contributionid(), "invite-contribution");
  EXPECT_EQ(base.conversationid(), "invite-conversation");
  EXPECT_EQ(base.inreplytocontributionid(), "invite-in-reply");
  EXPECT_EQ(base.preferredlineuri(), "sip:invite-line@sample.invalid");
  EXPECT_EQ(base.sdpcontenttype(), "application/invite-sdp");
  EXPECT_EQ(base.serviceid(), "invite-service");
  EXPECT_EQ(session.sender(), "sip:invite-sender@sample.invalid");
  EXPECT_EQ(session.subject(), "invite-subject");
  EXPECT_TRUE(session.has_isclosed() && session.isclosed());
  // These three flags are true in the parameters, as isClosed is, yet only isClosed is sent.
  EXPECT_FALSE(session.has_isrejoin() || session.has_isinviteforbye() || session.has_isextension());
  // Sizes cannot be negative, so a sum of 0 means that both lists are empty although the
  // parameters hold one type in each.
  EXPECT_EQ(session.accepttypes_size() + session.acceptwrappedtypes_size(), 0);

  ASSERT_TRUE(invited.has_messageparam());
  const imsCommonStruc::ImMessageParam& first = invited.messageparam();
  EXPECT_EQ(first.sender(), "sip:first-sender@sample.invalid");
  EXPECT_EQ(first.body(), std::string("first\0body", 10));
  EXPECT_EQ(first.contenttype(), "text/first");
  EXPECT_EQ(first.reliablemessage(), "first-reliable");
  EXPECT_TRUE(first.has_extraft() && first.extraft());
  EXPECT_EQ(first.imdn().messageid(), "first-msgid");
  EXPECT_EQ(first.imdn().datetime(), "2025-01-02T03:04:05Z");
  ASSERT_EQ(first.imdn().recroute_size(), 1);
  EXPECT_EQ(first.imdn().recroute(0).uri(), "sip:route@sample.invalid");
  // InvitationMessage sets every one of these fields, so a builder that copied the whole message
  // would fail here.
  EXPECT_FALSE(first.has_receiver() || first.has_useralias() || first.has_devicename() || first.has_xmsmessage() ||
               first.has_isburnmsg() || first.has_ispublicaccountmsg() || first.has_silencesupported());
  EXPECT_EQ(first.cpimnamespaces_size() + first.ccparticipants_size(), 0);
  ExpectLog({{ANDROID_LOG_VERBOSE, "NotifyIncomingImChat()"}});
}

// What goes out of an invitation whose first message lacks an IMDN id or is missing, or whose parameters are
// missing.
TEST_F(ChatSessionNotifyTest, InvitationWithoutItsMessageOrParameters) {
  // result is what BuildNotify returns: 0 for an invitation that is sent, -1 for one that is not.
  // imdnMessageId is used only in rows that have a message.
  struct Case {
    const char* name;
    bool withParam, withMessage;
    std::string imdnMessageId;
    int result;
    std::vector<LogLine> lines;
  };
  // Expected first in every row, including those that are not sent, so the builder has to write it
  // before it checks for missing parts.
  const LogLine entry{ANDROID_LOG_VERBOSE, "NotifyIncomingImChat()"};
  // Missing parameters stop the notification, while a missing message only leaves out
  // MessageParam. When both are missing, only the line about the parameters is expected, so that
  // check has to come first and end the work. A message without an IMDN id is left out with no
  // error line.
  const Case cases[] = {
      {"a message without an IMDN id: no MessageParam", true, true, "", 0, {entry}},
      {"no message: sent without MessageParam", true, false, "", 0,
       {entry, {ANDROID_LOG_ERROR, "NotifyIncomingImChat() null first message, sent without it"}}},
      {"no parameters: not sent", false, true, "first-msgid", -1,
       {entry, {ANDROID_LOG_ERROR, "NotifyIncomingImChat() null session parameters, not sent"}}},
      {"neither: not sent", false, false, "", -1,
       {entry, {ANDROID_LOG_ERROR, "NotifyIncomingImChat() null session parameters, not sent"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IncomingImChatData record(11004, 9, c.withParam ? InvitationParam() : nullptr,
                              c.withMessage ? InvitationMessage(c.imdnMessageId) : nullptr, "msrp://r", false, true);
    imsCommonStruc::Notify notify;
    ASSERT_EQ(BuildNotify(record, &notify), c.result);
    // For a refused invitation only the result and the log lines are fixed; what notify holds then
    // is not checked.
    if (c.result == 0) {
      EXPECT_FALSE(notify.imsessioninvited().has_messageparam());
      EXPECT_EQ(notify.imsessioninvited().session().basesessiondata().sessionhandle(), 9u);
      EXPECT_TRUE(notify.imsessioninvited().isforstorednoti());
    }
    ExpectLog(c.lines);
  }
}

// An invitation of empty values still sends every field it fills.
TEST_F(ChatSessionNotifyTest, InvitationOfEmptyValuesSendsEveryFieldItFills) {
  // The default ImMessage has an empty IMDN message id, so this is also a case where the message
  // exists but is not sent.
  IncomingImChatData record(11004, 0, new ImSessionParam, new ImMessage, "", false, false);
  imsCommonStruc::Notify notify;
  ASSERT_EQ(BuildNotify(record, &notify), 0);
  const imsCommonStruc::Notify_ImSessionInvited& invited = notify.imsessioninvited();
  EXPECT_TRUE(invited.has_remotemsrpaddr() && invited.has_isdeferred() && invited.has_isforstorednoti());
  const imsCommonStruc::BaseSessionData& base = invited.session().basesessiondata();
  // Each value here is 0, false or empty, so only the presence checks can show that the builder
  // set the field.
  EXPECT_TRUE(base.has_sessionhandle() && base.has_id() && base.has_isconference() && base.has_sessionuri() &&
              base.has_useralias() && base.has_contributionid() && base.has_conversationid() &&
              base.has_inreplytocontributionid() && base.has_preferredlineuri() && base.has_sdpcontenttype() &&
              base.has_serviceid());
  // A repeated field has no presence of its own; an empty list can only be seen as size 0.
  EXPECT_EQ(base.receivers_size(), 0);
  EXPECT_TRUE(invited.session().has_sender() && invited.session().has_subject() && invited.session().has_isclosed());
  EXPECT_FALSE(invited.has_messageparam());
}

}  // namespace
