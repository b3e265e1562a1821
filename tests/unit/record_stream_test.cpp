// The host's record reader, over a socket pair as the client socket would deliver the bytes.
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include <cutils/record_stream.h>

#include "tests/support/client.h"

namespace {

// Feeds raw bytes into one end of a socket pair and reads them back as records through a stream on
// the other end. Next() folds the result code, record pointer, length and errno of one read into a
// string, so a test is a sequence of writes and expected strings. All of it runs on one thread, so
// bytes must be written before the Next() that should see them.
class RecordStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds_), 0);
    // Without O_NONBLOCK, a Next() on an incomplete record would wait for bytes that only this
    // same thread can write.
    fcntl(fds_[0], F_SETFL, O_NONBLOCK);
    stream_ = record_stream_new(fds_[0], kMax);
    ASSERT_NE(stream_, nullptr);
  }
  void TearDown() override {
    record_stream_free(stream_);
    close(fds_[0]);
    if (fds_[1] >= 0) close(fds_[1]);
  }
  void Write(const std::string& bytes) { ASSERT_TRUE(WriteAll(fds_[1], bytes)); }

  // The next result: "record:<bytes>", "end", "again" or "error:<errno>".
  std::string Next() {
    void* record = nullptr;
    // The reader must overwrite this 99: if it is left in place at the end of the stream, the
    // result is "end with a length" instead of "end".
    size_t length = 99;
    errno = 0;
    int result = record_stream_get_next(stream_, &record, &length);
    // The pointer, not the length, tells an empty record from the end: both have result 0 and
    // length 0.
    if (result == 0 && record != nullptr) return "record:" + std::string(static_cast<char*>(record), length);
    if (result == 0) return length == 0 ? "end" : "end with a length";
    if (errno == EAGAIN) return "again";
    return "error:" + std::to_string(errno);
  }

  static constexpr size_t kMax = 32768;
  int fds_[2] = {-1, -1};
  RecordStream* stream_ = nullptr;
};

TEST_F(RecordStreamTest, ARecordSplitAnywhereIsReturnedOnceComplete) {
  std::string record = Record("hello, record");
  for (size_t cut = 1; cut < record.size(); ++cut) {
    SCOPED_TRACE(cut);
    Write(record.substr(0, cut));
    EXPECT_EQ(Next(), "again");
    Write(record.substr(cut));
    EXPECT_EQ(Next(), "record:hello, record");
    // The same stream serves each cut, so a record returned twice or a leftover byte would show
    // here or upset the next pass.
    EXPECT_EQ(Next(), "again");
  }
}

TEST_F(RecordStreamTest, SeveralRecordsInOneWriteComeOutInOrder) {
  Write(Record("one") + Record("") + Record("three") + Record("fo"));
  EXPECT_EQ(Next(), "record:one");
  EXPECT_EQ(Next(), "record:");  // an empty body is a record too
  EXPECT_EQ(Next(), "record:three");
  EXPECT_EQ(Next(), "record:fo");
  EXPECT_EQ(Next(), "again");
}

TEST_F(RecordStreamTest, RecordsOfTheLargestSizeSurviveTheBufferWrapping) {
  // Enough maximal records, written with an offset, that the buffer must move a partial record to its front.
  std::string bytes = Record("x");
  std::vector<std::string> bodies;
  for (int i = 0; i < 6; ++i) {
    std::string body(kMax, static_cast<char>('a' + i));
    body[0] = static_cast<char>(i);
    body[kMax - 1] = static_cast<char>(100 + i);
    bodies.push_back(body);
    bytes += Record(body);
  }
  size_t written = 0;
  std::vector<std::string> results;
  // Seven results are "x" and the six large bodies. Reading until "again" after each chunk of at
  // most 10007 bytes keeps the socket drained while records build up across several chunks.
  while (results.size() < 7) {
    if (written < bytes.size()) {
      size_t chunk = std::min<size_t>(10007, bytes.size() - written);
      Write(bytes.substr(written, chunk));
      written += chunk;
    }
    std::string next;
    while ((next = Next()) != "again") results.push_back(next);
  }
  EXPECT_EQ(results[0], "record:x");
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(results[i + 1] == "record:" + bodies[i]) << "record " << i;
}

// The header is big-endian 0x00008001, or 32769, one more than kMax. The explicit size 4 keeps the
// leading NULs in the string.
TEST_F(RecordStreamTest, ALengthOverTheMaximumIsAnErrorAtOnce) {
  // Only the header: the error comes before the body is read.
  Write(std::string("\x00\x00\x80\x01", 4));
  EXPECT_EQ(Next(), "error:" + std::to_string(EMSGSIZE));
}

TEST_F(RecordStreamTest, AllOnesLengthIsAnError) {
  Write(std::string("\xff\xff\xff\xff", 4));
  EXPECT_EQ(Next(), "error:" + std::to_string(EMSGSIZE));
}

TEST_F(RecordStreamTest, TheEndOfTheStreamIsReportedAndAPartialRecordIsLost) {
  // The second header promises 9 bytes but only the 4 of "part" follow.
  Write(Record("whole") + std::string("\x00\x00\x00\x09part", 8));
  close(fds_[1]);
  // Marks the descriptor as closed so that TearDown does not close it a second time.
  fds_[1] = -1;
  EXPECT_EQ(Next(), "record:whole");
  EXPECT_EQ(Next(), "end");
}

}  // namespace
