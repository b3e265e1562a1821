// The stand-in's side of placing, answering, rejecting, progressing and ending calls: the records, the answers
// to requests 201, 202, 205, 214 and 218, and a sample of notifications 10004, 10005 and 10012.
#include "stack/calls.h"

#include <string>
#include <utility>
#include <vector>

#include "host/vyx-ims/call_answers.h"
#include "host/vyx-ims/sample_source.h"
#include "vyx_test.h"

// Like a stack that keeps servers of its own, the list starts with one; the daemon appends the request's.
CallSetupData::CallSetupData(int recordId, int handle_, std::string peerUri_, std::string origUri_,
                             std::string dispName_, std::string dialedNumber_, std::string reservedText_, int callType_,
                             int codec_, int mode_, int direction_, std::unique_ptr<AdditionalContents> contents_,
                             std::string cli_, std::string softphoneE911Pani_,
                             std::map<std::string, std::string> extraHeaders_, std::string alertInfo_,
                             std::string photoRing_)
    : ImsData(recordId), handle(handle_), peerUri(std::move(peerUri_)), origUri(std::move(origUri_)),
      dispName(std::move(dispName_)), dialedNumber(std::move(dialedNumber_)), reservedText(std::move(reservedText_)),
      callType(callType_), codec(codec_), mode(mode_), direction(direction_), contents(std::move(contents_)),
      cli(std::move(cli_)), softphoneE911Pani(std::move(softphoneE911Pani_)), extraHeaders(std::move(extraHeaders_)),
      alertInfo(std::move(alertInfo_)), photoRing(std::move(photoRing_)), ecscfList{"ecscf-stack.sample.invalid"},
      ecscfPort(5060) {}

CallSetupData::~CallSetupData() {}

CallAcceptData::CallAcceptData(int recordId, int session_, int callType_)
    : ImsData(recordId), session(session_), callType(callType_) {}

CallAcceptData::~CallAcceptData() {}

// Eleven string references follow the three integers, so order alone decides which member gets
// which text. The strings are copied, and the caller's may go away afterwards.
IncomingCallData::IncomingCallData(int recordId, int handle_, int session_, int callType_,
                                   const std::string& peerUri_, const std::string& displayName_,
                                   const std::string& referredBy_, const std::string& sipCallId_,
                                   const std::string& terminatingId_, const std::string& numberPlus_,
                                   const std::string& rawSipMsg_, const std::string& replaces_,
                                   const std::string& alertInfo_, const std::string& photoRing_,
                                   const std::string& historyInfo_)
    : ImsData(recordId), handle(handle_), session(session_), callType(callType_), peerUri(peerUri_),
      displayName(displayName_), referredBy(referredBy_), sipCallId(sipCallId_), terminatingId(terminatingId_),
      numberPlus(numberPlus_), rawSipMsg(rawSipMsg_), replaces(replaces_), alertInfo(alertInfo_),
      photoRing(photoRing_), historyInfo(historyInfo_) {}

IncomingCallData::~IncomingCallData() {}

// The record takes over contents_, which must come from new or be null; everything else is copied.
// Neighbouring integers and flags convert into each other silently, so a new parameter must be
// added at the same place in each call.
CallStatusData::CallStatusData(int recordId, int handle_, int session_, int callType_, int state_, int statusCode_,
                               const std::string& reasonPhrase_, bool remoteVideoCapa_, bool remoteMmtelCapa_,
                               const std::string& audioCodecName_, int width_, int height_,
                               const std::string& conferenceSupport_, bool isFocus_, int localVideoRtpPort_,
                               int localVideoRtcpPort_, int remoteVideoRtpPort_, int remoteVideoRtcpPort_,
                               const std::string& serviceUrn_, int retryAfter_, bool localHoldTone_,
                               const std::string& historyInfo_, bool cvoEnabled_, const std::string& alertInfo_,
                               AdditionalContents* contents_)
    : ImsData(recordId), handle(handle_), session(session_), callType(callType_), state(state_),
      statusCode(statusCode_), reasonPhrase(reasonPhrase_), remoteVideoCapa(remoteVideoCapa_),
      remoteMmtelCapa(remoteMmtelCapa_), audioCodecName(audioCodecName_), width(width_), height(height_),
      conferenceSupport(conferenceSupport_), isFocus(isFocus_), localVideoRtpPort(localVideoRtpPort_),
      localVideoRtcpPort(localVideoRtcpPort_), remoteVideoRtpPort(remoteVideoRtpPort_),
      remoteVideoRtcpPort(remoteVideoRtcpPort_), serviceUrn(serviceUrn_), retryAfter(retryAfter_),
      localHoldTone(localHoldTone_), historyInfo(historyInfo_), cvoEnabled(cvoEnabled_), alertInfo(alertInfo_),
      contents(contents_) {}

// Deleting null does nothing, so a record without a body needs no check. Nobody else may delete
// the body or keep using it after the record is gone.
CallStatusData::~CallStatusData() { delete contents; }

CdpnInfoData::CdpnInfoData(int recordId, const std::string& calledPartyNumber_)
    : ImsData(recordId), calledPartyNumber(calledPartyNumber_) {}

CdpnInfoData::~CdpnInfoData() {}

namespace {

using vyxsample::Flag;
using vyxsample::Number;
using vyxsample::Text;

// The sample's body: `size` bytes of text with a zero byte in the middle, or none for 0.
AdditionalContents* SampleBody(long size) {
  // Must come before the zero byte is written below: an empty body has no byte at index 0 / 2 to
  // overwrite. It also makes "no body" a null pointer instead of an empty object.
  if (size == 0) return nullptr;
  std::string body = "v=0\r\no=sample 10004 IN IP4 192.0.2.4\r\n";
  // Cuts or pads to exactly the requested length. The text above has 38 bytes, so the default 48
  // adds ten 'b' characters, while 20 keeps only its first 20 bytes.
  body.resize(static_cast<size_t>(size), 'b');
  // For 48 bytes the zero lands at index 24, and for a size of 1 it is the whole body. Code that
  // treats the body as a C string stops there, so the full length arrives only if the size is
  // carried along.
  body[body.size() / 2] = '\0';
  return vyxsample::MaybeNull(new AdditionalContents(Text("application/sdp"), Text(body)));
}

[[maybe_unused]] const bool g_registered = [] {
  // Request 201 is answered with its own handle, a new session and a Call-ID of that session; a record that
  // is not a CallSetupData (the control socket's "respond") gets zeros and no Call-ID.
  vyxtest::RegisterAnswer(201, [](const ImsData& request) {
    // The cast checks the record's real type, since the request id alone does not prove its
    // layout.
    const auto* setup = dynamic_cast<const CallSetupData*>(&request);
    // Returns before a session is drawn, so such a request uses up no session number.
    if (setup == nullptr) return vyxstandin::CallSuccess(request.GetId(), 0, 0, "");
    int session = vyxstandin::NewCallSession();
    return vyxstandin::CallSuccess(request.GetId(), setup->handle, session,
                                   "call-" + std::to_string(session) + "@ims.sample.invalid");
  });
  vyxstandin::RegisterSessionAnswer<CallEndData>(202);
  vyxstandin::RegisterSessionAnswer<CallAcceptData>(205);
  vyxstandin::RegisterSessionAnswer<CallRejectData>(214);
  vyxstandin::RegisterSessionAnswer<CallSessionId>(218);

  // notify 10004 [STATE [SIZE]]: the call state (11 when not given) and the body's length in bytes (48 when
  // not given; 0 for no body).
  vyxtest::RegisterNotifySample(10004, [](const std::vector<std::string>& args) -> std::unique_ptr<ImsData> {
    // Left unset here because NumberArgument writes the fallback before it looks at the argument;
    // size is read only after state was accepted.
    long state, size;
    if (!vyxstandin::NumberArgument(args, 0, -1000, 1000, 11, &state) ||
        !vyxstandin::NumberArgument(args, 1, 0, 1 << 20, 48, &size)) {
      // Reached for text that is not wholly a number or lies out of range: "7x", a state of 1001
      // or a size above 1048576. A third argument is ignored.
      return nullptr;
    }
    // Arguments follow the constructor's order. The state was limited to -1000 to 1000, so the
    // cast to int loses nothing. Ports 40000 and 40001 are the local RTP and RTCP pair, 50000 and
    // 50001 the remote one, so a mix-up of sides or protocols is visible. The record owns the body
    // that SampleBody returns.
    return std::make_unique<CallStatusData>(
        10004, Number(0x1004), Number(0x5004), Number(3), Number(static_cast<int>(state)), Number(183),
        Text("Session Progress"), Flag(true), Flag(false), Text("AMR-WB"), Number(640), Number(480),
        Text("conf-support-10004"), Flag(true), Number(40000), Number(40001), Number(50000), Number(50001),
        Text("urn:service:sos.sample"), Number(30), Flag(false), Text("<sip:history-10004@ims.sample.invalid>;index=1"),
        Flag(true), Text("<http://alert.sample.invalid/ring-10004>"), SampleBody(size));
  });
  // Handle 0x1005 and session 0x6005 differ, so one cannot pass for the other. The raw message
  // ends in an empty line, which closes the header part of a SIP message. Arguments are ignored.
  vyxtest::RegisterNotifySample(10005, [](const std::vector<std::string>&) {
    return std::make_unique<IncomingCallData>(
        10005, Number(0x1005), Number(0x6005), Number(2), Text("sip:+15550105@ims.sample.invalid"),
        Text("Sample Caller 10005"), Text("<sip:referrer-10005@ims.sample.invalid>"),
        Text("incoming-call-id-10005@ims.sample.invalid"), Text("term-id-10005"), Text("+15550105"),
        Text("INVITE sip:callee-10005@ims.sample.invalid SIP/2.0\r\n\r\n"), Text("replaces-10005;to-tag=t;from-tag=f"),
        Text("<urn:alert:service:call-waiting>"), Text("photo-ring-10005"),
        Text("<sip:history-10005@ims.sample.invalid>;index=1"));
  });
  vyxtest::RegisterNotifySample(10012, [](const std::vector<std::string>&) {
    return std::make_unique<CdpnInfoData>(10012, Text("+15550112"));
  });
  return true;
}();

}  // namespace
