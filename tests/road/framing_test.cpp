// Both directions of the socket protocol through the daemon's own loop: records in, frames out.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <unistd.h>

#include "core/client.h"
#include "core/generic_records.h"
#include "stack/general_response.h"
#include "tests/support/in_process_daemon.h"
#include "tests/support/log_capture.h"
#include "tests/support/wire.h"
#include "vyx_test.h"

namespace {

// The handle set here comes back as the `PrimitiveData<int>` value of the captured record, so each
// test picks a handle it can recognise later.
imsCommonStruc::Request Deletion(uint32_t handle) {
  imsCommonStruc::Request request;
  request.set_reqid(imsCommonStruc::ID_UA_DELETION);
  request.mutable_requestuadeletion()->set_handle(handle);
  return request;
}

class FramingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    daemon_ = &InProcessDaemon::Get();
    vyxtest::Reset();
    vyxtest::SetCapture(true);
    vyxtest::AnswerNever();
  }
  // The daemon outlives the fixture and is shared through `Get()`, so capture and silence must not
  // carry over into the next test.
  void TearDown() override { vyxtest::Reset(); }

  InProcessDaemon* daemon_ = nullptr;
  LogCapture log_;
};

TEST_F(FramingTest, ARecordSplitOverSeveralWritesIsTakenOnceComplete) {
  std::string record = Record(RequestBody(Deletion(5), 77));
  ASSERT_TRUE(daemon_->SendBytes(record.substr(0, 2)));
  // The pauses give the loop time to read each piece on its own; without them the kernel could
  // hand over all three writes as one.
  usleep(50 * 1000);
  ASSERT_TRUE(daemon_->SendBytes(record.substr(2, 9)));
  usleep(50 * 1000);
  // Eleven bytes have arrived by now, in pieces of 2 and 9, and they must not yet produce a
  // request.
  EXPECT_FALSE(vyxtest::WaitForRequests(1, 100));
  ASSERT_TRUE(daemon_->SendBytes(record.substr(11)));
  ASSERT_TRUE(vyxtest::WaitForRequests(1, 5000));
  std::vector<vyxtest::CapturedRequest> requests = vyxtest::TakeRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].token, 77u);
  EXPECT_EQ(static_cast<PrimitiveData<int>*>(requests[0].record.get())->value, 5);
}

TEST_F(FramingTest, SeveralRecordsInOneWriteAreAllTakenInOrderInOnePass) {
  std::string bytes;
  // Handle and token differ but stay tied, such as token 3 with handle 30, so a swapped or
  // mixed-up record shows.
  for (uint32_t token = 1; token <= 5; ++token) bytes += Record(RequestBody(Deletion(token * 10), token));
  log_.Clear();
  ASSERT_TRUE(daemon_->SendBytes(bytes));
  ASSERT_TRUE(vyxtest::WaitForRequests(5, 5000));
  std::vector<vyxtest::CapturedRequest> requests = vyxtest::TakeRequests();
  ASSERT_EQ(requests.size(), 5u);
  for (uint32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(requests[i].token, i + 1);
    EXPECT_EQ(static_cast<PrimitiveData<int>*>(requests[i].record.get())->value, static_cast<int>((i + 1) * 10));
  }
  // All five handlers ran within one callback: no select() returned between the first and the last.
  std::vector<std::string> texts = log_.Texts();
  auto first = std::find(texts.begin(), texts.end(), "DispatchUADeletion()");
  // `base()` of the reverse match points one past the last matching line, so the range from
  // `first` to `last` includes all five. With no match `first` is `end()`, and the assertion below
  // stops before the range is used.
  auto last = std::find(texts.rbegin(), texts.rend(), "DispatchUADeletion()").base();
  ASSERT_NE(first, texts.end());
  EXPECT_EQ(std::count(first, last, std::string("DispatchUADeletion()")), 5);
  EXPECT_EQ(std::count_if(first, last, [](const std::string& t) { return t.rfind("ImsEventLoop: select", 0) == 0; }),
            0);
}

TEST_F(FramingTest, ABodyOfTheLargestSizeIsRead) {
  imsCommonStruc::Request request = Deletion(9);
  std::string body = RequestBody(request, 3);
  // An undeclared field (1000) pads the body to exactly 32768 bytes; the parser keeps it aside.
  std::string padding = wire::Len(1000, std::string(32768 - body.size() - 5, 'x'));
  // The 5 subtracted above is the field's own overhead: 2 bytes of tag for field 1000 and 3 bytes
  // of length, since the padding is longer than 16383 bytes.
  body += padding;
  ASSERT_EQ(body.size(), 32768u);
  ASSERT_TRUE(daemon_->SendBytes(Record(body)));
  ASSERT_TRUE(vyxtest::WaitForRequests(1, 5000));
  std::vector<vyxtest::CapturedRequest> requests = vyxtest::TakeRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(static_cast<PrimitiveData<int>*>(requests[0].record.get())->value, 9);
}

// A general response whose frame is `frameLength` bytes in all.
std::unique_ptr<GeneralResponseData> AnswerOfFrameLength(size_t frameLength) {
  // The protobuf overhead depends on varint widths, so the text length is searched for instead of
  // computed: the 40 lengths just below the frame length are tried, and null is returned if none
  // fits.
  for (size_t text = frameLength - 40; text < frameLength; ++text) {
    imsCommonStruc::Response response;
    response.set_resid(imsCommonStruc::ID_UA_DELETION);
    auto* general = response.mutable_generalresponse();
    general->set_handle(1);
    general->set_result(imsCommonStruc::RESULT_SUCCESS);
    general->set_reason(imsCommonStruc::GENERAL_REASON_NONE);
    general->set_errorstr(std::string(text, 'e'));
    // The 12 is the frame header: 4 bytes of size, then 8 bytes before the message.
    if (response.ByteSizeLong() + 12 == frameLength) {
      return std::make_unique<GeneralResponseData>(103, 1, 0, 0, std::string(text, 'e'), 0);
    }
  }
  return nullptr;
}

TEST_F(FramingTest, AFrameOfExactlyTheLimitIsWrittenAndOneByteMoreIsDropped) {
  daemon_->Drain();
  std::unique_ptr<GeneralResponseData> fits = AnswerOfFrameLength(32768);
  std::unique_ptr<GeneralResponseData> tooLong = AnswerOfFrameLength(32769);
  ASSERT_TRUE(fits && tooLong);

  vyxtest::DeliverResponse(41, fits.get());
  Frame frame;
  ASSERT_TRUE(daemon_->Read(&frame));
  // The size field doesn't count its own 4 bytes, so a frame of 32768 bytes announces 32764.
  EXPECT_EQ(frame.size, 32768u - 4);
  EXPECT_EQ(frame.kind, 1u);
  EXPECT_EQ(frame.token, 41u);
  imsCommonStruc::Response response;
  ASSERT_TRUE(response.ParseFromString(frame.message));
  EXPECT_EQ(response.generalresponse().errorstr(), fits->errorStr);

  vyxtest::DeliverResponse(42, tooLong.get());
  // Checked without waiting, so the line must already be logged when the delivery returns.
  EXPECT_TRUE(log_.Contains("IMS: packet larger than 32768 (32769)"));
  EXPECT_TRUE(daemon_->Quiet());
}

TEST_F(FramingTest, SendToClientWritesAWholeFrameOfTheLimitAndRefusesOneMore) {
  daemon_->Drain();
  std::string frame(32768, '\0');
  uint32_t size = 32768 - 4;
  memcpy(&frame[0], &size, 4);
  frame[4] = 2;
  // A changing pattern, starting with 84 at byte 12, reveals shifted or repeated pieces that a
  // constant fill would hide.
  for (size_t i = 12; i < frame.size(); ++i) frame[i] = static_cast<char>(i * 7);
  EXPECT_EQ(ImsSendToClient(frame.data(), 32768), 0);
  Frame read;
  ASSERT_TRUE(daemon_->Read(&read));
  EXPECT_EQ(read.message, frame.substr(12));

  std::string longer(32769, 'z');
  EXPECT_EQ(ImsSendToClient(longer.data(), 32769), -1);
  EXPECT_TRUE(log_.Contains("IMS: packet larger than 32768 (32769)"));
  EXPECT_TRUE(daemon_->Quiet());
}

TEST_F(FramingTest, SixteenWritersAtOnceNeverInterleaveTheirFrames) {
  daemon_->Drain();
  constexpr int kThreads = 16;
  constexpr int kFramesEach = 400;
  std::atomic<bool> go{false};
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([t, &go] {
      while (!go.load()) std::this_thread::yield();
      for (int i = 0; i < kFramesEach; ++i) {
        // Sizes vary from a few bytes to several kilobytes, so that partial writes happen.
        std::string text(static_cast<size_t>((t * 131 + i * 977) % 6000), static_cast<char>('a' + t));
        GeneralResponseData answer(103, t, 0, 0, text, i + 1);
        // The token packs the thread above the low 16 bits and the sequence into them: thread 3,
        // item 5 gives 0x30005. Sequences stay below 400, so they never spill into the thread's
        // part.
        vyxtest::DeliverResponse(static_cast<unsigned int>(t << 16 | i), &answer);
      }
    });
  }
  go.store(true);
  // Order is only checked within each thread; frames of different threads may arrive in any order.
  // A missing key starts at 0, the first sequence.
  std::map<int, int> next;
  for (int n = 0; n < kThreads * kFramesEach; ++n) {
    Frame frame;
    ASSERT_TRUE(daemon_->Read(&frame, 10000)) << "after " << n << " frames";
    imsCommonStruc::Response response;
    ASSERT_TRUE(response.ParseFromString(frame.message));
    int t = static_cast<int>(frame.token >> 16);
    int i = static_cast<int>(frame.token & 0xffff);
    const auto& general = response.generalresponse();
    ASSERT_EQ(static_cast<int>(general.handle()), t);
    ASSERT_EQ(static_cast<int>(general.siperror()), i + 1);
    // Text length and letter are recomputed from the token alone: thread 2, item 7 must bring 7101
    // % 6000 = 1101 times 'c'. Bytes from another writer's frame would break this or the parse.
    ASSERT_EQ(general.errorstr(), std::string(static_cast<size_t>((t * 131 + i * 977) % 6000), static_cast<char>('a' + t)));
    ASSERT_EQ(i, next[t]) << "thread " << t << " out of order";
    next[t] = i + 1;
  }
  // Joined only after all 6400 frames are read, because writers facing a full socket need the
  // reader to make room.
  for (std::thread& writer : writers) writer.join();
  EXPECT_TRUE(daemon_->Quiet());
}

}  // namespace
