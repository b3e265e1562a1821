/*
 * Carries access network data, location and feature tags down to the stack, and its route, bearer
 * and RRC events up to the framework. Each request handler copies its sub-message into one new
 * record and submits it under the request's token. Each notify builder opens the stack's record,
 * fills the matching sub-message and returns 0, or returns -1 when the record cannot be opened. No
 * state is kept between calls.
 */
#include "services/registration/access_network.h"

#include <vector>

#include "core/builder.h"
#include "core/generic_records.h"
#include "core/log.h"
#include "core/stack_request.h"
#include "stack/access_network.h"

void DispatchUpdatePani(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchUpdatePani");
  const imsCommonStruc::Request_RequestUpdatePani& pani = request.requestupdatepani();
  // The current value goes before the previous one; swapped, the stack would take the old network
  // for the new.
  auto* record = new PaniData(imsCommonStruc::ID_UPDATE_PANI, AsStackInt(pani.handle()), pani.pani(),
                              pani.lastpani());
  ImsSubmit(token, record);
}

void DispatchUpdateGeolocation(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchUpdateGeolocation");
  // After the handle, seventeen text elements go to the constructor by position alone. A new or
  // moved element must match the constructor's order, since the compiler cannot tell one string
  // from another.
  const imsCommonStruc::Request_RequestUpdateGeolocation& geo = request.requestupdategeolocation();
  // An absent element reads as the empty string.
  auto* record = new GeolocationData(
      imsCommonStruc::ID_UPDATE_GEOLOCATION, AsStackInt(geo.handle()), geo.latitude(), geo.longitude(),
      geo.altitude(), geo.accuracy(), geo.providertype(), geo.retentionexpires(), geo.srsname(), geo.radiusuom(),
      geo.os(), geo.deviceid(), geo.country(), geo.a1(), geo.a3(), geo.a6(), geo.hno(), geo.pc(),
      geo.locationtime());
  ImsSubmit(token, record);
}

void DispatchUpdateFeatureTag(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchUpdateFeatureTag");
  const imsCommonStruc::Request_RequestUpdateFeatureTag& update = request.requestupdatefeaturetag();
  // In message order, duplicates included; the parser has already set aside numbers outside the enum.
  std::vector<unsigned int> tags(update.featuretaglist().begin(), update.featuretaglist().end());
  // An empty tag list is submitted too, as the handle with an empty vector, and is not treated as
  // an error.
  auto* record = new PairData<int, std::vector<unsigned int>>(imsCommonStruc::ID_UPDATE_FEATURE_TAG,
                                                              AsStackInt(update.handle()), tags);
  ImsSubmit(token, record);
}

// The builders set every field present.

int NotifyUpdateRouteTable(imsCommonStruc::Notify& notify, ImsData* record) {
  const RouteTableData* data = OpenNotify<RouteTableData>("NotifyUpdateRouteTable", notify, record);
  // The check comes before mutable_updateroutetable(), so a failed open leaves no half-filled
  // route table in the notification.
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_UpdateRouteTable* route = notify.mutable_updateroutetable();
  route->set_operation(AsWireEnum<imsCommonStruc::Notify_UpdateRouteTable_Operation>(data->operation));
  route->set_handle(AsWireUint(data->handle));
  route->set_address(data->address);
  return 0;
}

int NotifyDedicatedBearerEvent(imsCommonStruc::Notify& notify, ImsData* record) {
  const DedicatedBearerData* data = OpenNotify<DedicatedBearerData>("NotifyDedicatedBearerEvent", notify, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_DedicatedBearerEvent* bearer = notify.mutable_dedicatedbearerevent();
  bearer->set_handle(AsWireUint(data->handle));
  bearer->set_session(AsWireUint(data->session));
  bearer->set_qci(AsWireUint(data->qci));
  bearer->set_bearerstate(AsWireEnum<imsCommonStruc::Notify_BearerState>(data->bearerState));
  // Logs the record's own numbers, before their conversion for the wire, so the line shows what
  // the stack reported.
  if (IMS_DEBUG_ON()) {
    IMS_LOGD("NotifyDedicatedBearerEvent %d,%d,%d,%d", data->handle, data->session, data->qci,
             data->bearerState);
  }
  return 0;
}

int NotifyRrcConnectionEvent(imsCommonStruc::Notify& notify, ImsData* record) {
  const RrcConnectionData* data = OpenNotify<RrcConnectionData>("NotifyRrcConnectionEvent", notify, record);
  if (data == nullptr) return -1;
  // mutable_rrcconnectionevent() creates the sub-message and the event is set explicitly, so even
  // an event numbered 0 arrives as present.
  notify.mutable_rrcconnectionevent()->set_event(AsWireEnum<imsCommonStruc::Notify_RrcEvent>(data->event));
  if (IMS_DEBUG_ON()) IMS_LOGD("NotifyRrcConnectionEvent %d", data->event);
  return 0;
}
