// Requests 306 to 309, 311 to 313, 315 and 316 and notifications 10018 and 10019: every field of a setting in
// its slot of the record, absent fields at their defaults, lists in the framework's order; the XCAP message and
// the GBA material with every member present; the GBA key, the GBA material and the XCAP text in no log line.
#include <gtest/gtest.h>

#include <android/log.h>

#include <list>
#include <string>
#include <vector>

#include "core/callbacks.h"
#include "core/general_response.h"
#include "core/generic_records.h"
#include "core/intake.h"
#include "services/presence/ss_settings.h"
#include "stack/general_response.h"
#include "stack/ss_settings.h"
#include "tests/support/secret_rows.h"
#include "tests/support/stack_fixture.h"
#include "tests/support/wire.h"

namespace {

using wire::Len;
using wire::Var;
using wire::Varint;

using Strings = std::list<std::string>;

// Turns the stack's forwarding elements into plain numbers, order and repeats kept, so that a test
// can compare them with a literal such as {3, 1, 3}.
std::vector<int> Numbers(const std::list<SS_FORWARD_TO>& elements) {
  return std::vector<int>(elements.begin(), elements.end());
}

// The request carries its id alone. A sub-message comes into being only when a test calls a
// mutable_ accessor or one of its setters, so an untouched envelope serves as the case where all
// fields are absent.
imsCommonStruc::Request Envelope(int requestId) {
  imsCommonStruc::Request request;
  request.set_reqid(static_cast<imsCommonStruc::Id>(requestId));
  return request;
}

class SSSettingsTest : public StackFixture {};

// ---- Request 306 ----

TEST_F(SSSettingsTest, DiversionSettingCarriesEveryFieldInItsSlot) {
  struct Case {
    const char* name;
    bool withSubMessage, activation;
    uint32_t noReplyTimer;
    const char* ruleId;  // null: absent
    uint32_t cfType;
    std::vector<imsCommonStruc::SSForwardTo> fwdElms;
    std::string target;
    imsCommonStruc::Media media;
    // Presence and value are kept apart because DeleteRule sent as false and DeleteRule not sent
    // are different messages with the same result. The value is also the expectation, so it has to
    // be false where the field is left out.
    bool withDeleteRule, deleteRule;
    std::string impu;
    // Differs from ruleId only where that is null: a rule that was not sent is expected as the
    // empty string.
    std::string expectedRuleId;
    std::vector<int> expectedFwdElms;
  };
  using F = imsCommonStruc::SSForwardTo;
  const Case cases[] = {
      {"active, delete false, elements 3, 1, 3", true, true, 25, "rule-cfnr-306", 2,
       {F::SS_FORWARD_TO_3, F::SS_FORWARD_TO_1, F::SS_FORWARD_TO_3}, "tel:+15550306", imsCommonStruc::MEDIA_5,
       true, false, "sip:div-306@ims.example", "rule-cfnr-306", {3, 1, 3}},
      {"inactive, delete true, timer above 2^31", true, false, 0x80000019u, "rule-cfb-7", 0xfffffffeu,
       {F::SS_FORWARD_TO_6, F::SS_FORWARD_TO_0}, "sip:vm@ims.example", imsCommonStruc::MEDIA_1, true, true,
       "tel:+15550307", "rule-cfb-7", {6, 0}},
      {"no RuleId and no DeleteRule", true, true, 5, nullptr, 1, {}, "tel:+15550308", imsCommonStruc::MEDIA_2, false,
       false, "sip:norule@ims.example", "", {}},
      {"the envelope alone", false, false, 0, nullptr, 0, {}, "", imsCommonStruc::MEDIA_0, false, false, "", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    imsCommonStruc::Request request = Envelope(306);
    if (c.withSubMessage) {
      // Asking for the sub-message creates it, so this has to stay inside the condition; otherwise
      // the last case would no longer be the envelope alone.
      imsCommonStruc::Request_RequestSetSSDivInfo* diversion = request.mutable_requestsetssdivinfo();
      diversion->set_serviceactivation(c.activation);
      diversion->set_noreplytimer(c.noReplyTimer);
      // Left unset rather than set to an empty text, so that the case tests the default of an
      // absent field.
      if (c.ruleId != nullptr) diversion->set_ruleid(c.ruleId);
      diversion->set_cftype(c.cfType);
      for (imsCommonStruc::SSForwardTo element : c.fwdElms) diversion->add_fwdelm(element);
      diversion->set_target(c.target);
      diversion->set_mediatype(c.media);
      if (c.withDeleteRule) diversion->set_deleterule(c.deleteRule);
      diversion->set_impu(c.impu);
    }
    Dispatch(request, 0x306);
    uint32_t token = 0;
    std::unique_ptr<SSSetDivInfo> record = TakeOnlyRecord<SSSetDivInfo>(&token);
    ASSERT_TRUE(record);
    EXPECT_EQ(token, 0x306u);
    EXPECT_EQ(record->GetId(), 306);
    EXPECT_EQ(record->reserved, -1);
    EXPECT_EQ(record->activation, c.activation);
    // Comparing as unsigned checks the bits that were sent: 0x80000019 passes even where the slot
    // reads as -2147483623. The type 0xfffffffe below is treated the same way.
    EXPECT_EQ(static_cast<uint32_t>(record->noReplyTimer), c.noReplyTimer);
    EXPECT_EQ(record->ruleId, c.expectedRuleId);
    EXPECT_EQ(static_cast<uint32_t>(record->cfType), c.cfType);
    // The second 3 in {3, 1, 3} shows that the elements are passed on as a list, neither sorted
    // nor merged.
    EXPECT_EQ(Numbers(record->fwdElms), c.expectedFwdElms);
    EXPECT_EQ(record->target, c.target);
    EXPECT_EQ(static_cast<int>(record->media), static_cast<int>(c.media));
    EXPECT_EQ(record->impu, c.impu);
    EXPECT_EQ(record->deleteRule, c.deleteRule);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchSSSetDivInfo()"}});
  }
}

// Proto2 parsing files the 7 among the unknown fields and keeps the other elements in order, so 3,
// 7, 1, 3 becomes 3, 1, 3. Both encodings of a repeated field are covered, one tag per element and
// one packed block, because protobuf parsers accept either.
TEST_F(SSSettingsTest, ForwardingElementsOffTheWireLoseOnlyTheNumbersOutsideTheEnum) {
  struct Case {
    const char* name;
    std::string elements;  // FwdElm (field 5) on the wire
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"one by one: 3, 7, 1, 3", Var(5, 3) + Var(5, 7) + Var(5, 1) + Var(5, 3), {3, 1, 3}},
      {"packed: 6, 7, 0", Len(5, Varint(6) + Varint(7) + Varint(0)), {6, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Media 6 is outside Media as well: the record gets 0.
    DispatchWire(Var(1, 306) + Len(56, Var(1, 1) + Var(2, 9) + c.elements + Len(6, "tel:+1") + Var(7, 6) +
                                           Len(9, "sip:wire@ims.example")));
    std::unique_ptr<SSSetDivInfo> record = TakeOnlyRecord<SSSetDivInfo>();
    ASSERT_TRUE(record);
    EXPECT_EQ(Numbers(record->fwdElms), c.expected);
    // The timer comes before the elements on the wire, the target and the IMPU after them. Their
    // values show that parsing went on past the dropped numbers.
    EXPECT_EQ(record->noReplyTimer, 9);
    EXPECT_EQ(record->target, "tel:+1");
    EXPECT_EQ(static_cast<int>(record->media), 0);
    EXPECT_EQ(record->impu, "sip:wire@ims.example");
  }
}

// ---- Requests 307 and 308 ----

TEST_F(SSSettingsTest, BarringSettingsReadField57AndDifferInTheRecordIdAlone) {
  struct Case {
    const char* name;
    int requestId;
    bool withSubMessage, activation;
    const char* ruleId;  // null: absent
    uint32_t cbType;
    imsCommonStruc::Media media;
    bool allow;
    std::string impu;
    const char* sibTarget;  // null: absent
    const char* handler;
  };
  const Case cases[] = {
      {"307", 307, true, true, "rule-icb-307", 0x307, imsCommonStruc::MEDIA_3, false, "sip:icb@ims.example",
       "sib-target-307", "DispatchSSSetICBInfo"},
      {"308", 308, true, false, "rule-ocb-308", 0xfffffff8u, imsCommonStruc::MEDIA_4, true, "tel:+15550308",
       "sib-target-308", "DispatchSSSetOCBInfo"},
      {"307 without RuleId and SibTarget", 307, true, true, nullptr, 1, imsCommonStruc::MEDIA_1, true,
       "sip:bare@ims.example", nullptr, "DispatchSSSetICBInfo"},
      {"308, the envelope alone", 308, false, false, nullptr, 0, imsCommonStruc::MEDIA_0, false, "", nullptr,
       "DispatchSSSetOCBInfo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    imsCommonStruc::Request request = Envelope(c.requestId);
    if (c.withSubMessage) {
      // Both requests fill this same sub-message, so the request id is all that tells an ICB
      // setting from an OCB setting.
      imsCommonStruc::Request_RequestSetSSBarrInfo* barring = request.mutable_requestsetssbarrinfo();
      barring->set_serviceactivation(c.activation);
      if (c.ruleId != nullptr) barring->set_ruleid(c.ruleId);
      barring->set_cbtype(c.cbType);
      barring->set_mediatype(c.media);
      barring->set_allow(c.allow);
      barring->set_impu(c.impu);
      if (c.sibTarget != nullptr) barring->set_sibtarget(c.sibTarget);
    }
    // The token differs with the id: 307 is 0x133 and gives 0x31a3, 308 gives 0x31a4.
    Dispatch(request, 0x3070u + static_cast<uint32_t>(c.requestId));
    uint32_t token = 0;
    std::unique_ptr<SSSetBarrInfo> record = TakeOnlyRecord<SSSetBarrInfo>(&token);
    ASSERT_TRUE(record);
    EXPECT_EQ(token, 0x3070u + static_cast<uint32_t>(c.requestId));
    EXPECT_EQ(record->GetId(), c.requestId);
    EXPECT_EQ(record->reserved, -1);
    EXPECT_EQ(record->activation, c.activation);
    // Null means that the field was not sent. It is replaced by the empty string before the
    // comparison, because a std::string must not be compared with a null pointer.
    EXPECT_EQ(record->ruleId, c.ruleId != nullptr ? c.ruleId : "");
    // As with the timer of 306, the bits are compared: 0xfffffff8 may read as -8 in the record.
    EXPECT_EQ(static_cast<uint32_t>(record->cbType), c.cbType);
    EXPECT_EQ(static_cast<int>(record->media), static_cast<int>(c.media));
    EXPECT_EQ(record->allow, c.allow);
    EXPECT_EQ(record->impu, c.impu);
    EXPECT_EQ(record->sibTarget, c.sibTarget != nullptr ? c.sibTarget : "");
    ExpectLog({{ANDROID_LOG_INFO, std::string(c.handler) + "()"}});
  }
}

// DeleteRule is accepted and dropped: the stack's barring record has no slot for it.
TEST_F(SSSettingsTest, BarringDeleteRuleChangesNothingTheStackReceives) {
  std::vector<std::unique_ptr<SSSetBarrInfo>> records;
  // The field is absent, then false, then true, so the first record is the baseline for the other
  // two. The explicit std::string() gives the list a single element type; a bare "" would not
  // match the strings that Var returns.
  for (const std::string& deleteRule : {std::string(), Var(5, 0), Var(5, 1)}) {
    DispatchWire(Var(1, 307) + Len(57, Var(1, 1) + Len(2, "rule-7") + Var(3, 3) + Var(4, 2) + deleteRule +
                                           Var(6, 1) + Len(7, "sip:del@ims.example") + Len(8, "sib-7")));
    records.push_back(TakeOnlyRecord<SSSetBarrInfo>());
    // Checked as each record arrives, because the loop below dereferences all three.
    ASSERT_TRUE(records.back());
  }
  for (size_t i = 1; i < records.size(); ++i) {
    SCOPED_TRACE(i);
    const SSSetBarrInfo& a = *records[0];
    const SSSetBarrInfo& b = *records[i];
    EXPECT_EQ(b.GetId(), a.GetId());
    EXPECT_EQ(b.activation, a.activation);
    EXPECT_EQ(b.ruleId, a.ruleId);
    EXPECT_EQ(b.cbType, a.cbType);
    EXPECT_EQ(b.media, a.media);
    EXPECT_EQ(b.allow, a.allow);
    EXPECT_EQ(b.impu, a.impu);
    EXPECT_EQ(b.sibTarget, a.sibTarget);
  }
  // Three records full of defaults would also equal one another, so the values sent are checked
  // once on the baseline; the loop above carries them over to the others.
  EXPECT_EQ(records[0]->ruleId, "rule-7");
  EXPECT_EQ(records[0]->cbType, 3);
  EXPECT_EQ(static_cast<int>(records[0]->media), 2);
  EXPECT_TRUE(records[0]->allow);
  EXPECT_EQ(records[0]->sibTarget, "sib-7");
}

// ---- Requests 309 and 311 ----

TEST_F(SSSettingsTest, RestrictionAndWaitingSettingsCarryActivationAndImpu) {
  struct Case {
    const char* name;
    int requestId;
    bool withSubMessage, activation;
    std::string impu;
    const char* handler;
  };
  const Case cases[] = {
      {"309 on", 309, true, true, "sip:oir-309@ims.example", "DispatchSSSetOIRInfo"},
      {"309, the envelope alone", 309, false, false, "", "DispatchSSSetOIRInfo"},
      {"311 on", 311, true, true, "sip:cw-311@ims.example", "DispatchSSSetCommWaitInfo"},
      {"311 off", 311, true, false, "tel:+15550311", "DispatchSSSetCommWaitInfo"},
      {"311, the envelope alone", 311, false, false, "", "DispatchSSSetCommWaitInfo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    imsCommonStruc::Request request = Envelope(c.requestId);
    // The two requests have sub-messages of their own with the same two setters. A case without a
    // sub-message enters neither branch and leaves the envelope bare.
    if (c.withSubMessage && c.requestId == 309) {
      request.mutable_requestsetssoirinfo()->set_serviceactivation(c.activation);
      request.mutable_requestsetssoirinfo()->set_impu(c.impu);
    } else if (c.withSubMessage) {
      request.mutable_requestsetsscwinfo()->set_serviceactivation(c.activation);
      request.mutable_requestsetsscwinfo()->set_impu(c.impu);
    }
    Dispatch(request, 0x309);
    // Both start with values that cannot pass, the opposite flag and a text no case expects, so
    // the checks after the branches depend on what was copied from the record.
    bool activation = !c.activation;
    std::string impu = "unset";
    // The record types differ too, so each branch takes its own type and copies out the two common
    // members, which are then compared in one place.
    if (c.requestId == 309) {
      std::unique_ptr<SSSetOIRInfo> record = TakeOnlyRecord<SSSetOIRInfo>();
      ASSERT_TRUE(record);
      EXPECT_EQ(record->GetId(), 309);
      EXPECT_EQ(record->reserved, -1);
      activation = record->activation;
      impu = record->impu;
    } else {
      std::unique_ptr<SSSetCommWaitInfo> record = TakeOnlyRecord<SSSetCommWaitInfo>();
      ASSERT_TRUE(record);
      EXPECT_EQ(record->GetId(), 311);
      EXPECT_EQ(record->reserved, -1);
      activation = record->activation;
      impu = record->impu;
    }
    EXPECT_EQ(activation, c.activation);
    EXPECT_EQ(impu, c.impu);
    ExpectLog({{ANDROID_LOG_INFO, std::string(c.handler) + "()"}});
  }
}

// ---- Request 312 ----

TEST_F(SSSettingsTest, GbaKeyReachesTheStackWholeAndOnlyTheEntryLineIsLogged) {
  // The length is given because the key begins and ends with a zero byte: built from the literal
  // alone, the string would stop at the first byte and be empty. The 13 bytes are both zeros, 0xff
  // and ten printable characters.
  const std::string key("\x00gba\xffkey-312\x00", 13);
  DispatchWire(Var(1, 312) + Len(350, Len(1, key)), 0x312);
  uint32_t token = 0;
  std::unique_ptr<SSGbaKeyData> record = TakeOnlyRecord<SSGbaKeyData>(&token);
  ASSERT_TRUE(record);
  EXPECT_EQ(token, 0x312u);
  EXPECT_EQ(record->GetId(), 312);
  EXPECT_EQ(record->reserved, -1);
  EXPECT_EQ(record->gbaKey, key);
  // One line is expected, and it holds the handler's name alone, with nothing of the key in it.
  ExpectLog({{ANDROID_LOG_INFO, "DispatchSSUpdateGbaKey()"}});

  // Without its sub-message the request still produces a record, with an empty key. Assigning that
  // record to the same pointer frees the first one.
  Dispatch(Envelope(312));
  record = TakeOnlyRecord<SSGbaKeyData>();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->gbaKey, "");
}

// ---- Request 313 ----

TEST_F(SSSettingsTest, DnsServersKeepTheirOrderAndTheInterfaceIsLoggedAboveLogLevelOne) {
  struct Case {
    const char* name;
    int logLevel;
    bool withSubMessage;
    Strings servers;
    std::string iface;
  };
  const Case cases[] = {
      {"a duplicate and an empty entry, logLevel 2", 2, true, {"192.0.2.53", "2001:db8::53", "", "192.0.2.53"},
       "rmnet_data3"},
      {"no server, logLevel 1", 1, true, {}, "wlan0"},
      {"the envelope alone, logLevel 2", 2, false, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before Dispatch, because it decides whether the second log line is written while the
    // request is being handled.
    logLevel = c.logLevel;
    imsCommonStruc::Request request = Envelope(313);
    if (c.withSubMessage) {
      // Without servers this loop does nothing, but set_iface below still creates the sub-message,
      // so that case remains different from the envelope alone.
      for (const std::string& server : c.servers) request.mutable_requestssupdatedns()->add_dnslist(server);
      request.mutable_requestssupdatedns()->set_iface(c.iface);
    }
    Dispatch(request, 0x313);
    std::unique_ptr<SSGetDns> record = TakeOnlyRecord<SSGetDns>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->GetId(), 313);
    EXPECT_EQ(record->reserved, -1);
    // The lists are compared whole: the empty entry keeps its third place, and the repeated server
    // is not merged with the first.
    EXPECT_EQ(record->dnsList, c.servers);
    EXPECT_EQ(record->iface, c.iface);
    std::vector<LogLine> expected = {{ANDROID_LOG_INFO, "DispatchSSUpdateDns()"}};
    // The interface appears only in this second line; the servers appear in neither. For the
    // envelope alone at level 2 the line is still expected and ends in a space, since the
    // interface is empty.
    if (c.logLevel > 1) expected.push_back({ANDROID_LOG_DEBUG, "DispatchSSUpdateDns() " + c.iface});
    ExpectLog(expected);
  }
}

// ---- Requests 315 and 316 ----

TEST_F(SSSettingsTest, RouteResultAndResetCarryTheirFlag) {
  struct Case {
    const char* name;
    // Written as wire bytes so that a case can put the flag into the other request's field, as the
    // last one does with 118 in place of 353.
    std::string message;  // the whole Request on the wire
    int requestId;
    bool expected;
    const char* handler;
  };
  const Case cases[] = {
      {"315 true", Var(1, 315) + Len(118, Var(1, 1)), 315, true, "DispatchSSUpdateRouteResult"},
      {"315 false", Var(1, 315) + Len(118, Var(1, 0)), 315, false, "DispatchSSUpdateRouteResult"},
      {"315, the envelope alone", Var(1, 315), 315, false, "DispatchSSUpdateRouteResult"},
      {"316 true", Var(1, 316) + Len(353, Var(1, 1)), 316, true, "DispatchSSResetConfigure"},
      {"316, the envelope alone", Var(1, 316), 316, false, "DispatchSSResetConfigure"},
      // Each reads its own field only.
      {"316 with its flag in 315's field", Var(1, 316) + Len(118, Var(1, 1)), 316, false,
       "DispatchSSResetConfigure"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DispatchWire(c.message, 0x315);
    uint32_t token = 0;
    // Both requests arrive as the same generic one-flag record, so the id is the only member that
    // tells a route result from a reset.
    std::unique_ptr<PrimitiveData<bool>> record = TakeOnlyRecord<PrimitiveData<bool>>(&token);
    ASSERT_TRUE(record);
    EXPECT_EQ(token, 0x315u);
    EXPECT_EQ(record->GetId(), c.requestId);
    EXPECT_EQ(record->reserved, -1);
    // A flag sent as false and a flag not sent at all give the same record; the default is false.
    EXPECT_EQ(record->value, c.expected);
    ExpectLog({{ANDROID_LOG_INFO, std::string(c.handler) + "()"}});
  }
}

// ---- Answers ----

TEST_F(SSSettingsTest, SettingsAndTheDocumentQueryAreAnsweredByTheGeneralResponse) {
  // These ten ids share one layout, field 2 of the Response. Only the id and the text built from
  // it change between rounds.
  for (int requestId : {306, 307, 308, 309, 311, 312, 313, 314, 315, 316}) {
    SCOPED_TRACE(requestId);
    // The argument order is not the field order: 409 comes last but is field 4, and the text
    // before it is field 5. The second argument, 0x30, is sent as field 1, whereas the diversion
    // and barring answers leave theirs out.
    GeneralResponseData record(requestId, 0x30, 1, 4, "refused " + std::to_string(requestId), 409);
    imsCommonStruc::Response response;
    ASSERT_EQ(BuildResponse(record, &response), 0);
    EXPECT_EQ(response.SerializeAsString(),
              Var(1, requestId) + Len(2, Var(1, 0x30) + Var(2, 1) + Var(3, 4) + Var(4, 409) +
                                             Len(5, "refused " + std::to_string(requestId))));
  }
}

// ---- Notification 10018 ----

TEST_F(SSSettingsTest, XCapMessageCarriesHandleDirectionAndText) {
  struct Case {
    const char* name;
    int handle, direction;
    std::string text;
    std::string expected;  // the whole Notify
  };
  // The text has line breaks, quotes and markup of its own, so matching it byte for byte shows
  // that it is passed on without escaping or trimming.
  const std::string xml = "PUT /simservs.xml HTTP/1.1\r\n\r\n<simservs><cdiv active=\"true\"/></simservs>";
  const Case cases[] = {
      {"direction 1", 0x1018, 1, xml, Var(1, 10018) + Len(99, Var(1, 0x1018) + Var(2, 1) + Len(3, xml))},
      {"direction 0 and an empty text, present", 0, 0, "",
       Var(1, 10018) + Len(99, Var(1, 0) + Var(2, 0) + Len(3, ""))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XCapMessageData record(10018, c.handle, c.direction, c.text);
    imsCommonStruc::Notify notify;
    ASSERT_EQ(BuildNotify(record, &notify), 0);
    // Zeros and an empty text have to be written out, not skipped: in the second case field 99
    // holds 1 as 0, 2 as 0, and 3 with length zero.
    EXPECT_EQ(notify.SerializeAsString(), c.expected);
    ExpectLog({{ANDROID_LOG_VERBOSE, "NotifyXCapMessage()"}});
  }
}

// Outside XCapDirection, a proto2 parser would file the direction among the unknown fields: checked as the
// builder writes it.
TEST_F(SSSettingsTest, XCapDirectionOutsideItsEnumAndANegativeHandleAreSentUnchanged) {
  XCapMessageData record(10018, -3, 5, "<x/>");
  imsCommonStruc::Notify notify;
  ASSERT_EQ(NotifyXCapMessage(notify, &record), 0);
  EXPECT_EQ(notify.xcapmessage().direction(), 5);
  // The handle goes out as an unsigned 32-bit number, so -3 becomes 0xfffffffd, and the direction
  // keeps its 5 although that is outside the enum.
  EXPECT_EQ(notify.SerializeAsString(),
            Var(1, 10018) + Len(99, Var(1, 0xfffffffdu) + Var(2, 5) + Len(3, "<x/>")));
}

// ---- Notification 10019 ----

TEST_F(SSSettingsTest, GbaMaterialCarriesSixFieldsAlsoWhenEmpty) {
  struct Case {
    const char* name;
    std::vector<std::string> values;  // type, Ck, Ik, nonce, lifetime, B-TID
  };
  const Case cases[] = {
      {"six values", {"gba-u", std::string("ck\x00\xff", 4), "ik-19", "nonce-19", "2027-06-30T12:00:00Z",
                      "btid-19@bsf.ims.example"}},
      {"six empty strings", {"", "", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string>& v = c.values;
    // All six values are strings, so swapping two arguments would compile. The first case gives
    // each a different value, which makes a swap show up in the bytes; the second shows that empty
    // ones are still present.
    SSGenKeyData record(10019, v[0], v[1], v[2], v[3], v[4], v[5]);
    imsCommonStruc::Notify notify;
    ASSERT_EQ(BuildNotify(record, &notify), 0);
    // The Ck of the first case is four bytes long, "ck" followed by a zero byte and 0xff, and has
    // to arrive whole, so its length may not be taken from the first zero.
    EXPECT_EQ(notify.SerializeAsString(),
              Var(1, 10019) + Len(300, Len(1, v[0]) + Len(2, v[1]) + Len(3, v[2]) + Len(4, v[3]) + Len(5, v[4]) +
                                           Len(6, v[5])));
    ExpectLog({{ANDROID_LOG_VERBOSE, "NotifySsRequestGenKey()"}});
  }
}

// ---- Authentication material and XCAP text never reach a log line (driven by the secrets test) ----

const SecretRow kGbaKey("312 RequestSSUpdateGbaKey.GbaKey", [](const std::string& sentinel) {
  // A row puts the sentinel where the secret belongs and runs the code once. Looking for the
  // sentinel in the log is left to whoever calls the row.
  const std::string body = wire::Body(0x5ec, Var(1, 312) + Len(350, Len(1, sentinel)));
  // Goes in with the bytes of a whole command, so the steps ahead of the handler are covered along
  // with the handler itself.
  ProcessCommandRecord(body.data(), body.size());
});

// The GBA material through the notify callback, its builder and the framing (there is no client: the frame
// is dropped), one secret field at a time.
void DeliverGenKey(const std::string& ck, const std::string& ik, const std::string& nonce) {
  // Type, lifetime and B-TID are fixed, and only the three secrets vary. The record is a local
  // that ends with this function, so the callback has to be done with it on return.
  SSGenKeyData record(10019, "gba-me", ck, ik, nonce, "lifetime", "btid@bsf.ims.example");
  IMS_onNotify(&record);
}

// Only Ck carries the sentinel and the other two get plain words, so a hit in the log points to
// this one field. The next two rows do the same for Ik and the nonce.
const SecretRow kGbaCk("10019 SSGetGbaKey.Ck", [](const std::string& sentinel) {
  DeliverGenKey(sentinel, "ik", "nonce");
});
const SecretRow kGbaIk("10019 SSGetGbaKey.Ik", [](const std::string& sentinel) {
  DeliverGenKey("ck", sentinel, "nonce");
});
const SecretRow kGbaNonce("10019 SSGetGbaKey.Nonce", [](const std::string& sentinel) {
  DeliverGenKey("ck", "ik", sentinel);
});

// The sentinel stands both in the request line and in the body, so a log line that held only the
// beginning or only the end of the text would still contain it.
const SecretRow kXcapText("10018 XCapMessage.XcapMessage", [](const std::string& sentinel) {
  XCapMessageData record(10018, 3, 1, "PUT /" + sentinel + " HTTP/1.1\r\n\r\n<simservs>" + sentinel);
  IMS_onNotify(&record);
});

}  // namespace
