// Records of file transfer: the stack's value types of a transfer (also used by standalone messages), the
// record of request 550, which the stack's constructor makes, the daemon's own records of requests 522, 552
// and 553, and the stack's progress and offer events. The answers are the session results of
// stack/chat_sessions.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ImsData.h"
#include "im_translation.h"

// One file, or its icon: the stack's counterpart of the schema's ImFileAttr.
struct FtFileAttr {
  std::string name;
  std::string path;
  std::string contentType;
  int64_t size = 0;
  int64_t start = 0;
  int64_t end = 0;  // inclusive
  int64_t timeDuration = 0;
};

// The session parameters of a file transfer or a standalone message: the first twelve members of the chat
// session parameters, in the same order.
struct FtSessionParam {
  int sessionHandle = 0;
  std::string id;
  bool isConference = false;
  std::string sessionUri;
  std::string userAlias;
  std::vector<std::string> receivers;
  std::string contributionId;
  std::string conversationId;
  std::string inReplyToContributionId;
  std::string preferredLineUri;
  std::string sdpContentType;
  std::string serviceId;  // never set or read by the daemon
};

// What a transfer carries: the stack's counterpart of the schema's FtPayloadParam.
struct FtPayload {
  FtFileAttr fileAttr;
  FtFileAttr iconAttr;
  ImdnData imdn;
  std::string deviceName;
  std::string reliableMessage;
  bool extraFt = false;
  bool isBurnMsg = false;
  bool isPublicAccountMsg = false;
  bool isPush = false;
  std::vector<CpimNamespace> cpimNamespaces;
  std::string sender;
  std::string receiver;
  bool silenceSupported = false;
};

// The spam-report data of a transfer or a standalone message.
struct ReportData {
  std::string spamFrom;
  std::string spamTo;
  std::string spamDate;
};

// Request 550: start an outgoing transfer. The record takes over the session parameters, which the daemon
// allocates and never frees, and the payload; it owns both, so it cannot be copied.
class FtStartSessionData : public ImsData {
 public:
  FtStartSessionData(int recordId, int registrationHandle, FtSessionParam* sessionParam,
                     std::unique_ptr<FtPayload> payload, const ReportData& reportData);
  ~FtStartSessionData() override;
  FtStartSessionData(const FtStartSessionData&) = delete;
  FtStartSessionData& operator=(const FtStartSessionData&) = delete;

  int registrationHandle;
  FtSessionParam* sessionParam;
  std::unique_ptr<FtPayload> payload;
  ReportData reportData;
};

// Requests 552 and 522: cancel a transfer; the record id is the request's own. The daemon's own record; a
// Warning header with code -1 stands for none.
class CancelFtSessionData : public ImsData {
 public:
  CancelFtSessionData(int recordId, int sessionHandle_, int sipCode_, WarningHdr warningHdr_)
      : ImsData(recordId), sessionHandle(sessionHandle_), sipCode(sipCode_), warningHdr(std::move(warningHdr_)) {}

  int sessionHandle;
  int sipCode;
  WarningHdr warningHdr;
};

// Request 553: accept an incoming transfer. The daemon's own record; the range is 32 bits wide here, so the
// request's 64-bit numbers arrive as their low 32 bits.
class RequestAcceptFtSession : public ImsData {
 public:
  RequestAcceptFtSession(int recordId, int sessionHandle_, int32_t start_, int32_t end_, std::string filePath_,
                         std::string userAlias_)
      : ImsData(recordId), sessionHandle(sessionHandle_), start(start_), end(end_), filePath(std::move(filePath_)),
        userAlias(std::move(userAlias_)) {}

  int sessionHandle;
  int32_t start;
  int32_t end;
  std::string filePath;
  std::string userAlias;
};

// Notifications 12004 and 18003: how far a transfer has come. The state comes before the error here and the
// amounts after it, unlike in the notification. A header whose code is -1 is none.
class FtProgressData : public ImsData {
 public:
  FtProgressData(int recordId, int sessionHandle, int state, const ImError& error, int32_t total,
                 int32_t transferred, const WarningHdr& warningHdr, const ReasonHdr& reasonHdr);
  ~FtProgressData() override;

  int sessionHandle;
  int state;
  ImError error;
  int32_t total;
  int32_t transferred;
  WarningHdr warningHdr;
  ReasonHdr reasonHdr;
};

// Notifications 12005 and 18001: an offered transfer. Owns the payload it points to, so it cannot be copied.
class FtIncomingSessionData : public ImsData {
 public:
  FtIncomingSessionData(int recordId, const FtSessionParam& sessionParam, FtPayload* payload);
  ~FtIncomingSessionData() override;
  FtIncomingSessionData(const FtIncomingSessionData&) = delete;
  FtIncomingSessionData& operator=(const FtIncomingSessionData&) = delete;

  FtSessionParam sessionParam;
  FtPayload* payload;
};
