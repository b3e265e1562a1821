// Records of the registration and network services: what their request handlers build for the stack and
// what the stack hands their builders.
#pragma once

#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ImsData.h"

// User agent: creation with its profile, timers and media configuration.

// The stack's user-agent profile record of request 102. The daemon builds it with the constructor, completes
// it with SetTimer and, when the request carries a media configuration, SetMediaConfig, then hands it to the
// stack. The stack library defines the constructor and both setters; the daemon reads no member. The members
// below hold one copy of every argument (the string and list arguments are the caller's own objects).
class UAProfileData : public ImsData {
 public:
  UAProfileData(int recordId, int profileId, const std::string& interfaceName, int netId,
                const std::string& pdn, const std::string& impu, const std::string& impi,
                const std::string& password, const std::string& domain, bool isSipOutbound, int qParam,
                const std::string& transType, bool isEmergencySupport, bool isIpsec, bool isSipCompactHeader,
                const std::string& encrAlg, const std::string& authAlg, const std::string& registerAlgo,
                const std::string& prefId, const std::string& remoteUriType, bool isPrecondEnabled,
                bool isPrecondInitialSendrecv, int sessionExpires, int minse, std::string sessionRefresher,
                unsigned int mno, std::string userAgent, const std::string& displayName,
                const std::string& contactDisplayName, const std::string& instanceId,
                const std::string& realm, const std::string& imMsgTech, bool isSoftphoneEnabled, int mssSize,
                int ringbackTimer, int ringingTimer, int sipMobility, bool isEnableGruu, int audioEngineType,
                const std::string& curPani, bool isQaxConfigEnabled, bool isGcfConfigEnabled,
                bool isVqtrServiceEnabled, bool wifiPreConditionEnabled, bool isMsrpBearerUsed,
                int subscriberTimer, bool isSubscribeReg, bool useKeepAlive, const std::string& msrpTransType,
                const std::string& hostname, std::vector<std::string>& serviceList,
                std::vector<unsigned int>& featureTagList);
  ~UAProfileData() override;

  void SetTimer(unsigned int timer1, unsigned int timer2, unsigned int timer4, unsigned int timerA,
                unsigned int timerB, unsigned int timerC, unsigned int timerD, unsigned int timerE,
                unsigned int timerF, unsigned int timerG, unsigned int timerH, unsigned int timerI,
                unsigned int timerJ, unsigned int timerK, unsigned int timerTs);

  void SetMediaConfig(unsigned int audioPort, bool isAmrOctecAlign, std::string audioCodec,
                      unsigned int dtmfMode, std::string audioAs, std::string audioRs, std::string audioRr,
                      std::string amrModeChangeCapability, std::string amrMaxRed, std::string amrMode,
                      std::string amrWbMode, unsigned int amrPayload, unsigned int amrbePayload,
                      unsigned int amrWbPayload, unsigned int amrbeWbPayload, unsigned int amrOpenPayload,
                      unsigned int dtmfPayload, unsigned int dtmfWbPayload, unsigned int pTime,
                      unsigned int maxTime, std::string videoCodec, unsigned int videoPort,
                      unsigned int frameRate, std::string displayFormat, std::string packetizationMode,
                      unsigned int h264VgaPayload, unsigned int h264VgalPayload, unsigned int h264QvgaPayload,
                      unsigned int h264QvgalPayload, unsigned int h264CifPayload,
                      unsigned int h264CiflPayload, unsigned int h263QcifPayload, unsigned int videoAs,
                      unsigned int videoRs, unsigned int videoRr, bool audioAvpf, bool audioSrtp,
                      bool videoAvpf, bool videoSrtp, bool videoCapabilities, bool enableScr, int rtpTimeout,
                      int rtcpTimeout, bool audioRtcpXr, bool videoRtcpXr, bool enableEvsCodec,
                      std::string evsDiscontinuousTransmission, std::string evsDtxRecv,
                      std::string evsHeaderFull, std::string evsModeSwitch, std::string evsChannelSend,
                      std::string evsChannelRecv, std::string evsChannelAwareReceive,
                      std::string evsCodecModeRequest, std::string evsBitRateSend,
                      std::string evsBitRateReceive, std::string evsBandwidthSend,
                      std::string evsBandwidthReceive, int evsPayload, std::string evsDefaultBandwidth,
                      std::string evsDefaultBitrate, bool enableRtcpOnActiveCall, bool enableAvSync);

  // The profile, one member per constructor argument after the record id, in argument order.
  int profileId;
  std::string interfaceName;
  int netId;
  std::string pdn;
  std::string impu;
  std::string impi;
  std::string password;
  std::string domain;
  bool isSipOutbound;
  int qParam;
  std::string transType;
  bool isEmergencySupport;
  bool isIpsec;
  bool isSipCompactHeader;
  std::string encrAlg;
  std::string authAlg;
  std::string registerAlgo;
  std::string prefId;
  std::string remoteUriType;
  bool isPrecondEnabled;
  bool isPrecondInitialSendrecv;
  int sessionExpires;
  int minse;
  std::string sessionRefresher;
  unsigned int mno;
  std::string userAgent;
  std::string displayName;
  std::string contactDisplayName;
  std::string instanceId;
  std::string realm;
  std::string imMsgTech;
  bool isSoftphoneEnabled;
  int mssSize;
  int ringbackTimer;
  int ringingTimer;
  int sipMobility;
  bool isEnableGruu;
  int audioEngineType;
  std::string curPani;
  bool isQaxConfigEnabled;
  bool isGcfConfigEnabled;
  bool isVqtrServiceEnabled;
  bool wifiPreConditionEnabled;
  bool isMsrpBearerUsed;
  int subscriberTimer;
  bool isSubscribeReg;
  bool useKeepAlive;
  std::string msrpTransType;
  std::string hostname;
  std::vector<std::string> serviceList;
  std::vector<unsigned int> featureTagList;

  // The protocol timers, in SetTimer's argument order; zero until it is called.
  unsigned int timer1 = 0;
  unsigned int timer2 = 0;
  unsigned int timer4 = 0;
  unsigned int timerA = 0;
  unsigned int timerB = 0;
  unsigned int timerC = 0;
  unsigned int timerD = 0;
  unsigned int timerE = 0;
  unsigned int timerF = 0;
  unsigned int timerG = 0;
  unsigned int timerH = 0;
  unsigned int timerI = 0;
  unsigned int timerJ = 0;
  unsigned int timerK = 0;
  unsigned int timerTs = 0;
  int setTimerCalls = 0;

  // The media configuration, in SetMediaConfig's argument order; zero, false or empty until it is called.
  unsigned int audioPort = 0;
  bool isAmrOctecAlign = false;
  std::string audioCodec;
  unsigned int dtmfMode = 0;
  std::string audioAs;
  std::string audioRs;
  std::string audioRr;
  std::string amrModeChangeCapability;
  std::string amrMaxRed;
  std::string amrMode;
  std::string amrWbMode;
  unsigned int amrPayload = 0;
  unsigned int amrbePayload = 0;
  unsigned int amrWbPayload = 0;
  unsigned int amrbeWbPayload = 0;
  unsigned int amrOpenPayload = 0;
  unsigned int dtmfPayload = 0;
  unsigned int dtmfWbPayload = 0;
  unsigned int pTime = 0;
  unsigned int maxTime = 0;
  std::string videoCodec;
  unsigned int videoPort = 0;
  unsigned int frameRate = 0;
  std::string displayFormat;
  std::string packetizationMode;
  unsigned int h264VgaPayload = 0;
  unsigned int h264VgalPayload = 0;
  unsigned int h264QvgaPayload = 0;
  unsigned int h264QvgalPayload = 0;
  unsigned int h264CifPayload = 0;
  unsigned int h264CiflPayload = 0;
  unsigned int h263QcifPayload = 0;
  unsigned int videoAs = 0;
  unsigned int videoRs = 0;
  unsigned int videoRr = 0;
  bool audioAvpf = false;
  bool audioSrtp = false;
  bool videoAvpf = false;
  bool videoSrtp = false;
  bool videoCapabilities = false;
  bool enableScr = false;
  int rtpTimeout = 0;
  int rtcpTimeout = 0;
  bool audioRtcpXr = false;
  bool videoRtcpXr = false;
  bool enableEvsCodec = false;
  std::string evsDiscontinuousTransmission;
  std::string evsDtxRecv;
  std::string evsHeaderFull;
  std::string evsModeSwitch;
  std::string evsChannelSend;
  std::string evsChannelRecv;
  std::string evsChannelAwareReceive;
  std::string evsCodecModeRequest;
  std::string evsBitRateSend;
  std::string evsBitRateReceive;
  std::string evsBandwidthSend;
  std::string evsBandwidthReceive;
  int evsPayload = 0;
  std::string evsDefaultBandwidth;
  std::string evsDefaultBitrate;
  bool enableRtcpOnActiveCall = false;
  bool enableAvSync = false;
  int setMediaConfigCalls = 0;
};


// Registration and authentication.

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

// Request 106: a host name to resolve over an interface. The constructor leaves the DNS server list empty;
// the handler appends the servers to it, in order.
class DnsQueryData : public ImsData {
 public:
  DnsQueryData(int recordId, const int& handle, const std::string& interfaceName, const std::string& hostname,
               const std::string& type, const std::string& transport, const std::string& family);
  ~DnsQueryData() override;

  int handle;
  std::string interfaceName;
  std::string hostname;
  std::string type;
  std::string transport;
  std::string family;
  std::list<std::string> dnsServerList;
};

// Notification 20007: the stack's answer to a DNS query.
class DnsResponseData : public ImsData {
 public:
  DnsResponseData(int recordId, const std::string& hostname, const std::list<std::string>& addresses, int port,
                  int handle);
  ~DnsResponseData() override;

  std::string hostname;
  std::list<std::string> addresses;
  int port;
  int handle;
};

// Notification 20001: set an alarm that fires after a delay.
class AlarmData : public ImsData {
 public:
  AlarmData(int recordId, int alarmId, int delay);
  ~AlarmData() override;

  int alarmId;
  int delay;
};

// Notification 20002: cancel an alarm.
class CancelAlarmData : public ImsData {
 public:
  CancelAlarmData(int recordId, int alarmId);
  ~CancelAlarmData() override;

  int alarmId;
};

// One certificate of a chain: `length` bytes from `data`, zeros included. Owns its bytes (allocated with
// new[]), so it cannot be copied.
class CertBlob {
 public:
  CertBlob(unsigned char* data, int length);
  ~CertBlob();
  CertBlob(const CertBlob&) = delete;
  CertBlob& operator=(const CertBlob&) = delete;

  unsigned char* data;
  int length;
};

// Notification 20006: a certificate chain for the framework to verify. Owns its blobs.
class CertVerifyRequestData : public ImsData {
 public:
  CertVerifyRequestData(int recordId, const std::vector<CertBlob*>& certificates);
  ~CertVerifyRequestData() override;
  CertVerifyRequestData(const CertVerifyRequestData&) = delete;
  CertVerifyRequestData& operator=(const CertVerifyRequestData&) = delete;

  std::vector<CertBlob*> certificates;
};

// Request 1200: a complete SIP message for the stack to send.
class SendSipData : public ImsData {
 public:
  SendSipData(int recordId, int handle, const std::string& sipMessage);
  ~SendSipData() override;

  int handle;
  std::string sipMessage;
};

// The result of request 1200.
class SendSipResultData : public ImsData {
 public:
  SendSipResultData(int recordId, int handle, const std::string& sipMessage, bool success);
  ~SendSipResultData() override;

  int handle;
  std::string sipMessage;
  bool success;
};

// Notification 10003: a SIP message that passed through the stack.
class SipMessageData : public ImsData {
 public:
  SipMessageData(int recordId, int handle, int direction, int origin, const std::string& sipMessage);
  ~SipMessageData() override;

  int handle;
  int direction;
  int origin;
  std::string sipMessage;
};

// Notification 20009: a network-diagnostics report. Both groups of strings are always there; a kind of 0
// means the signalling report, any other kind the RTP report.
class QuorvexReportData : public ImsData {
 public:
  QuorvexReportData(int recordId, int handle, int kind);
  ~QuorvexReportData() override;

  int handle;
  int kind;
  // The signalling report.
  std::string origin;
  std::string callId;
  std::string cseq;
  std::string line1;
  std::string from;
  std::string to;
  std::string reason;
  std::string contents;
  // The RTP report.
  std::string rtpId;
  std::string direction;
  std::string lossRate;
  std::string delay;
  std::string jitter;
  std::string measuredPeriod;
  std::string networkState;
};

// Notification 20010: a named value the stack dumps, with its flag.
class DumpData : public ImsData {
 public:
  DumpData(int recordId, const std::string& tag, const std::string& value, bool secure);
  ~DumpData() override;

  std::string tag;
  std::string value;
  bool secure;
};

