// Requests 806, 807 and 808 reach the stack with every contact entry in its slot and order (absent strings
// as empty ones; 807 always with a contact, 808 never); notifications 14004 and 14005 carry the stack's list
// with its empty strings left out, but for the contact id; the debug line gives the notification's size.
#include <android/log.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/presence/xdm_contacts.h"
#include "stack/xdm_contacts.h"
#include "tests/support/stack_fixture.h"
#include "tests/support/wire.h"

namespace {

using wire::Len;
using wire::Var;

// Request tests hand-encode a message, push it in with DispatchWire and take back the one record
// it became. Notification tests go the other way, from a record through BuildNotify to bytes
// compared with a hand-encoded message. The class adds no state of its own.
class XdmContactsTest : public StackFixture {};

// A string field on the wire, left out when empty: how a framework sends only the fields it has.
std::string Text(int field, const std::string& value) { return value.empty() ? "" : Len(field, value); }

// The schema contact holding exactly the non-empty strings of `contact`, written by hand.
std::string ContactBytes(const Contact& contact) {
  // Parts are appended by rising field number (id 1, names 2, addresses 3, numbers 4, URIs 5,
  // organisations 6), because the notification tests compare whole byte strings. An empty id is
  // dropped here, while a notification always sends it, so this result fits as an expected
  // notification only for contacts with a non-empty id.
  std::string bytes = Text(1, contact.contactId);
  for (const ContactName& n : contact.names) {
    // The entry itself goes through Len, not Text: a name whose strings are all empty still takes
    // two bytes, tag and zero length, so the number of entries survives.
    bytes += Len(2, Text(1, n.title) + Text(2, n.givenName) + Text(3, n.middleName) + Text(4, n.familyName) +
                        Text(5, n.generationId) + Text(6, n.displayName));
  }
  for (const ContactAddress& a : contact.addresses) {
    bytes += Len(3, Text(1, a.type) + Text(2, a.label) + Text(3, a.addrStr) + Text(4, a.country) +
                        Text(5, a.region) + Text(6, a.locality) + Text(7, a.street) + Text(8, a.postCode));
  }
  for (const ContactNumber& n : contact.numbers) bytes += Len(4, Text(1, n.number) + Text(2, n.type) + Text(3, n.label));
  for (const ContactUri& u : contact.uris) bytes += Len(5, Text(1, u.uri) + Text(2, u.type) + Text(3, u.label));
  for (const ContactOrg& o : contact.orgs) bytes += Len(6, Text(1, o.displayName) + Text(2, o.entity) + Text(3, o.unit));
  return bytes;
}

// A failed ASSERT in this helper ends the helper alone; the calling test goes on. The SCOPED_TRACE
// set by the caller and those below tell which contact and which entry differed.
void ExpectSameContact(const Contact& expected, const Contact& actual) {
  EXPECT_EQ(actual.contactId, expected.contactId);
  // Each list's size is asserted before its loop, since the loop runs to the expected size and
  // indexes the actual list with it; a shorter actual list would be read past its end.
  ASSERT_EQ(actual.names.size(), expected.names.size());
  for (size_t i = 0; i < expected.names.size(); ++i) {
    SCOPED_TRACE("name " + std::to_string(i));
    const ContactName& e = expected.names[i];
    const ContactName& a = actual.names[i];
    EXPECT_EQ(a.title, e.title);
    EXPECT_EQ(a.givenName, e.givenName);
    EXPECT_EQ(a.middleName, e.middleName);
    EXPECT_EQ(a.familyName, e.familyName);
    EXPECT_EQ(a.generationId, e.generationId);
    EXPECT_EQ(a.displayName, e.displayName);
  }
  ASSERT_EQ(actual.addresses.size(), expected.addresses.size());
  for (size_t i = 0; i < expected.addresses.size(); ++i) {
    SCOPED_TRACE("address " + std::to_string(i));
    const ContactAddress& e = expected.addresses[i];
    const ContactAddress& a = actual.addresses[i];
    EXPECT_EQ(a.type, e.type);
    EXPECT_EQ(a.label, e.label);
    EXPECT_EQ(a.addrStr, e.addrStr);
    EXPECT_EQ(a.country, e.country);
    EXPECT_EQ(a.region, e.region);
    EXPECT_EQ(a.locality, e.locality);
    EXPECT_EQ(a.street, e.street);
    EXPECT_EQ(a.postCode, e.postCode);
  }
  ASSERT_EQ(actual.numbers.size(), expected.numbers.size());
  for (size_t i = 0; i < expected.numbers.size(); ++i) {
    SCOPED_TRACE("number " + std::to_string(i));
    EXPECT_EQ(actual.numbers[i].number, expected.numbers[i].number);
    EXPECT_EQ(actual.numbers[i].type, expected.numbers[i].type);
    EXPECT_EQ(actual.numbers[i].label, expected.numbers[i].label);
  }
  ASSERT_EQ(actual.uris.size(), expected.uris.size());
  for (size_t i = 0; i < expected.uris.size(); ++i) {
    SCOPED_TRACE("uri " + std::to_string(i));
    EXPECT_EQ(actual.uris[i].uri, expected.uris[i].uri);
    EXPECT_EQ(actual.uris[i].type, expected.uris[i].type);
    EXPECT_EQ(actual.uris[i].label, expected.uris[i].label);
  }
  ASSERT_EQ(actual.orgs.size(), expected.orgs.size());
  for (size_t i = 0; i < expected.orgs.size(); ++i) {
    SCOPED_TRACE("org " + std::to_string(i));
    EXPECT_EQ(actual.orgs[i].displayName, expected.orgs[i].displayName);
    EXPECT_EQ(actual.orgs[i].entity, expected.orgs[i].entity);
    EXPECT_EQ(actual.orgs[i].unit, expected.orgs[i].unit);
  }
}

// Two contacts with a distinct value in every field. The first has two entries of each kind, so that order
// shows; the second a name with only its given name (second of six), a URI without type and an address with
// only its post code (last of eight).
std::vector<Contact> TwoContacts() {
  // Constructor arguments follow the schema's field order: for a name title, given, middle,
  // family, generation, display; for an address type, label, full text, country, region, locality,
  // street, post code. Two swapped strings therefore show up as two mismatches.
  Contact first("contact-a");
  first.names.emplace_back("Dr", "Ada", "Byron", "Lovelace", "II", "Ada L.");
  first.names.emplace_back("Ms", "Augusta", "Ada", "King", "I", "Countess");
  first.addresses.emplace_back("home", "main", "12 St James's Square", "GB", "London", "Westminster",
                               "St James's Square", "SW1Y");
  first.addresses.emplace_back("work", "lab", "1 Engine Row", "GB", "Surrey", "Ockham", "Engine Row", "GU23");
  first.numbers.emplace_back("+441000001", "mobile", "cell");
  first.numbers.emplace_back("+441000002", "fax", "office");
  first.uris.emplace_back("sip:ada@ims.sample.invalid", "im", "chat");
  first.uris.emplace_back("mailto:ada@sample.invalid", "email", "personal");
  first.orgs.emplace_back("Analytical Engines", "Babbage & Co", "Notes");
  first.orgs.emplace_back("Royal Society", "Fellows", "Mathematics");

  // Numbers and organisations get no entry here, so this contact also checks that a kind absent
  // from the wire arrives as an empty list and takes nothing over from the contact before it.
  Contact second("contact-b");
  second.names.emplace_back("", "Charles", "", "", "", "");
  second.addresses.emplace_back("", "", "", "", "", "", "", "ZZ9");
  second.uris.emplace_back("tel:+15550199", "", "desk");
  return {first, second};
}

// Request 806.

TEST_F(XdmContactsTest, UploadContactsPassesEveryContactInOrder) {
  struct Case {
    const char* name;
    bool withSubMessage;
    std::vector<Contact> contacts;
    // Unsigned as on the wire, while the record holds an int. The checks cast it: 0x80000806 must
    // arrive as -2147481594, and the mtc value 0xfffffffe as -2.
    uint32_t rid;
    std::string impu, uuid, etag;
    uint32_t mtc;
  };
  const Case cases[] = {
      {"two contacts, every field distinct", true, TwoContacts(), 0x806, "sip:carol@xdm.sample.invalid",
       "urn:uuid:0f8fad5b-d9cb-469f", "\"etag-806\"", 0x7c},
      {"no contacts; Uuid and Etag absent; numbers above 2^31 keep their bits", true, {}, 0x80000806u, "d", "", "",
       0xfffffffeu},
      {"no sub-message", false, {}, 0, "", "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rid, impu and mtc are written whatever their value; uuid and etag go through Text and
    // vanish when empty. The repeated contacts share field 3, so their order on the wire is the
    // order the record must keep.
    std::string upload = Var(1, c.rid) + Len(2, c.impu);
    for (const Contact& contact : c.contacts) upload += Len(3, ContactBytes(contact));
    upload += Text(4, c.uuid) + Text(5, c.etag) + Var(6, c.mtc);
    // Field 1 is the request id and field 115 the sub-message of 806. Without the sub-message the
    // text built above is thrown away, and the zeros and empty strings of that case are what the
    // record must hold by default.
    DispatchWire(Var(1, 806) + (c.withSubMessage ? Len(115, upload) : ""), 0x8060006);
    // Starts at 0, which differs from the token sent, so a token that is not handed back cannot
    // pass the check below.
    uint32_t token = 0;
    std::unique_ptr<XdmContactData> record = TakeOnlyRecord<XdmContactData>(&token);
    ASSERT_TRUE(record);
    EXPECT_EQ(token, 0x8060006u);
    EXPECT_EQ(record->GetId(), 806);
    EXPECT_EQ(record->reserved, -1);
    EXPECT_EQ(record->rid, static_cast<int>(c.rid));
    EXPECT_EQ(record->impu, c.impu);
    EXPECT_EQ(record->uuid, c.uuid);
    EXPECT_EQ(record->etag, c.etag);
    EXPECT_EQ(record->mtc, static_cast<int>(c.mtc));
    // Guards the indexing below. The record holds pointers to contacts, so each one is also
    // checked for null before it is dereferenced.
    ASSERT_EQ(record->contacts.size(), c.contacts.size());
    for (size_t i = 0; i < c.contacts.size(); ++i) {
      SCOPED_TRACE("contact " + std::to_string(i));
      ASSERT_NE(record->contacts[i], nullptr);
      ExpectSameContact(c.contacts[i], *record->contacts[i]);
    }
    ExpectLog({{ANDROID_LOG_INFO, "DispatchXdmUploadContacts()"}});
  }
}

// Requests 807 and 808 read the same sub-message.

TEST_F(XdmContactsTest, ModifyAlwaysPassesAContactAndDeleteNever) {
  // The unique_ptr member makes a case move-only, which is why the loop below takes each one by
  // reference.
  struct Case {
    const char* name;
    int requestId;
    bool withContact;
    std::unique_ptr<Contact> expected;  // null: the record's contact must be null
  };
  // Serves both as the contact encoded into the request and as the one expected back from 807. It
  // has every kind of entry, so a partial conversion shows.
  const Contact full = TwoContacts()[0];
  Case cases[] = {
      {"807 with a contact: converted", 807, true, std::make_unique<Contact>(full)},
      {"807 without a contact: an empty one, never null", 807, false, std::make_unique<Contact>("")},
      {"808 with a contact: null all the same", 808, true, nullptr},
      {"808 without a contact: null", 808, false, nullptr},
  };
  // Fields 1 to 5, common to all the cases. The optional contact is field 6 and is appended after
  // them, so the cases differ only in the request id and in that one field.
  const std::string head = Var(1, 0x8070000u) + Len(2, "sip:dave@xdm.sample.invalid") + Len(3, "contact-a") +
                           Len(4, "urn:uuid:list-807") + Len(5, "\"etag-807\"");
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both ids use field 116. In the third case the contact really is on the wire, so the null
    // pointer expected for 808 shows that it is ignored, not that it was missing.
    DispatchWire(Var(1, c.requestId) + Len(116, head + (c.withContact ? Len(6, ContactBytes(full)) : "")), 0x8070007);
    uint32_t token = 0;
    std::unique_ptr<XdmModifyContactData> record = TakeOnlyRecord<XdmModifyContactData>(&token);
    ASSERT_TRUE(record);
    EXPECT_EQ(token, 0x8070007u);
    EXPECT_EQ(record->GetId(), c.requestId);
    EXPECT_EQ(record->reserved, -1);
    EXPECT_EQ(record->rid, 0x8070000);
    EXPECT_EQ(record->impu, "sip:dave@xdm.sample.invalid");
    // This id comes from field 3 of the sub-message, separate from the id inside the contact. For
    // 807 without a contact it is still "contact-a", while the contact passed along has an empty
    // id.
    EXPECT_EQ(record->contactId, "contact-a");
    EXPECT_EQ(record->uuid, "urn:uuid:list-807");
    EXPECT_EQ(record->etag, "\"etag-807\"");
    // The two outcomes need separate branches: a null expectation has nothing to compare, and a
    // non-null one needs the record's pointer checked before ExpectSameContact follows it.
    if (c.expected == nullptr) {
      EXPECT_EQ(record->contact, nullptr);
    } else {
      ASSERT_NE(record->contact, nullptr);
      ExpectSameContact(*c.expected, *record->contact);
    }
    // The log line tells the two requests apart: they share a sub-message and a record type, but
    // each must reach the handler of its own name.
    ExpectLog({{ANDROID_LOG_INFO, c.requestId == 807 ? "DispatchXdmModifyContact()" : "DispatchXdmDeleteContact()"}});
  }
}

TEST_F(XdmContactsTest, ModifyAndDeleteWithoutSubMessagePassDefaults) {
  for (int requestId : {807, 808}) {
    SCOPED_TRACE(requestId);
    // The message is the request id alone, so field 116 is absent altogether, not present and
    // empty.
    DispatchWire(Var(1, requestId));
    std::unique_ptr<XdmModifyContactData> record = TakeOnlyRecord<XdmModifyContactData>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->rid, 0);
    EXPECT_EQ(record->impu, "");
    EXPECT_EQ(record->contactId, "");
    EXPECT_EQ(record->uuid, "");
    EXPECT_EQ(record->etag, "");
    // Compares two booleans: for 807 the pointer must be set even though no sub-message came, for
    // 808 it must be null.
    EXPECT_EQ(record->contact != nullptr, requestId == 807);
  }
}

// Notifications 14004 and 14005. Expected bytes are written by hand.

TEST_F(XdmContactsTest, DownloadLeavesOutEmptyStringsButKeepsTheContactId) {
  // Contacts are reached by index and no reference is kept, because the second emplace_back may
  // reallocate the vector and move the first contact.
  std::vector<Contact> list;
  list.emplace_back("c-1");
  list[0].names.emplace_back("Dr", "Ada", "B.", "Lovelace", "II", "Ada L.");
  list[0].addresses.emplace_back("home", "main", "1 Road", "GB", "Ldn", "London", "Road", "N1");
  list[0].numbers.emplace_back("+44100", "mobile", "cell");
  list[0].uris.emplace_back("sip:ada@x", "work", "sip");
  list[0].orgs.emplace_back("Engines", "Analytical", "R&D");
  list.emplace_back("");  // an empty contact id is sent, present and empty
  list[1].names.emplace_back("", "Bob", "", "", "", "");
  // URIs, organisations and addresses are filled out of field order on purpose of the comparison:
  // the expected bytes have addresses (3) before URIs (5) before organisations (6), whatever the
  // order of filling.
  list[1].uris.emplace_back("sip:bob@x", "", "home");
  list[1].orgs.emplace_back("", "", "");  // an entry with no field
  list[1].addresses.emplace_back("", "", "", "", "", "", "", "");

  const std::string first =
      Len(1, "c-1") +
      Len(2, Len(1, "Dr") + Len(2, "Ada") + Len(3, "B.") + Len(4, "Lovelace") + Len(5, "II") + Len(6, "Ada L.")) +
      Len(3, Len(1, "home") + Len(2, "main") + Len(3, "1 Road") + Len(4, "GB") + Len(5, "Ldn") + Len(6, "London") +
                 Len(7, "Road") + Len(8, "N1")) +
      Len(4, Len(1, "+44100") + Len(2, "mobile") + Len(3, "cell")) +
      Len(5, Len(1, "sip:ada@x") + Len(2, "work") + Len(3, "sip")) +
      Len(6, Len(1, "Engines") + Len(2, "Analytical") + Len(3, "R&D"));
  // Written out with Len because ContactBytes would drop the empty id. The parts take 2 + 7 + 2 +
  // 19 + 2 = 32 bytes: the id, the name, the address with no field, the URI without its type, and
  // the organisation with no field.
  const std::string second =
      Len(1, "") + Len(2, Len(2, "Bob")) + Len(3, "") + Len(5, Len(1, "sip:bob@x") + Len(3, "home")) + Len(6, "");

  for (int notifyId : {14004, 14005}) {
    SCOPED_TRACE(notifyId);
    // Each record gets its own heap copy of the list. The test never deletes it, and no two
    // records may share one pointer.
    XdmContactListData record(notifyId, 0x1404, new std::vector<Contact>(list));
    imsCommonStruc::Notify notify;
    std::string bytes;
    ASSERT_EQ(BuildNotify(record, &notify, &bytes), 0);
    // Both notifications put the list in field 113, rid first and then one field 2 for each
    // contact; only the id in field 1 differs between the two rounds.
    EXPECT_EQ(bytes, Var(1, notifyId) + Len(113, Var(1, 0x1404) + Len(2, first) + Len(2, second)));
    EXPECT_EQ(notify.notifyid(), notifyId);
    EXPECT_TRUE(notify.contactdownloadnotify().contacts(1).has_contactid());
    ExpectLog({{ANDROID_LOG_VERBOSE, "NotifyXdmContactDownload()"}});
  }
}

// Each optional string of each kind of entry, left empty alone in a contact whose every other string is set:
// that field alone is absent from its entry, in both notifications; the contact id stays present.
TEST_F(XdmContactsTest, DownloadLeavesOutExactlyTheOneEmptyString) {
  // A plain function pointer is enough, since the lambdas in the table capture nothing. Each one
  // clears a single string of the first entry of its kind.
  struct Case {
    const char* field;
    void (*empty)(Contact&);
  };
  const Case cases[] = {
      {"ContactName.Title", [](Contact& c) { c.names[0].title.clear(); }},
      {"ContactName.GivenName", [](Contact& c) { c.names[0].givenName.clear(); }},
      {"ContactName.MiddleName", [](Contact& c) { c.names[0].middleName.clear(); }},
      {"ContactName.FamilyName", [](Contact& c) { c.names[0].familyName.clear(); }},
      {"ContactName.GenerationId", [](Contact& c) { c.names[0].generationId.clear(); }},
      {"ContactName.DisplayName", [](Contact& c) { c.names[0].displayName.clear(); }},
      {"ContactAddress.Type", [](Contact& c) { c.addresses[0].type.clear(); }},
      {"ContactAddress.Label", [](Contact& c) { c.addresses[0].label.clear(); }},
      {"ContactAddress.AddrStr", [](Contact& c) { c.addresses[0].addrStr.clear(); }},
      {"ContactAddress.Country", [](Contact& c) { c.addresses[0].country.clear(); }},
      {"ContactAddress.Region", [](Contact& c) { c.addresses[0].region.clear(); }},
      {"ContactAddress.Locality", [](Contact& c) { c.addresses[0].locality.clear(); }},
      {"ContactAddress.Street", [](Contact& c) { c.addresses[0].street.clear(); }},
      {"ContactAddress.PostCode", [](Contact& c) { c.addresses[0].postCode.clear(); }},
      {"ContactNumber.Number", [](Contact& c) { c.numbers[0].number.clear(); }},
      {"ContactNumber.Type", [](Contact& c) { c.numbers[0].type.clear(); }},
      {"ContactNumber.Label", [](Contact& c) { c.numbers[0].label.clear(); }},
      {"ContactUri.Uri", [](Contact& c) { c.uris[0].uri.clear(); }},
      {"ContactUri.Type", [](Contact& c) { c.uris[0].type.clear(); }},
      {"ContactUri.Label", [](Contact& c) { c.uris[0].label.clear(); }},
      {"ContactOrg.DisplayName", [](Contact& c) { c.orgs[0].displayName.clear(); }},
      {"ContactOrg.Entity", [](Contact& c) { c.orgs[0].entity.clear(); }},
      {"ContactOrg.Unit", [](Contact& c) { c.orgs[0].unit.clear(); }},
  };
  Contact full("c-9");
  // Each value in an entry has two characters, so each such field takes 4 bytes: tag, length and
  // text. The values are all distinct, so dropping the wrong field changes the bytes even though
  // the size would be the same.
  full.names.emplace_back("n1", "n2", "n3", "n4", "n5", "n6");
  full.addresses.emplace_back("a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8");
  full.numbers.emplace_back("p1", "p2", "p3");
  full.uris.emplace_back("u1", "u2", "u3");
  full.orgs.emplace_back("o1", "o2", "o3");
  // Comes to 107 bytes: 5 for the id, 26 for the name, 34 for the address and 14 for each of the
  // other three entries. Every entry stays below 128 bytes, so its length prefix keeps to one byte
  // with or without the emptied field.
  const size_t fullSize = ContactBytes(full).size();
  for (const Case& c : cases) {
    // A fresh copy for each case; clearing strings in the shared contact would add up from case to
    // case.
    Contact contact = full;
    c.empty(contact);
    // Every string of every entry but the emptied one, in field order: one field of 4 bytes fewer.
    const std::string expected = ContactBytes(contact);
    // Checks the table before the code under test: 107 must become 103. A lambda that cleared
    // nothing, or more than one string, stops the test here.
    ASSERT_EQ(expected.size(), fullSize - 4) << c.field;
    for (int notifyId : {14004, 14005}) {
      SCOPED_TRACE(std::string(c.field) + " empty, notify " + std::to_string(notifyId));
      XdmContactListData record(notifyId, 0x1407, new std::vector<Contact>{contact});
      imsCommonStruc::Notify notify;
      std::string bytes;
      ASSERT_EQ(BuildNotify(record, &notify, &bytes), 0);
      EXPECT_EQ(bytes, Var(1, notifyId) + Len(113, Var(1, 0x1407) + Len(2, expected)));
    }
  }
}

TEST_F(XdmContactsTest, ANullOrEmptyListGivesTheRidAlone) {
  struct Case {
    const char* name;
    int rid;
    bool nullList;
  };
  const Case cases[] = {
      {"a null list pointer", 0x1405, true},
      {"an empty list", 0x1406, false},
      {"a negative rid keeps its bits", -5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both forms must give the same bytes: a sub-message that is present and holds only its rid,
    // with no contact field at all.
    XdmContactListData record(14004, c.rid, c.nullList ? nullptr : new std::vector<Contact>);
    imsCommonStruc::Notify notify;
    std::string bytes;
    ASSERT_EQ(BuildNotify(record, &notify, &bytes), 0);
    // The cast keeps the rid at 32 bits: -5 becomes 4294967291, a varint of five bytes.
    // Sign-extended to 64 bits it would take ten.
    EXPECT_EQ(bytes, Var(1, 14004) + Len(113, Var(1, static_cast<uint32_t>(c.rid))));
  }
}

// The debug line gives the serialized size of the whole notification, at logLevel 2 and above only.
TEST_F(XdmContactsTest, DebugLineGivesTheNotificationsSizeAboveLogLevel1) {
  // The levels 1 and 2 sit on either side of the threshold; 0 and 1000 show that nothing changes
  // further away from it.
  for (int level : {0, 1, 2, 1000}) {
    SCOPED_TRACE("logLevel " + std::to_string(level));
    logLevel = level;
    XdmContactListData record(14005, 0x1405, new std::vector<Contact>(TwoContacts()));
    imsCommonStruc::Notify notify;
    std::string bytes;
    ASSERT_EQ(BuildNotify(record, &notify, &bytes), 0);
    // Assembled after the build because the debug line needs the size of the finished bytes. The
    // verbose line is expected first, at every level.
    std::vector<LogLine> expected = {{ANDROID_LOG_VERBOSE, "NotifyXdmContactDownload()"}};
    if (level > 1) {
      expected.push_back(
          {ANDROID_LOG_DEBUG, "NotifyXdmContactDownload: ContactDownloadNotify size: " + std::to_string(bytes.size())});
    }
    ExpectLog(expected);
  }
}

// The stand-in's samples: N contacts, the default two, or a null list; each built and released (under
// AddressSanitizer a leak or a double release of a list fails here).
TEST_F(XdmContactsTest, TheStandInsSamplesBuildAndAreReleased) {
  struct Case {
    int notifyId;
    std::vector<std::string> args;
    // The count expected in the built notification. It is 0 for both "0" and "null", since an
    // empty list and a null one look the same once built.
    int contacts;
    uint32_t rid;
  };
  const Case cases[] = {
      {14004, {}, 2, 0x1404}, {14004, {"3"}, 3, 0x1404}, {14004, {"0"}, 0, 0x1404},
      {14004, {"null"}, 0, 0x1404}, {14005, {}, 2, 0x1405}, {14005, {"null"}, 0, 0x1405},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.notifyId) + (c.args.empty() ? "" : " " + c.args[0]));
    // The arguments choose the sample: none gives the default, a number sets how many contacts it
    // has, and "null" gives a sample whose list pointer is null.
    std::unique_ptr<ImsData> sample = vyxtest::MakeNotifySample(c.notifyId, c.args);
    ASSERT_NE(sample, nullptr);
    imsCommonStruc::Notify notify;
    ASSERT_EQ(BuildNotify(*sample, &notify), 0);
    EXPECT_EQ(notify.notifyid(), c.notifyId);
    EXPECT_EQ(notify.contactdownloadnotify().rid(), c.rid);
    EXPECT_EQ(notify.contactdownloadnotify().contacts_size(), c.contacts);
    // The generated accessor contacts(0) needs at least one element, so the samples without
    // contacts stop at the count.
    if (c.contacts > 0) {
      // Every kind of entry, some strings left out because the stand-in has them empty.
      const imsCommonStruc::Contact& contact = notify.contactdownloadnotify().contacts(0);
      EXPECT_EQ(contact.contactid(), "contact-0");
      EXPECT_EQ(contact.contactnames_size(), 1);
      EXPECT_EQ(contact.contactaddresses_size(), 1);
      EXPECT_EQ(contact.contactnumbers_size(), 1);
      EXPECT_EQ(contact.contacturis_size(), 1);
      EXPECT_EQ(contact.contactorgs_size(), 1);
      // The name and the organisation are present, as counted above, yet these fields are unset:
      // an empty string is left out without dropping its entry.
      EXPECT_FALSE(contact.contactnames(0).has_middlename());
      EXPECT_FALSE(contact.contactorgs(0).has_entity());
    }
  }
  // An argument that is neither a count nor "null" gives no sample at all, unlike "null", which
  // gives a sample without a list. A negative count is refused in the same way.
  EXPECT_EQ(vyxtest::MakeNotifySample(14004, {"many"}), nullptr);
  EXPECT_EQ(vyxtest::MakeNotifySample(14004, {"-1"}), nullptr);
}

}  // namespace
