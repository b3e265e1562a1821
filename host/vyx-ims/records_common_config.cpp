// The stand-in's side of the configuration requests: the common-configuration record keeps every argument
// of every setter, and both requests are answered with the general response.
#include "host/vyx-ims/stand_in.h"
#include "stack/common_config.h"

// Records what the daemon configures: each setter first appends its own name to setterCalls, then
// stores its arguments in fields prefixed for that setter. The names stay in call order, repeats
// included, while the fields hold just the values of the latest call. setterCalls is therefore
// what tells a setter that ran with default-looking values from one that never ran.
ConfigData::ConfigData(int recordId) : ImsData(recordId) {}

ConfigData::~ConfigData() {}

void ConfigData::SetXDMConfig(bool enabled, const std::string& httpUserName, const std::string& httpPasswd,
                              const std::string& xcapRootUri, const std::string& authProxyServer,
                              int authProxyPort, const std::string& bsfServer, int bsfServerPort,
                              const std::string& userAgent, int mno, const std::string& impu,
                              const std::string& impi, bool enableGba) {
  // The name is a plain literal, so it has to be changed together with the method if that is
  // renamed.
  setterCalls.push_back("SetXDMConfig");
  xdmEnabled = enabled;
  xdmHttpUserName = httpUserName;
  xdmHttpPasswd = httpPasswd;
  xdmXcapRootUri = xcapRootUri;
  xdmAuthProxyServer = authProxyServer;
  xdmAuthProxyPort = authProxyPort;
  xdmBsfServer = bsfServer;
  xdmBsfServerPort = bsfServerPort;
  xdmUserAgent = userAgent;
  xdmMno = mno;
  xdmImpu = impu;
  xdmImpi = impi;
  xdmEnableGba = enableGba;
}

void ConfigData::SetRegiConfig(const std::string& imei, const std::string& supported,
                               const std::string& privacy) {
  setterCalls.push_back("SetRegiConfig");
  regiImei = imei;
  regiSupported = supported;
  regiPrivacy = privacy;
}

// Bools and ints convert to each other silently, so a swapped pair of arguments still compiles;
// keep this order in step with the declaration and the callers.
void ConfigData::SetSSConfig(bool callWaiting, bool supportTls, bool mode, bool cbMode, int mediaType,
                             int ipVersion, bool supportMultidns, bool supportRetry, bool supportCpElement,
                             bool supportSsElement, bool supportSimservsRetry,
                             std::map<std::string, std::string> ruleIds) {
  setterCalls.push_back("SetSSConfig");
  ssCallWaiting = callWaiting;
  ssSupportTls = supportTls;
  ssMode = mode;
  ssCbMode = cbMode;
  ssMediaType = mediaType;
  ssIpVersion = ipVersion;
  ssSupportMultidns = supportMultidns;
  ssSupportRetry = supportRetry;
  ssSupportCpElement = supportCpElement;
  ssSupportSsElement = supportSsElement;
  ssSupportSimservsRetry = supportSimservsRetry;
  // The map was taken by value, so it can be moved from; ruleIds must not be read after this.
  ssRuleIds = std::move(ruleIds);
}

void ConfigData::SetCallConfig(bool ttySessionRequired) {
  setterCalls.push_back("SetCallConfig");
  callTtySessionRequired = ttySessionRequired;
}

void ConfigData::SetSrvccConfig(int version) {
  setterCalls.push_back("SetSrvccConfig");
  srvccVersion = version;
}

void ConfigData::SetRcsConfig(const RcsConfig& rcsConfig) {
  setterCalls.push_back("SetRcsConfig");
  rcs = rcsConfig;
}

void ConfigData::SetFeatureConfig(std::map<std::string, std::string> featureMap) {
  setterCalls.push_back("SetFeatureConfig");
  features = std::move(featureMap);
}

namespace {
// The comma expression registers requests 101 and 110, then yields true; the flag exists to run
// that call during static initialization.
[[maybe_unused]] const bool g_registered = (vyxstandin::RegisterGeneralAnswers({101, 110}), true);
}  // namespace
