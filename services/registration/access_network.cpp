#include "services/registration/access_network.h"

#include <vector>

#include "core/generic_records.h"
#include "core/log.h"
#include "core/startup.h"
#include "stack/VyxIms.h"
#include "stack/access_network.h"

void DispatchUpdatePani(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchUpdatePani");
  const imsCommonStruc::Request_RequestUpdatePani& pani = request.requestupdatepani();
  auto* record = new PaniData(imsCommonStruc::ID_UPDATE_PANI, static_cast<int>(pani.handle()), pani.pani(),
                              pani.lastpani());
  g_imsStack->OnRequest(token, record);
}

void DispatchUpdateGeolocation(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchUpdateGeolocation");
  const imsCommonStruc::Request_RequestUpdateGeolocation& geo = request.requestupdategeolocation();
  // An absent element reads as the empty string.
  auto* record = new GeolocationData(
      imsCommonStruc::ID_UPDATE_GEOLOCATION, static_cast<int>(geo.handle()), geo.latitude(), geo.longitude(),
      geo.altitude(), geo.accuracy(), geo.providertype(), geo.retentionexpires(), geo.srsname(), geo.radiusuom(),
      geo.os(), geo.deviceid(), geo.country(), geo.a1(), geo.a3(), geo.a6(), geo.hno(), geo.pc(),
      geo.locationtime());
  g_imsStack->OnRequest(token, record);
}

void DispatchUpdateFeatureTag(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchUpdateFeatureTag");
  const imsCommonStruc::Request_RequestUpdateFeatureTag& update = request.requestupdatefeaturetag();
  // In message order, duplicates included; the parser has already set aside numbers outside the enum.
  std::vector<unsigned int> tags(update.featuretaglist().begin(), update.featuretaglist().end());
  auto* record = new PairData<int, std::vector<unsigned int>>(imsCommonStruc::ID_UPDATE_FEATURE_TAG,
                                                              static_cast<int>(update.handle()), tags);
  g_imsStack->OnRequest(token, record);
}

// The builders copy the stack's numbers unchanged, enum fields included, and set every field present.

int NotifyUpdateRouteTable(imsCommonStruc::Notify& notify, ImsData* record) {
  IMS_LOGV("%s()", "NotifyUpdateRouteTable");
  if (ImsRecordIsNull(record)) return -1;
  auto* data = static_cast<RouteTableData*>(record);
  notify.set_notifyid(static_cast<imsCommonStruc::Id>(data->GetId()));
  imsCommonStruc::Notify_UpdateRouteTable* route = notify.mutable_updateroutetable();
  route->set_operation(static_cast<imsCommonStruc::Notify_UpdateRouteTable_Operation>(data->operation));
  route->set_handle(static_cast<uint32_t>(data->handle));
  route->set_address(data->address);
  return 0;
}

int NotifyDedicatedBearerEvent(imsCommonStruc::Notify& notify, ImsData* record) {
  IMS_LOGV("%s()", "NotifyDedicatedBearerEvent");
  if (ImsRecordIsNull(record)) return -1;
  auto* data = static_cast<DedicatedBearerData*>(record);
  notify.set_notifyid(static_cast<imsCommonStruc::Id>(data->GetId()));
  imsCommonStruc::Notify_DedicatedBearerEvent* bearer = notify.mutable_dedicatedbearerevent();
  bearer->set_handle(static_cast<uint32_t>(data->handle));
  bearer->set_session(static_cast<uint32_t>(data->session));
  bearer->set_qci(static_cast<uint32_t>(data->qci));
  bearer->set_bearerstate(static_cast<imsCommonStruc::Notify_BearerState>(data->bearerState));
  if (IMS_DEBUG_ON()) {
    IMS_LOGD("NotifyDedicatedBearerEvent %d,%d,%d,%d", data->handle, data->session, data->qci,
             data->bearerState);
  }
  return 0;
}

int NotifyRrcConnectionEvent(imsCommonStruc::Notify& notify, ImsData* record) {
  IMS_LOGV("%s()", "NotifyRrcConnectionEvent");
  if (ImsRecordIsNull(record)) return -1;
  auto* data = static_cast<RrcConnectionData*>(record);
  notify.set_notifyid(static_cast<imsCommonStruc::Id>(data->GetId()));
  notify.mutable_rrcconnectionevent()->set_event(static_cast<imsCommonStruc::Notify_RrcEvent>(data->event));
  if (IMS_DEBUG_ON()) IMS_LOGD("NotifyRrcConnectionEvent %d", data->event);
  return 0;
}
