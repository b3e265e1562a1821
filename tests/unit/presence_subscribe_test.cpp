// Requests 711 and 712 reach the stack as PresenceSubscribeData with every value in its slot (712 with its
// constants, whatever the request holds); notifications 13001 and 13004 carry every member of the stack's
// record, the failure reason and the raw PIDF only when not empty, and log their lines whatever logLevel is.
#include <android/log.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/presence/presence_subscribe.h"
#include "stack/presence_subscribe.h"
#include "tests/support/stack_fixture.h"
#include "tests/support/wire.h"

namespace {

using wire::Len;
using wire::Var;

class PresenceSubscribeTest : public StackFixture {};

struct SubscribeCase {
  const char* name;
  std::string request;  // the envelope after Reqid, on the wire
  int handle;
  std::vector<std::string> uris;
  bool anonymous, list;
  std::string subscriptionId;
  bool compression;
  uint32_t expiry;
};

void ExpectSubscribeRecord(const PresenceSubscribeData& record, int id, const SubscribeCase& c) {
  EXPECT_EQ(record.GetId(), id);
  EXPECT_EQ(record.reserved, -1);
  EXPECT_EQ(record.handle, c.handle);
  EXPECT_EQ(record.uris, c.uris);
  EXPECT_EQ(record.anonymous, c.anonymous);
  EXPECT_EQ(record.list, c.list);
  EXPECT_EQ(record.subscriptionId, c.subscriptionId);
  EXPECT_EQ(record.compression, c.compression);
  EXPECT_EQ(record.expiry, c.expiry);
}

TEST_F(PresenceSubscribeTest, SubscribeFillsEverySlot) {
  const SubscribeCase cases[] = {
      {"every field, three URIs in order",
       Len(95, Var(1, 0x711) + Len(2, "sub-711-a") + Len(3, "sip:alice@ims.sample.invalid") + Len(3, "tel:+15550111") +
                   Len(3, "sip:friends-list@ims.sample.invalid") + Var(4, 1) + Var(5, 0) + Var(6, 0) + Var(7, 3600)),
       0x711, {"sip:alice@ims.sample.invalid", "tel:+15550111", "sip:friends-list@ims.sample.invalid"}, true, false,
       "sub-711-a", false, 3600},
      {"no URIs; handle and expiry above 2^31 keep their bits",
       Len(95, Var(1, 0x80000711u) + Len(2, "sub-711-b") + Var(4, 0) + Var(5, 1) + Var(6, 1) + Var(7, 0xfffffffeu)),
       static_cast<int>(0x80000711u), {}, false, true, "sub-711-b", true, 0xfffffffeu},
      {"without GzipEnable and Expires; an empty URI passes",
       Len(95, Var(1, 0x713) + Len(2, "sub-711-c") + Len(3, "") + Var(4, 1) + Var(5, 1)), 0x713, {""}, true, true,
       "sub-711-c", false, 0},
      {"no sub-message: its defaults", "", 0, {}, false, false, "", false, 0},
  };
  uint32_t token = 0x7110000;
  for (const SubscribeCase& c : cases) {
    SCOPED_TRACE(c.name);
    DispatchWire(Var(1, 711) + c.request, ++token);
    uint32_t passedToken = 0;
    std::unique_ptr<PresenceSubscribeData> record = TakeOnlyRecord<PresenceSubscribeData>(&passedToken);
    ASSERT_TRUE(record);
    EXPECT_EQ(passedToken, token);
    ExpectSubscribeRecord(*record, 711, c);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchPresenceSubscribe()"}});
  }
}

// An unsubscription passes its handle and identifier with an empty URI list, anonymous true, list false, no
// compression and expiry 0, even beside a subscription that says otherwise.
TEST_F(PresenceSubscribeTest, UnsubscribePassesHandleAndIdentifierWithTheConstants) {
  const std::string contrarySubscribe =
      Len(95, Var(1, 0x999) + Len(2, "sub-other") + Len(3, "sip:bob@ims.sample.invalid") + Var(4, 0) + Var(5, 1) +
                  Var(6, 1) + Var(7, 77));
  const SubscribeCase cases[] = {
      {"handle and identifier", Len(96, Var(1, 0x712) + Len(2, "sub-712")), 0x712, {}, true, false, "sub-712", false,
       0},
      {"beside a subscription with other values; a handle above 2^31 keeps its bits",
       contrarySubscribe + Len(96, Var(1, 0xfffffff0u) + Len(2, "sub-712-b")), static_cast<int>(0xfffffff0u), {},
       true, false, "sub-712-b", false, 0},
      {"no sub-message", contrarySubscribe, 0, {}, true, false, "", false, 0},
  };
  for (const SubscribeCase& c : cases) {
    SCOPED_TRACE(c.name);
    DispatchWire(Var(1, 712) + c.request, 0x7120001);
    uint32_t token = 0;
    std::unique_ptr<PresenceSubscribeData> record = TakeOnlyRecord<PresenceSubscribeData>(&token);
    ASSERT_TRUE(record);
    EXPECT_EQ(token, 0x7120001u);
    ExpectSubscribeRecord(*record, 712, c);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchPresenceUnsubscribe()"}});
  }
}

// Notification 13001. Expected bytes are written by hand, so field numbers and presence are checked on the
// wire; the never-filled fields of ContactInfo (Number, Note, IconUri, Email, Homepage, ClassName) would show
// as bytes of their own.

std::string ServiceBytes(const std::string& id, const std::string& version, const std::string& status,
                         const std::vector<std::string>& media) {
  std::string bytes = Len(1, id) + Len(2, version) + Len(3, status);
  for (const std::string& m : media) bytes += Len(4, m);
  return bytes;
}

TEST_F(PresenceSubscribeTest, PresenceInfoCarriesEveryContactAndServiceInOrder) {
  logLevel = 0;  // the entry line and the per-service lines do not depend on it
  PresenceInfoData record(
      13001, 0x1301, "sub-13001",
      {new PresenceContactData(
           "sip:alice@ims.sample.invalid", "active", "rejected-a",
           {new PresenceServiceData("svc-a1", "1.0", "open", {"audio", "video"}),
            new PresenceServiceData("svc-a2", "2.0", "closed", {})},
           "<presence entity=\"sip:alice@ims.sample.invalid\"/>"),
       new PresenceContactData("", "pending", "", {new PresenceServiceData("svc-b1", "3.0", "open-b", {"chat"})},
                               "")});
  const std::string contactA =
      Len(1, "sip:alice@ims.sample.invalid") + Len(3, "active") + Len(4, "rejected-a") +
      Len(5, ServiceBytes("svc-a1", "1.0", "open", {"audio", "video"})) +
      Len(5, ServiceBytes("svc-a2", "2.0", "closed", {})) +
      Len(11, "<presence entity=\"sip:alice@ims.sample.invalid\"/>");
  // An empty URI is present; the empty failure reason and raw PIDF are not.
  const std::string contactB =
      Len(1, "") + Len(3, "pending") + Len(5, ServiceBytes("svc-b1", "3.0", "open-b", {"chat"}));

  imsCommonStruc::Notify notify;
  std::string bytes;
  ASSERT_EQ(BuildNotify(record, &notify, &bytes), 0);
  EXPECT_EQ(bytes, Var(1, 13001) + Len(92, Var(1, 0x1301) + Len(2, "sub-13001") + Len(3, contactA) + Len(3, contactB)));
  ASSERT_EQ(notify.newpresenceinfo().contactinfo_size(), 2);
  EXPECT_TRUE(notify.newpresenceinfo().contactinfo(1).has_uri());
  EXPECT_EQ(notify.newpresenceinfo().contactinfo(0).servicestatus(1).mediacapabilities_size(), 0);
  // A service without media capabilities still writes its line.
  ExpectLog({{ANDROID_LOG_DEBUG, "NotifyPresenceSubscribe()"},
             {ANDROID_LOG_DEBUG, "NotifyPresenceSubscribe() svc-a1 1.0 open"},
             {ANDROID_LOG_DEBUG, "NotifyPresenceSubscribe() svc-a2 2.0 closed"},
             {ANDROID_LOG_DEBUG, "NotifyPresenceSubscribe() svc-b1 3.0 open-b"}});
}

TEST_F(PresenceSubscribeTest, PresenceInfoWithoutContactsCarriesHandleAndIdentifierOnly) {
  struct Case {
    const char* name;
    int handle;
    std::string subscriptionId;
    std::string expected;  // the NewPresenceInfo
  };
  const Case cases[] = {
      {"handle and identifier", 0x1302, "sub-13001-empty", Var(1, 0x1302) + Len(2, "sub-13001-empty")},
      {"a negative handle keeps its bits, an empty identifier is present", -2, "", Var(1, 0xfffffffeu) + Len(2, "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PresenceInfoData record(13001, c.handle, c.subscriptionId, {});
    imsCommonStruc::Notify notify;
    std::string bytes;
    ASSERT_EQ(BuildNotify(record, &notify, &bytes), 0);
    EXPECT_EQ(bytes, Var(1, 13001) + Len(92, c.expected));
    ExpectLog({{ANDROID_LOG_DEBUG, "NotifyPresenceSubscribe()"}});
  }
}

// Notification 13004: all six fields, whatever their values.
TEST_F(PresenceSubscribeTest, SubscribeStatusCarriesAllSixFields) {
  struct Case {
    const char* name;
    int handle;
    bool success;
    int code;
    std::string phrase, subscriptionId;
    int minExpires;
    std::string expected;  // the PresenceSubscribeStatus
  };
  const Case cases[] = {
      {"every field", 0x1304, false, 423, "Interval Too Brief", "sub-13004", 1800,
       Var(1, 0x1304) + Var(2, 0) + Var(3, 423) + Len(4, "Interval Too Brief") + Len(5, "sub-13004") + Var(6, 1800)},
      {"an empty phrase and a minimum expiry of 0 are present", 0x1305, true, 200, "", "sub-13004-ok", 0,
       Var(1, 0x1305) + Var(2, 1) + Var(3, 200) + Len(4, "") + Len(5, "sub-13004-ok") + Var(6, 0)},
      {"negative numbers keep their bits", -1, true, -2, "p", "", -3,
       Var(1, 0xffffffffu) + Var(2, 1) + Var(3, 0xfffffffeu) + Len(4, "p") + Len(5, "") + Var(6, 0xfffffffdu)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PresenceSubscribeStatusData record(13004, c.handle, c.success, c.code, c.phrase, c.subscriptionId, c.minExpires);
    imsCommonStruc::Notify notify;
    std::string bytes;
    ASSERT_EQ(BuildNotify(record, &notify, &bytes), 0);
    EXPECT_EQ(bytes, Var(1, 13004) + Len(94, c.expected));
    EXPECT_EQ(notify.presencesubscribestatus().siperrorphrase(), c.phrase);
    ExpectLog({{ANDROID_LOG_DEBUG, "NotifyPresenceSubscribeStatus()"}});
  }
}

}  // namespace
