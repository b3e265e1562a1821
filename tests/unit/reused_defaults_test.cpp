// Intake parses every request into the dispatch thread's one reused Request. A field with a declared default
// that one request set must read its default again in the next request that leaves it out: each case sends,
// through intake, a request with every such field set to another value, then the same request with the
// sub-message present but empty.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/intake.h"
#include "stack/common_config.h"
#include "stack/file_transfer.h"
#include "stack/registration.h"
#include "stack/user_agent.h"
#include "tests/support/client.h"
#include "tests/support/stack_fixture.h"

namespace {

using Request = imsCommonStruc::Request;

class ReusedDefaultsTest : public StackFixture {
 protected:
  // Sends the request through intake and returns the one record the stack received, as T.
  template <typename T>
  std::unique_ptr<T> Intake(const Request& request, uint32_t token) {
    std::string body = RequestBody(request, token);
    ProcessCommandRecord(body.data(), body.size());
    return TakeOnlyRecord<T>();
  }

  // Sends `changed`, then `empty`, and reads `defaulted` from each record: the first must give `other`, the
  // second `defaults`.
  template <typename T, typename V>
  void ExpectDefaultsAgain(const Request& changed, const Request& empty, std::function<V(const T&)> defaulted,
                           const V& other, const V& defaults) {
    std::unique_ptr<T> first = Intake<T>(changed, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(defaulted(*first), other);
    std::unique_ptr<T> second = Intake<T>(empty, 2);
    ASSERT_TRUE(second);
    EXPECT_EQ(defaulted(*second), defaults);
  }
};

TEST_F(ReusedDefaultsTest, UserAgentCreation) {
  Request changed;
  changed.set_reqid(imsCommonStruc::ID_UA_CREATION);
  auto* creation = changed.mutable_requestuacreation();
  creation->set_isprecondenabled(false);
  creation->set_sessionexpires(1800);
  creation->set_minse(1200);
  Request empty;
  empty.set_reqid(imsCommonStruc::ID_UA_CREATION);
  empty.mutable_requestuacreation();
  using Values = std::tuple<bool, int, int>;
  ExpectDefaultsAgain<UAProfileData, Values>(
      changed, empty,
      [](const UAProfileData& r) { return Values(r.isPrecondEnabled, r.sessionExpires, r.minse); },
      Values(false, 1800, 1200), Values(true, -1, 90));
}

TEST_F(ReusedDefaultsTest, Registration) {
  Request changed;
  changed.set_reqid(imsCommonStruc::ID_REGISTRATION);
  changed.mutable_requestregistration()->set_isexplicitderegi(false);
  Request empty;
  empty.set_reqid(imsCommonStruc::ID_REGISTRATION);
  empty.mutable_requestregistration();
  ExpectDefaultsAgain<RegiSetupData, bool>(
      changed, empty, [](const RegiSetupData& r) { return r.isExplicitDeregi; }, false, true);
}

TEST_F(ReusedDefaultsTest, CommonConfiguration) {
  Request changed;
  changed.set_reqid(imsCommonStruc::ID_UPDATE_COMMON_CONFIG);
  auto* config = changed.mutable_requestupdatecommonconfig();
  config->mutable_ssconfig()->set_callwaiting(false);
  config->mutable_rcsconfig()->set_isconfsubscribeenabled(false);
  Request empty;
  empty.set_reqid(imsCommonStruc::ID_UPDATE_COMMON_CONFIG);
  empty.mutable_requestupdatecommonconfig()->mutable_ssconfig();
  empty.mutable_requestupdatecommonconfig()->mutable_rcsconfig();
  using Values = std::pair<bool, bool>;
  ExpectDefaultsAgain<ConfigData, Values>(
      changed, empty,
      [](const ConfigData& r) { return Values(r.ssCallWaiting, r.rcs.isConfSubscribeEnabled); },
      Values(false, false), Values(true, true));
}

// SipCode and the Warning header's Code both default to -1.
TEST_F(ReusedDefaultsTest, FileTransferCancel) {
  Request changed;
  changed.set_reqid(imsCommonStruc::ID_FT_CANCEL_SESSION);
  changed.mutable_requestcancelftsession()->set_sipcode(603);
  changed.mutable_requestcancelftsession()->mutable_warninghdr()->set_code(370);
  Request empty;
  empty.set_reqid(imsCommonStruc::ID_FT_CANCEL_SESSION);
  empty.mutable_requestcancelftsession()->mutable_warninghdr()->set_host("host");
  using Values = std::pair<int, int>;
  ExpectDefaultsAgain<CancelFtSessionData, Values>(
      changed, empty, [](const CancelFtSessionData& r) { return Values(r.sipCode, r.warningHdr.code); },
      Values(603, 370), Values(-1, -1));
}

}  // namespace
