// Requests 301 to 305, 310 and 314 and their six answers: every field of a query in its slot of the record,
// absent fields at their defaults, each handler reading its own envelope field only; every member of a result
// record in its field of the answer, present also when empty, lists as long as the stack's, numbers outside
// their enums unchanged.
#include <gtest/gtest.h>

#include <android/log.h>

#include <functional>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "services/presence/ss_queries.h"
#include "stack/ss_queries.h"
#include "tests/support/stack_fixture.h"
#include "tests/support/wire.h"

namespace {

using wire::Int32;
using wire::Len;
using wire::Var;

using GetSSInfo = imsCommonStruc::Request_RequestGetSSInfo;

// Builds the stack's media list, keeping order and duplicates. The cast checks no range, so a test
// can hand a builder 6, 9 or -2 although the envelope's Media ends at 5.
std::list<SS_Media> Media(std::initializer_list<int> numbers) {
  std::list<SS_Media> media;
  for (int number : numbers) media.push_back(static_cast<SS_Media>(number));
  return media;
}

class SSQueriesTest : public StackFixture {};

// ---- Requests 301, 302, 303: service type, media, IMPU ----

struct TypedQueryCase {
  const char* name;
  int requestId;
  // One function type serves the three requests because their sub-messages share a class. The
  // mutable_ accessor behind it creates the sub-message, so the call alone makes the field
  // present.
  std::function<GetSSInfo*(imsCommonStruc::Request&)> field;  // null: the envelope alone
  uint32_t ssType;
  imsCommonStruc::Media media;
  std::string impu;
  const char* handler;
};

// The record's three slots, whichever of the two query records it is.
template <typename Record>
void ExpectTypedQuery(const TypedQueryCase& c, std::unique_ptr<Record> record, uint32_t token,
                      uint32_t expectedToken) {
  // ASSERT_TRUE leaves only this helper when the record is missing: the dereferences below are
  // skipped, but the calling test goes on to its log check and the next case.
  ASSERT_TRUE(record);
  EXPECT_EQ(token, expectedToken);
  EXPECT_EQ(record->GetId(), c.requestId);
  // No query sends a value for this slot; it has to read -1 with or without a sub-message.
  EXPECT_EQ(record->reserved, -1);
  // The cast compares bits rather than signed values: 0xfffffff3 passes even where the slot reads
  // as -13.
  EXPECT_EQ(static_cast<uint32_t>(record->ssType), c.ssType);
  EXPECT_EQ(static_cast<int>(record->media), static_cast<int>(c.media));
  EXPECT_EQ(record->impu, c.impu);
}

TEST_F(SSQueriesTest, DiversionAndBarringQueriesCarryTypeMediaAndImpu) {
  auto div = [](imsCommonStruc::Request& r) { return r.mutable_requestgetssdivinfo(); };
  auto icb = [](imsCommonStruc::Request& r) { return r.mutable_requestgetssicbinfo(); };
  auto ocb = [](imsCommonStruc::Request& r) { return r.mutable_requestgetssocbinfo(); };
  const TypedQueryCase cases[] = {
      {"301", 301, div, 0x3011, imsCommonStruc::MEDIA_4, "sip:div-301@ims.example", "DispatchSSGetDivInfo"},
      {"302", 302, icb, 0x3022, imsCommonStruc::MEDIA_5, "sip:icb-302@ims.example", "DispatchSSGetICBInfo"},
      {"303, type above 2^31 keeps its bits", 303, ocb, 0xfffffff3u, imsCommonStruc::MEDIA_2, "tel:+15550303",
       "DispatchSSGetOCBInfo"},
      {"301, the envelope alone", 301, nullptr, 0, imsCommonStruc::MEDIA_0, "", "DispatchSSGetDivInfo"},
      {"302, the envelope alone", 302, nullptr, 0, imsCommonStruc::MEDIA_0, "", "DispatchSSGetICBInfo"},
      {"303, the envelope alone", 303, nullptr, 0, imsCommonStruc::MEDIA_0, "", "DispatchSSGetOCBInfo"},
  };
  // Incremented before each dispatch, so the first case runs with 0x30000001 and no two cases
  // share a token. One left over from an earlier case would not match.
  uint32_t token = 0x30000000;
  for (const TypedQueryCase& c : cases) {
    SCOPED_TRACE(c.name);
    imsCommonStruc::Request request;
    request.set_reqid(static_cast<imsCommonStruc::Id>(c.requestId));
    // A std::function made from nullptr tests false. The request then holds nothing but its id,
    // and 0, MEDIA_0 and "" are expected as defaults.
    if (c.field) {
      GetSSInfo* query = c.field(request);
      query->set_sstype(c.ssType);
      query->set_mediatype(c.media);
      query->set_impu(c.impu);
    }
    Dispatch(request, ++token);
    uint32_t passed = 0;
    // 301 arrives as a record type of its own, while 302 and 303 share SSGetBarrInfo and are told
    // apart by GetId() alone.
    if (c.requestId == 301) {
      std::unique_ptr<SSGetDivInfo> record = TakeOnlyRecord<SSGetDivInfo>(&passed);
      ExpectTypedQuery(c, std::move(record), passed, token);
    } else {
      std::unique_ptr<SSGetBarrInfo> record = TakeOnlyRecord<SSGetBarrInfo>(&passed);
      ExpectTypedQuery(c, std::move(record), passed, token);
    }
    ExpectLog({{ANDROID_LOG_INFO, std::string(c.handler) + "()"}});
  }
}

// A proto2 parser moves an enum number it does not know to the unknown fields, so the media counts
// as absent and the record shows the default 0. The messages are put together from wire fields
// because the generated setter is meant for values of the enum.
TEST_F(SSQueriesTest, AMediaNumberOutsideMediaIsLeftOutByTheParser) {
  struct Case {
    const char* name;
    std::string media;  // field 2 of the sub-message, or nothing
    int expected;
  };
  const Case cases[] = {
      {"media 5, the last of the enum", Var(2, 5), 5},
      {"media 6", Var(2, 6), 0},
      {"media -1", Int32(2, -1), 0},
      {"absent", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The media sits between the type and the IMPU, so finding 7 and the IMPU in the record shows
    // that a dropped number leaves its neighbours alone. Protobuf sends a negative enum number
    // sign-extended to 64 bits, hence Int32 for -1.
    DispatchWire(Var(1, 302) + Len(51, Var(1, 7) + c.media + Len(3, "sip:wire@ims.example")));
    std::unique_ptr<SSGetBarrInfo> record = TakeOnlyRecord<SSGetBarrInfo>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->GetId(), 302);
    EXPECT_EQ(record->ssType, 7);
    EXPECT_EQ(static_cast<int>(record->media), c.expected);
    EXPECT_EQ(record->impu, "sip:wire@ims.example");
  }
}

// ---- Requests 304, 305, 310, 314: the IMPU ----

TEST_F(SSQueriesTest, IdentityWaitingAndDocumentQueriesCarryTheImpu) {
  struct Case {
    int requestId;
    std::function<void(imsCommonStruc::Request&, const std::string&)> set;
    const char* handler;
  };
  const Case cases[] = {
      {304, [](imsCommonStruc::Request& r, const std::string& v) { r.mutable_requestgetssoipinfo()->set_impu(v); },
       "DispatchSSGetOIPInfo"},
      {305, [](imsCommonStruc::Request& r, const std::string& v) { r.mutable_requestgetssoirinfo()->set_impu(v); },
       "DispatchSSGetOIRInfo"},
      {310, [](imsCommonStruc::Request& r, const std::string& v) { r.mutable_requestgetsscwinfo()->set_impu(v); },
       "DispatchSSGetCommWaitInfo"},
      {314, [](imsCommonStruc::Request& r, const std::string& v) { r.mutable_requestgetsssdinfo()->set_impu(v); },
       "DispatchSSGetSDInfo"},
  };
  for (const Case& c : cases) {
    for (bool withSubMessage : {true, false}) {
      SCOPED_TRACE(std::to_string(c.requestId) + (withSubMessage ? "" : ", the envelope alone"));
      // The same value is input and expectation: without a sub-message it is not sent and stands
      // for the default, the empty string.
      const std::string impu = withSubMessage ? "sip:user-" + std::to_string(c.requestId) + "@ims.example" : "";
      imsCommonStruc::Request request;
      request.set_reqid(static_cast<imsCommonStruc::Id>(c.requestId));
      if (withSubMessage) c.set(request, impu);
      // The id is worked into the token, so each request has its own: 304 is 0x130 and gives
      // 0x3230, 314 is 0x13a and gives 0x323a.
      Dispatch(request, 0x3100u + static_cast<uint32_t>(c.requestId));
      uint32_t token = 0;
      std::unique_ptr<SSInfo> record = TakeOnlyRecord<SSInfo>(&token);
      ASSERT_TRUE(record);
      EXPECT_EQ(token, 0x3100u + static_cast<uint32_t>(c.requestId));
      EXPECT_EQ(record->GetId(), c.requestId);
      EXPECT_EQ(record->reserved, -1);
      EXPECT_EQ(record->impu, impu);
      ExpectLog({{ANDROID_LOG_INFO, std::string(c.handler) + "()"}});
    }
  }
}

TEST_F(SSQueriesTest, EachHandlerReadsOnlyItsOwnEnvelopeField) {
  struct Case {
    const char* name;
    int requestId;
    int otherField;  // the envelope field the sub-message is sent in instead of the handler's own
  };
  const Case cases[] = {
      {"304 in 305's field 54", 304, 54},
      {"305 in 304's field 53", 305, 53},
      {"310 in 314's field 352", 310, 352},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The misplaced sub-message is well formed, with an IMPU in field 1, so a handler looking in
    // the wrong envelope field would find an address where the check wants none.
    DispatchWire(Var(1, c.requestId) + Len(c.otherField, Len(1, "sip:elsewhere@ims.example")));
    std::unique_ptr<SSInfo> record = TakeOnlyRecord<SSInfo>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->GetId(), c.requestId);
    EXPECT_EQ(record->impu, "");
  }
  // 302's sub-message in 301's field: the barring query sees none of it.
  DispatchWire(Var(1, 302) + Len(50, Var(1, 9) + Var(2, 3) + Len(3, "sip:elsewhere@ims.example")));
  // A record is still expected, since a query without its own sub-message is passed on with
  // defaults. Type 9 and media 3 would show here if field 50 were read instead of 51.
  std::unique_ptr<SSGetBarrInfo> barring = TakeOnlyRecord<SSGetBarrInfo>();
  ASSERT_TRUE(barring);
  EXPECT_EQ(barring->ssType, 0);
  EXPECT_EQ(static_cast<int>(barring->media), 0);
  EXPECT_EQ(barring->impu, "");
}

// ---- Answer to 301 ----

TEST_F(SSQueriesTest, DiversionAnswerCarriesEveryMemberAndIndependentListCounts) {
  // Three statuses, one forwarding element, no target, two media types.
  SSDivInfoResponseData record(301, 0x7777, true, 20, "rule-cfb-1", 5, {true, false, true},
                               {static_cast<SS_FORWARD_TO>(4)}, {}, Media({2, 5}), 486, "Busy Here");
  imsCommonStruc::Response response;
  ASSERT_EQ(BuildResponse(record, &response), 0);
  // Comparing the bytes pins each member to its field number. Each status has its own tag in field
  // 5, field 7 is missing for want of a target, and the 0x7777 given to the record appears
  // nowhere.
  EXPECT_EQ(response.SerializeAsString(),
            Var(1, 301) + Len(10, Var(1, 1) + Var(2, 20) + Len(3, "rule-cfb-1") + Var(4, 5) + Var(5, 1) +
                                      Var(5, 0) + Var(5, 1) + Var(6, 4) + Var(8, 2) + Var(8, 5) + Var(9, 486) +
                                      Len(10, "Busy Here")));
  ExpectLog({{ANDROID_LOG_INFO, "ResponseSSDivInfoResponse()"}});

  // Two targets, no status, no element, no media; activation false and zeros are still present.
  SSDivInfoResponseData targets(301, 0, false, 0, "rule-cfu-2", 0, {}, {},
                                {"tel:+15550111", "sip:vm@ims.example"}, {}, 0, "none");
  // The response of the first answer is used again, so the bytes expected below also require that
  // none of its statuses, elements or media remain.
  ASSERT_EQ(BuildResponse(targets, &response), 0);
  // Proto2 writes a single field once it is set, even to false or 0, so fields 1, 2, 4 and 9
  // appear. The repeated fields 5, 6 and 8 have no entries and take no bytes.
  EXPECT_EQ(response.SerializeAsString(),
            Var(1, 301) + Len(10, Var(1, 0) + Var(2, 0) + Len(3, "rule-cfu-2") + Var(4, 0) +
                                      Len(7, "tel:+15550111") + Len(7, "sip:vm@ims.example") + Var(9, 0) +
                                      Len(10, "none")));
}

// A proto2 parser files a number outside its enum among the unknown fields, so these are checked as the
// builder writes them, before framing.
TEST_F(SSQueriesTest, DiversionAnswerSendsOutOfRangeNumbersAndEmptyTextsUnchanged) {
  SSDivInfoResponseData record(301, 1, true, -30, "", 7, {false},
                               {static_cast<SS_FORWARD_TO>(9), static_cast<SS_FORWARD_TO>(0)}, {""}, Media({6, -2}),
                               -1, "");
  imsCommonStruc::Response response;
  ASSERT_EQ(ResponseSSDivInfoResponse(0x5e5e, response, &record), 0);
  ASSERT_TRUE(response.has_responsessdivinfo());
  const imsCommonStruc::Response_ResponseSSDivInfo& info = response.responsessdivinfo();
  EXPECT_TRUE(info.has_ruleid());
  EXPECT_TRUE(info.has_errorstr());
  EXPECT_EQ(info.error(), 4294967295u);
  EXPECT_EQ(info.noreplytimer(), static_cast<uint32_t>(-30));
  // A wrong count ends the test here, since the indexed reads below need the entries to exist.
  ASSERT_EQ(info.fwdelm_size(), 2);
  EXPECT_EQ(info.fwdelm(0), 9);
  EXPECT_EQ(info.mediatype(1), -2);
  // Negative numbers take two forms here. The timer is an unsigned 32-bit field, so -30 goes out
  // as 0xffffffe2; the media is an enum, so -2 is sign-extended and needs Int32. The empty target
  // still counts as an entry of length zero.
  EXPECT_EQ(response.SerializeAsString(),
            Var(1, 301) + Len(10, Var(1, 1) + Var(2, 0xffffffe2u) + Len(3, "") + Var(4, 7) + Var(5, 0) + Var(6, 9) +
                                      Var(6, 0) + Len(7, "") + Var(8, 6) + Int32(8, -2) + Var(9, 0xffffffffu) +
                                      Len(10, "")));
}

// ---- Answers to 302 and 303 ----

TEST_F(SSQueriesTest, BarringAnswersDifferInTheirFieldAndTheSibTarget) {
  struct Case {
    const char* name;
    int recordId;
    std::string sibTarget;
    std::string expected;  // the whole Response
  };
  // Two statuses, one media type, three allow flags.
  const std::string common = Var(1, 1) + Len(2, "rule-cb-9") + Var(3, 6) + Var(4, 0) + Var(4, 1) + Var(5, 3) +
                             Var(6, 1) + Var(6, 1) + Var(6, 0);
  // Kept apart from the common part because the SIB target is field 7 and has to go between fields
  // 6 and 8 for the bytes to match.
  const std::string tail = Var(8, 403) + Len(9, "Forbidden");
  const Case cases[] = {
      {"302 with a SIB target", 302, "sib-302", Var(1, 302) + Len(11, common + Len(7, "sib-302") + tail)},
      {"302 with an empty SIB target, still present", 302, "", Var(1, 302) + Len(11, common + Len(7, "") + tail)},
      {"303 never sets the SIB target", 303, "sib-303", Var(1, 303) + Len(12, common + tail)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both answers start from the same record class; the id decides between field 11 and field 12.
    // The 303 record does hold "sib-303", so its absence from the expected bytes is the builder's
    // doing.
    SSBarrInfoResponseData record(c.recordId, 0x5555, true, "rule-cb-9", 6, {false, true}, Media({3}),
                                  {true, true, false}, c.sibTarget, 403, "Forbidden");
    imsCommonStruc::Response response;
    ASSERT_EQ(BuildResponse(record, &response), 0);
    EXPECT_EQ(response.SerializeAsString(), c.expected);
    ExpectLog({{ANDROID_LOG_INFO, c.recordId == 302 ? "ResponseSSICBInfoResponse()" : "ResponseSSOCBInfoResponse()"}});
  }
}

// The two empty lists leave out fields 4 and 6, while the three empty texts stay as fields of
// length zero. Type -6 goes out as 0xfffffffa, and media 9, beyond the enum, is kept.
TEST_F(SSQueriesTest, BarringAnswerSendsEmptyTextsAndNegativeNumbers) {
  SSBarrInfoResponseData record(302, 0, false, "", -6, {}, Media({9}), {}, "", -1, "");
  imsCommonStruc::Response response;
  ASSERT_EQ(ResponseSSICBInfoResponse(0x5e5e, response, &record), 0);
  EXPECT_EQ(response.SerializeAsString(),
            Var(1, 302) + Len(11, Var(1, 0) + Len(2, "") + Var(3, 0xfffffffau) + Var(5, 9) + Len(7, "") +
                                      Var(8, 0xffffffffu) + Len(9, "")));
}

// ---- Answers to 304, 305, 310 ----

TEST_F(SSQueriesTest, StatusAnswersFillTheirOwnFieldUnderTheRecordsId) {
  struct Case {
    const char* name;
    // Held as a function so that a case can pair a builder with a record of another id, as the
    // last case does.
    ResponseFunction builder;
    int recordId;
    int field;
    const char* entryLine;
  };
  const Case cases[] = {
      {"304 in field 14", ResponseSSOIPInfoResponse, 304, 14, "ResponseSSOIPInfoResponse()"},
      {"305 in field 13", ResponseSSOIRInfoResponse, 305, 13, "ResponseSSOIRInfoResponse()"},
      {"310 in field 15", ResponseSSCWInfoResponse, 310, 15, "ResponseSSCWInfoResponse()"},
      // The builder's own field whatever the id; the id sets Resid alone.
      {"a 304 record given to the restriction builder", ResponseSSOIRInfoResponse, 304, 13,
       "ResponseSSOIRInfoResponse()"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Error and text are derived from the field number, for example 494 and "status text 14", so
    // the answers differ in content as well as in field.
    SSStatusResponseData record(c.recordId, 0x4444, true, 480 + c.field, "status text " + std::to_string(c.field));
    imsCommonStruc::Response response;
    ASSERT_EQ(c.builder(0x5e5e, response, &record), 0);
    EXPECT_EQ(response.SerializeAsString(),
              Var(1, c.recordId) + Len(c.field, Var(1, 1) + Var(2, 480 + c.field) +
                                                    Len(3, "status text " + std::to_string(c.field))));
    ExpectLog({{ANDROID_LOG_INFO, c.entryLine}});
  }
  // Through the row and the framing: false, error -1 and an empty text, all present.
  SSStatusResponseData record(305, 0, false, -1, "");
  imsCommonStruc::Response response;
  ASSERT_EQ(BuildResponse(record, &response), 0);
  EXPECT_EQ(response.resid(), 305);
  ASSERT_TRUE(response.has_responsessgetoirinfo());
  // Both answers use one message class, as the reference below shows, so filling the wrong field
  // would compile; the has_ calls reveal it.
  EXPECT_FALSE(response.has_responsessgetoipinfo());
  const imsCommonStruc::Response_ResponseSSGetOIPInfo& status = response.responsessgetoirinfo();
  // False and "" read the same whether a field was set or left out, so presence is checked
  // separately from the values.
  EXPECT_TRUE(status.has_serviceactivation() && status.has_error() && status.has_errorstr());
  EXPECT_FALSE(status.serviceactivation());
  EXPECT_EQ(status.error(), 4294967295u);
  EXPECT_EQ(status.errorstr(), "");
}

}  // namespace
