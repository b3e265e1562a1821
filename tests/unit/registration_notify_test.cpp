// Notifications 10001, 10023, 10002, 10013 and 10007: the stack's event record becomes its sub-message, every
// field present whatever its value, numbers copied unchanged. Expected bytes are written by hand, so field
// numbers and presence are checked on the wire.
#include <gtest/gtest.h>

#include <android/log.h>

#include <string>
#include <vector>

#include "core/callbacks.h"
#include "stack/registration.h"
#include "tests/support/secret_rows.h"
#include "tests/support/stack_fixture.h"
#include "tests/support/wire.h"

namespace {

using wire::Int32;
using wire::Len;
using wire::Var;

using Strings = std::vector<std::string>;

// Every line of these builders is a verbose line.
constexpr int kVerbose = ANDROID_LOG_VERBOSE;

class RegistrationNotifyTest : public StackFixture {};

// The same record content under each id: the same RegistrationStatus, the record's own Notifyid, and the
// builder's own name in the lines.
TEST_F(RegistrationNotifyTest, RegistrationStatusCarriesEveryMemberUnderEitherId) {
  const struct {
    int id;
    const char* builder;
  } rows[] = {
      {10001, "NotifyRegiStatus"},
      {10023, "NotifyStackUpdatePaniNoti"},
  };
  // The service list comes before the type in the record, and the message has them the other way round.
  const std::string expected = Int32(1, -17) + Var(2, 1) + Len(3, "mmtel") + Len(3, "smsip") +
                               Len(4, "sip:+15550102@ims.example") + Len(4, "") + Len(4, "sip:+15550102@ims.example") +
                               Int32(5, 403) + Len(6, "Forbidden") + Int32(7, 600) + Int32(8, 3);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.builder);
    // Empty entries and duplicates are copied like any other entry.
    RegiStatusData record(row.id, -17, Strings{"mmtel", "smsip"}, 1,
                          Strings{"sip:+15550102@ims.example", "", "sip:+15550102@ims.example"}, 403, "Forbidden",
                          600, 3);
    imsCommonStruc::Notify notify;
    ASSERT_EQ(BuildNotify(record, &notify), 0);
    EXPECT_EQ(notify.notifyid(), row.id);
    EXPECT_EQ(notify.SerializeAsString(), Var(1, row.id) + Len(2, expected));
    ExpectLog({{kVerbose, std::string(row.builder) + "()"}, {kVerbose, std::string(row.builder) + "() size:3"}});
  }
}

TEST_F(RegistrationNotifyTest, RegistrationStatusSendsZerosAndEmptiesAsPresent) {
  RegiStatusData record(10001, 0, {}, 0, {}, 0, "", 0, 0);
  imsCommonStruc::Notify notify;
  ASSERT_EQ(BuildNotify(record, &notify), 0);
  EXPECT_EQ(notify.SerializeAsString(),
            Var(1, 10001) + Len(2, Int32(1, 0) + Var(2, 0) + Int32(5, 0) + Len(6, "") + Int32(7, 0) + Int32(8, 0)));
  EXPECT_TRUE(notify.registrationstatus().has_respreason());
  ExpectLog({{kVerbose, "NotifyRegiStatus()"}, {kVerbose, "NotifyRegiStatus() size:0"}});
}

TEST_F(RegistrationNotifyTest, RegistrationAuthCarriesHandleNonceAndReceiveManager) {
  const struct {
    const char* name;
    int recvMng, handle;
    std::string nonce;
    std::string expected;
  } cases[] = {
      // The receive manager comes first in the record and last in the message.
      {"distinct values, NUL in the nonce", 0x2a2a, 0x0b0b, std::string("n\0nce=", 6),
       Var(1, 0x0b0b) + Len(2, std::string("n\0nce=", 6)) + Var(3, 0x2a2a)},
      {"negative numbers keep their bits, empty nonce", -2, -1, "",
       Var(1, 0xffffffffu) + Len(2, "") + Var(3, 0xfffffffeu)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RegiChallengeData record(10002, c.recvMng, c.handle, c.nonce);
    imsCommonStruc::Notify notify;
    ASSERT_EQ(BuildNotify(record, &notify), 0);
    EXPECT_EQ(notify.SerializeAsString(), Var(1, 10002) + Len(3, c.expected));
    ExpectLog({{kVerbose, "NotifyRegiAuth()"}});
  }
}

TEST_F(RegistrationNotifyTest, SubscribeStatusCarriesHandleCodeAndReason) {
  const struct {
    const char* name;
    int handle, respCode;
    std::string respReason, expected;
  } cases[] = {
      {"distinct values", 0x51, 489, "Bad Event", Var(1, 0x51) + Var(2, 489) + Len(3, "Bad Event")},
      {"zero code and empty reason still present", 0x52, 0, "", Var(1, 0x52) + Var(2, 0) + Len(3, "")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SubscribeStatusData record(10013, c.handle, c.respCode, c.respReason);
    imsCommonStruc::Notify notify;
    ASSERT_EQ(BuildNotify(record, &notify), 0);
    EXPECT_EQ(notify.SerializeAsString(), Var(1, 10013) + Len(4, c.expected));
    ExpectLog({{kVerbose, "NotifySubscribeStatus()"}});
  }
}

std::string Contact(const std::string& uri, int state, const std::string& displayName, int event) {
  return Len(2, Len(1, uri) + Var(2, static_cast<uint64_t>(state)) + Len(3, displayName) +
                    Var(4, static_cast<uint64_t>(event)));
}

TEST_F(RegistrationNotifyTest, RegInfoChangedCarriesEveryContactInTheStacksOrder) {
  const struct {
    const char* name;
    int handle;
    std::vector<RegInfoContactData> contacts;
    std::string expected;
  } cases[] = {
      {"no contact: the handle alone", 0x71, {}, Var(1, 0x71)},
      // Members the daemon does not read (the first and last) must not appear; state 0 and event 0 are present.
      {"three contacts",
       0x72,
       {RegInfoContactData(901, "sip:dave@ims.example", "Dave", 1, 4, 902),
        RegInfoContactData(903, "sip:erin@ims.example", "", 2, 6, 904),
        RegInfoContactData(905, "tel:+15550103", "Frank", 0, 0, 906)},
       Var(1, 0x72) + Contact("sip:dave@ims.example", 1, "Dave", 4) + Contact("sip:erin@ims.example", 2, "", 6) +
           Contact("tel:+15550103", 0, "Frank", 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RegInfoData record(10007, c.handle, c.contacts);
    imsCommonStruc::Notify notify;
    ASSERT_EQ(BuildNotify(record, &notify), 0);
    EXPECT_TRUE(notify.has_reginfochanged());
    EXPECT_EQ(notify.reginfochanged().contacts_size(), static_cast<int>(c.contacts.size()));
    EXPECT_EQ(notify.SerializeAsString(), Var(1, 10007) + Len(23, c.expected));
    ExpectLog({{kVerbose, "NotifyRegInfoChanged()"}});
  }
}

// Numbers outside their enums are sent unchanged, negative numbers keep their bits. A proto2 parser files such
// a value among the unknown fields, so the frame's bytes are compared, not the message parsed back.
TEST_F(RegistrationNotifyTest, NumbersOutsideTheirEnumsAreSentUnchanged) {
  RegiStatusData status(10001, 0x7fffffff, {}, 7, {"tel:+15550104"}, -1, "Gone", -2, -3);
  RegInfoData regInfo(10007, 0x72,
                      {RegInfoContactData(901, "sip:dave@ims.example", "Dave", 1, 4, 902),
                       RegInfoContactData(903, "sip:erin@ims.example", "", 2, 6, 904),
                       RegInfoContactData(905, "tel:+15550103", "Frank", 5, 9, 906)});
  const struct {
    const char* name;
    ImsData* record;
    std::string expected;  // the whole Notify
    std::vector<LogLine> lines;
  } cases[] = {
      {"type 7 outside RegiType, negative numbers", &status,
       Var(1, 10001) + Len(2, Int32(1, 0x7fffffff) + Var(2, 7) + Len(4, "tel:+15550104") + Int32(5, -1) +
                                  Len(6, "Gone") + Int32(7, -2) + Int32(8, -3)),
       {{kVerbose, "NotifyRegiStatus()"}, {kVerbose, "NotifyRegiStatus() size:1"}}},
      {"contact state 5 and event 9", &regInfo,
       Var(1, 10007) + Len(23, Var(1, 0x72) + Contact("sip:dave@ims.example", 1, "Dave", 4) +
                                   Contact("sip:erin@ims.example", 2, "", 6) + Contact("tel:+15550103", 5, "Frank", 9)),
       {{kVerbose, "NotifyRegInfoChanged()"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    imsCommonStruc::Notify notify;
    std::string framed;
    ASSERT_EQ(BuildNotify(*c.record, &notify, &framed), 0);
    EXPECT_EQ(framed, c.expected);
    ExpectLog(c.lines);
  }
}

// The nonce through the notify callback, its builder and the framing (there is no client: the frame is
// dropped), at every logLevel the secrets test sets.
const SecretRow kNonceRow("10002 RegistrationAuth.Nonce", [](const std::string& sentinel) {
  RegiChallengeData record(10002, 0x64, 0x65, sentinel);
  IMS_onNotify(&record);
});

}  // namespace
