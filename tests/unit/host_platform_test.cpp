// The host stand-ins of the platform and of the stack library's helpers.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <android/log.h>
#include <android/log_host.h>
#include <cutils/multiuser.h>
#include <cutils/properties.h>

#include "stack/VyxIms.h"

namespace {

TEST(MultiuserTest, UidIsUserTimesHundredThousandPlusApp) {
  EXPECT_EQ(multiuser_get_uid(0, 1000), 1000u);
  EXPECT_EQ(multiuser_get_uid(10, 1000), 1001000u);
  EXPECT_EQ(multiuser_get_uid(2, 123456), 223456u);  // the app id is taken modulo 100000
}

TEST(PropertiesTest, SetWinsOverEnvironmentWhichWinsOverDefault) {
  char value[PROPERTY_VALUE_MAX];
  EXPECT_EQ(property_get("test.host.absent", value, "fallback"), 8);
  EXPECT_STREQ(value, "fallback");
  EXPECT_EQ(property_get("test.host.absent", value, nullptr), 0);
  EXPECT_STREQ(value, "");

  setenv("HOST_PROP_test_host_env", "from-env", 1);
  property_get("test.host.env", value, "fallback");
  EXPECT_STREQ(value, "from-env");
  ASSERT_EQ(property_set("test.host.env", "set"), 0);
  property_get("test.host.env", value, "fallback");
  EXPECT_STREQ(value, "set");

  EXPECT_EQ(property_set("test.host.long", std::string(PROPERTY_VALUE_MAX, 'x').c_str()), -1);
  // A value from the environment is cut to fit the buffer.
  setenv("HOST_PROP_test_host_huge", std::string(500, 'y').c_str(), 1);
  EXPECT_EQ(property_get("test.host.huge", value, ""), PROPERTY_VALUE_MAX - 1);
}

// Each line goes to stderr as "<P> <tag>: <text>" in one write.
TEST(LogTest, LinesHaveThePriorityLetterTagAndText) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  int saved = dup(STDERR_FILENO);
  dup2(fds[1], STDERR_FILENO);
  __android_log_print(ANDROID_LOG_ERROR, "[IMS6.0]", "value %d of %s", 42, "x");
  __android_log_print(ANDROID_LOG_VERBOSE, "tag", "v");
  __android_log_print(ANDROID_LOG_INFO, "tag", "%s", std::string(5000, 'l').c_str());
  dup2(saved, STDERR_FILENO);
  close(saved);
  close(fds[1]);
  std::string out;
  char buffer[8192];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  EXPECT_EQ(out.substr(0, 32), "E [IMS6.0]: value 42 of x\nV tag:");
  // An over-long text is cut, and its line still ends.
  size_t third = out.find("I tag: ");
  ASSERT_NE(third, std::string::npos);
  EXPECT_LT(out.size() - third, 4097u);
  EXPECT_EQ(out.back(), '\n');
}

// Puts `fd` on stderr for the life of the object.
class StderrOn {
 public:
  explicit StderrOn(int fd) : saved_(dup(STDERR_FILENO)) { dup2(fd, STDERR_FILENO); }
  ~StderrOn() {
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }

 private:
  int saved_;
};

bool SigpipeIn(const sigset_t& set) { return sigismember(&set, SIGPIPE) == 1; }

// A platform logger leaves errno as it found it, whether its line was written, could not be written or went to
// a sink that changed errno: callers log an error before they look at errno.
TEST(LogTest, ErrnoIsKeptAsTheCallerLeftIt) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  int readOnly = open("/dev/null", O_RDONLY);
  ASSERT_GE(readOnly, 0);
  struct Case {
    const char* name;
    int fd;  // stderr during the line
    bool sink;
  };
  const Case cases[] = {{"written", fds[1], false}, {"write fails (EBADF)", readOnly, false},
                        {"a sink that sets errno", fds[1], true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.sink) {
      host_log_set_sink([](int, const char*, const char*, void*) { errno = EBADF; }, nullptr);
    }
    int after;
    {
      StderrOn redirected(c.fd);
      errno = EINTR;
      __android_log_print(ANDROID_LOG_ERROR, "tag", "line %d", 1);
      after = errno;
    }
    if (c.sink) host_log_set_sink(nullptr, nullptr);
    EXPECT_EQ(after, EINTR);
  }
  close(readOnly);
  close(fds[0]);
  close(fds[1]);
}

// A line written to a pipe whose reader has gone is lost; the process is not signalled and errno is kept. A
// SIGPIPE that the caller blocked and that was pending before the line is still pending after it.
TEST(LogTest, AGoneReaderCostsTheLineNotTheProcess) {
  for (bool blockedAndPending : {false, true}) {
    SCOPED_TRACE(blockedAndPending ? "SIGPIPE blocked and pending before" : "SIGPIPE not blocked");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    close(fds[0]);
    sigset_t pipeSet, callerMask, maskAfter, pending;
    sigemptyset(&pipeSet);
    sigaddset(&pipeSet, SIGPIPE);
    if (blockedAndPending) {
      pthread_sigmask(SIG_BLOCK, &pipeSet, nullptr);
      pthread_kill(pthread_self(), SIGPIPE);
    }
    pthread_sigmask(SIG_SETMASK, nullptr, &callerMask);
    int after;
    {
      StderrOn redirected(fds[1]);
      errno = ENOENT;
      __android_log_print(ANDROID_LOG_ERROR, "tag", "nobody reads this");
      after = errno;
    }
    close(fds[1]);
    pthread_sigmask(SIG_SETMASK, nullptr, &maskAfter);
    sigpending(&pending);
    EXPECT_EQ(after, ENOENT);
    EXPECT_EQ(SigpipeIn(maskAfter), SigpipeIn(callerMask));
    EXPECT_EQ(SigpipeIn(pending), blockedAndPending);
    if (blockedAndPending) {
      struct timespec now = {0, 0};
      EXPECT_EQ(sigtimedwait(&pipeSet, nullptr, &now), SIGPIPE);
      pthread_sigmask(SIG_UNBLOCK, &pipeSet, nullptr);
    }
  }
}

TEST(StackHelpersTest, LogCheckerNeverShowsTheUserPart) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"sip:+15551234@ims.example.org", "sip:***@ims.example.org"},
      {"tel:+15551234", "tel:***"},
      {"alice@example.org", "***@example.org"},
      {"plain", "***"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ImsLogChecker(c.in), c.out) << c.in;
}

TEST(StackHelpersTest, MethodNameIsTheShortNameOfAPrettyFunction) {
  EXPECT_EQ(methodName("void DispatchFoo(uint32_t, imsCommonStruc::Request&, RequestInfo*)"), "DispatchFoo");
  EXPECT_EQ(methodName("int protobuf_data_translation::SetImError(const ImError&)"), "SetImError");
  EXPECT_EQ(methodName("Bare"), "Bare");
}

}  // namespace
