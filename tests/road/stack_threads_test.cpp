// Sixteen stack threads deliver responses and notifications at once, of every size up to the frame limit and
// some beyond it, while the client keeps sending requests that the stand-in answers on its own thread. The
// client parses every frame whole; each thread's frames arrive in the order the thread delivered them; nothing
// is lost but the frames over the limit, each of which is logged once. Built also under ThreadSanitizer.
#include <gtest/gtest.h>

#include <android/log_host.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sys/socket.h>

#include "core/callbacks.h"
#include "core/client.h"
#include "core/frame.h"
#include "stack/general_response.h"
#include "tests/support/in_process_daemon.h"
#include "vyx_test.h"
#include "tests/support/wire.h"

namespace {

constexpr int kThreads = 16;
constexpr int kDeliveriesPerThread = 2500;
constexpr int kRequests = 3000;
// Tokens of the client's own requests; the stack threads' responses use thread << 16 | sequence.
constexpr uint32_t kRequestToken = 0x80000000u;
// Every this many requests, one with an id that has no row: dropped by intake, never answered.
constexpr int kUnsupportedEvery = 50;


// A notification whose frame tells its thread and sequence: Notifyid 10020 and an undeclared field (1000)
// holding the thread (1 byte), the sequence (4 bytes, little-endian) and padding. The builder merges the field
// in; the library keeps it and writes it back after the declared fields.
const std::string kNotifyId = std::string("\x08\xa4\x4e", 3);
const std::string kSequenceTag = std::string("\xc2\x3e", 2);

std::string SequencePayload(int thread, int sequence, size_t length) {
  std::string payload(length, static_cast<char>('A' + thread));
  payload[0] = static_cast<char>(thread);
  for (int i = 0; i < 4; ++i) payload[1 + i] = static_cast<char>((static_cast<uint32_t>(sequence) >> (8 * i)) & 0xff);
  return payload;
}

struct SequencedEvent : ImsData {
  SequencedEvent(int thread_, int sequence_, size_t length_)
      : ImsData(10020), thread(thread_), sequence(sequence_), length(length_) {}
  int thread;
  int sequence;
  size_t length;
};

int NotifySequenced(imsCommonStruc::Notify& notify, ImsData* record) {
  auto* event = static_cast<SequencedEvent*>(record);
  notify.set_notifyid(static_cast<imsCommonStruc::Id>(event->GetId()));
  std::string payload = SequencePayload(event->thread, event->sequence, event->length);
  return notify.MergeFromString(kSequenceTag + wire::Varint(payload.size()) + payload) ? 0 : -1;
}

const NotifyInfo kSequencedRow = {10020, NotifySequenced};

enum class Kind {
  kResponse,   // through IMS_onResponse: row 103 and the general response builder
  kSequenced,  // through the notify callback's builder, framing and write, with the row above
  kPlain,      // through IMS_onNotify: row 10020, a frame that tells nothing of its sender
};

struct Delivery {
  Kind kind;
  size_t length;  // the error text of a response, the payload of a sequenced notification
  size_t frame;   // the frame's whole length
};

std::string ErrorText(int thread, int sequence, size_t length) {
  std::string text(length, static_cast<char>('a' + thread));
  for (size_t i = 0; i < length; i += 97) text[i] = static_cast<char>('0' + (sequence + i) % 10);
  return text;
}

size_t ResponseFrameLength(int thread, int sequence, size_t textLength) {
  imsCommonStruc::Response response;
  response.set_resid(imsCommonStruc::ID_UA_DELETION);
  auto* general = response.mutable_generalresponse();
  general->set_handle(static_cast<uint32_t>(thread));
  general->set_result(static_cast<imsCommonStruc::Result>(0));
  general->set_reason(static_cast<imsCommonStruc::GeneralReason>(0));
  general->set_siperror(static_cast<uint32_t>(sequence + 1));
  if (textLength > 0) general->set_errorstr(ErrorText(thread, sequence, textLength));
  return response.ByteSizeLong() + kFrameHeaderLength;
}

size_t SequencedFrameLength(size_t payload) {
  return kFrameHeaderLength + kNotifyId.size() + kSequenceTag.size() + wire::Varint(payload).size() + payload;
}

// A frame length drawn for one delivery: mostly small, some up to the limit, exactly the limit and one byte
// more now and then, and some well over it.
size_t DrawFrameLength(std::mt19937& random) {
  unsigned draw = random() % 1000;
  if (draw < 700) return 20 + random() % 600;
  if (draw < 920) return 600 + random() % 7600;
  if (draw < 970) return 8192 + random() % (32768 - 8192);
  if (draw < 980) return 32768;
  if (draw < 990) return 32769;
  return 32770 + random() % 8000;
}

// The delivery of `thread` at `sequence` whose frame comes closest to `target` from above (varint widths make
// some lengths unreachable).
Delivery Plan(Kind kind, int thread, int sequence, size_t target) {
  Delivery d{kind, 0, 0};
  if (kind == Kind::kPlain) {
    d.frame = kFrameHeaderLength + kNotifyId.size();
    return d;
  }
  if (kind == Kind::kSequenced) {
    d.length = target > 30 ? target - 30 : 5;
    while (SequencedFrameLength(d.length) < target) ++d.length;
    d.frame = SequencedFrameLength(d.length);
    return d;
  }
  // The response's overhead around its text hardly changes with the text's length: one correction, then the
  // last bytes one at a time.
  d.length = target > 60 ? target - 60 : 0;
  d.frame = ResponseFrameLength(thread, sequence, d.length);
  if (d.frame < target) {
    d.length += target - d.frame;
    d.frame = ResponseFrameLength(thread, sequence, d.length);
  }
  while (d.frame < target) d.frame = ResponseFrameLength(thread, sequence, ++d.length);
  return d;
}

std::vector<Delivery> PlanThread(int thread) {
  std::mt19937 random(1000 + thread);
  std::vector<Delivery> plan;
  for (int sequence = 0; sequence < kDeliveriesPerThread; ++sequence) {
    unsigned draw = random() % 10;
    Kind kind = draw < 5 ? Kind::kResponse : draw < 9 ? Kind::kSequenced : Kind::kPlain;
    plan.push_back(Plan(kind, thread, sequence, DrawFrameLength(random)));
  }
  return plan;
}

void Deliver(int thread, int sequence, const Delivery& d) {
  switch (d.kind) {
    case Kind::kResponse: {
      GeneralResponseData answer(103, thread, 0, 0, ErrorText(thread, sequence, d.length), sequence + 1);
      vyxtest::DeliverResponse(static_cast<unsigned int>(thread) << 16 | static_cast<unsigned int>(sequence),
                               &answer);
      break;
    }
    case Kind::kSequenced: {
      SequencedEvent event(thread, sequence, d.length);
      ImsNotify(kSequencedRow, &event);
      break;
    }
    case Kind::kPlain: {
      ImsData event(10020);
      vyxtest::DeliverNotify(&event);
      break;
    }
  }
}

// Counts the daemon's lines that matter here, from every thread, without a lock.
struct LineCounts {
  std::atomic<int> oversized{0};
  std::atomic<int> writeErrors{0};
  std::atomic<int> builderFailures{0};
  std::atomic<int> unsupported{0};
};
LineCounts g_lines;

void CountLine(int, const char*, const char* text, void*) {
  if (strncmp(text, "IMS: packet larger than 32768 (", 31) == 0) ++g_lines.oversized;
  if (strncmp(text, "IMS Response: unexpected error on write", 39) == 0) ++g_lines.writeErrors;
  if (strncmp(text, "Response function failure", 26) == 0) ++g_lines.builderFailures;
  if (strcmp(text, "unsupported request code 100") == 0) ++g_lines.unsupported;
}

imsCommonStruc::Request Deletion(uint32_t handle, bool supported) {
  imsCommonStruc::Request request;
  request.set_reqid(supported ? imsCommonStruc::ID_UA_DELETION : static_cast<imsCommonStruc::Id>(100));
  request.mutable_requestuadeletion()->set_handle(handle);
  return request;
}

TEST(StackThreadsTest, SixteenThreadsDeliverAtOnceWhileTheClientSendsRequests) {
  InProcessDaemon& daemon = InProcessDaemon::Get();
  vyxtest::Reset();  // the stand-in answers every request on its own thread
  daemon.Drain();
  host_log_set_sink(CountLine, nullptr);
  // A socket that holds little, and a client that pauses now and then: writers meet a full socket, write
  // frames in pieces and wait for room, as they do when the phone is busy.
  int daemonFd = ImsClientFd();
  int savedBuffer = 0;
  socklen_t optionLength = sizeof savedBuffer;
  ASSERT_EQ(getsockopt(daemonFd, SOL_SOCKET, SO_SNDBUF, &savedBuffer, &optionLength), 0);
  int smallBuffer = 16384;
  ASSERT_EQ(setsockopt(daemonFd, SOL_SOCKET, SO_SNDBUF, &smallBuffer, sizeof smallBuffer), 0);

  std::vector<std::vector<Delivery>> plans;
  size_t expectedFrames = 0;
  int expectedOversized = 0;
  int expectedPlain = 0;
  int expectedAtLimit = 0;
  for (int t = 0; t < kThreads; ++t) {
    plans.push_back(PlanThread(t));
    for (const Delivery& d : plans.back()) {
      if (d.frame > kMaxFrameLength) {
        ++expectedOversized;
        continue;
      }
      ++expectedFrames;
      if (d.kind == Kind::kPlain) ++expectedPlain;
      if (d.frame == kMaxFrameLength) ++expectedAtLimit;
    }
  }
  int expectedAnswers = 0;
  for (int n = 0; n < kRequests; ++n) expectedAnswers += (n % kUnsupportedEvery == kUnsupportedEvery - 1) ? 0 : 1;
  expectedFrames += static_cast<size_t>(expectedAnswers);
  ASSERT_GT(expectedOversized, 0);
  ASSERT_GT(expectedAtLimit, 0);

  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &plans, &go] {
      while (!go.load()) std::this_thread::yield();
      for (int i = 0; i < kDeliveriesPerThread; ++i) Deliver(t, i, plans[t][static_cast<size_t>(i)]);
    });
  }
  std::atomic<bool> sendFailed{false};
  threads.emplace_back([&daemon, &go, &sendFailed] {
    std::mt19937 random(7);
    while (!go.load()) std::this_thread::yield();
    for (int n = 0; n < kRequests;) {
      // Batches of 1 to 40 records per write, so that the reader meets whole runs and split records.
      std::string bytes;
      for (int batch = 1 + static_cast<int>(random() % 40); batch > 0 && n < kRequests; --batch, ++n) {
        bool supported = n % kUnsupportedEvery != kUnsupportedEvery - 1;
        bytes += Record(RequestBody(Deletion(static_cast<uint32_t>(n), supported), kRequestToken | n));
      }
      if (!WriteAll(daemon.clientFd(), bytes)) {
        sendFailed.store(true);
        return;
      }
    }
  });
  go.store(true);

  std::vector<size_t> next(kThreads, 0);  // the next planned delivery of each thread that makes a frame
  auto skipUnseen = [&plans, &next](int t) {
    const std::vector<Delivery>& plan = plans[static_cast<size_t>(t)];
    while (next[t] < plan.size() && (plan[next[t]].frame > kMaxFrameLength || plan[next[t]].kind == Kind::kPlain)) {
      ++next[t];
    }
  };
  int nextAnswer = 0;
  int plain = 0;
  int answers = 0;
  int atLimit = 0;
  for (size_t received = 0; received < expectedFrames; ++received) {
    if (received % 997 == 996) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Frame frame;
    ASSERT_TRUE(daemon.Read(&frame, 60000)) << "after " << received << " of " << expectedFrames << " frames";
    ASSERT_EQ(frame.size, frame.message.size() + 8);
    if (frame.message.size() + kFrameHeaderLength == kMaxFrameLength) ++atLimit;

    if (frame.kind == kFrameKindResponse) {
      imsCommonStruc::Response response;
      ASSERT_TRUE(response.ParseFromString(frame.message)) << "frame " << received;
      ASSERT_EQ(response.resid(), imsCommonStruc::ID_UA_DELETION);
      ASSERT_TRUE(response.has_generalresponse());
      const imsCommonStruc::Response_GeneralResponse& general = response.generalresponse();
      if (frame.token & kRequestToken) {
        // The stand-in answers on one thread, in the order the requests reached it; unsupported ones never.
        while (nextAnswer % kUnsupportedEvery == kUnsupportedEvery - 1) ++nextAnswer;
        ASSERT_EQ(frame.token, kRequestToken | static_cast<uint32_t>(nextAnswer));
        ASSERT_EQ(general.handle(), 0u);
        ++nextAnswer;
        ++answers;
        continue;
      }
      int t = static_cast<int>(frame.token >> 16);
      int i = static_cast<int>(frame.token & 0xffff);
      ASSERT_LT(t, kThreads);
      skipUnseen(t);
      ASSERT_LT(next[t], plans[t].size()) << "thread " << t << " sent more than it planned";
      ASSERT_EQ(static_cast<size_t>(i), next[t]) << "thread " << t << " out of order";
      const Delivery& d = plans[t][next[t]];
      ASSERT_EQ(d.kind, Kind::kResponse) << "thread " << t << " item " << i;
      ASSERT_EQ(frame.message.size() + kFrameHeaderLength, d.frame);
      ASSERT_EQ(general.handle(), static_cast<uint32_t>(t));
      ASSERT_EQ(general.siperror(), static_cast<uint32_t>(i + 1));
      ASSERT_EQ(general.errorstr(), ErrorText(t, i, d.length));
      ++next[t];
      continue;
    }

    ASSERT_EQ(frame.kind, kFrameKindNotify) << "frame " << received;
    ASSERT_EQ(frame.token, 0u);
    imsCommonStruc::Notify notify;
    ASSERT_TRUE(notify.ParseFromString(frame.message)) << "frame " << received;
    ASSERT_EQ(notify.notifyid(), imsCommonStruc::ID_CALL_PUBLISH_STATUS);
    if (frame.message == kNotifyId) {
      ++plain;
      continue;
    }
    const std::string prefix = kNotifyId + kSequenceTag;
    ASSERT_EQ(frame.message.compare(0, prefix.size(), prefix), 0) << "frame " << received;
    size_t at = prefix.size();
    uint64_t length = 0;
    for (int shift = 0; at < frame.message.size(); shift += 7) {
      uint8_t byte = static_cast<uint8_t>(frame.message[at++]);
      length |= uint64_t{byte & 0x7fu} << shift;
      if (!(byte & 0x80)) break;
    }
    ASSERT_EQ(frame.message.size() - at, length) << "frame " << received;
    ASSERT_GE(length, 5u);
    int t = static_cast<unsigned char>(frame.message[at]);
    ASSERT_LT(t, kThreads);
    skipUnseen(t);
    ASSERT_LT(next[t], plans[t].size()) << "thread " << t << " sent more than it planned";
    const Delivery& d = plans[t][next[t]];
    ASSERT_EQ(d.kind, Kind::kSequenced) << "thread " << t << " item " << next[t];
    ASSERT_EQ(frame.message.size() + kFrameHeaderLength, d.frame);
    const std::string payload = SequencePayload(t, static_cast<int>(next[t]), d.length);
    ASSERT_EQ(frame.message.substr(at), payload)
        << "thread " << t << " out of order or its frame corrupted";
    ++next[t];
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_TRUE(daemon.Quiet(500)) << "more frames than were sent";
  host_log_set_sink(nullptr, nullptr);
  // The kernel doubles what it is given and reports the doubled size.
  savedBuffer /= 2;
  setsockopt(daemonFd, SOL_SOCKET, SO_SNDBUF, &savedBuffer, sizeof savedBuffer);

  EXPECT_FALSE(sendFailed.load());
  for (int t = 0; t < kThreads; ++t) {
    skipUnseen(t);
    EXPECT_EQ(next[t], plans[t].size()) << "thread " << t << " lost frames";
  }
  EXPECT_EQ(plain, expectedPlain);
  EXPECT_EQ(atLimit, expectedAtLimit);
  EXPECT_EQ(answers, expectedAnswers);
  EXPECT_EQ(g_lines.oversized.load(), expectedOversized);
  EXPECT_EQ(g_lines.unsupported.load(), kRequests - expectedAnswers);
  EXPECT_EQ(g_lines.writeErrors.load(), 0);
  EXPECT_EQ(g_lines.builderFailures.load(), 0);
  printf("frames read: %zu (stack threads %zu, of them %d of exactly %u bytes; answers to requests %d); "
         "over the limit and dropped: %d\n",
         expectedFrames, expectedFrames - static_cast<size_t>(expectedAnswers), expectedAtLimit, kMaxFrameLength,
         expectedAnswers, expectedOversized);
}

}  // namespace
