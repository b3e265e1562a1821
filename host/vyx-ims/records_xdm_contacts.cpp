// The stand-in's side of XDM contact lists: the records, the answers to requests 806, 807 and 808, and a
// sample of notifications 14004 and 14005.
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/vyx-ims/sample_source.h"
#include "host/vyx-ims/xdm_answer.h"
#include "stack/xdm_contacts.h"
#include "vyx_test.h"

// Takes every contact out of the caller's vector, which is left empty.
XdmContactData::XdmContactData(int recordId, int rid_, const std::string& impu_,
                               std::vector<std::unique_ptr<Contact>>& contacts_, const std::string& uuid_,
                               const std::string& etag_, int mtc_)
    : ImsData(recordId), rid(rid_), impu(impu_), contacts(std::move(contacts_)), uuid(uuid_), etag(etag_),
      mtc(mtc_) {
  // The member took the elements in the initialiser list, so this destroys no contact. It only
  // settles that the caller gets back an empty vector.
  contacts_.clear();
}
XdmContactData::~XdmContactData() {}

XdmModifyContactData::XdmModifyContactData(int recordId, int rid_, const std::string& impu_,
                                           const std::string& contactId_, const std::string& uuid_,
                                           const std::string& etag_, Contact* contact_)
    : ImsData(recordId), rid(rid_), impu(impu_), contactId(contactId_), uuid(uuid_), etag(etag_),
      contact(contact_) {}
// The record owns the contact it was given as a raw pointer, so that pointer must come from new
// and the caller must not delete it. A null contact is fine here.
XdmModifyContactData::~XdmModifyContactData() { delete contact; }

XdmContactListData::XdmContactListData(int recordId, int rid_, std::vector<Contact>* contacts_)
    : ImsData(recordId), rid(rid_), contacts(contacts_) {}
// The list is owned in the same way. It may be null, which is a different case from an empty list,
// and ContactListSample makes both.
XdmContactListData::~XdmContactListData() { delete contacts; }

namespace {

using vyxsample::Number;
using vyxsample::Text;

// Only these two records yield a rid; any other request is answered with rid 0.
int RidOf(const ImsData& request) {
  if (const auto* upload = dynamic_cast<const XdmContactData*>(&request)) return upload->rid;
  if (const auto* modify = dynamic_cast<const XdmModifyContactData*>(&request)) return modify->rid;
  return 0;
}

// Contact n of the sample: one entry of every kind, each with a value that names its field and n, and some
// strings empty (which the framework then sees absent).
Contact SampleContact(long n) {
  const std::string number = std::to_string(n);
  Contact contact(Text("contact-" + number));
  // Count is called once, when the loop starts, so the length is fixed before the first entry is
  // made. Without a source it is one entry; with one, 0 to 100. The loops below work the same way.
  for (size_t k = vyxsample::Count(1, 100); k > 0; --k) {
    contact.names.emplace_back(Text("Dr"), Text("Given" + number), Text(""), Text("Family" + number), Text("III"),
                               Text("Display " + number));
  }
  for (size_t k = vyxsample::Count(1, 100); k > 0; --k) {
    contact.addresses.emplace_back(Text("home"), Text(""), Text(number + " Sample Street, Sampletown"), Text("ZZ"),
                                   Text(""), Text("Sampletown"), Text("Sample Street"), Text("SP" + number));
  }
  for (size_t k = vyxsample::Count(1, 100); k > 0; --k) {
    // The number is appended, not padded: contact 1 gets +15550101 and contact 10 gets +155501010.
    contact.numbers.emplace_back(Text("+1555010" + number), Text("mobile"), Text(""));
  }
  for (size_t k = vyxsample::Count(1, 100); k > 0; --k) {
    contact.uris.emplace_back(Text("sip:contact" + number + "@ims.sample.invalid"), Text(""), Text("work"));
  }
  for (size_t k = vyxsample::Count(1, 100); k > 0; --k) {
    contact.orgs.emplace_back(Text("Org " + number), Text(""), Text("Unit " + number));
  }
  return contact;
}

// The arguments of the contact-list sample: none (2 contacts), a count N (0 to 10000), or "null" (a null list
// pointer). False for anything else.
bool ContactListArgs(const std::vector<std::string>& args, bool* null, long* count) {
  *null = false;
  *count = 2;
  if (args.empty()) return true;
  if (args.size() != 1) return false;
  if (args[0] == "null") {
    *null = true;
    // The count keeps its default of 2 here, but the caller does not look at it once null is set.
    return true;
  }
  char* end = nullptr;
  // strtol sets errno on overflow but does not reset it on success, so a value left from an
  // earlier call would make a good number look bad.
  errno = 0;
  *count = strtol(args[0].c_str(), &end, 10);
  // An empty argument leaves end at the start, "12x" leaves it at the x, and a number too big for
  // a long sets errno; all are refused, as are -1 and 10001. Both 0 and 10000 pass.
  return errno == 0 && end != args[0].c_str() && *end == '\0' && *count >= 0 && *count <= 10000;
}

std::unique_ptr<ImsData> ContactListSample(int notifyId, const std::vector<std::string>& args) {
  bool null;
  long count;
  if (!ContactListArgs(args, &null, &count)) return nullptr;
  std::vector<Contact>* contacts = nullptr;
  if (!null) {
    // With a source installed the argument is only the fallback, so even a count of 0 can become a
    // list of up to 10000 contacts.
    count = static_cast<long>(vyxsample::Count(static_cast<size_t>(count), 10000));
    contacts = new std::vector<Contact>;
    contacts->reserve(static_cast<size_t>(count));
    for (long n = 0; n < count; ++n) contacts->push_back(SampleContact(n));
    // A source may still turn the finished list into null, in which case MaybeNull has deleted it.
    // Otherwise ownership passes to the record below.
    contacts = vyxsample::MaybeNull(contacts);
  }
  return std::make_unique<XdmContactListData>(notifyId, Number(notifyId == 14004 ? 0x1404 : 0x1405), contacts);
}

[[maybe_unused]] const bool g_registered = [] {
  for (int requestId : {806, 807, 808}) {
    vyxtest::RegisterAnswer(requestId, [](const ImsData& request) -> std::unique_ptr<ImsData> {
      return vyxstandin::XdmAnswer(request.GetId(), RidOf(request));
    });
  }
  for (int notifyId : {14004, 14005}) {
    // The id is captured by value because the sample is made after the loop has ended and its
    // arguments do not include the id.
    vyxtest::RegisterNotifySample(
        notifyId, [notifyId](const std::vector<std::string>& args) { return ContactListSample(notifyId, args); });
  }
  return true;
}();

}  // namespace
