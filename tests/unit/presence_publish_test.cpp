// Request 701 reaches the stack as the stack's document objects, every string in its constructor slot and
// every list in message order at every level; 702 carries its handle alone; notifications 13002 and 13003
// carry all nine members of the stack's record. Deleting a record releases its whole document (the ASan
// build checks that nothing leaks and nothing is freed twice).
#include <android/log.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/presence/presence_publish.h"
#include "stack/presence_publish.h"
#include "tests/support/stack_fixture.h"
#include "tests/support/wire.h"

namespace {

using wire::Len;
using wire::Var;

// Follows presence documents from request to stack record and publish results from stack record to
// notification. Requests are dispatched as built messages or hand-written bytes, then the record
// is taken back and its document walked part by part. Element trees are flattened to text by
// Render, so one string comparison covers names, values, namespaces, order and nesting. Leaf and
// OrderedTree build the inputs whose texts are LeafText and kOrderedTreeText, and each pair has to
// change together. Notifications run through BuildNotify and are compared byte for byte with
// hand-made messages.
class PresencePublishTest : public StackFixture {};

// A stack element as text: name=value@namespace, its attributes in [], its children in {}.
std::string Render(const Element* element) {
  // Works depth first and puts commas between siblings only. An element with nothing set gives
  // "=@[]{}". Nothing is escaped, so test strings have to stay clear of the delimiters = @ , [ ] {
  // } or two different trees could give the same text. Attribute and child pointers must not be
  // null.
  std::string text = element->name + "=" + element->value + "@" + element->nameSpace;
  text += "[";
  for (size_t i = 0; i < element->attributes.size(); ++i) {
    const Element::Attribute* attribute = element->attributes[i];
    text += (i ? "," : "") + attribute->name + "=" + attribute->value + "@" + attribute->nameSpace;
  }
  text += "]{";
  for (size_t i = 0; i < element->elements.size(); ++i) text += (i ? "," : "") + Render(element->elements[i]);
  return text + "}";
}

// Keeps one text per list entry, so comparing the vectors checks the number of elements and their
// order together.
std::vector<std::string> Render(const std::vector<Element*>& elements) {
  std::vector<std::string> texts;
  for (const Element* element : elements) texts.push_back(Render(element));
  return texts;
}

// An element without attributes or children, every string set.
void Leaf(imsCommonStruc::Element* element, const std::string& tag) {
  // The three strings differ by suffix: tag "C" gives C-name, C-value and C-ns. A converter that
  // swapped two of them would change the rendered text.
  element->set_name(tag + "-name");
  element->set_value(tag + "-value");
  element->set_namespace_(tag + "-ns");
}
// The text Render gives for an element filled by Leaf with the same tag; the empty [] and {} also
// assert that no attribute or child was added.
std::string LeafText(const std::string& tag) { return tag + "-name=" + tag + "-value@" + tag + "-ns[]{}"; }

// Attributes A, B and children C (holding D) and E.
void OrderedTree(imsCommonStruc::Element* element) {
  element->set_name("root");
  element->set_value("root-value");
  element->set_namespace_("urn:root");
  for (const char* tag : {"A", "B"}) {
    imsCommonStruc::Element_Attribute* attribute = element->add_attributes();
    attribute->set_name(std::string(tag) + "-attr");
    attribute->set_value(std::string(tag) + "-val");
    attribute->set_namespace_(std::string(tag) + "-ans");
  }
  // The pointer to C is kept so that D goes below C and not beside it, which makes the tree three
  // levels deep. The parent message owns the children it adds, so nothing is freed here.
  imsCommonStruc::Element* c = element->add_elements();
  Leaf(c, "C");
  Leaf(c->add_elements(), "D");
  Leaf(element->add_elements(), "E");
}
// The closing brace of C comes after D and before E, so a converter that flattened the tree or
// attached D to the root would give another text.
const char kOrderedTreeText[] =
    "root=root-value@urn:root[A-attr=A-val@A-ans,B-attr=B-val@B-ans]"
    "{C-name=C-value@C-ns[]{D-name=D-value@D-ns[]{}},E-name=E-value@E-ns[]{}}";

TEST_F(PresencePublishTest, BuildStackElementKeepsOrderAtEveryLevel) {
  struct Case {
    const char* name;
    // Written by hand so that a case can leave out fields; here field 1 is the name, field 2 an
    // attribute and field 3 a child element.
    std::string message;  // an Element on the wire, by hand
    std::string expected;
  };
  imsCommonStruc::Element tree;
  OrderedTree(&tree);
  // In the second case the element has one attribute with name a and value v, and one child with
  // no content. The child must still appear, as =@[]{}, because an empty sub-message counts as an
  // entry of the list.
  const Case cases[] = {
      {"attributes A, B and children C (holding D), E", tree.SerializeAsString(), kOrderedTreeText},
      {"absent strings arrive empty, an attribute's absent namespace too", Len(2, Len(1, "a") + Len(2, "v")) +
                                                                              Len(3, ""),
       "=@[a=v@]{=@[]{}}"},
      {"a name alone", Len(1, "presence"), "presence=@[]{}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    imsCommonStruc::Element element;
    // The partial parse does not fail over missing required fields, so sparse input reaches the
    // converter instead of stopping the test here.
    ASSERT_TRUE(element.ParsePartialFromString(c.message));
    // The caller owns the returned tree; the unique_ptr deletes the root at the end of each pass,
    // including when a check fails.
    std::unique_ptr<Element> converted(BuildStackElement(element));
    EXPECT_EQ(Render(converted.get()), c.expected);
  }
  // Checked once after the loop: the conversion must not have logged anything in any of the cases.
  ExpectLog({});
}

// Every string of the document is different, so that a string in another slot shows.
imsCommonStruc::Request DistinctDocument() {
  // The strings are built from a tag for the tuple and a suffix for the slot, such as p2-icon or
  // s1-contact, so a mismatch names both the tuple and the field it came from.
  imsCommonStruc::Request request;
  request.set_reqid(imsCommonStruc::ID_PRESENCE_PUBLISH);
  imsCommonStruc::Request_RequestPresencePublish* publish = request.mutable_requestpresencepublish();
  publish->set_handle(0x1234);
  publish->set_uri("sip:presentity@ims.sample.invalid");
  // Two persons, the first list of each holding two entries, show that order is kept both among
  // tuples and inside one tuple.
  for (const char* p : {"p1", "p2"}) {
    imsCommonStruc::PersonTuple* person = publish->add_persontuples();
    person->set_statusicon(std::string(p) + "-icon");
    Leaf(person->add_extensions(), std::string(p) + "-ext1");
    Leaf(person->add_extensions(), std::string(p) + "-ext2");
    Leaf(person->add_notes(), std::string(p) + "-note");
    person->set_timestamp(std::string(p) + "-time");
  }
  for (const char* s : {"s1", "s2"}) {
    imsCommonStruc::ServiceTuple* service = publish->add_servicetuples();
    service->set_serviceid(std::string(s) + "-service-id");
    service->set_version(std::string(s) + "-version");
    service->set_description(std::string(s) + "-description");
    if (std::string(s) == "s1") service->mutable_status()->set_basic("s1-open");  // s2 has no Status
    Leaf(service->add_mediacapabilities(), std::string(s) + "-media");
    Leaf(service->add_contacts(), std::string(s) + "-contact");
    Leaf(service->add_extensions(), std::string(s) + "-ext");
    Leaf(service->add_notes(), std::string(s) + "-note");
    service->set_timestamp(std::string(s) + "-time");
    service->set_tupleid(std::string(s) + "-tuple-id");
  }
  imsCommonStruc::DeviceTuple* device = publish->add_devicetuples();
  device->set_deviceid("d1-device-id");
  Leaf(device->add_devicecapabilities(), "d1-cap");
  Leaf(device->add_descriptions(), "d1-desc");
  Leaf(device->add_extensions(), "d1-ext");
  Leaf(device->add_notes(), "d1-note");
  device->set_timestamp("d1-time");
  // The first document note is the nested tree and the second a leaf, so the full publish path is
  // checked for depth as well as for going on to the next list entry.
  OrderedTree(publish->add_notes());
  Leaf(publish->add_notes(), "doc-note");
  publish->set_timestamp("doc-time");
  publish->set_expiretime(3601);
  publish->set_etag("etag-701-refresh");
  return request;
}

// Dispatches the document of DistinctDocument and looks for each of its strings in the matching
// member. The numbers are checked first, then the document from the outside in: its own fields,
// persons, services, devices.
TEST_F(PresencePublishTest, PublishPutsEveryPartOfTheDocumentInItsSlot) {
  Dispatch(DistinctDocument(), 0x701701);
  uint32_t token = 0;
  std::unique_ptr<PresencePublishData> record = TakeOnlyRecord<PresencePublishData>(&token);
  ASSERT_TRUE(record);
  EXPECT_EQ(token, 0x701701u);
  EXPECT_EQ(record->GetId(), 701);
  EXPECT_EQ(record->reserved, -1);
  EXPECT_EQ(record->handle, 0x1234);
  EXPECT_EQ(record->expireTime, 3601u);
  EXPECT_EQ(record->eTag, "etag-701-refresh");
  // The log prints the handle in decimal: 0x1234 is 4096 + 512 + 48 + 4 = 4660.
  ExpectLog({{ANDROID_LOG_INFO, "DispatchPresencePublish()"},
             {ANDROID_LOG_INFO, "DispatchPresencePublish() profile handle 4660"}});

  // Borrowed from the record, which releases the document when it is deleted, so this pointer is
  // valid only as long as the record lives.
  const Presentity* document = record->presentity;
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->uri, "sip:presentity@ims.sample.invalid");
  EXPECT_EQ(document->timestamp, "doc-time");
  EXPECT_EQ(Render(document->notes), (std::vector<std::string>{kOrderedTreeText, LeafText("doc-note")}));

  // The size is asserted, not just expected, because the loop indexes the list and would read past
  // its end if an entry were absent.
  ASSERT_EQ(document->persons.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const std::string p = i == 0 ? "p1" : "p2";
    SCOPED_TRACE(p);
    const PersonTuple* person = document->persons[i];
    EXPECT_EQ(person->statusIcon, p + "-icon");
    EXPECT_EQ(Render(person->extensions), (std::vector<std::string>{LeafText(p + "-ext1"), LeafText(p + "-ext2")}));
    EXPECT_EQ(Render(person->notes), std::vector<std::string>{LeafText(p + "-note")});
    EXPECT_EQ(person->timestamp, p + "-time");
  }

  ASSERT_EQ(document->services.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const std::string s = i == 0 ? "s1" : "s2";
    SCOPED_TRACE(s);
    const ServiceTuple* service = document->services[i];
    EXPECT_EQ(service->serviceId, s + "-service-id");
    EXPECT_EQ(service->tupleId, s + "-tuple-id");
    EXPECT_EQ(service->version, s + "-version");
    EXPECT_EQ(service->description, s + "-description");
    // The second service was sent without a Status; its basic must then be empty, and not the
    // first service's s1-open carried over.
    EXPECT_EQ(service->status.basic, i == 0 ? "s1-open" : "");
    EXPECT_EQ(Render(service->mediaCapabilities), std::vector<std::string>{LeafText(s + "-media")});
    EXPECT_EQ(Render(service->contacts), std::vector<std::string>{LeafText(s + "-contact")});
    EXPECT_EQ(Render(service->extensions), std::vector<std::string>{LeafText(s + "-ext")});
    EXPECT_EQ(Render(service->notes), std::vector<std::string>{LeafText(s + "-note")});
    EXPECT_EQ(service->timestamp, s + "-time");
  }

  // With a single device the list is not looped over, but its size still has to be asserted before
  // the first entry is read.
  ASSERT_EQ(document->devices.size(), 1u);
  const DeviceTuple* device = document->devices[0];
  EXPECT_EQ(device->deviceId, "d1-device-id");
  EXPECT_EQ(Render(device->deviceCapabilities), std::vector<std::string>{LeafText("d1-cap")});
  EXPECT_EQ(Render(device->descriptions), std::vector<std::string>{LeafText("d1-desc")});
  EXPECT_EQ(Render(device->extensions), std::vector<std::string>{LeafText("d1-ext")});
  EXPECT_EQ(Render(device->notes), std::vector<std::string>{LeafText("d1-note")});
  EXPECT_EQ(device->timestamp, "d1-time");
}

// What reaches the stack from sparse requests: absent strings and numbers arrive empty and 0, and the
// handle and the expiry keep their bits.
TEST_F(PresencePublishTest, PublishPassesAbsentFieldsEmptyAndNumbersWithTheirBits) {
  struct Case {
    const char* name;
    std::string subMessage;  // field 93 on the wire, or nothing
    // Selects the checks below: true expects exactly one entry in each of the four lists, false
    // expects them empty.
    bool withEmptyParts;     // it holds one empty tuple of each kind and one empty note
    int expectedHandle;
    uint32_t expectedExpiry;
    const char* expectedHandleLine;
  };
  // A person, a service and a device tuple and a document note, each with nothing in it.
  const std::string emptyParts = Len(3, "") + Len(4, "") + Len(5, "") + Len(6, "");
  // Handles are compared as int and logged as signed decimal: 0x7010 is 28688, and 0x80000001
  // becomes -2147483647. The expiry stays unsigned, so 0xffffffff must arrive as the same large
  // number and not as -1.
  const Case cases[] = {
      {"no sub-message: an empty document, handle 0, expiry 0", "", false, 0, 0,
       "DispatchPresencePublish() profile handle 0"},
      {"empty tuples and note", Len(93, Var(1, 0x7010) + emptyParts + Var(8, 60)), true, 0x7010, 60,
       "DispatchPresencePublish() profile handle 28688"},
      {"a handle above 2^31 and the largest expiry", Len(93, Var(1, 0x80000001u) + Var(8, 0xffffffffu)), false,
       static_cast<int>(0x80000001u), 0xffffffffu, "DispatchPresencePublish() profile handle -2147483647"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DispatchWire(Var(1, 701) + c.subMessage, 0x7011);
    std::unique_ptr<PresencePublishData> record = TakeOnlyRecord<PresencePublishData>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->GetId(), 701);
    EXPECT_EQ(record->handle, c.expectedHandle);
    EXPECT_EQ(record->expireTime, c.expectedExpiry);
    EXPECT_EQ(record->eTag, "");
    ExpectLog({{ANDROID_LOG_INFO, "DispatchPresencePublish()"}, {ANDROID_LOG_INFO, c.expectedHandleLine}});
    const Presentity* document = record->presentity;
    // A document object is expected even when the request has no sub-message, unlike an unpublish
    // record, whose pointer is null.
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->uri, "");
    EXPECT_EQ(document->timestamp, "");
    const size_t count = c.withEmptyParts ? 1 : 0;
    ASSERT_EQ(document->persons.size(), count);
    ASSERT_EQ(document->services.size(), count);
    ASSERT_EQ(document->devices.size(), count);
    // Leaves the pass early, since the checks below read entry 0 of lists that are empty in these
    // cases.
    if (!c.withEmptyParts) {
      EXPECT_TRUE(document->notes.empty());
      continue;
    }
    EXPECT_EQ(Render(document->notes), std::vector<std::string>{"=@[]{}"});
    const PersonTuple* person = document->persons[0];
    // The joined text is empty only if each part is, so one comparison covers several strings; the
    // services and devices below are checked in the same way.
    EXPECT_EQ(person->statusIcon + person->timestamp, "");
    EXPECT_TRUE(person->extensions.empty() && person->notes.empty());
    const ServiceTuple* service = document->services[0];
    EXPECT_EQ(service->serviceId + service->tupleId + service->version + service->description +
                  service->status.basic + service->timestamp,
              "");
    EXPECT_TRUE(service->mediaCapabilities.empty() && service->contacts.empty() && service->extensions.empty() &&
                service->notes.empty());
    const DeviceTuple* device = document->devices[0];
    EXPECT_EQ(device->deviceId + device->timestamp, "");
    EXPECT_TRUE(device->deviceCapabilities.empty() && device->descriptions.empty() && device->extensions.empty() &&
                device->notes.empty());
  }
}

// The depth of the first document note's tree: the element and its first children down.
int Depth(const Element* element) { return element->elements.empty() ? 1 : 1 + Depth(element->elements[0]); }
// Counts as the overload above does, so the parsed message and the stack's tree can be compared by
// number. Following the first child is enough for a chain with one child per level.
int Depth(const imsCommonStruc::Element& element) {
  return element.elements_size() == 0 ? 1 : 1 + Depth(element.elements(0));
}

// Protobuf's parser refuses nesting past its recursion limit; intake dispatches what was parsed, and the
// converter, which recurses once per level, never goes deeper than that.
TEST_F(PresencePublishTest, ADocumentNestedPastTheParsersLimitIsDispatchedAsParsed) {
  constexpr int kLevels = 200;
  std::string element = Len(1, "level-200");
  // Built from the inside out, because a length prefix needs the finished content: level 200 is
  // the core and level 1 ends up outermost. The name stands before the child in the bytes, so it
  // is read before the parser goes down a level.
  for (int level = kLevels - 1; level >= 1; --level) element = Len(1, "level-" + std::to_string(level)) + Len(3, element);
  // Field 93 is the publish sub-message and its field 6 a document note, so the whole chain hangs
  // under a single note.
  const std::string message = Var(1, 701) + Len(93, Var(1, 0x7200) + Len(6, element));
  DispatchWire(message, 0x7201);

  // What the parser makes of the same bytes, read as intake reads them.
  const std::string body = wire::Body(0x7201, message);
  // The stream reads from the string's own buffer without copying it, so body has to outlive the
  // parse.
  google::protobuf::io::ArrayInputStream array(body.data(), static_cast<int>(body.size()));
  google::protobuf::io::CodedInputStream stream(&array);
  uint32_t word = 0;
  // Two 32-bit words stand before the message. Their values are not needed here, but both have to
  // be consumed or the parser would take them for field tags.
  stream.ReadLittleEndian32(&word);
  stream.ReadLittleEndian32(&word);
  imsCommonStruc::Request parsed;
  // The parse reports failure yet leaves in the message what it had read up to then; the depth
  // taken from it below is the reference for the record.
  EXPECT_FALSE(parsed.ParseFromCodedStream(&stream)) << "the parser accepted all 200 levels";
  ASSERT_EQ(parsed.requestpresencepublish().notes_size(), 1);
  const int parsedDepth = Depth(parsed.requestpresencepublish().notes(0));
  // Bounds instead of an exact depth keep the test independent of the parser's precise limit. They
  // still show that a good part of the chain was read and that it was cut short.
  EXPECT_GT(parsedDepth, 50);
  EXPECT_LT(parsedDepth, kLevels);

  std::unique_ptr<PresencePublishData> record = TakeOnlyRecord<PresencePublishData>();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->handle, 0x7200);
  ASSERT_NE(record->presentity, nullptr);
  ASSERT_EQ(record->presentity->notes.size(), 1u);
  // Equal depth means the converter neither dropped a parsed level nor added one; the name check
  // then shows that the chain still starts at its outermost element.
  EXPECT_EQ(Depth(record->presentity->notes[0]), parsedDepth);
  EXPECT_EQ(record->presentity->notes[0]->name, "level-1");
}

// Request 702 carries the constants whatever the request holds, a publish sub-message and all.
TEST_F(PresencePublishTest, UnpublishCarriesTheHandleAloneWhateverTheRequestHolds) {
  struct Case {
    const char* name;
    std::string fields;  // after Reqid, on the wire
    int expectedHandle;
    const char* expectedHandleLine;
  };
  // The last case puts handle 0x99, expiry 600 and an ETag in field 93 beside handle 0x702 in
  // field 94. The record must show 0x702, logged as 1794, with expiry 0 and an empty ETag, so none
  // of the publish values leaked in.
  const Case cases[] = {
      {"the handle", Len(94, Var(1, 0x1234)), 0x1234, "DispatchPresenceUnpublish() profile handle 4660"},
      {"a handle above 2^31 keeps its bits", Len(94, Var(1, 0xfffffffeu)), -2,
       "DispatchPresenceUnpublish() profile handle -2"},
      {"no sub-message", "", 0, "DispatchPresenceUnpublish() profile handle 0"},
      {"a publish document beside it is not read",
       Len(93, Var(1, 0x99) + Len(2, "sip:other@ims.sample.invalid") + Var(8, 600) + Len(9, "etag-unread")) +
           Len(94, Var(1, 0x702)),
       0x702, "DispatchPresenceUnpublish() profile handle 1794"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DispatchWire(Var(1, 702) + c.fields, 0x7020);
    // Takes the captured requests themselves and not a typed record, so that the record stays
    // behind its base pointer and can be deleted through it at the end of the pass.
    std::vector<vyxtest::CapturedRequest> requests = vyxtest::TakeRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].token, 0x7020u);
    // The cast checks the dynamic type and only borrows the record; the pointer must not be used
    // after the reset below.
    const auto* record = dynamic_cast<const PresencePublishData*>(requests[0].record.get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetId(), 702);
    EXPECT_EQ(record->reserved, -1);
    EXPECT_EQ(record->handle, c.expectedHandle);
    EXPECT_EQ(record->presentity, nullptr);
    EXPECT_EQ(record->expireTime, 0u);
    EXPECT_EQ(record->eTag, "");
    ExpectLog({{ANDROID_LOG_INFO, "DispatchPresenceUnpublish()"}, {ANDROID_LOG_INFO, c.expectedHandleLine}});
    // Deleted as the stack deletes it, through ImsData*: the null document is never touched.
    requests[0].record.reset();
  }
}

// Notifications 13002 and 13003. Expected bytes are written by hand: all nine fields present, in field-number
// order, which is not the record's member order.
TEST_F(PresencePublishTest, PublishStatusCarriesAllNineMembersPresent) {
  struct Case {
    const char* name;
    // Kept apart from the id because one builder call takes its row from here, while the
    // notification must carry the id of the record.
    int row;  // the notify row whose builder is called
    int id;   // the record's own id
    int handle;
    bool success;
    int sipErrorCode;
    std::string phrase, eTag;
    int remoteExpires, minExpires;
    bool refresh;
    int retryAfter;
    std::string expectedFields;  // the PresencePublishStatus
  };
  // Constructor order and wire order differ: the first case passes 200 before 3600, yet the bytes
  // have 3600 in field 3 and 200 in field 4. In the negative case -2 is therefore 0xfffffffe in
  // field 4 and -3 is 0xfffffffd in field 3.
  const Case cases[] = {
      {"13002, every member distinct", 13002, 13002, 0x1302, true, 200, "OK", "etag-a", 3600, 1800, false, 17,
       Var(1, 0x1302) + Var(2, 1) + Var(3, 3600) + Var(4, 200) + Len(5, "OK") + Len(6, "etag-a") + Var(7, 1800) +
           Var(8, 0) + Var(9, 17)},
      {"13003, refresh refused", 13003, 13003, 0x1303, false, 423, "Interval Too Brief", "etag-b", 900, 7200, true,
       45,
       Var(1, 0x1303) + Var(2, 0) + Var(3, 900) + Var(4, 423) + Len(5, "Interval Too Brief") + Len(6, "etag-b") +
           Var(7, 7200) + Var(8, 1) + Var(9, 45)},
      {"zeros and empty strings are present", 13002, 13002, 0, false, 0, "", "", 0, 0, false, 0,
       Var(1, 0) + Var(2, 0) + Var(3, 0) + Var(4, 0) + Len(5, "") + Len(6, "") + Var(7, 0) + Var(8, 0) + Var(9, 0)},
      {"negative numbers keep their bits", 13003, 13003, -1, true, -2, "p", "e", -3, -4, true, -5,
       Var(1, 0xffffffffu) + Var(2, 1) + Var(3, 0xfffffffdu) + Var(4, 0xfffffffeu) + Len(5, "p") + Len(6, "e") +
           Var(7, 0xfffffffcu) + Var(8, 1) + Var(9, 0xfffffffbu)},
      {"a 13003 record through the 13002 row keeps its own id", 13002, 13003, 7, true, 202, "Accepted", "etag-c", 1,
       2, false, 3,
       Var(1, 7) + Var(2, 1) + Var(3, 1) + Var(4, 202) + Len(5, "Accepted") + Len(6, "etag-c") + Var(7, 2) +
           Var(8, 0) + Var(9, 3)},
  };
  // The full set of cases runs at both levels, so bytes and log are shown not to depend on the
  // setting.
  for (int level : {0, 2}) {
    logLevel = level;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at logLevel " + std::to_string(level));
      PresencePublishStatusData record(c.id, c.handle, c.success, c.sipErrorCode, c.phrase, c.eTag, c.remoteExpires,
                                       c.minExpires, c.refresh, c.retryAfter);
      imsCommonStruc::Notify notify;
      std::string bytes;
      // This overload is given the row explicitly. In the last case row 13002 gets a record with
      // id 13003, and the bytes must begin with 13003.
      ASSERT_EQ(BuildNotify(c.row, &record, &notify, &bytes), 0);
      EXPECT_EQ(bytes, Var(1, c.id) + Len(93, c.expectedFields));
      EXPECT_EQ(notify.notifyid(), c.id);
      const imsCommonStruc::Notify_PresencePublishStatus& status = notify.presencepublishstatus();
      // Presence is tested apart from the value: in the case of zeros an unset field would read
      // back as 0 or empty too, and the getters could not tell the difference.
      EXPECT_TRUE(status.has_handle() && status.has_issuccess() && status.has_remoteexpires() &&
                  status.has_siperrorcode() && status.has_siperrorphrase() && status.has_etag() &&
                  status.has_minexpires() && status.has_isrefresh() && status.has_retryafter());
      EXPECT_EQ(status.etag(), c.eTag);
      // The entry line is written whatever logLevel is.
      ExpectLog({{ANDROID_LOG_DEBUG, "NotifyPresencePublishStatus()"}});
    }
  }
}

}  // namespace
