// The host stand-ins of the platform and of the stack library's helpers.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/ptrace.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <new>
#include <string>
#include <thread>
#include <vector>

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

// Puts `fd` on stderr for the life of the object, as a program that logs replaces its stderr.
class StderrOn {
 public:
  explicit StderrOn(int fd) : saved_(dup(STDERR_FILENO)) { host_log_replace_stderr(fd); }
  ~StderrOn() {
    host_log_replace_stderr(saved_);
    close(saved_);
  }

 private:
  int saved_;
};

// Each line goes to stderr as "<P> <tag>: <text>" in one write.
TEST(LogTest, LinesHaveThePriorityLetterTagAndText) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  {
    StderrOn redirected(fds[1]);
    __android_log_print(ANDROID_LOG_ERROR, "[IMS6.0]", "value %d of %s", 42, "x");
    __android_log_print(ANDROID_LOG_VERBOSE, "tag", "v");
    __android_log_print(ANDROID_LOG_INFO, "tag", "%s", std::string(5000, 'l').c_str());
  }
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

bool SigpipeIn(const sigset_t& set) { return sigismember(&set, SIGPIPE) == 1; }

// A platform logger leaves errno as it found it, whether its line was written, could not be written or went to
// a sink that changed errno: callers log an error before they look at errno.
TEST(LogTest, ErrnoIsKeptAsTheCallerLeftIt) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  int readOnly = open("/dev/null", O_RDONLY);
  ASSERT_GE(readOnly, 0);
  int devNull = open("/dev/null", O_WRONLY);
  ASSERT_GE(devNull, 0);
  FILE* file = tmpfile();
  ASSERT_NE(file, nullptr);
  int sockets[2], goneSockets[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, goneSockets), 0);
  close(goneSockets[1]);
  struct Case {
    const char* name;
    int fd;  // stderr during the line
    bool sink;
  };
  const Case cases[] = {{"to a pipe", fds[1], false},
                        {"to a file", fileno(file), false},
                        {"to /dev/null", devNull, false},
                        {"to a socket", sockets[0], false},
                        {"write fails (EBADF)", readOnly, false},
                        {"send fails (EPIPE)", goneSockets[0], false},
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
  close(devNull);
  fclose(file);
  for (int fd : {fds[0], fds[1], sockets[0], sockets[1], goneSockets[0]}) close(fd);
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

// Runs `body` in a child process and returns the child's wait status: for what would end the process if it
// went wrong, and for what a test process must not do to its own stderr.
int StatusOfChild(const std::function<int()>& body) {
  fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

std::string DescribeStatus(int status) {
  if (WIFSIGNALED(status)) return std::string("killed by ") + strsignal(WTERMSIG(status));
  return "exit status " + std::to_string(WEXITSTATUS(status));
}

// What a child reports from SurvivesAGoneReader.
enum ChildResult {
  kAllKept = 0,
  kSetupFailed = 10,
  kLineNotWritten,
  kErrnoChanged,
  kMaskChanged,
  kSigpipeLeftPending,
  kDispositionChanged,
};

// With stderr replaced by `replace`, which returns the descriptor of the reading side: a line reaches the
// reader; once the reader has gone, a line costs neither the process nor errno, and leaves this thread's
// mask, its pending signals and SIGPIPE's disposition as they were.
int SurvivesAGoneReader(const std::function<int()>& replace) {
  int reader = replace();
  if (reader < 0) return kSetupFailed;
  __android_log_print(ANDROID_LOG_ERROR, "tag", "to the new stderr");
  const std::string expected = "E tag: to the new stderr\n";
  char got[64] = {};
  fcntl(reader, F_SETFL, O_NONBLOCK);
  if (read(reader, got, sizeof got) != static_cast<ssize_t>(expected.size()) || expected != got) {
    return kLineNotWritten;
  }
  close(reader);

  sigset_t maskBefore, maskAfter, pending;
  pthread_sigmask(SIG_SETMASK, nullptr, &maskBefore);
  struct sigaction before = {}, after = {};
  sigaction(SIGPIPE, nullptr, &before);
  errno = ENOENT;
  __android_log_print(ANDROID_LOG_ERROR, "tag", "nobody reads this");
  if (errno != ENOENT) return kErrnoChanged;
  pthread_sigmask(SIG_SETMASK, nullptr, &maskAfter);
  if (SigpipeIn(maskAfter) != SigpipeIn(maskBefore)) return kMaskChanged;
  sigpending(&pending);
  if (SigpipeIn(pending)) return kSigpipeLeftPending;
  sigaction(SIGPIPE, nullptr, &after);
  if (after.sa_handler != before.sa_handler) return kDispositionChanged;
  return kAllKept;
}

// A program that replaces its stderr after lines went to a file or to /dev/null: a pipe or a socket put there
// gets its lines, and the guarded write once its reader has gone.
TEST(LogTest, AStderrReplacedAfterLinesMakesTheLoggerLookAgain) {
  struct Way {
    const char* name;
    bool socket;
  };
  const Way ways[] = {{"a pipe", false}, {"a socket", true}};
  const char* const firsts[] = {"a file", "/dev/null"};
  for (const char* first : firsts) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(way.name) + " after lines to " + first);
      int status = StatusOfChild([&] {
        int fd = first == firsts[0] ? fileno(tmpfile()) : open("/dev/null", O_WRONLY);
        if (fd < 0 || host_log_replace_stderr(fd) != 2) return static_cast<int>(kSetupFailed);
        __android_log_print(ANDROID_LOG_ERROR, "tag", "to %s", first);
        __android_log_print(ANDROID_LOG_ERROR, "tag", "to %s again", first);
        return SurvivesAGoneReader([&] {
          int fds[2];
          int made = way.socket ? socketpair(AF_UNIX, SOCK_STREAM, 0, fds) : pipe(fds);
          // The writing side: a pipe's second, either of a socket pair.
          if (made < 0 || host_log_replace_stderr(fds[1]) != 2) return -1;
          close(fds[1]);
          return fds[0];
        });
      });
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kAllKept) << DescribeStatus(status);
    }
  }
}

// A replacement that cannot be made fails as dup2 fails and leaves stderr as it was; one that is made keeps
// the caller's errno.
TEST(LogTest, AReplacementFailsAsDup2FailsAndKeepsErrnoWhenItSucceeds) {
  int status = StatusOfChild([] {
    int fds[2];
    if (pipe(fds) < 0 || host_log_replace_stderr(fds[1]) != 2) return static_cast<int>(kSetupFailed);
    __android_log_print(ANDROID_LOG_ERROR, "tag", "before");
    errno = 0;
    if (host_log_replace_stderr(-1) != -1 || errno != EBADF) return 1;
    if (host_log_replace_stderr(1000000) != -1 || errno != EBADF) return 2;
    __android_log_print(ANDROID_LOG_ERROR, "tag", "after");
    errno = ENOENT;
    if (host_log_replace_stderr(fds[1]) != 2 || errno != ENOENT) return 3;
    close(fds[1]);
    close(STDERR_FILENO);
    const std::string expected = "E tag: before\nE tag: after\n";
    std::string got(64, '\0');
    ssize_t n = read(fds[0], &got[0], got.size());
    return n == static_cast<ssize_t>(expected.size()) && got.compare(0, expected.size(), expected) == 0 ? 0 : 4;
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << DescribeStatus(status);
}

// Threads log to a file while stderr keeps changing between that file and a pipe nobody reads: no line is
// ever written unguarded to the pipe, and every line in the file is whole. Where the racing lines land is the
// scheduler's choice (on a loaded machine every one of them may meet the pipe), so the threads go on logging
// once the replacements have ended: every line they start then must reach the file, whole.
TEST(LogTest, LinesRacingAReplacementOfStderrNeverGoUnguarded) {
  constexpr int kThreads = 4;
  constexpr int kLinesAfter = 20;
  // Shared with the child: each thread's count of lines when the replacements had ended, and at its end.
  struct Counts {
    int after[kThreads];
    int total[kThreads];
  };
  void* shared = mmap(nullptr, sizeof(Counts), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  Counts* counts = new (shared) Counts{};
  FILE* file = tmpfile();
  ASSERT_NE(file, nullptr);
  int status = StatusOfChild([&] {
    int fds[2];
    if (pipe(fds) < 0) return 1;
    close(fds[0]);
    if (host_log_replace_stderr(fileno(file)) != 2) return 1;
    std::atomic<bool> done{false};
    std::atomic<int> written[kThreads] = {};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&done, &written, t] {
        for (int i = 0; !done.load(); ++i) {
          __android_log_print(ANDROID_LOG_ERROR, "tag", "thread %d line %d", t, i);
          written[t].store(i + 1);
        }
      });
    }
    auto everyThreadReached = [&](const int* least) {
      for (int t = 0; t < kThreads; ++t) {
        if (written[t].load() < least[t]) return false;
      }
      return true;
    };
    // At least 5000 replacements, and on until every thread has made lines among them: a slow machine (or a
    // sanitizer) may start the threads late. The bound keeps a thread that never logs from hanging the test.
    const int racing[kThreads] = {100, 100, 100, 100};
    int flips = 0;
    for (; flips < 5000 || (!everyThreadReached(racing) && flips < 5000000); ++flips) {
      host_log_replace_stderr(fds[1]);
      host_log_replace_stderr(fileno(file));
    }
    bool raced = everyThreadReached(racing);
    // The line a thread is making now may have started before the last replacement; the ones after it not.
    int least[kThreads];
    for (int t = 0; t < kThreads; ++t) {
      counts->after[t] = written[t].load();
      least[t] = counts->after[t] + 1 + kLinesAfter;
    }
    for (int wait = 0; !everyThreadReached(least) && wait < 10000; ++wait) usleep(1000);
    done.store(true);
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) counts->total[t] = written[t].load();
    return raced ? 0 : 2;
  });
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << DescribeStatus(status);
  rewind(file);
  std::vector<std::vector<bool>> found(kThreads);
  for (int t = 0; t < kThreads; ++t) found[t].resize(static_cast<size_t>(counts->total[t]));
  char line[128];
  while (fgets(line, sizeof line, file) != nullptr) {
    int thread = -1, number = -1;
    char end = '\0';
    ASSERT_EQ(sscanf(line, "E tag: thread %d line %d%c", &thread, &number, &end), 3) << line;
    ASSERT_EQ(end, '\n') << line;
    ASSERT_TRUE(thread >= 0 && thread < kThreads && number >= 0 && number < counts->total[thread]) << line;
    found[thread][static_cast<size_t>(number)] = true;
  }
  fclose(file);
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_GE(counts->total[t], counts->after[t] + 1 + kLinesAfter) << "thread " << t;
    int missing = 0, first = -1;
    for (int i = counts->after[t] + 1; i < counts->total[t]; ++i) {
      if (found[t][static_cast<size_t>(i)]) continue;
      if (missing++ == 0) first = i;
    }
    EXPECT_EQ(missing, 0) << "thread " << t << " misses lines from line " << first << " on, of "
                          << counts->after[t] + 1 << " to " << counts->total[t] - 1;
  }
  munmap(shared, sizeof(Counts));
}

// SIGPIPE as a process starts with it, not blocked and not ignored: a write to a pipe nobody reads then ends
// the process unless the logger guarded it. Whoever ran the tests may have left it otherwise.
void DefaultSigpipe() {
  signal(SIGPIPE, SIG_DFL);
  sigset_t pipeSet;
  sigemptyset(&pipeSet);
  sigaddset(&pipeSet, SIGPIPE);
  pthread_sigmask(SIG_UNBLOCK, &pipeSet, nullptr);
}

// A fork's child looks at its own stderr at its first line, whatever its parent had kept. The parent's kind
// is made stale here by a raw dup2 the logger does not see, as it is in a program whose child is forked after
// another thread's host_log_replace_stderr put a pipe on stderr and before it forgot the kind. The child's
// line to a pipe nobody reads then costs the line, not the child; to a pipe that is read, it arrives whole.
TEST(LogTest, AForksChildLooksAtItsOwnStderr) {
  // The grandchild's wait status, as its parent saw it.
  void* shared = mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  int* grandchild = static_cast<int*>(shared);
  for (bool readerOpen : {false, true}) {
    SCOPED_TRACE(readerOpen ? "to a pipe that is read" : "to a pipe nobody reads");
    *grandchild = 0;
    int status = StatusOfChild([&] {
      DefaultSigpipe();
      FILE* file = tmpfile();
      int fds[2];
      if (file == nullptr || pipe(fds) < 0 || host_log_replace_stderr(fileno(file)) != 2) return 1;
      // Kept: stderr is written by a plain write.
      __android_log_print(ANDROID_LOG_ERROR, "tag", "to the file");
      // The fixture: stderr replaced behind the logger's back, so that what this process keeps is stale. It
      // logs no more.
      if (dup2(fds[1], STDERR_FILENO) != STDERR_FILENO) return 1;
      close(fds[1]);
      if (!readerOpen) close(fds[0]);
      pid_t pid = fork();
      if (pid == 0) {
        __android_log_print(ANDROID_LOG_ERROR, "tag", "from the grandchild");
        _exit(0);
      }
      if (pid < 0 || waitpid(pid, grandchild, 0) != pid) return 1;
      if (!readerOpen) return 0;
      const std::string expected = "E tag: from the grandchild\n";
      char got[64] = {};
      fcntl(fds[0], F_SETFL, O_NONBLOCK);
      return read(fds[0], got, sizeof got) == static_cast<ssize_t>(expected.size()) && expected == got ? 0 : 2;
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 1) << "setup failed: " << DescribeStatus(status);
    EXPECT_TRUE(WIFEXITED(*grandchild) && WEXITSTATUS(*grandchild) == 0)
        << "the grandchild: " << DescribeStatus(*grandchild);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the grandchild's line did not arrive whole";
  }
  munmap(shared, sizeof(int));
}

// A program forks children while one thread replaces stderr, back and forth between a file and a pipe nobody
// reads, and another logs: each child's one line goes by what the child's own stderr is, so no child dies of
// SIGPIPE. A child forked between a replacement's dup2 and its forgetting of the kind finds a pipe on stderr
// and, in the memory it has of its parent, the kind of the file. The file is /dev/null, written by a plain
// write as a file is, so that the logger's lines fill no disk. The children, forked from a process with other
// threads, only log and _exit.
TEST(LogTest, ChildrenForkedAmidReplacementsOfStderrNeverWriteUnguarded) {
  constexpr int kChildren = 1000;
  // Flips and lines each thread makes before the first fork: threads may start late on a slow machine.
  constexpr int kProgress = 100;
  struct Outcome {
    int forked;
    int killed;
    int firstKilled;  // the wait status of the first child killed
    int flipsDuring;  // what the threads did while the children were forked
    int linesDuring;
  };
  void* shared = mmap(nullptr, sizeof(Outcome), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  Outcome* outcome = new (shared) Outcome{};
  int status = StatusOfChild([&] {
    // A thread that never makes progress would hold the child for ever: that is a failure too.
    alarm(300);
    DefaultSigpipe();
    int file = open("/dev/null", O_WRONLY);
    int fds[2];
    if (file < 0 || pipe(fds) < 0 || host_log_replace_stderr(file) != 2) return 1;
    close(fds[0]);
    std::atomic<bool> done{false};
    std::atomic<int> flips{0}, lines{0};
    std::thread flipper([&] {
      while (!done.load()) {
        host_log_replace_stderr(fds[1]);
        host_log_replace_stderr(file);
        flips.fetch_add(1);
      }
    });
    std::thread logger([&] {
      while (!done.load()) {
        __android_log_print(ANDROID_LOG_ERROR, "tag", "line %d", lines.load());
        lines.fetch_add(1);
      }
    });
    while (flips.load() < kProgress || lines.load() < kProgress) usleep(100);
    const int flipsBefore = flips.load(), linesBefore = lines.load();
    int result = 0;
    for (int i = 0; i < kChildren; ++i) {
      pid_t pid = fork();
      if (pid == 0) {
        __android_log_print(ANDROID_LOG_ERROR, "tag", "child %d", i);
        _exit(0);
      }
      int childStatus = 0;
      if (pid < 0 || waitpid(pid, &childStatus, 0) != pid) {
        result = 1;
        break;
      }
      ++outcome->forked;
      if (WIFSIGNALED(childStatus) && outcome->killed++ == 0) outcome->firstKilled = childStatus;
      if (WIFEXITED(childStatus) && WEXITSTATUS(childStatus) != 0) result = 3;
    }
    outcome->flipsDuring = flips.load() - flipsBefore;
    outcome->linesDuring = lines.load() - linesBefore;
    done.store(true);
    flipper.join();
    logger.join();
    return result;
  });
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 1)
      << "setup failed after " << outcome->forked << " children: " << DescribeStatus(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a child ended with an exit status other than 0";
  EXPECT_EQ(outcome->forked, kChildren);
  // The race ran only if both threads went on while the children were forked.
  EXPECT_GT(outcome->flipsDuring, 0);
  EXPECT_GT(outcome->linesDuring, 0);
  EXPECT_EQ(outcome->killed, 0) << "of " << outcome->forked << " children; the first "
                                << DescribeStatus(outcome->firstKilled);
  munmap(shared, sizeof(Outcome));
}

// A process that calls exit() while other threads log to a file, as orvd's close path does while the stack's
// threads deliver, leaves only whole lines there: none is cut where the process ended, to be continued by what
// is written next (the launcher's line, in orvd's case). The lines are almost a page long, so that most of
// their writes cross a page of the file, which is where the kernel stops a write whose process is being
// killed. A line the ending thread logs after the other threads were stopped, from a destructor that runs
// after the logger's own exit handler (objects of this file are made before the logger's), is still written.
struct LineAtTheVeryEnd {
  bool wanted = false;
  ~LineAtTheVeryEnd() {
    if (wanted) __android_log_print(ANDROID_LOG_ERROR, "tag", "the very end");
  }
};
LineAtTheVeryEnd g_lineAtTheVeryEnd;

TEST(LogTest, AnExitWhileOtherThreadsLogCutsNoLine) {
  // Each exit cuts a line with a chance of a few in a hundred when the logger lets it.
  constexpr int kExits = 100;
  constexpr int kThreads = 8;
  constexpr int kExitStatus = 7;
  const std::string text(4000, 'x');
  const std::string line = "E tag: " + text + "\n";
  const std::string last = "E tag: the very end\n";
  FILE* file = tmpfile();
  ASSERT_NE(file, nullptr);
  const int fd = fileno(file);
  for (int i = 0; i < kExits; ++i) {
    SCOPED_TRACE("exit " + std::to_string(i));
    ASSERT_EQ(ftruncate(fd, 0), 0);
    ASSERT_EQ(lseek(fd, 0, SEEK_SET), 0);
    const int status = StatusOfChild([&] {
      if (host_log_replace_stderr(fd) != 2) return 1;
      std::atomic<int> logging{0};
      for (int t = 0; t < kThreads; ++t) {
        std::thread([&] {
          __android_log_print(ANDROID_LOG_ERROR, "tag", "%s", text.c_str());
          logging.fetch_add(1);
          for (;;) __android_log_print(ANDROID_LOG_ERROR, "tag", "%s", text.c_str());
        }).detach();
      }
      while (logging.load() < kThreads) usleep(100);
      g_lineAtTheVeryEnd.wanted = true;
      exit(kExitStatus);
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kExitStatus) << DescribeStatus(status);

    std::string out(static_cast<size_t>(lseek(fd, 0, SEEK_END)), '\0');
    ASSERT_EQ(pread(fd, &out[0], out.size(), 0), static_cast<ssize_t>(out.size()));
    // Every line is one of the threads' or the very end, whole; the very end comes last.
    size_t at = 0, threadLines = 0, end = std::string::npos;
    while (at < out.size()) {
      if (out.compare(at, line.size(), line) == 0) {
        at += line.size();
        ++threadLines;
      } else if (out.compare(at, last.size(), last) == 0) {
        end = at;
        at += last.size();
      } else {
        FAIL() << "a line was cut: the one at byte " << at << " of " << out.size() << " goes on as \""
               << out.substr(at, 12) << "...\", and the next newline is at byte " << out.find('\n', at);
      }
    }
    ASSERT_GT(threadLines, 0u);
    ASSERT_EQ(end, out.size() - last.size()) << "the ending thread's line is not the last one";
  }
  fclose(file);
}

// A signal handler that logs while its thread is inside a line, and then replaces stderr, is not held up by
// the line it interrupted: that line can only end once the handler has returned. The thread is held inside
// its line by a terminal whose output is stopped (its write blocks); the handler starts the output again,
// logs, and replaces stderr with a pipe. The interrupted line, written by the kind it looked at, then reaches
// the pipe, as does the next line, after a fresh look.
struct HeldLine {
  int terminal = -1;  // the terminal's slave side, on stderr until the handler replaces it
  int pipeWrite = -1;
  std::atomic<bool> logging{false};
  std::atomic<bool> handled{false};
};
HeldLine g_held;

void LogAndReplaceStderr(int) {
  tcflow(g_held.terminal, TCOON);
  __android_log_print(ANDROID_LOG_ERROR, "tag", "from the handler");
  host_log_replace_stderr(g_held.pipeWrite);
  g_held.handled.store(true);
}

// The state letter of thread `tid` of this process ('S' while it sleeps in a system call), or 0.
char ThreadState(pid_t tid) {
  std::string path = "/proc/self/task/" + std::to_string(tid) + "/stat";
  FILE* stat = fopen(path.c_str(), "r");
  if (stat == nullptr) return 0;
  char line[512] = {};
  size_t n = fread(line, 1, sizeof line - 1, stat);
  fclose(stat);
  const char* end = strrchr(line, ')');  // the name in parentheses may hold anything
  return n > 0 && end != nullptr && end[1] == ' ' ? end[2] : 0;
}

TEST(LogTest, ASignalHandlerReplacingStderrInsideItsThreadsLineIsNotHeldUp) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) < 0 || unlockpt(master) < 0) GTEST_SKIP() << "no pseudo-terminal here";
  int terminal = open(ptsname(master), O_WRONLY | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  int status = StatusOfChild([&] {
    // A handler that never returns would hold the child for ever: that is this test's failure.
    alarm(60);
    g_held.terminal = terminal;
    g_held.pipeWrite = fds[1];
    struct sigaction action = {};
    action.sa_handler = LogAndReplaceStderr;
    action.sa_flags = SA_RESTART;
    if (sigaction(SIGUSR1, &action, nullptr) < 0) return 1;
    if (host_log_replace_stderr(terminal) != 2) return 1;
    __android_log_print(ANDROID_LOG_ERROR, "tag", "to the terminal");
    if (tcflow(terminal, TCOOFF) < 0) return 1;
    std::atomic<pid_t> tid{0};
    std::thread held([&] {
      tid.store(static_cast<pid_t>(syscall(SYS_gettid)));
      g_held.logging.store(true);
      __android_log_print(ANDROID_LOG_ERROR, "tag", "held inside its line");
    });
    while (!g_held.logging.load()) usleep(1000);
    // After its flag the thread sleeps only in the write of its line.
    while (ThreadState(tid.load()) != 'S') usleep(1000);
    pthread_kill(held.native_handle(), SIGUSR1);
    held.join();
    if (!g_held.handled.load()) return 2;
    __android_log_print(ANDROID_LOG_ERROR, "tag", "after the handler");
    return 0;
  });
  close(fds[1]);
  close(terminal);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << DescribeStatus(status);
  std::string piped;
  char buffer[256];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) piped.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  EXPECT_EQ(piped, "E tag: held inside its line\nE tag: after the handler\n");
  fcntl(master, F_SETFL, O_NONBLOCK);
  std::string shown;
  while ((n = read(master, buffer, sizeof buffer)) > 0) shown.append(buffer, static_cast<size_t>(n));
  close(master);
  EXPECT_NE(shown.find("E tag: to the terminal"), std::string::npos) << shown;
  EXPECT_NE(shown.find("E tag: from the handler"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("held inside"), std::string::npos) << shown;
}

// The system calls of `lines` lines in a child process traced by this one, stderr on `fd`; the logger has
// written one line there before the count. `traced` is false where this process may not trace (qemu-user,
// a seccomp filter).
std::vector<long> CallsOfLines(int fd, int lines, bool* traced) {
  *traced = true;
  fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) < 0) _exit(77);
    raise(SIGSTOP);
    host_log_replace_stderr(fd);
    __android_log_print(ANDROID_LOG_ERROR, "tag", "first");
    syscall(SYS_getppid);  // the count starts
    for (int i = 0; i < lines; ++i) __android_log_print(ANDROID_LOG_ERROR, "tag", "line %d", i);
    syscall(SYS_getppid);  // and ends
    _exit(0);
  }
  std::vector<long> calls;
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) {
    *traced = false;
    return calls;
  }
  if (!WIFSTOPPED(status) || ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) < 0) {
    *traced = false;
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return calls;
  }
  int markers = 0;
  int deliver = 0;
  for (;;) {
    ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(deliver)));
    deliver = 0;
    if (waitpid(pid, &status, 0) < 0 || WIFEXITED(status) || WIFSIGNALED(status)) break;
    if (!WIFSTOPPED(status)) continue;
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      if (WSTOPSIG(status) != SIGSTOP) deliver = WSTOPSIG(status);
      continue;
    }
    struct __ptrace_syscall_info info = {};
    if (ptrace(PTRACE_GET_SYSCALL_INFO, pid, reinterpret_cast<void*>(sizeof info), &info) <= 0 ||
        info.op != PTRACE_SYSCALL_INFO_ENTRY) {
      continue;
    }
    long nr = static_cast<long>(info.entry.nr);
    if (nr == SYS_getppid) ++markers;
    else if (markers == 1) calls.push_back(nr);
  }
  return calls;
}

// Once the logger knows what stderr is, a line to a file, to /dev/null or to a socket is one system call: a
// write, or a send that cannot raise SIGPIPE.
TEST(LogTest, ALineIsOneSystemCallOnceStderrIsKnown) {
  FILE* file = tmpfile();
  ASSERT_NE(file, nullptr);
  int devNull = open("/dev/null", O_WRONLY);
  ASSERT_GE(devNull, 0);
  int sockets[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
  // send() is the sendto system call here, the send system call where the kernel has one for it (32-bit ARM).
#ifdef SYS_send
  const long sendCall = SYS_send;
#else
  const long sendCall = SYS_sendto;
#endif
  struct Case {
    const char* name;
    int fd;
    std::vector<long> calls;  // the calls a line may make
  };
  const Case cases[] = {{"a file", fileno(file), {SYS_write}},
                        {"/dev/null", devNull, {SYS_write}},
                        {"a socket", sockets[0], {SYS_sendto, sendCall}}};
  constexpr int kLines = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool traced = true;
    std::vector<long> calls = CallsOfLines(c.fd, kLines, &traced);
    if (!traced) GTEST_SKIP() << "this process may not trace a child";
    EXPECT_EQ(calls.size(), static_cast<size_t>(kLines)) << "calls of " << kLines << " lines";
    for (long call : calls) {
      EXPECT_TRUE(std::find(c.calls.begin(), c.calls.end(), call) != c.calls.end()) << "system call " << call;
    }
  }
  fclose(file);
  close(devNull);
  close(sockets[0]);
  close(sockets[1]);
}

TEST(StackHelpersTest, LogCheckerNeverShowsTheUserPart) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"sip:+15551234@ims.example.org", "sip:***@ims.example.org"},
      {"tel:+15551234", "tel:***"},
      // Every URI of the text, whatever stands around it.
      {"<sip:alice@a.example>, <sip:bob@b.example>", "<sip:***@a.example>, <sip:***@b.example>"},
      {"sip:carol@c.example,sip:dave@d.example", "sip:***@c.example,sip:***@d.example"},
      {"\"Erin\" <sips:erin@e.example;transport=tls>;cid=sip:frank@f.example",
       "\"Erin\" <sips:***@e.example;transport=tls>;cid=sip:***@f.example"},
      {"<tel:+15550100;phone-context=ims.example> <sip:grace@g.example>", "<tel:***> <sip:***@g.example>"},
      {"SIP:Henry@H.example Tel:+15550101", "SIP:***@H.example Tel:***"},
      // A user part runs to its '@', separators and all; without an '@' the whole URI is masked.
      {"sip:ivy,ivan;x@i.example", "sip:***@i.example"},
      {"sip:ims.example.org", "sip:***"},
      {"sip:@empty.example", "sip:***@empty.example"},
      // A text without a scheme.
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
