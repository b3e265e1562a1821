// Records of the registration and network services: what their request handlers build for the stack and
// what the stack hands their builders.
#pragma once

#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ImsData.h"

// User agent: creation with its profile, timers and media configuration.


// Registration and authentication.


// Common configuration, QAX configuration, access network, location, feature tags and bearer events.


// DNS queries, alarms, certificate checks, SIP dialogs and diagnostics reports.

// Request 106: a host name to resolve over an interface. The constructor leaves the DNS server list empty;
// the handler appends the servers to it, in order.
class DnsQueryData : public ImsData {
 public:
  DnsQueryData(int recordId, const int& handle, const std::string& interfaceName, const std::string& hostname,
               const std::string& type, const std::string& transport, const std::string& family);
  ~DnsQueryData() override;

  int handle;
  std::string interfaceName;
  std::string hostname;
  std::string type;
  std::string transport;
  std::string family;
  std::list<std::string> dnsServerList;
};

// Notification 20007: the stack's answer to a DNS query.
class DnsResponseData : public ImsData {
 public:
  DnsResponseData(int recordId, const std::string& hostname, const std::list<std::string>& addresses, int port,
                  int handle);
  ~DnsResponseData() override;

  std::string hostname;
  std::list<std::string> addresses;
  int port;
  int handle;
};

// Notification 20001: set an alarm that fires after a delay.
class AlarmData : public ImsData {
 public:
  AlarmData(int recordId, int alarmId, int delay);
  ~AlarmData() override;

  int alarmId;
  int delay;
};

// Notification 20002: cancel an alarm.
class CancelAlarmData : public ImsData {
 public:
  CancelAlarmData(int recordId, int alarmId);
  ~CancelAlarmData() override;

  int alarmId;
};

// One certificate of a chain: `length` bytes from `data`, zeros included. Owns its bytes (allocated with
// new[]), so it cannot be copied.
class CertBlob {
 public:
  CertBlob(unsigned char* data, int length);
  ~CertBlob();
  CertBlob(const CertBlob&) = delete;
  CertBlob& operator=(const CertBlob&) = delete;

  unsigned char* data;
  int length;
};

// Notification 20006: a certificate chain for the framework to verify. Owns its blobs.
class CertVerifyRequestData : public ImsData {
 public:
  CertVerifyRequestData(int recordId, const std::vector<CertBlob*>& certificates);
  ~CertVerifyRequestData() override;
  CertVerifyRequestData(const CertVerifyRequestData&) = delete;
  CertVerifyRequestData& operator=(const CertVerifyRequestData&) = delete;

  std::vector<CertBlob*> certificates;
};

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

