// Records of the registration and network services: what their request handlers build for the stack and
// what the stack hands their builders.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ImsData.h"

// User agent: creation with its profile, timers and media configuration.


// Registration and authentication.


// Common configuration, QAX configuration, access network, location, feature tags and bearer events.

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

// Request 600: the access network information value and the one before it.
class PaniData : public ImsData {
 public:
  PaniData(int recordId, int handle, const std::string& pani, const std::string& lastPani);
  ~PaniData() override;

  int handle;
  std::string pani;
  std::string lastPani;
};

// Request 601: the device's location, every element as text, in the order of the constructor.
class GeolocationData : public ImsData {
 public:
  GeolocationData(int recordId, int handle, std::string latitude, std::string longitude, std::string altitude,
                  std::string accuracy, std::string providerType, std::string retentionExpires,
                  std::string srsName, std::string radiusUom, std::string os, std::string deviceId,
                  std::string country, std::string a1, std::string a3, std::string a6, std::string hno,
                  std::string pc, std::string locationTime);
  ~GeolocationData() override;

  int handle;
  std::string latitude;
  std::string longitude;
  std::string altitude;
  std::string accuracy;
  std::string providerType;
  std::string retentionExpires;
  std::string srsName;
  std::string radiusUom;
  std::string os;
  std::string deviceId;
  std::string country;
  std::string a1;
  std::string a3;
  std::string a6;
  std::string hno;
  std::string pc;
  std::string locationTime;
};

// Notification 10010: a change of the route table. The member order differs from the message's.
class RouteTableData : public ImsData {
 public:
  RouteTableData(int recordId, int handle, int operation, const std::string& address);
  ~RouteTableData() override;

  int handle;
  int operation;
  std::string address;
};

// Notification 10016: an event of a dedicated bearer.
class DedicatedBearerData : public ImsData {
 public:
  DedicatedBearerData(int recordId, int handle, int session, int qci, int bearerState);
  ~DedicatedBearerData() override;

  int handle;
  int session;
  int qci;
  int bearerState;
};

// Notification 10017: an event of the RRC connection.
class RrcConnectionData : public ImsData {
 public:
  RrcConnectionData(int recordId, int event);
  ~RrcConnectionData() override;

  int event;
};


// DNS queries, alarms, certificate checks, SIP dialogs and diagnostics reports.

