// Records of DNS queries, alarms and certificate checks.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "ImsData.h"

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
