// The stand-in's side of DNS queries, alarms and certificate checks: the records, the answers to requests
// 106, 901 and 902, and a sample of each of their notifications.
#include <cstring>
#include <string>

#include "host/vyx-ims/sample_source.h"
#include "host/vyx-ims/stand_in.h"
#include "stack/network_queries.h"
#include "vyx_test.h"

DnsQueryData::DnsQueryData(int recordId, const int& handle_, const std::string& interfaceName_,
                           const std::string& hostname_, const std::string& type_, const std::string& transport_,
                           const std::string& family_)
    : ImsData(recordId), handle(handle_), interfaceName(interfaceName_), hostname(hostname_), type(type_),
      transport(transport_), family(family_) {}

DnsQueryData::~DnsQueryData() {}

DnsResponseData::DnsResponseData(int recordId, const std::string& hostname_,
                                 const std::list<std::string>& addresses_, int port_, int handle_)
    : ImsData(recordId), hostname(hostname_), addresses(addresses_), port(port_), handle(handle_) {}

DnsResponseData::~DnsResponseData() {}

AlarmData::AlarmData(int recordId, int alarmId_, int delay_) : ImsData(recordId), alarmId(alarmId_), delay(delay_) {}

AlarmData::~AlarmData() {}

CancelAlarmData::CancelAlarmData(int recordId, int alarmId_) : ImsData(recordId), alarmId(alarmId_) {}

CancelAlarmData::~CancelAlarmData() {}

CertBlob::CertBlob(unsigned char* data_, int length_) : data(data_), length(length_) {}

CertBlob::~CertBlob() { delete[] data; }

CertVerifyRequestData::CertVerifyRequestData(int recordId, const std::vector<CertBlob*>& certificates_)
    : ImsData(recordId), certificates(certificates_) {}

CertVerifyRequestData::~CertVerifyRequestData() {
  for (CertBlob* blob : certificates) delete blob;
}

namespace {

using vyxsample::Number;
using vyxsample::Text;

// A blob holding a copy of `sample`, zeros included. A drawn blob may be null, or have null data, or a length
// of its own (never more than the bytes it holds, which no stack would claim).
CertBlob* Blob(const std::string& sample) {
  const std::string bytes = Text(sample);
  unsigned char* data = nullptr;
  if (!vyxsample::LeaveNull()) {
    data = new unsigned char[bytes.size()];
    memcpy(data, bytes.data(), bytes.size());
  }
  int length = Number(static_cast<int>(bytes.size()));
  if (data != nullptr && length > static_cast<int>(bytes.size())) length = static_cast<int>(bytes.size());
  return vyxsample::MaybeNull(new CertBlob(data, length));
}

[[maybe_unused]] const bool g_registered = [] {
  vyxstandin::RegisterGeneralAnswers({106, 901, 902});

  vyxtest::RegisterNotifySample(20007, [](const std::vector<std::string>&) {
    return std::make_unique<DnsResponseData>(
        20007, Text("pcscf.sample.invalid"),
        vyxsample::Texts(std::list<std::string>{"198.51.100.7", "2001:db8::5060", "203.0.113.44"}), Number(5062),
        Number(0x2007));
  });
  vyxtest::RegisterNotifySample(20001, [](const std::vector<std::string>&) {
    return std::make_unique<AlarmData>(20001, Number(41), Number(36000));
  });
  vyxtest::RegisterNotifySample(20002, [](const std::vector<std::string>&) {
    return std::make_unique<CancelAlarmData>(20002, Number(42));
  });
  // Two certificates, each with zero bytes inside, so that a client sees whether every byte arrived.
  vyxtest::RegisterNotifySample(20006, [](const std::vector<std::string>&) {
    return std::make_unique<CertVerifyRequestData>(
        20006, vyxsample::ListOf<std::vector<CertBlob*>>(
                   std::vector<std::string>{std::string("\x30\x82\x00\x0a\x00leaf\x00", 10),
                                            std::string("\x30\x82\x00\x0b\x00\x00root\xff", 11)},
                   Blob, 1000));
  });
  return true;
}();

}  // namespace
