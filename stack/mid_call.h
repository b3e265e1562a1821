// Records of mid-call control: holding, resuming and updating a call, changing its type, DTMF, INFO, the
// camera and the audio interface, and the stack's events about a running call's media. The stack's records
// are declared here and defined by the stack library; CallUpdateData, ReplyModifyCallType,
// RejectModifyCallType, CallSendDtmf and AudioInterfaceData are the daemon's own, defined here in full.
// Hold and resume (203, 204, 219, 220) carry a CallSessionId (stack/call_session.h).
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "ImsData.h"
#include "call_session.h"

// Request 206: update a session (a re-INVITE, or a codec change).
class CallUpdateData : public ImsData {
 public:
  CallUpdateData(int recordId, int session_, int action_, int codecType_, int cause_, std::string reasonText_)
      : ImsData(recordId), session(session_), action(action_), codecType(codecType_), cause(cause_),
        reasonText(std::move(reasonText_)) {}
  ~CallUpdateData() override {}

  int session;
  int action;
  int codecType;
  int cause;
  std::string reasonText;
};

// Request 216: change the type of a call.
class ModifyCallTypeData : public ImsData {
 public:
  ModifyCallTypeData(int recordId, int session, int oldType, int newType);
  ~ModifyCallTypeData() override;

  int session;
  int oldType;
  int newType;
};

// Request 217: the reply to the peer's call-type change.
class ReplyModifyCallType : public ImsData {
 public:
  ReplyModifyCallType(int recordId, int session_, int requestedType_, int currentType_, int replyType_)
      : ImsData(recordId), session(session_), requestedType(requestedType_), currentType(currentType_),
        replyType(replyType_) {}
  ~ReplyModifyCallType() override {}

  int session;
  int requestedType;
  int currentType;
  int replyType;
};

// Request 221: reject the peer's call-type change.
class RejectModifyCallType : public ImsData {
 public:
  RejectModifyCallType(int recordId, int session_, int reason_) : ImsData(recordId), session(session_), reason(reason_) {}
  ~RejectModifyCallType() override {}

  int session;
  int reason;
};

// Request 207: send a DTMF digit.
class CallSendDtmf : public ImsData {
 public:
  CallSendDtmf(int recordId, int handle_, int session_, int code_)
      : ImsData(recordId), handle(handle_), session(session_), code(code_) {}
  ~CallSendDtmf() override {}

  int handle;
  int session;
  int code;
};

// Request 229: an INFO with a body. Owns its body, which is null when the request carries none.
class CallSendInfo : public ImsData {
 public:
  CallSendInfo(int recordId, int handle, int session, int callType, std::unique_ptr<AdditionalContents> contents);
  ~CallSendInfo() override;

  int handle;
  int session;
  int callType;
  std::unique_ptr<AdditionalContents> contents;
};

// Request 223: start a camera for a call.
class StartCamera : public ImsData {
 public:
  StartCamera(int recordId, int session, int camera);
  ~StartCamera() override;

  int session;
  int camera;
};

// Request 226: stop the camera. The record carries its id alone.
class StopCamera : public ImsData {
 public:
  explicit StopCamera(int recordId);
  ~StopCamera() override;
};

// Request 225: the audio interface mode, as text.
class AudioInterfaceData : public ImsData {
 public:
  AudioInterfaceData(int recordId, int handle_, std::string mode_)
      : ImsData(recordId), handle(handle_), mode(std::move(mode_)) {}
  ~AudioInterfaceData() override {}

  int handle;
  std::string mode;
};

// Notification 10011: a call-type change is confirmed. The second member means nothing to the daemon.
class ModifyCallCnfmData : public ImsData {
 public:
  ModifyCallCnfmData(int recordId, int session, int unread, int oldType, int newType);
  ~ModifyCallCnfmData() override;

  int session;
  int unread;
  int oldType;
  int newType;
};

// Notification 10014: the video of a call was modified.
class ModifyVideoEventData : public ImsData {
 public:
  ModifyVideoEventData(int recordId, int session, int direction, bool isHeldCall);
  ~ModifyVideoEventData() override;

  int session;
  int direction;
  bool isHeldCall;
};

// Notification 10015: a video event of a call.
class VideoEventData : public ImsData {
 public:
  VideoEventData(int recordId, int session, int event);
  ~VideoEventData() override;

  int session;
  int event;
};

// Notification 10021: a DTMF event from the far end.
class DtmfEventData : public ImsData {
 public:
  DtmfEventData(int recordId, int event, int volume, int duration, int endBit);
  ~DtmfEventData() override;

  int event;
  int volume;
  int duration;
  int endBit;
};

// Notification 10022: an RTP loss-rate report; the loss rate and the jitter are 32-bit floats.
class RtpLossRateData : public ImsData {
 public:
  RtpLossRateData(int recordId, int interval, float lossRate, float jitter);
  ~RtpLossRateData() override;

  int interval;
  float lossRate;
  float jitter;
};
