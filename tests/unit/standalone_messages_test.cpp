// Requests 520 and 521, their answers and notification 18000: what reaches the stack through intake, what the
// framework gets from the stack's records, and the lines each writes.
#include <gtest/gtest.h>

#include <android/log.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/convert.h"
#include "services/messaging/im_translation.h"
#include "stack/standalone_messages.h"
#include "tests/support/stack_fixture.h"
#include "tests/support/wire.h"

namespace {

using wire::Int32;
using wire::Len;
using wire::Var;

using Strings = std::vector<std::string>;

// The class adds nothing to StackFixture and gives the tests below their suite name. A request
// test dispatches a request and inspects the record taken from it, while an answer or notification
// test builds a stack record and compares the bytes made from it with bytes written out by hand
// through the wire helpers.
class StandaloneMessagesTest : public StackFixture {};

// Sets the id and nothing else, so the part that belongs to the request stays absent until a test
// calls its mutable accessor. The tests for missing parts dispatch this result unchanged.
imsCommonStruc::Request RequestOf(imsCommonStruc::Id id) {
  imsCommonStruc::Request request;
  request.set_reqid(id);
  return request;
}

// Takes the type as a plain int and casts it, so a test can put a number into the record that the
// answer does not pass on as it is, such as the 42 used for the file answer.
ImError Error(int type, int code) {
  ImError error;
  error.type = static_cast<ImError::Type>(type);
  error.code = code;
  return error;
}

// Every member of a session's parameters but those named to be expected, which the caller checks itself.
void ExpectSessionOnlyHolds(const FtSessionParam& param, const std::set<std::string>& expected) {
  // A field named in the expected set is skipped here, not compared, so the caller has to assert
  // its value. A misspelled name exempts nothing: the real field is still required to be empty and
  // the test fails. A string member added to FtSessionParam needs its own check line below, or a
  // value leaking into it goes unnoticed.
  auto check = [&](const char* name, const std::string& value) {
    if (expected.count(name) == 0) {
      EXPECT_EQ(value, "") << name;
    }
  };
  // The handle, the conference flag and the receivers cannot be exempted. FillSession gives them
  // 0x5200, true and one address, so these three lines fail as soon as a request starts to pass
  // any of them on.
  EXPECT_EQ(param.sessionHandle, 0);
  EXPECT_FALSE(param.isConference);
  EXPECT_TRUE(param.receivers.empty());
  check("id", param.id);
  check("sessionUri", param.sessionUri);
  check("userAlias", param.userAlias);
  check("contributionId", param.contributionId);
  check("conversationId", param.conversationId);
  check("inReplyToContributionId", param.inReplyToContributionId);
  check("preferredLineUri", param.preferredLineUri);
  check("sdpContentType", param.sdpContentType);
  check("serviceId", param.serviceId);
}

void ExpectEmptyImdn(const ImdnData& imdn) {
  // The joined string is empty exactly when each of the four is, which keeps this to one check. On
  // failure the printed text shows what leaked, and the tag in the filled values helps to tell the
  // field.
  EXPECT_EQ(imdn.messageId + imdn.dateTime + imdn.deviceId + imdn.originalToHdr, "");
  EXPECT_TRUE(imdn.notis.empty() && imdn.recRoutes.empty());
}

// A session with a distinct value in every field, so that a swapped or unexpected slot shows.
void FillSession(imsCommonStruc::BaseSessionData* session, const std::string& tag) {
  // The number at the end of most values is the position of the field in this list, so a failure
  // message that prints a wrong value also tells which field it came from. The tests repeat these
  // literals in their expectations, so a change here has to be made there too.
  session->set_sessionhandle(0x5200);
  session->set_id(tag + "-id-1");
  session->set_isconference(true);
  session->set_sessionuri("sip:" + tag + "-session-2@sample.invalid");
  session->set_useralias(tag + "-session-alias-3");
  session->add_receivers("sip:" + tag + "-receiver-4@sample.invalid");
  session->set_contributionid(tag + "-contribution-5");
  session->set_conversationid(tag + "-conversation-6");
  session->set_inreplytocontributionid(tag + "-in-reply-7");
  session->set_preferredlineuri("sip:" + tag + "-line-8@sample.invalid");
  session->set_sdpcontenttype("application/" + tag + "-sdp-9");
  session->set_serviceid(tag + "-service-10");
}

// Counterpart of ExpectImdn, which rebuilds the same strings from the same tag. The two have to be
// changed together, and a caller must pass both the same tag.
void FillImdn(imsCommonStruc::ImdnParams* imdn, const std::string& tag) {
  imdn->set_messageid(tag + "-msgid");
  imdn->set_datetime(tag + "-datetime");
  imdn->add_noti(imsCommonStruc::NOTIFICATION_STATUS_1);
  imsCommonStruc::ImdnRecRoute* route = imdn->add_recroute();
  route->set_uri("sip:" + tag + "-route@sample.invalid");
  route->set_name(tag + " Route");
  imdn->set_deviceid(tag + "-imdn-device");
  imdn->set_originaltohdr(tag + "-original-to");
}

void ExpectImdn(const ImdnData& imdn, const std::string& tag) {
  EXPECT_EQ(imdn.messageId, tag + "-msgid");
  EXPECT_EQ(imdn.dateTime, tag + "-datetime");
  // The status set on the wire side as NOTIFICATION_STATUS_1 has to arrive as the number 1, in a
  // set with no other element.
  EXPECT_EQ(imdn.notis, std::set<cpmim::ImNotificationStatus>{static_cast<cpmim::ImNotificationStatus>(1)});
  // Has to be an ASSERT because the next lines index element 0. It leaves this helper and not the
  // calling test, so the caller's later checks still run after a failure.
  ASSERT_EQ(imdn.recRoutes.size(), 1u);
  // The stack keeps a route as a pair with the name first and the uri second, the reverse of the
  // order in which FillImdn sets them. Swapped members would show here, since both are strings and
  // would compile either way.
  EXPECT_EQ(imdn.recRoutes[0].first, tag + " Route");
  EXPECT_EQ(imdn.recRoutes[0].second, "sip:" + tag + "-route@sample.invalid");
  EXPECT_EQ(imdn.deviceId, tag + "-imdn-device");
  EXPECT_EQ(imdn.originalToHdr, tag + "-original-to");
}

imsCommonStruc::ImFileAttr* FillFile(imsCommonStruc::ImFileAttr* file, const std::string& tag, int64_t size) {
  file->set_name(tag + "-name.bin");
  file->set_path("/sdcard/" + tag + " path.bin");
  file->set_contenttype("application/" + tag);
  file->set_size(size);
  // The range is chosen to differ from the one the stack is expected to get. For size 4096 it is
  // 1365 to 2048, while the test expects 0 to 4095, so a range copied from the request cannot pass
  // by accident. The duration of 77 does the same against an expected 0.
  file->set_start(size / 3);
  file->set_end(size / 2);
  file->set_timeduration(77);
  return file;
}

// ---- Request 520 ----

TEST_F(StandaloneMessagesTest, SendMessageWithoutItsPartReachesTheStackAsZerosAndEmpties) {
  // The request has an id but no part, so the record has to be filled from default values. The
  // test pins that such a request is still handed on, not refused.
  std::unique_ptr<RequestSendImSlmMessage> record =
      DispatchAndTake<RequestSendImSlmMessage>(RequestOf(imsCommonStruc::ID_SLM_SEND_MESSAGE), 0x520);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->GetId(), 520);
  EXPECT_EQ(record->reserved, -1);
  EXPECT_EQ(record->registrationHandle, 0);
  ExpectSessionOnlyHolds(record->sessionParam, {});
  const ImMessage& message = record->message;
  // One comparison covers all eight strings, because a single non-empty one makes the sum
  // non-empty.
  EXPECT_EQ(message.sender + message.userAlias + message.body + message.contentType + message.deviceName +
                message.reliableMessage + message.xmsMessage + message.receiver,
            "");
  EXPECT_FALSE(message.extraFt || message.isBurnMsg || message.isPublicAccountMsg || message.silenceSupported);
  EXPECT_TRUE(message.cpimNamespaces.empty());
  ExpectEmptyImdn(message.imdn);
  // Translating an empty ImdnParams gives the reference here. A request with no part has to end up
  // with the same statuses and routes as one whose delivery data is present but empty.
  const ImdnData fromEmpty = protobuf_data_translation::translateFwImdnData(imsCommonStruc::ImdnParams());
  EXPECT_EQ(message.imdn.notis, fromEmpty.notis);
  EXPECT_EQ(message.imdn.recRoutes, fromEmpty.recRoutes);
  EXPECT_EQ(record->reportData.spamFrom + record->reportData.spamTo + record->reportData.spamDate, "");
  EXPECT_TRUE(record->participants.empty());
  ExpectLog({{ANDROID_LOG_INFO, "DispatchIMSendSlmMessage()"}});
}

TEST_F(StandaloneMessagesTest, SendMessagePassesExactlyItsSlotsWithTheSessionsAliasInBoth) {
  imsCommonStruc::Request request = RequestOf(imsCommonStruc::ID_SLM_SEND_MESSAGE);
  imsCommonStruc::Request_RequestSendImSlmMessage* send = request.mutable_requestsendimslmmessage();
  // The field is unsigned on the wire and signed in the record. 0xfffffff2 is 2^32 - 14, so it has
  // to arrive as -14 with its bits unchanged.
  send->set_registrationhandle(0xfffffff2u);
  FillSession(send->mutable_sessiondata(), "slm");
  imsCommonStruc::ImMessageParam* param = send->mutable_messageparam();
  // Values marked as dropped must not turn up in the record. The sender, receiver and namespaces
  // are expected empty below, and the message's own alias must lose to the alias of the session.
  param->set_sender("sip:sender-dropped@sample.invalid");
  param->set_receiver("sip:receiver-dropped@sample.invalid");
  param->set_useralias("message-alias-dropped");
  // The explicit length of 11 keeps the zero byte and what follows it; built from the bare
  // literal, the string would end after "slm". A body handled as a C string on its way would be
  // cut at the same place and fail the comparison below.
  param->set_body(std::string("slm\0body-11", 11));
  param->set_contenttype("text/plain;slm-12");
  FillImdn(param->mutable_imdn(), "slm");
  param->set_devicename("slm-device-13");
  param->set_reliablemessage("slm-reliable-14");
  param->set_xmsmessage("slm-xms-15");
  // The three flags that are passed on alternate between true, false and true, so swapping two
  // neighbours changes the result. The fourth is true here and expected false, which shows that it
  // is not passed on.
  param->set_extraft(true);
  param->set_isburnmsg(false);
  param->set_ispublicaccountmsg(true);
  param->set_silencesupported(true);
  param->add_cpimnamespaces()->set_name("ns-dropped");
  param->add_ccparticipants("sip:cc-dropped@sample.invalid");
  imsCommonStruc::ReportMessageHdr* report = send->mutable_reportdata();
  report->set_spamfrom("sip:spam-from-16@sample.invalid");
  report->set_spamto("sip:spam-to-17@sample.invalid");
  report->set_spamdate("2025-02-01T18:00:00Z");

  Dispatch(request, 0x520520);
  // Starts at 0, which differs from the dispatched 0x520520, so the check below can succeed only
  // if the token was really written.
  uint32_t token = 0;
  std::unique_ptr<RequestSendImSlmMessage> record = TakeOnlyRecord<RequestSendImSlmMessage>(&token);
  ASSERT_TRUE(record);
  EXPECT_EQ(token, 0x520520u);
  EXPECT_EQ(record->registrationHandle, -14);

  const FtSessionParam& session = record->sessionParam;
  EXPECT_EQ(session.userAlias, "slm-session-alias-3");
  EXPECT_EQ(session.contributionId, "slm-contribution-5");
  EXPECT_EQ(session.conversationId, "slm-conversation-6");
  EXPECT_EQ(session.inReplyToContributionId, "slm-in-reply-7");
  EXPECT_EQ(session.preferredLineUri, "sip:slm-line-8@sample.invalid");
  ExpectSessionOnlyHolds(session,
                         {"userAlias", "contributionId", "conversationId", "inReplyToContributionId", "preferredLineUri"});

  const ImMessage& message = record->message;
  // The same literal as in the session above. The record has two alias slots, and both are filled
  // from the session data, none from the message parameters.
  EXPECT_EQ(message.userAlias, "slm-session-alias-3");
  EXPECT_EQ(message.body, std::string("slm\0body-11", 11));
  EXPECT_EQ(message.contentType, "text/plain;slm-12");
  ExpectImdn(message.imdn, "slm");
  EXPECT_EQ(message.deviceName, "slm-device-13");
  EXPECT_EQ(message.reliableMessage, "slm-reliable-14");
  EXPECT_EQ(message.xmsMessage, "slm-xms-15");
  EXPECT_TRUE(message.extraFt);
  EXPECT_FALSE(message.isBurnMsg);
  EXPECT_TRUE(message.isPublicAccountMsg);
  // The request set this to true, so false here means the value was left behind and the record
  // kept its default.
  EXPECT_FALSE(message.silenceSupported);
  EXPECT_EQ(message.sender + message.receiver, "");
  EXPECT_TRUE(message.cpimNamespaces.empty());

  EXPECT_EQ(record->reportData.spamFrom, "sip:spam-from-16@sample.invalid");
  EXPECT_EQ(record->reportData.spamTo, "sip:spam-to-17@sample.invalid");
  EXPECT_EQ(record->reportData.spamDate, "2025-02-01T18:00:00Z");
  ExpectLog({{ANDROID_LOG_INFO, "DispatchIMSendSlmMessage()"}});
}

// Both requests carry their participants in field 4 of their part (81 or 82): to, cc and bcc, in that order,
// read from the wire, and one without a copy control, which reads as to.
TEST_F(StandaloneMessagesTest, ParticipantsReachTheStackInOrderWithTheirCopyTypes) {
  // Each participant is a field 4 entry of its own, with the uri in field 1 and the copy control
  // in field 2. The copy control is shifted by one on its way to the stack: 0 becomes type 1, 1
  // becomes 2 and 2 becomes 3. The last entry omits field 2, is read as 0 and so also becomes 1.
  const std::string participants = Len(4, Len(1, "sip:to@sample.invalid") + Var(2, 0)) +
                                   Len(4, Len(1, "sip:cc@sample.invalid") + Var(2, 1)) +
                                   Len(4, Len(1, "sip:bcc@sample.invalid") + Var(2, 2)) +
                                   Len(4, Len(1, "sip:default@sample.invalid"));
  const std::vector<ImParticipant> expected = {{"sip:to@sample.invalid", 1},
                                               {"sip:cc@sample.invalid", 2},
                                               {"sip:bcc@sample.invalid", 3},
                                               {"sip:default@sample.invalid", 1}};
  auto same = [](const std::vector<ImParticipant>& got, const std::vector<ImParticipant>& want) {
    // Stops the comparison when the sizes differ, since the loop indexes both vectors by the size
    // of the first. The lambda returns nothing because the ASSERT macros need a void function.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].uri, want[i].uri) << i;
      EXPECT_EQ(got[i].type, want[i].type) << i;
    }
  };

  // Field 1 is the request id, and field 81 is the part of request 520. The record is taken before
  // the second request is dispatched, so the two are checked apart.
  DispatchWire(Var(1, 520) + Len(81, participants));
  std::unique_ptr<RequestSendImSlmMessage> message = TakeOnlyRecord<RequestSendImSlmMessage>();
  ASSERT_TRUE(message);
  same(message->participants, expected);

  // The same participant bytes serve in field 82, because both parts keep their participants in
  // field 4. A change to the numbering of one part breaks just its half of the test.
  DispatchWire(Var(1, 521) + Len(82, participants));
  std::unique_ptr<RequestSlmSendFile> file = TakeOnlyRecord<RequestSlmSendFile>();
  ASSERT_TRUE(file);
  same(file->participants, expected);
}

// ---- Request 521 ----

TEST_F(StandaloneMessagesTest, SendFilePassesTheSessionUriAndSdpTypeButNotTheReceiversNorTheExtras) {
  imsCommonStruc::Request request = RequestOf(imsCommonStruc::ID_SLM_SEND_FILE);
  imsCommonStruc::Request_RequestSendSlmFile* send = request.mutable_requestsendslmfile();
  send->set_registrationhandle(0x521a);
  FillSession(send->mutable_sessiondata(), "file");
  imsCommonStruc::FtPayloadParam* payload = send->mutable_payloadparam();
  // The main file and the icon get different tags and sizes, so an icon written into the file
  // slot, or the reverse, is visible. The icon is expected to arrive empty.
  FillFile(payload->mutable_fileattr(), "file-attr", 4096);
  FillFile(payload->mutable_iconattr(), "icon-dropped", 512);
  FillImdn(payload->mutable_imdn(), "file");
  payload->set_devicename("file-device-21");
  payload->set_reliablemessage("file-reliable-22");
  payload->set_extraft(false);
  payload->set_isburnmsg(true);
  payload->set_ispublicaccountmsg(false);
  // Push and silence support are both set to true and both expected false in the record, so the
  // test shows that they are dropped and not merely unset.
  payload->set_ispush(true);
  payload->add_cpimnamespaces()->set_name("ns-dropped");
  payload->set_sender("sip:sender-dropped@sample.invalid");
  payload->set_receiver("sip:receiver-dropped@sample.invalid");
  payload->set_silencesupported(true);

  Dispatch(request, 0x521521);
  uint32_t token = 0;
  std::unique_ptr<RequestSlmSendFile> record = TakeOnlyRecord<RequestSlmSendFile>(&token);
  ASSERT_TRUE(record);
  EXPECT_EQ(token, 0x521521u);
  EXPECT_EQ(record->GetId(), 521);
  EXPECT_EQ(record->reserved, -1);
  EXPECT_EQ(record->registrationHandle, 0x521a);

  const FtSessionParam& session = record->sessionParam;
  EXPECT_EQ(session.sessionUri, "sip:file-session-2@sample.invalid");
  EXPECT_EQ(session.userAlias, "file-session-alias-3");
  EXPECT_EQ(session.contributionId, "file-contribution-5");
  EXPECT_EQ(session.conversationId, "file-conversation-6");
  EXPECT_EQ(session.inReplyToContributionId, "file-in-reply-7");
  EXPECT_EQ(session.preferredLineUri, "sip:file-line-8@sample.invalid");
  EXPECT_EQ(session.sdpContentType, "application/file-sdp-9");
  // Two more names than for request 520: the session uri and the SDP content type do reach the
  // stack for a file. The id, service id, handle, conference flag and receivers still have to be
  // at their defaults.
  ExpectSessionOnlyHolds(session, {"sessionUri", "userAlias", "contributionId", "conversationId",
                                   "inReplyToContributionId", "preferredLineUri", "sdpContentType"});

  const FtPayload& stackPayload = record->payload;
  EXPECT_EQ(stackPayload.fileAttr.name, "file-attr-name.bin");
  EXPECT_EQ(stackPayload.fileAttr.path, "/sdcard/file-attr path.bin");
  EXPECT_EQ(stackPayload.fileAttr.contentType, "application/file-attr");
  EXPECT_EQ(stackPayload.fileAttr.size, 4096);
  EXPECT_EQ(stackPayload.fileAttr.start, 0);
  // The end is the index of the last byte, so 4096 bytes end at 4095. The request asked for 1365
  // to 2048 with a duration of 77, and none of the three survives.
  EXPECT_EQ(stackPayload.fileAttr.end, 4095);
  EXPECT_EQ(stackPayload.fileAttr.timeDuration, 0);
  const FtFileAttr& icon = stackPayload.iconAttr;
  EXPECT_EQ(icon.name + icon.path + icon.contentType, "");
  // The bitwise OR is 0 only if all four numbers are 0, so a negative or a positive leftover is
  // caught alike.
  EXPECT_EQ(icon.size | icon.start | icon.end | icon.timeDuration, 0);
  ExpectImdn(stackPayload.imdn, "file");
  EXPECT_EQ(stackPayload.deviceName, "file-device-21");
  EXPECT_EQ(stackPayload.reliableMessage, "file-reliable-22");
  EXPECT_FALSE(stackPayload.extraFt);
  EXPECT_TRUE(stackPayload.isBurnMsg);
  EXPECT_FALSE(stackPayload.isPublicAccountMsg);
  EXPECT_FALSE(stackPayload.isPush);
  EXPECT_TRUE(stackPayload.cpimNamespaces.empty());
  EXPECT_EQ(stackPayload.sender + stackPayload.receiver, "");
  EXPECT_FALSE(stackPayload.silenceSupported);
  // The session did have a receiver, but the request had no participants of its own. Receivers
  // must not be turned into participants.
  EXPECT_TRUE(record->participants.empty());
  ExpectLog({{ANDROID_LOG_INFO, "DispatchSlmSendFile()"}});
}

// The range sent to the stack is worked out from the size alone: the start is 0, the end is the
// size minus 1 and the duration is 0, whatever the request says about them.
TEST_F(StandaloneMessagesTest, SendFileAlwaysAsksForTheWholeFile) {
  constexpr int64_t kLowest = std::numeric_limits<int64_t>::min();
  constexpr int64_t kHighest = std::numeric_limits<int64_t>::max();
  struct Case {
    const char* name;
    bool withPart;
    int64_t size;
    bool withRange;  // Start, End and TimeDuration of the request set too
    int64_t expectedEnd;
  };
  // The expected ends are written out, not computed from the size in the loop. For the lowest size
  // the subtraction would overflow a signed integer in the test itself, so the wrapped result is
  // given as kHighest. The size 0x123456789 is above 2^32 and would lose its top digit if either
  // number passed through 32 bits.
  const Case cases[] = {
      {"size 1000", true, 1000, false, 999},
      {"size 1000 with a range of its own, which makes no difference", true, 1000, true, 999},
      {"size 0 gives -1, all bits set", true, 0, true, -1},
      {"size 1 gives 0", true, 1, false, 0},
      {"above 4 GiB", true, 0x123456789LL, false, 0x123456788LL},
      {"the highest size", true, kHighest, false, kHighest - 1},
      {"the lowest size wraps to the highest", true, kLowest, false, kHighest},
      {"no part at all: size 0", false, 0, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    imsCommonStruc::Request request = RequestOf(imsCommonStruc::ID_SLM_SEND_FILE);
    // Without the part no size can be set. It then reads as 0, which is why that case lists size 0
    // and end -1, the same as for an explicit 0.
    if (c.withPart) {
      imsCommonStruc::ImFileAttr* file = request.mutable_requestsendslmfile()->mutable_payloadparam()->mutable_fileattr();
      file->set_size(c.size);
      // With size 1000 this range would show up as 17 to 33 if it were used, but 0 to 999 is
      // expected.
      if (c.withRange) {
        file->set_start(17);
        file->set_end(33);
        file->set_timeduration(90);
      }
    }
    std::unique_ptr<RequestSlmSendFile> record = DispatchAndTake<RequestSlmSendFile>(request);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->payload.fileAttr.size, c.size);
    EXPECT_EQ(record->payload.fileAttr.start, 0);
    EXPECT_EQ(record->payload.fileAttr.end, c.expectedEnd);
    EXPECT_EQ(record->payload.fileAttr.timeDuration, 0);
    // A missing part also leaves everything else at its default, so the remaining members are
    // checked just for this case. The others set nothing beyond the file attributes.
    if (!c.withPart) {
      EXPECT_EQ(record->registrationHandle, 0);
      ExpectSessionOnlyHolds(record->sessionParam, {});
      ExpectEmptyImdn(record->payload.imdn);
      EXPECT_TRUE(record->participants.empty());
    }
  }
}

// ---- The answers ----

TEST_F(StandaloneMessagesTest, TheMessageAnswerCarriesEachHeaderOnlyWhenTheStackGivesOne) {
  struct Case {
    const char* name;
    int retryTimer, warningCode;
    bool retryPresent, warningPresent;
  };
  // A timer or code of -1 stands for no header, while 0 is a real value whose header has to be
  // sent. The four cases cover both values for both headers, so treating 0 as absent, or tying one
  // header to the other, fails at least one of them.
  const Case cases[] = {
      {"retry -1, warning -1: neither", -1, -1, false, false},
      {"retry 0, warning -1: the retry header with timer 0", 0, -1, true, false},
      {"retry -1, warning 0: the warning header with code 0", -1, 0, false, true},
      {"retry 0, warning 0: both", 0, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The contact, host and text are filled in every case, even when the header must be left out.
    // The number alone therefore decides whether a header is sent, not whether its strings are
    // empty.
    SendImSlmMessageResultData record(520, "answer-msgid-520", Error(1, 486),
                                      RetryHdr{c.retryTimer, "sip:retry-contact@sample.invalid"},
                                      WarningHdr{c.warningCode, "warn-host.sample.invalid", "warn text"});
    imsCommonStruc::Response response;
    std::string bytes;
    ASSERT_EQ(BuildResponse(record, &response, 0x5e520, &bytes), 0);
    EXPECT_EQ(response.resid(), 520);
    // Field 53: ImdnMessageId (1), ImError (2), then RetryHdr (3) and WarningHdr (4) when present.
    std::string answer = Len(1, "answer-msgid-520") + Len(2, Var(1, 1) + Int32(2, 486));
    // The timer is written even when it is 0, since an explicitly set 0 still takes up bytes in
    // the message. Appending field 3 before field 4 matters because the comparison is byte for
    // byte and protobuf writes these fields in order of their numbers.
    if (c.retryPresent) answer += Len(3, Int32(1, c.retryTimer) + Len(2, "sip:retry-contact@sample.invalid"));
    if (c.warningPresent) {
      answer += Len(4, Int32(1, c.warningCode) + Len(2, "warn-host.sample.invalid") + Len(3, "warn text"));
    }
    // Comparing the complete bytes also catches an additional field, which checks on single
    // members would miss. The token 0x5e520 given to BuildResponse is not part of them.
    EXPECT_EQ(bytes, Var(1, 520) + Len(53, answer));
    ExpectLog({{ANDROID_LOG_INFO, "ResponseSendImSlmMessage()"}});
  }
}

TEST_F(StandaloneMessagesTest, TheFileAnswerAlwaysCarriesTheSessionHandleAndItsDebugLineOnlyAboveLevelOne) {
  struct Case {
    const char* name;
    int level;
    int sessionHandle, errorType, errorCode;
    std::string imdnMessageId;
    uint32_t expectedHandle;
    bool debugLine;
  };
  // The levels 0 and 1 expect silence and 2 expects the line. The second case has an empty message
  // id, which is still sent as a field of length zero. In the third, error type 42 goes out as 9
  // while the code -1 is kept, and handle -7 becomes 2^32 - 7, which is 0xfffffff9.
  const Case cases[] = {
      {"success at logLevel 1: no line", 1, 0x521b, 0, 0, "file-msgid-521", 0x521b, false},
      {"a failed sending at logLevel 2 still carries the handle, and the debug line", 2, 0x521c, 3, 500, "", 0x521c,
       true},
      {"handle 0 and a negative one keep their bits", 0, -7, 42, -1, "m", 0xfffffff9u, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to be set before BuildResponse runs, because the level decides whether the debug line is
    // written during that call.
    logLevel = c.level;
    SendSlmFileResultData record(521, c.imdnMessageId, Error(c.errorType, c.errorCode), c.sessionHandle);
    imsCommonStruc::Response response;
    std::string bytes;
    ASSERT_EQ(BuildResponse(record, &response, 0x5e521, &bytes), 0);
    // Field 56: SessionHandle (1), ImdnMessageId (2) and ImError (3), each present; a type outside 0 to 8
    // is sent as 9.
    const int sentType = c.errorType >= 0 && c.errorType <= 8 ? c.errorType : 9;
    // The handle is compared as an unsigned 32-bit varint, so a negative one takes five bytes. The
    // error code is a signed int32, which protobuf extends to 64 bits when negative, so -1 takes
    // ten.
    EXPECT_EQ(bytes, Var(1, 521) + Len(56, Var(1, c.expectedHandle) + Len(2, c.imdnMessageId) +
                                               Len(3, Var(1, static_cast<uint64_t>(sentType)) + Int32(2, c.errorCode))));
    if (c.debugLine) {
      ExpectLog({{ANDROID_LOG_DEBUG, "PrepareResponseSlmSendFile: "}});
    } else {
      ExpectLog({});
    }
  }
}

// ---- Notification 18000 ----

FtSessionParam FullSession() {
  // Values with "never-sent" in them belong to fields that the notification leaves out; should one
  // of them appear in the bytes, the text names the culprit. The conference flag is true for the
  // same reason, though it cannot carry such a mark.
  FtSessionParam param;
  param.sessionHandle = 0x18a0;
  param.id = "rx-id-never-sent";
  param.isConference = true;
  param.sessionUri = "sip:rx-session-never-sent@sample.invalid";
  param.userAlias = "rx-alias-never-sent";
  param.receivers = {"sip:rx-receiver-1@sample.invalid", "sip:rx-receiver-2@sample.invalid"};
  param.contributionId = "rx-contribution-3";
  param.conversationId = "rx-conversation-4";
  param.inReplyToContributionId = "rx-in-reply-never-sent";
  param.preferredLineUri = "sip:rx-line-5@sample.invalid";
  param.sdpContentType = "application/rx-sdp-never-sent";
  param.serviceId = "rx-service-never-sent";
  return param;
}

// Returns a heap object because the record is built from a pointer. The test passes it to the
// record and does not delete it itself.
ImMessage* FullMessage() {
  auto* message = new ImMessage;
  message->sender = "sip:rx-sender-6@sample.invalid";
  message->userAlias = "rx-message-alias-7";
  // The length 9 counts the zero byte after "rx", so the body has to cross into the notification
  // by length and not up to the first zero.
  message->body = std::string("rx\0body-8", 9);
  message->contentType = "text/rx-9";
  message->imdn.messageId = "rx-msgid-10";
  // Two statuses, so that the notification must carry a repeated field with two entries; the size
  // check in the test relies on this number.
  message->imdn.notis = {static_cast<cpmim::ImNotificationStatus>(0), static_cast<cpmim::ImNotificationStatus>(1)};
  message->imdn.recRoutes = {{"Rx Route 11", "sip:rx-route-11@sample.invalid"}};
  message->deviceName = "rx-device-12";
  message->reliableMessage = "rx-reliable-13";
  message->xmsMessage = "rx-xms-14";
  message->isBurnMsg = true;
  message->silenceSupported = true;
  CpimNamespace ns;
  ns.name = "rx-ns-15";
  ns.uri = "urn:rx-16";
  ns.headers = {{"rx-key", "rx-value-17"}};
  message->cpimNamespaces = {ns};
  message->receiver = "sip:rx-receiver-18@sample.invalid";
  return message;
}

TEST_F(StandaloneMessagesTest, AnIncomingMessageCarriesFiveSessionFieldsAndTheWholeMessage) {
  struct Case {
    const char* name;
    FtSessionParam session;
  };
  const Case cases[] = {
      {"a session full of values", FullSession()},
      {"an empty session: its four fields still present, no receivers", FtSessionParam()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logLevel = 0;
    ImMessage* message = FullMessage();
    // The expected message is translated from the stack message before the record gets the
    // pointer, so it does not depend on what the record does with the object afterwards.
    imsCommonStruc::ImMessageParam expectedMsg;
    protobuf_data_translation::translateStackImMessage(expectedMsg, *message);
    SlmMessageIncomingData record(18000, c.session, message);

    imsCommonStruc::Notify notify;
    std::string bytes;
    ASSERT_EQ(BuildNotify(record, &notify, &bytes), 0);
    EXPECT_EQ(notify.notifyid(), 18000);
    ASSERT_TRUE(notify.has_slmmessageincoming());
    // SessionHandle (1), Receivers (6), ContributionId (7), ConversationId (8), PreferredLineUri (10), and
    // nothing else of the session.
    std::string session = Var(1, AsWireUint(c.session.sessionHandle));
    // Each receiver is a field 6 entry of its own, in the order of the vector. For the empty
    // session the loop adds nothing, whereas the handle and the three strings are still written,
    // as 0 and as zero-length fields.
    for (const std::string& receiver : c.session.receivers) session += Len(6, receiver);
    session += Len(7, c.session.contributionId) + Len(8, c.session.conversationId) +
               Len(10, c.session.preferredLineUri);
    // The session is field 1 and the message field 2 inside field 150. The message bytes come from
    // the same translator as the expectation, so this line proves where they are placed and that
    // nothing is added, not that the translation is right.
    EXPECT_EQ(bytes, Var(1, 18000) + Len(150, Len(1, session) + Len(2, expectedMsg.SerializeAsString())));

    const imsCommonStruc::ImMessageParam& msg = notify.slmmessageincoming().msg();
    // These literals check the translation itself, which the comparison of bytes above cannot do
    // because both of its sides would share a mistake.
    EXPECT_EQ(msg.sender(), "sip:rx-sender-6@sample.invalid");
    EXPECT_EQ(msg.useralias(), "rx-message-alias-7");
    EXPECT_EQ(msg.body(), std::string("rx\0body-8", 9));
    EXPECT_EQ(msg.imdn().messageid(), "rx-msgid-10");
    EXPECT_EQ(msg.imdn().noti_size(), 2);
    EXPECT_EQ(msg.cpimnamespaces_size(), 1);
    EXPECT_EQ(msg.receiver(), "sip:rx-receiver-18@sample.invalid");
    EXPECT_TRUE(msg.silencesupported());
    ExpectLog({{ANDROID_LOG_VERBOSE, "PrepareNotifySlmIncoming()"}});
  }
}

TEST_F(StandaloneMessagesTest, AnIncomingMessageRecordWithoutItsMessageIsNotSent) {
  // Both levels expect the same two lines, so neither the verbose nor the error line may depend on
  // logLevel.
  for (int level : {0, 2}) {
    SCOPED_TRACE("logLevel " + std::to_string(level));
    logLevel = level;
    SlmMessageIncomingData record(18000, FullSession(), nullptr);
    imsCommonStruc::Notify notify;
    // The session is full, so the missing message alone is the reason for -1.
    EXPECT_EQ(BuildNotify(record, &notify), -1);
    // The part must not even be created. A notification holding a session but no message would
    // make this fail.
    EXPECT_FALSE(notify.has_slmmessageincoming());
    // The order counts: the entry line is written first and the error after it, which places the
    // check for the message inside the preparing step.
    ExpectLog({{ANDROID_LOG_VERBOSE, "PrepareNotifySlmIncoming()"},
               {ANDROID_LOG_ERROR, "PrepareNotifySlmIncoming() null message, not sent"}});
  }
}

}  // namespace
