#include "services/presence/ss_settings.h"

#include <list>
#include <string>
#include <utility>

#include "core/builder.h"
#include "core/generic_records.h"
#include "core/log.h"
#include "core/stack_request.h"
#include "services/presence/ss_enums.h"
#include "stack/ss_settings.h"

// The handlers log their entry line and, for 313, the interface at debug; nothing else of a request, and
// never the GBA key.

namespace {

// Requests 307 and 308 read the same field and differ in their record id alone. DeleteRule stops here: the
// stack's barring record has no place for it.
void SubmitBarrInfo(uint32_t token, int requestId, const imsCommonStruc::Request_RequestSetSSBarrInfo& barring) {
  ImsSubmit(token, new SSSetBarrInfo(requestId, barring.serviceactivation(), barring.ruleid(),
                                     AsStackInt(barring.cbtype()), AsStackMedia(barring.mediatype()),
                                     barring.allow(), barring.impu(), barring.sibtarget()));
}

}  // namespace

void DispatchSSSetDivInfo(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchSSSetDivInfo");
  const imsCommonStruc::Request_RequestSetSSDivInfo& diversion = request.requestsetssdivinfo();
  // In order, duplicates kept; the parser has already left out numbers outside SSForwardTo.
  std::list<SS_FORWARD_TO> fwdElms;
  for (int element : diversion.fwdelm()) {
    fwdElms.push_back(AsStackForwardTo(static_cast<imsCommonStruc::SSForwardTo>(element)));
  }
  // The record takes the IMPU before the delete flag, the reverse of the message's order.
  ImsSubmit(token, new SSSetDivInfo(imsCommonStruc::ID_SS_SET_DIV_INFO, diversion.serviceactivation(),
                                    AsStackInt(diversion.noreplytimer()), diversion.ruleid(),
                                    AsStackInt(diversion.cftype()), std::move(fwdElms), diversion.target(),
                                    AsStackMedia(diversion.mediatype()), diversion.impu(),
                                    diversion.deleterule()));
}

void DispatchSSSetICBInfo(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchSSSetICBInfo");
  SubmitBarrInfo(token, imsCommonStruc::ID_SS_SET_ICB_INFO, request.requestsetssbarrinfo());
}

void DispatchSSSetOCBInfo(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchSSSetOCBInfo");
  SubmitBarrInfo(token, imsCommonStruc::ID_SS_SET_OCB_INFO, request.requestsetssbarrinfo());
}

void DispatchSSSetOIRInfo(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchSSSetOIRInfo");
  const imsCommonStruc::Request_RequestSetSSRestrictionIdInfo& restriction = request.requestsetssoirinfo();
  ImsSubmit(token, new SSSetOIRInfo(imsCommonStruc::ID_SS_SET_OIR_INFO, restriction.serviceactivation(),
                                    restriction.impu()));
}

void DispatchSSSetCommWaitInfo(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchSSSetCommWaitInfo");
  const imsCommonStruc::Request_RequestSetSSCommWaitInfo& waiting = request.requestsetsscwinfo();
  ImsSubmit(token, new SSSetCommWaitInfo(imsCommonStruc::ID_SS_SET_COMM_WAIT_INFO, waiting.serviceactivation(),
                                         waiting.impu()));
}

void DispatchSSUpdateGbaKey(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchSSUpdateGbaKey");
  // The key is authentication material: it goes into the record and into no log line.
  const imsCommonStruc::Request_RequestSSUpdateGbaKey& key = request.requestssupdategbakey();
  ImsSubmit(token, new SSGbaKeyData(imsCommonStruc::ID_SS_UPDATE_GBA_KEY, key.gbakey()));
}

void DispatchSSUpdateDns(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchSSUpdateDns");
  const imsCommonStruc::Request_RequestSSUpdateDns& dns = request.requestssupdatedns();
  // In order, duplicates and empty entries kept: which server to ask is the stack's business.
  std::list<std::string> dnsList(dns.dnslist().begin(), dns.dnslist().end());
  if (IMS_DEBUG_ON()) IMS_LOGD("%s() %s", "DispatchSSUpdateDns", dns.iface().c_str());
  ImsSubmit(token, new SSGetDns(imsCommonStruc::ID_SS_UPDATE_DNS, std::move(dnsList), dns.iface()));
}

void DispatchSSUpdateRouteResult(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchSSUpdateRouteResult");
  ImsSubmit(token, new PrimitiveData<bool>(imsCommonStruc::ID_SS_UPDATE_ROUTE_RESULT,
                                           request.requestssupdaterouteresult().result()));
}

void DispatchSSResetConfigure(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchSSResetConfigure");
  ImsSubmit(token, new PrimitiveData<bool>(imsCommonStruc::ID_SS_RESET_CONFIGURE,
                                           request.requestssresetconfigure().reset()));
}

// Both builders set every field, empty strings included, and log their entry line alone: the XCAP text and
// the GBA material go to the framework only.

int NotifyXCapMessage(imsCommonStruc::Notify& notify, ImsData* record) {
  const XCapMessageData* data = OpenNotify<XCapMessageData>("NotifyXCapMessage", notify, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_XCapMessage* message = notify.mutable_xcapmessage();
  message->set_handle(AsWireUint(data->handle));
  message->set_direction(AsWireEnum<imsCommonStruc::XCapDirection>(data->direction));
  message->set_xcapmessage(data->message);
  return 0;
}

int NotifySsRequestGenKey(imsCommonStruc::Notify& notify, ImsData* record) {
  const SSGenKeyData* data = OpenNotify<SSGenKeyData>("NotifySsRequestGenKey", notify, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_SSGetGbaKey* material = notify.mutable_ssgetgbakey();
  material->set_gbatype(data->gbaType);
  material->set_ck(data->ck);
  material->set_ik(data->ik);
  material->set_nonce(data->nonce);
  material->set_lifetime(data->lifetime);
  material->set_btid(data->btid);
  return 0;
}
