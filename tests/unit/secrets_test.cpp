// No authentication material ever reaches a log line, at any logLevel: every row of SecretRows() is driven
// with a sentinel in its field while the log is captured.
#include <gtest/gtest.h>

#include "tests/support/secret_rows.h"
#include "tests/support/stack_fixture.h"

namespace {

class SecretsTest : public StackFixture {};

TEST_F(SecretsTest, NoSentinelReachesALogLineAtTheHighestLogLevel) {
  const std::vector<const SecretRow*>& rows = SecretRows();
  if (rows.empty()) GTEST_SKIP() << "the schema has no authentication field yet";
  for (int level : {0, 2, 1000}) {
    logLevel = level;
    for (const SecretRow* row : rows) {
      SCOPED_TRACE(row->name + " at logLevel " + std::to_string(level));
      const std::string sentinel = "S3cr3t-" + std::to_string(level) + "-" + row->name.substr(0, 4) + "-Z9";
      LogCapture log;
      row->drive(sentinel);
      EXPECT_FALSE(log.Lines().empty()) << "the row's handler or builder logged nothing: not driven?";
      EXPECT_FALSE(log.AnyLineHolds(sentinel));
      vyxtest::TakeRequests();
    }
  }
}

}  // namespace
