// Sixteen stack threads deliver the stand-in's sample of every notify row of the table, over and over, while
// the client sends a request of every command row that the stand-in answers on its own thread. Rows are taken
// from the tables, so a new row is flooded as soon as it is added. Every frame must arrive whole (its bytes
// those of the same sample built alone), each thread's frames in the order it delivered them, every answer in
// the order of its request, and nothing lost. Built also under ThreadSanitizer, which must report nothing.
//
// Half of each thread's deliveries go through the notify callback as the stack calls it; the other half
// through the callback's row work with a builder that runs the row's own builder and then appends an
// undeclared field (1000) holding the thread and its sequence, so that the client can tell who sent them.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>
#include <sys/socket.h>

#include "core/callbacks.h"
#include "core/client.h"
#include "core/command_table.h"
#include "core/frame.h"
#include "core/notify_table.h"
#include "tests/support/in_process_daemon.h"
#include "tests/support/wire.h"
#include "vyx_test.h"

namespace {

constexpr int kThreads = 16;
// Each thread delivers every notify row this many times.
constexpr int kRounds = 10;
// The client sends every command row this many times.
constexpr int kRequestRounds = 20;
constexpr uint32_t kRequestToken = 0x80000000u;
constexpr uint32_t kCalibrationToken = 0x40000000u;
const std::string kMarkTag = std::string("\xc2\x3e", 2);

// The row and mark of the delivery the calling thread is making: read by MarkedBuilder, which the callback's
// row work calls on the same thread.
thread_local const NotifyInfo* t_row = nullptr;
thread_local int t_thread = 0;
thread_local int t_sequence = 0;

std::string Mark(int thread, int sequence) {
  std::string payload(1, static_cast<char>(thread));
  for (int i = 0; i < 4; ++i) payload.push_back(static_cast<char>((static_cast<uint32_t>(sequence) >> (8 * i)) & 0xff));
  return kMarkTag + wire::Varint(payload.size()) + payload;
}

int MarkedBuilder(imsCommonStruc::Notify& notify, ImsData* record) {
  int result = t_row->notifyFunction(notify, record);
  if (result < 0) return result;
  return notify.MergeFromString(Mark(t_thread, t_sequence)) ? 0 : -1;
}

struct NotifyRow {
  const NotifyInfo* info;
  std::string message;  // the sample built alone
};

// Every row of the notify table with a builder, with its sample's message built once, alone.
std::vector<NotifyRow> NotifyRows() {
  std::vector<NotifyRow> rows;
  for (const NotifyInfo& info : NotifyTable()) {
    if (info.notifyFunction == nullptr) continue;
    std::unique_ptr<ImsData> sample = vyxtest::MakeNotifySample(info.notifyId, {});
    EXPECT_TRUE(sample) << "no stand-in sample for notify " << info.notifyId;
    if (!sample) continue;
    imsCommonStruc::Notify notify;
    EXPECT_GE(info.notifyFunction(notify, sample.get()), 0) << "notify " << info.notifyId;
    rows.push_back({&info, notify.SerializeAsString()});
    EXPECT_LE(rows.back().message.size() + kFrameHeaderLength + Mark(0, 0).size(), kMaxFrameLength);
  }
  return rows;
}

// The row thread `thread` delivers at `sequence`: each thread walks the rows from its own start.
size_t RowOf(int thread, int sequence, size_t rows) {
  return (static_cast<size_t>(thread) * 5 + static_cast<size_t>(sequence)) % rows;
}
bool Marked(int thread, int sequence) { return (thread + sequence) % 2 == 0; }

imsCommonStruc::Request RowRequest(int requestId) {
  imsCommonStruc::Request request;
  request.set_reqid(static_cast<imsCommonStruc::Id>(requestId));
  return request;
}

// The top-level field numbers of a message, in their order on the wire: what two answers to the same request
// share when the stand-in's answers differ in their values (a call's session number counts up).
std::vector<uint32_t> FieldNumbers(const std::string& message) {
  std::vector<uint32_t> numbers;
  google::protobuf::io::CodedInputStream in(reinterpret_cast<const uint8_t*>(message.data()),
                                            static_cast<int>(message.size()));
  for (uint32_t tag; (tag = in.ReadTag()) != 0;) {
    numbers.push_back(tag >> 3);
    if (!google::protobuf::internal::WireFormatLite::SkipField(&in, tag)) {
      numbers.push_back(0);  // not whole
      break;
    }
  }
  return numbers;
}

// Joins the threads when the test ends, also when it fails early: the client keeps reading meanwhile, so
// that no writer waits for room forever.
struct JoinAll {
  InProcessDaemon& daemon;
  std::vector<std::thread>& threads;
  std::atomic<int>& running;
  ~JoinAll() {
    Frame frame;
    while (running.load() > 0) daemon.Read(&frame, 100);
    for (std::thread& thread : threads) thread.join();
  }
};

// Every request id of the command table with a handler.
std::vector<int> RequestIds() {
  std::vector<int> ids;
  for (const CommandInfo& row : CommandTable()) {
    if (row.dispatchFunction != nullptr) ids.push_back(row.requestId);
  }
  return ids;
}

TEST(EveryRowFloodTest, SixteenThreadsDeliverEveryNotifyRowWhileTheClientSendsEveryCommandRow) {
  InProcessDaemon& daemon = InProcessDaemon::Get();
  vyxtest::Reset();
  daemon.Drain();

  const std::vector<NotifyRow> rows = NotifyRows();
  ASSERT_FALSE(rows.empty());
  std::map<int, size_t> rowIndex;
  for (size_t i = 0; i < rows.size(); ++i) rowIndex[rows[i].info->notifyId] = i;
  const int deliveries = kRounds * static_cast<int>(rows.size());

  // The answer of every request id, each asked once alone: what the same request must get during the flood.
  const std::vector<int> requestIds = RequestIds();
  std::map<int, std::vector<uint32_t>> answers;
  for (size_t i = 0; i < requestIds.size(); ++i) {
    ASSERT_TRUE(daemon.Send(RowRequest(requestIds[i]), kCalibrationToken | static_cast<uint32_t>(i)));
  }
  for (Frame frame; daemon.Read(&frame, 1000);) {
    ASSERT_EQ(frame.kind, kFrameKindResponse);
    ASSERT_EQ(frame.token & kCalibrationToken, kCalibrationToken);
    size_t i = frame.token & ~kCalibrationToken;
    ASSERT_LT(i, requestIds.size());
    ASSERT_TRUE(answers.emplace(requestIds[i], FieldNumbers(frame.message)).second) << "request " << requestIds[i];
  }
  ASSERT_FALSE(answers.empty());

  // Each thread's own samples; builders only read them.
  std::vector<std::vector<std::unique_ptr<ImsData>>> samples(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    for (const NotifyRow& row : rows) samples[t].push_back(vyxtest::MakeNotifySample(row.info->notifyId, {}));
  }

  // A socket that holds little: writers meet a full socket and finish a frame over several writes.
  int daemonFd = ImsClientFd();
  int savedBuffer = 0;
  socklen_t optionLength = sizeof savedBuffer;
  ASSERT_EQ(getsockopt(daemonFd, SOL_SOCKET, SO_SNDBUF, &savedBuffer, &optionLength), 0);
  int smallBuffer = 16384;
  ASSERT_EQ(setsockopt(daemonFd, SOL_SOCKET, SO_SNDBUF, &smallBuffer, sizeof smallBuffer), 0);

  std::atomic<bool> go{false};
  std::atomic<bool> sendFailed{false};
  std::vector<std::thread> threads;
  std::atomic<int> running{kThreads + 1};
  JoinAll joinAll{daemon, threads, running};
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, deliveries, &rows, &samples, &go, &running] {
      while (!go.load()) std::this_thread::yield();
      for (int k = 0; k < deliveries; ++k) {
        size_t r = RowOf(t, k, rows.size());
        ImsData* sample = samples[t][r].get();
        if (!Marked(t, k)) {
          vyxtest::DeliverNotify(sample);
          continue;
        }
        t_row = rows[r].info;
        t_thread = t;
        t_sequence = k;
        ImsNotify(NotifyInfo{rows[r].info->notifyId, MarkedBuilder}, sample);
      }
      --running;
    });
  }
  const int requests = kRequestRounds * static_cast<int>(requestIds.size());
  threads.emplace_back([&daemon, &go, &sendFailed, &requestIds, requests, &running] {
    std::mt19937 random(11);
    while (!go.load()) std::this_thread::yield();
    for (int n = 0; n < requests;) {
      std::string bytes;
      for (int batch = 1 + static_cast<int>(random() % 30); batch > 0 && n < requests; --batch, ++n) {
        bytes += Record(RequestBody(RowRequest(requestIds[n % requestIds.size()]), kRequestToken | n));
      }
      if (!WriteAll(daemon.clientFd(), bytes)) {
        sendFailed.store(true);
        break;
      }
    }
    --running;
  });
  go.store(true);

  size_t expectedFrames = static_cast<size_t>(kThreads) * static_cast<size_t>(deliveries);
  std::vector<int> expectedAnswers;  // the request numbers that get an answer, in order
  for (int n = 0; n < requests; ++n) {
    if (answers.count(requestIds[n % requestIds.size()])) expectedAnswers.push_back(n);
  }
  expectedFrames += expectedAnswers.size();

  std::vector<int> nextMarked(kThreads, 0);
  auto skipPlain = [&nextMarked, deliveries](int t) {
    while (nextMarked[t] < deliveries && !Marked(t, nextMarked[t])) ++nextMarked[t];
  };
  std::map<int, int> plainById;
  size_t nextAnswer = 0;
  for (size_t received = 0; received < expectedFrames; ++received) {
    Frame frame;
    ASSERT_TRUE(daemon.Read(&frame, 60000)) << "after " << received << " of " << expectedFrames << " frames";
    ASSERT_EQ(frame.size, frame.message.size() + 8);
    if (frame.kind == kFrameKindResponse) {
      ASSERT_LT(nextAnswer, expectedAnswers.size()) << "more answers than requests";
      int n = expectedAnswers[nextAnswer++];
      ASSERT_EQ(frame.token, kRequestToken | static_cast<uint32_t>(n)) << "answers out of order";
      int requestId = requestIds[static_cast<size_t>(n) % requestIds.size()];
      ASSERT_EQ(FieldNumbers(frame.message), answers[requestId]) << "the answer to request " << requestId;
      imsCommonStruc::Response response;
      ASSERT_TRUE(response.ParseFromString(frame.message));
      ASSERT_EQ(response.resid(), requestId);
      continue;
    }
    ASSERT_EQ(frame.kind, kFrameKindNotify) << "frame " << received;
    ASSERT_EQ(frame.token, 0u);
    imsCommonStruc::Notify notify;
    ASSERT_TRUE(notify.ParseFromString(frame.message)) << "frame " << received;
    auto found = rowIndex.find(notify.notifyid());
    ASSERT_NE(found, rowIndex.end()) << "notify " << notify.notifyid();
    const std::string& alone = rows[found->second].message;
    if (frame.message == alone) {
      ++plainById[notify.notifyid()];
      continue;
    }
    // A marked frame: the sample's message, then the mark of its thread and sequence.
    const size_t markLength = Mark(0, 0).size();
    ASSERT_EQ(frame.message.size(), alone.size() + markLength) << "notify " << notify.notifyid() << " not whole";
    ASSERT_EQ(frame.message.compare(0, alone.size(), alone), 0) << "notify " << notify.notifyid() << " corrupted";
    int t = static_cast<unsigned char>(frame.message[alone.size() + 3]);
    ASSERT_LT(t, kThreads);
    skipPlain(t);
    ASSERT_LT(nextMarked[t], deliveries) << "thread " << t << " sent more than it planned";
    ASSERT_EQ(frame.message.substr(alone.size()), Mark(t, nextMarked[t])) << "thread " << t << " out of order";
    ASSERT_EQ(found->second, RowOf(t, nextMarked[t], rows.size())) << "thread " << t << " item " << nextMarked[t];
    ++nextMarked[t];
  }
  while (running.load() > 0) std::this_thread::yield();
  EXPECT_TRUE(daemon.Quiet(500)) << "more frames than were sent";
  savedBuffer /= 2;  // the kernel reports twice what it was given
  setsockopt(daemonFd, SOL_SOCKET, SO_SNDBUF, &savedBuffer, sizeof savedBuffer);

  EXPECT_FALSE(sendFailed.load());
  EXPECT_EQ(nextAnswer, expectedAnswers.size());
  for (int t = 0; t < kThreads; ++t) {
    skipPlain(t);
    EXPECT_EQ(nextMarked[t], deliveries) << "thread " << t << " lost frames";
  }
  std::map<int, int> expectedPlain;
  for (int t = 0; t < kThreads; ++t) {
    for (int k = 0; k < deliveries; ++k) {
      if (!Marked(t, k)) ++expectedPlain[rows[RowOf(t, k, rows.size())].info->notifyId];
    }
  }
  EXPECT_EQ(plainById, expectedPlain);
  printf("notify rows %zu, command rows %zu (answered %zu); frames read %zu\n", rows.size(), requestIds.size(),
         answers.size(), expectedFrames);
}

}  // namespace
