// Requests 106, 901 and 902 and notifications 20007, 20001, 20002 and 20006: what reaches the stack, and what
// the framework gets from the stack's records, through their table rows.
#include <gtest/gtest.h>

#include <android/log.h>

#include <list>
#include <string>
#include <vector>

#include "core/generic_records.h"
#include "stack/network_queries.h"
#include "tests/support/stack_fixture.h"
#include "tests/support/wire.h"

namespace {

using wire::Len;
using wire::Var;

// Adds nothing to the fixture and only names the suite. The request tests dispatch a message, take
// the single record the stack received and check the log. The notification tests go the other way:
// they build the stack's record by hand, turn it into a message with BuildNotify and check that.
class NetworkQueriesTest : public StackFixture {};

// A blob holding a copy of `bytes`, zeros included.
CertBlob* Blob(const std::string& bytes) {
  auto* data = new unsigned char[bytes.size()];
  memcpy(data, bytes.data(), bytes.size());
  // The length travels beside the pointer because a zero byte does not end a certificate: the leaf
  // used below is 10 bytes long with zeros at positions 2, 4 and 7. The helper keeps no pointer of
  // its own, so the caller has only the returned blob.
  return new CertBlob(data, static_cast<int>(bytes.size()));
}

// ---- Request 106 ----

struct DnsQueryCase {
  const char* name;
  // When false, the request carries its id alone, and the remaining members must hold the defaults
  // expected in the record, as they are compared in either case.
  bool withSubMessage;
  uint32_t handle;
  std::string interfaceName, hostname;
  std::vector<std::string> servers;
  // When false, type, transport and family stay unset in the request, and the row must give them
  // as empty strings.
  bool withOptionals;
  std::string type, transport, family;
};

TEST_F(NetworkQueriesTest, DnsQueryCarriesEveryFieldAndTheServersAsGiven) {
  const DnsQueryCase cases[] = {
      // Servers are neither validated nor de-duplicated: an empty entry and a repeated one stay in place.
      {"every field", true, 0x106a, "rmnet_data7", "pcscf1.sample.invalid",
       {"192.0.2.53", "", "192.0.2.53", "2001:db8::35"}, true, "NAPTR", "udp", "ipv6"},
      {"no server and no optional text", true, 0xfffffff1u, "wlan0", "bsf.sample.invalid", {}, false, "", "", ""},
      {"no sub-message", false, 0, "", "", {}, false, "", "", ""},
  };
  // Raised before each dispatch, so the first row runs under 0x6a000002 and no two rows share a
  // token. A token left over from an earlier row would fail the comparison.
  uint32_t token = 0x6a000001;
  for (const DnsQueryCase& c : cases) {
    SCOPED_TRACE(c.name);
    imsCommonStruc::Request request;
    request.set_reqid(imsCommonStruc::ID_DNS_QUERY);
    if (c.withSubMessage) {
      imsCommonStruc::Request_RequestDnsQuery* query = request.mutable_requestdnsquery();
      query->set_handle(c.handle);
      query->set_interface(c.interfaceName);
      query->set_hostname(c.hostname);
      // Adds one entry per server in the row's order, so the repeated address in the first row
      // becomes two separate entries.
      for (const std::string& server : c.servers) query->add_dnsserverlist(server);
      if (c.withOptionals) {
        query->set_type(c.type);
        query->set_transport(c.transport);
        query->set_family(c.family);
      }
    }
    Dispatch(request, ++token);

    uint32_t passedToken = 0;
    std::unique_ptr<DnsQueryData> record = TakeOnlyRecord<DnsQueryData>(&passedToken);
    ASSERT_TRUE(record);
    EXPECT_EQ(passedToken, token);
    EXPECT_EQ(record->GetId(), 106);
    EXPECT_EQ(record->reserved, -1);
    // The cast compares bit patterns, so a handle above 2^31 matches although the record holds it
    // as a negative number: 0xfffffff1 is -15 in a signed 32-bit integer.
    EXPECT_EQ(static_cast<uint32_t>(record->handle), c.handle);
    EXPECT_EQ(record->interfaceName, c.interfaceName);
    EXPECT_EQ(record->hostname, c.hostname);
    EXPECT_EQ(record->type, c.type);
    EXPECT_EQ(record->transport, c.transport);
    EXPECT_EQ(record->family, c.family);
    // The record keeps a list and the row a vector, hence the copy. Comparing whole sequences
    // checks count, order, the empty entry and the repeated one together.
    EXPECT_EQ(std::vector<std::string>(record->dnsServerList.begin(), record->dnsServerList.end()), c.servers);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchDnsQuery()"}});
  }
}

// Pins the field numbers. The test above writes through the generated setters, so a renumbered
// field would change writer and reader alike and go unnoticed there; these hand-built bytes would
// no longer match.
TEST_F(NetworkQueriesTest, DnsQueryIsReadFromItsWireFields) {
  // Reqid 106, then field 101 holding Handle 7, Interface, Hostname, two servers, Type, Transport, Family.
  DispatchWire(Var(1, 106) + Len(101, Var(1, 7) + Len(2, "eth") + Len(3, "h") + Len(4, "s1") + Len(4, "s2") +
                                          Len(5, "A") + Len(6, "tcp") + Len(7, "ipv4")));
  std::unique_ptr<DnsQueryData> record = TakeOnlyRecord<DnsQueryData>();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->handle, 7);
  EXPECT_EQ(record->interfaceName, "eth");
  EXPECT_EQ(record->hostname, "h");
  EXPECT_EQ(record->dnsServerList, (std::list<std::string>{"s1", "s2"}));
  EXPECT_EQ(record->type, "A");
  EXPECT_EQ(record->transport, "tcp");
  EXPECT_EQ(record->family, "ipv4");
}

// ---- Request 901 ----

TEST_F(NetworkQueriesTest, AlarmWakeUpPassesTheAlarmNumber) {
  struct Case {
    const char* name;
    bool withId;
    uint32_t id;
    // Signed, as in the record, while the request's Id is unsigned: 0xfffffffe is 2^32 - 2, which
    // reads as -2 in 32 bits.
    int expected;
  };
  const Case cases[] = {
      {"a number", true, 41, 41},
      {"no Id", false, 0, 0},
      {"above 2^31 keeps its bits", true, 0xfffffffeu, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    imsCommonStruc::Request request;
    request.set_reqid(imsCommonStruc::ID_ALARM_WAKE_UP_RESP);
    // Calling the mutable accessor is what creates the sub-message, so the row without an Id sends
    // none at all and the handler has to arrive at 0 from the defaults.
    if (c.withId) request.mutable_requestalarmwakeup()->set_id(c.id);
    Dispatch(request, 0x901);
    uint32_t token = 0;
    std::unique_ptr<PrimitiveData<int>> record = TakeOnlyRecord<PrimitiveData<int>>(&token);
    ASSERT_TRUE(record);
    EXPECT_EQ(token, 0x901u);
    EXPECT_EQ(record->GetId(), 901);
    EXPECT_EQ(record->reserved, -1);
    EXPECT_EQ(record->value, c.expected);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchAlarmWakeUp()"}});
  }
}

// ---- Request 902 ----

TEST_F(NetworkQueriesTest, CertVerifyResultLogsTheVerdictAsItsOnlyLineAndPassesIt) {
  struct Case {
    const char* name;
    bool withSubMessage, result;
    std::string reason;
    std::string line;
  };
  const Case cases[] = {
      {"verified, with a reason", true, true, "reason-text-ok-8841", "DispatchX509CertVerifyResult() result 1"},
      {"refused, with a reason", true, false, "reason-text-expired-8842", "DispatchX509CertVerifyResult() result 0"},
      {"no sub-message", false, false, "", "DispatchX509CertVerifyResult() result 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    imsCommonStruc::Request request;
    request.set_reqid(imsCommonStruc::ID_X509_CERT_VERIFY_RESULT);
    if (c.withSubMessage) {
      request.mutable_requestx509certverifyresult()->set_result(c.result);
      request.mutable_requestx509certverifyresult()->set_reason(c.reason);
    }
    Dispatch(request, 0x902);
    std::unique_ptr<PrimitiveData<bool>> record = TakeOnlyRecord<PrimitiveData<bool>>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->GetId(), 902);
    EXPECT_EQ(record->reserved, -1);
    EXPECT_EQ(record->value, c.result);
    // The row without a sub-message has no reason to search for, and an empty text is contained in
    // every line.
    if (!c.reason.empty()) {
      EXPECT_FALSE(log_.AnyLineHolds(c.reason));
    }
    ExpectLog({{ANDROID_LOG_INFO, c.line}});
  }
}

// ---- Notification 20007 ----

TEST_F(NetworkQueriesTest, DnsResponseCarriesTheAnswerInTheStacksOrder) {
  struct Case {
    const char* name;
    int recordId;
    std::string hostname;
    std::list<std::string> addresses;
    int port, handle;
    // The message's numbers are unsigned while the record's are signed, so the expected values are
    // written out separately: port -1 becomes 0xffffffff and handle -5 becomes 0xfffffffb.
    uint32_t expectedPort, expectedHandle;
  };
  const Case cases[] = {
      {"three addresses", 20007, "pcscf2.sample.invalid", {"198.51.100.20", "2001:db8::a", "203.0.113.3"}, 5060,
       0x51, 5060, 0x51},
      {"no address", 20007, "none.sample.invalid", {}, 5070, 0x52, 5070, 0x52},
      {"negative numbers keep their bits", 20007, "neg.sample.invalid", {"192.0.2.1"}, -1, -5, 0xffffffffu,
       0xfffffffbu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DnsResponseData record(c.recordId, c.hostname, c.addresses, c.port, c.handle);
    imsCommonStruc::Notify notify;
    ASSERT_EQ(BuildNotify(record, &notify), 0);
    EXPECT_EQ(notify.notifyid(), imsCommonStruc::ID_DNS_RESPONSE);
    ASSERT_TRUE(notify.has_dnsresponse());
    const imsCommonStruc::Notify_DnsResponse& answer = notify.dnsresponse();
    // Checks presence before the values, since the getter of an unset field quietly returns its
    // default.
    ASSERT_TRUE(answer.has_hostname() && answer.has_port() && answer.has_handle());
    EXPECT_EQ(answer.hostname(), c.hostname);
    // Compares in sequence, so sorting or merging the addresses on the way would fail. The row
    // with no address expects an empty list beside a hostname, port and handle that are still set.
    EXPECT_EQ(std::list<std::string>(answer.ipaddrlist().begin(), answer.ipaddrlist().end()), c.addresses);
    EXPECT_EQ(answer.port(), c.expectedPort);
    EXPECT_EQ(answer.handle(), c.expectedHandle);
    ExpectLog({{ANDROID_LOG_VERBOSE, "NotifyDnsResponse()"}});
  }
}

// ---- Notifications 20001 and 20002 ----

TEST_F(NetworkQueriesTest, AlarmWakeUpCarriesTheNumberAndTheDelay) {
  struct Case {
    const char* name;
    int alarmId, delay;
    uint32_t expectedId, expectedDelay;
  };
  const Case cases[] = {
      {"a delay", 41, 36000, 41, 36000},
      {"delay 0 is present", 43, 0, 43, 0},
      {"a negative delay keeps its bits", -7, -2, 0xfffffff9u, 0xfffffffeu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AlarmData record(20001, c.alarmId, c.delay);
    imsCommonStruc::Notify notify;
    ASSERT_EQ(BuildNotify(record, &notify), 0);
    EXPECT_EQ(notify.notifyid(), imsCommonStruc::ID_ALARM_WAKE_UP);
    ASSERT_TRUE(notify.has_alarmwakeup());
    // Needed for the row with delay 0: an unset delay would also read as 0, and only the presence
    // check tells the two apart.
    ASSERT_TRUE(notify.alarmwakeup().has_id() && notify.alarmwakeup().has_delay());
    EXPECT_EQ(notify.alarmwakeup().id(), c.expectedId);
    EXPECT_EQ(notify.alarmwakeup().delay(), c.expectedDelay);
    ExpectLog({{ANDROID_LOG_VERBOSE, "NotifyAlarmWakeUp()"}});
  }
}

// Compares the whole serialized message, so an extra field would fail the test as surely as a
// wrong number.
TEST_F(NetworkQueriesTest, CancelAlarmCarriesTheNumber) {
  CancelAlarmData record(20002, 42);
  imsCommonStruc::Notify notify;
  ASSERT_EQ(BuildNotify(record, &notify), 0);
  // Notifyid 20002, then field 12002 holding Id 42.
  EXPECT_EQ(notify.SerializeAsString(), Var(1, 20002) + Len(12002, Var(1, 42)));
  ExpectLog({{ANDROID_LOG_VERBOSE, "NotifyCancelAlarm()"}});
}

// ---- Notification 20006 ----

TEST_F(NetworkQueriesTest, CertificatesKeepEveryByteAndTheirOrder) {
  // The literal is split before "af" because a and f are hex digits and would otherwise be read as
  // part of the \x00 escape. The explicit length 10 keeps the string from ending at its first zero
  // byte.
  const std::string leaf("\x30\x82\x00\x05\x00le\x00" "af", 10);
  const std::string root("\x00\x00root\x00", 7);
  CertVerifyRequestData record(20006, {Blob(leaf), Blob(root)});
  imsCommonStruc::Notify notify;
  ASSERT_EQ(BuildNotify(record, &notify), 0);
  EXPECT_EQ(notify.notifyid(), imsCommonStruc::ID_X509_CERT_VERIFY_REQUEST);
  ASSERT_TRUE(notify.has_x509certverifyrequest());
  const imsCommonStruc::Notify_X509CertVerifyRequest& chain = notify.x509certverifyrequest();
  // Stops the test here on a wrong count, because reading an entry past the end is not allowed.
  ASSERT_EQ(chain.cert_size(), 2);
  EXPECT_EQ(chain.cert(0), leaf);
  EXPECT_EQ(chain.cert(1), root);
  // The field has to be absent, not present and empty, or the byte comparison below would find
  // more than the two certificates.
  EXPECT_FALSE(chain.has_keyexchangealgo());

  // On the wire: field 12004 holding two length-delimited entries of field 1, whole, and nothing else.
  EXPECT_EQ(notify.SerializeAsString(), Var(1, 20006) + Len(12004, Len(1, leaf) + Len(1, root)));
  ExpectLog({{ANDROID_LOG_VERBOSE, "NotifyX509CertVerifyRequest()"}});
}

TEST_F(NetworkQueriesTest, AChainWithoutCertificatesGivesTheMessageWithNoEntry) {
  CertVerifyRequestData record(20006, {});
  imsCommonStruc::Notify notify;
  ASSERT_EQ(BuildNotify(record, &notify), 0);
  // The sub-message must be there even with nothing in it; on the wire it is field 12004 with
  // length 0.
  ASSERT_TRUE(notify.has_x509certverifyrequest());
  EXPECT_EQ(notify.x509certverifyrequest().cert_size(), 0);
  EXPECT_EQ(notify.SerializeAsString(), Var(1, 20006) + Len(12004, ""));
}

TEST_F(NetworkQueriesTest, UnreadableCertificatesAreSentEmptyInTheirPlace) {
  // Claims five bytes behind a null pointer, so the data has to be checked before the length is
  // used for a copy.
  auto* nullData = new CertBlob(nullptr, 5);
  // The data is real and only the length is bad. Converted to an unsigned size, -3 would become a
  // huge count.
  auto* negativeLength = new CertBlob(new unsigned char[4]{1, 2, 3, 4}, -3);
  // No data and no length is an empty certificate, read exactly as long as it is: no fault, no line.
  auto* empty = new CertBlob(nullptr, 0);
  CertVerifyRequestData record(20006, {Blob("first"), nullData, Blob(std::string("mid\x00" "dle", 7)),
                                       negativeLength, nullptr, Blob("last"), empty});
  imsCommonStruc::Notify notify;
  ASSERT_EQ(BuildNotify(record, &notify), 0);
  const imsCommonStruc::Notify_X509CertVerifyRequest& chain = notify.x509certverifyrequest();
  std::vector<std::string> certs(chain.cert().begin(), chain.cert().end());
  // Seven blobs go in and seven entries come out. Dropping an unreadable one would shift those
  // behind it: "last" has to stay at index 5.
  EXPECT_EQ(certs, (std::vector<std::string>{"first", "", std::string("mid\x00" "dle", 7), "", "", "last", ""}));
  // The handler's own line comes first, then one error per unreadable certificate in chain order.
  // Indexes count from 0, and the valid empty certificate at index 6 gets no line.
  ExpectLog({{ANDROID_LOG_VERBOSE, "NotifyX509CertVerifyRequest()"},
             {ANDROID_LOG_ERROR, "NotifyX509CertVerifyRequest() certificate 1: null data, sent empty"},
             {ANDROID_LOG_ERROR, "NotifyX509CertVerifyRequest() certificate 3: negative length, sent empty"},
             {ANDROID_LOG_ERROR, "NotifyX509CertVerifyRequest() certificate 4: no blob, sent empty"}});
}

}  // namespace
