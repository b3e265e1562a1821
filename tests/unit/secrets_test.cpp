// No authentication material ever reaches a log line, at any logLevel: every row of SecretRows() is driven
// with a sentinel in its field while the log is captured. A secret is found in whatever form a log line would
// carry it: as it is, in part (any 8 bytes of it: a prefix, a cut line), in hexadecimal or in base64.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/log.h"
#include "tests/support/secret_rows.h"
#include "tests/support/stack_fixture.h"

namespace {

constexpr size_t kWindow = 8;

std::string Hex(const std::string& bytes, const char* digits) {
  std::string hex;
  for (unsigned char c : bytes) {
    hex.push_back(digits[c >> 4]);
    hex.push_back(digits[c & 0xf]);
  }
  return hex;
}

// The base64 of the whole 3-byte groups of `bytes`: what any base64 text holding them contains.
std::string Base64Groups(const std::string& bytes) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i + 3 <= bytes.size(); i += 3) {
    uint32_t group = uint32_t{static_cast<unsigned char>(bytes[i])} << 16 |
                     uint32_t{static_cast<unsigned char>(bytes[i + 1])} << 8 | static_cast<unsigned char>(bytes[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) out.push_back(kAlphabet[(group >> shift) & 0x3f]);
  }
  return out;
}

// Every text whose presence in a line means the sentinel, or a part of it, was logged.
std::vector<std::string> LoggedForms(const std::string& sentinel) {
  std::vector<std::string> forms = {sentinel};
  for (size_t at = 0; at + kWindow <= sentinel.size(); ++at) {
    std::string window = sentinel.substr(at, kWindow);
    forms.push_back(window);
    forms.push_back(Hex(window, "0123456789abcdef"));
    forms.push_back(Hex(window, "0123456789ABCDEF"));
  }
  // A base64 text holds the groups of the sentinel that start where its own groups do: one of three offsets.
  for (size_t offset = 0; offset < 3 && offset < sentinel.size(); ++offset) {
    std::string groups = Base64Groups(sentinel.substr(offset));
    if (groups.size() >= kWindow) forms.push_back(groups);
  }
  return forms;
}

// The first form of the sentinel that a captured line holds, or empty.
std::string FindLeak(const LogCapture& log, const std::string& sentinel) {
  for (const std::string& form : LoggedForms(sentinel)) {
    if (log.AnyLineHolds(form)) return form;
  }
  return "";
}

class SecretsTest : public StackFixture {};

// The logLevels that tell lines apart (debug lines appear above 1), and the extremes of the int.
constexpr int kLogLevels[] = {INT_MIN, -1, 0, 1, 2, 1000, INT_MAX};

TEST_F(SecretsTest, NoSentinelReachesALogLineAtAnyLogLevel) {
  const std::vector<const SecretRow*>& rows = SecretRows();
  if (rows.empty()) GTEST_SKIP() << "the schema has no authentication field yet";
  for (int level : kLogLevels) {
    logLevel = level;
    for (const SecretRow* row : rows) {
      SCOPED_TRACE(row->name + " at logLevel " + std::to_string(level));
      const std::string sentinel = "S3cr3t-" + std::to_string(level) + "-" + row->name.substr(0, 4) + "-Z9";
      LogCapture log;
      row->drive(sentinel);
      EXPECT_FALSE(log.Lines().empty()) << "the row's handler or builder logged nothing: not driven?";
      EXPECT_EQ(FindLeak(log, sentinel), "");
      vyxtest::TakeRequests();
    }
  }
}

// The finder itself: each way a line could carry a secret is found, and a line without it is not.
TEST(SecretFormsTest, EveryFormALineCouldCarryIsFoundAndNothingElse) {
  const std::string sentinel = "S3cr3t-1000-105 -Z9";
  struct Case {
    const char* name;
    std::string line;
    bool leaks;
  };
  const Case cases[] = {
      {"as it is", "AkaResp:" + sentinel + ";", true},
      {"its first 8 bytes", "key starts " + sentinel.substr(0, 8) + "...", true},
      {"cut after 9 bytes in the middle", "tail " + sentinel.substr(5, 9), true},
      {"hexadecimal", "res=" + Hex(sentinel, "0123456789abcdef"), true},
      {"upper-case hexadecimal of a part", "RES " + Hex(sentinel.substr(3, 10), "0123456789ABCDEF"), true},
      {"base64", "token " + Base64Groups(sentinel) + "==", true},
      {"base64 behind one more byte", "token " + Base64Groups("x" + sentinel), true},
      {"base64 behind two more bytes", "token " + Base64Groups("xy" + sentinel), true},
      {"its length only", "AkaResp length " + std::to_string(sentinel.size()), false},
      {"7 bytes of it", "S3cr3t-", false},
      {"masked", "AkaResp: ***", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    IMS_LOGD("%s", c.line.c_str());
    EXPECT_EQ(FindLeak(log, sentinel) != "", c.leaks) << c.line;
  }
}

}  // namespace
