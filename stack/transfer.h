// Records of transferring calls by REFER (212, 213, 227), of pulling a call from another device of the user
// (224), and of the stack's REFER events (10008, 10009). The request records are the daemon's own, defined
// here in full; the stack reads them by layout. The event records are the stack's.
#pragma once

#include <string>
#include <utility>

#include "ImsData.h"

// Request 212: transfer a call to a target.
class CallTransferData : public ImsData {
 public:
  CallTransferData(int recordId, int handle_, int session_, std::string reservedText_, std::string targetUri_)
      : ImsData(recordId), handle(handle_), session(session_), reservedText(std::move(reservedText_)),
        targetUri(std::move(targetUri_)) {}
  ~CallTransferData() override {}

  int handle;
  int session;
  std::string reservedText;  // always passed empty; its meaning is the stack's
  std::string targetUri;
};

// Request 213: accept or refuse a received REFER.
class AcceptTransferData : public ImsData {
 public:
  AcceptTransferData(int recordId, int session_, bool accept_, int statusCode_, std::string reasonPhrase_)
      : ImsData(recordId), session(session_), accept(accept_), statusCode(statusCode_),
        reasonPhrase(std::move(reasonPhrase_)) {}
  ~AcceptTransferData() override {}

  int session;
  bool accept;
  int statusCode;
  std::string reasonPhrase;
};

// Request 227: cancel a transfer.
class CancelCallTransferData : public ImsData {
 public:
  CancelCallTransferData(int recordId, int handle_, int session_)
      : ImsData(recordId), handle(handle_), session(session_) {}

  int handle;
  int session;
};

// Request 224: pull a call from another device. The dialog's identifiers come after the flags, unlike the
// request's field order.
class CallPullingData : public ImsData {
 public:
  CallPullingData(int recordId, int handle_, std::string pullingUri_, std::string targetUri_, std::string origUri_,
                  int callType_, int codec_, int reserved_, int audioDirection_, int videoDirection_,
                  bool videoPortZero_, std::string callId_, std::string localTag_, std::string remoteTag_,
                  std::string extNumber_)
      : ImsData(recordId), handle(handle_), pullingUri(std::move(pullingUri_)), targetUri(std::move(targetUri_)),
        origUri(std::move(origUri_)), callType(callType_), codec(codec_), reservedNumber(reserved_),
        audioDirection(audioDirection_), videoDirection(videoDirection_), videoPortZero(videoPortZero_),
        callId(std::move(callId_)), localTag(std::move(localTag_)), remoteTag(std::move(remoteTag_)),
        extNumber(std::move(extNumber_)) {}
  ~CallPullingData() override {}

  int handle;
  std::string pullingUri;
  std::string targetUri;
  std::string origUri;
  int callType;
  int codec;
  int reservedNumber;  // always passed 0; its meaning is the stack's
  int audioDirection;
  int videoDirection;
  bool videoPortZero;
  std::string callId;
  std::string localTag;
  std::string remoteTag;
  std::string extNumber;  // the multi-device service's extension number
};

// Notification 10008: a REFER was received.
class ReferReceivedData : public ImsData {
 public:
  ReferReceivedData(int recordId, int handle, int session, const std::string& referorUri,
                    const std::string& targetUri);
  ~ReferReceivedData() override;

  int handle;
  int session;
  std::string referorUri;
  std::string targetUri;
};

// Notification 10009: the progress of a transfer.
class ReferStatusData : public ImsData {
 public:
  ReferStatusData(int recordId, int session, int statusCode);
  ~ReferStatusData() override;

  int session;
  int statusCode;
};
