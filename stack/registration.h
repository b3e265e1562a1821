// Records of registration and authentication: what their request handlers build for the stack and what the
// stack hands their builders.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "ImsData.h"

// Request 104: the registration set-up of a user agent.
class RegiSetupData : public ImsData {
 public:
  RegiSetupData(int recordId, int handle, const std::list<std::string>& pcscfAddrList, int pcscfPort,
                const std::vector<std::string>& serviceList, int regExp, const std::vector<std::string>& impuList,
                const std::vector<unsigned int>& featureTagList, bool isExplicitDeregi,
                const std::vector<std::string>& thirdpartyFeatureList, std::string accessToken);
  ~RegiSetupData() override;

  int handle;
  std::list<std::string> pcscfAddrList;
  int pcscfPort;
  std::vector<std::string> serviceList;
  int regExp;
  std::vector<std::string> impuList;
  std::vector<unsigned int> featureTagList;
  bool isExplicitDeregi;
  std::vector<std::string> thirdpartyFeatureList;
  std::string accessToken;  // authentication material
};

// Requests 105 and 802: the answer to an AKA challenge.
class RegiAuth : public ImsData {
 public:
  // The stack's receive-manager values. The daemon passes on the number the framework echoed from the
  // challenge without naming it; the fixed underlying type makes every int a value of the type.
  enum AKA_RESP_RECV_MANAGER : int {};

  RegiAuth(int recordId, AKA_RESP_RECV_MANAGER recvMng, int handle, const std::string& auxiliary,
           const std::string& akaResp);
  ~RegiAuth() override;

  AKA_RESP_RECV_MANAGER recvMng;
  int handle;
  std::string auxiliary;  // the daemon always passes it empty; its meaning is the stack's
  std::string akaResp;    // authentication material
};

// Request 107: the public user identity a user agent is to prefer.
class UpdatePreferredImpu : public ImsData {
 public:
  UpdatePreferredImpu(int recordId, int handle, const std::string& impu);
  ~UpdatePreferredImpu() override;

  int handle;
  std::string impu;
};

// Request 108: the network is suspended (true) or back (false).
class NetworkSuspended : public ImsData {
 public:
  NetworkSuspended(int recordId, int handle, bool state);
  ~NetworkSuspended() override;

  int handle;
  bool state;
};

// Request 1300: removal of a user agent's TCP client socket.
class DeleteTcpClientSocket : public ImsData {
 public:
  DeleteTcpClientSocket(int recordId, int handle);
  ~DeleteTcpClientSocket() override;

  int handle;
};

// Notifications 10001 and 10023: the registration state of a user agent.
class RegiStatusData : public ImsData {
 public:
  RegiStatusData(int recordId, int handle, const std::vector<std::string>& serviceList, int regiType,
                 const std::vector<std::string>& impuList, int respCode, const std::string& respReason,
                 int retryAfter, int ecmpMode);
  ~RegiStatusData() override;

  int handle;
  std::vector<std::string> serviceList;
  int regiType;
  std::vector<std::string> impuList;
  int respCode;
  std::string respReason;
  int retryAfter;
  int ecmpMode;
};

// Notification 10002: an AKA challenge.
class RegiChallengeData : public ImsData {
 public:
  RegiChallengeData(int recordId, int recvMng, int handle, const std::string& nonce);
  ~RegiChallengeData() override;

  int recvMng;
  int handle;
  std::string nonce;  // authentication material
};

// Notification 10013: the outcome of a subscription.
class SubscribeStatusData : public ImsData {
 public:
  SubscribeStatusData(int recordId, int handle, int respCode, const std::string& respReason);
  ~SubscribeStatusData() override;

  int handle;
  int respCode;
  std::string respReason;
};

// One contact of notification 10007. Its state and event are numbered as the schema numbers them.
class RegInfoContactData {
 public:
  RegInfoContactData(int leading, const std::string& uri, const std::string& displayName, int state, int event,
                     int trailing);

  int leading;  // not read by the daemon
  std::string uri;
  std::string displayName;
  int state;
  int event;
  int trailing;  // not read by the daemon
};

// Notification 10007: the registration information of the user's contacts has changed.
class RegInfoData : public ImsData {
 public:
  RegInfoData(int recordId, int handle, const std::vector<RegInfoContactData>& contacts);
  ~RegInfoData() override;

  int handle;
  std::vector<RegInfoContactData> contacts;
};
