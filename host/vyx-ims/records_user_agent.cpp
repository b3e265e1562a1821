// The stand-in's side of the user-agent requests: the profile record of request 102, which keeps a copy of
// every argument of its constructor and setters so that tests can read exactly what a handler passed, and the
// general answers of requests 102 and 103.
#include <utility>

#include "host/vyx-ims/stand_in.h"
#include "stack/user_agent.h"

// Builds a record of a user-agent profile in up to three steps and registers the general answers,
// which do not look at the record. The constructor stores identity, registration and session
// values, SetTimer the SIP timers and SetMediaConfig the codec and RTP values; the setters do not
// depend on each other's order. Values are neither checked nor converted. The last two parameters
// are non-const references, so a caller must pass named vectors, but they are only copied and the
// caller's lists stay as they were. Many neighbouring parameters share a type, so the compiler
// will not notice swapped arguments.
UAProfileData::UAProfileData(
    int recordId, int profileId_, const std::string& interfaceName_, int netId_, const std::string& pdn_,
    const std::string& impu_, const std::string& impi_, const std::string& password_,
    const std::string& domain_, bool isSipOutbound_, int qParam_, const std::string& transType_,
    bool isEmergencySupport_, bool isIpsec_, bool isSipCompactHeader_, const std::string& encrAlg_,
    const std::string& authAlg_, const std::string& registerAlgo_, const std::string& prefId_,
    const std::string& remoteUriType_, bool isPrecondEnabled_, bool isPrecondInitialSendrecv_,
    int sessionExpires_, int minse_, std::string sessionRefresher_, unsigned int mno_, std::string userAgent_,
    const std::string& displayName_, const std::string& contactDisplayName_, const std::string& instanceId_,
    const std::string& realm_, const std::string& imMsgTech_, bool isSoftphoneEnabled_, int mssSize_,
    int ringbackTimer_, int ringingTimer_, int sipMobility_, bool isEnableGruu_, int audioEngineType_,
    const std::string& curPani_, bool isQaxConfigEnabled_, bool isGcfConfigEnabled_,
    bool isVqtrServiceEnabled_, bool wifiPreConditionEnabled_, bool isMsrpBearerUsed_, int subscriberTimer_,
    bool isSubscribeReg_, bool useKeepAlive_, const std::string& msrpTransType_, const std::string& hostname_,
    std::vector<std::string>& serviceList_, std::vector<unsigned int>& featureTagList_)
    : ImsData(recordId),
      profileId(profileId_),
      interfaceName(interfaceName_),
      netId(netId_),
      pdn(pdn_),
      impu(impu_),
      impi(impi_),
      password(password_),
      domain(domain_),
      isSipOutbound(isSipOutbound_),
      qParam(qParam_),
      transType(transType_),
      isEmergencySupport(isEmergencySupport_),
      isIpsec(isIpsec_),
      isSipCompactHeader(isSipCompactHeader_),
      encrAlg(encrAlg_),
      authAlg(authAlg_),
      registerAlgo(registerAlgo_),
      prefId(prefId_),
      remoteUriType(remoteUriType_),
      isPrecondEnabled(isPrecondEnabled_),
      isPrecondInitialSendrecv(isPrecondInitialSendrecv_),
      sessionExpires(sessionExpires_),
      minse(minse_),
      sessionRefresher(std::move(sessionRefresher_)),
      mno(mno_),
      userAgent(std::move(userAgent_)),
      displayName(displayName_),
      contactDisplayName(contactDisplayName_),
      instanceId(instanceId_),
      realm(realm_),
      imMsgTech(imMsgTech_),
      isSoftphoneEnabled(isSoftphoneEnabled_),
      mssSize(mssSize_),
      ringbackTimer(ringbackTimer_),
      ringingTimer(ringingTimer_),
      sipMobility(sipMobility_),
      isEnableGruu(isEnableGruu_),
      audioEngineType(audioEngineType_),
      curPani(curPani_),
      isQaxConfigEnabled(isQaxConfigEnabled_),
      isGcfConfigEnabled(isGcfConfigEnabled_),
      isVqtrServiceEnabled(isVqtrServiceEnabled_),
      wifiPreConditionEnabled(wifiPreConditionEnabled_),
      isMsrpBearerUsed(isMsrpBearerUsed_),
      subscriberTimer(subscriberTimer_),
      isSubscribeReg(isSubscribeReg_),
      useKeepAlive(useKeepAlive_),
      msrpTransType(msrpTransType_),
      hostname(hostname_),
      serviceList(serviceList_),
      featureTagList(featureTagList_) {}

UAProfileData::~UAProfileData() {}

// All fifteen parameters are unsigned int, so only their position says which timer is which: a
// call starting with 500, 4000 puts 500 in timer1 and 4000 in timer2. A second call overwrites
// every timer of the first.
void UAProfileData::SetTimer(unsigned int timer1_, unsigned int timer2_, unsigned int timer4_,
                             unsigned int timerA_, unsigned int timerB_, unsigned int timerC_,
                             unsigned int timerD_, unsigned int timerE_, unsigned int timerF_,
                             unsigned int timerG_, unsigned int timerH_, unsigned int timerI_,
                             unsigned int timerJ_, unsigned int timerK_, unsigned int timerTs_) {
  timer1 = timer1_;
  timer2 = timer2_;
  timer4 = timer4_;
  timerA = timerA_;
  // SIP defines timer B as 64 times T1 by default, but nothing is worked out here: the member
  // holds what the caller passed, even if it does not fit timer1.
  timerB = timerB_;
  timerC = timerC_;
  timerD = timerD_;
  timerE = timerE_;
  timerF = timerF_;
  timerG = timerG_;
  timerH = timerH_;
  timerI = timerI_;
  timerJ = timerJ_;
  timerK = timerK_;
  timerTs = timerTs_;
  // The count shows that the setter was called even if every value passed equals what the members
  // held before. Two calls raise it by two and leave the values of the second.
  ++setTimerCalls;
}

// Strings come by value and are moved into the members, so a caller's own string is not touched. A
// new setting needs the same place in the declaration, in this list and in each call; a slip
// between neighbours of one type still compiles.
void UAProfileData::SetMediaConfig(
    unsigned int audioPort_, bool isAmrOctecAlign_, std::string audioCodec_, unsigned int dtmfMode_,
    std::string audioAs_, std::string audioRs_, std::string audioRr_, std::string amrModeChangeCapability_,
    std::string amrMaxRed_, std::string amrMode_, std::string amrWbMode_, unsigned int amrPayload_,
    unsigned int amrbePayload_, unsigned int amrWbPayload_, unsigned int amrbeWbPayload_,
    unsigned int amrOpenPayload_, unsigned int dtmfPayload_, unsigned int dtmfWbPayload_, unsigned int pTime_,
    unsigned int maxTime_, std::string videoCodec_, unsigned int videoPort_, unsigned int frameRate_,
    std::string displayFormat_, std::string packetizationMode_, unsigned int h264VgaPayload_,
    unsigned int h264VgalPayload_, unsigned int h264QvgaPayload_, unsigned int h264QvgalPayload_,
    unsigned int h264CifPayload_, unsigned int h264CiflPayload_, unsigned int h263QcifPayload_,
    unsigned int videoAs_, unsigned int videoRs_, unsigned int videoRr_, bool audioAvpf_, bool audioSrtp_,
    bool videoAvpf_, bool videoSrtp_, bool videoCapabilities_, bool enableScr_, int rtpTimeout_,
    int rtcpTimeout_, bool audioRtcpXr_, bool videoRtcpXr_, bool enableEvsCodec_,
    std::string evsDiscontinuousTransmission_, std::string evsDtxRecv_, std::string evsHeaderFull_,
    std::string evsModeSwitch_, std::string evsChannelSend_, std::string evsChannelRecv_,
    std::string evsChannelAwareReceive_, std::string evsCodecModeRequest_, std::string evsBitRateSend_,
    std::string evsBitRateReceive_, std::string evsBandwidthSend_, std::string evsBandwidthReceive_,
    int evsPayload_, std::string evsDefaultBandwidth_, std::string evsDefaultBitrate_,
    bool enableRtcpOnActiveCall_, bool enableAvSync_) {
  audioPort = audioPort_;
  isAmrOctecAlign = isAmrOctecAlign_;
  audioCodec = std::move(audioCodec_);
  dtmfMode = dtmfMode_;
  // The three audio bandwidth values are strings, while videoAs, videoRs and videoRr are unsigned
  // int, so code that compares them must treat the two media differently.
  audioAs = std::move(audioAs_);
  audioRs = std::move(audioRs_);
  audioRr = std::move(audioRr_);
  amrModeChangeCapability = std::move(amrModeChangeCapability_);
  amrMaxRed = std::move(amrMaxRed_);
  amrMode = std::move(amrMode_);
  amrWbMode = std::move(amrWbMode_);
  // From here to maxTime nine unsigned int parameters follow one another. The order within the AMR
  // group is narrowband, then wideband, each with its "be" form second, and amrOpenPayload last.
  amrPayload = amrPayload_;
  amrbePayload = amrbePayload_;
  amrWbPayload = amrWbPayload_;
  amrbeWbPayload = amrbeWbPayload_;
  amrOpenPayload = amrOpenPayload_;
  dtmfPayload = dtmfPayload_;
  dtmfWbPayload = dtmfWbPayload_;
  pTime = pTime_;
  maxTime = maxTime_;
  videoCodec = std::move(videoCodec_);
  videoPort = videoPort_;
  frameRate = frameRate_;
  displayFormat = std::move(displayFormat_);
  packetizationMode = std::move(packetizationMode_);
  // Starts a run of ten unsigned int parameters that ends with videoRr. The first seven are
  // payload numbers and the last three bandwidths, with no type change to mark the border.
  h264VgaPayload = h264VgaPayload_;
  h264VgalPayload = h264VgalPayload_;
  h264QvgaPayload = h264QvgaPayload_;
  h264QvgalPayload = h264QvgalPayload_;
  h264CifPayload = h264CifPayload_;
  h264CiflPayload = h264CiflPayload_;
  h263QcifPayload = h263QcifPayload_;
  videoAs = videoAs_;
  videoRs = videoRs_;
  videoRr = videoRr_;
  // Six bool parameters in a row: the AVPF and SRTP flags for audio, the same two for video, then
  // videoCapabilities and enableScr.
  audioAvpf = audioAvpf_;
  audioSrtp = audioSrtp_;
  videoAvpf = videoAvpf_;
  videoSrtp = videoSrtp_;
  videoCapabilities = videoCapabilities_;
  enableScr = enableScr_;
  // The two timeouts are signed, unlike the other numbers above, so a -1 is kept as -1. Passed for
  // pTime, it would be stored as 4294967295 where unsigned int has 32 bits.
  rtpTimeout = rtpTimeout_;
  rtcpTimeout = rtcpTimeout_;
  audioRtcpXr = audioRtcpXr_;
  videoRtcpXr = videoRtcpXr_;
  enableEvsCodec = enableEvsCodec_;
  // The EVS values are stored whatever enableEvsCodec says, so a test can read them with the codec
  // switched off. Twelve string parameters follow one another from here to evsBandwidthReceive.
  evsDiscontinuousTransmission = std::move(evsDiscontinuousTransmission_);
  evsDtxRecv = std::move(evsDtxRecv_);
  evsHeaderFull = std::move(evsHeaderFull_);
  evsModeSwitch = std::move(evsModeSwitch_);
  evsChannelSend = std::move(evsChannelSend_);
  evsChannelRecv = std::move(evsChannelRecv_);
  evsChannelAwareReceive = std::move(evsChannelAwareReceive_);
  evsCodecModeRequest = std::move(evsCodecModeRequest_);
  evsBitRateSend = std::move(evsBitRateSend_);
  evsBitRateReceive = std::move(evsBitRateReceive_);
  evsBandwidthSend = std::move(evsBandwidthSend_);
  evsBandwidthReceive = std::move(evsBandwidthReceive_);
  // A signed int, while the AMR, DTMF and video payload numbers are unsigned; a comparison between
  // them mixes signs.
  evsPayload = evsPayload_;
  evsDefaultBandwidth = std::move(evsDefaultBandwidth_);
  evsDefaultBitrate = std::move(evsDefaultBitrate_);
  enableRtcpOnActiveCall = enableRtcpOnActiveCall_;
  enableAvSync = enableAvSync_;
  // Raised after the last member is stored and kept apart from setTimerCalls, so a test can check
  // for each setter whether it ran and how often.
  ++setMediaConfigCalls;
}

namespace {
// The comma operator runs the registration first, drops whatever it gives back and makes true the
// value of the flag. With a single call to make, this does the work of the lambda used in the
// other files, also during static initialisation.
[[maybe_unused]] const bool g_registered = (vyxstandin::RegisterGeneralAnswers({102, 103}), true);
}  // namespace
