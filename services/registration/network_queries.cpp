#include "services/registration/network_queries.h"

#include <string>

#include "core/generic_records.h"
#include "core/log.h"
#include "core/startup.h"
#include "stack/VyxIms.h"
#include "stack/network_queries.h"

void DispatchDnsQuery(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchDnsQuery");
  const imsCommonStruc::Request_RequestDnsQuery& query = request.requestdnsquery();
  const int handle = static_cast<int>(query.handle());
  auto* record = new DnsQueryData(imsCommonStruc::ID_DNS_QUERY, handle, query.interface(), query.hostname(),
                                  query.type(), query.transport(), query.family());
  // Every server, in the message's order; whether and how to use them is the stack's business.
  for (const std::string& server : query.dnsserverlist()) record->dnsServerList.push_back(server);
  g_imsStack->OnRequest(token, record);
}

void DispatchAlarmWakeUp(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchAlarmWakeUp");
  const imsCommonStruc::Request_RequestAlarmWakeUp& alarm = request.requestalarmwakeup();
  auto* record = new PrimitiveData<int>(imsCommonStruc::ID_ALARM_WAKE_UP_RESP, static_cast<int>(alarm.id()));
  g_imsStack->OnRequest(token, record);
}

void DispatchX509CertVerifyResult(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  const imsCommonStruc::Request_RequestX509CertVerifyResult& verdict = request.requestx509certverifyresult();
  const bool verified = verdict.result();
  IMS_LOGI("%s() result %d", "DispatchX509CertVerifyResult", verified ? 1 : 0);
  // The stack learns the verdict alone: the framework's reason stops here.
  auto* record = new PrimitiveData<bool>(imsCommonStruc::ID_X509_CERT_VERIFY_RESULT, verified);
  g_imsStack->OnRequest(token, record);
}

int NotifyDnsResponse(imsCommonStruc::Notify& notify, ImsData* record) {
  IMS_LOGV("%s()", "NotifyDnsResponse");
  if (ImsRecordIsNull(record)) return -1;
  auto* data = static_cast<DnsResponseData*>(record);
  notify.set_notifyid(static_cast<imsCommonStruc::Id>(data->GetId()));
  imsCommonStruc::Notify_DnsResponse* answer = notify.mutable_dnsresponse();
  answer->set_hostname(data->hostname);
  for (const std::string& address : data->addresses) answer->add_ipaddrlist(address);
  // Negative numbers keep their bits.
  answer->set_port(static_cast<uint32_t>(data->port));
  answer->set_handle(static_cast<uint32_t>(data->handle));
  return 0;
}

int NotifyAlarmWakeUp(imsCommonStruc::Notify& notify, ImsData* record) {
  IMS_LOGV("%s()", "NotifyAlarmWakeUp");
  if (ImsRecordIsNull(record)) return -1;
  auto* data = static_cast<AlarmData*>(record);
  notify.set_notifyid(static_cast<imsCommonStruc::Id>(data->GetId()));
  imsCommonStruc::Notify_AlarmWakeUp* alarm = notify.mutable_alarmwakeup();
  alarm->set_id(static_cast<uint32_t>(data->alarmId));
  alarm->set_delay(static_cast<uint32_t>(data->delay));
  return 0;
}

int NotifyCancelAlarm(imsCommonStruc::Notify& notify, ImsData* record) {
  IMS_LOGV("%s()", "NotifyCancelAlarm");
  if (ImsRecordIsNull(record)) return -1;
  auto* data = static_cast<CancelAlarmData*>(record);
  notify.set_notifyid(static_cast<imsCommonStruc::Id>(data->GetId()));
  notify.mutable_cancelalarm()->set_id(static_cast<uint32_t>(data->alarmId));
  return 0;
}

int NotifyX509CertVerifyRequest(imsCommonStruc::Notify& notify, ImsData* record) {
  IMS_LOGV("%s()", "NotifyX509CertVerifyRequest");
  if (ImsRecordIsNull(record)) return -1;
  auto* data = static_cast<CertVerifyRequestData*>(record);
  notify.set_notifyid(static_cast<imsCommonStruc::Id>(data->GetId()));
  imsCommonStruc::Notify_X509CertVerifyRequest* chain = notify.mutable_x509certverifyrequest();
  for (size_t index = 0; index < data->certificates.size(); ++index) {
    const CertBlob* blob = data->certificates[index];
    std::string* cert = chain->add_cert();
    // A blob that cannot be read is sent as an empty entry, so that the others keep their positions: copying
    // from a null pointer, or a negative length, would bring the daemon down on the stack's thread.
    const char* fault = blob == nullptr           ? "no blob"
                        : blob->data == nullptr   ? "null data"
                        : blob->length < 0        ? "negative length"
                                                  : nullptr;
    if (fault != nullptr) {
      IMS_LOGE("%s() certificate %zu: %s, sent empty", "NotifyX509CertVerifyRequest", index, fault);
      continue;
    }
    // The length, not a terminator, ends the bytes: a certificate holds zeros.
    cert->assign(reinterpret_cast<const char*>(blob->data), static_cast<size_t>(blob->length));
  }
  return 0;
}
