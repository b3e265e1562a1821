// Conference calls: requests 209 and 222 (one sub-message, two ids) and 215 through intake to the record the
// stack receives, and notification 10006 from the stack's record, checked as written bytes.
#include <gtest/gtest.h>

#include <android/log.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "stack/conference.h"
#include "tests/support/stack_fixture.h"
#include "tests/support/wire.h"

namespace {

using wire::Int32;
using wire::Len;
using wire::Var;

using Headers = std::map<std::string, std::string>;
using Strings = std::vector<std::string>;

// Checks conference requests 209, 222 and 215 on their way into the stack's record, and
// notification 10006 on its way out as bytes. For the requests, a message or raw wire bytes are
// dispatched, and the record is taken and compared with expected values. For the notification,
// BuildNotify gets a record made by the test, and its output is compared with bytes put together
// from the wire helpers. FullConf and FullConfRecord describe the same call from both ends and
// have to change together.
class ConferenceTest : public StackFixture {};

// Requests 209 and 222.

struct ExpectedConf {
  // The defaults here are what a request without its sub-message must give, so an untouched
  // ExpectedConf serves as the expectation for that case.
  int handle = 0;
  std::string confUri;
  int callType = 0, confType = 0;
  std::string eventSubscribe, dialogType, origUri, referUriType, referUriAsserted, useAnonymousUpdate;
  std::vector<int> sessionIds;
  Strings participants;
  Headers extraHeaders;
};

// Uses EXPECT rather than ASSERT checks, so one run reports all members that differ and a swap of
// two of them is easy to see.
void ExpectConf(const ConfCallSetupData& record, int id, const ExpectedConf& e) {
  EXPECT_EQ(record.GetId(), id);
  EXPECT_EQ(record.reserved, -1);
  EXPECT_EQ(record.handle, e.handle);
  EXPECT_EQ(record.confUri, e.confUri);
  EXPECT_EQ(record.callType, e.callType);
  EXPECT_EQ(record.confType, e.confType);
  EXPECT_EQ(record.eventSubscribe, e.eventSubscribe);
  EXPECT_EQ(record.dialogType, e.dialogType);
  EXPECT_EQ(record.origUri, e.origUri);
  EXPECT_EQ(record.referUriType, e.referUriType);
  EXPECT_EQ(record.referUriAsserted, e.referUriAsserted);
  EXPECT_EQ(record.useAnonymousUpdate, e.useAnonymousUpdate);
  EXPECT_EQ(record.sessionIds, e.sessionIds);
  EXPECT_EQ(record.participants, e.participants);
  EXPECT_EQ(record.extraHeaders, e.extraHeaders);
}

void AddPair(imsCommonStruc::ExtraHeader* headers, const char* key, const char* value) {
  imsCommonStruc::ExtraHeader_Pair* pair = headers->add_pair();
  pair->set_key(key);
  pair->set_value(value);
}

// A distinct value in each of the 13 fields that reach the record.
imsCommonStruc::Request FullConf(imsCommonStruc::Id id) {
  imsCommonStruc::Request request;
  request.set_reqid(id);
  imsCommonStruc::Request_RequestMakeConfCall* conf = request.mutable_requestmakeconfcall();
  conf->set_handle(0x209);
  conf->set_confuri("sip:conf-factory-2@ims.sample.invalid");
  conf->set_calltype(imsCommonStruc::CALL_TYPE_3);
  conf->set_conftype(imsCommonStruc::CONF_TYPE_2);
  conf->set_eventsubscribe("event-subscribe-5");
  conf->set_dialogtype("dialog-type-6");
  conf->add_sessionid(71);
  conf->add_sessionid(-72);
  // The repeated 71 shows that the session list keeps duplicates and order, unlike the header map.
  conf->add_sessionid(71);
  conf->add_participants("sip:participant-8a@ims.sample.invalid");
  conf->add_participants("tel:+155508");
  conf->set_origuri("sip:orig-9@ims.sample.invalid");
  conf->set_referuritype("refer-type-10");
  conf->set_referuriasserted("refer-asserted-11");
  conf->set_useanonymousupdate("anonymous-12");
  // X-B is added before X-A and again after it, so the three pairs test both the sorting and the
  // handling of a repeated name.
  AddPair(conf->mutable_extraheaders(), "X-B", "13b");
  AddPair(conf->mutable_extraheaders(), "X-A", "13a");
  AddPair(conf->mutable_extraheaders(), "X-B", "13c");
  return request;
}

ExpectedConf FullConfRecord() {
  ExpectedConf e;
  e.handle = 0x209;
  e.confUri = "sip:conf-factory-2@ims.sample.invalid";
  e.callType = 3;
  e.confType = 2;
  e.eventSubscribe = "event-subscribe-5";
  e.dialogType = "dialog-type-6";
  e.sessionIds = {71, -72, 71};
  e.participants = {"sip:participant-8a@ims.sample.invalid", "tel:+155508"};
  e.origUri = "sip:orig-9@ims.sample.invalid";
  e.referUriType = "refer-type-10";
  e.referUriAsserted = "refer-asserted-11";
  e.useAnonymousUpdate = "anonymous-12";
  // Sorted by name, the first value of a repeated name kept.
  e.extraHeaders = {{"X-A", "13a"}, {"X-B", "13b"}};
  return e;
}

// Five cases times two ids give ten dispatches. Both ids read the same sub-message, so one
// expected value per case serves both rows.
TEST_F(ConferenceTest, SetUpAndExtendGiveTheSameRecordButForTheIdAndTheEntryLine) {
  struct Row {
    imsCommonStruc::Id id;
    const char* line;
  };
  const Row rows[] = {{imsCommonStruc::ID_MAKE_CONF_CALL, "DispatchMakeConfCall()"},
                      {imsCommonStruc::ID_EXTEND_TO_CONFERENCE, "DispatchExtendToConference()"}};
  struct Case {
    const char* name;
    imsCommonStruc::Request request;  // its id is set per row
    ExpectedConf expected;
  };
  std::vector<Case> cases;
  cases.push_back({"a distinct value in every slot", FullConf(imsCommonStruc::ID_NONE), FullConfRecord()});
  cases.push_back({"no RequestMakeConfCall: defaults, empty lists and map", {}, {}});
  {
    Case c{"no OrigUri: the empty string", FullConf(imsCommonStruc::ID_NONE), FullConfRecord()};
    c.request.mutable_requestmakeconfcall()->clear_origuri();
    c.expected.origUri = "";
    cases.push_back(c);
  }
  {
    Case c{"no ExtraHeaders: an empty map", FullConf(imsCommonStruc::ID_NONE), FullConfRecord()};
    c.request.mutable_requestmakeconfcall()->clear_extraheaders();
    c.expected.extraHeaders = {};
    cases.push_back(c);
  }
  {
    Case c{"a handle above 2^31 keeps its bits", FullConf(imsCommonStruc::ID_NONE), FullConfRecord()};
    c.request.mutable_requestmakeconfcall()->set_handle(0xfffffff0u);
    // 0xfffffff0 is 2^32 - 16, which reads as -16 in a signed 32-bit member.
    c.expected.handle = -16;
    cases.push_back(c);
  }
  // Counted up before each dispatch, from 0x2090001 to 0x209000a, so a record from an earlier
  // round would be caught by its token.
  uint32_t token = 0x2090000;
  for (const Case& c : cases) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(c.name) + ", " + row.line);
      // The case is const and serves both rows, so the id goes into a copy.
      imsCommonStruc::Request request = c.request;
      request.set_reqid(row.id);
      Dispatch(request, ++token);
      uint32_t passedToken = 0;
      std::unique_ptr<ConfCallSetupData> record = TakeOnlyRecord<ConfCallSetupData>(&passedToken);
      ASSERT_TRUE(record);
      EXPECT_EQ(passedToken, token);
      ExpectConf(*record, row.id, c.expected);
      ExpectLog({{ANDROID_LOG_INFO, row.line}});
    }
  }
}

// The bytes put the handle before the two out-of-range numbers and EventSubscribe after them. Both
// must arrive, which shows that parsing goes on past a number it sets aside.
TEST_F(ConferenceTest, NumbersOutsideTheirEnumsAreNotTaken) {
  // The parser sets CallType 13 and ConfType 3 aside among the unknown fields: the record gets 0 for both.
  DispatchWire(Var(1, 222) + Len(40, Var(1, 4) + Var(3, 13) + Var(4, 3) + Len(5, "e")));
  std::unique_ptr<ConfCallSetupData> record = TakeOnlyRecord<ConfCallSetupData>();
  ASSERT_TRUE(record);
  ExpectedConf expected;
  expected.handle = 4;
  expected.eventSubscribe = "e";
  ExpectConf(*record, 222, expected);
}

TEST_F(ConferenceTest, EachSessionToMergeIsLoggedOnlyAboveLogLevelOne) {
  imsCommonStruc::Request request;
  request.set_reqid(imsCommonStruc::ID_MAKE_CONF_CALL);
  request.mutable_requestmakeconfcall()->add_sessionid(5);
  request.mutable_requestmakeconfcall()->add_sessionid(7);
  // This address is in the request but in none of the expected lines, so logging it would fail the
  // test at either level.
  request.mutable_requestmakeconfcall()->add_participants("sip:secret-participant@ims.sample.invalid");
  struct Case {
    int level;
    std::vector<LogLine> lines;
  };
  // Levels 1 and 2 lie on the two sides of the threshold, so logging from level 1 on would fail
  // the first row. The text says participants, but the numbers are the session ids 5 and 7.
  const Case cases[] = {
      {1, {{ANDROID_LOG_INFO, "DispatchMakeConfCall()"}}},
      {2,
       {{ANDROID_LOG_INFO, "DispatchMakeConfCall()"},
        {ANDROID_LOG_DEBUG, "participants 5"},
        {ANDROID_LOG_DEBUG, "participants 7"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    logLevel = c.level;
    std::unique_ptr<ConfCallSetupData> record = DispatchAndTake<ConfCallSetupData>(request);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->sessionIds, (std::vector<int>{5, 7}));
    ExpectLog(c.lines);
  }
}

// Request 215.

TEST_F(ConferenceTest, UpdateConfCallPassesEveryField) {
  struct Case {
    const char* name;
    std::string update;  // field 41 of the envelope, or nothing
    int session, cmd, participantId;
    std::string participant;
  };
  // As signed 32-bit numbers 0x80000000 is -2147483648, 0xffffffff is -1 and 0xfffffffe is -2,
  // which is what the second row expects.
  const Case cases[] = {
      {"a distinct value in every field", Var(1, 0x215) + Var(2, 2) + Var(3, 0x2153) + Len(4, "sip:p-4@sample.invalid"),
       0x215, 2, 0x2153, "sip:p-4@sample.invalid"},
      {"numbers above 2^31 keep their bits", Var(1, 0x80000000u) + Var(2, 0xffffffffu) + Var(3, 0xfffffffeu),
       static_cast<int>(0x80000000u), -1, -2, ""},
      {"no RequestUpdateConfCall", "", 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty update leaves field 41 out altogether; Len(41, "") would send it present and empty,
    // which is a different input.
    DispatchWire(Var(1, 215) + (c.update.empty() ? "" : Len(41, c.update)), 0x2150);
    uint32_t token = 0;
    std::unique_ptr<ConfCallUpdateSession> record = TakeOnlyRecord<ConfCallUpdateSession>(&token);
    ASSERT_TRUE(record);
    EXPECT_EQ(token, 0x2150u);
    EXPECT_EQ(record->GetId(), 215);
    EXPECT_EQ(record->reserved, -1);
    EXPECT_EQ(record->session, c.session);
    EXPECT_EQ(record->cmd, c.cmd);
    EXPECT_EQ(record->participantId, c.participantId);
    EXPECT_EQ(record->participant, c.participant);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchUpdateConfCall()"}});
  }
}

// Notification 10006.

// The Participant message of an entry: Uri, Status, Participantid and SessionId, never Aor (field 3).
std::string ParticipantBytes(const ConfParticipantData& entry) {
  // The two ids are cast to uint32_t before they become varints: -2 turns into 4294967294 and
  // takes five bytes, where sign extension to 64 bits would take ten. An empty Uri and a zero
  // status are written as well, as the third entry of the first case needs.
  return Len(1, entry.uri) + Int32(2, entry.status) + Var(4, static_cast<uint32_t>(entry.participantId)) +
         Var(5, static_cast<uint32_t>(entry.sessionId));
}

TEST_F(ConferenceTest, ConfCallChangedCarriesEveryEntryInTheStacksOrder) {
  struct Case {
    const char* name;
    int session, event;
    std::vector<ConfParticipantData> entries;
  };
  // The skipped- strings go into the records but not into the expected bytes, so writing the
  // left-out field would fail the comparison.
  const std::vector<Case> cases = {
      {"three entries, values that catch a swap",
       0x1006,
       2,
       {ConfParticipantData(31, "sip:first@conf.sample.invalid", 2, 41, "skipped-a", 51),
        ConfParticipantData(32, "sip:second@conf.sample.invalid", 5, 42, "skipped-b", 52),
        ConfParticipantData(33, "", 0, 43, "skipped-c", 53)}},
      {"no entries: Session and Event only", 0x1016, 0, {}},
      {"an event and a status outside their enums, negative numbers: unchanged",
       -1,
       7,
       {ConfParticipantData(-2, "sip:x@conf.sample.invalid", 9, -3, "", 0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConfCallChangedData record(10006, c.session, c.event, c.entries);
    imsCommonStruc::Notify notify;
    std::string message;
    ASSERT_EQ(BuildNotify(record, &notify, &message), 0);
    std::string changed = Var(1, static_cast<uint32_t>(c.session)) + Int32(2, c.event);
    // Entries are a repeated field, one length-prefixed message each, in vector order. An empty
    // list adds nothing, so the second case ends after Event.
    for (const ConfParticipantData& entry : c.entries) changed += Len(3, ParticipantBytes(entry));
    // The whole message is compared byte for byte, so an extra field or another field order fails
    // just as a wrong value does.
    EXPECT_EQ(message, Var(1, 10006) + Len(22, changed));
    ExpectLog({{ANDROID_LOG_VERBOSE, "NotifyConfCallChanged()"}});
  }
}

}  // namespace
