// Records of standalone messages: the daemon's own records of requests 520 and 521, which reuse the
// file-transfer session parameters and payload (stack/file_transfer.h) and the IM values
// (stack/im_translation.h), and the stack's results of both and its incoming-message event.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ImsData.h"
#include "file_transfer.h"
#include "im_translation.h"

// Request 520: a standalone message to its participants. The daemon's own record; it holds every member by
// value and passes to the stack whole.
class RequestSendImSlmMessage : public ImsData {
 public:
  RequestSendImSlmMessage(int recordId, int registrationHandle_, FtSessionParam sessionParam_, ImMessage message_,
                          ReportData reportData_, std::vector<ImParticipant> participants_)
      : ImsData(recordId), registrationHandle(registrationHandle_), sessionParam(std::move(sessionParam_)),
        message(std::move(message_)), reportData(std::move(reportData_)), participants(std::move(participants_)) {}
  ~RequestSendImSlmMessage() override {}

  int registrationHandle;
  FtSessionParam sessionParam;
  ImMessage message;
  ReportData reportData;
  std::vector<ImParticipant> participants;  // in the request's order
};

// Request 521: a file sent as a standalone message. The daemon's own record, every member by value; it
// carries no report data.
class RequestSlmSendFile : public ImsData {
 public:
  RequestSlmSendFile(int recordId, int registrationHandle_, FtSessionParam sessionParam_, FtPayload payload_,
                     std::vector<ImParticipant> participants_)
      : ImsData(recordId), registrationHandle(registrationHandle_), sessionParam(std::move(sessionParam_)),
        payload(std::move(payload_)), participants(std::move(participants_)) {}
  ~RequestSlmSendFile() override {}

  int registrationHandle;
  FtSessionParam sessionParam;
  FtPayload payload;
  std::vector<ImParticipant> participants;  // in the request's order
};

// The result of request 520. A retry timer of -1 is no Retry-After header, a code of -1 no Warning header.
class SendImSlmMessageResultData : public ImsData {
 public:
  SendImSlmMessageResultData(int recordId, const std::string& imdnMessageId, const ImError& error,
                             const RetryHdr& retryHdr, const WarningHdr& warningHdr);
  ~SendImSlmMessageResultData() override;

  std::string imdnMessageId;
  ImError error;
  RetryHdr retryHdr;
  WarningHdr warningHdr;
};

// The result of request 521.
class SendSlmFileResultData : public ImsData {
 public:
  SendSlmFileResultData(int recordId, const std::string& imdnMessageId, const ImError& error, int sessionHandle);
  ~SendSlmFileResultData() override;

  std::string imdnMessageId;
  ImError error;
  int sessionHandle;
};

// Notification 18000: a standalone message received. Owns the message it points to, so it cannot be copied.
class SlmMessageIncomingData : public ImsData {
 public:
  SlmMessageIncomingData(int recordId, const FtSessionParam& sessionParam, ImMessage* message);
  ~SlmMessageIncomingData() override;
  SlmMessageIncomingData(const SlmMessageIncomingData&) = delete;
  SlmMessageIncomingData& operator=(const SlmMessageIncomingData&) = delete;

  FtSessionParam sessionParam;
  ImMessage* message;
};
