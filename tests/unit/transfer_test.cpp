// Transfer and call pulling: requests 212, 213, 227 and 224 through intake to the record the stack receives,
// and notifications 10008 and 10009 from the stack's records, checked as written bytes.
#include <gtest/gtest.h>

#include <android/log.h>

#include <cstddef>
#include <memory>
#include <string>

#include "stack/transfer.h"
#include "tests/support/stack_fixture.h"
#include "tests/support/wire.h"

namespace {

using wire::Len;
using wire::Var;

// Hides the fixture's function of the same name with one that derives the token and also checks
// the log, so the request tests below are left with the members of the record.
class TransferTest : public StackFixture {
 protected:
  // The fixture's intake and take, under a token made from the id; the entry line is the only one logged.
  template <typename T>
  std::unique_ptr<T> DispatchWireAndTake(int id, int field, const std::string& subMessage, const char* line) {
    // The qualified name picks the fixture's version that this one hides. Request 212 travels
    // under token 0x7000 + 212 = 0x70d4.
    std::unique_ptr<T> record = StackFixture::DispatchWireAndTake<T>(id, field, subMessage, 0x7000 + id);
    // A missing record skips the log check and is returned as null, so each caller asserts the
    // pointer before reading a member.
    if (record != nullptr) ExpectLog({{ANDROID_LOG_INFO, line}});
    return record;
  }
};

// Request 212.

TEST_F(TransferTest, TransferCallPassesHandleSessionAndTargetWithAnEmptyThirdMember) {
  struct Case {
    const char* name;
    std::string transfer;  // field 27 of the envelope, or nothing
    int handle, session;
    std::string targetUri;
  };
  // Handle and session differ, so a swap of the two would show. Var writes a varint field and Len
  // a length-delimited one: Var(1, 0x212) is the tag 08 followed by 92 04, which is 530.
  const std::string full = Var(1, 0x212) + Var(2, 0x2122) + Len(3, "sip:target-3@ims.sample.invalid");
  // The numbers are unsigned on the wire and int in the record: 0xffffffff reads back as -1 and
  // 0x80000000 as -2147483648, with the same 32 bits.
  const Case cases[] = {
      {"a distinct value in every field", full, 0x212, 0x2122, "sip:target-3@ims.sample.invalid"},
      {"ReplacingSession 9 changes nothing", full + Var(4, 9), 0x212, 0x2122, "sip:target-3@ims.sample.invalid"},
      {"numbers above 2^31 keep their bits", Var(1, 0xffffffffu) + Var(2, 0x80000000u), -1,
       static_cast<int>(0x80000000u), ""},
      {"no RequestTransferCall", "", 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CallTransferData> record =
        DispatchWireAndTake<CallTransferData>(212, 27, c.transfer, "DispatchTransferCall()");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->handle, c.handle);
    EXPECT_EQ(record->session, c.session);
    // Expected empty in each case, the one with all fields filled included, so no field of the
    // request may end up in this member.
    EXPECT_EQ(record->reservedText, "");
    EXPECT_EQ(record->targetUri, c.targetUri);
  }
}

// Request 213.

TEST_F(TransferTest, AcceptTransferCallPassesEverythingButTheHandle) {
  struct Case {
    const char* name;
    std::string accept;  // field 28 of the envelope, or nothing
    int session;
    bool accepted;
    int statusCode;
    std::string reasonPhrase;
  };
  // The handle 0x213 and the session 0x2132 are different numbers, so a handler that passed the
  // handle in place of the session would fail the first case. In the third case 0xfffffffd is 2^32
  // - 3 and reads back as -3.
  const Case cases[] = {
      {"a distinct value in every field; the handle goes nowhere",
       Var(1, 0x213) + Var(2, 0x2132) + Var(3, 1) + Var(4, 202) + Len(5, "Accepted"), 0x2132, true, 202, "Accepted"},
      {"Accept false alone: no status and an empty phrase", Var(2, 0x2133) + Var(3, 0), 0x2133, false, 0, ""},
      {"a status above 2^31 keeps its bits", Var(2, 1) + Var(4, 0xfffffffdu), 1, false, -3, ""},
      {"no RequestAcceptTransferCall", "", 0, false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<AcceptTransferData> record =
        DispatchWireAndTake<AcceptTransferData>(213, 28, c.accept, "DispatchAcceptTransferCall()");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->session, c.session);
    EXPECT_EQ(record->accept, c.accepted);
    EXPECT_EQ(record->statusCode, c.statusCode);
    EXPECT_EQ(record->reasonPhrase, c.reasonPhrase);
  }
}

// Request 227.

TEST_F(TransferTest, CancelTransferCallPassesHandleAndSession) {
  struct Case {
    const char* name;
    std::string cancel;  // field 37 of the envelope, or nothing
    int handle, session;
  };
  // The large values sit the other way round from request 212: here the handle takes 0x80000001,
  // which reads back as -2147483647, and the session takes 0xffffffff, which reads back as -1.
  const Case cases[] = {
      {"a distinct value in every field", Var(1, 0x227) + Var(2, 0x2272), 0x227, 0x2272},
      {"numbers above 2^31 keep their bits", Var(1, 0x80000001u) + Var(2, 0xffffffffu),
       static_cast<int>(0x80000001u), -1},
      {"no RequestCancelTransferCall", "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CancelCallTransferData> record =
        DispatchWireAndTake<CancelCallTransferData>(227, 37, c.cancel, "DispatchCancelTransferCall()");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->handle, c.handle);
    EXPECT_EQ(record->session, c.session);
  }
}

// Request 224.

struct ExpectedPull {
  // Listed in the order of the record, not of the request's field numbers: callType is field 8 but
  // comes fifth, and callId is field 5 but comes after the flags. The record's reservedNumber has
  // no place here because it is expected to be 0 in each case.
  int handle;
  std::string pullingUri, targetUri, origUri;
  int callType, codec, audioDirection, videoDirection;
  bool videoPortZero;
  std::string callId, localTag, remoteTag, extNumber;
};

TEST_F(TransferTest, PullingCallFillsEveryMemberInRecordOrderWithZeroAfterTheCodec) {
  struct Case {
    const char* name;
    std::string pull;  // field 36 of the envelope, or nothing
    ExpectedPull expected;
  };
  // Each string carries its field number, and so do most of the numbers, so a value in the wrong
  // member tells where it came from. Field 9 holds 2 and the flag in field 12 holds 1.
  const std::string full = Var(1, 0x224) + Len(2, "sip:pulling-2@ims.sample.invalid") +
                           Len(3, "sip:target-3@ims.sample.invalid") + Len(4, "sip:orig-4@ims.sample.invalid") +
                           Len(5, "call-id-5@sample.invalid") + Len(6, "local-tag-6") + Len(7, "remote-tag-7") +
                           Var(8, 8) + Var(9, 2) + Var(10, 10) + Var(11, 11) + Var(12, 1) + Len(13, "ext-13");
  const ExpectedPull fullRecord = {0x224,
                                   "sip:pulling-2@ims.sample.invalid",
                                   "sip:target-3@ims.sample.invalid",
                                   "sip:orig-4@ims.sample.invalid",
                                   8,
                                   2,
                                   10,
                                   11,
                                   true,
                                   "call-id-5@sample.invalid",
                                   "local-tag-6",
                                   "remote-tag-7",
                                   "ext-13"};
  const Case cases[] = {
      {"a distinct value in every field", full, fullRecord},
      // A field the message does not declare goes to the unknown fields, never into the fixed member.
      {"an undeclared field 14 changes nothing", full + Var(14, 99), fullRecord},
      {"directions above 2^31 keep their bits", Var(10, 0xffffffffu) + Var(11, 0x80000000u),
       {0, "", "", "", 0, 0, -1, static_cast<int>(0x80000000u), false, "", "", "", ""}},
      {"no RequestPullingCall", "", {0, "", "", "", 0, 0, 0, 0, false, "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CallPullingData> record =
        DispatchWireAndTake<CallPullingData>(224, 36, c.pull, "DispatchPullingCall()");
    ASSERT_TRUE(record);
    const ExpectedPull& e = c.expected;
    EXPECT_EQ(record->handle, e.handle);
    EXPECT_EQ(record->pullingUri, e.pullingUri);
    EXPECT_EQ(record->targetUri, e.targetUri);
    EXPECT_EQ(record->origUri, e.origUri);
    EXPECT_EQ(record->callType, e.callType);
    EXPECT_EQ(record->codec, e.codec);
    // Compared with a literal, since no case may change it; the undeclared field 14 with its 99 is
    // there to try.
    EXPECT_EQ(record->reservedNumber, 0);
    EXPECT_EQ(record->audioDirection, e.audioDirection);
    EXPECT_EQ(record->videoDirection, e.videoDirection);
    EXPECT_EQ(record->videoPortZero, e.videoPortZero);
    EXPECT_EQ(record->callId, e.callId);
    EXPECT_EQ(record->localTag, e.localTag);
    EXPECT_EQ(record->remoteTag, e.remoteTag);
    EXPECT_EQ(record->extNumber, e.extNumber);
  }
}

// The stack reads the record by layout: the members lie in the documented order, the dialog's identifiers
// after the flags.
TEST(CallPullingDataTest, MembersLieInTheDocumentedOrder) {
  // Needs no stack, hence TEST instead of TEST_F. The values play no part, because only the
  // members' addresses are compared.
  CallPullingData record(224, 1, "p", "t", "o", 2, 3, 0, 4, 5, true, "c", "l", "r", "x");
  // The members have different types, so their addresses are kept as void pointers. The list must
  // follow the expected layout, since the loop below compares neighbours.
  const void* members[] = {&record.id,       &record.handle,        &record.pullingUri,     &record.targetUri,
                           &record.origUri,  &record.callType,      &record.codec,          &record.reservedNumber,
                           &record.audioDirection, &record.videoDirection, &record.videoPortZero,
                           &record.callId,   &record.localTag,      &record.remoteTag,      &record.extNumber};
  for (size_t i = 1; i < sizeof members / sizeof members[0]; ++i) {
    // Checks order only, not exact offsets: a member put between two others passes, while a swap
    // fails. "member 7" in a failure means that reservedNumber does not lie after codec.
    EXPECT_LT(static_cast<const char*>(members[i - 1]), static_cast<const char*>(members[i])) << "member " << i;
  }
}

// Notifications 10008 and 10009.

TEST_F(TransferTest, ReferReceivedCarriesAllFourFieldsEmptyOnesIncluded) {
  struct Case {
    const char* name;
    int handle, session;
    std::string referorUri, targetUri;
  };
  const Case cases[] = {
      {"a distinct value in every member", 0x1008, 0x5008, "sip:referor-3@ims.sample.invalid",
       "sip:target-4@ims.sample.invalid"},
      {"empty URIs and zeros are present", 0, 0, "", ""},
      {"negative numbers keep their bits", -1, -2, "r", "t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The record is built directly, as no request leads to this event; the builder's output is
    // then compared byte for byte.
    ReferReceivedData record(10008, c.handle, c.session, c.referorUri, c.targetUri);
    imsCommonStruc::Notify notify;
    std::string message;
    ASSERT_EQ(BuildNotify(record, &notify, &message), 0);
    // The casts keep the 32 bits of a negative number: -1 is written as 4294967295, which takes
    // five varint bytes. An empty URI still has to be written, as a tag and a zero length, so
    // Len(3, "") adds the bytes 1a 00.
    EXPECT_EQ(message, Var(1, 10008) + Len(24, Var(1, static_cast<uint32_t>(c.handle)) +
                                                   Var(2, static_cast<uint32_t>(c.session)) + Len(3, c.referorUri) +
                                                   Len(4, c.targetUri)));
    ExpectLog({{ANDROID_LOG_VERBOSE, "NotifyReferReceived()"}});
  }
}

TEST_F(TransferTest, ReferStatusCarriesSessionAndStatus) {
  struct Case {
    int session, statusCode;
  };
  // No case has the same number in both members except the one with zeros, so a swap of session
  // and status would show.
  for (const Case& c : {Case{0x5009, 202}, Case{0, 0}, Case{-1, -2}}) {
    SCOPED_TRACE(c.session);
    ReferStatusData record(10009, c.session, c.statusCode);
    imsCommonStruc::Notify notify;
    std::string message;
    ASSERT_EQ(BuildNotify(record, &notify, &message), 0);
    // With session 0x5009 and status 202 the inner message is 08 89 a0 01 10 ca 01, seven bytes.
    // It follows the tag of field 25, ca 01, and the length 07.
    EXPECT_EQ(message, Var(1, 10009) + Len(25, Var(1, static_cast<uint32_t>(c.session)) +
                                                   Var(2, static_cast<uint32_t>(c.statusCode))));
    ExpectLog({{ANDROID_LOG_VERBOSE, "NotifyReferStatus()"}});
  }
}

}  // namespace
