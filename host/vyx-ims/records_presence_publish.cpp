// The stand-in's side of presence publication: the document classes, which keep every argument and take over
// the objects their lists point to, the answers to requests 701 and 702, and a sample of notifications 13002
// and 13003.
#include <string>
#include <vector>

#include "host/vyx-ims/sample_source.h"
#include "host/vyx-ims/stand_in.h"
#include "stack/presence_publish.h"
#include "vyx_test.h"

namespace {

// Implements a presence document as a tree of owned pointers, and registers the publication
// answers and status samples. A Presentity holds person, service and device tuples plus notes; the
// tuples hold lists of Element, and an Element holds attributes and further elements. Deleting the
// root therefore frees the whole tree, as the destructors call DeleteAll on their lists and so
// reach the next level. This works only if the objects come from new and each sits in exactly one
// list, since a pointer found twice would be deleted twice.
template <typename T>
void DeleteAll(const std::vector<T*>& objects) {
  for (T* object : objects) delete object;
}

}  // namespace

Element::Attribute::Attribute(const std::string& name_, const std::string& value_, const std::string& nameSpace_)
    : name(name_), value(value_), nameSpace(nameSpace_) {}

Element::Attribute::~Attribute() {}

// Attributes and child elements are not constructor arguments. Whoever adds a pointer to either
// list afterwards hands the object over, because the destructor deletes what it finds there.
Element::Element(const std::string& name_, const std::string& value_, const std::string& nameSpace_)
    : name(name_), value(value_), nameSpace(nameSpace_) {}

// Deleting a child runs this destructor again for the child's own lists, so the recursion goes as
// deep as the elements are nested.
Element::~Element() {
  DeleteAll(attributes);
  DeleteAll(elements);
}

// The lists hand over pointers, not copies of the elements. After construction the caller must
// neither delete those elements nor give them to another tuple.
PersonTuple::PersonTuple(const std::string& statusIcon_, std::vector<Element*>& extensions_,
                         std::vector<Element*>& notes_, const std::string& timestamp_)
    : statusIcon(statusIcon_), extensions(extensions_), notes(notes_), timestamp(timestamp_) {}

PersonTuple::~PersonTuple() {
  DeleteAll(extensions);
  DeleteAll(notes);
}

ServiceTuple::ServiceTuple(const std::string& serviceId_, const std::string& tupleId_, const std::string& version_,
                           const std::string& description_, Status& status_,
                           std::vector<Element*>& mediaCapabilities_, std::vector<Element*>& contacts_,
                           std::vector<Element*>& extensions_, std::vector<Element*>& notes_,
                           const std::string& timestamp_)
    : serviceId(serviceId_), tupleId(tupleId_), version(version_), description(description_), status(status_),
      mediaCapabilities(mediaCapabilities_), contacts(contacts_), extensions(extensions_), notes(notes_),
      timestamp(timestamp_) {}

// Four lists are released here, one for each list the constructor takes. A new list of owned
// elements needs its own line, or its elements leak; status is no pointer and needs none.
ServiceTuple::~ServiceTuple() {
  DeleteAll(mediaCapabilities);
  DeleteAll(contacts);
  DeleteAll(extensions);
  DeleteAll(notes);
}

DeviceTuple::DeviceTuple(const std::string& deviceId_, std::vector<Element*>& deviceCapabilities_,
                         std::vector<Element*>& descriptions_, std::vector<Element*>& extensions_,
                         std::vector<Element*>& notes_, const std::string& timestamp_)
    : deviceId(deviceId_), deviceCapabilities(deviceCapabilities_), descriptions(descriptions_),
      extensions(extensions_), notes(notes_), timestamp(timestamp_) {}

DeviceTuple::~DeviceTuple() {
  DeleteAll(deviceCapabilities);
  DeleteAll(descriptions);
  DeleteAll(extensions);
  DeleteAll(notes);
}

Presentity::Presentity(const std::string& uri_, std::vector<PersonTuple*>& persons_,
                       std::vector<ServiceTuple*>& services_, std::vector<DeviceTuple*>& devices_,
                       std::vector<Element*>& notes_, const std::string& timestamp_)
    : uri(uri_), persons(persons_), services(services_), devices(devices_), notes(notes_), timestamp(timestamp_) {}

// For a presentity with one service that has two contacts, deleting the service runs
// ~ServiceTuple, which deletes both contacts. The notes deleted here are the presentity's own,
// separate from the notes within its tuples.
Presentity::~Presentity() {
  DeleteAll(persons);
  DeleteAll(services);
  DeleteAll(devices);
  DeleteAll(notes);
}

// Unlike the document classes, this record is given no pointers, so its destructor has nothing to
// release.
PresencePublishStatusData::PresencePublishStatusData(int recordId, int handle_, bool success_, int sipErrorCode_,
                                                     const std::string& sipErrorPhrase_, const std::string& eTag_,
                                                     int remoteExpires_, int minExpires_, bool refresh_,
                                                     int retryAfter_)
    : ImsData(recordId), handle(handle_), success(success_), sipErrorCode(sipErrorCode_),
      sipErrorPhrase(sipErrorPhrase_), eTag(eTag_), remoteExpires(remoteExpires_), minExpires(minExpires_),
      refresh(refresh_), retryAfter(retryAfter_) {}

PresencePublishStatusData::~PresencePublishStatusData() {}

namespace {

using vyxsample::Flag;
using vyxsample::Number;
using vyxsample::Text;

// Initializing this variable performs the registration; the value true carries no result of it.
[[maybe_unused]] const bool g_registered = [] {
  vyxstandin::RegisterGeneralAnswers({701, 702});

  // A distinct value in every member, each unlike its neighbours, so that a member read into the wrong
  // field shows. 13002 reports a successful first publication, 13003 a refused refresh.
  vyxtest::RegisterNotifySample(13002, [](const std::vector<std::string>&) {
    // The numbers after the ETag are remoteExpires 3600, minExpires 1800 and, behind the refresh
    // flag, retryAfter 17. They are neighbouring ints, so the compiler would not notice a swap.
    return std::make_unique<PresencePublishStatusData>(13002, Number(0x1302), Flag(true), Number(200), Text("OK"),
                                                       Text("etag-13002-a7f3"), Number(3600), Number(1800),
                                                       Flag(false), Number(17));
  });
  vyxtest::RegisterNotifySample(13003, [](const std::vector<std::string>&) {
    // 423 is the SIP status for an expiry that is too short, and the values agree with it:
    // remoteExpires 900 lies below minExpires 7200.
    return std::make_unique<PresencePublishStatusData>(13003, Number(0x1303), Flag(false), Number(423),
                                                       Text("Interval Too Brief"), Text("etag-13003-c41e"),
                                                       Number(900), Number(7200), Flag(true), Number(45));
  });
  return true;
}();

}  // namespace
