// Accepting a client that the daemon cannot serve: a descriptor too high for select(), and no record stream
// for it. Either takes the close path, like a client whose stream failed. Each case runs the daemon's own
// start-up, event loop and accept in a child process (the close path ends the process), with a real client.
//
// This binary is linked with --wrap=record_stream_new, so that a test can make the record reader fail.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include <android/log_host.h>
#include <cutils/record_stream.h>

#include "core/dispatch_thread.h"
#include "core/startup.h"

namespace {
bool g_failRecordStreamNew = false;
}  // namespace

extern "C" RecordStream* __real_record_stream_new(int fd, size_t maxRecordLen);
extern "C" RecordStream* __wrap_record_stream_new(int fd, size_t maxRecordLen) {
  if (g_failRecordStreamNew) {
    errno = ENOMEM;
    return nullptr;
  }
  return __real_record_stream_new(fd, maxRecordLen);
}

namespace {

struct Outcome {
  int status = -1;  // raw wait status; -1 when the child had to be killed
  std::vector<std::string> lines;  // what the child wrote to stderr
  bool clientSawEnd = false;       // the client's connection was closed by the daemon
};

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// Fills every free descriptor below FD_SETSIZE, so that the next one the process gets (the accepted client's)
// is FD_SETSIZE itself.
void TakeEveryDescriptorBelowFdSetsize() {
  struct rlimit limit = {FD_SETSIZE + 64, FD_SETSIZE + 64};
  struct rlimit current;
  getrlimit(RLIMIT_NOFILE, &current);
  if (current.rlim_max > limit.rlim_max) limit.rlim_max = current.rlim_max;
  if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(3);
  int fd;
  while ((fd = dup(STDIN_FILENO)) >= 0 && fd < FD_SETSIZE) {
  }
  if (fd != FD_SETSIZE) _exit(4);
  close(fd);
}

// Starts the daemon in a child on a fresh socket, runs `prepare` there once it listens, connects a client and
// waits (at most 10 s for each) for the child to end.
Outcome ServeOneClient(void (*prepare)()) {
  std::string directory = "/tmp/orvd-accept-XXXXXX";
  EXPECT_NE(mkdtemp(&directory[0]), nullptr);
  std::string path = directory + "/orvd";
  struct sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, sizeof address.sun_path - 1);

  int errors[2], ready[2];
  EXPECT_EQ(pipe(errors), 0);
  EXPECT_EQ(pipe(ready), 0);
  pid_t child = fork();
  if (child == 0) {
    host_log_replace_stderr(errors[1]);
    close(errors[0]);
    close(ready[0]);
    int listenFd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (bind(listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) _exit(2);
    setenv("ANDROID_SOCKET_orvd", std::to_string(listenFd).c_str(), 1);
    ImsStartEventLoop();
    ImsRegister();
    prepare();
    if (write(ready[1], "r", 1) != 1) _exit(5);
    for (;;) pause();  // the daemon's threads end the process
  }
  close(errors[1]);
  close(ready[1]);
  Outcome outcome;
  char byte;
  if (read(ready[0], &byte, 1) == 1) {
    int client = socket(AF_UNIX, SOCK_STREAM, 0);
    if (connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      struct pollfd closed = {client, POLLIN, 0};
      outcome.clientSawEnd = poll(&closed, 1, 10000) == 1 && read(client, &byte, 1) == 0;
    }
    close(client);
  }
  for (int i = 0; i < 1000 && waitpid(child, &outcome.status, WNOHANG) == 0; ++i) usleep(10 * 1000);
  if (waitpid(child, &outcome.status, WNOHANG) == 0) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    outcome.status = -1;
  }
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(errors[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  close(errors[0]);
  close(ready[0]);
  unlink(path.c_str());
  rmdir(directory.c_str());
  outcome.lines = SplitLines(text);
  return outcome;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(AcceptFaultsTest, AClientUnservableByTheLoopTakesTheClosePath) {
  struct Case {
    const char* name;
    void (*prepare)();
    std::string cause;  // the error line before the close path's own
  };
  const Case cases[] = {
      {"a descriptor at FD_SETSIZE", TakeEveryDescriptorBelowFdSetsize,
       "E [IMS6.0]: Error on accept(): descriptor " + std::to_string(FD_SETSIZE) + " not below FD_SETSIZE"},
      {"no record stream", [] { g_failRecordStreamNew = true; },
       "E [IMS6.0]: Error in record_stream_new() errno: " + std::to_string(ENOMEM)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome outcome = ServeOneClient(c.prepare);
    EXPECT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 255)
        << "wait status " << outcome.status << "\n" << Joined(outcome.lines);
    EXPECT_TRUE(outcome.clientSawEnd);
    if (outcome.lines.size() < 2) continue;
    std::vector<std::string> last(outcome.lines.end() - 2, outcome.lines.end());
    EXPECT_EQ(last, (std::vector<std::string>{c.cause, "E [IMS6.0]: OnCommandsSocketClosed: reset orvd"}))
        << Joined(outcome.lines);
  }
}

}  // namespace
