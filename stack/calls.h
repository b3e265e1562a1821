// Records of placing, answering, rejecting, progressing and ending calls, and of the stack's incoming-call,
// call-status and called-number events. The stack's records are declared here and defined by the stack
// library; CallEndData and CallRejectData are the daemon's own, defined here in full.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ImsData.h"
#include "call_session.h"

// Request 201: an outgoing call. The constructor takes every argument by value; the E-CSCF list and port
// are set afterwards, the port only when the request gives one.
class CallSetupData : public ImsData {
 public:
  CallSetupData(int recordId, int handle, std::string peerUri, std::string origUri, std::string dispName,
                std::string dialedNumber, std::string reservedText, int callType, int codec, int mode, int direction,
                std::unique_ptr<AdditionalContents> contents, std::string cli, std::string softphoneE911Pani,
                std::map<std::string, std::string> extraHeaders, std::string alertInfo, std::string photoRing);
  ~CallSetupData() override;

  int handle;
  std::string peerUri;
  std::string origUri;
  std::string dispName;
  std::string dialedNumber;
  std::string reservedText;  // always passed empty; its meaning is the stack's
  int callType;
  int codec;
  int mode;
  int direction;
  std::unique_ptr<AdditionalContents> contents;  // null when the request carries no body
  std::string cli;
  std::string softphoneE911Pani;
  std::map<std::string, std::string> extraHeaders;
  std::string alertInfo;
  std::string photoRing;
  std::vector<std::string> ecscfList;
  int ecscfPort;  // the stack's own value unless the request gives one
};

// Request 202: end a call. Owns its reason, which is null when the request gives none.
class CallEndData : public ImsData {
 public:
  class Reason {
   public:
    Reason(std::string protocol_, int cause_, std::string text_, std::vector<std::string> extension_,
           bool localRelease_)
        : protocol(std::move(protocol_)), cause(cause_), text(std::move(text_)), extension(std::move(extension_)),
          localRelease(localRelease_) {}
    virtual ~Reason() {}

    std::string protocol;
    int cause;
    std::string text;
    std::vector<std::string> extension;
    bool localRelease;
  };

  CallEndData(int recordId, int session_, Reason* reason_) : ImsData(recordId), session(session_), reason(reason_) {}
  ~CallEndData() override { delete reason; }
  CallEndData(const CallEndData&) = delete;
  CallEndData& operator=(const CallEndData&) = delete;

  int session;
  Reason* reason;
};

// Request 205: answer an incoming call with a call type.
class CallAcceptData : public ImsData {
 public:
  CallAcceptData(int recordId, int session, int callType);
  ~CallAcceptData() override;

  int session;
  int callType;
};

// Request 214: reject an incoming call.
class CallRejectData : public ImsData {
 public:
  CallRejectData(int recordId, int session_, int statusCode_, std::string reasonPhrase_)
      : ImsData(recordId), session(session_), statusCode(statusCode_), reasonPhrase(std::move(reasonPhrase_)) {}
  ~CallRejectData() override {}

  int session;
  int statusCode;
  std::string reasonPhrase;
};

// Notification 10005: an incoming call.
class IncomingCallData : public ImsData {
 public:
  IncomingCallData(int recordId, int handle, int session, int callType, const std::string& peerUri,
                   const std::string& displayName, const std::string& referredBy, const std::string& sipCallId,
                   const std::string& terminatingId, const std::string& numberPlus, const std::string& rawSipMsg,
                   const std::string& replaces, const std::string& alertInfo, const std::string& photoRing,
                   const std::string& historyInfo);
  ~IncomingCallData() override;

  int handle;  // the user-agent profile that received the call
  int session;
  int callType;
  std::string peerUri;
  std::string displayName;
  std::string referredBy;
  std::string sipCallId;
  std::string terminatingId;
  std::string numberPlus;
  std::string rawSipMsg;
  std::string replaces;
  std::string alertInfo;
  std::string photoRing;
  std::string historyInfo;
};

// Notification 10004: the state of a call. Owns its body, which is null when the event carries none.
class CallStatusData : public ImsData {
 public:
  CallStatusData(int recordId, int handle, int session, int callType, int state, int statusCode,
                 const std::string& reasonPhrase, bool remoteVideoCapa, bool remoteMmtelCapa,
                 const std::string& audioCodecName, int width, int height, const std::string& conferenceSupport,
                 bool isFocus, int localVideoRtpPort, int localVideoRtcpPort, int remoteVideoRtpPort,
                 int remoteVideoRtcpPort, const std::string& serviceUrn, int retryAfter, bool localHoldTone,
                 const std::string& historyInfo, bool cvoEnabled, const std::string& alertInfo,
                 AdditionalContents* contents);
  ~CallStatusData() override;
  CallStatusData(const CallStatusData&) = delete;
  CallStatusData& operator=(const CallStatusData&) = delete;

  int handle;
  int session;
  int callType;
  int state;
  int statusCode;
  std::string reasonPhrase;
  bool remoteVideoCapa;
  bool remoteMmtelCapa;
  std::string audioCodecName;
  int width;
  int height;
  std::string conferenceSupport;
  bool isFocus;
  int localVideoRtpPort;
  int localVideoRtcpPort;
  int remoteVideoRtpPort;
  int remoteVideoRtcpPort;
  std::string serviceUrn;
  int retryAfter;
  bool localHoldTone;
  std::string historyInfo;
  bool cvoEnabled;
  std::string alertInfo;
  AdditionalContents* contents;
};

// Notification 10012: the number the caller dialled.
class CdpnInfoData : public ImsData {
 public:
  CdpnInfoData(int recordId, const std::string& calledPartyNumber);
  ~CdpnInfoData() override;

  std::string calledPartyNumber;
};
