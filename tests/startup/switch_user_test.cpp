// The change of user at start-up, each case in a child process (it cannot be undone). Needs root.
#include <gtest/gtest.h>

#include <sys/capability.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <android/log_host.h>
#include <cutils/properties.h>

#include "core/startup.h"

namespace {

struct ChildResult {
  int status = -1;        // raw wait status
  uid_t uid = 0, euid = 0;
  uint32_t effective = 0, permitted = 0, inheritable = 0;
  std::string output;     // what the child wrote to stderr
};

// Runs `prepare` and then SwitchUser in a child; reports its identity and capabilities afterwards.
ChildResult RunSwitchUser(void (*prepare)()) {
  int report[2], errors[2];
  EXPECT_EQ(pipe(report), 0);
  EXPECT_EQ(pipe(errors), 0);
  pid_t child = fork();
  if (child == 0) {
    host_log_replace_stderr(errors[1]);
    if (prepare) prepare();
    SwitchUser();
    ChildResult r;
    r.uid = getuid();
    r.euid = geteuid();
    struct __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_1, 0};
    struct __user_cap_data_struct data = {};
    capget(&header, &data);
    r.effective = data.effective;
    r.permitted = data.permitted;
    r.inheritable = data.inheritable;
    uint32_t words[5] = {r.uid, r.euid, r.effective, r.permitted, r.inheritable};
    if (write(report[1], words, sizeof words) != sizeof words) _exit(3);
    _exit(0);
  }
  close(report[1]);
  close(errors[1]);
  ChildResult r;
  uint32_t words[5];
  if (read(report[0], words, sizeof words) == sizeof words) {
    r.uid = words[0];
    r.euid = words[1];
    r.effective = words[2];
    r.permitted = words[3];
    r.inheritable = words[4];
  }
  char buffer[4096];
  ssize_t n;
  while ((n = read(errors[0], buffer, sizeof buffer)) > 0) r.output.append(buffer, static_cast<size_t>(n));
  waitpid(child, &r.status, 0);
  close(report[0]);
  close(errors[0]);
  return r;
}

class SwitchUserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "changing the user needs root";
  }
};

TEST_F(SwitchUserTest, BecomesTheSystemUserOfTheAndroidUserInTheProperty) {
  struct Case {
    const char* value;  // null: property unset
    uid_t uid;
  };
  static const Case cases[] = {{nullptr, 1000}, {"10", 1001000}, {"not a number", 1000}, {"0", 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    static const char* value;
    value = c.value;
    ChildResult r = RunSwitchUser([] {
      if (value) property_set("sys.ims.current_uid", value);
    });
    ASSERT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << r.output;
    EXPECT_EQ(r.uid, c.uid);
    EXPECT_EQ(r.euid, c.uid);
  }
}

// The capabilities the daemon keeps, as documented: 0x203087, which holds exactly these seven.
constexpr uint32_t kDocumentedCapabilities = 0x203087;
static_assert(kDocumentedCapabilities == ((1u << CAP_CHOWN) | (1u << CAP_DAC_OVERRIDE) |
                                          (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_SETUID) |
                                          (1u << CAP_NET_ADMIN) | (1u << CAP_NET_RAW) | (1u << CAP_SYS_ADMIN)),
              "the documented mask names the seven documented capabilities");

// The low 32 bits of this process's permitted set, from /proc/self/status.
uint32_t PermittedHere() {
  FILE* status = fopen("/proc/self/status", "r");
  if (status == nullptr) return 0;
  char line[256];
  unsigned long long permitted = 0;
  while (fgets(line, sizeof line, status) != nullptr) {
    if (sscanf(line, "CapPrm: %llx", &permitted) == 1) break;
  }
  fclose(status);
  return static_cast<uint32_t>(permitted);
}

TEST_F(SwitchUserTest, KeepsExactlyTheDocumentedCapabilities) {
  ChildResult r = RunSwitchUser(nullptr);
  ASSERT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << r.output;
  // A process can keep only what it had: where this environment lacks some of the seven, start-up goes on
  // with fewer, and with exactly the rest.
  uint32_t expected = kDocumentedCapabilities & PermittedHere();
  EXPECT_EQ(r.effective, expected);
  EXPECT_EQ(r.permitted, expected);
  EXPECT_EQ(r.inheritable, 0u);
  EXPECT_NE(expected & (1u << CAP_SETUID), 0u) << "this environment cannot show the capabilities kept";
}

TEST_F(SwitchUserTest, ARefusedChangeOfUserEndsTheProcessWithMinusOne) {
  ChildResult r = RunSwitchUser([] {
    // An ordinary user may not become the system user.
    if (setuid(54321) != 0) _exit(4);
  });
  ASSERT_TRUE(WIFEXITED(r.status));
  EXPECT_EQ(WEXITSTATUS(r.status), 255);
  EXPECT_NE(r.output.find("E [IMS6.0]: Failed to switch to user 1000 errno: 1"), std::string::npos) << r.output;
}

}  // namespace
