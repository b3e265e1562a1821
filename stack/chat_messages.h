// Records of chat messages, composing indications and delivery notifications: the three request records,
// which the daemon defines, and the stack's result and event records.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ImsData.h"
#include "im_translation.h"

// Request 504: a message to send in a chat session. The record owns the message and frees it with itself.
class RequestSendImMessage : public ImsData {
 public:
  RequestSendImMessage(int recordId, int sessionHandle_, std::unique_ptr<ImMessage> message_)
      : ImsData(recordId), sessionHandle(sessionHandle_), message(std::move(message_)) {}
  ~RequestSendImMessage() override {}

  int sessionHandle;
  std::unique_ptr<ImMessage> message;
};

// Request 505: an is-composing indication to send in a chat session.
class RequestSendImComposingStatus : public ImsData {
 public:
  RequestSendImComposingStatus(int recordId, int sessionId_, std::string contentType_, int interval_,
                               bool active_)
      : ImsData(recordId), sessionId(sessionId_), contentType(std::move(contentType_)), interval(interval_),
        active(active_) {}
  ~RequestSendImComposingStatus() override {}

  int sessionId;
  std::string contentType;
  int interval;
  bool active;
};

// Request 506: a disposition notification to send.
class RequestSendImNotiStatus : public ImsData {
 public:
  RequestSendImNotiStatus(int recordId, int sessionId_, std::string imdnMessageId_, std::string imdnDateTime_,
                          int status_, std::vector<std::pair<std::string, std::string>> recRoutes_,
                          int registrationHandle_, std::string uri_, std::string conversationId_,
                          std::string contributionId_, int service_, std::string preferredLineUri_,
                          std::string originalRecipientUri_)
      : ImsData(recordId), sessionId(sessionId_), imdnMessageId(std::move(imdnMessageId_)),
        imdnDateTime(std::move(imdnDateTime_)), status(status_), recRoutes(std::move(recRoutes_)),
        registrationHandle(registrationHandle_), uri(std::move(uri_)), conversationId(std::move(conversationId_)),
        contributionId(std::move(contributionId_)), service(service_),
        preferredLineUri(std::move(preferredLineUri_)), originalRecipientUri(std::move(originalRecipientUri_)) {}
  ~RequestSendImNotiStatus() override {}

  int sessionId;
  std::string imdnMessageId;
  std::string imdnDateTime;
  int status;  // 0 or 1
  // Record routes in order: first the display name, second the URI.
  std::vector<std::pair<std::string, std::string>> recRoutes;
  int registrationHandle;
  std::string uri;
  std::string conversationId;
  std::string contributionId;
  int service;  // 0 to 2
  std::string preferredLineUri;
  std::string originalRecipientUri;
};

// The result of requests 504, 505 and 506.
class SendImMessageResultData : public ImsData {
 public:
  SendImMessageResultData(int recordId, int sessionId, const std::string& imdnMessageId, const ImError& error);
  ~SendImMessageResultData() override;

  int sessionId;
  std::string imdnMessageId;
  ImError error;
};

// Notification 11005: a message received in a chat session. Owns the message, so it cannot be copied.
class ImMessageReceivedData : public ImsData {
 public:
  ImMessageReceivedData(int recordId, int sessionHandle, ImMessage* message);
  ~ImMessageReceivedData() override;
  ImMessageReceivedData(const ImMessageReceivedData&) = delete;
  ImMessageReceivedData& operator=(const ImMessageReceivedData&) = delete;

  int sessionHandle;
  ImMessage* message;
};

// Notification 11006: a disposition notification received; of the IMDN data the message id, the date-time and
// the statuses are read.
class ImdnReceivedData : public ImsData {
 public:
  ImdnReceivedData(int recordId, int sessionId, const std::string& uri, const ImdnData& imdn,
                   const std::string& preferredLineUri);
  ~ImdnReceivedData() override;

  int sessionId;
  std::string uri;
  ImdnData imdn;
  std::string preferredLineUri;
};

// Notification 11007: the other party's is-composing indication.
class ComposingStatusReceivedData : public ImsData {
 public:
  ComposingStatusReceivedData(int recordId, int sessionId, const std::string& uri, const std::string& contentType,
                              int interval, bool active, const std::string& userAlias);
  ~ComposingStatusReceivedData() override;

  int sessionId;
  std::string uri;
  std::string contentType;
  int interval;
  bool active;
  std::string userAlias;
};

// Notification 11008: the outcome reported for a sent message, named by its IMDN message id.
class ImMessageReportData : public ImsData {
 public:
  ImMessageReportData(int recordId, int sessionId, const std::string& imdnMessageId, const ImError& error,
                      bool chat);
  ~ImMessageReportData() override;

  int sessionId;
  std::string imdnMessageId;
  ImError error;
  bool chat;
};
