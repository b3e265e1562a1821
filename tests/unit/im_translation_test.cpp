// The IM converters and header setters: error types, copy controls, IMDN statuses both ways with their
// lines, record routes, IMDN data, CPIM namespaces and whole messages, with the presence of every field.
#include <gtest/gtest.h>

#include <android/log.h>

#include <climits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "services/messaging/im_translation.h"
#include "tests/support/stack_fixture.h"
#include "tests/support/wire.h"

namespace {

using wire::Int32;
using wire::Len;
using wire::Var;
namespace translation = protobuf_data_translation;

// These tests call a converter or setter directly and compare its output either as whole
// serialized bytes or getter by getter. The byte comparisons catch a missing field, an extra field
// and a wrong field number at once, because an absent field and one sent at zero or empty differ
// on the wire. Where logging matters, a test sets logLevel itself and states the full list of
// lines it expects.
class ImTranslationTest : public StackFixture {};

// The cast does no range check, which lets the cases pass numbers such as 5 or -1 that the
// converter has to treat as unknown.
cpmim::ImNotificationStatus Status(int value) { return static_cast<cpmim::ImNotificationStatus>(value); }

// The set sorts and drops duplicates, so the order in which a case writes its numbers has no
// effect: Statuses({5, 1}) is walked as 1, then 5.
std::set<cpmim::ImNotificationStatus> Statuses(std::initializer_list<int> values) {
  std::set<cpmim::ImNotificationStatus> statuses;
  for (int value : values) statuses.insert(Status(value));
  return statuses;
}

// Keeps the order and the duplicates of the repeated field, so comparing the result also checks
// the order in which statuses were added.
std::vector<int> NotiList(const imsCommonStruc::ImdnParams& params) {
  return std::vector<int>(params.noti().begin(), params.noti().end());
}

// ---- Error types and the error setter ----

TEST_F(ImTranslationTest, ErrorTypesUpToEightPassAndEveryOtherIsUnknown) {
  // Types 0 to 8 keep their number and the rest become 9. The cases sit on both sides of the limit
  // (8 and 9) and at the ends of int, so a check on only one side of the range would fail at -1 or
  // INT_MIN.
  struct Case {
    int type;
    int expected;
  };
  const Case cases[] = {{0, 0}, {5, 5}, {8, 8}, {9, 9}, {42, 9}, {-1, 9}, {INT_MIN, 9}, {INT_MAX, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    EXPECT_EQ(translation::translateImErrorType(static_cast<ImError::Type>(c.type)), c.expected);

    // The same type goes through the setter as well, which shows that SetImError gives the same
    // result as the converter. Type 42, for example, must arrive as 9.
    ImError error;
    error.type = static_cast<ImError::Type>(c.type);
    // The code varies with the case, 4005 for type 5 and 4009 for type 42, so a value left from
    // another case or a mix-up of type and code would show.
    error.code = 4000 + c.expected;
    imsCommonStruc::ImError message;
    SetImError(&message, error);
    // Presence is asserted apart from the value, since a getter also returns a value for an absent
    // field.
    ASSERT_TRUE(message.has_errortype() && message.has_errorcode());
    EXPECT_EQ(message.errortype(), c.expected);
    EXPECT_EQ(message.errorcode(), 4000 + c.expected);
  }
  // Stands after the loop, so it covers every case: even a type turned into 9 is converted without
  // a log line.
  ExpectLog({});
}

// Zero is a value to be sent, not a reason to leave a field out. The second call reuses the
// message and must replace both values. A negative int32 is sign-extended to a ten-byte varint on
// the wire, hence Int32 instead of Var for -486.
TEST_F(ImTranslationTest, AnErrorOfZerosIsSentPresentAndANegativeCodeUnchanged) {
  imsCommonStruc::ImError message;
  SetImError(&message, ImError{});
  EXPECT_EQ(message.SerializeAsString(), Var(1, 0) + Var(2, 0));
  ImError error;
  error.type = static_cast<ImError::Type>(2);
  error.code = -486;
  SetImError(&message, error);
  EXPECT_EQ(message.SerializeAsString(), Var(1, 2) + Int32(2, -486));
}

// ---- Participants ----

TEST_F(ImTranslationTest, CopyControlGivesTheStacksParticipantType) {
  // withCopyControl keeps an absent field apart from one set to 0. Both give 1, but only the first
  // tests the path without a value.
  struct Case {
    const char* name;
    bool withCopyControl;
    int copyControl;
    int expected;
  };
  // The three known controls 0, 1 and 2 become 1, 2 and 3. The number 7 falls back to 1, the same
  // type as TO, and is not shifted to 8.
  const Case cases[] = {
      {"no CopyControl is TO", false, 0, 1},
      {"TO", true, 0, 1},
      {"CC", true, 1, 2},
      {"BCC", true, 2, 3},
      {"a number outside the enum, set in code", true, 7, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    imsCommonStruc::Participant participant;
    participant.set_uri(std::string("sip:addressee-") + c.name + "@sample.invalid");
    if (c.withCopyControl) {
      // A parsed message cannot hold 7 here, because a proto2 parser moves an unknown enum number
      // to the unknown fields. Setting it in code is what reaches the fallback.
      participant.set_copycontrol(static_cast<imsCommonStruc::Participant_CopyControl>(c.copyControl));
    }
    ImParticipant result = translation::translateParticipant(participant);
    EXPECT_EQ(result.uri, participant.uri());
    EXPECT_EQ(result.type, c.expected);
  }
}

// ---- IMDN statuses, stack to framework ----

TEST_F(ImTranslationTest, StackStatusesGoOutAscendingAndUnknownOnesAsDelivered) {
  // Two line lists are needed because the status lines appear only above logLevel 1, while the
  // error for an unknown status appears at both levels.
  struct Case {
    const char* name;
    std::set<cpmim::ImNotificationStatus> statuses;
    std::vector<int> expected;
    std::vector<LogLine> linesAtLevel1;
    std::vector<LogLine> linesAtLevel2;
  };
  // Shared by the cases as the line that follows the status line of an unknown number. In this
  // direction the status is replaced by 0, so the output has as many entries as the input set.
  const LogLine unknown = {ANDROID_LOG_ERROR, "translateStackImdnNoti: unknown status! Use DELIVERED instead!"};
  const Case cases[] = {
      {"{0, 1}",
       Statuses({1, 0}),
       {0, 1},
       {},
       {{ANDROID_LOG_DEBUG, "translateStackImdnNoti: status = 0"},
        {ANDROID_LOG_DEBUG, "translateStackImdnNoti: status = 1"}}},
      // 1 is converted first; 5 then becomes 0 with one error line.
      {"{1, 5}",
       Statuses({5, 1}),
       {1, 0},
       {unknown},
       {{ANDROID_LOG_DEBUG, "translateStackImdnNoti: status = 1"},
        {ANDROID_LOG_DEBUG, "translateStackImdnNoti: status = 5"},
        unknown}},
      {"{-1}", Statuses({-1}), {0}, {unknown}, {{ANDROID_LOG_DEBUG, "translateStackImdnNoti: status = -1"}, unknown}},
      {"{}", {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    // Running a case at both levels shows that the level changes the lines and never the converted
    // statuses.
    for (int level : {1, 2}) {
      SCOPED_TRACE(std::string(c.name) + " at logLevel " + std::to_string(level));
      logLevel = level;
      ImdnData data;
      data.notis = c.statuses;
      // A new message for each run keeps statuses of an earlier run out of the repeated field.
      imsCommonStruc::ImdnParams params;
      translation::translateStackImdnData(params, data);
      EXPECT_EQ(NotiList(params), c.expected);
      ExpectLog(level > 1 ? c.linesAtLevel2 : c.linesAtLevel1);
    }
  }
}

// ---- IMDN statuses, framework to stack ----

TEST_F(ImTranslationTest, FrameworkStatusesReachTheStackAsASetWithTheirDebugLinesAboveLevel1) {
  struct Case {
    const char* name;
    std::vector<int> list;
    std::set<cpmim::ImNotificationStatus> expected;
    std::vector<LogLine> linesAtLevel1;
    std::vector<LogLine> linesAtLevel2;
  };
  // Here an unknown status is dropped, unlike in the stack-to-framework direction, where it is
  // sent on as 0.
  const LogLine unknown = {ANDROID_LOG_ERROR, "translateFwImdnNoti: unknown status!"};
  // The size line counts list entries before duplicates and unknown numbers are removed. [1, 0, 1]
  // logs size 3 and three status lines, yet gives a set of two; [7, 1] logs size 2 and gives only
  // 1.
  const Case cases[] = {
      {"[1, 0, 1]",
       {1, 0, 1},
       Statuses({0, 1}),
       {},
       {{ANDROID_LOG_DEBUG, "translateFwImdnNoti: size = 3"},
        {ANDROID_LOG_DEBUG, "translateFwImdnNoti: status = 1"},
        {ANDROID_LOG_DEBUG, "translateFwImdnNoti: status = 0"},
        {ANDROID_LOG_DEBUG, "translateFwImdnNoti: status = 1"}}},
      {"[]", {}, {}, {}, {{ANDROID_LOG_DEBUG, "translateFwImdnNoti: size = 0"}}},
      // Only a list built in code can hold a number outside the enum: it is left out with a line.
      {"[7, 1]",
       {7, 1},
       Statuses({1}),
       {unknown},
       {{ANDROID_LOG_DEBUG, "translateFwImdnNoti: size = 2"},
        {ANDROID_LOG_DEBUG, "translateFwImdnNoti: status = 7"},
        unknown,
        {ANDROID_LOG_DEBUG, "translateFwImdnNoti: status = 1"}}},
  };
  for (const Case& c : cases) {
    for (int level : {1, 2}) {
      SCOPED_TRACE(std::string(c.name) + " at logLevel " + std::to_string(level));
      logLevel = level;
      imsCommonStruc::ImdnParams params;
      for (int status : c.list) params.add_noti(static_cast<imsCommonStruc::NotificationStatus>(status));
      EXPECT_EQ(translation::translateFwImdnNoti(params.noti()), c.expected);
      ExpectLog(level > 1 ? c.linesAtLevel2 : c.linesAtLevel1);
    }
  }
}

// ---- Record routes and IMDN data ----

TEST_F(ImTranslationTest, RecordRoutesKeepNameAndUriApartBothWays) {
  // The two sides hold a route in opposite order: the message has the URI first, the stack's pair
  // has the name first. The first route has no name, which must become an empty string and must
  // not be filled from the URI.
  imsCommonStruc::ImdnParams params;
  params.add_recroute()->set_uri("sip:route-uri-only@sample.invalid");
  imsCommonStruc::ImdnRecRoute* named = params.add_recroute();
  named->set_uri("sip:route-uri-2@sample.invalid");
  named->set_name("Route Name 2");
  ImdnData data = translation::translateFwImdnData(params);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"", "sip:route-uri-only@sample.invalid"}, {"Route Name 2", "sip:route-uri-2@sample.invalid"}};
  EXPECT_EQ(data.recRoutes, expected);

  // Converting back does not restore the absence of the first route's name: it was never set in
  // params, but is written here as a present, empty field.
  imsCommonStruc::ImdnParams back;
  translation::translateStackImdnData(back, data);
  // Must stop the test on a wrong count, since the indexed reads below need both routes.
  ASSERT_EQ(back.recroute_size(), 2);
  // Uri is field 1 and Name field 2, each present, an empty name included.
  EXPECT_EQ(back.recroute(0).SerializeAsString(), Len(1, "sip:route-uri-only@sample.invalid") + Len(2, ""));
  EXPECT_EQ(back.recroute(1).SerializeAsString(), Len(1, "sip:route-uri-2@sample.invalid") + Len(2, "Route Name 2"));
}

TEST_F(ImTranslationTest, FrameworkImdnDataReachesTheStackWithEveryValue) {
  // The values all differ, so a value that lands in the wrong member fails the comparison there.
  imsCommonStruc::ImdnParams params;
  params.set_messageid("fw-msgid-1");
  params.set_datetime("2025-01-02T03:04:05Z");
  params.add_noti(imsCommonStruc::NOTIFICATION_STATUS_1);
  imsCommonStruc::ImdnRecRoute* route = params.add_recroute();
  route->set_uri("sip:fw-route-3@sample.invalid");
  route->set_name("FW Route 4");
  params.set_deviceid("fw-device-5");
  params.set_originaltohdr("sip:fw-original-to-6@sample.invalid");

  ImdnData data = translation::translateFwImdnData(params);
  EXPECT_EQ(data.messageId, "fw-msgid-1");
  EXPECT_EQ(data.dateTime, "2025-01-02T03:04:05Z");
  EXPECT_EQ(data.notis, Statuses({1}));
  EXPECT_EQ(data.recRoutes, (std::vector<std::pair<std::string, std::string>>{
                                {"FW Route 4", "sip:fw-route-3@sample.invalid"}}));
  EXPECT_EQ(data.deviceId, "fw-device-5");
  EXPECT_EQ(data.originalToHdr, "sip:fw-original-to-6@sample.invalid");

  // A message with nothing set gives empty strings and empty containers, so absence is not
  // reported to the stack in any other way.
  ImdnData empty = translation::translateFwImdnData(imsCommonStruc::ImdnParams());
  EXPECT_TRUE(empty.messageId.empty() && empty.dateTime.empty() && empty.deviceId.empty() &&
              empty.originalToHdr.empty() && empty.notis.empty() && empty.recRoutes.empty());
}

TEST_F(ImTranslationTest, StackImdnDataSetsItsFourStringsEvenWhenEmpty) {
  // Fields 1, 2, 5 and 6 are written though empty. Fields 3 and 4 are repeated, and a repeated
  // field without entries leaves no bytes.
  imsCommonStruc::ImdnParams empty;
  translation::translateStackImdnData(empty, ImdnData());
  EXPECT_EQ(empty.SerializeAsString(), Len(1, "") + Len(2, "") + Len(5, "") + Len(6, ""));

  ImdnData data;
  data.messageId = "st-msgid-1";
  data.dateTime = "st-datetime-2";
  data.notis = Statuses({0, 1});
  data.recRoutes = {{"St Name 3", "sip:st-route-4@sample.invalid"}};
  data.deviceId = "st-device-5";
  data.originalToHdr = "st-original-to-6";
  imsCommonStruc::ImdnParams params;
  translation::translateStackImdnData(params, data);
  // The two statuses take one tag each, as field 3 is not packed. The route is a nested message in
  // field 4, with the pair's second member, the URI, written as its field 1.
  EXPECT_EQ(params.SerializeAsString(),
            Len(1, "st-msgid-1") + Len(2, "st-datetime-2") + Var(3, 0) + Var(3, 1) +
                Len(4, Len(1, "sip:st-route-4@sample.invalid") + Len(2, "St Name 3")) + Len(5, "st-device-5") +
                Len(6, "st-original-to-6"));
}

// ---- CPIM namespaces ----

TEST_F(ImTranslationTest, CpimHeadersGoOutInKeyOrder) {
  // The headers are inserted as b, then a, so the expected a, then b can only come from the map's
  // ordering. Each header is its own nested message in field 3.
  CpimNamespace ns;
  ns.name = "cpim-ns";
  ns.uri = "urn:sample:cpim-ns";
  ns.headers.emplace("b", "2");
  ns.headers.emplace("a", "1");
  imsCommonStruc::CpimNamespace target;
  translation::translateCpimNamespace(target, ns);
  EXPECT_EQ(target.SerializeAsString(), Len(1, "cpim-ns") + Len(2, "urn:sample:cpim-ns") +
                                            Len(3, Len(1, "a") + Len(2, "1")) + Len(3, Len(1, "b") + Len(2, "2")));

  // Name and URI are present even when empty; without headers, field 3 does not appear.
  imsCommonStruc::CpimNamespace bare;
  translation::translateCpimNamespace(bare, CpimNamespace());
  EXPECT_EQ(bare.SerializeAsString(), Len(1, "") + Len(2, ""));
}

// ---- Whole messages ----

TEST_F(ImTranslationTest, AnEmptyMessageGivesEveryFieldButTheTwoLists) {
  // The IMDN sub-message is present even for an empty message and carries its own four empty
  // strings, so field 6 has an eight-byte payload, not an empty one. The flags in fields 10 to 13
  // are written as 0.
  imsCommonStruc::ImMessageParam param;
  translation::translateStackImMessage(param, ImMessage());
  const std::string emptyImdn = Len(1, "") + Len(2, "") + Len(5, "") + Len(6, "");
  EXPECT_EQ(param.SerializeAsString(), Len(1, "") + Len(2, "") + Len(3, "") + Len(4, "") + Len(5, "") +
                                           Len(6, emptyImdn) + Len(7, "") + Len(8, "") + Len(9, "") + Var(10, 0) +
                                           Var(11, 0) + Var(12, 0) + Var(13, 0));
  EXPECT_EQ(param.cpimnamespaces_size(), 0);
  EXPECT_EQ(param.ccparticipants_size(), 0);
}

TEST_F(ImTranslationTest, EveryMemberOfAStackMessageGoesToItsOwnField) {
  // Texts carry a running number and neighbouring flags alternate, so a value copied to the next
  // field does not go unnoticed.
  ImMessage message;
  message.sender = "sip:tr-sender-1@sample.invalid";
  message.userAlias = "tr-alias-2";
  // The explicit length 10 counts the zero byte in the middle. Without it the string would end
  // after the seven bytes of "tr-body", and the test could not tell whether the converter cuts a
  // body at a zero.
  message.body = std::string("tr-body\0-3", 10);
  message.contentType = "text/tr-4";
  message.imdn.messageId = "tr-msgid-5";
  message.imdn.dateTime = "tr-datetime-6";
  message.imdn.notis = Statuses({1});
  message.imdn.recRoutes = {{"Tr Name 7", "sip:tr-route-8@sample.invalid"}};
  message.imdn.deviceId = "tr-device-9";
  message.imdn.originalToHdr = "tr-original-to-10";
  message.deviceName = "tr-device-name-11";
  message.reliableMessage = "tr-reliable-12";
  message.xmsMessage = "tr-xms-13";
  message.extraFt = true;
  message.isBurnMsg = false;
  message.isPublicAccountMsg = true;
  message.silenceSupported = false;
  CpimNamespace first;
  first.name = "tr-ns-14";
  first.uri = "urn:tr-15";
  first.headers = {{"tr-key-16", "tr-value-17"}};
  CpimNamespace second;
  second.name = "tr-ns-18";
  second.uri = "urn:tr-19";
  message.cpimNamespaces = {first, second};
  message.receiver = "sip:tr-receiver-20@sample.invalid";

  imsCommonStruc::ImMessageParam param;
  translation::translateStackImMessage(param, message);
  EXPECT_EQ(param.sender(), "sip:tr-sender-1@sample.invalid");
  EXPECT_EQ(param.useralias(), "tr-alias-2");
  EXPECT_EQ(param.body(), std::string("tr-body\0-3", 10));
  EXPECT_EQ(param.contenttype(), "text/tr-4");
  EXPECT_EQ(param.imdn().messageid(), "tr-msgid-5");
  EXPECT_EQ(param.imdn().datetime(), "tr-datetime-6");
  EXPECT_EQ(NotiList(param.imdn()), std::vector<int>{1});
  ASSERT_EQ(param.imdn().recroute_size(), 1);
  EXPECT_EQ(param.imdn().recroute(0).uri(), "sip:tr-route-8@sample.invalid");
  EXPECT_EQ(param.imdn().recroute(0).name(), "Tr Name 7");
  EXPECT_EQ(param.imdn().deviceid(), "tr-device-9");
  EXPECT_EQ(param.imdn().originaltohdr(), "tr-original-to-10");
  EXPECT_EQ(param.devicename(), "tr-device-name-11");
  EXPECT_EQ(param.reliablemessage(), "tr-reliable-12");
  EXPECT_EQ(param.xmsmessage(), "tr-xms-13");
  // The flags are checked for presence too, because the getter alone cannot tell an absent flag
  // from one sent at its default.
  EXPECT_TRUE(param.has_extraft() && param.extraft());
  EXPECT_TRUE(param.has_isburnmsg() && !param.isburnmsg());
  EXPECT_TRUE(param.has_ispublicaccountmsg() && param.ispublicaccountmsg());
  EXPECT_TRUE(param.has_silencesupported() && !param.silencesupported());
  // The namespaces keep the order of the stack's list. The second one has no headers, so headers
  // carried over from the first would show in its bytes.
  ASSERT_EQ(param.cpimnamespaces_size(), 2);
  EXPECT_EQ(param.cpimnamespaces(0).SerializeAsString(),
            Len(1, "tr-ns-14") + Len(2, "urn:tr-15") + Len(3, Len(1, "tr-key-16") + Len(2, "tr-value-17")));
  EXPECT_EQ(param.cpimnamespaces(1).SerializeAsString(), Len(1, "tr-ns-18") + Len(2, "urn:tr-19"));
  EXPECT_EQ(param.receiver(), "sip:tr-receiver-20@sample.invalid");
  // The converter leaves this list empty even for a message with every member filled.
  EXPECT_EQ(param.ccparticipants_size(), 0);
}

// ---- SIP header setters ----

TEST_F(ImTranslationTest, HeaderSettersCopyEveryPartMinusOneIncluded) {
  // The second call on the same message must overwrite both fields; the empty contact replaces the
  // earlier one and stays present.
  imsCommonStruc::RetryHdr retry;
  SetRetryHdr(&retry, RetryHdr{120, "sip:retry-contact@sample.invalid"});
  EXPECT_EQ(retry.SerializeAsString(), Var(1, 120) + Len(2, "sip:retry-contact@sample.invalid"));
  SetRetryHdr(&retry, RetryHdr{-1, ""});
  EXPECT_EQ(retry.SerializeAsString(), Int32(1, -1) + Len(2, ""));

  imsCommonStruc::WarningHdr warning;
  SetWarningHdr(&warning, WarningHdr{399, "warn-host.sample.invalid", "warn text"});
  EXPECT_EQ(warning.SerializeAsString(), Var(1, 399) + Len(2, "warn-host.sample.invalid") + Len(3, "warn text"));
  // -1 equals the field's default, and is still written: the setters never decide presence.
  imsCommonStruc::WarningHdr absent;
  SetWarningHdr(&absent, WarningHdr{-1, "", ""});
  EXPECT_EQ(absent.SerializeAsString(), Int32(1, -1) + Len(2, "") + Len(3, ""));

  imsCommonStruc::ReasonHdr reason;
  // The code is unsigned, so -1 becomes 0xffffffff and takes a five-byte varint, where the signed
  // retry and warning values take ten bytes.
  SetReasonHdr(&reason, ReasonHdr{200, "Call completed elsewhere"});
  EXPECT_EQ(reason.SerializeAsString(), Var(1, 200) + Len(2, "Call completed elsewhere"));
  // The cause goes out as unsigned, its bits kept.
  SetReasonHdr(&reason, ReasonHdr{-1, "reason-text"});
  EXPECT_EQ(reason.code(), 0xffffffffu);
  EXPECT_EQ(reason.SerializeAsString(), Var(1, 0xffffffffu) + Len(2, "reason-text"));
}

}  // namespace
