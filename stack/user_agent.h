// Records of the user-agent services: the profile record of request 102 with its timers and media
// configuration. (Request 103 carries a generic record.)
#pragma once

#include <string>
#include <vector>

#include "ImsData.h"

// The stack's user-agent profile record of request 102. The daemon builds it with the constructor, completes
// it with SetTimer and, when the request carries a media configuration, SetMediaConfig, then hands it to the
// stack. The stack library defines the constructor and both setters; the daemon reads no member. The members
// below hold one copy of every argument (the string and list arguments are the caller's own objects).
class UAProfileData : public ImsData {
 public:
  // Arguments are matched by position alone. pdn, impu, impi, password and domain are five strings
  // in a row, and bool and int convert into each other silently, so a swapped or shifted argument
  // can still compile. serviceList and featureTagList are non-const references, so the caller must
  // pass named vectors; a temporary does not bind.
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
  // Overrides a virtual base destructor, so deleting the record through an ImsData pointer also
  // releases the strings and vectors held here.
  ~UAProfileData() override;

  // Takes fifteen values of one type, so the compiler cannot notice two of them swapped. The order
  // is 1, 2, 4, then A to K, then Ts; there is no timer 3, so the third argument is timer4.
  void SetTimer(unsigned int timer1, unsigned int timer2, unsigned int timer4, unsigned int timerA,
                unsigned int timerB, unsigned int timerC, unsigned int timerD, unsigned int timerE,
                unsigned int timerF, unsigned int timerG, unsigned int timerH, unsigned int timerI,
                unsigned int timerJ, unsigned int timerK, unsigned int timerTs);

  // Sets audio, DTMF, video and EVS values in one call; there is no setter for a part. Types
  // differ between similar arguments: audioAs, audioRs and audioRr are text while videoAs, videoRs
  // and videoRr are numbers. Neighbours such as h264VgaPayload and h264VgalPayload share a type,
  // so exchanging them compiles without a warning.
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
  // The library's constructor and setters write these members at the offsets this declaration
  // gives them, and the daemon allocates the object with the size it gives. Adding, removing,
  // reordering or retyping a member therefore needs both sides built from the same declaration.
  std::string interfaceName;
  int netId;
  std::string pdn;
  std::string impu;
  std::string impi;
  // Authentication material, held as plain text for as long as the record lives; keep it out of
  // logs and dumps.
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
  // Separate from wifiPreConditionEnabled further down: the record can hold any combination of the
  // two flags.
  bool isPrecondEnabled;
  bool isPrecondInitialSendrecv;
  // In SIP session timers the interval must not be below the minimum, here minse. Two plain ints
  // do not enforce that: 90 here with 1800 in minse is a pair the types accept.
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
  // In SIP a registrar ties a GRUU to the device's instance identifier, so this flag depends on
  // instanceId being filled in.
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
  // A vector of its own, so changes the caller makes to its list after construction do not reach
  // the record.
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
  // Matches no argument of SetTimer; the pairing with the arguments ends at timerTs. The timers
  // alone cannot tell an untouched record from one that was given fifteen zeros.
  int setTimerCalls = 0;

  // The media configuration, in SetMediaConfig's argument order; zero, false or empty until it is called.
  unsigned int audioPort = 0;
  bool isAmrOctecAlign = false;
  std::string audioCodec;
  unsigned int dtmfMode = 0;
  // Text, as are the next two, so unset is an empty string here but 0 in videoAs, videoRs and
  // videoRr.
  std::string audioAs;
  std::string audioRs;
  std::string audioRr;
  std::string amrModeChangeCapability;
  std::string amrMaxRed;
  std::string amrMode;
  std::string amrWbMode;
  // An RTP payload type has seven bits, so only 0 to 127 fit in a packet, though the type here
  // accepts more. The initial 0 is itself a valid payload type, so it does not prove that the
  // value is unset.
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
  // Feedback and encryption are independent flags for each medium, giving four combinations: both
  // true corresponds to RTP/SAVPF, both false to RTP/AVP. Audio and video may differ.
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
  // The EVS values below are stored separately from this flag, so they can be filled in while it
  // is false.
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
  // The one number among the EVS strings, and signed, unlike the other payload members.
  int evsPayload = 0;
  std::string evsDefaultBandwidth;
  std::string evsDefaultBitrate;
  bool enableRtcpOnActiveCall = false;
  bool enableAvSync = false;
  // Matches no argument of SetMediaConfig. A request without a media configuration skips that
  // call, which leaves the whole group at its initial values.
  int setMediaConfigCalls = 0;
};
