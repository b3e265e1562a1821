/*
 * Converts a publish request bottom up into a tree of heap-allocated stack objects: elements
 * first, then the person, service and device tuples, then the Presentity over them. The tree
 * travels in one PresencePublishData record to ImsSubmit; a withdrawal sends the same record type
 * without a tree. In the other direction, the status builder copies a stack record field by field
 * into the notification. No state is held between calls.
 */
#include "services/presence/presence_publish.h"

#include <string>
#include <vector>

#include "core/builder.h"
#include "core/log.h"
#include "core/stack_request.h"

namespace {

// Each list is built in a local vector and handed to the constructor by reference: the object constructed
// takes over what the vector points to, and only the vector's own storage is released here.
template <typename StackObject, typename Part>
std::vector<StackObject*> StackList(const google::protobuf::RepeatedPtrField<Part>& parts,
                                    StackObject* (*convert)(const Part&)) {
  std::vector<StackObject*> converted;
  converted.reserve(parts.size());
  // Order and duplicates are kept, and an empty field gives an empty vector, so callers need no
  // test for absent lists.
  for (const Part& part : parts) converted.push_back(convert(part));
  return converted;
}

std::vector<Element*> StackElements(const google::protobuf::RepeatedPtrField<imsCommonStruc::Element>& elements) {
  return StackList(elements, BuildStackElement);
}

// Both lists have the same type, so the compiler would not notice them swapped: the constructor
// takes extensions before notes.
PersonTuple* StackPersonTuple(const imsCommonStruc::PersonTuple& person) {
  std::vector<Element*> extensions = StackElements(person.extensions());
  std::vector<Element*> notes = StackElements(person.notes());
  return new PersonTuple(person.statusicon(), extensions, notes, person.timestamp());
}

ServiceTuple* StackServiceTuple(const imsCommonStruc::ServiceTuple& service) {
  // Without its Status the tuple reads the default instance: an empty basic status.
  ServiceTuple::Status status(service.status().basic());
  // These four lists share one type as well. Their order in the constructor call below is the only
  // thing that tells a contact from a note.
  std::vector<Element*> mediaCapabilities = StackElements(service.mediacapabilities());
  std::vector<Element*> contacts = StackElements(service.contacts());
  std::vector<Element*> extensions = StackElements(service.extensions());
  std::vector<Element*> notes = StackElements(service.notes());
  // The tuple id (field 10) is the second argument, the version the third.
  return new ServiceTuple(service.serviceid(), service.tupleid(), service.version(), service.description(), status,
                          mediaCapabilities, contacts, extensions, notes, service.timestamp());
}

DeviceTuple* StackDeviceTuple(const imsCommonStruc::DeviceTuple& device) {
  std::vector<Element*> deviceCapabilities = StackElements(device.devicecapabilities());
  std::vector<Element*> descriptions = StackElements(device.descriptions());
  std::vector<Element*> extensions = StackElements(device.extensions());
  std::vector<Element*> notes = StackElements(device.notes());
  return new DeviceTuple(device.deviceid(), deviceCapabilities, descriptions, extensions, notes, device.timestamp());
}

// The 13002 and 13003 builder's entry line is at the debug priority, written whatever logLevel is.
constexpr BuilderOpening kPublishStatusOpening = {ANDROID_LOG_DEBUG, kInvalidResponseNull};

}  // namespace

// Works depth first: an element's own strings and attributes are copied, then each child is built
// complete before it is appended. For an element A holding B and C, the call for A calls itself
// for B, then for C, and returns A with two children. An element without children ends the
// recursion.
Element* BuildStackElement(const imsCommonStruc::Element& element) {
  auto* converted = new Element(element.name(), element.value(), element.namespace_());
  converted->attributes.reserve(element.attributes_size());
  for (const imsCommonStruc::Element_Attribute& attribute : element.attributes()) {
    converted->attributes.push_back(
        new Element::Attribute(attribute.name(), attribute.value(), attribute.namespace_()));
  }
  converted->elements.reserve(element.elements_size());
  for (const imsCommonStruc::Element& child : element.elements()) {
    converted->elements.push_back(BuildStackElement(child));
  }
  return converted;
}

void DispatchPresencePublish(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchPresencePublish");
  const imsCommonStruc::Request_RequestPresencePublish& publish = request.requestpresencepublish();
  // Absent lists convert to empty vectors, so even a request without tuples or notes yields a
  // Presentity; a publish record never carries a null document.
  std::vector<PersonTuple*> persons = StackList(publish.persontuples(), StackPersonTuple);
  std::vector<ServiceTuple*> services = StackList(publish.servicetuples(), StackServiceTuple);
  std::vector<DeviceTuple*> devices = StackList(publish.devicetuples(), StackDeviceTuple);
  std::vector<Element*> notes = StackElements(publish.notes());
  auto* presentity = new Presentity(publish.uri(), persons, services, devices, notes, publish.timestamp());
  const int handle = AsStackInt(publish.handle());
  // The expiry and the ETag go on as the request gives them, with no range check here.
  auto* record =
      new PresencePublishData(imsCommonStruc::ID_PRESENCE_PUBLISH, handle, presentity, publish.expiretime(),
                              publish.etag());
  IMS_LOGI("%s() profile handle %d", "DispatchPresencePublish", handle);
  // The log line above uses the local handle, and nothing here touches the record once it is
  // submitted.
  ImsSubmit(token, record);
}

void DispatchPresenceUnpublish(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchPresenceUnpublish");
  const int handle = AsStackInt(request.requestpresenceunpublish().handle());
  // The constructor is shared with publishing, so the places of document, expiry and ETag are
  // filled with null, 0 and an empty string. Code that reads this record type must go by the
  // request id before it expects a document.
  auto* record = new PresencePublishData(imsCommonStruc::ID_PRESENCE_UNPUBLISH, handle, nullptr, 0, std::string());
  IMS_LOGI("%s() profile handle %d", "DispatchPresenceUnpublish", handle);
  ImsSubmit(token, record);
}

// Every field is set, zeros and empty strings included: all nine are present in every notification.
int NotifyPresencePublishStatus(imsCommonStruc::Notify& notify, ImsData* record) {
  const PresencePublishStatusData* data = OpenNotify<PresencePublishStatusData>(
      "NotifyPresencePublishStatus", notify, record, kPublishStatusOpening);
  // Leaving before the mutable_ call matters: that call creates the sub-message, so a refused
  // record gets no status from this builder.
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_PresencePublishStatus* status = notify.mutable_presencepublishstatus();
  status->set_handle(AsWireUint(data->handle));
  // The flag does not choose which fields follow: the SIP code and phrase are copied after a
  // success too, so a reader has to test the flag itself.
  status->set_issuccess(data->success);
  status->set_siperrorcode(AsWireUint(data->sipErrorCode));
  status->set_siperrorphrase(data->sipErrorPhrase);
  status->set_minexpires(AsWireUint(data->minExpires));
  status->set_remoteexpires(AsWireUint(data->remoteExpires));
  status->set_etag(data->eTag);
  status->set_isrefresh(data->refresh);
  status->set_retryafter(AsWireUint(data->retryAfter));
  return 0;
}
