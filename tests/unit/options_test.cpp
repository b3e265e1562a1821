// Request 751 reaches the stack as OptionsData with its features in order, duplicates kept and values the
// parser set aside left out; notification 15001 carries all five scalars and the stack's reason and tags
// unchanged; request 750 has no row.
#include <android/log.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/presence/options.h"
#include "stack/options.h"
#include "tests/support/stack_fixture.h"
#include "tests/support/wire.h"

namespace {

using wire::Len;
using wire::Var;

// Checks the options service in both directions against records and bytes spelled out by hand.
// Requests go in as wire bytes through DispatchWire, and the record handed to the stack is
// compared member by member, along with its token and log line. Notifications start from a stack
// record, pass through BuildNotify and are compared as serialized bytes. Each pass of a loop takes
// its record or message and checks the log before the next one begins, so a failure belongs to the
// case named in the trace.
class OptionsTest : public StackFixture {};

TEST_F(OptionsTest, CapExchangePassesHandleUriAndFeaturesInOrder) {
  struct Case {
    const char* name;
    std::string request;  // the envelope after Reqid, on the wire
    int handle;
    std::string uri;
    std::vector<unsigned> features;
  };
  // Field 3 holds the features, either one varint per entry or packed in one block. The packed
  // case spells 0x22 0x03 0x28 0x22, that is 34, 3, 40, 34; 40 is dropped and {34, 3, 34} remains.
  // The handle 0x80000751 is expected as the int with the same bits, -2147481775.
  const Case cases[] = {
      {"features 3, 0, 3 kept in order with the duplicate; 40, outside FeatureTag, left out by the parser",
       Len(105, Var(1, 0x751) + Len(2, "sip:peer@ims.sample.invalid") + Var(3, 3) + Var(3, 0) + Var(3, 40) + Var(3, 3)),
       0x751, "sip:peer@ims.sample.invalid", {3, 0, 3}},
      {"packed features are accepted; a handle above 2^31 keeps its bits",
       Len(105, Var(1, 0x80000751u) + Len(2, "tel:+15550175") + Len(3, "\x22\x03\x28\x22")),
       static_cast<int>(0x80000751u), "tel:+15550175", {34, 3, 34}},
      {"without Uri: the empty string; the other capability messages are ignored",
       Len(91, Var(1, 0x91) + Len(2, "sip:other@ims.sample.invalid")) + Len(92, Var(1, 0x92) + Len(2, "svc")) +
           Len(105, Var(1, 0x752) + Var(3, 1)),
       0x752, "", {1}},
      {"no sub-message: handle 0, no URI, no features", "", 0, "", {}},
  };
  uint32_t token = 0x7510000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The token is raised before it is used, so the first case sends 0x7510001 and a token left
    // from an earlier case would not match.
    DispatchWire(Var(1, 751) + c.request, ++token);
    uint32_t passedToken = 0;
    std::unique_ptr<OptionsData> record = TakeOnlyRecord<OptionsData>(&passedToken);
    ASSERT_TRUE(record);
    EXPECT_EQ(passedToken, token);
    EXPECT_EQ(record->GetId(), 751);
    EXPECT_EQ(record->reserved, -1);
    EXPECT_EQ(record->handle, c.handle);
    EXPECT_EQ(record->uri, c.uri);
    EXPECT_EQ(record->features, c.features);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchOptionsCapExchange()"}});
  }
}

// No row routes to RequestCapabilityExchange: id 750 is unsupported, whatever the request carries.
TEST_F(OptionsTest, RequestSevenFiftyIsUnsupported) {
  // Both capability sub-messages are filled in, so the rejection can only come from the id.
  DispatchWire(Var(1, 750) + Len(91, Var(1, 0x750) + Len(2, "sip:peer@ims.sample.invalid")) +
               Len(105, Var(1, 0x751) + Var(3, 2)));
  EXPECT_TRUE(vyxtest::TakeRequests().empty());
  ExpectLog({{ANDROID_LOG_ERROR, "unsupported request code 750"}});
}

// Expected bytes are written by hand: the parsed message would set a number outside an enum aside.
TEST_F(OptionsTest, OptionsReceivedCarriesTheFiveScalarsAndTheStacksTags) {
  struct Case {
    const char* name;
    int sessionId;
    std::string remoteUri;
    bool isResponse, success;
    int reason;
    std::vector<unsigned> tags;
    std::string expected;  // the OptionsReceivedInfo
  };
  // A negative session id is expected as its 32-bit pattern: -5 becomes 0xfffffffb in field 1.
  const Case cases[] = {
      {"every member; tag 40 above FeatureTag sent unchanged", 0x1501, "sip:remote@ims.sample.invalid", true, false, 8,
       {12, 40, 12},
       Var(1, 0x1501) + Len(2, "sip:remote@ims.sample.invalid") + Var(3, 1) + Var(4, 0) + Var(5, 8) + Var(6, 12) +
           Var(6, 40) + Var(6, 12)},
      {"an empty tag list: the five scalars, Reason 0 included, and no Tags", 0, "", false, true, 0, {},
       Var(1, 0) + Len(2, "") + Var(3, 0) + Var(4, 1) + Var(5, 0)},
      {"a reason outside ErrorReason and a negative session id keep their numbers", -5, "sip:r2", false, false, 9,
       {34},
       Var(1, 0xfffffffbu) + Len(2, "sip:r2") + Var(3, 0) + Var(4, 0) + Var(5, 9) + Var(6, 34)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OptionsReceivedData record(15001, c.sessionId, c.remoteUri, c.isResponse, c.success, c.reason, c.tags);
    imsCommonStruc::Notify notify;
    std::string bytes;
    ASSERT_EQ(BuildNotify(record, &notify, &bytes), 0);
    // The expected bytes of a case are just the inner message; the envelope adds the id in field 1
    // and wraps the rest in field 120.
    EXPECT_EQ(bytes, Var(1, 15001) + Len(120, c.expected));
    ExpectLog({{ANDROID_LOG_DEBUG, "NotifyOptionsReceived()"}});
  }
}

// Ties the number 8 to its name in the enum, which the byte comparison above cannot do because it
// sees numbers alone.
TEST_F(OptionsTest, ReasonEightIsFailureOthers) {
  OptionsReceivedData record(15001, 1, "sip:remote@ims.sample.invalid", true, false, 8, {});
  imsCommonStruc::Notify notify;
  ASSERT_EQ(BuildNotify(record, &notify), 0);
  EXPECT_TRUE(notify.optionsreceivedinfo().has_reason());
  EXPECT_EQ(notify.optionsreceivedinfo().reason(), imsCommonStruc::Notify_OptionsReceivedInfo::FAILURE_OTHERS);
}

}  // namespace
