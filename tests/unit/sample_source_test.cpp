// The stand-in's value source: what an installed source changes in the samples and answers, what it may leave
// null and what it never does, and that it stays on the thread that installed it.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/vyx-ims/sample_source.h"
#include "stack/access_network.h"
#include "stack/calls.h"
#include "stack/chat_messages.h"
#include "stack/chat_sessions.h"
#include "stack/dialog_event.h"
#include "stack/file_transfer.h"
#include "stack/general_response.h"
#include "stack/network_queries.h"
#include "stack/presence_subscribe.h"
#include "stack/registration.h"
#include "stack/xdm_contacts.h"
#include "vyx_test.h"

namespace {

// Numbers 1000, 1001, ... in the order they are drawn, texts "t0", "t1", ..., every flag turned, every list
// one entry longer than its fallback, and either every pointer that may be null left null, or none.
class ScriptedSource : public vyxsample::Source {
 public:
  explicit ScriptedSource(bool leaveNull) : leaveNull_(leaveNull) {}
  int Number(int) override { return 1000 + numbers_++; }
  bool Flag(bool fallback) override { return !fallback; }
  std::string Text(const std::string&) override { return "t" + std::to_string(texts_++); }
  size_t Count(size_t fallback, size_t) override { return fallback + 1; }
  bool LeaveNull() override { return leaveNull_; }

 private:
  bool leaveNull_;
  int numbers_ = 0;
  int texts_ = 0;
};

// Installs a source for the test's scope.
class Installed {
 public:
  explicit Installed(vyxsample::Source* source) : previous_(vyxsample::Install(source)) {}
  ~Installed() { vyxsample::Install(previous_); }

 private:
  vyxsample::Source* previous_;
};

template <typename Record>
std::unique_ptr<Record> Sample(int notifyId) {
  std::unique_ptr<ImsData> sample = vyxtest::MakeNotifySample(notifyId, {});
  EXPECT_NE(sample, nullptr);
  EXPECT_EQ(sample->GetId(), notifyId);
  return std::unique_ptr<Record>(dynamic_cast<Record*>(sample.release()));
}

TEST(SampleSourceTest, DrawnValuesReplaceTheSamplesAndAnswersOwn) {
  ScriptedSource source(false);
  Installed installed(&source);

  // The order in which one call's arguments are drawn is the compiler's: the members hold the four numbers.
  auto bearer = Sample<DedicatedBearerData>(10016);
  ASSERT_NE(bearer, nullptr);
  EXPECT_EQ((std::set<int>{bearer->handle, bearer->session, bearer->qci, bearer->bearerState}),
            (std::set<int>{1000, 1001, 1002, 1003}));

  // Three contacts by default, four drawn, each with drawn texts.
  auto regInfo = Sample<RegInfoData>(10007);
  ASSERT_NE(regInfo, nullptr);
  ASSERT_EQ(regInfo->contacts.size(), 4u);
  for (const RegInfoContactData& contact : regInfo->contacts) {
    EXPECT_EQ(contact.uri[0], 't');
    EXPECT_EQ(contact.displayName[0], 't');
  }

  // A list past its fallback's end repeats the drawing of its last entry.
  auto dns = Sample<DnsResponseData>(20007);
  ASSERT_NE(dns, nullptr);
  EXPECT_EQ(dns->addresses.size(), 4u);
  EXPECT_EQ(dns->hostname[0], 't');

  const ImsData request(104);
  std::unique_ptr<ImsData> answer = vyxtest::MakeDefaultAnswer(request);
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->GetId(), 104) << "the record id is never drawn";
  const auto* general = dynamic_cast<const GeneralResponseData*>(answer.get());
  ASSERT_NE(general, nullptr);
  EXPECT_GE(general->result, 1000);
  EXPECT_EQ(general->errorStr[0], 't');
}

// Where the stack may leave a pointer null the source decides; where the stack always sets it, the sample
// sets it whatever the source says.
TEST(SampleSourceTest, OnlyPointersTheStackMayLeaveNullAreLeftNull) {
  ScriptedSource source(true);
  Installed installed(&source);

  auto status = Sample<CallStatusData>(10004);
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->contents, nullptr);

  for (int id : {14004, 14005}) {
    auto list = Sample<XdmContactListData>(id);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->contacts, nullptr) << id;
  }

  auto certificates = Sample<CertVerifyRequestData>(20006);
  ASSERT_NE(certificates, nullptr);
  EXPECT_EQ(certificates->certificates.size(), 3u);
  for (const CertBlob* blob : certificates->certificates) EXPECT_EQ(blob, nullptr);

  auto dialogs = Sample<DialogEventData>(20005);
  ASSERT_NE(dialogs, nullptr);
  EXPECT_EQ(dialogs->contents, nullptr);

  for (int id : {12005, 18001}) {
    auto offer = Sample<FtIncomingSessionData>(id);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->payload, nullptr) << id;
  }

  auto invitation = Sample<IncomingImChatData>(11004);
  ASSERT_NE(invitation, nullptr);
  EXPECT_NE(invitation->sessionParam, nullptr);
  EXPECT_NE(invitation->message, nullptr);

  auto received = Sample<ImMessageReceivedData>(11005);
  ASSERT_NE(received, nullptr);
  EXPECT_NE(received->message, nullptr);

  auto presence = Sample<PresenceInfoData>(13001);
  ASSERT_NE(presence, nullptr);
  EXPECT_EQ(presence->contacts.size(), 3u);
  for (const PresenceContactData* contact : presence->contacts) {
    ASSERT_NE(contact, nullptr);
    for (const PresenceServiceData* service : contact->services) EXPECT_NE(service, nullptr);
  }
}

// Not left null, a blob's data holds its drawn bytes and its length never exceeds them.
TEST(SampleSourceTest, ADrawnCertificateNeverClaimsMoreBytesThanItHolds) {
  ScriptedSource source(false);
  Installed installed(&source);
  auto certificates = Sample<CertVerifyRequestData>(20006);
  ASSERT_NE(certificates, nullptr);
  for (const CertBlob* blob : certificates->certificates) {
    ASSERT_NE(blob, nullptr);
    ASSERT_NE(blob->data, nullptr);
    // The texts are "t<n>": two bytes for n below 10.
    EXPECT_EQ(blob->length, 2);
  }
}

TEST(SampleSourceTest, ASourceServesOnlyTheThreadThatInstalledIt) {
  ScriptedSource source(false);
  int handleElsewhere = 0;
  {
    Installed installed(&source);
    std::thread other([&] { handleElsewhere = Sample<DedicatedBearerData>(10016)->handle; });
    other.join();
    EXPECT_GE(Sample<DedicatedBearerData>(10016)->handle, 1000);
  }
  EXPECT_EQ(handleElsewhere, 0x61);
  EXPECT_EQ(Sample<DedicatedBearerData>(10016)->handle, 0x61) << "removed with its scope";
}

struct Unconstructed {
  explicit Unconstructed(int v) : value(v) {}
  int value;
};

// Counts drawn by a source that always answers `count`.
class CountSource : public ScriptedSource {
 public:
  explicit CountSource(size_t count) : ScriptedSource(false), count_(count) {}
  size_t Count(size_t, size_t) override { return count_; }

 private:
  size_t count_;
};

TEST(SampleSourceTest, ListsTakeTheirEntriesFromTheFallbackInPlace) {
  const auto twice = [](int value) { return value * 2; };
  struct Case {
    std::vector<int> fallback;
    size_t count;
    size_t most;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {{1, 2}, 1, 10, {2}},
      {{1, 2}, 4, 10, {2, 4, 4, 4}},
      {{1, 2}, 4, 3, {2, 4, 4}},
      {{}, 2, 10, {0, 0}},
  };
  for (const Case& c : cases) {
    CountSource source(c.count);
    Installed installed(&source);
    EXPECT_EQ(vyxsample::ListOf(c.fallback, twice, c.most), c.expected);
  }
  CountSource source(2);
  Installed installed(&source);
  const auto copy = [](const Unconstructed& entry) { return entry; };
  EXPECT_TRUE(vyxsample::ListOf(std::vector<Unconstructed>{}, copy, 10).empty())
      << "an entry without a default is never invented";
  const std::vector<std::string> drawn =
      vyxsample::ListOf<std::vector<std::string>>(std::vector<int>{7}, [](int v) { return std::to_string(v); }, 10);
  EXPECT_EQ(drawn, (std::vector<std::string>{"7", "7"}));
}

}  // namespace
