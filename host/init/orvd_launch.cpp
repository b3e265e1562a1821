// orvd-launch: plays the part of the platform's init for orvd on a Linux host.
//
//   orvd-launch --socket PATH [--restart] [--property NAME=VALUE]... [--] ORVD [ARGS...]
//
// Creates the Unix stream socket at PATH with mode 0660 (only its owner and group may connect), passes its
// descriptor to orvd in ANDROID_SOCKET_orvd, runs orvd in a process group of its own, reports how orvd ended
// and exits with orvd's exit status (128 + the signal when a signal ended it; 1 when the guard, below, ended
// first). A property given here is passed to orvd's property reads through the environment. Whatever signals
// its parent left blocked or ignored, it starts as init starts a service, with none, and so does orvd.
//
// With --restart it does what init does for a service that ends: it starts orvd again, on the same listening
// socket (a client connecting meanwhile waits in its backlog), after a short pause; after several ends within
// a few seconds it gives up, says so and exits with the last status. SIGINT, SIGTERM and SIGHUP (the terminal
// closed) end orvd and the launcher, restart or not: the launcher hands the signal on to orvd. It hands it on
// by pid, which is safe because orvd is reaped only once its pidfd (below) shows that it has ended, and then
// with these signals blocked until g_child is cleared: until orvd is reaped its pid cannot be another
// process's, so the handler reaches orvd or its remains, and after the clearing it signals nothing.
//
// orvd never outlives the launcher, however the launcher ends, SIGKILL included. orvd cannot see to that
// itself: its start-up changes its user, which clears a parent-death signal, and it has no signal handler.
// So before anything else the launcher starts a guard, a copy of itself that is not its child (orvd stays
// the launcher's one child) and that runs in a process group of its own: neither the launcher's group (a
// terminal's signals, or a shell killing the launcher's job, must not take it) nor orvd's (the event loop's
// failure kills orvd's group). The guard keeps the launcher's user, and with it the right to signal orvd; it
// ignores what a terminal or a plain kill sends (SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, the stop signals
// but SIGSTOP), so that it ends only after the launcher. Besides the standard descriptors it holds only its
// end of a socket pair with the launcher: it exists before the listening socket does, so it never holds that.
//
// For every orvd it starts, the launcher opens a pidfd on its new child, keeps it, and sends a copy to the
// guard over the pair before orvd may exec: the child waits on a pipe for the launcher's word, and ends
// without exec when the launcher is gone first. A pidfd names one process, so a pid reused after orvd ended
// is never hit, and one whose orvd has ended signals nothing. The pair and the pipe are close-on-exec, so
// orvd holds neither: a copy of the launcher's end in orvd would keep the pair open after the launcher had
// gone. When the pair reaches its end of file the launcher has gone: the guard sends SIGKILL through the last
// pidfd it received, waits until that orvd has ended, and ends. With orvd gone, and the launcher's own copy
// of the socket (held with --restart) gone with the launcher, nothing holds the listening socket and a
// client's connect is refused. On its own way out (every exit, after orvd has been waited for) the launcher
// shuts its side of the pair and waits until the guard has ended.
//
// The guard can still end first (SIGKILL by hand, the OOM killer), and orvd must not run on unguarded. So
// while orvd runs the launcher waits with poll() on its pidfd on orvd and on its end of the pair together:
// the guard never sends, so the pair shows something (its end of file) only when the guard has gone. The
// launcher then says so, ends orvd as on SIGTERM (it sends orvd SIGTERM), waits for it, reports how it ended
// and exits with status 1, with --restart too. The pause before a restart is a poll on the pair as well: a
// guard gone by then or meanwhile gets the same line, nothing more is started, and the status is 1. When
// orvd's end and the guard's are seen at once, orvd's is taken first, so the guard's is seen in that pause
// (without --restart the launcher then exits with orvd's status, orvd having ended anyway).
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <ctime>
#include <deque>
#include <unistd.h>
#include <vector>

namespace {

// The two pidfd calls go straight to the kernel. The <sys/pidfd.h> of Debian 12's first C library declares
// them without C linkage, so that a C++ program built against it asks the linker for names nobody defines.
int PidfdOpen(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0u)); }

int PidfdSendSignal(int pidfd, int signal) {
  return static_cast<int>(syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0u));
}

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

// The running orvd, until it has been reaped; 0 when none runs. g_childPidfd is the launcher's own pidfd on
// it (-1 when none runs), on which it waits for orvd's end.
volatile sig_atomic_t g_child = 0;
int g_childPidfd = -1;
volatile sig_atomic_t g_stopSignal = 0;

// orvd runs in a process group of its own, as under init, so the terminal's signals (a hang-up included)
// reach only the launcher, which hands them on and then starts nothing more.
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t StopSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kStopSignals) sigaddset(&set, signal);
  return set;
}

void UnblockEverySignal() {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

// Signals orvd by pid, which is safe: g_child is cleared with the stop signals held back, right after orvd
// has been reaped, so until then the pid is orvd's (or its remains').
void StopSignal(int signal) {
  int error = errno;
  g_stopSignal = signal;
  if (g_child > 0) kill(g_child, signal);
  errno = error;
}

// The launcher's end of the socket pair with the guard (see the top of this file); -1 until it runs.
int g_guardChannel = -1;

void ReportGuardGone() {
  fprintf(stderr, "orvd-launch: the guard has ended; orvd does not run without it\n");
}

// Receives one pidfd from the launcher into *pidfd (left alone for a message without one). Returns what
// recvmsg returned: 0 at the end of file.
ssize_t ReceivePidfd(int channel, int* pidfd) {
  char byte;
  struct iovec data = {&byte, 1};
  alignas(struct cmsghdr) char control[CMSG_SPACE(sizeof(int))];
  struct msghdr message = {};
  message.msg_iov = &data;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  ssize_t received = recvmsg(channel, &message, MSG_CMSG_CLOEXEC);
  struct cmsghdr* header = received > 0 ? CMSG_FIRSTHDR(&message) : nullptr;
  if (header != nullptr && header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_RIGHTS &&
      header->cmsg_len == CMSG_LEN(sizeof(int))) {
    memcpy(pidfd, CMSG_DATA(header), sizeof(int));
  }
  return received;
}

// The guard's life: it follows each orvd through its pidfd until the launcher has gone, then ends the last.
[[noreturn]] void RunGuard(int channel) {
  prctl(PR_SET_NAME, "orvd-guard", 0, 0, 0);
  for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU}) {
    ::signal(signal, SIG_IGN);
  }
  int orvd = -1;
  for (;;) {
    int pidfd = -1;
    ssize_t received = ReceivePidfd(channel, &pidfd);
    if (received < 0 && errno == EINTR) continue;
    if (received <= 0) break;
    if (pidfd >= 0) {
      // The launcher starts an orvd only once the one before has ended.
      if (orvd >= 0) close(orvd);
      orvd = pidfd;
    }
  }
  if (orvd >= 0) {
    if (PidfdSendSignal(orvd, SIGKILL) == 0) {
      // Readable once the process has ended.
      struct pollfd ended = {orvd, POLLIN, 0};
      while (poll(&ended, 1, -1) < 0 && errno == EINTR) {
      }
    } else if (errno != ESRCH) {
      fprintf(stderr, "orvd-launch: guard: cannot end orvd: %s\n", strerror(errno));
    }
  }
  _exit(0);
}

// Shuts the launcher's side of the pair and waits until the guard has ended (its end then closes).
void StopGuard() {
  if (g_guardChannel < 0) return;
  shutdown(g_guardChannel, SHUT_WR);
  char byte;
  while (recv(g_guardChannel, &byte, 1, 0) < 0 && errno == EINTR) {
  }
  close(g_guardChannel);
  g_guardChannel = -1;
}

// Starts the guard, the grandchild of a process that ends at once, so that orvd stays the launcher's one
// child; false when it could not be started.
bool StartGuard() {
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) < 0) {
    fprintf(stderr, "orvd-launch: socketpair: %s\n", strerror(errno));
    return false;
  }
  pid_t middle = fork();
  if (middle == 0) {
    close(pair[0]);
    pid_t guard = fork();
    if (guard == 0) {
      setpgid(0, 0);
      RunGuard(pair[1]);
    }
    if (guard < 0) fprintf(stderr, "orvd-launch: fork: %s\n", strerror(errno));
    _exit(guard < 0 ? 1 : 0);
  }
  close(pair[1]);
  bool started = false;
  if (middle < 0) {
    fprintf(stderr, "orvd-launch: fork: %s\n", strerror(errno));
  } else {
    int status;
    pid_t waited;
    while ((waited = waitpid(middle, &status, 0)) < 0 && errno == EINTR) {
    }
    started = waited == middle && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  if (!started) {
    fprintf(stderr, "orvd-launch: the guard did not start; orvd is not started without it\n");
    close(pair[0]);
    return false;
  }
  g_guardChannel = pair[0];
  atexit(StopGuard);
  return true;
}

// Sends the guard a copy of the launcher's pidfd on its child; false when it could not.
bool HandToGuard(int pidfd) {
  char byte = 0;
  struct iovec data = {&byte, 1};
  alignas(struct cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  struct msghdr message = {};
  message.msg_iov = &data;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  struct cmsghdr* header = CMSG_FIRSTHDR(&message);
  header->cmsg_level = SOL_SOCKET;
  header->cmsg_type = SCM_RIGHTS;
  header->cmsg_len = CMSG_LEN(sizeof(int));
  memcpy(CMSG_DATA(header), &pidfd, sizeof(int));
  ssize_t sent;
  while ((sent = sendmsg(g_guardChannel, &message, MSG_NOSIGNAL)) < 0 && errno == EINTR) {
  }
  if (sent < 0) {
    fprintf(stderr, "orvd-launch: cannot hand orvd to its guard: %s\n", strerror(errno));
    return false;
  }
  return true;
}

std::string PropertyVariable(const std::string& name) {
  std::string variable = "HOST_PROP_";
  for (char c : name) variable += (c == '.') ? '_' : c;
  return variable;
}

// Forks and execs orvd and returns its pid: -1 when it could not be started, 0 when a stop signal had come
// first (or came meanwhile and ended the child before exec) and nothing was started. The stop signals are held
// back until g_child names the new process, so that one arriving meanwhile reaches it. The new process execs
// orvd only once the guard has its pidfd. The pidfd is opened on the child before it has been waited for, so
// that it names that child, and the launcher keeps it in g_childPidfd.
pid_t StartOrvd(char** orvdArgv) {
  sigset_t stopSignals = StopSignalSet(), previous;
  sigprocmask(SIG_BLOCK, &stopSignals, &previous);
  if (g_stopSignal != 0) {
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return 0;
  }
  int go[2];
  if (pipe2(go, O_CLOEXEC) < 0) {
    fprintf(stderr, "orvd-launch: pipe: %s\n", strerror(errno));
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return -1;
  }
  pid_t child = fork();
  if (child == 0) {
    // orvd starts as init starts a service: every disposition at its default (the launcher changed only
    // these; its start set the rest so) and no signal blocked.
    for (int signal : kStopSignals) ::signal(signal, SIG_DFL);
    signal(SIGPIPE, SIG_DFL);
    UnblockEverySignal();
    setpgid(0, 0);
    close(go[1]);
    // The end of file instead of the word: the launcher is gone before the guard knew of this process.
    char word;
    ssize_t got;
    while ((got = read(go[0], &word, 1)) < 0 && errno == EINTR) {
    }
    if (got != 1) _exit(127);
    execv(orvdArgv[0], orvdArgv);
    fprintf(stderr, "orvd-launch: exec %s: %s\n", orvdArgv[0], strerror(errno));
    _exit(127);
  }
  close(go[0]);
  if (child < 0) {
    fprintf(stderr, "orvd-launch: fork: %s\n", strerror(errno));
    close(go[1]);
  } else {
    setpgid(child, child);
    int pidfd = PidfdOpen(child);
    if (pidfd < 0) fprintf(stderr, "orvd-launch: pidfd_open: %s\n", strerror(errno));
    bool guarded = pidfd >= 0 && HandToGuard(pidfd) && write(go[1], "", 1) == 1;
    close(go[1]);
    if (guarded) {
      g_child = child;
      g_childPidfd = pidfd;
    } else {
      // Not guarded: the pipe closed without the word, so it ends without exec.
      if (pidfd >= 0) close(pidfd);
      while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
      }
      child = -1;
    }
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  // A stop signal sent to the launcher's process group (a Ctrl-C) before the child had moved to a group of
  // its own ended the child before exec, and with it the word: nothing was started, and the launcher ends as
  // that signal asks, now that it has been taken.
  if (child < 0 && g_stopSignal != 0) return 0;
  return child;
}

// Waits for orvd, reports how it ended and returns the launcher's status for it; -1 when waiting failed.
// While orvd runs it watches the guard too: when the guard has gone it says so, ends orvd as on SIGTERM, goes
// on waiting and sets *guardGone.
int WaitForOrvd(pid_t child, bool* guardGone) {
  // The pidfd is readable once orvd has ended. The guard never sends, so its end of the pair shows something
  // (the end of file, POLLHUP) only when the guard has gone.
  struct pollfd watched[2] = {{g_childPidfd, POLLIN, 0}, {g_guardChannel, POLLIN, 0}};
  nfds_t count = 2;
  for (;;) {
    if (poll(watched, count, -1) < 0) {
      // A stop signal, which StopSignal has handed on to orvd.
      if (errno == EINTR) continue;
      fprintf(stderr, "orvd-launch: poll: %s\n", strerror(errno));
      return -1;
    }
    // orvd's end is taken first when both are seen at once: the pause before a restart sees the guard's.
    if (watched[0].revents != 0) break;
    if (count == 2 && watched[1].revents != 0) {
      ReportGuardGone();
      *guardGone = true;
      if (PidfdSendSignal(g_childPidfd, SIGTERM) < 0) {
        fprintf(stderr, "orvd-launch: cannot end orvd: %s\n", strerror(errno));
      }
      // The pair would show its end on every poll from now on.
      count = 1;
    }
  }
  // orvd has ended but has not been reaped, so its pid is nobody else's yet. It is reaped with the stop
  // signals held back and g_child cleared before they are let through: StopSignal signals orvd's remains
  // before, and nothing after.
  sigset_t stopSignals = StopSignalSet(), previous;
  sigprocmask(SIG_BLOCK, &stopSignals, &previous);
  int status = 0;
  pid_t waited;
  while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
  }
  int error = errno;
  g_child = 0;
  close(g_childPidfd);
  g_childPidfd = -1;
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  if (waited < 0) {
    fprintf(stderr, "orvd-launch: waitpid: %s\n", strerror(error));
    return -1;
  }
  if (WIFEXITED(status)) {
    fprintf(stderr, "orvd-launch: orvd exited with status %d\n", WEXITSTATUS(status));
    return WEXITSTATUS(status);
  }
  int signal = WTERMSIG(status);
  fprintf(stderr, "orvd-launch: orvd killed by signal %d (%s)\n", signal, strsignal(signal));
  return 128 + signal;
}

// The pause before a restart, spent watching the guard; cut short by a stop signal. Returns false, at once,
// when the guard has gone.
bool PauseBeforeRestart() {
  auto end = std::chrono::steady_clock::now() + kRestartPause;
  // Held back but inside ppoll, so that one arriving after the check below still cuts the pause short.
  sigset_t stopSignals = StopSignalSet(), previous;
  sigprocmask(SIG_BLOCK, &stopSignals, &previous);
  bool guarded = true;
  while (g_stopSignal == 0) {
    auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    struct timespec timeout = {static_cast<time_t>(left.count() / 1000000000),
                               static_cast<long>(left.count() % 1000000000)};
    struct pollfd channel = {g_guardChannel, POLLIN, 0};
    int ready = ppoll(&channel, 1, &timeout, &previous);
    if (ready > 0) {
      guarded = false;
      break;
    }
    if (ready == 0) break;
    if (errno != EINTR) {
      fprintf(stderr, "orvd-launch: poll: %s\n", strerror(errno));
      break;
    }
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  return guarded;
}

// Init starts a service with no signal blocked and every disposition at its default; the launcher's parent
// may have left it otherwise. SIGCHLD ignored would leave its children unwaitable, a stop signal blocked would
// never reach its handler, and orvd would inherit both the mask and what is ignored. Run first, before the
// launcher arranges its own signals. Of the dispositions only "ignored" survives exec, so only that is undone:
// a handler found here was installed by this program's own runtime (a sanitizer's). A stop signal that was
// pending while blocked ends the launcher here.
void StartAsInitStartsAService() {
  for (int signal = 1; signal < NSIG; ++signal) {
    struct sigaction current = {};
    // Fails for the real-time signals that the C library keeps for itself, which are never ignored.
    if (sigaction(signal, nullptr, &current) < 0 || current.sa_handler != SIG_IGN) continue;
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(signal, &byDefault, nullptr);
  }
  UnblockEverySignal();
}

}  // namespace

int main(int argc, char** argv) {
  StartAsInitStartsAService();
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

  // Before the listening socket exists, so that the guard never holds it.
  if (!StartGuard()) return 1;
  int fd = CreateSocket(socketPath);
  setenv("ANDROID_SOCKET_orvd", std::to_string(fd).c_str(), 1);

  struct sigaction stop = {};
  stop.sa_handler = StopSignal;
  for (int signal : kStopSignals) sigaction(signal, &stop, nullptr);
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
    bool guardGone = false;
    result = WaitForOrvd(child, &guardGone);
    if (result < 0 || guardGone) {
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
    if (!PauseBeforeRestart()) {
      ReportGuardGone();
      result = 1;
      break;
    }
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
