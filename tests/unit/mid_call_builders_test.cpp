// Notifications 10011, 10014, 10015, 10021 and 10022 from the stack's records: every member in its field and
// present, the confirmation's second member skipped, loss rate and jitter bit for bit, null records refused,
// and the DTMF and loss-rate debug lines only above logLevel 1, once the message is filled. Expected bytes
// are written by hand (wire.h), so field numbers and presence are checked on the wire.
#include <gtest/gtest.h>

#include <android/log.h>
#include <android/log_host.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "stack/mid_call.h"
#include "tests/support/stack_fixture.h"
#include "tests/support/wire.h"

namespace {

using wire::Len;
using wire::Var;

// A uint32 field filled from the stack's int: its bits.
std::string U32(int field, int value) { return Var(field, static_cast<uint32_t>(value)); }

// A 32-bit fixed-width field (wire type 5): the tag, then the four bytes little-endian.
std::string Fixed32(int field, uint32_t bits) {
  // The tag is the field number shifted left by three with wire type 5 in the low bits: field 2
  // gives 2 << 3 | 5 = 21, one byte 0x15.
  std::string out = wire::Varint(static_cast<uint64_t>(field) << 3 | 5);
  // Shifting takes the lowest byte first whatever the byte order of the host: 0x3fc00000 becomes
  // 00 00 c0 3f.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
  return out;
}

float FloatOfBits(uint32_t bits) {
  float value;
  // Copies the bits instead of converting the number: 0x3fc00000 becomes 1.5, where a cast would
  // give a value above one billion.
  memcpy(&value, &bits, sizeof value);
  return value;
}

// The tests build a stack record, pass it through BuildNotify and compare the serialized message
// with bytes put together by hand. The id given to the record is the one expected in field 1.
class MidCallBuilderTest : public StackFixture {};

TEST_F(MidCallBuilderTest, ModifyCallCnfmSkipsTheRecordsSecondMember) {
  // unread is handed to the record but has no place in the expected bytes.
  struct Case {
    const char* name;
    int session, unread, oldType, newType;
  };
  // The first three records differ only in the second member, so their messages must be identical.
  // In the last one, session -4 goes out as 0xfffffffc.
  const Case cases[] = {
      {"session 4, old 1, new 2, second member 0", 4, 0, 1, 2},
      {"the same with second member 99", 4, 99, 1, 2},
      {"the same with second member -1", 4, -1, 1, 2},
      {"negative numbers keep their bits", -4, 5, -1, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModifyCallCnfmData record(10011, c.session, c.unread, c.oldType, c.newType);
    imsCommonStruc::Notify notify;
    std::string message;
    ASSERT_EQ(BuildNotify(record, &notify, &message), 0);
    EXPECT_EQ(message, Var(1, 10011) + Len(27, U32(1, c.session) + U32(2, c.oldType) + U32(3, c.newType)));
    ExpectLog({{ANDROID_LOG_VERBOSE, "NotifyModifyCallCnfm()"}});
  }
}

TEST_F(MidCallBuilderTest, ModifyVideoCarriesTheHeldFlagBothWays) {
  // A held flag of false must still be written as field 3 with value 0, so both values are tried.
  for (bool held : {true, false}) {
    SCOPED_TRACE(held);
    ModifyVideoEventData record(10014, 0x1014, 3, held);
    imsCommonStruc::Notify notify;
    std::string message;
    ASSERT_EQ(BuildNotify(record, &notify, &message), 0);
    EXPECT_EQ(message, Var(1, 10014) + Len(29, U32(1, 0x1014) + U32(2, 3) + Var(3, held)));
    ExpectLog({{ANDROID_LOG_VERBOSE, "NotifyModifyVideo()"}});
  }
  ModifyVideoEventData negative(10014, -1, -2, false);
  std::string message;
  imsCommonStruc::Notify notify;
  ASSERT_EQ(BuildNotify(negative, &notify, &message), 0);
  EXPECT_EQ(message, Var(1, 10014) + Len(29, U32(1, -1) + U32(2, -2) + Var(3, 0)));
}

TEST_F(MidCallBuilderTest, VideoEventCarriesSessionAndEvent) {
  struct Case {
    int session, event;
  };
  // The pair of zeros checks that neither field is left out at zero, and the negative pair that
  // the bits survive the change to unsigned.
  for (const Case& c : {Case{0x1015, 6}, Case{0, 0}, Case{-5, -6}}) {
    SCOPED_TRACE(c.session);
    VideoEventData record(10015, c.session, c.event);
    imsCommonStruc::Notify notify;
    std::string message;
    ASSERT_EQ(BuildNotify(record, &notify, &message), 0);
    EXPECT_EQ(message, Var(1, 10015) + Len(30, U32(1, c.session) + U32(2, c.event)));
    ExpectLog({{ANDROID_LOG_VERBOSE, "NotifyVideoEvent()"}});
  }
}

TEST_F(MidCallBuilderTest, DtmfEventCarriesEveryMemberEvenZero) {
  struct Case {
    int event, volume, duration, endBit;
  };
  // Within the first and last record the four numbers differ, so swapped members would show. The
  // end bit travels as a number, not as a flag: -4 keeps all its bits.
  for (const Case& c : {Case{9, 10, 160, 1}, Case{0, 0, 0, 0}, Case{-1, -2, -3, -4}}) {
    SCOPED_TRACE(c.event);
    DtmfEventData record(10021, c.event, c.volume, c.duration, c.endBit);
    imsCommonStruc::Notify notify;
    std::string message;
    ASSERT_EQ(BuildNotify(record, &notify, &message), 0);
    EXPECT_EQ(message,
              Var(1, 10021) + Len(33, U32(1, c.event) + U32(2, c.volume) + U32(3, c.duration) + U32(4, c.endBit)));
    ExpectLog({{ANDROID_LOG_VERBOSE, "NotifyDtmfEvent()"}});
  }
}

TEST_F(MidCallBuilderTest, RtpLossRateSendsTheStoredBitsExactly) {
  // 1.5, -0.0 (an integer trip makes it 0) and a signalling NaN with a payload (a double trip quiets it).
  const uint32_t patterns[] = {0x3fc00000u, 0x80000000u, 0x7fa00005u, 0xffb00001u};
  // Pairing every pattern with every other gives 16 records, and the unequal pairs reveal loss
  // rate and jitter being swapped. Bytes are compared instead of floats, because a NaN is not
  // equal to itself and -0.0 equals 0.0.
  for (uint32_t lossBits : patterns) {
    for (uint32_t jitterBits : patterns) {
      SCOPED_TRACE(testing::Message() << std::hex << lossBits << " " << jitterBits);
      RtpLossRateData record(10022, 5000, FloatOfBits(lossBits), FloatOfBits(jitterBits));
      imsCommonStruc::Notify notify;
      std::string message;
      ASSERT_EQ(BuildNotify(record, &notify, &message), 0);
      EXPECT_EQ(message, Var(1, 10022) + Len(34, U32(1, 5000) + Fixed32(2, lossBits) + Fixed32(3, jitterBits)));
    }
  }
  // Zero rates are still sent, as four zero bytes each.
  RtpLossRateData negative(10022, -1, 0.0f, 0.0f);
  imsCommonStruc::Notify notify;
  std::string message;
  ASSERT_EQ(BuildNotify(negative, &notify, &message), 0);
  EXPECT_EQ(message, Var(1, 10022) + Len(34, U32(1, -1) + Fixed32(2, 0) + Fixed32(3, 0)));
}

TEST_F(MidCallBuilderTest, NullRecordsAreRefused) {
  const std::pair<int, const char*> rows[] = {
      {10011, "NotifyModifyCallCnfm"}, {10014, "NotifyModifyVideo"},     {10015, "NotifyVideoEvent"},
      {10021, "NotifyDtmfEvent"},      {10022, "NotifyRtpLossRateNoti"},
  };
  // At this level the DTMF and loss-rate builders would also write their debug lines, so the
  // expected lines show that a null record is refused before that point.
  logLevel = 2;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.second);
    imsCommonStruc::Notify notify;
    // Without a record to read the id from, this overload takes the id itself. The entry line
    // comes before the null check, so it is logged even for a refused record.
    EXPECT_EQ(BuildNotify(row.first, nullptr, &notify), -1);
    ExpectLog({{ANDROID_LOG_VERBOSE, std::string(row.second) + "()"},
               {ANDROID_LOG_ERROR, "invalid response: NULL"}});
  }
}

// Debug lines.

// While installed, takes every line with a copy of the message being built as it stood at that moment.
class MessageAtEachLine {
 public:
  // The sink keeps a pointer to this object and reads notify on every line, so the message must
  // outlive the watcher. The destructor clears the sink and does not put an earlier one back.
  explicit MessageAtEachLine(const imsCommonStruc::Notify* notify) : notify_(notify) {
    host_log_set_sink(&MessageAtEachLine::Sink, this);
  }
  ~MessageAtEachLine() { host_log_set_sink(nullptr, nullptr); }

  struct Seen {
    int priority;
    std::string text;
    std::string message;
  };
  std::vector<Seen> seen;

 private:
  // The sink is a plain function pointer, so the object comes in through context.
  static void Sink(int priority, const char*, const char* text, void* context) {
    auto* self = static_cast<MessageAtEachLine*>(context);
    // The partial form is used because the message may still lack required fields when a line
    // arrives.
    self->seen.push_back({priority, text, self->notify_->SerializePartialAsString()});
  }

  const imsCommonStruc::Notify* notify_;
};

TEST_F(MidCallBuilderTest, DebugLinesOnlyAboveLogLevelOneOnceTheMessageIsFilled) {
  DtmfEventData dtmf(10021, 9, 10, 160, 1);
  RtpLossRateData loss(10022, 5000, 1.5f, 0.25f);
  struct Case {
    ImsData* record;
    NotifyFunction builder;
    const char* entry;
    const char* debug;
  };
  // The builders are taken from their table rows and called directly, so the watched message is
  // the very one they fill.
  const Case cases[] = {
      {&dtmf, FindNotify(10021)->notifyFunction, "NotifyDtmfEvent()", "NotifyDtmfEvent 9"},
      {&loss, FindNotify(10022)->notifyFunction, "NotifyRtpLossRateNoti()", "NotifyRtpLossRateNoti Interval : 5000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // Levels 0 and 1 must both stay without the debug line, which fixes the threshold at strictly
    // above 1.
    for (int level : {0, 1, 2}) {
      SCOPED_TRACE(level);
      logLevel = level;
      imsCommonStruc::Notify notify;
      std::vector<MessageAtEachLine::Seen> seen;
      {
        // The inner block removes the sink before the checks run; the lines are copied out first
        // because they go away with the watcher.
        MessageAtEachLine watch(&notify);
        ASSERT_EQ(c.builder(notify, c.record), 0);
        seen = watch.seen;
      }
      ASSERT_EQ(seen.size(), level > 1 ? 2u : 1u);
      EXPECT_EQ(seen[0].priority, ANDROID_LOG_VERBOSE);
      EXPECT_EQ(seen[0].text, c.entry);
      if (level > 1) {
        EXPECT_EQ(seen[1].priority, ANDROID_LOG_DEBUG);
        EXPECT_EQ(seen[1].text, c.debug);
        // The copy taken at the debug line must equal the finished message, so a field set after
        // that line would fail here.
        EXPECT_EQ(seen[1].message, notify.SerializePartialAsString()) << "the line came before the message was full";
      }
    }
  }
}

}  // namespace
