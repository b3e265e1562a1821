/*
 * Translates registration traffic in both directions between the framework's protobuf messages and
 * the stack's records. A Dispatch handler reads its sub-message, builds one heap record tagged
 * with the request id and hands it to ImsSubmit. A Notify builder goes the other way: OpenNotify
 * yields the typed record or null, null ends the build with -1, and otherwise the fields are
 * copied into the notification and 0 is returned. The two directions meet in the AKA exchange,
 * where NotifyRegiAuth sends out a handle and receive-manager number that DispatchUpdateAkaResp
 * later gets back with the response. No state is kept here between calls.
 */
#include "services/registration/registration.h"

#include <list>
#include <string>
#include <utility>
#include <vector>

#include "core/builder.h"
#include "core/log.h"
#include "core/stack_request.h"
#include "stack/registration.h"

// The handlers log their entry line and nothing else: the access token and the AKA response are
// authentication material, and no other field is logged either.

void DispatchRegistration(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchRegistration");
  const imsCommonStruc::Request_RequestRegistration& registration = request.requestregistration();

  // The record's constructor takes these addresses as a std::list, unlike the other string lists,
  // which go through AsStackStrings. Order and duplicates are kept, and an empty field gives an
  // empty list.
  std::list<std::string> pcscfAddrList;
  for (const std::string& address : registration.pcscfaddrlist()) pcscfAddrList.push_back(address);
  // The parser keeps only valid tags in the field; the others never reach this list.
  std::vector<unsigned int> featureTags;
  for (int tag : registration.featuretaglist()) featureTags.push_back(static_cast<unsigned int>(tag));
  // A copy of its own, because the accessor returns a const reference that could not be moved
  // from. After the std::move below its content is unspecified, so it must not be read again.
  std::string accessToken = registration.accesstoken();

  // The arguments are matched by position alone. Handle, port and regexp all arrive through
  // AsStackInt, and services and identities are both string lists, so swapping two of them would
  // still compile and mislabel the data.
  auto* record = new RegiSetupData(
      imsCommonStruc::ID_REGISTRATION, AsStackInt(registration.handle()), pcscfAddrList,
      AsStackInt(registration.pcscfport()), AsStackStrings(registration.servicelist()),
      AsStackInt(registration.regexp()), AsStackStrings(registration.impulist()), featureTags,
      registration.isexplicitderegi(), AsStackStrings(registration.thirdpartyfeaturelist()), std::move(accessToken));
  // Submitting comes last: the stack's OnRequest takes the record over, so the handler neither
  // deletes it nor touches it after this call.
  ImsSubmit(token, record);
}

void DispatchUpdateAkaResp(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchUpdateAkaResp");
  const imsCommonStruc::Request_RequestUpdateAkaResp& aka = request.requestupdateakaresp();
  // The receive manager is the number the framework echoed from the challenge; the enum has a fixed int
  // underlying type, so every number is a value of it.
  auto recvMng = static_cast<RegiAuth::AKA_RESP_RECV_MANAGER>(AsStackInt(aka.recvmng()));
  // The last two arguments are both strings. The first of them is left empty here and the response
  // goes second; swapped, they would compile and put the response in the wrong slot.
  auto* record = new RegiAuth(imsCommonStruc::ID_UPDATE_AKA_RESP, recvMng, AsStackInt(aka.handle()),
                              std::string(), aka.akaresp());
  ImsSubmit(token, record);
}

void DispatchSetPreferredImpu(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchSetPreferredImpu");
  const imsCommonStruc::Request_RequestSetPreferredImpu& preferred = request.requestsetpreferredimpu();
  // The identity is passed on exactly as received, with no check of its form or for emptiness.
  auto* record = new UpdatePreferredImpu(imsCommonStruc::ID_SET_PREFERRED_IMPU,
                                         AsStackInt(preferred.handle()), preferred.impu());
  ImsSubmit(token, record);
}

void DispatchNetworkSuspended(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchNetworkSuspended");
  const imsCommonStruc::Request_RequestNetworkSuspended& suspended = request.requestnetworksuspended();
  // One handler serves both directions of the change: the state field alone tells the stack
  // whether the network is suspended or back.
  auto* record = new NetworkSuspended(imsCommonStruc::ID_NETWORK_SUSPENDED, AsStackInt(suspended.handle()),
                                      suspended.state());
  ImsSubmit(token, record);
}

void DispatchDeleteTcpClientSocket(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchDeleteTcpClientSocket");
  const imsCommonStruc::Request_RequestDeleteTcpClientSocket& deletion = request.requestdeletetcpclientsocket();
  auto* record =
      new DeleteTcpClientSocket(imsCommonStruc::ID_DELETE_TCP_CLIENT_SOCKET, AsStackInt(deletion.handle()));
  ImsSubmit(token, record);
}

// The builders set every field they fill, zero numbers and empty strings included.

int PrepareNotifyRegistrationStatus(const char* builderName, imsCommonStruc::Notify& notify, ImsData* record) {
  const RegiStatusData* data = OpenNotify<RegiStatusData>(builderName, notify, record);
  // The null test comes before mutable_registrationstatus(), which would otherwise mark the
  // sub-message as present in a notification that failed to build.
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_RegistrationStatus* status = notify.mutable_registrationstatus();
  status->set_handle(data->handle);
  status->set_regitype(AsWireEnum<imsCommonStruc::RegiType>(data->regiType));
  for (const std::string& service : data->serviceList) status->add_servicelist(service);
  for (const std::string& impu : data->impuList) status->add_impulist(impu);
  // Logged after the loops so that the size is the number of identities now in the message: two
  // identities give "size:2". The identities themselves stay out of the log.
  IMS_LOGV("%s() size:%d", builderName, status->impulist_size());
  status->set_respcode(data->respCode);
  status->set_respreason(data->respReason);
  status->set_retryafter(data->retryAfter);
  status->set_ecmpmode(data->ecmpMode);
  return 0;
}

int NotifyRegiStatus(imsCommonStruc::Notify& notify, ImsData* record) {
  return PrepareNotifyRegistrationStatus("NotifyRegiStatus", notify, record);
}

// Fills the same RegistrationStatus sub-message as NotifyRegiStatus, so a change to the shared
// builder affects both events. Only the name in the log lines differs, and the sub-message alone
// does not tell the two apart.
int NotifyStackUpdatePaniNoti(imsCommonStruc::Notify& notify, ImsData* record) {
  return PrepareNotifyRegistrationStatus("NotifyStackUpdatePaniNoti", notify, record);
}

int NotifyRegiAuth(imsCommonStruc::Notify& notify, ImsData* record) {
  const RegiChallengeData* data = OpenNotify<RegiChallengeData>("NotifyRegiAuth", notify, record);
  if (data == nullptr) return -1;
  // The nonce is authentication material: it goes into the message and into no log line.
  imsCommonStruc::Notify_RegistrationAuth* auth = notify.mutable_registrationauth();
  auth->set_handle(AsWireUint(data->handle));
  auth->set_nonce(data->nonce);
  // This number must survive the round trip unchanged, since DispatchUpdateAkaResp casts the
  // echoed value straight back to the stack's enum: a 1 sent here has to return as 1.
  auth->set_recvmng(AsWireUint(data->recvMng));
  return 0;
}

int NotifySubscribeStatus(imsCommonStruc::Notify& notify, ImsData* record) {
  const SubscribeStatusData* data = OpenNotify<SubscribeStatusData>("NotifySubscribeStatus", notify, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_SubscribeStatus* status = notify.mutable_subscribestatus();
  status->set_handle(AsWireUint(data->handle));
  status->set_respcode(AsWireUint(data->respCode));
  status->set_respreason(data->respReason);
  return 0;
}

int NotifyRegInfoChanged(imsCommonStruc::Notify& notify, ImsData* record) {
  const RegInfoData* data = OpenNotify<RegInfoData>("NotifyRegInfoChanged", notify, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_RegInfoChanged* changed = notify.mutable_reginfochanged();
  changed->set_handle(AsWireUint(data->handle));
  // The stack numbers states and events as the schema does: no translation.
  for (const RegInfoContactData& contact : data->contacts) {
    // add_contacts() appends an entry that the message owns and returns a pointer for filling it
    // in place. With no contacts the loop adds nothing and the message carries the handle alone.
    imsCommonStruc::Notify_RegInfoChanged_Contact* entry = changed->add_contacts();
    entry->set_uri(contact.uri);
    entry->set_displayname(contact.displayName);
    entry->set_state(AsWireEnum<imsCommonStruc::Notify_RegInfoChanged_State>(contact.state));
    entry->set_event(AsWireEnum<imsCommonStruc::Notify_RegInfoChanged_Event>(contact.event));
  }
  return 0;
}
