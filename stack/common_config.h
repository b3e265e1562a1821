// Records of the common configuration (request 101) and the QAX setting (request 110).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ImsData.h"

// Request 101: the stack's common-configuration record. The daemon constructs it and calls one setter per
// sub-configuration that the request carries; string arguments and the RCS structure live only for the call,
// so the record keeps copies. The stand-in keeps every argument in the public members below, and the names
// of the setters in the order they were called, so that tests can read exactly what a handler passed.
class ConfigData : public ImsData {
 public:
  // Built by the handler and passed by const reference; the member order is the stack's layout. The three
  // numbers are 32 bits wide, filled from unsigned fields.
  struct RcsConfig {
    unsigned int rcsFtChunkSize;
    unsigned int rcsIshChunkSize;
    std::string confUri;
    bool isMsrpCema;
    std::string downloadsPath;
    bool isConfSubscribeEnabled;
    bool isClosedGroupChat;
    std::string exploderUri;
    unsigned int pagerModeSizeLimit;
  };
  static_assert(sizeof(unsigned int) == 4, "the RCS numbers are 32 bits wide");

  explicit ConfigData(int recordId);
  ~ConfigData() override;

  void SetXDMConfig(bool enabled, const std::string& httpUserName, const std::string& httpPasswd,
                    const std::string& xcapRootUri, const std::string& authProxyServer, int authProxyPort,
                    const std::string& bsfServer, int bsfServerPort, const std::string& userAgent, int mno,
                    const std::string& impu, const std::string& impi, bool enableGba);
  void SetRegiConfig(const std::string& imei, const std::string& supported, const std::string& privacy);
  void SetSSConfig(bool callWaiting, bool supportTls, bool ssMode, bool ssCbMode, int mediaType, int ipVersion,
                   bool supportMultidns, bool supportRetry, bool supportCpElement, bool supportSsElement,
                   bool supportSimservsRetry, std::map<std::string, std::string> ruleIds);
  void SetCallConfig(bool ttySessionRequired);
  void SetSrvccConfig(int version);
  void SetRcsConfig(const RcsConfig& rcsConfig);
  void SetFeatureConfig(std::map<std::string, std::string> features);

  // The setters called, by name, in call order.
  std::vector<std::string> setterCalls;

  // SetXDMConfig
  bool xdmEnabled = false;
  std::string xdmHttpUserName;
  std::string xdmHttpPasswd;
  std::string xdmXcapRootUri;
  std::string xdmAuthProxyServer;
  int xdmAuthProxyPort = 0;
  std::string xdmBsfServer;
  int xdmBsfServerPort = 0;
  std::string xdmUserAgent;
  int xdmMno = 0;
  std::string xdmImpu;
  std::string xdmImpi;
  bool xdmEnableGba = false;

  // SetRegiConfig
  std::string regiImei;
  std::string regiSupported;
  std::string regiPrivacy;

  // SetSSConfig
  bool ssCallWaiting = false;
  bool ssSupportTls = false;
  bool ssMode = false;
  bool ssCbMode = false;
  int ssMediaType = 0;
  int ssIpVersion = 0;
  bool ssSupportMultidns = false;
  bool ssSupportRetry = false;
  bool ssSupportCpElement = false;
  bool ssSupportSsElement = false;
  bool ssSupportSimservsRetry = false;
  std::map<std::string, std::string> ssRuleIds;

  // SetCallConfig
  bool callTtySessionRequired = false;

  // SetSrvccConfig
  int srvccVersion = 0;

  // SetRcsConfig
  RcsConfig rcs = {};

  // SetFeatureConfig
  std::map<std::string, std::string> features;
};

// Request 110: one on/off setting for a handle. The daemon's own record; the stack reads it by layout.
class QaxConfigData : public ImsData {
 public:
  QaxConfigData(int recordId, int handle_, bool qaxConfig_)
      : ImsData(recordId), handle(handle_), qaxConfig(qaxConfig_) {}
  ~QaxConfigData() override {}

  int handle;
  bool qaxConfig;
};
