/*
 * Turns subscribe and unsubscribe requests into PresenceSubscribeData records for ImsSubmit, and
 * the stack's presence records into notifications. Both requests share the record type and differ
 * by id, the unsubscription filling most of it from constants. Received presence is nested, and
 * the code follows the nesting: NotifyPresenceSubscribe calls AddContact for each contact, which
 * calls AddService for each service, each helper appending to the message it is given. The outcome
 * of a subscription is a flat copy.
 */
#include "services/presence/presence_subscribe.h"

#include <string>
#include <utility>
#include <vector>

#include "core/builder.h"
#include "core/log.h"
#include "core/stack_request.h"
#include "stack/presence_subscribe.h"

namespace {

// Both builders write their entry line at the debug priority, whatever logLevel is.
constexpr BuilderOpening kPresenceOpening = {ANDROID_LOG_DEBUG, kInvalidResponseNull};

// An unsubscription carries these, whatever the subscription was.
constexpr bool kUnsubscribeAnonymous = true;
constexpr bool kUnsubscribeList = false;
constexpr bool kUnsubscribeCompression = false;
// In SIP, a subscription request with an expiry of 0 ends the subscription.
constexpr uint32_t kUnsubscribeExpiry = 0;

// Appends one entry to the contact, which owns it; the strings are copied, so the message does not
// depend on the stack's record afterwards.
void AddService(const PresenceServiceData& service, imsCommonStruc::ContactInfo* contact) {
  imsCommonStruc::PresenceServiceStatus* status = contact->add_servicestatus();
  status->set_serviceid(service.serviceId);
  status->set_version(service.version);
  status->set_status(service.status);
  // Written without the logLevel test, for every service, with or without media capabilities.
  IMS_LOGD("%s() %s %s %s", "NotifyPresenceSubscribe", service.serviceId.c_str(), service.version.c_str(),
           service.status.c_str());
  // Reserve only makes room and leaves the size at 0: with two capabilities the loop still adds
  // both, starting at index 0. The cast is there because protobuf counts in int.
  status->mutable_mediacapabilities()->Reserve(static_cast<int>(service.mediaCapabilities.size()));
  for (const std::string& media : service.mediaCapabilities) status->add_mediacapabilities(media);
}

// Each contact gets its own entry, even one without services, and entries with equal URIs are not
// merged.
void AddContact(const PresenceContactData& contact, imsCommonStruc::Notify_NewPresenceInfo* info) {
  imsCommonStruc::ContactInfo* out = info->add_contactinfo();
  out->set_uri(contact.uri);
  out->set_subscriptionstate(contact.subscriptionState);
  // An empty reason leaves the field unset instead of setting it to an empty string; the raw PIDF
  // below is treated alike.
  if (!contact.failureReason.empty()) out->set_subscriptionfailurereason(contact.failureReason);
  out->mutable_servicestatus()->Reserve(static_cast<int>(contact.services.size()));
  // The stack guarantees every pointer valid and not null.
  for (const PresenceServiceData* service : contact.services) AddService(*service, out);
  // The raw document goes out beside the parsed services, not in place of them.
  if (!contact.rawPidf.empty()) out->set_rawpidf(contact.rawPidf);
}

}  // namespace

void DispatchPresenceSubscribe(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchPresenceSubscribe");
  const imsCommonStruc::Request_RequestPresenceSubscribe& subscribe = request.requestpresencesubscribe();
  // The request is only read, so its URIs are copied here and the copy is then moved into the
  // constructor; uris must not be used after that. Three URIs make one record with three entries,
  // in request order and with duplicates kept.
  std::vector<std::string> uris(subscribe.uri().begin(), subscribe.uri().end());
  auto* record = new PresenceSubscribeData(imsCommonStruc::ID_PRESENCE_SUBSCRIBE, AsStackInt(subscribe.handle()),
                                           std::move(uris), subscribe.isanonymous(), subscribe.islistsubscribe(),
                                           subscribe.subscriptionid(), subscribe.gzipenable(), subscribe.expires());
  ImsSubmit(token, record);
}

void DispatchPresenceUnsubscribe(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchPresenceUnsubscribe");
  const imsCommonStruc::Request_RequestPresenceUnsubscribe& unsubscribe = request.requestpresenceunsubscribe();
  // The URI list is empty and the flags and expiry are fixed, so the handle and the subscription
  // id alone tell the stack which subscription to end.
  auto* record = new PresenceSubscribeData(imsCommonStruc::ID_PRESENCE_UNSUBSCRIBE,
                                           AsStackInt(unsubscribe.handle()), {}, kUnsubscribeAnonymous,
                                           kUnsubscribeList, unsubscribe.subscriptionid(),
                                           kUnsubscribeCompression, kUnsubscribeExpiry);
  ImsSubmit(token, record);
}

int NotifyPresenceSubscribe(imsCommonStruc::Notify& notify, ImsData* record) {
  const PresenceInfoData* data = OpenNotify<PresenceInfoData>("NotifyPresenceSubscribe", notify, record,
                                                              kPresenceOpening);
  // A refused record ends here, before mutable_newpresenceinfo() would create the sub-message.
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_NewPresenceInfo* info = notify.mutable_newpresenceinfo();
  info->set_handle(AsWireUint(data->handle));
  info->set_subscriptionid(data->subscriptionId);
  info->mutable_contactinfo()->Reserve(static_cast<int>(data->contacts.size()));
  // With two contacts, the first having three services and the second none, the result is two
  // contact entries, holding three service entries and none.
  for (const PresenceContactData* contact : data->contacts) AddContact(*contact, info);
  return 0;
}

// Every field is set, zeros and empty strings included.
int NotifyPresenceSubscribeStatus(imsCommonStruc::Notify& notify, ImsData* record) {
  const PresenceSubscribeStatusData* data = OpenNotify<PresenceSubscribeStatusData>(
      "NotifyPresenceSubscribeStatus", notify, record, kPresenceOpening);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_PresenceSubscribeStatus* status = notify.mutable_presencesubscribestatus();
  status->set_handle(AsWireUint(data->handle));
  // The SIP code and phrase are copied whatever this flag says, so their presence does not signal
  // a failure.
  status->set_issuccess(data->success);
  status->set_siperrorcode(AsWireUint(data->sipErrorCode));
  status->set_siperrorphrase(data->sipErrorPhrase);
  status->set_subscriptionid(data->subscriptionId);
  status->set_minexpires(AsWireUint(data->minExpires));
  return 0;
}
