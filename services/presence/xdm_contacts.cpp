/*
 * Translates contact lists between the protobuf schema and the stack's own Contact type.
 * Downwards, each handler reads its request's sub-message, builds one stack record and gives it to
 * ImsSubmit under the request's token; uploads and modifications build their contacts through
 * BuildStackContact, while a deletion carries none. Upwards, NotifyXdmContactDownload opens the
 * stack's record and has AddContact append one schema entry per contact. The two directions share
 * no state, but they mirror each other field by field, so a field added to one usually needs its
 * counterpart in the other.
 */
#include "services/presence/xdm_contacts.h"

#include <string>
#include <vector>

#include "core/builder.h"
#include "core/log.h"
#include "core/stack_request.h"

// Towards the stack every string is copied, an absent one as the empty string; towards the framework a
// string of an entry is set only when it is not empty. No field value is logged.

std::unique_ptr<Contact> BuildStackContact(const imsCommonStruc::Contact& contact) {
  // The contact id goes in through the constructor; the five lists start from there and are filled
  // below. The caller becomes the sole owner of the result.
  auto stack = std::make_unique<Contact>(contact.contactid());
  // The message already knows the count, so the room is taken once instead of growing inside the
  // loop; a count of 0 simply leaves the list empty.
  stack->names.reserve(contact.contactnames_size());
  for (const imsCommonStruc::Contact_ContactName& name : contact.contactnames()) {
    // The arguments go by position and are all text, so two swapped ones would still compile and
    // quietly put, say, a family name in the middle name's place.
    stack->names.emplace_back(name.title(), name.givenname(), name.middlename(), name.familyname(),
                              name.generationid(), name.displayname());
  }
  stack->addresses.reserve(contact.contactaddresses_size());
  for (const imsCommonStruc::Contact_ContactAddress& address : contact.contactaddresses()) {
    // Type and label come first here, whereas numbers and URIs below take their value first and
    // then type and label.
    stack->addresses.emplace_back(address.type(), address.label(), address.addrstr(), address.country(),
                                  address.region(), address.locality(), address.street(), address.postcode());
  }
  stack->numbers.reserve(contact.contactnumbers_size());
  for (const imsCommonStruc::Contact_ContactNumber& number : contact.contactnumbers()) {
    stack->numbers.emplace_back(number.number(), number.type(), number.label());
  }
  stack->uris.reserve(contact.contacturis_size());
  for (const imsCommonStruc::Contact_ContactUri& uri : contact.contacturis()) {
    stack->uris.emplace_back(uri.uri(), uri.type(), uri.label());
  }
  stack->orgs.reserve(contact.contactorgs_size());
  for (const imsCommonStruc::Contact_ContactOrg& org : contact.contactorgs()) {
    stack->orgs.emplace_back(org.displayname(), org.entity(), org.unit());
  }
  return stack;
}

void DispatchXdmUploadContacts(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchXdmUploadContacts");
  const imsCommonStruc::Request_RequestXdmUploadContacts& upload = request.requestxdmuploadcontacts();
  // Holds the built contacts until the record's constructor has seen them. The pointers are
  // move-only, so the constructor gets the vector by reference and may take contacts out of it.
  std::vector<std::unique_ptr<Contact>> contacts;
  contacts.reserve(upload.contacts_size());
  // One pointer per uploaded contact, in message order and not null, since BuildStackContact
  // returns an object even for a contact without entries. An upload with no contacts still goes
  // down, with an empty vector.
  for (const imsCommonStruc::Contact& contact : upload.contacts()) contacts.push_back(BuildStackContact(contact));
  auto* record = new XdmContactData(imsCommonStruc::ID_XDM_UPLOAD_CONTACTS, AsStackInt(upload.rid()),
                                    upload.impu(), contacts, upload.uuid(), upload.etag(), AsStackInt(upload.mtc()));
  ImsSubmit(token, record);
  // Whatever the stack left in the vector is released here.
}

namespace {

// Requests 807 and 808 read the same sub-message; the record takes the contact over (null for 808).
void SubmitModifyContact(uint32_t token, const imsCommonStruc::Request& request, int requestId,
                         std::unique_ptr<Contact> contact) {
  // The contact id passed below is the request's own field, not the one inside the Contact, which
  // is why a deletion can name its target without any Contact.
  const imsCommonStruc::Request_RequestXdmModifyContact& modify = request.requestxdmmodifycontact();
  // release() hands the raw pointer to the record and empties the unique_ptr. With get() the
  // contact would be freed at the end of this function while the record still pointed to it.
  auto* record = new XdmModifyContactData(requestId, AsStackInt(modify.rid()), modify.impu(), modify.contactid(),
                                          modify.uuid(), modify.etag(), contact.release());
  ImsSubmit(token, record);
}

}  // namespace

void DispatchXdmModifyContact(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchXdmModifyContact");
  // An absent Contact reads as the default one: an empty contact id and no entries.
  SubmitModifyContact(token, request, imsCommonStruc::ID_XDM_MODIFY_CONTACT,
                      BuildStackContact(request.requestxdmmodifycontact().contact()));
}

void DispatchXdmDeleteContact(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchXdmDeleteContact");
  // The null contact and the request id are all that sets a deletion apart from a modification;
  // the ids and the etag are read the same way.
  SubmitModifyContact(token, request, imsCommonStruc::ID_XDM_DELETE_CONTACT, nullptr);
}

namespace {

// Appends one contact to the download. The add_ calls return pointers to elements the message
// owns, so nothing here is to be freed.
void AddContact(const Contact& contact, imsCommonStruc::Notify_ContactDownloadNotify* download) {
  imsCommonStruc::Contact* entry = download->add_contacts();
  entry->set_contactid(contact.contactId);
  for (const ContactName& name : contact.names) {
    // The element is added before its strings are checked, so entries keep their number and
    // position: of three names with a blank second one, three are sent, the second with no field
    // set.
    imsCommonStruc::Contact_ContactName* out = entry->add_contactnames();
    if (!name.title.empty()) out->set_title(name.title);
    if (!name.givenName.empty()) out->set_givenname(name.givenName);
    if (!name.middleName.empty()) out->set_middlename(name.middleName);
    if (!name.familyName.empty()) out->set_familyname(name.familyName);
    if (!name.generationId.empty()) out->set_generationid(name.generationId);
    if (!name.displayName.empty()) out->set_displayname(name.displayName);
  }
  // Same pattern for the remaining lists: an entry whose strings are all empty still becomes an
  // element, and an empty list adds nothing.
  for (const ContactAddress& address : contact.addresses) {
    imsCommonStruc::Contact_ContactAddress* out = entry->add_contactaddresses();
    if (!address.type.empty()) out->set_type(address.type);
    if (!address.label.empty()) out->set_label(address.label);
    if (!address.addrStr.empty()) out->set_addrstr(address.addrStr);
    if (!address.country.empty()) out->set_country(address.country);
    if (!address.region.empty()) out->set_region(address.region);
    if (!address.locality.empty()) out->set_locality(address.locality);
    if (!address.street.empty()) out->set_street(address.street);
    if (!address.postCode.empty()) out->set_postcode(address.postCode);
  }
  for (const ContactNumber& number : contact.numbers) {
    imsCommonStruc::Contact_ContactNumber* out = entry->add_contactnumbers();
    if (!number.number.empty()) out->set_number(number.number);
    if (!number.type.empty()) out->set_type(number.type);
    if (!number.label.empty()) out->set_label(number.label);
  }
  for (const ContactUri& uri : contact.uris) {
    imsCommonStruc::Contact_ContactUri* out = entry->add_contacturis();
    if (!uri.uri.empty()) out->set_uri(uri.uri);
    if (!uri.type.empty()) out->set_type(uri.type);
    if (!uri.label.empty()) out->set_label(uri.label);
  }
  for (const ContactOrg& org : contact.orgs) {
    imsCommonStruc::Contact_ContactOrg* out = entry->add_contactorgs();
    if (!org.displayName.empty()) out->set_displayname(org.displayName);
    if (!org.entity.empty()) out->set_entity(org.entity);
    if (!org.unit.empty()) out->set_unit(org.unit);
  }
}

}  // namespace

int NotifyXdmContactDownload(imsCommonStruc::Notify& notify, ImsData* record) {
  const XdmContactListData* data = OpenNotify<XdmContactListData>("NotifyXdmContactDownload", notify, record);
  // Leaves before the sub-message is created, so a record that could not be opened adds no contact
  // download to the notification.
  if (data == nullptr) return -1;
  // Creating the sub-message here makes it present even when no contact follows: a null or empty
  // list is reported as a download with its request id and zero entries.
  imsCommonStruc::Notify_ContactDownloadNotify* download = notify.mutable_contactdownloadnotify();
  download->set_rid(AsWireUint(data->rid));
  // A null list is an empty one. No bound on the count: a frame too large is dropped when it is sent.
  if (data->contacts != nullptr) {
    // Only makes room; the entries themselves are added by AddContact. Reserve counts in int,
    // hence the cast.
    download->mutable_contacts()->Reserve(static_cast<int>(data->contacts->size()));
    for (const Contact& contact : *data->contacts) AddContact(contact, download);
  }
  // ByteSizeLong walks the whole message, which is costly for a long list, so it runs only with
  // debug on. The size logged is that of the entire notification, not of the contact list alone.
  if (IMS_DEBUG_ON()) {
    IMS_LOGD("%s: ContactDownloadNotify size: %d",
             methodName("int NotifyXdmContactDownload(imsCommonStruc::Notify&, ImsData*)").c_str(),
             static_cast<int>(notify.ByteSizeLong()));
  }
  return 0;
}
