#include "services/registration/network_queries.h"

#include <string>

#include "core/builder.h"
#include "core/generic_records.h"
#include "core/log.h"
#include "core/stack_request.h"
#include "stack/network_queries.h"

void DispatchDnsQuery(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchDnsQuery");
  const imsCommonStruc::Request_RequestDnsQuery& query = request.requestdnsquery();
  const int handle = AsStackInt(query.handle());
  auto* record = new DnsQueryData(imsCommonStruc::ID_DNS_QUERY, handle, query.interface(), query.hostname(),
                                  query.type(), query.transport(), query.family());
  // Every server, in the message's order; whether and how to use them is the stack's business.
  for (const std::string& server : query.dnsserverlist()) record->dnsServerList.push_back(server);
  ImsSubmit(token, record);
}

void DispatchAlarmWakeUp(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchAlarmWakeUp");
  const imsCommonStruc::Request_RequestAlarmWakeUp& alarm = request.requestalarmwakeup();
  auto* record = new PrimitiveData<int>(imsCommonStruc::ID_ALARM_WAKE_UP_RESP, AsStackInt(alarm.id()));
  ImsSubmit(token, record);
}

void DispatchX509CertVerifyResult(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  const imsCommonStruc::Request_RequestX509CertVerifyResult& verdict = request.requestx509certverifyresult();
  const bool verified = verdict.result();
  IMS_LOGI("%s() result %d", "DispatchX509CertVerifyResult", verified ? 1 : 0);
  // The stack learns the verdict alone: the framework's reason stops here.
  auto* record = new PrimitiveData<bool>(imsCommonStruc::ID_X509_CERT_VERIFY_RESULT, verified);
  ImsSubmit(token, record);
}

int NotifyDnsResponse(imsCommonStruc::Notify& notify, ImsData* record) {
  const DnsResponseData* data = OpenNotify<DnsResponseData>("NotifyDnsResponse", notify, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_DnsResponse* answer = notify.mutable_dnsresponse();
  answer->set_hostname(data->hostname);
  for (const std::string& address : data->addresses) answer->add_ipaddrlist(address);
  answer->set_port(AsWireUint(data->port));
  answer->set_handle(AsWireUint(data->handle));
  return 0;
}

int NotifyAlarmWakeUp(imsCommonStruc::Notify& notify, ImsData* record) {
  const AlarmData* data = OpenNotify<AlarmData>("NotifyAlarmWakeUp", notify, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_AlarmWakeUp* alarm = notify.mutable_alarmwakeup();
  alarm->set_id(AsWireUint(data->alarmId));
  alarm->set_delay(AsWireUint(data->delay));
  return 0;
}

int NotifyCancelAlarm(imsCommonStruc::Notify& notify, ImsData* record) {
  const CancelAlarmData* data = OpenNotify<CancelAlarmData>("NotifyCancelAlarm", notify, record);
  if (data == nullptr) return -1;
  notify.mutable_cancelalarm()->set_id(AsWireUint(data->alarmId));
  return 0;
}

int NotifyX509CertVerifyRequest(imsCommonStruc::Notify& notify, ImsData* record) {
  const CertVerifyRequestData* data =
      OpenNotify<CertVerifyRequestData>("NotifyX509CertVerifyRequest", notify, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_X509CertVerifyRequest* chain = notify.mutable_x509certverifyrequest();
  for (size_t index = 0; index < data->certificates.size(); ++index) {
    const CertBlob* blob = data->certificates[index];
    std::string* cert = chain->add_cert();
    // A blob that cannot be read is sent as an empty entry, so that the others keep their positions: copying
    // from a null pointer, or a negative length, would bring the daemon down on the stack's thread. No data
    // with length 0 is an empty certificate, read as long as it is.
    const char* fault = blob == nullptr                             ? "no blob"
                        : blob->length < 0                          ? "negative length"
                        : blob->data == nullptr && blob->length > 0 ? "null data"
                                                                    : nullptr;
    if (fault == nullptr && blob->length == 0) continue;
    if (fault != nullptr) {
      IMS_LOGE("%s() certificate %zu: %s, sent empty", "NotifyX509CertVerifyRequest", index, fault);
      continue;
    }
    // The length, not a terminator, ends the bytes: a certificate holds zeros.
    cert->assign(reinterpret_cast<const char*>(blob->data), static_cast<size_t>(blob->length));
  }
  return 0;
}
