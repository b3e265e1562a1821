// orvd-launch: plays the part of the platform's init for orvd on a Linux host.
//
//   orvd-launch --socket PATH [--restart] [--property NAME=VALUE]... [--] ORVD [ARGS...]
//
// Creates the Unix stream socket at PATH with mode 0660 (only its owner and group may connect), passes its
// descriptor to orvd in ANDROID_SOCKET_orvd, runs orvd in a process group of its own, reports how orvd ended
// and exits with orvd's exit status (128 + the signal when a signal ended it). A property given here is
// passed to orvd's property reads through the environment.
//
// With --restart it does what init does for a service that ends: it starts orvd again, on the same listening
// socket (a client connecting meanwhile waits in its backlog), after a short pause; after several ends within
// a few seconds it gives up, says so and exits with the last status. SIGINT and SIGTERM end orvd and the
// launcher, restart or not.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <ctime>
#include <deque>
#include <unistd.h>
#include <vector>

namespace {

void Usage() {
  fprintf(stderr, "usage: orvd-launch --socket PATH [--restart] [--property NAME=VALUE]... [--] ORVD [ARGS...]\n");
  exit(2);
}

// Removes a socket left behind by an earlier run. Anything else at the path is left alone: bind then fails.
void RemoveStaleSocket(const char* path) {
  struct stat st;
  if (lstat(path, &st) == 0 && S_ISSOCK(st.st_mode)) unlink(path);
}

int CreateSocket(const char* path) {
  struct sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  if (strlen(path) >= sizeof address.sun_path) {
    fprintf(stderr, "orvd-launch: socket path too long: %s\n", path);
    exit(1);
  }
  strcpy(address.sun_path, path);
  // Not close-on-exec: orvd inherits it.
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) {
    fprintf(stderr, "orvd-launch: socket: %s\n", strerror(errno));
    exit(1);
  }
  RemoveStaleSocket(path);
  // Created with its final mode, so that no other user can connect in between.
  mode_t previous = umask(0117);
  int bound = bind(fd, reinterpret_cast<struct sockaddr*>(&address), sizeof address);
  umask(previous);
  if (bound < 0 || chmod(path, 0660) < 0) {
    fprintf(stderr, "orvd-launch: bind %s: %s\n", path, strerror(errno));
    exit(1);
  }
  return fd;
}

// As init does for a service that keeps crashing: restarted after a pause, and given up after kRestartLimit
// ends within kRestartWindow.
constexpr std::chrono::milliseconds kRestartPause{200};
constexpr int kRestartLimit = 5;
constexpr std::chrono::seconds kRestartWindow{5};

volatile sig_atomic_t g_child = 0;
volatile sig_atomic_t g_stopSignal = 0;

// orvd runs in a process group of its own, as under init, so the terminal's signals reach only the launcher,
// which hands them on and then starts nothing more.
void StopSignal(int signal) {
  g_stopSignal = signal;
  if (g_child > 0) kill(g_child, signal);
}

std::string PropertyVariable(const std::string& name) {
  std::string variable = "HOST_PROP_";
  for (char c : name) variable += (c == '.') ? '_' : c;
  return variable;
}

// Forks and execs orvd and returns its pid: -1 when the fork failed, 0 when a stop signal had come first and
// nothing was started. The stop signals are held back until g_child names the new process, so that one
// arriving meanwhile reaches it.
pid_t StartOrvd(char** orvdArgv) {
  sigset_t stopSignals, previous;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  sigprocmask(SIG_BLOCK, &stopSignals, &previous);
  if (g_stopSignal != 0) {
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return 0;
  }
  pid_t child = fork();
  if (child == 0) {
    // orvd gets the signal dispositions of a process that init starts.
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    signal(SIGPIPE, SIG_DFL);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    setpgid(0, 0);
    execv(orvdArgv[0], orvdArgv);
    fprintf(stderr, "orvd-launch: exec %s: %s\n", orvdArgv[0], strerror(errno));
    _exit(127);
  }
  if (child < 0) {
    fprintf(stderr, "orvd-launch: fork: %s\n", strerror(errno));
  } else {
    setpgid(child, child);
    g_child = child;
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  return child;
}

// Waits for orvd, reports how it ended and returns the launcher's status for it; -1 when waiting failed.
int WaitForOrvd(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      fprintf(stderr, "orvd-launch: waitpid: %s\n", strerror(errno));
      return -1;
    }
  }
  g_child = 0;
  if (WIFEXITED(status)) {
    fprintf(stderr, "orvd-launch: orvd exited with status %d\n", WEXITSTATUS(status));
    return WEXITSTATUS(status);
  }
  int signal = WTERMSIG(status);
  fprintf(stderr, "orvd-launch: orvd killed by signal %d (%s)\n", signal, strsignal(signal));
  return 128 + signal;
}

// The pause before a restart; cut short by a stop signal.
void PauseBeforeRestart() {
  auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(kRestartPause).count();
  struct timespec left = {static_cast<time_t>(nanoseconds / 1000000000),
                          static_cast<long>(nanoseconds % 1000000000)};
  while (g_stopSignal == 0 && nanosleep(&left, &left) < 0 && errno == EINTR) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* socketPath = nullptr;
  bool restart = false;
  std::vector<std::string> properties;
  int i = 1;
  for (; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--socket" && i + 1 < argc) {
      socketPath = argv[++i];
    } else if (arg == "--restart") {
      restart = true;
    } else if (arg == "--property" && i + 1 < argc) {
      properties.push_back(argv[++i]);
    } else if (arg == "--") {
      ++i;
      break;
    } else if (arg.rfind("--", 0) == 0) {
      Usage();
    } else {
      break;
    }
  }
  if (socketPath == nullptr || i >= argc) Usage();

  for (const std::string& property : properties) {
    size_t equals = property.find('=');
    if (equals == std::string::npos || equals == 0) Usage();
    setenv(PropertyVariable(property.substr(0, equals)).c_str(), property.substr(equals + 1).c_str(), 1);
  }

  int fd = CreateSocket(socketPath);
  setenv("ANDROID_SOCKET_orvd", std::to_string(fd).c_str(), 1);

  struct sigaction stop = {};
  stop.sa_handler = StopSignal;
  sigaction(SIGINT, &stop, nullptr);
  sigaction(SIGTERM, &stop, nullptr);
  // A report that nobody reads any more (tools/run piped into head) must not end the launcher.
  signal(SIGPIPE, SIG_IGN);

  std::deque<std::chrono::steady_clock::time_point> ends;
  int result = 0;
  for (;;) {
    pid_t child = StartOrvd(argv + i);
    if (child == 0) {
      result = 128 + g_stopSignal;
      break;
    }
    if (child < 0) {
      result = 1;
      break;
    }
    // Without restarts the launcher holds no copy of the socket while orvd runs, as before.
    if (!restart) close(fd);
    result = WaitForOrvd(child);
    if (result < 0) {
      result = 1;
      break;
    }
    if (!restart || g_stopSignal != 0) break;

    auto now = std::chrono::steady_clock::now();
    ends.push_back(now);
    while (now - ends.front() > kRestartWindow) ends.pop_front();
    if (static_cast<int>(ends.size()) >= kRestartLimit) {
      fprintf(stderr, "orvd-launch: orvd ended %d times within %lld s; not starting it again\n", kRestartLimit,
              static_cast<long long>(kRestartWindow.count()));
      break;
    }
    PauseBeforeRestart();
    if (g_stopSignal != 0) {
      result = 128 + g_stopSignal;
      break;
    }
    fprintf(stderr, "orvd-launch: starting orvd again\n");
  }
  if (restart) close(fd);
  RemoveStaleSocket(socketPath);
  return result;
}
