// Records of raw SIP dialogs and of the diagnostics reports and dumps.
#pragma once

#include <string>

#include "ImsData.h"

// Request 1200: a complete SIP message for the stack to send.
class SendSipData : public ImsData {
 public:
  SendSipData(int recordId, int handle, const std::string& sipMessage);
  ~SendSipData() override;

  int handle;
  std::string sipMessage;
};

// The result of request 1200.
class SendSipResultData : public ImsData {
 public:
  SendSipResultData(int recordId, int handle, const std::string& sipMessage, bool success);
  ~SendSipResultData() override;

  int handle;
  std::string sipMessage;
  bool success;
};

// Notification 10003: a SIP message that passed through the stack.
class SipMessageData : public ImsData {
 public:
  SipMessageData(int recordId, int handle, int direction, int origin, const std::string& sipMessage);
  ~SipMessageData() override;

  int handle;
  int direction;
  int origin;
  std::string sipMessage;
};

// Notification 20009: a network-diagnostics report. Both groups of strings are always there; a kind of 0
// means the signalling report, any other kind the RTP report.
class QuorvexReportData : public ImsData {
 public:
  QuorvexReportData(int recordId, int handle, int kind);
  ~QuorvexReportData() override;

  int handle;
  int kind;
  // The signalling report.
  std::string origin;
  std::string callId;
  std::string cseq;
  std::string line1;
  std::string from;
  std::string to;
  std::string reason;
  std::string contents;
  // The RTP report.
  std::string rtpId;
  std::string direction;
  std::string lossRate;
  std::string delay;
  std::string jitter;
  std::string measuredPeriod;
  std::string networkState;
};

// Notification 20010: a named value the stack dumps, with its flag.
class DumpData : public ImsData {
 public:
  DumpData(int recordId, const std::string& tag, const std::string& value, bool secure);
  ~DumpData() override;

  std::string tag;
  std::string value;
  bool secure;
};
