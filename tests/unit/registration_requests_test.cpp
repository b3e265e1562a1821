// Requests 104, 105, 107, 108 and 1300, from the wire bytes through intake to the record the stack receives:
// every field in its place, absent fields at their defaults, nothing but the entry line in the log.
#include <gtest/gtest.h>

#include <android/log.h>

#include <list>
#include <string>
#include <vector>

#include "stack/registration.h"
#include "tests/support/secret_rows.h"
#include "tests/support/stack_fixture.h"
#include "tests/support/wire.h"

namespace {

using wire::Len;
using wire::Var;
using wire::Varint;

using Strings = std::vector<std::string>;

// Builds requests byte by byte, sends them through DispatchWire and inspects the typed record that
// comes out at the stack. Field 1 of the envelope is the request id, and the sub-message sits in a
// field of its own: 5 for 104, 6 for 105, 7 for 107, 8 for 108 and 9 for 1300. TakeOnlyRecord
// hands over the record of the dispatch just made, so each dispatch is followed by a take before
// the next one. A schema check for a response and two rows for the secrets test complete the set.
class RegistrationRequestTest : public StackFixture {};

// Values are chosen to differ from the defaults, so a field that is dropped or put in the wrong
// place shows up in the comparison.
TEST_F(RegistrationRequestTest, RegistrationReachesTheStackFieldByField) {
  const std::string accessToken("acc\0ess-7Q", 10);  // a NUL inside: the whole string must travel
  // Repeated fields gather in wire order. Field 7 mixes single varints with one packed run, and
  // the parser accepts both forms for the same field.
  const std::string registration =
      Var(1, 0x8000000bu) + Len(2, "10.0.0.1") + Len(2, "pcscf-b.ims.example") + Len(2, "10.0.0.1") +
      Var(3, 5060) + Len(4, "mmtel") + Len(4, "") + Var(5, 600000) + Len(6, "sip:+15550101@ims.example") +
      Len(6, "tel:+15550101") +
      // Tags 35 and 99 are outside FeatureTag; 12, 99 and 34 come packed.
      Var(7, 3) + Var(7, 35) + Var(7, 0) + Len(7, Varint(12) + Varint(99) + Varint(34)) + Var(7, 3) +
      Var(8, 0) + Len(9, "+g.3gpp.icsi-ref") + Len(9, "video") + Len(10, accessToken);
  DispatchWire(Var(1, 104) + Len(5, registration), 0x7e57c0de);

  uint32_t token = 0;
  // The token is handed to DispatchWire beside the body, not inside it, and must come back with
  // the record unchanged.
  std::unique_ptr<RegiSetupData> record = TakeOnlyRecord<RegiSetupData>(&token);
  ASSERT_TRUE(record);
  EXPECT_EQ(token, 0x7e57c0deu);
  EXPECT_EQ(record->GetId(), 104);
  EXPECT_EQ(record->reserved, -1);
  // The handle has its top bit set, so as a signed int it is negative. The cast compares the 32
  // bits themselves.
  EXPECT_EQ(static_cast<uint32_t>(record->handle), 0x8000000bu);
  // Nothing filtered or de-duplicated: the first and third address are equal.
  EXPECT_EQ(record->pcscfAddrList, (std::list<std::string>{"10.0.0.1", "pcscf-b.ims.example", "10.0.0.1"}));
  EXPECT_EQ(record->pcscfPort, 5060);
  // The empty second entry must survive as an entry; skipping it would leave a list of one.
  EXPECT_EQ(record->serviceList, (Strings{"mmtel", ""}));
  EXPECT_EQ(record->regExp, 600000);
  EXPECT_EQ(record->impuList, (Strings{"sip:+15550101@ims.example", "tel:+15550101"}));
  // The parser keeps tags outside FeatureTag out of the field, so they never reach the stack.
  EXPECT_EQ(record->featureTagList, (std::vector<unsigned int>{3, 0, 12, 34, 3}));
  // The request carries field 8 as 0, the opposite of the default, so false here proves that the
  // field was read.
  EXPECT_FALSE(record->isExplicitDeregi);
  EXPECT_EQ(record->thirdpartyFeatureList, (Strings{"+g.3gpp.icsi-ref", "video"}));
  EXPECT_EQ(record->accessToken, accessToken);
  ExpectLog({{ANDROID_LOG_INFO, "DispatchRegistration()"}});
}

TEST_F(RegistrationRequestTest, EmptyRegistrationReachesTheStackAtItsDefaults) {
  // The envelope alone: the handler reads the default sub-message.
  DispatchWire(Var(1, 104), 3);
  std::unique_ptr<RegiSetupData> record = TakeOnlyRecord<RegiSetupData>();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->GetId(), 104);
  EXPECT_EQ(record->handle, 0);
  EXPECT_TRUE(record->pcscfAddrList.empty());
  EXPECT_EQ(record->pcscfPort, 0);
  EXPECT_TRUE(record->serviceList.empty());
  EXPECT_EQ(record->regExp, 0);
  EXPECT_TRUE(record->impuList.empty());
  EXPECT_TRUE(record->featureTagList.empty());
  // This is the one default here that is neither zero nor empty: a registration that says nothing
  // counts as an explicit deregistration.
  EXPECT_TRUE(record->isExplicitDeregi);
  EXPECT_TRUE(record->thirdpartyFeatureList.empty());
  EXPECT_EQ(record->accessToken, "");
  ExpectLog({{ANDROID_LOG_INFO, "DispatchRegistration()"}});
}

TEST_F(RegistrationRequestTest, ExplicitDeregistrationIsTrueUnlessTheRequestSaysFalse) {
  const struct {
    const char* name;
    std::string field;  // field 8 of the sub-message, or nothing
    bool expected;
  } cases[] = {
      {"absent", "", true},
      {"true", Var(8, 1), true},
      {"false", Var(8, 0), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Even the "absent" row has a sub-message, holding only handle 9. It therefore tests a missing
    // field, where the test above has the whole sub-message missing.
    DispatchWire(Var(1, 104) + Len(5, Var(1, 9) + c.field), 4);
    std::unique_ptr<RegiSetupData> record = TakeOnlyRecord<RegiSetupData>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->handle, 9);
    EXPECT_EQ(record->isExplicitDeregi, c.expected);
  }
}

TEST_F(RegistrationRequestTest, AkaResponseReachesTheStackWithTheChallengesHandleAndReceiveManager) {
  // The first response starts with a NUL and ends in 0xff, so it arrives whole only if its length
  // is carried along and it is treated as bytes, not as text.
  const struct {
    const char* name;
    std::string message;
    int handle, recvMng;
    std::string akaResp;
  } cases[] = {
      {"every field", Var(1, 0x11) + Len(2, std::string("\x00\x01RES\xff", 6)) + Var(3, 0x22), 0x11, 0x22,
       std::string("\x00\x01RES\xff", 6)},
      {"no receive manager", Var(1, 0x33) + Len(2, "r3s"), 0x33, 0, "r3s"},
      {"receive manager above 2^31 keeps its bits", Var(1, 0x44) + Len(2, "r4") + Var(3, 0xfffffffeu), 0x44, -2,
       "r4"},
      {"no sub-message", "", 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty message means no field 6 at all, not a field 6 of length zero, so the handler has
    // to read the default sub-message.
    DispatchWire(Var(1, 105) + (c.message.empty() ? "" : Len(6, c.message)), 0x105);
    uint32_t token = 0;
    std::unique_ptr<RegiAuth> record = TakeOnlyRecord<RegiAuth>(&token);
    ASSERT_TRUE(record);
    EXPECT_EQ(token, 0x105u);
    EXPECT_EQ(record->GetId(), 105);
    EXPECT_EQ(record->reserved, -1);
    // The cast brings the value to the signed type of the table: 0xfffffffe on the wire is -2
    // here.
    EXPECT_EQ(static_cast<int>(record->recvMng), c.recvMng);
    EXPECT_EQ(record->handle, c.handle);
    // The request has nothing that fills this member, so it stays empty in each row.
    EXPECT_EQ(record->auxiliary, "");
    EXPECT_EQ(record->akaResp, c.akaResp);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchUpdateAkaResp()"}});
  }
}

TEST_F(RegistrationRequestTest, PreferredImpuReachesTheStack) {
  DispatchWire(Var(1, 107) + Len(7, Var(1, 0x0107aa) + Len(2, "sip:bob@ims.example")), 0x107);
  std::unique_ptr<UpdatePreferredImpu> record = TakeOnlyRecord<UpdatePreferredImpu>();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->GetId(), 107);
  EXPECT_EQ(record->reserved, -1);
  EXPECT_EQ(record->handle, 0x0107aa);
  EXPECT_EQ(record->impu, "sip:bob@ims.example");
  ExpectLog({{ANDROID_LOG_INFO, "DispatchSetPreferredImpu()"}});

  // The envelope alone, after a request that had both fields set: neither the handle nor the
  // address of the first may show in the second record.
  DispatchWire(Var(1, 107), 0x108);
  record = TakeOnlyRecord<UpdatePreferredImpu>();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->handle, 0);
  EXPECT_EQ(record->impu, "");
}

TEST_F(RegistrationRequestTest, NetworkSuspensionReachesTheStack) {
  // The second row sends its state as an explicit 0 and the third sends nothing; both must give
  // false. Handle 0x80000008 becomes -2147483640 in the record, with the same bits.
  const struct {
    const char* name;
    std::string message;
    int handle;
    bool state;
  } cases[] = {
      {"suspended", Var(1, 8) + Var(2, 1), 8, true},
      {"back, handle above 2^31", Var(1, 0x80000008u) + Var(2, 0), static_cast<int>(0x80000008u), false},
      {"no sub-message", "", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DispatchWire(Var(1, 108) + (c.message.empty() ? "" : Len(8, c.message)), 0x1080);
    std::unique_ptr<NetworkSuspended> record = TakeOnlyRecord<NetworkSuspended>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->GetId(), 108);
    EXPECT_EQ(record->reserved, -1);
    EXPECT_EQ(record->handle, c.handle);
    EXPECT_EQ(record->state, c.state);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchNetworkSuspended()"}});
  }
}

TEST_F(RegistrationRequestTest, TcpClientSocketDeletionReachesTheStack) {
  DispatchWire(Var(1, 1300) + Len(9, Var(1, 0x1300ab)), 0x1300);
  std::unique_ptr<DeleteTcpClientSocket> record = TakeOnlyRecord<DeleteTcpClientSocket>();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->GetId(), 1300);
  EXPECT_EQ(record->reserved, -1);
  EXPECT_EQ(record->handle, 0x1300ab);
  ExpectLog({{ANDROID_LOG_INFO, "DispatchDeleteTcpClientSocket()"}});

  // The same request without its sub-message: the handle falls back to 0 and does not repeat
  // 0x1300ab.
  DispatchWire(Var(1, 1300), 0x1301);
  record = TakeOnlyRecord<DeleteTcpClientSocket>();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->handle, 0);
}

// Declared for the framework and filled by no builder: its field numbers and its defaults, which are the
// first values of enums without a 0.
TEST(SubscribeResponseSchema, FieldNumbersAndDefaults) {
  // In proto2 an enum field without a declared default reads as the first value listed in its
  // enum, so an unset state or reason gives 1, not 0.
  imsCommonStruc::Response_SubscribeResponse defaults;
  EXPECT_EQ(defaults.state(), imsCommonStruc::SUBSCRIPTION_STATE_1);
  EXPECT_EQ(static_cast<int>(defaults.state()), 1);
  EXPECT_EQ(static_cast<int>(defaults.reason()), 1);

  imsCommonStruc::Response response;
  // The id is 0 on the wire but is still written, because proto2 serializes a field that was set
  // whatever its value. Hence the Var(1, 0) below.
  response.set_resid(imsCommonStruc::ID_NONE);
  imsCommonStruc::Response_SubscribeResponse* subscribe = response.mutable_subscriberesponse();
  subscribe->set_handle(11);
  subscribe->set_subscriptionid(22);
  subscribe->set_expiry(3333);
  subscribe->set_state(imsCommonStruc::SUBSCRIPTION_STATE_4);
  subscribe->set_reason(imsCommonStruc::SUBSCRIPTION_FAILURE_REASON_6);
  // Each member has its own number, so two swapped fields would change the bytes. The sub-message
  // itself is field 30 of the response.
  EXPECT_EQ(response.SerializeAsString(),
            Var(1, 0) + Len(30, Var(1, 11) + Var(2, 22) + Var(3, 3333) + Var(4, 4) + Var(5, 6)));
}

// Authentication material of the requests: the secrets test drives these through intake at every logLevel.
const SecretRow kAkaResponseRow("105 RequestUpdateAkaResp.AkaResp", [](const std::string& sentinel) {
  // The sentinel takes the place of the AKA response in field 2, between an ordinary handle and
  // receive manager. The lambda is no member of the fixture, so it calls DispatchWire as a static
  // function.
  RegistrationRequestTest::DispatchWire(Var(1, 105) + Len(6, Var(1, 0x61) + Len(2, sentinel) + Var(3, 0x62)),
                                        0x5ec);
});

const SecretRow kAccessTokenRow("104 RequestRegistration.AccessToken", [](const std::string& sentinel) {
  // The sentinel is the access token in field 10; the port, expiry and public identity around it
  // make up an otherwise ordinary registration.
  RegistrationRequestTest::DispatchWire(Var(1, 104) + Len(5, Var(1, 0x63) + Var(3, 5062) + Var(5, 3600) +
                                                             Len(6, "sip:carol@ims.example") + Len(10, sentinel)),
                                        0x5ed);
});

}  // namespace
