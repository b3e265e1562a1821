// The stand-in's side of presence subscription: the records, the answers to requests 711 and 712, and a
// sample of each of their notifications.
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/vyx-ims/sample_source.h"
#include "host/vyx-ims/stand_in.h"
#include "stack/presence_subscribe.h"
#include "vyx_test.h"

// Defines the presence subscription records and builds samples of them, among them a contact list
// whose length the requester can choose. For 13001 the argument is parsed by PresenceContactCount,
// the count is drawn again, and SampleContact allocates that many contacts with their services.
// Ownership runs downwards: PresenceInfoData deletes its contacts, and a contact deletes its
// services, so they must come from new and belong to one parent.
PresenceServiceData::PresenceServiceData(const std::string& serviceId_, const std::string& version_,
                                         const std::string& status_,
                                         const std::vector<std::string>& mediaCapabilities_)
    : serviceId(serviceId_), version(version_), status(status_), mediaCapabilities(mediaCapabilities_) {}

// Takes over the service objects along with the list; the destructor deletes them, so the caller
// must not.
PresenceContactData::PresenceContactData(const std::string& uri_, const std::string& subscriptionState_,
                                         const std::string& failureReason_,
                                         const std::vector<PresenceServiceData*>& services_,
                                         const std::string& rawPidf_)
    : uri(uri_), subscriptionState(subscriptionState_), failureReason(failureReason_), services(services_),
      rawPidf(rawPidf_) {}

PresenceContactData::~PresenceContactData() {
  for (PresenceServiceData* service : services) delete service;
}

PresenceInfoData::PresenceInfoData(int recordId, int handle_, const std::string& subscriptionId_,
                                   const std::vector<PresenceContactData*>& contacts_)
    : ImsData(recordId), handle(handle_), subscriptionId(subscriptionId_), contacts(contacts_) {}

PresenceInfoData::~PresenceInfoData() {
  for (PresenceContactData* contact : contacts) delete contact;
}

PresenceSubscribeStatusData::PresenceSubscribeStatusData(int recordId, int handle_, bool success_,
                                                         int sipErrorCode_, const std::string& sipErrorPhrase_,
                                                         const std::string& subscriptionId_, int minExpires_)
    : ImsData(recordId), handle(handle_), success(success_), sipErrorCode(sipErrorCode_),
      sipErrorPhrase(sipErrorPhrase_), subscriptionId(subscriptionId_), minExpires(minExpires_) {}

PresenceSubscribeStatusData::~PresenceSubscribeStatusData() {}

namespace {

using vyxsample::Flag;
using vyxsample::Number;
using vyxsample::Text;

// The optional first argument of the 13001 sample: how many contacts (0 to 1000, default 2).
bool PresenceContactCount(const std::vector<std::string>& args, long* count) {
  *count = 2;
  // No argument is valid and leaves the default of 2. Arguments after the first are not looked at.
  if (args.empty()) return true;
  char* end = nullptr;
  // strtol sets errno on overflow but does not reset it on success, so an old ERANGE would make a
  // good number look bad.
  errno = 0;
  *count = strtol(args[0].c_str(), &end, 10);
  // Rejects an overflow, text without digits such as "", trailing characters as in "7x", and
  // values outside the range such as -1 or 1001. The count has been overwritten by then, so it
  // means nothing after a false result.
  return errno == 0 && end != args[0].c_str() && *end == '\0' && *count >= 0 && *count <= 1000;
}

// Contact n (from 1) has two services, k = 1 and 2; every value names its contact and service.
PresenceContactData* SampleContact(long n) {
  const std::string c = std::to_string(n);
  std::vector<PresenceServiceData*> services;
  // Two is the sample's own count and the draw may change it, so the loop below has to cope with
  // other values of k.
  const int serviceCount = static_cast<int>(vyxsample::Count(2, 100));
  for (int k = 1; k <= serviceCount; ++k) {
    const std::string s = c + "." + std::to_string(k);
    services.push_back(new PresenceServiceData(Text("org.3gpp.urn:urn-7:3gpp-service.ims.icsi.mmtel#" + s),
                                               Text("1.0." + s), Text(k == 1 ? "open-" + s : "closed-" + s),
                                               vyxsample::Texts(std::vector<std::string>{"audio-" + s, "video-" + s})));
  }
  // The presence document repeats the contact's URI as its entity, but the two are drawn
  // separately.
  return new PresenceContactData(Text("sip:buddy" + c + "@presence.sample.invalid"), Text("active;contact=" + c),
                                 Text("noresource-" + c), services,
                                 Text("<presence entity=\"sip:buddy" + c + "@presence.sample.invalid\"/>"));
}

[[maybe_unused]] const bool g_registered = [] {
  vyxstandin::RegisterGeneralAnswers({711, 712});

  // The return type is spelled out because the lambda returns both nullptr and a unique_ptr to a
  // derived record, from which no common type could be deduced.
  vyxtest::RegisterNotifySample(13001, [](const std::vector<std::string>& args) -> std::unique_ptr<ImsData> {
    long count;
    if (!PresenceContactCount(args, &count)) return nullptr;
    // The cast to size_t relies on the check above having ruled out negative counts.
    count = static_cast<long>(vyxsample::Count(static_cast<size_t>(count), 1000));
    std::vector<PresenceContactData*> contacts;
    // Numbering starts at 1, and a count of 0 gives a record with an empty contact list.
    for (long n = 1; n <= count; ++n) contacts.push_back(SampleContact(n));
    return std::make_unique<PresenceInfoData>(13001, Number(0x1301), Text("presence-subscription-13001"), contacts);
  });
  vyxtest::RegisterNotifySample(13004, [](const std::vector<std::string>&) {
    // The success flag is true beside error code 423: the record stores both as given and derives
    // neither from the other.
    return std::make_unique<PresenceSubscribeStatusData>(13004, Number(0x1304), Flag(true), Number(423),
                                                         Text("Interval Too Brief"),
                                                         Text("presence-subscription-13004"), Number(1800));
  });
  return true;
}();

}  // namespace
