// Records of SMS over IMS: what the SMS request handlers build for the stack and what the stack hands the SMS
// builders. Payloads (bodies, contents, ack codes) are bytes of any value, zeros included, held in
// std::string with their length.
#pragma once

#include <string>

#include "ImsData.h"

// Request 401: a message to send. The stack has two forms: without and with the message it replies to.
class SendMessageData : public ImsData {
 public:
  SendMessageData(int recordId, int handle, const std::string& smsc, const std::string& localUri,
                  const std::string& contentType, const std::string& contentSubType, int contentLen,
                  const std::string& contentBody);
  SendMessageData(int recordId, int handle, const std::string& smsc, const std::string& localUri,
                  const std::string& contentType, const std::string& contentSubType, int contentLen,
                  const std::string& contentBody, const std::string& inReplyTo);
  ~SendMessageData() override;

  int handle;
  std::string smsc;
  std::string localUri;
  std::string contentType;
  std::string contentSubType;
  int contentLen;
  std::string contentBody;
  std::string inReplyTo;  // empty in the 8-parameter form
  int parameterCount;     // 8 or 9: the constructor that built the record
};

// Request 402: an RP acknowledgement for the stack to send.
class RpAckResponse : public ImsData {
 public:
  RpAckResponse(int recordId, int handle, const std::string& callId);
  ~RpAckResponse() override;

  int handle;
  std::string callId;
};

// Request 403: the framework's status for a received message.
class SmsReceiveResponse : public ImsData {
 public:
  SmsReceiveResponse(int recordId, int handle, const std::string& callId, int status);
  ~SmsReceiveResponse() override;

  int handle;
  std::string callId;
  int status;
};

// The answer to request 401.
class SendSmsResponseData : public ImsData {
 public:
  SendSmsResponseData(int recordId, int handle, int statusCode, const std::string& callId,
                      const std::string& errorStr, int retryAfter);
  ~SendSmsResponseData() override;

  int handle;
  int statusCode;
  std::string callId;
  std::string errorStr;
  int retryAfter;
};

// Notification 20003: an RP acknowledgement the stack received.
class SmsRpAckData : public ImsData {
 public:
  SmsRpAckData(int recordId, const std::string& callId, const std::string& ackCode, int ackLen,
               const std::string& contentType, const std::string& contentSubType);
  ~SmsRpAckData() override;

  std::string callId;
  std::string ackCode;
  int ackLen;
  std::string contentType;
  std::string contentSubType;
};

// Notification 20004: a received message. The handle comes last here, unlike in the notification.
class ReceiveSmsData : public ImsData {
 public:
  ReceiveSmsData(int recordId, const std::string& callId, const std::string& content,
                 const std::string& contentType, const std::string& contentSubType, int len,
                 const std::string& scUri, int handle);
  ~ReceiveSmsData() override;

  std::string callId;
  std::string content;
  std::string contentType;
  std::string contentSubType;
  int len;
  std::string scUri;
  int handle;
};
