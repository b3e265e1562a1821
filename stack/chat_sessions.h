// Records of chat sessions: what the session request handlers build for the stack (two of the stack's, made
// by its constructors, and three of the daemon's) and the stack's result and event records. The result and
// session event records serve file-transfer sessions as well.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ImsData.h"
#include "im_translation.h"

// Request 501: start a chat session. The record takes over the session parameters, which the daemon
// allocates and never frees, and the first message. It owns both, so it cannot be copied.
class ImStartSessionData : public ImsData {
 public:
  ImStartSessionData(int recordId, int registrationHandle, ImSessionParam* sessionParam,
                     std::unique_ptr<ImMessage> message);
  ~ImStartSessionData() override;
  ImStartSessionData(const ImStartSessionData&) = delete;
  ImStartSessionData& operator=(const ImStartSessionData&) = delete;

  int registrationHandle;
  ImSessionParam* sessionParam;
  std::unique_ptr<ImMessage> message;
};

// Request 502: accept an invitation. The stack's class, distinct from the schema message of the same name.
class RequestAcceptImSession : public ImsData {
 public:
  RequestAcceptImSession(int recordId, int sessionId, const std::string& userAlias);
  ~RequestAcceptImSession() override;

  int sessionId;
  std::string userAlias;
};

// Request 503: close a session. The daemon's own record; the stack reads it by layout.
class CloseImSessionData : public ImsData {
 public:
  CloseImSessionData(int recordId, int sessionId_, int reasonCode_, std::string reasonText_)
      : ImsData(recordId), sessionId(sessionId_), reasonCode(reasonCode_), reasonText(std::move(reasonText_)) {}
  ~CloseImSessionData() override {}

  int sessionId;
  int reasonCode;
  std::string reasonText;
};

// Request 508: reject an invitation. The daemon's own record, distinct from the schema message of the same
// name; a Warning header with code -1 stands for none.
class RequestRejectImSession : public ImsData {
 public:
  RequestRejectImSession(int recordId, int sessionHandle_, int sipCode_, WarningHdr warningHdr_)
      : ImsData(recordId), sessionHandle(sessionHandle_), sipCode(sipCode_), warningHdr(std::move(warningHdr_)) {}
  ~RequestRejectImSession() override {}

  int sessionHandle;
  int sipCode;
  WarningHdr warningHdr;
};

// Request 510: change a group session's participants. The daemon's own record, distinct from the schema
// message of the same name. The subject comes before the alias here, unlike in the request.
class RequestUpdateParticipants : public ImsData {
 public:
  RequestUpdateParticipants(int recordId, int sessionHandle_, int reqType_, std::vector<std::string> receivers_,
                            std::string subject_, std::string userAlias_)
      : ImsData(recordId), sessionHandle(sessionHandle_), reqType(reqType_), receivers(std::move(receivers_)),
        subject(std::move(subject_)), userAlias(std::move(userAlias_)) {}
  ~RequestUpdateParticipants() override {}

  int sessionHandle;
  int reqType;  // 0 to 4, as the framework sent it
  std::vector<std::string> receivers;
  std::string subject;
  std::string userAlias;
};

// The result of requests 501, 502, 550 and 553: the session started or accepted, with the framework's
// session id as the stack returns it.
class StartSessionResultData : public ImsData {
 public:
  StartSessionResultData(int recordId, int sessionHandle, const ImError& error, const std::string& fwSessionId);
  ~StartSessionResultData() override;

  int sessionHandle;
  ImError error;
  std::string fwSessionId;
};

// The result of requests 503, 508, 510, 522 and 552.
class SessionResultData : public ImsData {
 public:
  SessionResultData(int recordId, int sessionHandle, const ImError& error);
  ~SessionResultData() override;

  int sessionHandle;
  ImError error;
};

// Notifications 11001 and 12001: a session started, or failed to. A header whose leading number is -1 is
// none.
class SessionStartedData : public ImsData {
 public:
  SessionStartedData(int recordId, int sessionHandle, const ImError& error, const RetryHdr& retryHdr,
                     const WarningHdr& warningHdr, const std::string& sessionUri);
  ~SessionStartedData() override;

  int sessionHandle;
  ImError error;
  RetryHdr retryHdr;
  WarningHdr warningHdr;
  std::string sessionUri;
};

// Notifications 11002 and 12002: a session closed; reason code -1 is no Reason header.
class SessionClosedData : public ImsData {
 public:
  SessionClosedData(int recordId, int sessionHandle, const ImError& error, const ReasonHdr& reasonHdr);
  ~SessionClosedData() override;

  int sessionHandle;
  ImError error;
  ReasonHdr reasonHdr;
};

// Notifications 11003 and 12003: a session set up, with the content types it accepts, in the stack's order.
class SessionEstablishedData : public ImsData {
 public:
  SessionEstablishedData(int recordId, int sessionHandle, const ImError& error,
                         const std::vector<std::string>& acceptContent);
  ~SessionEstablishedData() override;

  int sessionHandle;
  ImError error;
  std::vector<std::string> acceptContent;
};

// Notification 11004: an invitation to a chat session. Owns the session parameters and the first message it
// points to, so it cannot be copied.
class IncomingImChatData : public ImsData {
 public:
  IncomingImChatData(int recordId, int sessionHandle, ImSessionParam* sessionParam, ImMessage* message,
                     const std::string& remoteMsrpAddr, bool deferred, bool forStoredNoti);
  ~IncomingImChatData() override;
  IncomingImChatData(const IncomingImChatData&) = delete;
  IncomingImChatData& operator=(const IncomingImChatData&) = delete;

  int sessionHandle;
  ImSessionParam* sessionParam;
  ImMessage* message;
  std::string remoteMsrpAddr;
  bool deferred;
  bool forStoredNoti;
};
