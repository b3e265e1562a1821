// The dialog event package: request 228 through intake to the record the stack receives, and notifications
// 10020, 20005 and 20008 from the stack's records, checked as written bytes. Documents are never logged.
#include <gtest/gtest.h>

#include <android/log.h>

#include <memory>
#include <string>

#include "stack/dialog_event.h"
#include "tests/support/stack_fixture.h"
#include "tests/support/wire.h"

namespace {

using wire::Int32;
using wire::Len;
using wire::Var;

class DialogEventTest : public StackFixture {};

// Request 228.

TEST_F(DialogEventTest, PublishDialogPassesEveryFieldBodiesByteForByte) {
  // The length must be given, because a constructor taking only the literal would stop at the zero
  // byte after 13 characters. The 38 bytes are 13 for the opening tag, 1 zero, 10 for the text and
  // 14 for the closing tag.
  const std::string zeroBody("<dialog-info>\0after-zero</dialog-info>", 38);
  struct Case {
    const char* name;
    std::string publish;  // field 42 of the envelope, or nothing
    int handle;
    std::string origUri, dispName, xmlBody;
    int expiry;
  };
  // The input is written as raw fields and the expected members are listed separately. The handle
  // 0x228 is 552, so it cannot be mistaken for the request id 228. The handle 0xfffffffe is
  // expected as -2, and the expiry -5 keeps its sign.
  const Case cases[] = {
      {"a distinct value in every field",
       Var(1, 0x228) + Len(2, "sip:orig-2@ims.sample.invalid") + Len(3, "Display 3") + Len(4, "<dialog-info/>") +
           Int32(5, 3600),
       0x228, "sip:orig-2@ims.sample.invalid", "Display 3", "<dialog-info/>", 3600},
      {"only Handle and XmlBody: empty URI and name, expiry 0", Var(1, 0x229) + Len(4, "<d/>"), 0x229, "", "", "<d/>",
       0},
      {"a body with a zero byte keeps its length", Var(1, 1) + Len(4, zeroBody), 1, "", "", zeroBody, 0},
      {"a negative expiry and a handle above 2^31 pass unchanged", Var(1, 0xfffffffeu) + Int32(5, -5), -2, "", "", "",
       -5},
      {"no RequestPublishDialog: an empty body is published", "", 0, "", "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty `publish` leaves field 42 out altogether, which differs from sending it with length
    // zero. The parentheses are needed because `+` binds tighter than the conditional operator.
    DispatchWire(Var(1, 228) + (c.publish.empty() ? "" : Len(42, c.publish)), 0x2280);
    // Starts at a value other than the dispatched 0x2280, so the comparison below fails if no
    // token is delivered.
    uint32_t token = 0;
    std::unique_ptr<CallPublishData> record = TakeOnlyRecord<CallPublishData>(&token);
    ASSERT_TRUE(record);
    EXPECT_EQ(token, 0x2280u);
    EXPECT_EQ(record->GetId(), 228);
    EXPECT_EQ(record->reserved, -1);
    EXPECT_EQ(record->handle, c.handle);
    EXPECT_EQ(record->origUri, c.origUri);
    EXPECT_EQ(record->dispName, c.dispName);
    EXPECT_EQ(record->xmlBody, c.xmlBody);
    EXPECT_EQ(record->expiry, c.expiry);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchPublishDialog()"}});
  }
}

// Notification 10020.

TEST_F(DialogEventTest, PublishStatusHoldsTheIdAlone) {
  // The base record is enough here, because the status has no members beyond its id. The expected
  // message is field 1 and nothing after it.
  ImsData record(10020);
  imsCommonStruc::Notify notify;
  std::string message;
  ASSERT_EQ(BuildNotify(record, &notify, &message), 0);
  EXPECT_EQ(message, Var(1, 10020));
  ExpectLog({{ANDROID_LOG_VERBOSE, "NotifyCallPublishStatus()"}});
}

// Notification 20005.

TEST_F(DialogEventTest, DialogEventCarriesTheDocumentWithoutRawContents) {
  // The explicit length again keeps what follows the zero byte: 13 + 1 + 14 = 28.
  const std::string zeroDocument("<dialog-info>\0</dialog-info>", 28);
  struct Case {
    const char* name;
    std::string mimeType, contents;
  };
  const Case cases[] = {
      {"a document", "application/dialog-info+xml", "<dialog-info version=\"3\"/>"},
      {"a zero byte in the document keeps its length", "application/dialog-info+xml", zeroDocument},
      {"an empty document is present, empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The record takes over the document allocated here and deletes it in its own destructor, as
    // `DeletingTheRecordDeletesItsDocument` checks. The document must therefore come from `new`
    // and must not be deleted by the test.
    DialogEventData record(20005, 0x2005, new AdditionalContents(c.mimeType, c.contents));
    imsCommonStruc::Notify notify;
    std::string message;
    ASSERT_EQ(BuildNotify(record, &notify, &message), 0);
    // Three levels are nested: field 12003 holds the handle and, in field 2, a body with the type
    // in field 1 and the contents in field 2. An empty string still writes its tag and a zero
    // length.
    EXPECT_EQ(message, Var(1, 20005) + Len(12003, Var(1, 0x2005) + Len(2, Len(1, c.mimeType) + Len(2, c.contents))));
    ExpectLog({{ANDROID_LOG_VERBOSE, "NotifyDialogEvent()"}});
  }
}

// A null document is not an error for the builder: it returns 0 and sends the handle alone, here
// -1 as 0xffffffff.
TEST_F(DialogEventTest, DialogEventWithoutADocumentIsSentWithoutItsRequiredBody) {
  DialogEventData record(20005, -1, nullptr);
  imsCommonStruc::Notify notify;
  std::string message;
  ASSERT_EQ(BuildNotify(record, &notify, &message), 0);
  EXPECT_EQ(message, Var(1, 20005) + Len(12003, Var(1, 0xffffffffu)));
  // Read partially (as BuildNotify does) the message has no body; a parser that enforces required fields
  // refuses it.
  EXPECT_FALSE(notify.dialogevent().has_additionalcontents());
  imsCommonStruc::Notify strict;
  EXPECT_FALSE(strict.ParseFromString(message));
  ExpectLog({{ANDROID_LOG_VERBOSE, "NotifyDialogEvent()"}});
}

// A document that reports its own destruction.
class WatchedContents : public AdditionalContents {
 public:
  // The flag belongs to the caller and has to outlive this object, because the destructor writes
  // through the pointer.
  explicit WatchedContents(bool* destroyed) : AdditionalContents("m", "c"), destroyed_(destroyed) {}
  // `override` compiles only while the destructor of `AdditionalContents` is virtual. That is also
  // what lets this one run when the record deletes its document through the base type.
  ~WatchedContents() override { *destroyed_ = true; }

 private:
  bool* destroyed_;
};

// Deletion goes through an `ImsData` pointer, so the test depends on virtual destructors in both
// the record and the document. The last statement has no expectation: it exercises destruction of
// a record with a null document, and passes by not crashing.
TEST(DialogEventDataTest, DeletingTheRecordDeletesItsDocument) {
  bool destroyed = false;
  ImsData* record = new DialogEventData(20005, 1, new WatchedContents(&destroyed));
  delete record;
  EXPECT_TRUE(destroyed);
  delete static_cast<ImsData*>(new DialogEventData(20005, 2, nullptr));
}

// Notification 20008.

TEST_F(DialogEventTest, DialogSubscribeStatusAlwaysCarriesThePhraseAndLogsItsEntryAtDebug) {
  struct Case {
    const char* name;
    int handle, statusCode;
    std::string reasonPhrase;
  };
  const Case cases[] = {
      {"a distinct value in every member", 0x2008, 481, "Call/Transaction Does Not Exist"},
      {"an empty phrase is present, empty", 0x2009, 200, ""},
      {"negative numbers keep their bits", -1, -2, "p"},
  };
  // logLevel 0: the entry line is not gated by it.
  logLevel = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogSubscribeStatusData record(20008, c.handle, c.statusCode, c.reasonPhrase);
    imsCommonStruc::Notify notify;
    std::string message;
    ASSERT_EQ(BuildNotify(record, &notify, &message), 0);
    // Both numbers are written as 32-bit unsigned varints, so -1 becomes 0xffffffff and -2 becomes
    // 0xfffffffe. Field 3 is expected in each case, with length zero for the empty phrase.
    EXPECT_EQ(message, Var(1, 20008) + Len(12006, Var(1, static_cast<uint32_t>(c.handle)) +
                                                      Var(2, static_cast<uint32_t>(c.statusCode)) +
                                                      Len(3, c.reasonPhrase)));
    ExpectLog({{ANDROID_LOG_DEBUG, "NotifyDialogSubscribeStatus()"}});
  }
}

}  // namespace
