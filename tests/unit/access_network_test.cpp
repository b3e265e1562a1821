// Requests 600, 601 and 109 reach the stack with every value in its slot; notifications 10010, 10016 and
// 10017 carry the stack's numbers unchanged, every field present, and the two debug lines only above logLevel 1.
#include <android/log.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/generic_records.h"
#include "stack/access_network.h"
#include "tests/support/stack_fixture.h"
#include "tests/support/wire.h"

namespace {

using wire::Len;
using wire::Var;
using wire::Varint;

using Geolocation = imsCommonStruc::Request_RequestUpdateGeolocation;
using FeatureTagRecord = PairData<int, std::vector<unsigned int>>;

// Adds nothing to the base fixture; it keeps the request tests in a suite apart from
// BearerEventsTest. Each test sends one request in through Dispatch or DispatchWire, takes the
// resulting record out with TakeOnlyRecord, and compares it slot by slot.
class AccessNetworkTest : public StackFixture {};

// Request 600.

TEST_F(AccessNetworkTest, PaniPassesHandleValueAndLastValue) {
  // The handle is unsigned as in the message, while expectedHandle is signed as in the record. In
  // the second row 0x80000009 is 2147483657, which must arrive as the int with the same bits,
  // -2147483639.
  struct PaniCase {
    const char* name;
    bool withSubMessage;
    uint32_t handle;
    const char* pani;
    const char* lastPani;  // null: absent
    int expectedHandle;
    const char* expectedLastPani;
  };
  const PaniCase cases[] = {
      {"every field", true, 0x31, "3GPP-E-UTRAN-FDD; utran-cell-id-3gpp=262011234", "3GPP-E-UTRAN-FDD; old", 0x31,
       "3GPP-E-UTRAN-FDD; old"},
      {"without LastPani", true, 0x80000009u, "IEEE-802.11; i-wlan-node-id=ffffff", nullptr,
       static_cast<int>(0x80000009u), ""},
      {"without the sub-message", false, 0, "", nullptr, 0, ""},
  };
  for (const PaniCase& c : cases) {
    SCOPED_TRACE(c.name);
    imsCommonStruc::Request request;
    request.set_reqid(imsCommonStruc::ID_UPDATE_PANI);
    // The guard has to cover the setters as well, because mutable_requestupdatepani() creates the
    // sub-message on first use. Without it the last row would no longer test an absent
    // sub-message, whose record holds handle 0 and two empty strings.
    if (c.withSubMessage) {
      request.mutable_requestupdatepani()->set_handle(c.handle);
      request.mutable_requestupdatepani()->set_pani(c.pani);
      // A null pointer must not reach the setter, which builds a string from it. Skipping the call
      // also leaves the field absent, which is not the same on the wire as present and empty.
      if (c.lastPani) request.mutable_requestupdatepani()->set_lastpani(c.lastPani);
    }
    Dispatch(request, 0x600a);
    uint32_t token = 0;
    std::unique_ptr<PaniData> record = TakeOnlyRecord<PaniData>(&token);
    // ASSERT rather than EXPECT, since the lines below dereference the record. A failure here ends
    // the whole test, so later rows do not run.
    ASSERT_TRUE(record);
    EXPECT_EQ(token, 0x600au);
    EXPECT_EQ(record->GetId(), 600);
    EXPECT_EQ(record->reserved, -1);
    EXPECT_EQ(record->handle, c.expectedHandle);
    EXPECT_EQ(record->pani, c.pani);
    EXPECT_EQ(record->lastPani, c.expectedLastPani);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchUpdatePani()"}});
  }
}

// Request 601: the seventeen elements, in field order, each with its slot of the record.
struct GeoField {
  // The name labels failures and also makes the value: the element called a1 is sent as "value of
  // a1", so a value that lands in another slot is recognised by its text.
  const char* name;
  std::function<void(Geolocation*, const std::string&)> set;
  // Returns a reference into the record, so the result may be used only while the record lives.
  std::function<const std::string&(const GeolocationData&)> slot;
};

// The first argument is the lower-case name in the generated setter, the second the record's
// member: GEO_FIELD(providertype, providerType) calls set_providertype and reads r.providerType.
// The lambda's explicit return type matters: without it the string would be returned by value, and
// the std::function would hand out a reference to a temporary.
#define GEO_FIELD(field, member)                                                  \
  GeoField {                                                                      \
    #field, [](Geolocation* g, const std::string& v) { g->set_##field(v); },      \
        [](const GeolocationData& r) -> const std::string& { return r.member; } \
  }

// Latitude and longitude must stay the first two entries, because the test with only those two
// elements checks the rest from index 2 on.
const GeoField kGeoFields[] = {
    GEO_FIELD(latitude, latitude),   GEO_FIELD(longitude, longitude),
    GEO_FIELD(altitude, altitude),   GEO_FIELD(accuracy, accuracy),
    GEO_FIELD(providertype, providerType), GEO_FIELD(retentionexpires, retentionExpires),
    GEO_FIELD(srsname, srsName),     GEO_FIELD(radiusuom, radiusUom),
    GEO_FIELD(os, os),               GEO_FIELD(deviceid, deviceId),
    GEO_FIELD(country, country),     GEO_FIELD(a1, a1),
    GEO_FIELD(a3, a3),               GEO_FIELD(a6, a6),
    GEO_FIELD(hno, hno),             GEO_FIELD(pc, pc),
    GEO_FIELD(locationtime, locationTime),
};

#undef GEO_FIELD

// All seventeen values differ, so two swapped slots fail here even though every slot has the same
// type.
TEST_F(AccessNetworkTest, GeolocationPassesEveryElementInItsSlot) {
  imsCommonStruc::Request request;
  request.set_reqid(imsCommonStruc::ID_UPDATE_GEOLOCATION);
  Geolocation* geo = request.mutable_requestupdategeolocation();
  geo->set_handle(0x601);
  for (const GeoField& field : kGeoFields) field.set(geo, std::string("value of ") + field.name);
  Dispatch(request, 0x601b);

  uint32_t token = 0;
  std::unique_ptr<GeolocationData> record = TakeOnlyRecord<GeolocationData>(&token);
  ASSERT_TRUE(record);
  EXPECT_EQ(token, 0x601bu);
  EXPECT_EQ(record->GetId(), 601);
  EXPECT_EQ(record->reserved, -1);
  EXPECT_EQ(record->handle, 0x601);
  for (const GeoField& field : kGeoFields) {
    EXPECT_EQ(field.slot(*record), std::string("value of ") + field.name) << field.name;
  }
  ExpectLog({{ANDROID_LOG_INFO, "DispatchUpdateGeolocation()"}});
}

TEST_F(AccessNetworkTest, GeolocationWithOnlyLatitudeAndLongitudePassesEmptyStringsElsewhere) {
  struct GeoCase {
    const char* name;
    // Both rows expect the same record. An absent Hno and one sent with length zero differ in the
    // message's presence bit, but both must reach the stack as an empty string.
    std::string hno;  // field 16 on the wire, or nothing
  };
  for (const GeoCase& c : {GeoCase{"Hno absent", ""}, GeoCase{"Hno sent empty", Len(16, "")}}) {
    SCOPED_TRACE(c.name);
    // Reqid 601, then field 117 with Latitude (2) and Longitude (3); Handle (required) is absent.
    DispatchWire(Var(1, 601) + Len(117, Len(2, "52.5200") + Len(3, "13.4050") + c.hno));
    std::unique_ptr<GeolocationData> record = TakeOnlyRecord<GeolocationData>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->handle, 0);
    EXPECT_EQ(record->latitude, "52.5200");
    EXPECT_EQ(record->longitude, "13.4050");
    // The array holds 17 entries, so this visits indexes 2 to 16, the 15 elements that were not
    // given a value, Hno among them.
    for (size_t i = 2; i < sizeof kGeoFields / sizeof kGeoFields[0]; ++i) {
      EXPECT_EQ(kGeoFields[i].slot(*record), "") << kGeoFields[i].name;
    }
  }
}

// Request 109.

TEST_F(AccessNetworkTest, FeatureTagsPassInOrderWithTheirDuplicates) {
  struct TagCase {
    const char* name;
    uint32_t handle;
    std::vector<imsCommonStruc::FeatureTag> tags;
    std::vector<unsigned int> expected;
  };
  // The repeated 3 would be lost if the tags went through a set, and 34 before 0 would be turned
  // round by sorting. The row without tags still sets a handle, so the sub-message is present and
  // the list is empty.
  const TagCase cases[] = {
      {"3, 3, 7",
       0x109,
       {imsCommonStruc::FEATURE_TAG_3, imsCommonStruc::FEATURE_TAG_3, imsCommonStruc::FEATURE_TAG_7},
       {3, 3, 7}},
      {"no tag", 0x80000001u, {}, {}},
      {"0 and 34, the ends of the enum",
       12,
       {imsCommonStruc::FEATURE_TAG_34, imsCommonStruc::FEATURE_TAG_0},
       {34, 0}},
  };
  for (const TagCase& c : cases) {
    SCOPED_TRACE(c.name);
    imsCommonStruc::Request request;
    request.set_reqid(imsCommonStruc::ID_UPDATE_FEATURE_TAG);
    request.mutable_requestupdatefeaturetag()->set_handle(c.handle);
    for (imsCommonStruc::FeatureTag tag : c.tags) request.mutable_requestupdatefeaturetag()->add_featuretaglist(tag);
    Dispatch(request, 0x109c);
    uint32_t token = 0;
    std::unique_ptr<FeatureTagRecord> record = TakeOnlyRecord<FeatureTagRecord>(&token);
    ASSERT_TRUE(record);
    EXPECT_EQ(token, 0x109cu);
    EXPECT_EQ(record->GetId(), 109);
    EXPECT_EQ(record->reserved, -1);
    // The record keeps the handle as an int, so it is cast back before comparing: 0x80000001 is
    // negative there but equal again as uint32_t.
    EXPECT_EQ(static_cast<uint32_t>(record->value.first), c.handle);
    EXPECT_EQ(record->value.second, c.expected);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchUpdateFeatureTag()"}});
  }
}

// Sends raw bytes because the typed setters are meant for members of the enum. A proto2 parser
// moves an unknown enum number to the unknown fields, so 3, 40, 7 becomes 3, 7 with the order of
// the others kept.
TEST_F(AccessNetworkTest, FeatureTagsOffTheWireLoseOnlyTheNumbersOutsideTheEnum) {
  struct WireCase {
    const char* name;
    std::string tagBytes;  // FeatureTagList (field 2) on the wire, after Handle 5
    std::vector<unsigned int> expected;
  };
  // A repeated enum may come as one tag per number or packed behind a single tag, and the parser
  // accepts both. The packed row uses 34 and 35, the last number inside the enum and the first
  // beyond it.
  const WireCase cases[] = {
      {"one by one: 3, 40, 7", Var(2, 3) + Var(2, 40) + Var(2, 7), {3, 7}},
      {"packed: 34, 35, 0", Len(2, Varint(34) + Varint(35) + Varint(0)), {34, 0}},
      {"absent", "", {}},
  };
  for (const WireCase& c : cases) {
    SCOPED_TRACE(c.name);
    DispatchWire(Var(1, 109) + Len(106, Var(1, 5) + c.tagBytes));
    std::unique_ptr<FeatureTagRecord> record = TakeOnlyRecord<FeatureTagRecord>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->value.first, 5);
    EXPECT_EQ(record->value.second, c.expected);
  }
}

// The notify builders. Expected bytes are written by hand, so field numbers and presence are checked on the
// wire.

class BearerEventsTest : public StackFixture {
 protected:
  // Builds through the record's row, frames and parses back: the Notify holds exactly these bytes.
  void ExpectBuilt(ImsData& record, const std::string& expected) {
    imsCommonStruc::Notify notify;
    // ASSERT_EQ leaves only this helper, not the test that called it, so a loop over rows goes on
    // with the next row after a failure.
    ASSERT_EQ(BuildNotify(record, &notify), 0);
    // The expected strings list their fields in ascending number, which is the order the C++
    // runtime writes known fields in.
    EXPECT_EQ(notify.SerializeAsString(), expected);
  }
};

// The record's constructor takes handle before operation, but on the wire Operation is field 1 and
// Handle field 2. The first row uses 0x51 and 2, so passing them on in constructor order would
// fail.
TEST_F(BearerEventsTest, RouteTableCarriesOperationHandleAndAddress) {
  struct RouteCase {
    const char* name;
    int handle, operation;
    std::string address;
    std::string expectedWire;  // Operation (1), Handle (2), Address (3)
  };
  const RouteCase cases[] = {
      {"update of an IPv4 route", 0x51, 2, "10.0.0.7", Var(1, 2) + Var(2, 0x51) + Len(3, "10.0.0.7")},
      {"ADD (0) and an empty address are still present", 7, 0, "", Var(1, 0) + Var(2, 7) + Len(3, "")},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.name);
    RouteTableData record(10010, c.handle, c.operation, c.address);
    ExpectBuilt(record, Var(1, 10010) + Len(26, c.expectedWire));
  }
}

// The four numbers all differ, so any two of them exchanged between fields change the bytes.
TEST_F(BearerEventsTest, DedicatedBearerCarriesHandleSessionQciAndState) {
  DedicatedBearerData record(10016, 0x61, 17, 5, 2);  // MODIFIED
  ExpectBuilt(record, Var(1, 10016) + Len(31, Var(1, 0x61) + Var(2, 17) + Var(3, 5) + Var(4, 2)));
}

// Event 2 lies inside its enum and survives parsing as a known field, so ExpectBuilt can compare
// the message that was parsed back.
TEST_F(BearerEventsTest, RrcConnectionCarriesItsEvent) {
  RrcConnectionData record(10017, 2);  // TIMER_EXPIRED
  ExpectBuilt(record, Var(1, 10017) + Len(32, Var(1, 2)));
}

// A number outside its enum is sent unchanged, and zeros and negative numbers are present. A proto2 parser
// files such a value among the unknown fields, so the frame's bytes are compared, not the message parsed
// back.
TEST_F(BearerEventsTest, NumbersOutsideTheirEnumsAreSentUnchanged) {
  // The table below stores only pointers to these records, so they must be locals that live until
  // the loop ends.
  RouteTableData route(10010, -2, 3, "2001:db8::9");
  DedicatedBearerData zeros(10016, 0, 0, 0, 0);
  DedicatedBearerData negative(10016, 3, -1, 9, 4);
  RrcConnectionData rrcZero(10017, 0);
  RrcConnectionData rrcSeven(10017, 7);
  const struct {
    const char* name;
    ImsData* record;
    // Negative numbers are expected in unsigned form: -2 is 0xfffffffe, a varint of five bytes.
    // Sign-extended to 64 bits it would take ten bytes and the comparison would fail.
    std::string expected;  // the whole Notify
  } cases[] = {
      {"operation 3, negative handle keeps its bits", &route,
       Var(1, 10010) + Len(26, Var(1, 3) + Var(2, 0xfffffffeu) + Len(3, "2001:db8::9"))},
      {"bearer state 0, zero numbers still present", &zeros,
       Var(1, 10016) + Len(31, Var(1, 0) + Var(2, 0) + Var(3, 0) + Var(4, 0))},
      {"bearer state 4, negative session keeps its bits", &negative,
       Var(1, 10016) + Len(31, Var(1, 3) + Var(2, 0xffffffffu) + Var(3, 9) + Var(4, 4))},
      {"RRC event 0, still present", &rrcZero, Var(1, 10017) + Len(32, Var(1, 0))},
      {"RRC event 7", &rrcSeven, Var(1, 10017) + Len(32, Var(1, 7))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    imsCommonStruc::Notify notify;
    std::string framed;
    // The third argument receives the framed bytes. Serializing the parsed message instead would
    // put unknown fields after the known ones, so operation 3 would come out behind Handle and
    // Address.
    ASSERT_EQ(BuildNotify(*c.record, &notify, &framed), 0);
    EXPECT_EQ(framed, c.expected);
  }
}

TEST_F(BearerEventsTest, TheDebugLinesAppearAboveLogLevelOneOnly) {
  DedicatedBearerData bearer(10016, 0x61, -17, 5, 2);
  RrcConnectionData rrc(10017, 2);
  RouteTableData route(10010, 0x51, 2, "10.0.0.7");
  // The number 0x61 is printed in decimal as 97, and the session -17 keeps its sign in the log.
  const struct {
    ImsData* record;
    const char* builder;
    const char* debugLine;  // null: the builder has none
  } cases[] = {
      {&bearer, "NotifyDedicatedBearerEvent", "NotifyDedicatedBearerEvent 97,-17,5,2"},
      {&rrc, "NotifyRrcConnectionEvent", "NotifyRrcConnectionEvent 2"},
      {&route, "NotifyUpdateRouteTable", nullptr},
  };
  for (const auto& c : cases) {
    // Levels 1 and 2 lie on either side of the limit, so a comparison with "at least 1" in place
    // of "above 1" would fail.
    for (int level : {1, 2}) {
      SCOPED_TRACE(std::string(c.builder) + " at logLevel " + std::to_string(level));
      // Both steps must come before BuildNotify: the level decides which lines are written, and
      // clearing removes what the previous round left behind.
      logLevel = level;
      log_.Clear();
      imsCommonStruc::Notify notify;
      ASSERT_EQ(BuildNotify(*c.record, &notify), 0);
      // The entry line is expected at both levels. The debug line is added after it, since
      // ExpectLog is given the lines in the order they are written.
      std::vector<LogLine> expected = {{ANDROID_LOG_VERBOSE, std::string(c.builder) + "()"}};
      if (level == 2 && c.debugLine != nullptr) expected.push_back({ANDROID_LOG_DEBUG, c.debugLine});
      ExpectLog(expected);
    }
  }
}

}  // namespace
