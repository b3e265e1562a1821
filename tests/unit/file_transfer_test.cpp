// Requests 550, 552, 522 and 553 and notifications 12004, 12005 and 18001: what reaches the stack, through
// intake, what the framework gets from the stack's records, and the lines each writes.
#include <gtest/gtest.h>

#include <android/log.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "stack/file_transfer.h"
#include "tests/support/stack_fixture.h"
#include "tests/support/wire.h"

namespace {

using Strings = std::vector<std::string>;

class FileTransferTest : public StackFixture {};

// Takes plain ints so that a test can state the number the stack would use. The progress test
// passes 2 and expects it to come out as the message's `ImError_Type_MSRP_ERROR`.
ImError Error(int type, int code) {
  ImError error;
  error.type = static_cast<ImError::Type>(type);
  error.code = code;
  return error;
}

// Derives seven different values from one tag and one number, so that two swapped fields show up.
// With "file" and 10, the name is "file-name", the path "/data/file path", the size 10, the start
// 11, the end 12 and the duration 13.
void FillFileAttr(imsCommonStruc::ImFileAttr* attr, const std::string& tag, int64_t base) {
  attr->set_name(tag + "-name");
  attr->set_path("/data/" + tag + " path");
  attr->set_contenttype("application/" + tag);
  attr->set_size(base);
  attr->set_start(base + 1);
  attr->set_end(base + 2);
  attr->set_timeduration(base + 3);
}

// The counterpart of `FillFileAttr`: it works out the same values from the same tag and base.
// Change the two together, or the transfer tests fail without any fault in the handler.
void ExpectFileAttr(const FtFileAttr& attr, const std::string& tag, int64_t base) {
  EXPECT_EQ(attr.name, tag + "-name");
  EXPECT_EQ(attr.path, "/data/" + tag + " path");
  EXPECT_EQ(attr.contentType, "application/" + tag);
  EXPECT_EQ(attr.size, base);
  EXPECT_EQ(attr.start, base + 1);
  EXPECT_EQ(attr.end, base + 2);
  EXPECT_EQ(attr.timeDuration, base + 3);
}

// Joining the strings gives "" only if all three are empty, and the bitwise OR of the numbers is 0
// only if all four are zero. A failure therefore shows that something was set, but not which
// member it was.
void ExpectEmptyFileAttr(const FtFileAttr& attr) {
  EXPECT_EQ(attr.name + attr.path + attr.contentType, "");
  EXPECT_EQ(attr.size | attr.start | attr.end | attr.timeDuration, 0);
}

// ---- Request 550 ----

TEST_F(FileTransferTest, StartTransferPassesEverySlotButThoseTheStackFillsItself) {
  imsCommonStruc::Request request;
  request.set_reqid(imsCommonStruc::ID_FT_START_SESSION);
  imsCommonStruc::Request_RequestStartFtSession* start = request.mutable_requeststartftsession();
  start->set_registrationhandle(0x550a);
  imsCommonStruc::BaseSessionData* session = start->mutable_sessiondata();
  // Above 2^31 on purpose: the record's signed handle holds the same bits, and 0xfffffff0 - 2^32 =
  // -16.
  session->set_sessionhandle(0xfffffff0u);
  session->set_id("ft-id-1");
  // This has to stay false here. For a conference the receivers are dropped, as the next test
  // shows, and the receiver check below would fail.
  session->set_isconference(false);
  session->set_sessionuri("sip:ft-uri-2@sample.invalid");
  session->set_useralias("ft-alias-3");
  // The first address is repeated at the end, so the check proves that order and duplicates
  // survive. A handler that collected receivers into a set would return two entries instead of
  // three.
  for (const char* r : {"sip:r-4@sample.invalid", "sip:r-5@sample.invalid", "sip:r-4@sample.invalid"}) {
    session->add_receivers(r);
  }
  session->set_contributionid("ft-contribution-6");
  session->set_conversationid("ft-conversation-7");
  session->set_inreplytocontributionid("ft-in-reply-8");
  session->set_preferredlineuri("sip:ft-line-9@sample.invalid");
  // These two are given values only to show that they do not reach the stack. The record's
  // `sdpContentType` and `serviceId` are expected to be empty.
  session->set_sdpcontenttype("application/sdp-dropped");
  session->set_serviceid("service-dropped");
  imsCommonStruc::FtPayloadParam* payload = start->mutable_payload();
  // The base is larger than 32 bits can hold. A handler that cut the size or the offsets to an int
  // would deliver 0x23456789 and fail the comparison.
  FillFileAttr(payload->mutable_fileattr(), "file", 0x123456789LL);
  FillFileAttr(payload->mutable_iconattr(), "icon", 4096);
  payload->mutable_imdn()->set_messageid("ft-msgid-10");
  payload->mutable_imdn()->add_noti(imsCommonStruc::NOTIFICATION_STATUS_1);
  payload->set_devicename("ft-device-11");
  payload->set_reliablemessage("ft-reliable-12");
  payload->set_extraft(true);
  payload->set_isburnmsg(false);
  payload->set_ispublicaccountmsg(true);
  payload->set_ispush(true);
  // The namespaces, sender, receiver and silence flag each get a value other than the default.
  // Finding defaults in the record then proves that the handler left them out, not that the
  // request lacked them.
  payload->add_cpimnamespaces()->set_name("ns-dropped");
  payload->set_sender("sip:sender-dropped@sample.invalid");
  payload->set_receiver("sip:receiver-dropped@sample.invalid");
  payload->set_silencesupported(true);
  start->mutable_reportdata()->set_spamfrom("sip:spam-from-13@sample.invalid");
  start->mutable_reportdata()->set_spamto("sip:spam-to-14@sample.invalid");
  start->mutable_reportdata()->set_spamdate("2025-05-05T05:05:05Z");

  Dispatch(request, 0x550550);
  uint32_t token = 0;
  std::unique_ptr<FtStartSessionData> record = TakeOnlyRecord<FtStartSessionData>(&token);
  // The record holds its session and payload through pointers, and both are dereferenced below, so
  // all three are asserted before any member is read.
  ASSERT_TRUE(record && record->sessionParam && record->payload);
  EXPECT_EQ(token, 0x550550u);
  EXPECT_EQ(record->GetId(), 550);
  EXPECT_EQ(record->reserved, -1);
  EXPECT_EQ(record->registrationHandle, 0x550a);
  const FtSessionParam& param = *record->sessionParam;
  EXPECT_EQ(param.sessionHandle, -16);
  EXPECT_EQ(param.id, "ft-id-1");
  EXPECT_FALSE(param.isConference);
  EXPECT_EQ(param.sessionUri, "sip:ft-uri-2@sample.invalid");
  EXPECT_EQ(param.userAlias, "ft-alias-3");
  // The extra parentheses keep the preprocessor from splitting the braced list at its commas into
  // further macro arguments.
  EXPECT_EQ(param.receivers, (Strings{"sip:r-4@sample.invalid", "sip:r-5@sample.invalid", "sip:r-4@sample.invalid"}));
  EXPECT_EQ(param.contributionId, "ft-contribution-6");
  EXPECT_EQ(param.conversationId, "ft-conversation-7");
  EXPECT_EQ(param.inReplyToContributionId, "ft-in-reply-8");
  EXPECT_EQ(param.preferredLineUri, "sip:ft-line-9@sample.invalid");
  EXPECT_EQ(param.sdpContentType + param.serviceId, "");

  const FtPayload& stackPayload = *record->payload;
  ExpectFileAttr(stackPayload.fileAttr, "file", 0x123456789LL);
  ExpectFileAttr(stackPayload.iconAttr, "icon", 4096);
  EXPECT_EQ(stackPayload.imdn.messageId, "ft-msgid-10");
  // The message carries a repeated status field and the record holds a set, so order and repeats
  // of statuses are not kept on this side. The single status 1 maps to the stack's value 1.
  EXPECT_EQ(stackPayload.imdn.notis,
            std::set<cpmim::ImNotificationStatus>{static_cast<cpmim::ImNotificationStatus>(1)});
  EXPECT_EQ(stackPayload.deviceName, "ft-device-11");
  EXPECT_EQ(stackPayload.reliableMessage, "ft-reliable-12");
  EXPECT_TRUE(stackPayload.extraFt);
  EXPECT_FALSE(stackPayload.isBurnMsg);
  EXPECT_TRUE(stackPayload.isPublicAccountMsg);
  EXPECT_TRUE(stackPayload.isPush);
  EXPECT_TRUE(stackPayload.cpimNamespaces.empty());
  EXPECT_EQ(stackPayload.sender + stackPayload.receiver, "");
  EXPECT_FALSE(stackPayload.silenceSupported);

  EXPECT_EQ(record->reportData.spamFrom, "sip:spam-from-13@sample.invalid");
  EXPECT_EQ(record->reportData.spamTo, "sip:spam-to-14@sample.invalid");
  EXPECT_EQ(record->reportData.spamDate, "2025-05-05T05:05:05Z");
  ExpectLog({{ANDROID_LOG_INFO, "DispatchFTStartSession()"}});
}

TEST_F(FileTransferTest, StartTransferOfAConferenceOrWithPartsMissing) {
  struct Case {
    const char* name;
    // `withStart` decides first: when it is false the request has only its id, and the other two
    // flags then add nothing to it.
    bool withStart, conference, withIcon;
    Strings expectedReceivers;
  };
  const Strings three = {"sip:a@sample.invalid", "sip:b@sample.invalid", "sip:c@sample.invalid"};
  const Case cases[] = {
      {"a conference drops its three receivers", true, true, true, {}},
      {"no IconAttr: an empty icon", true, false, false, three},
      {"no sub-message: zeros and empties", false, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    imsCommonStruc::Request request;
    request.set_reqid(imsCommonStruc::ID_FT_START_SESSION);
    if (c.withStart) {
      imsCommonStruc::Request_RequestStartFtSession* start = request.mutable_requeststartftsession();
      start->mutable_sessiondata()->set_isconference(c.conference);
      // All three receivers are added in the conference case too. The empty list expected there
      // thus comes from the conference flag and not from an empty request.
      for (const std::string& receiver : three) start->mutable_sessiondata()->add_receivers(receiver);
      FillFileAttr(start->mutable_payload()->mutable_fileattr(), "file", 10);
      if (c.withIcon) FillFileAttr(start->mutable_payload()->mutable_iconattr(), "icon", 20);
    }
    std::unique_ptr<FtStartSessionData> record = DispatchAndTake<FtStartSessionData>(request);
    // Holds even for the case without a sub-message: the handler still creates the session and
    // payload objects, so a reader of the record finds empty members and not null pointers.
    ASSERT_TRUE(record && record->sessionParam && record->payload);
    EXPECT_EQ(record->sessionParam->isConference, c.conference);
    EXPECT_EQ(record->sessionParam->receivers, c.expectedReceivers);
    // The else branch covers the request that was only an id. Numbers must be 0, strings empty and
    // the flags checked here false.
    if (c.withStart) {
      ExpectFileAttr(record->payload->fileAttr, "file", 10);
    } else {
      ExpectEmptyFileAttr(record->payload->fileAttr);
      EXPECT_EQ(record->registrationHandle, 0);
      EXPECT_EQ(record->sessionParam->sessionHandle, 0);
      EXPECT_EQ(record->sessionParam->id + record->sessionParam->sessionUri + record->sessionParam->userAlias, "");
      EXPECT_EQ(record->payload->imdn.messageId + record->payload->deviceName + record->payload->reliableMessage, "");
      EXPECT_FALSE(record->payload->extraFt || record->payload->isPush);
      EXPECT_EQ(record->reportData.spamFrom + record->reportData.spamTo + record->reportData.spamDate, "");
    }
    // The icon is checked apart from the file, because a start request may carry a file and no
    // icon. The result is then an empty icon, with no values carried over from the file.
    if (c.withIcon) {
      ExpectFileAttr(record->payload->iconAttr, "icon", 20);
    } else {
      ExpectEmptyFileAttr(record->payload->iconAttr);
    }
  }
}

// ---- Requests 552 and 522 ----

TEST_F(FileTransferTest, CancelIsTheSameForBothIdsButTheRecordId) {
  struct Case {
    const char* name;
    // Setting a code or a text through the mutable accessor would create the WarningHdr by itself.
    // The table therefore turns those flags on only together with `withWarning`, so its first case
    // truly has no header.
    bool withSipCode, withWarning, withCode, withText;
    // An absent SIP code or warning code is expected as -1, not as protobuf's default 0. The stack
    // can thus tell "not given" from a number that was sent.
    int expectedSipCode, expectedCode;
    std::string expectedHost, expectedText;
  };
  const Case cases[] = {
      {"no SipCode and no WarningHdr: -1 and none", false, false, false, false, -1, -1, "", ""},
      {"a WarningHdr with only Host: code -1 and the host", true, true, false, false, 603, -1, "ft-host", ""},
      {"every value", true, true, true, true, 603, 370, "ft-host", "ft text"},
  };
  for (const Case& c : cases) {
    // Each of the three cases runs once per id, six dispatches in all. Both ids read the same
    // sub-message and log the same line, so the id in the record is the one difference left to
    // check.
    for (imsCommonStruc::Id id : {imsCommonStruc::ID_FT_CANCEL_SESSION, imsCommonStruc::ID_SLM_CANCEL_FT_SESSION}) {
      SCOPED_TRACE(std::string(c.name) + ", request " + std::to_string(id));
      imsCommonStruc::Request request;
      request.set_reqid(id);
      imsCommonStruc::Request_RequestCancelFtSession* cancel = request.mutable_requestcancelftsession();
      cancel->set_sessionhandle(0x552);
      if (c.withSipCode) cancel->set_sipcode(603);
      if (c.withWarning) cancel->mutable_warninghdr()->set_host("ft-host");
      if (c.withCode) cancel->mutable_warninghdr()->set_code(370);
      if (c.withText) cancel->mutable_warninghdr()->set_text("ft text");
      std::unique_ptr<CancelFtSessionData> record = DispatchAndTake<CancelFtSessionData>(request);
      ASSERT_TRUE(record);
      // The record has to keep the id of the request it came from. A handler shared by two
      // requests could easily store a fixed one, which would fail for one pass of this loop.
      EXPECT_EQ(record->GetId(), id);
      EXPECT_EQ(record->reserved, -1);
      EXPECT_EQ(record->sessionHandle, 0x552);
      EXPECT_EQ(record->sipCode, c.expectedSipCode);
      EXPECT_EQ(record->warningHdr.code, c.expectedCode);
      EXPECT_EQ(record->warningHdr.host, c.expectedHost);
      EXPECT_EQ(record->warningHdr.text, c.expectedText);
      ExpectLog({{ANDROID_LOG_INFO, "DispatchFTCancelSession()"}});
    }
  }
}

// ---- Request 553 ----

TEST_F(FileTransferTest, AcceptTransferCutsTheRangeToItsLow32Bits) {
  using wire::Len;
  using wire::Var;
  struct Case {
    const char* name;
    // Unsigned 64-bit values give `Var` the exact bits to write. A negative int64 appears on the
    // wire as its two's complement, so -1 is entered as ~0.
    uint64_t start, end;  // as varints on the wire
    int32_t expectedStart, expectedEnd;
  };
  // Only the low 32 bits survive, read as a signed number. 2^32 + 5 leaves 5, and 2^32 - 1 leaves
  // 0xffffffff, which is -1. 2^63 - 1 also has its low 32 bits all set and ends as -1, while
  // 0x7fffffff is the largest value that stays as it was.
  const Case cases[] = {
      {"2^32 + 5 and 2^32 - 1", (1ULL << 32) + 5, (1ULL << 32) - 1, 5, -1},
      {"below 2^31", 0, 0x7fffffff, 0, 0x7fffffff},
      {"-1 and 2^63 - 1", ~0ULL, 0x7fffffffffffffffULL, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The envelope is written by hand: field 1 has the id, and field 80 has the session, start,
    // end, path and alias in fields 1 to 5. The handle 0x553 is 1363, so it cannot be confused
    // with the id 553.
    DispatchWire(Var(1, 553) + Len(80, Var(1, 0x553) + Var(2, c.start) + Var(3, c.end) +
                                           Len(4, "/data/ims/ft/received file") + Len(5, "accept-alias-553")),
                 0x553);
    uint32_t token = 0;
    std::unique_ptr<RequestAcceptFtSession> record = TakeOnlyRecord<RequestAcceptFtSession>(&token);
    ASSERT_TRUE(record);
    EXPECT_EQ(token, 0x553u);
    EXPECT_EQ(record->GetId(), 553);
    EXPECT_EQ(record->reserved, -1);
    EXPECT_EQ(record->sessionHandle, 0x553);
    EXPECT_EQ(record->start, c.expectedStart);
    EXPECT_EQ(record->end, c.expectedEnd);
    EXPECT_EQ(record->filePath, "/data/ims/ft/received file");
    EXPECT_EQ(record->userAlias, "accept-alias-553");
    ExpectLog({{ANDROID_LOG_INFO, "DispatchFTAcceptSession()"}});
  }
}

// ---- Notifications 12004 and 18003 ----

// The record runs state, error, total, transferred; the message total, transferred, state, error.
TEST_F(FileTransferTest, ProgressCarriesEachMemberInItsOwnField) {
  // State 3, total 900000 and transferred -2 are all different, so a mix-up caused by the
  // differing orders would be noticed. The message's counters are unsigned, which is why -2 is
  // expected as 0xfffffffe.
  FtProgressData record(18003, 0x1204, 3, Error(2, 503), 900000, -2, WarningHdr{370, "ft-host", "ft warning"},
                        ReasonHdr{41, "ft reason"});
  imsCommonStruc::Notify notify;
  ASSERT_EQ(BuildNotify(record, &notify), 0);
  EXPECT_EQ(notify.notifyid(), 18003);
  const imsCommonStruc::Notify_FtProgress& progress = notify.ftprogress();
  EXPECT_EQ(progress.sessionhandle(), 0x1204u);
  EXPECT_EQ(progress.state(), 3u);
  EXPECT_EQ(progress.total(), 900000u);
  EXPECT_EQ(progress.transferred(), 0xfffffffeu);
  // The error type crosses over by its number: the 2 given to `Error` above must be the value of
  // this enum constant.
  EXPECT_EQ(progress.imerror().errortype(), imsCommonStruc::ImError_Type_MSRP_ERROR);
  EXPECT_EQ(progress.imerror().errorcode(), 503);
  EXPECT_EQ(progress.warninghdr().code(), 370);
  EXPECT_EQ(progress.warninghdr().host(), "ft-host");
  EXPECT_EQ(progress.warninghdr().text(), "ft warning");
  EXPECT_EQ(progress.reasonhdr().code(), 41u);
  EXPECT_EQ(progress.reasonhdr().text(), "ft reason");
  ExpectLog({{ANDROID_LOG_VERBOSE, "NotifyFtProgress()"}});
}

// ---- Notifications 12005 and 18001 ----

FtSessionParam OfferedSession() {
  // Fills each member, so that the offer test can tell a field left out on purpose from one that
  // was empty. This session is a conference and its two receivers are still expected in the
  // message, whereas request 550 drops them. They are listed q before p to show that they are not
  // sorted.
  FtSessionParam param;
  param.sessionHandle = 0x1205;
  param.id = "offer-id";
  param.isConference = true;
  param.sessionUri = "sip:offer-uri@sample.invalid";
  param.userAlias = "offer-alias";
  param.receivers = {"sip:q@sample.invalid", "sip:p@sample.invalid"};
  param.contributionId = "offer-contribution";
  param.conversationId = "offer-conversation";
  param.inReplyToContributionId = "offer-in-reply";
  param.preferredLineUri = "sip:offer-line@sample.invalid";
  param.sdpContentType = "application/offer-sdp";
  param.serviceId = "offer-service-never-sent";
  return param;
}

// Returns a raw pointer because the record's constructor takes one. The tests pass it straight in
// and never delete it themselves.
FtPayload* OfferedPayload() {
  auto* payload = new FtPayload;
  // The initialisers go by position: name, path, content type, size, start, end, duration.
  // Reordering the members of `FtFileAttr` would silently shift these numbers, and the offer test
  // would then fail on 7, 8 and 9.
  payload->fileAttr = FtFileAttr{"offer.bin", "/data/offer.bin", "application/offer", 0x123456789LL, 7, 8, 9};
  payload->iconAttr = FtFileAttr{"icon.png", "/data/icon.png", "image/png", 4096, 1, 2, 3};
  payload->imdn.messageId = "offer-msgid";
  payload->imdn.notis = {static_cast<cpmim::ImNotificationStatus>(1)};
  payload->deviceName = "offer-device";
  payload->reliableMessage = "offer-reliable";
  // Two flags are false and two true. The false ones matter most, because the offer test requires
  // them to be present in the message and not merely to read as false by default.
  payload->extraFt = false;
  payload->isBurnMsg = true;
  payload->isPublicAccountMsg = true;
  payload->isPush = false;
  CpimNamespace ns;
  ns.name = "ns";
  ns.uri = "urn:offer:ns";
  // Inserted b before a, while the message is expected to list a first: headers leave in key
  // order, not in the order in which they were added.
  ns.headers["b"] = "2";
  ns.headers["a"] = "1";
  payload->cpimNamespaces = {ns};
  payload->sender = "sip:offer-sender@sample.invalid";
  payload->receiver = "sip:offer-receiver@sample.invalid";
  payload->silenceSupported = true;
  return payload;
}

TEST_F(FileTransferTest, OfferCarriesTheSessionAndPayloadButTheServiceIdAndMostOfTheIcon) {
  FtIncomingSessionData record(12005, OfferedSession(), OfferedPayload());
  imsCommonStruc::Notify notify;
  ASSERT_EQ(BuildNotify(record, &notify), 0);
  EXPECT_EQ(notify.notifyid(), 12005);
  const imsCommonStruc::BaseSessionData& session = notify.ftincomingsession().session();
  EXPECT_EQ(session.sessionhandle(), 0x1205u);
  EXPECT_EQ(session.id(), "offer-id");
  EXPECT_TRUE(session.isconference());
  EXPECT_EQ(session.sessionuri(), "sip:offer-uri@sample.invalid");
  EXPECT_EQ(session.useralias(), "offer-alias");
  EXPECT_EQ(Strings(session.receivers().begin(), session.receivers().end()),
            (Strings{"sip:q@sample.invalid", "sip:p@sample.invalid"}));
  EXPECT_EQ(session.contributionid(), "offer-contribution");
  EXPECT_EQ(session.conversationid(), "offer-conversation");
  EXPECT_EQ(session.inreplytocontributionid(), "offer-in-reply");
  EXPECT_EQ(session.preferredlineuri(), "sip:offer-line@sample.invalid");
  EXPECT_EQ(session.sdpcontenttype(), "application/offer-sdp");
  // `has_` is needed here, since the getter returns "" both for an absent field and for an empty
  // one. The record does hold a service id, so its absence shows that the builder skips it.
  EXPECT_FALSE(session.has_serviceid());

  const imsCommonStruc::FtPayloadParam& payload = notify.ftincomingsession().payload();
  const imsCommonStruc::ImFileAttr& file = payload.fileattr();
  EXPECT_EQ(file.name(), "offer.bin");
  EXPECT_EQ(file.path(), "/data/offer.bin");
  EXPECT_EQ(file.contenttype(), "application/offer");
  EXPECT_EQ(file.size(), 0x123456789LL);
  EXPECT_EQ(file.start(), 7);
  EXPECT_EQ(file.end(), 8);
  EXPECT_EQ(file.timeduration(), 9);
  const imsCommonStruc::ImFileAttr& icon = payload.iconattr();
  EXPECT_EQ(icon.path(), "/data/icon.png");
  EXPECT_EQ(icon.size(), 4096);
  // Of the icon only the path and the size are sent. The record's icon has values in the other
  // five members, so none of them may show up here.
  EXPECT_FALSE(icon.has_name() || icon.has_contenttype() || icon.has_start() || icon.has_end() ||
               icon.has_timeduration());
  EXPECT_EQ(payload.imdn().messageid(), "offer-msgid");
  // Asserted before element 0 is read, because an index outside a protobuf repeated field is not a
  // recoverable error. The same holds for the namespaces and headers below.
  ASSERT_EQ(payload.imdn().noti_size(), 1);
  EXPECT_EQ(payload.imdn().noti(0), imsCommonStruc::NOTIFICATION_STATUS_1);
  EXPECT_EQ(payload.devicename(), "offer-device");
  EXPECT_EQ(payload.reliablemessage(), "offer-reliable");
  EXPECT_TRUE(payload.has_extraft());
  EXPECT_FALSE(payload.extraft());
  EXPECT_TRUE(payload.isburnmsg());
  EXPECT_TRUE(payload.ispublicaccountmsg());
  EXPECT_TRUE(payload.has_ispush());
  EXPECT_FALSE(payload.ispush());
  ASSERT_EQ(payload.cpimnamespaces_size(), 1);
  const imsCommonStruc::CpimNamespace& ns = payload.cpimnamespaces(0);
  EXPECT_EQ(ns.name(), "ns");
  EXPECT_EQ(ns.uri(), "urn:offer:ns");
  ASSERT_EQ(ns.headers_size(), 2);
  // Joining both headers into one string checks keys, values and order in a single comparison.
  EXPECT_EQ(ns.headers(0).key() + "=" + ns.headers(0).value() + "," + ns.headers(1).key() + "=" + ns.headers(1).value(),
            "a=1,b=2");
  EXPECT_EQ(payload.sender(), "sip:offer-sender@sample.invalid");
  EXPECT_EQ(payload.receiver(), "sip:offer-receiver@sample.invalid");
  EXPECT_TRUE(payload.silencesupported());
  ExpectLog({});
}

// Empty values are sent present, but no icon without a path, whatever its size.
TEST_F(FileTransferTest, OfferOfEmptyValuesSendsEverythingButServiceIdAndTheIcon) {
  auto* payload = new FtPayload;
  // The icon gets a size and a name but no path. The path alone decides whether an icon is sent,
  // so the message must have no IconAttr at all.
  payload->iconAttr.size = 5;
  payload->iconAttr.name = "icon-without-path";
  FtIncomingSessionData record(18001, FtSessionParam{}, payload);
  imsCommonStruc::Notify notify;
  ASSERT_EQ(BuildNotify(record, &notify), 0);
  EXPECT_EQ(notify.notifyid(), 18001);
  const imsCommonStruc::BaseSessionData& session = notify.ftincomingsession().session();
  // The getters cannot help here, as they return the same defaults for a missing field. Only
  // `has_` shows that the builder sets each field even when the record's value is zero, false or
  // empty.
  EXPECT_TRUE(session.has_sessionhandle() && session.has_id() && session.has_isconference() &&
              session.has_sessionuri() && session.has_useralias() && session.has_contributionid() &&
              session.has_conversationid() && session.has_inreplytocontributionid() &&
              session.has_preferredlineuri() && session.has_sdpcontenttype());
  EXPECT_FALSE(session.has_serviceid());
  EXPECT_EQ(session.receivers_size(), 0);
  const imsCommonStruc::FtPayloadParam& sent = notify.ftincomingsession().payload();
  const imsCommonStruc::ImFileAttr& file = sent.fileattr();
  EXPECT_TRUE(file.has_name() && file.has_path() && file.has_contenttype() && file.has_size() && file.has_start() &&
              file.has_end() && file.has_timeduration());
  EXPECT_FALSE(sent.has_iconattr());
  EXPECT_TRUE(sent.has_imdn() && sent.imdn().has_messageid());
  EXPECT_TRUE(sent.has_devicename() && sent.has_reliablemessage() && sent.has_extraft() && sent.has_isburnmsg() &&
              sent.has_ispublicaccountmsg() && sent.has_ispush() && sent.has_sender() && sent.has_receiver() &&
              sent.has_silencesupported());
  EXPECT_EQ(sent.cpimnamespaces_size(), 0);
}

// No entry line; the record id only above logLevel 1; an offer without its payload is not sent.
TEST_F(FileTransferTest, OfferLinesAndAnOfferWithoutItsPayload) {
  // Each case pairs an id and a log level with the complete list of lines expected. An empty list
  // states that nothing is logged at all.
  struct Case {
    int id, level;
    bool withPayload;
    std::vector<LogLine> lines;
  };
  const LogLine nullPayload{ANDROID_LOG_ERROR, "PrepareNotifyFtIncomingSession: null payload, not sent"};
  // The IMDN translation's own debug line for the payload's one status.
  const LogLine status{ANDROID_LOG_DEBUG, "translateStackImdnNoti: status = 1"};
  // The debug lines appear at level 2 and not at 0 or 1, while the error for a missing payload is
  // written at level 0 as well. In the last case the id line comes first, so it is logged before
  // the payload is checked. The status line is then missing, as there is no payload to translate.
  const Case cases[] = {
      {12005, 0, true, {}},
      {12005, 1, true, {}},
      {12005, 2, true, {{ANDROID_LOG_DEBUG, "PrepareNotifyFtIncomingSession: reqId = 12005"}, status}},
      {18001, 2, true, {{ANDROID_LOG_DEBUG, "PrepareNotifyFtIncomingSession: reqId = 18001"}, status}},
      {12005, 0, false, {nullPayload}},
      {18001, 2, false, {{ANDROID_LOG_DEBUG, "PrepareNotifyFtIncomingSession: reqId = 18001"}, nullPayload}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " at logLevel " + std::to_string(c.level) +
                 (c.withPayload ? "" : " without payload"));
    // Has to be set before `BuildNotify`, which writes the lines under test. It changes between
    // cases, so each pass sets it anew.
    logLevel = c.level;
    FtIncomingSessionData record(c.id, OfferedSession(), c.withPayload ? OfferedPayload() : nullptr);
    imsCommonStruc::Notify notify;
    // Without a payload the builder returns -1 and the offer is not sent, unlike the dialog event,
    // which goes out without its document. This is an EXPECT, so the log lines are still compared
    // when the result is wrong.
    EXPECT_EQ(BuildNotify(record, &notify), c.withPayload ? 0 : -1);
    ExpectLog(c.lines);
  }
}

}  // namespace
