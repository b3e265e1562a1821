// Requests 101 and 110: the setters of the common-configuration record, called for the sub-configurations
// present in the stack's order, each argument in its slot; the QAX setting of a handle.
#include <android/log.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "stack/common_config.h"
#include "tests/support/secret_rows.h"
#include "tests/support/stack_fixture.h"
#include "tests/support/wire.h"

namespace {

using wire::Len;
using wire::Var;

using CommonConfig = imsCommonStruc::Request_RequestUpdateCommonConfig;
using StringMap = std::map<std::string, std::string>;

// Sends requests 101 and 110 through the fixture's dispatch and compares the record that comes out
// with expected values. A test builds a message, or raw wire bytes where it wants to cover
// parsing, calls Dispatch or DispatchWire, then takes the record with TakeOnlyRecord and reads its
// members. Two tables drive the broader checks: kStackOrder fixes which setters run and in what
// order, and kFlags shows that a boolean does not land in another one's slot. The record has to be
// taken after the dispatch and checked for null before it is read.
imsCommonStruc::Request CommonConfigRequest() {
  imsCommonStruc::Request request;
  request.set_reqid(imsCommonStruc::ID_UPDATE_COMMON_CONFIG);
  return request;
}

// The text fields get distinct values, so two swapped string arguments show up as mismatches in
// the record. The password is a parameter because some tests need a particular one, such as one
// with a zero byte inside or one to search the log for.
void FillXdm(CommonConfig::XDMConfig* xdm, const std::string& password) {
  xdm->set_enabled(true);
  xdm->set_httpusername("xdm-user");
  xdm->set_httppasswd(password);
  xdm->set_xcaprooturi("https://xcap.example.net/root");
  xdm->set_authproxyserver("proxy.example.net");
  xdm->set_authproxyport(0x80000443u);
  xdm->set_bsfserver("bsf.example.net");
  xdm->set_bsfserverport(8443);
  xdm->set_useragent("orvd-xdm/2");
  xdm->set_mno(imsCommonStruc::MNO_57);
  xdm->set_impu("sip:+15550100@ims.example.net");
  xdm->set_impi("15550100@private.example.net");
  xdm->set_enablegba(false);
}

class CommonConfigTest : public StackFixture {};

// The seven sub-configurations in the order the stack wants their setters called.
struct SubConfig {
  const char* setter;
  // Calling a mutable_ accessor is enough to mark a sub-message as present, even if no field in it
  // is set afterwards.
  std::function<void(CommonConfig*)> makePresent;  // present and empty
};

// The position in this table has two uses: it is the row's bit in the test's mask and its place in
// the expected call list. With mask 0x11, bits 0 and 4 are set, so the expected calls are
// SetXDMConfig and then SetSrvccConfig. Moving a row changes the order the test demands.
const SubConfig kStackOrder[] = {
    {"SetXDMConfig", [](CommonConfig* c) { c->mutable_xdmconfig(); }},
    {"SetRegiConfig", [](CommonConfig* c) { c->mutable_regiconfig(); }},
    {"SetSSConfig", [](CommonConfig* c) { c->mutable_ssconfig(); }},
    {"SetCallConfig", [](CommonConfig* c) { c->mutable_callconfig(); }},
    {"SetSrvccConfig", [](CommonConfig* c) { c->mutable_srvccconfig(); }},
    {"SetRcsConfig", [](CommonConfig* c) { c->mutable_rcsconfig(); }},
    {"SetFeatureConfig", [](CommonConfig* c) { c->mutable_featureconfig(); }},
};

// Goes through all 128 subsets of the seven sub-configurations, so a setter that wrongly depends
// on another sub-configuration is found. Mask 0 is a common-config message that is present but
// holds none of them; it must still give a record, with an empty call list.
TEST_F(CommonConfigTest, CallsExactlyTheSettersOfThePresentSubConfigurationsInTheStackOrder) {
  const size_t count = sizeof kStackOrder / sizeof kStackOrder[0];
  for (unsigned mask = 0; mask < (1u << count); ++mask) {
    imsCommonStruc::Request request = CommonConfigRequest();
    CommonConfig* config = request.mutable_requestupdatecommonconfig();
    std::vector<std::string> expected;
    // Made present in reverse, so that the order of the calls cannot come from the order of the making.
    for (size_t i = count; i-- > 0;) {
      // The loop condition compares first and decrements after, so i runs from 6 down to 0 here
      // and the unsigned counter is not used once it has wrapped.
      if (mask & (1u << i)) kStackOrder[i].makePresent(config);
    }
    for (size_t i = 0; i < count; ++i) {
      if (mask & (1u << i)) expected.push_back(kStackOrder[i].setter);
    }
    // The token differs for each mask, from 0x5000 to 0x507f, so a record left from an earlier
    // round would fail the token check.
    Dispatch(request, 0x5000 + mask);

    SCOPED_TRACE("mask " + std::to_string(mask));
    uint32_t token = 0;
    std::unique_ptr<ConfigData> record = TakeOnlyRecord<ConfigData>(&token);
    // ASSERT_TRUE leaves the test on a null record; the lines below dereference it.
    ASSERT_TRUE(record);
    EXPECT_EQ(token, 0x5000 + mask);
    EXPECT_EQ(record->GetId(), 101);
    EXPECT_EQ(record->reserved, -1);
    EXPECT_EQ(record->setterCalls, expected);
  }
}

TEST_F(CommonConfigTest, SrvccAndXdmAloneCallXdmFirstThenSrvcc) {
  imsCommonStruc::Request request = CommonConfigRequest();
  // Srvcc is filled in before Xdm, yet SetXDMConfig is expected first: the order in which a
  // request was filled must not matter.
  request.mutable_requestupdatecommonconfig()->mutable_srvccconfig()->set_version(3);
  FillXdm(request.mutable_requestupdatecommonconfig()->mutable_xdmconfig(), "pw");
  Dispatch(request);
  std::unique_ptr<ConfigData> record = TakeOnlyRecord<ConfigData>();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->setterCalls, (std::vector<std::string>{"SetXDMConfig", "SetSrvccConfig"}));
  EXPECT_EQ(record->srvccVersion, 3);
}

// The common-config message is left out altogether, unlike mask 0 above, where it is present and
// empty. Both must give a record with id 101, the caller's token and no setter call, so a request
// without content is not dropped.
TEST_F(CommonConfigTest, WithoutItsSubMessageSendsTheRecordWithNoSetterCalled) {
  imsCommonStruc::Request request = CommonConfigRequest();
  // Another request's sub-message is not read.
  request.mutable_requestupdateqaxconfig()->set_handle(4);
  Dispatch(request, 77);
  uint32_t token = 0;
  std::unique_ptr<ConfigData> record = TakeOnlyRecord<ConfigData>(&token);
  ASSERT_TRUE(record);
  EXPECT_EQ(token, 77u);
  EXPECT_EQ(record->GetId(), 101);
  EXPECT_TRUE(record->setterCalls.empty());
  ExpectLog({{ANDROID_LOG_INFO, "DispatchUpdateCommonConfig()"}});
}

TEST_F(CommonConfigTest, EveryNumberStringAndMapReachesItsSlot) {
  imsCommonStruc::Request request = CommonConfigRequest();
  CommonConfig* config = request.mutable_requestupdatecommonconfig();
  // A zero byte in the password: the whole value reaches the stack.
  const std::string password("pa\0ss-word", 10);
  // The password is built with an explicit length of 10. Without it the std::string constructor
  // would stop at the zero byte and keep just "pa", and the test could not tell a cut value from a
  // whole one.
  FillXdm(config->mutable_xdmconfig(), password);

  CommonConfig::RegiConfig* regi = config->mutable_regiconfig();
  regi->set_imei("35-209900-176148-1");
  regi->set_supported("path,gruu");
  regi->set_privacy("id;header");

  CommonConfig::SSConfig* ss = config->mutable_ssconfig();
  ss->set_mediatype(0xfffffffeu);
  ss->set_ipversion(6);
  // The key cfu comes twice, with rule-1 and rule-3. The record's map holds one value for a key,
  // so this input shows whether the first or the last one wins.
  for (auto [key, value] : {std::pair{"cfu", "rule-1"}, {"cfb", "rule-2"}, {"cfu", "rule-3"}}) {
    CommonConfig::SSConfig::Pair* pair = ss->add_ruleid();
    pair->set_key(key);
    pair->set_value(value);
  }

  config->mutable_srvccconfig()->set_version(0x80000002u);

  CommonConfig::RcsConfig* rcs = config->mutable_rcsconfig();
  rcs->set_rcsftchunksize(65536);
  rcs->set_rcsishchunksize(0x90000001u);
  rcs->set_confuri("sip:conf-factory@rcs.example.net");
  rcs->set_downloadspath("/data/rcs/downloads");
  rcs->set_exploderuri("sip:exploder@rcs.example.net");
  rcs->set_pagermodesizelimit(1300);

  CommonConfig::FeatureConfig* feature = config->mutable_featureconfig();
  // This pair gets no key, so its key reads as the empty string, which is an ordinary map key. The
  // last pair below has no key either and therefore collides with this one.
  feature->add_lmqfeature()->set_value("no key");
  CommonConfig::FeatureConfig::Pair* pair = feature->add_lmqfeature();
  pair->set_key("volte");
  pair->set_value("on");
  feature->add_lmqfeature()->set_value("second empty key");

  Dispatch(request);
  std::unique_ptr<ConfigData> record = TakeOnlyRecord<ConfigData>();
  ASSERT_TRUE(record);

  EXPECT_EQ(record->xdmHttpUserName, "xdm-user");
  EXPECT_EQ(record->xdmHttpPasswd, password);
  EXPECT_EQ(record->xdmXcapRootUri, "https://xcap.example.net/root");
  EXPECT_EQ(record->xdmAuthProxyServer, "proxy.example.net");
  // The port has its top bit set, so the record's value is cast to uint32_t and the check is that
  // the 32 bits arrive unchanged.
  EXPECT_EQ(static_cast<uint32_t>(record->xdmAuthProxyPort), 0x80000443u);
  EXPECT_EQ(record->xdmBsfServer, "bsf.example.net");
  EXPECT_EQ(record->xdmBsfServerPort, 8443);
  EXPECT_EQ(record->xdmUserAgent, "orvd-xdm/2");
  EXPECT_EQ(record->xdmMno, 57);
  EXPECT_EQ(record->xdmImpu, "sip:+15550100@ims.example.net");
  EXPECT_EQ(record->xdmImpi, "15550100@private.example.net");

  EXPECT_EQ(record->regiImei, "35-209900-176148-1");
  EXPECT_EQ(record->regiSupported, "path,gruu");
  EXPECT_EQ(record->regiPrivacy, "id;header");

  EXPECT_EQ(static_cast<uint32_t>(record->ssMediaType), 0xfffffffeu);
  EXPECT_EQ(record->ssIpVersion, 6);
  // The first value of a repeated key stays: cfu keeps rule-1 and rule-3 is dropped.
  EXPECT_EQ(record->ssRuleIds, (StringMap{{"cfb", "rule-2"}, {"cfu", "rule-1"}}));

  EXPECT_EQ(static_cast<uint32_t>(record->srvccVersion), 0x80000002u);

  EXPECT_EQ(record->rcs.rcsFtChunkSize, 65536u);
  EXPECT_EQ(record->rcs.rcsIshChunkSize, 0x90000001u);
  EXPECT_EQ(record->rcs.confUri, "sip:conf-factory@rcs.example.net");
  EXPECT_EQ(record->rcs.downloadsPath, "/data/rcs/downloads");
  EXPECT_EQ(record->rcs.exploderUri, "sip:exploder@rcs.example.net");
  EXPECT_EQ(record->rcs.pagerModeSizeLimit, 1300u);

  // Three pairs went in and two remain, by the same rule as for the repeated cfu: the later value
  // for the empty key is dropped.
  EXPECT_EQ(record->features, (StringMap{{"", "no key"}, {"volte", "on"}}));
}

// Each flag set alone, every other flag false: a flag that lands in another slot shows in that slot.
struct FlagCase {
  const char* name;
  // Turns one flag on and leaves the others as they are, so ClearFlags has to run before it.
  std::function<void(CommonConfig*)> setOnly;
  std::function<bool(const ConfigData&)> read;
};

// Writes false to the flags instead of leaving them unset, because CallWaiting and
// IsConfSubscribeEnabled default to true and would otherwise read as on in the other rows. The
// mutable_ calls also make the Xdm, SS, Call and Rcs messages present, so their setters run. A
// flag added to kFlags needs a line here too if it defaults to true.
void ClearFlags(CommonConfig* c) {
  CommonConfig::XDMConfig* xdm = c->mutable_xdmconfig();
  xdm->set_enabled(false);
  xdm->set_enablegba(false);
  CommonConfig::SSConfig* ss = c->mutable_ssconfig();
  ss->set_callwaiting(false);
  ss->set_supporttls(false);
  ss->set_ssmode(false);
  ss->set_sscbmode(false);
  ss->set_supportmultidns(false);
  ss->set_supportretry(false);
  ss->set_supportcpelement(false);
  ss->set_supportsselement(false);
  ss->set_supportsimservsretry(false);
  c->mutable_callconfig()->set_ttysessionrequired(false);
  CommonConfig::RcsConfig* rcs = c->mutable_rcsconfig();
  rcs->set_ismsrpcema(false);
  rcs->set_isconfsubscribeenabled(false);
  rcs->set_isclosedgroupchat(false);
}

// A row pairs a flag's request setter with the record member it must reach. The pairing is written
// by hand, so both lambdas of a row have to name the same flag or the test would demand a mix-up.
const FlagCase kFlags[] = {
    {"XDM Enabled", [](CommonConfig* c) { c->mutable_xdmconfig()->set_enabled(true); },
     [](const ConfigData& r) { return r.xdmEnabled; }},
    {"XDM EnableGba", [](CommonConfig* c) { c->mutable_xdmconfig()->set_enablegba(true); },
     [](const ConfigData& r) { return r.xdmEnableGba; }},
    {"SS CallWaiting", [](CommonConfig* c) { c->mutable_ssconfig()->set_callwaiting(true); },
     [](const ConfigData& r) { return r.ssCallWaiting; }},
    {"SS SupportTls", [](CommonConfig* c) { c->mutable_ssconfig()->set_supporttls(true); },
     [](const ConfigData& r) { return r.ssSupportTls; }},
    {"SS SsMode", [](CommonConfig* c) { c->mutable_ssconfig()->set_ssmode(true); },
     [](const ConfigData& r) { return r.ssMode; }},
    {"SS SsCbMode", [](CommonConfig* c) { c->mutable_ssconfig()->set_sscbmode(true); },
     [](const ConfigData& r) { return r.ssCbMode; }},
    {"SS SupportMultidns", [](CommonConfig* c) { c->mutable_ssconfig()->set_supportmultidns(true); },
     [](const ConfigData& r) { return r.ssSupportMultidns; }},
    {"SS SupportRetry", [](CommonConfig* c) { c->mutable_ssconfig()->set_supportretry(true); },
     [](const ConfigData& r) { return r.ssSupportRetry; }},
    {"SS SupportCpElement", [](CommonConfig* c) { c->mutable_ssconfig()->set_supportcpelement(true); },
     [](const ConfigData& r) { return r.ssSupportCpElement; }},
    {"SS SupportSsElement", [](CommonConfig* c) { c->mutable_ssconfig()->set_supportsselement(true); },
     [](const ConfigData& r) { return r.ssSupportSsElement; }},
    {"SS SupportSimservsRetry", [](CommonConfig* c) { c->mutable_ssconfig()->set_supportsimservsretry(true); },
     [](const ConfigData& r) { return r.ssSupportSimservsRetry; }},
    {"Call TtySessionRequired", [](CommonConfig* c) { c->mutable_callconfig()->set_ttysessionrequired(true); },
     [](const ConfigData& r) { return r.callTtySessionRequired; }},
    {"RCS IsMsrpCema", [](CommonConfig* c) { c->mutable_rcsconfig()->set_ismsrpcema(true); },
     [](const ConfigData& r) { return r.rcs.isMsrpCema; }},
    {"RCS IsConfSubscribeEnabled",
     [](CommonConfig* c) { c->mutable_rcsconfig()->set_isconfsubscribeenabled(true); },
     [](const ConfigData& r) { return r.rcs.isConfSubscribeEnabled; }},
    {"RCS IsClosedGroupChat", [](CommonConfig* c) { c->mutable_rcsconfig()->set_isclosedgroupchat(true); },
     [](const ConfigData& r) { return r.rcs.isClosedGroupChat; }},
};

// Makes fifteen rounds of fifteen comparisons. If SupportTls and SsMode were swapped, the
// SupportTls round would fail twice: ssSupportTls would be false and ssMode true.
TEST_F(CommonConfigTest, EachFlagLandsInItsOwnSlot) {
  for (const FlagCase& on : kFlags) {
    SCOPED_TRACE(on.name);
    imsCommonStruc::Request request = CommonConfigRequest();
    ClearFlags(request.mutable_requestupdatecommonconfig());
    on.setOnly(request.mutable_requestupdatecommonconfig());
    Dispatch(request);
    std::unique_ptr<ConfigData> record = TakeOnlyRecord<ConfigData>();
    ASSERT_TRUE(record);
    for (const FlagCase& flag : kFlags) {
      // Both loops take references into the same array, so equal addresses mean the same row. If a
      // loop made copies, the addresses would differ and even the flag under test would be
      // expected false.
      EXPECT_EQ(flag.read(*record), &flag == &on) << flag.name;
    }
  }
}

// A field of length zero still counts as present, so all seven setters run and pass on what unset
// fields read as. The bytes go through parsing, so this covers the defaults as they stand after
// intake.
TEST_F(CommonConfigTest, PresentButEmptySubConfigurationsPassTheirDefaultsOffTheWire) {
  // Reqid 101, then field 2 holding fields 1, 2, 4, 5, 6, 7 and 8, each present with no content; the required
  // fields inside them are absent, and intake dispatches whatever was parsed.
  DispatchWire(Var(1, 101) +
               Len(2, Len(1, "") + Len(2, "") + Len(4, "") + Len(5, "") + Len(6, "") + Len(7, "") + Len(8, "")));
  std::unique_ptr<ConfigData> record = TakeOnlyRecord<ConfigData>();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->setterCalls,
            (std::vector<std::string>{"SetXDMConfig", "SetRegiConfig", "SetSSConfig", "SetCallConfig",
                                      "SetSrvccConfig", "SetRcsConfig", "SetFeatureConfig"}));

  EXPECT_FALSE(record->xdmEnabled);
  EXPECT_EQ(record->xdmHttpUserName, "");
  EXPECT_EQ(record->xdmHttpPasswd, "");
  EXPECT_EQ(record->xdmAuthProxyPort, 0);
  EXPECT_EQ(record->xdmBsfServerPort, 0);
  EXPECT_EQ(record->xdmMno, 0);
  EXPECT_FALSE(record->xdmEnableGba);

  EXPECT_EQ(record->regiImei, "");
  EXPECT_EQ(record->regiSupported, "");
  EXPECT_EQ(record->regiPrivacy, "");

  // CallWaiting defaults to true; every other flag to false.
  EXPECT_TRUE(record->ssCallWaiting);
  // The flags are joined into one check, so a failure tells that one of them is on but not which.
  EXPECT_FALSE(record->ssSupportTls || record->ssMode || record->ssCbMode || record->ssSupportMultidns ||
               record->ssSupportRetry || record->ssSupportCpElement || record->ssSupportSsElement ||
               record->ssSupportSimservsRetry);
  EXPECT_EQ(record->ssMediaType, 0);
  EXPECT_EQ(record->ssIpVersion, 0);
  EXPECT_TRUE(record->ssRuleIds.empty());

  EXPECT_FALSE(record->callTtySessionRequired);
  EXPECT_EQ(record->srvccVersion, 0);

  // IsConfSubscribeEnabled defaults to true; every other member to 0, false or empty.
  EXPECT_TRUE(record->rcs.isConfSubscribeEnabled);
  EXPECT_EQ(record->rcs.rcsFtChunkSize, 0u);
  EXPECT_EQ(record->rcs.rcsIshChunkSize, 0u);
  EXPECT_EQ(record->rcs.confUri, "");
  EXPECT_FALSE(record->rcs.isMsrpCema);
  EXPECT_EQ(record->rcs.downloadsPath, "");
  EXPECT_FALSE(record->rcs.isClosedGroupChat);
  EXPECT_EQ(record->rcs.exploderUri, "");
  EXPECT_EQ(record->rcs.pagerModeSizeLimit, 0u);

  EXPECT_TRUE(record->features.empty());
}

// A proto2 parser puts an unknown enum number among the unknown fields; the field then counts as
// unset and reads as its default, 0. So 105 arrives as 105, while 106 and 200 both arrive as 0.
// The numbers are sent as wire bytes because the generated setter takes the enum type.
TEST_F(CommonConfigTest, AnOperatorCodeOutsideItsEnumReachesTheStackAsZero) {
  struct MnoCase {
    const char* name;
    uint64_t mno;  // the value of XDMConfig field 10 on the wire
    int expected;
  };
  const MnoCase cases[] = {
      {"105, the last code", 105, 105},
      {"106, one past it", 106, 0},
      {"200", 200, 0},
  };
  for (const MnoCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Reqid 101, XdmConfig (2) { HttpUserName (2) "u", Mno (10) }: the user name shows that the rest of the
    // message is read.
    DispatchWire(Var(1, 101) + Len(2, Len(2, Len(2, "u") + Var(10, c.mno))));
    std::unique_ptr<ConfigData> record = TakeOnlyRecord<ConfigData>();
    ASSERT_TRUE(record);
    // The sub-configuration stays present even when its operator code was set aside, so its setter
    // is still called.
    EXPECT_EQ(record->setterCalls, std::vector<std::string>{"SetXDMConfig"});
    EXPECT_EQ(record->xdmHttpUserName, "u");
    EXPECT_EQ(record->xdmMno, c.expected);
  }
}

// A high level brings out lines that depend on it, and the entry line alone may appear. The
// password is a distinctive string, so a match in the log could not be a coincidence.
TEST_F(CommonConfigTest, LogsOnlyItsEntryLineEvenAtTheHighestLogLevel) {
  logLevel = 1000;
  imsCommonStruc::Request request = CommonConfigRequest();
  FillXdm(request.mutable_requestupdatecommonconfig()->mutable_xdmconfig(), "Pw-Never-Logged-81");
  request.mutable_requestupdatecommonconfig()->mutable_regiconfig()->set_imei("35-209900-176148-1");
  Dispatch(request);
  // The record itself is not examined, but it must exist: a log without the password proves little
  // if the request never got through.
  ASSERT_TRUE(TakeOnlyRecord<ConfigData>());
  EXPECT_FALSE(log_.AnyLineHolds("Pw-Never-Logged-81"));
  ExpectLog({{ANDROID_LOG_INFO, "DispatchUpdateCommonConfig()"}});
}

// Pairs a label with a function that sends a request carrying the given sentinel as its password.
// The lambda has no fixture object, so it calls Dispatch as a static member through the class
// name.
const SecretRow kXdmPassword("101 RequestUpdateCommonConfig.XdmConfig.HttpPasswd", [](const std::string& sentinel) {
  imsCommonStruc::Request request = CommonConfigRequest();
  FillXdm(request.mutable_requestupdatecommonconfig()->mutable_xdmconfig(), sentinel);
  CommonConfigTest::Dispatch(request, 9);
});

class QaxConfigTest : public StackFixture {};

// Runs a small handle with true and one above 2^31 with false, so a fixed setting or a lost top
// bit fails in one of the rounds. As a signed 32-bit number 0x80000005 is -2147483643, hence the
// cast in the handle check.
TEST_F(QaxConfigTest, PassesTheHandleAndTheSetting) {
  struct QaxCase {
    uint32_t handle;
    bool setting;
  };
  for (const QaxCase& c : {QaxCase{0x2c, true}, QaxCase{0x80000005u, false}}) {
    imsCommonStruc::Request request;
    request.set_reqid(imsCommonStruc::ID_UPDATE_QAX_CONFIG);
    request.mutable_requestupdateqaxconfig()->set_handle(c.handle);
    request.mutable_requestupdateqaxconfig()->set_qaxconfig(c.setting);
    Dispatch(request, 0x110a);

    uint32_t token = 0;
    std::unique_ptr<QaxConfigData> record = TakeOnlyRecord<QaxConfigData>(&token);
    ASSERT_TRUE(record);
    EXPECT_EQ(token, 0x110au);
    EXPECT_EQ(record->GetId(), 110);
    EXPECT_EQ(record->reserved, -1);
    EXPECT_EQ(static_cast<uint32_t>(record->handle), c.handle);
    EXPECT_EQ(record->qaxConfig, c.setting);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchUpdateQaxConfig()"}});
  }
}

// With no message to read from, the record still goes out and carries handle 0 and false, the same
// values an explicit zero and false would give.
TEST_F(QaxConfigTest, WithoutItsSubMessagePassesHandleZeroAndFalse) {
  imsCommonStruc::Request request;
  request.set_reqid(imsCommonStruc::ID_UPDATE_QAX_CONFIG);
  Dispatch(request);
  std::unique_ptr<QaxConfigData> record = TakeOnlyRecord<QaxConfigData>();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->GetId(), 110);
  EXPECT_EQ(record->handle, 0);
  EXPECT_FALSE(record->qaxConfig);
  ExpectLog({{ANDROID_LOG_INFO, "DispatchUpdateQaxConfig()"}});
}

}  // namespace
