// Requests 600, 601 and 109 reach the stack with every value in its slot; notifications 10010, 10016 and
// 10017 carry the stack's numbers unchanged, every field present, and the two debug lines only above logLevel 1.
#include <android/log.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/general_response.h"
#include "core/generic_records.h"
#include "services/registration/access_network.h"
#include "stack/access_network.h"
#include "tests/support/stack_fixture.h"

namespace {

using Geolocation = imsCommonStruc::Request_RequestUpdateGeolocation;
using FeatureTagRecord = PairData<int, std::vector<unsigned int>>;

imsCommonStruc::Request Parse(const std::string& bytes) {
  imsCommonStruc::Request request;
  request.ParsePartialFromString(bytes);
  return request;
}

class AccessNetworkTest : public StackFixture {};

// Request 600.

TEST_F(AccessNetworkTest, PaniPassesHandleValueAndLastValue) {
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
    if (c.withSubMessage) {
      request.mutable_requestupdatepani()->set_handle(c.handle);
      request.mutable_requestupdatepani()->set_pani(c.pani);
      if (c.lastPani) request.mutable_requestupdatepani()->set_lastpani(c.lastPani);
    }
    Dispatch(request, 0x600a);
    uint32_t token = 0;
    std::unique_ptr<PaniData> record = TakeOnlyRecord<PaniData>(&token);
    ASSERT_TRUE(record);
    EXPECT_EQ(token, 0x600au);
    EXPECT_EQ(record->GetId(), 600);
    EXPECT_EQ(record->reserved, -1);
    EXPECT_EQ(record->handle, c.expectedHandle);
    EXPECT_EQ(record->pani, c.pani);
    EXPECT_EQ(record->lastPani, c.expectedLastPani);
  }
  EXPECT_EQ(log_.Count("DispatchUpdatePani()"), 3u);
}

// Request 601: the seventeen elements, in field order, each with its slot of the record.
struct GeoField {
  const char* name;
  std::function<void(Geolocation*, const std::string&)> set;
  std::function<const std::string&(const GeolocationData&)> slot;
};

#define GEO_FIELD(field, member)                                                  \
  GeoField {                                                                      \
    #field, [](Geolocation* g, const std::string& v) { g->set_##field(v); },      \
        [](const GeolocationData& r) -> const std::string& { return r.member; } \
  }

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
  EXPECT_EQ(log_.Texts(), std::vector<std::string>{"DispatchUpdateGeolocation()"});
}

TEST_F(AccessNetworkTest, GeolocationWithOnlyLatitudeAndLongitudePassesEmptyStringsElsewhere) {
  struct GeoCase {
    const char* name;
    bool explicitEmptyHno;
  };
  for (const GeoCase& c : {GeoCase{"Hno absent", false}, GeoCase{"Hno sent empty", true}}) {
    SCOPED_TRACE(c.name);
    imsCommonStruc::Request request;
    request.set_reqid(imsCommonStruc::ID_UPDATE_GEOLOCATION);
    Geolocation* geo = request.mutable_requestupdategeolocation();
    geo->set_latitude("52.5200");
    geo->set_longitude("13.4050");
    if (c.explicitEmptyHno) geo->set_hno("");
    Dispatch(request);
    std::unique_ptr<GeolocationData> record = TakeOnlyRecord<GeolocationData>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->handle, 0);  // Handle absent
    EXPECT_EQ(record->latitude, "52.5200");
    EXPECT_EQ(record->longitude, "13.4050");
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
    EXPECT_EQ(static_cast<uint32_t>(record->value.first), c.handle);
    EXPECT_EQ(record->value.second, c.expected);
  }
}

TEST_F(AccessNetworkTest, FeatureTagsOffTheWireLoseOnlyTheNumbersOutsideTheEnum) {
  struct WireCase {
    const char* name;
    std::string tagBytes;  // FeatureTagList on the wire, after Handle 5
    std::vector<unsigned int> expected;
  };
  const WireCase cases[] = {
      {"one by one: 3, 40, 7", std::string("\x10\x03\x10\x28\x10\x07", 6), {3, 7}},
      {"packed: 34, 35, 0", std::string("\x12\x03\x22\x23\x00", 5), {34, 0}},
      {"absent", "", {}},
  };
  for (const WireCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string update = std::string("\x08\x05", 2) + c.tagBytes;
    // Reqid 109, then field 106 (tag 0xd2 0x06).
    const std::string bytes = std::string("\x08\x6d\xd2\x06", 4) + static_cast<char>(update.size()) + update;
    imsCommonStruc::Request request = Parse(bytes);
    Dispatch(request);
    std::unique_ptr<FeatureTagRecord> record = TakeOnlyRecord<FeatureTagRecord>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->value.first, 5);
    EXPECT_EQ(record->value.second, c.expected);
  }
}

TEST(AccessNetworkRowsTest, RequestsAreAnsweredByTheGeneralResponseAndEventsHaveTheirBuilders) {
  LoadCommandMap();
  LoadNotifyMap();
  const struct {
    int id;
    DispatchFunction handler;
  } commands[] = {{600, DispatchUpdatePani}, {601, DispatchUpdateGeolocation}, {109, DispatchUpdateFeatureTag}};
  for (const auto& row : commands) {
    const CommandInfo* command = FindCommand(row.id);
    ASSERT_NE(command, nullptr) << row.id;
    EXPECT_EQ(command->dispatchFunction, row.handler) << row.id;
    EXPECT_EQ(command->responseFunction, ResponseGeneralResponse) << row.id;
  }
  const struct {
    int id;
    NotifyFunction builder;
  } notifies[] = {{10010, NotifyUpdateRouteTable},
                  {10016, NotifyDedicatedBearerEvent},
                  {10017, NotifyRrcConnectionEvent}};
  for (const auto& row : notifies) {
    const NotifyInfo* notify = FindNotify(row.id);
    ASSERT_NE(notify, nullptr) << row.id;
    EXPECT_EQ(notify->notifyFunction, row.builder) << row.id;
  }
}

// The notify builders.

class BearerEventsTest : public StackFixture {};

// The sub-message as it goes on the wire.
template <typename Message>
std::string Wire(const Message& message) {
  return message.SerializePartialAsString();
}

TEST_F(BearerEventsTest, RouteTableCarriesOperationHandleAndAddress) {
  struct RouteCase {
    const char* name;
    int handle, operation;
    std::string address;
    std::string expectedWire;  // Operation (1), Handle (2), Address (3)
  };
  const RouteCase cases[] = {
      {"update of an IPv4 route", 0x51, 2, "10.0.0.7", std::string("\x08\x02\x10\x51\x1a\x08" "10.0.0.7", 14)},
      {"ADD (0) and an empty address are still present", 7, 0, "", std::string("\x08\x00\x10\x07\x1a\x00", 6)},
      {"operation 3 outside the enum, negative handle keeps its bits", -2, 3, "2001:db8::9",
       std::string("\x08\x03\x10\xfe\xff\xff\xff\x0f\x1a\x0b" "2001:db8::9", 21)},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.name);
    RouteTableData record(10010, c.handle, c.operation, c.address);
    imsCommonStruc::Notify notify;
    ASSERT_EQ(NotifyUpdateRouteTable(notify, &record), 0);
    EXPECT_EQ(notify.notifyid(), imsCommonStruc::ID_UPDATE_ROUTE_TABLE);
    ASSERT_TRUE(notify.has_updateroutetable());
    EXPECT_EQ(Wire(notify.updateroutetable()), c.expectedWire);
  }
}

TEST_F(BearerEventsTest, DedicatedBearerCarriesHandleSessionQciAndState) {
  struct BearerCase {
    const char* name;
    int handle, session, qci, state;
    std::string expectedWire;  // Handle (1), Session (2), Qci (3), BearerState (4)
  };
  const BearerCase cases[] = {
      {"MODIFIED", 0x61, 17, 5, 2, std::string("\x08\x61\x10\x11\x18\x05\x20\x02", 8)},
      {"state 0 outside the enum, zero numbers still present", 0, 0, 0, 0,
       std::string("\x08\x00\x10\x00\x18\x00\x20\x00", 8)},
      {"state 4 outside the enum, negative session keeps its bits", 3, -1, 9, 4,
       std::string("\x08\x03\x10\xff\xff\xff\xff\x0f\x18\x09\x20\x04", 12)},
  };
  for (const BearerCase& c : cases) {
    SCOPED_TRACE(c.name);
    DedicatedBearerData record(10016, c.handle, c.session, c.qci, c.state);
    imsCommonStruc::Notify notify;
    ASSERT_EQ(NotifyDedicatedBearerEvent(notify, &record), 0);
    EXPECT_EQ(notify.notifyid(), imsCommonStruc::ID_DEDICATED_BEARER_EVENT);
    ASSERT_TRUE(notify.has_dedicatedbearerevent());
    EXPECT_EQ(Wire(notify.dedicatedbearerevent()), c.expectedWire);
  }
}

TEST_F(BearerEventsTest, RrcConnectionCarriesItsEvent) {
  struct RrcCase {
    int event;
    std::string expectedWire;
  };
  const RrcCase cases[] = {
      {2, std::string("\x08\x02", 2)},  // TIMER_EXPIRED
      {0, std::string("\x08\x00", 2)},  // outside the enum, still present
      {7, std::string("\x08\x07", 2)},  // outside the enum
  };
  for (const RrcCase& c : cases) {
    SCOPED_TRACE(c.event);
    RrcConnectionData record(10017, c.event);
    imsCommonStruc::Notify notify;
    ASSERT_EQ(NotifyRrcConnectionEvent(notify, &record), 0);
    EXPECT_EQ(notify.notifyid(), imsCommonStruc::ID_RRC_CONNECTION_EVENT);
    ASSERT_TRUE(notify.has_rrcconnectionevent());
    EXPECT_EQ(Wire(notify.rrcconnectionevent()), c.expectedWire);
  }
}

TEST_F(BearerEventsTest, TheDebugLinesAppearAboveLogLevelOneOnly) {
  DedicatedBearerData bearer(10016, 0x61, -17, 5, 2);
  RrcConnectionData rrc(10017, 2);
  RouteTableData route(10010, 0x51, 2, "10.0.0.7");
  struct DebugCase {
    const char* builder;
    std::function<int(imsCommonStruc::Notify&)> build;
    const char* debugLine;  // null: the builder has none
  };
  const DebugCase cases[] = {
      {"NotifyDedicatedBearerEvent", [&](imsCommonStruc::Notify& n) { return NotifyDedicatedBearerEvent(n, &bearer); },
       "NotifyDedicatedBearerEvent 97,-17,5,2"},
      {"NotifyRrcConnectionEvent", [&](imsCommonStruc::Notify& n) { return NotifyRrcConnectionEvent(n, &rrc); },
       "NotifyRrcConnectionEvent 2"},
      {"NotifyUpdateRouteTable", [&](imsCommonStruc::Notify& n) { return NotifyUpdateRouteTable(n, &route); },
       nullptr},
  };
  for (const DebugCase& c : cases) {
    for (int level : {1, 2}) {
      SCOPED_TRACE(std::string(c.builder) + " at logLevel " + std::to_string(level));
      logLevel = level;
      log_.Clear();
      imsCommonStruc::Notify notify;
      ASSERT_EQ(c.build(notify), 0);
      std::vector<LogCapture::Line> lines = log_.Lines();
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines[0].priority, ANDROID_LOG_VERBOSE);
      EXPECT_EQ(lines[0].text, std::string(c.builder) + "()");
      if (level == 2 && c.debugLine != nullptr) {
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1].priority, ANDROID_LOG_DEBUG);
        EXPECT_EQ(lines[1].text, c.debugLine);
      } else {
        EXPECT_EQ(lines.size(), 1u);
      }
    }
  }
}

TEST_F(BearerEventsTest, ANullRecordSendsNothing) {
  const struct {
    const char* builder;
    NotifyFunction build;
  } cases[] = {{"NotifyUpdateRouteTable", NotifyUpdateRouteTable},
               {"NotifyDedicatedBearerEvent", NotifyDedicatedBearerEvent},
               {"NotifyRrcConnectionEvent", NotifyRrcConnectionEvent}};
  logLevel = 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.builder);
    log_.Clear();
    imsCommonStruc::Notify notify;
    EXPECT_EQ(c.build(notify, nullptr), -1);
    EXPECT_EQ(notify.ByteSizeLong(), 0u) << "nothing is filled";
    std::vector<LogCapture::Line> lines = log_.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, std::string(c.builder) + "()");
    EXPECT_EQ(lines[1].priority, ANDROID_LOG_ERROR);
    EXPECT_EQ(lines[1].text, "invalid response: NULL");
  }
}

}  // namespace
