// Requests 560 and 561 reach the stack with every value in its slot; notifications 11009 to 11011 and 19000
// carry what their records hold, on the wire byte for byte: every field present, empty or not, but a
// disconnection method and event times that are empty, and never what the stack keeps beside them.
#include <android/log.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/messaging/group_chat.h"
#include "stack/group_chat.h"
#include "tests/support/stack_fixture.h"
#include "tests/support/wire.h"

namespace {

using wire::Len;
using wire::Var;

// Tables of cases drive the tests in both directions. For requests, hand-built wire bytes go
// through DispatchWire and the resulting record is taken back with TakeOnlyRecord and compared
// member by member. For notifications, a record built as the stack would fill it goes through
// BuildNotify, and the message or its serialized bytes are compared with bytes composed from Var
// (number fields) and Len (length-delimited fields). The conference tests share the table from
// UserCases, so 11011 and 19000 are held to the same user bytes. Table cases also check the log
// lines their dispatch or build leaves in the fixture.
class GroupChatTest : public StackFixture {};

// Requests 560 and 561, as wire bytes.

TEST_F(GroupChatTest, GroupListSubscribeFillsEverySlot) {
  struct Case {
    const char* name;
    // Holds the field's own tag and length as well, so an empty string means the field is absent,
    // while Len(85, "") is a field that is present with no content (bytes AA 05 00). Both must
    // produce the same zeros and empty strings.
    std::string subMessage;  // field 85 on the wire, or nothing
    int handle;
    std::string subscriptionId;
    int version;
    bool isIncrease;
  };
  // The handle 0x560 is 1376 in decimal, so it can't be mistaken for the request id 560. In the
  // second row 0x80000560 must come back as -2147482272 and 0xffffffff as -1: the 32 bits are kept
  // and reread as signed. That row also omits field 4, which must read as false.
  const Case cases[] = {
      {"every field", Len(85, Var(1, 0x560) + Len(2, "gc-list-sub-560") + Var(3, 41) + Var(4, 1)), 0x560,
       "gc-list-sub-560", 41, true},
      {"numbers above 2^31 keep their bits", Len(85, Var(1, 0x80000560u) + Len(2, "s") + Var(3, 0xffffffffu)),
       static_cast<int>(0x80000560u), "s", -1, false},
      {"an empty sub-message: zeros and empties", Len(85, ""), 0, "", 0, false},
      {"no sub-message: zeros and empties", "", 0, "", 0, false},
  };
  // Incremented before each dispatch, so the first case uses 0x5600001 and no two cases share a
  // token. A token left over from an earlier case would therefore fail the comparison.
  uint32_t token = 0x5600000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DispatchWire(Var(1, 560) + c.subMessage, ++token);
    uint32_t passedToken = 0;
    // Takes ownership of the record the dispatch produced and also reports the token passed with
    // it. The ASSERT that follows ends the test on a null pointer, before the members are read.
    std::unique_ptr<GroupListSubscribeData> record = TakeOnlyRecord<GroupListSubscribeData>(&passedToken);
    ASSERT_TRUE(record);
    EXPECT_EQ(passedToken, token);
    EXPECT_EQ(record->GetId(), 560);
    // No wire field in the table supplies this value. It has to be -1 even when the sub-message is
    // missing, unlike the other members, which fall back to zero or empty.
    EXPECT_EQ(record->reserved, -1);
    EXPECT_EQ(record->handle, c.handle);
    EXPECT_EQ(record->subscriptionId, c.subscriptionId);
    EXPECT_EQ(record->version, c.version);
    EXPECT_EQ(record->isIncrease, c.isIncrease);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchGroupListSubscribe()"}});
  }
}

TEST_F(GroupChatTest, GroupInfoSubscribeFillsEverySlot) {
  struct Case {
    const char* name;
    // As with field 85, the string includes the outer tag and length, so "" leaves the field out
    // altogether.
    std::string subMessage;  // field 86 on the wire, or nothing
    int handle;
    std::string subscriptionId, uri;
  };
  // The second row sends fields 1 and 3 but not 2: the missing subscription id must become an
  // empty string and must not shift the uri into its slot. 0xfffffffe is reread as -2.
  const Case cases[] = {
      {"every field", Len(86, Var(1, 0x561) + Len(2, "gc-info-sub-561") + Len(3, "sip:group-561@conf.invalid")),
       0x561, "gc-info-sub-561", "sip:group-561@conf.invalid"},
      {"a handle above 2^31 keeps its bits", Len(86, Var(1, 0xfffffffeu) + Len(3, "u")), -2, "", "u"},
      {"no sub-message: zeros and empties", "", 0, "", ""},
  };
  uint32_t token = 0x5610000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DispatchWire(Var(1, 561) + c.subMessage, ++token);
    uint32_t passedToken = 0;
    std::unique_ptr<GroupInfoSubscribeData> record = TakeOnlyRecord<GroupInfoSubscribeData>(&passedToken);
    ASSERT_TRUE(record);
    EXPECT_EQ(passedToken, token);
    EXPECT_EQ(record->GetId(), 561);
    EXPECT_EQ(record->reserved, -1);
    EXPECT_EQ(record->handle, c.handle);
    EXPECT_EQ(record->subscriptionId, c.subscriptionId);
    EXPECT_EQ(record->uri, c.uri);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchGroupInfoSubscribe()"}});
  }
}

// The notifications. Expected bytes are written by hand, so field numbers and presence are checked on the
// wire. The builders of 11009 to 11011 write their entry line at the debug priority at logLevel 0 (the
// fixture's level): that line has no logLevel test.

TEST_F(GroupChatTest, SubscribeStatusCarriesAllFiveFieldsEvenFalseZeroAndEmpty) {
  struct Case {
    const char* name;
    int handle;
    bool isSuccess;
    int sipErrorCode;
    std::string sipErrorPhrase, subscriptionId;
    std::string expected;  // the GroupChatSubscribeStatus
  };
  // A false, zero or empty member still costs its tag plus a zero byte, so the second row expects
  // five two-byte fields, ten bytes in all. For -1 the expected varint is 0xffffffff, five bytes
  // long; a protobuf int32 field would sign-extend it to ten bytes and fail the comparison.
  const Case cases[] = {
      {"every member", 0x1109, true, 489, "Bad Event", "gc-sub-11009",
       Var(1, 0x1109) + Var(2, 1) + Var(3, 489) + Len(4, "Bad Event") + Len(5, "gc-sub-11009")},
      {"false, 0 and empty strings are present", 0, false, 0, "", "",
       Var(1, 0) + Var(2, 0) + Var(3, 0) + Len(4, "") + Len(5, "")},
      {"negative numbers keep their bits", -1, false, -2, "p", "s",
       Var(1, 0xffffffffu) + Var(2, 0) + Var(3, 0xfffffffeu) + Len(4, "p") + Len(5, "s")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GroupChatSubscribeStatusData record(11009, c.handle, c.isSuccess, c.sipErrorCode, c.sipErrorPhrase,
                                        c.subscriptionId);
    imsCommonStruc::Notify notify;
    std::string bytes;
    ASSERT_EQ(BuildNotify(record, &notify, &bytes), 0);
    // Comparing the complete message, not just the sub-message, also catches a wrong id, a wrong
    // outer field number or an extra field.
    EXPECT_EQ(bytes, Var(1, 11009) + Len(82, c.expected));
    EXPECT_EQ(notify.groupchatsubscribestatus().issuccess(), c.isSuccess);
    ExpectLog({{ANDROID_LOG_DEBUG, "NotifyGroupChatSubscribeStatus()"}});
  }
}

TEST_F(GroupChatTest, ListUpdateCarriesEveryEntryInOrderAndNotWhatTheStackKeepsAheadOfIt) {
  struct Case {
    const char* name;
    int version;
    bool increaseMode;
    std::vector<GroupChatListEntry> chats;
    std::string expected;  // the GroupChatListUpdated
  };
  // Each entry is its own field 3, repeated in vector order. Four empty strings give an eight-byte
  // entry, two bytes per string, so an empty entry is still distinguishable from no entry.
  const Case cases[] = {
      {"no entries: Version and IncreaseMode only", 3, false, {}, Var(1, 3) + Var(2, 0)},
      {"an entry of four empty strings has all four present", 4, true, {GroupChatListEntry("", "", "", "")},
       Var(1, 4) + Var(2, 1) + Len(3, Len(1, "") + Len(2, "") + Len(3, "") + Len(4, ""))},
      {"entries in the stack's order, a negative version keeping its bits",
       -5,
       true,
       {GroupChatListEntry("added", "sip:g1@conf.invalid", "conv-1", "First"),
        GroupChatListEntry("removed", "sip:g2@conf.invalid", "conv-2", "Second")},
       Var(1, 0xfffffffbu) + Var(2, 1) +
           Len(3, Len(1, "added") + Len(2, "sip:g1@conf.invalid") + Len(3, "conv-1") + Len(4, "First")) +
           Len(3, Len(1, "removed") + Len(2, "sip:g2@conf.invalid") + Len(3, "conv-2") + Len(4, "Second"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second and third arguments occur in none of the expected strings. If the builder copied
    // either one, the byte comparison below would fail.
    GroupChatListUpdatedData record(11010, 0x7eadbeef, "stand-in-subscription", c.version, c.increaseMode, c.chats);
    imsCommonStruc::Notify notify;
    std::string bytes;
    ASSERT_EQ(BuildNotify(record, &notify, &bytes), 0);
    EXPECT_EQ(bytes, Var(1, 11010) + Len(83, c.expected));
    EXPECT_EQ(notify.groupchatlistupdated().groupchats_size(), static_cast<int>(c.chats.size()));
    ExpectLog({{ANDROID_LOG_DEBUG, "NotifyGroupListUpdate()"}});
  }
}

// Users as the stack holds them, each with the ImConfUser bytes it must give. The reasons and the "by"
// members are filled everywhere: none of them may reach the wire.
struct UserCase {
  const char* name;
  ConfUserInfo user;
  // Only the content of the message, without an enclosing tag or length. A caller that needs it
  // inside a list has to wrap it, as the test of identical lists does with Len(5, ...).
  std::string expected;  // one ImConfUser
};

std::vector<UserCase> UserCases() {
  // Only the time is empty; the other two strings are filled. The expected event message is still
  // empty, so a builder that copied the reason or the "by" member would give it content and be
  // noticed.
  const ConfEventInfo noTime("", "reason-without-time", "by-without-time");
  // Expected fields stand in ascending field number, the order protobuf serializes them in, not in
  // constructor order: the role is passed before the endpoint but is field 5, after the endpoint's
  // field 4. Where the disconnection method is empty, the endpoint goes straight from field 2 to
  // field 4, whereas an empty time leaves out only the time inside its event message.
  return {
      {"every member, the roles after the endpoint on the wire",
       ConfUserInfo("sip:ann@conf.invalid", "connected", true, "administrator",
                    ConfEndpointInfo("sip:ann-ep@dev.invalid", "on-hold", "booted",
                                     ConfEventInfo("2016-01-02T03:04:05Z", "invited", "sip:focus@conf.invalid"),
                                     ConfEventInfo("2016-01-02T04:05:06Z", "kicked", "sip:ben@conf.invalid")),
                    "Ann"),
       Len(1, "sip:ann@conf.invalid") + Len(2, "connected") + Var(3, 1) +
           Len(4, Len(1, "sip:ann-ep@dev.invalid") + Len(2, "on-hold") + Len(3, "booted") +
                      Len(4, Len(1, "2016-01-02T03:04:05Z")) + Len(5, Len(1, "2016-01-02T04:05:06Z"))) +
           Len(5, "administrator") + Len(6, "Ann")},
      {"an empty disconnection method is left out, empty times give empty event messages",
       ConfUserInfo("sip:ben@conf.invalid", "pending", false, "participant",
                    ConfEndpointInfo("sip:ben-ep@dev.invalid", "dialing-out", "", noTime, noTime), "Ben"),
       Len(1, "sip:ben@conf.invalid") + Len(2, "pending") + Var(3, 0) +
           Len(4, Len(1, "sip:ben-ep@dev.invalid") + Len(2, "dialing-out") + Len(4, "") + Len(5, "")) +
           Len(5, "participant") + Len(6, "Ben")},
      {"a joining time without a disconnection time, a method without either",
       ConfUserInfo("sip:cat@conf.invalid", "disconnected", false, "",
                    ConfEndpointInfo("", "", "departed", ConfEventInfo("2016-03-04T05:06:07Z", "r", "b"), noTime),
                    ""),
       Len(1, "sip:cat@conf.invalid") + Len(2, "disconnected") + Var(3, 0) +
           Len(4, Len(1, "") + Len(2, "") + Len(3, "departed") + Len(4, Len(1, "2016-03-04T05:06:07Z")) +
                      Len(5, "")) +
           Len(5, "") + Len(6, "")},
      {"empty strings and false are present, empty endpoint entity and status too",
       ConfUserInfo("", "", false, "", ConfEndpointInfo("", "", "", noTime, noTime), ""),
       Len(1, "") + Len(2, "") + Var(3, 0) + Len(4, Len(1, "") + Len(2, "") + Len(4, "") + Len(5, "")) +
           Len(5, "") + Len(6, "")},
  };
}

TEST_F(GroupChatTest, EachUserGivesItsImConfUserInBothConferenceNotifications) {
  for (const UserCase& c : UserCases()) {
    SCOPED_TRACE(c.name);
    GroupChatInfoUpdatedData info(11011, "sip:group@conf.invalid", ConfInfo(1, "full", "s", 1, {c.user}));
    imsCommonStruc::Notify infoNotify;
    ASSERT_EQ(BuildNotify(info, &infoNotify), 0);
    // Stops the test before users(0) is read from an empty list.
    ASSERT_EQ(infoNotify.groupchatinfoupdated().info().users_size(), 1);
    EXPECT_EQ(infoNotify.groupchatinfoupdated().info().users(0).SerializeAsString(), c.expected);

    ImConfInfoUpdatedData conference(19000, 1, "full", 1, {c.user}, "s");
    imsCommonStruc::Notify conferenceNotify;
    ASSERT_EQ(BuildNotify(conference, &conferenceNotify), 0);
    ASSERT_EQ(conferenceNotify.imconfinfoupdated().users_size(), 1);
    EXPECT_EQ(conferenceNotify.imconfinfoupdated().users(0).SerializeAsString(), c.expected);

    // The has_ accessors tell an absent field from one that is present but empty, which comparing
    // the strings with "" would not.
    const imsCommonStruc::ImConfUserEndpoint& endpoint = conferenceNotify.imconfinfoupdated().users(0).endpoint();
    EXPECT_FALSE(endpoint.joininginfo().has_reason() || endpoint.joininginfo().has_by());
    EXPECT_FALSE(endpoint.disconnectioninfo().has_reason() || endpoint.disconnectioninfo().has_by());
    ExpectLog(
        {{ANDROID_LOG_DEBUG, "NotifyGroupInfoUpdate()"}, {ANDROID_LOG_VERBOSE, "NotifyImConferenceInfoUpdate()"}});
  }
}

// The 11011 record holds the subject before the count and the users, the 19000 record after them: the same
// values give the same conference information, and the same users give identical ImConfUser lists.
TEST_F(GroupChatTest, SameUsersGiveIdenticalListsIn11011And19000) {
  std::vector<ConfUserInfo> users;
  std::string usersBytes;
  for (const UserCase& c : UserCases()) {
    users.push_back(c.user);
    // Field 5 is the repeated users field, so the wrapped users are simply concatenated in list
    // order. The result is the same for each case below and is built once.
    usersBytes += Len(5, c.expected);
  }
  struct Case {
    const char* name;
    int sessionId;
    std::string state, subject;
    int maxUserCnt;
    std::string head;  // the ImConfInfoUpdated's fields ahead of its users
  };
  // UserCases returns four users while the first row says 12, and the other rows say 0 and -2. The
  // count must therefore be copied from the record, not derived from the length of the list.
  const Case cases[] = {
      {"every member; the count need not match the users", 0x1900, "partial", "Weekend plans", 12,
       Var(1, 0x1900) + Len(2, "partial") + Len(3, "Weekend plans") + Var(4, 12)},
      {"an empty subject is present, zeros too", 0, "", "", 0, Var(1, 0) + Len(2, "") + Len(3, "") + Var(4, 0)},
      {"negative numbers keep their bits", -1, "deleted", "x", -2,
       Var(1, 0xffffffffu) + Len(2, "deleted") + Len(3, "x") + Var(4, 0xfffffffeu)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The head holds fields 1 to 4 and the users are field 5, so appending them gives the
    // serialized order.
    const std::string info = c.head + usersBytes;

    GroupChatInfoUpdatedData groupInfo(11011, "sip:group-11011@conf.invalid",
                                       ConfInfo(c.sessionId, c.state, c.subject, c.maxUserCnt, users));
    imsCommonStruc::Notify groupNotify;
    std::string groupBytes;
    ASSERT_EQ(BuildNotify(groupInfo, &groupNotify, &groupBytes), 0);
    // In 11011 the conference information is nested one level deeper, as field 2 after the uri. In
    // 19000 the same bytes are the content of field 200 itself.
    EXPECT_EQ(groupBytes, Var(1, 11011) + Len(84, Len(1, "sip:group-11011@conf.invalid") + Len(2, info)));

    ImConfInfoUpdatedData conference(19000, c.sessionId, c.state, c.maxUserCnt, users, c.subject);
    imsCommonStruc::Notify conferenceNotify;
    std::string conferenceBytes;
    ASSERT_EQ(BuildNotify(conference, &conferenceNotify, &conferenceBytes), 0);
    // Field 200, never 77.
    EXPECT_EQ(conferenceBytes, Var(1, 19000) + Len(200, info));
    EXPECT_FALSE(conferenceNotify.has_imconferenceinfoupdated());

    // Both sides serialize the inner message alone, so the different outer fields drop out and the
    // contents must match exactly.
    EXPECT_EQ(groupNotify.groupchatinfoupdated().info().SerializeAsString(),
              conferenceNotify.imconfinfoupdated().SerializeAsString());
    ExpectLog(
        {{ANDROID_LOG_DEBUG, "NotifyGroupInfoUpdate()"}, {ANDROID_LOG_VERBOSE, "NotifyImConferenceInfoUpdate()"}});
  }
}

// A repeated field without elements writes no bytes, not even a tag. This differs from the empty
// strings, which stay present.
TEST_F(GroupChatTest, AConferenceWithoutUsersHasNoUsersField) {
  ImConfInfoUpdatedData conference(19000, 7, "full", 5, {}, "Empty room");
  imsCommonStruc::Notify notify;
  std::string bytes;
  ASSERT_EQ(BuildNotify(conference, &notify, &bytes), 0);
  EXPECT_EQ(bytes, Var(1, 19000) + Len(200, Var(1, 7) + Len(2, "full") + Len(3, "Empty room") + Var(4, 5)));

  GroupChatInfoUpdatedData groupInfo(11011, "", ConfInfo(7, "full", "Empty room", 5, {}));
  // Reuses notify and bytes from the 19000 build. The exact comparison below passes only if
  // nothing of that earlier notification remains in the bytes.
  ASSERT_EQ(BuildNotify(groupInfo, &notify, &bytes), 0);
  const std::string info = Var(1, 7) + Len(2, "full") + Len(3, "Empty room") + Var(4, 5);
  EXPECT_EQ(bytes, Var(1, 11011) + Len(84, Len(1, "") + Len(2, info)));
}

}  // namespace
