// orvd-launch: plays the part of the platform's init for orvd on a Linux host.
//
//   orvd-launch --socket PATH [--property NAME=VALUE]... [--] ORVD [ARGS...]
//
// Creates the Unix stream socket at PATH with mode 0660 (only its owner and group may connect), passes its
// descriptor to orvd in ANDROID_SOCKET_orvd, runs orvd in a process group of its own, reports how orvd ended
// and exits with orvd's exit status (128 + the signal when a signal ended it). A property given here is
// passed to orvd's property reads through the environment.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

void Usage() {
  fprintf(stderr, "usage: orvd-launch --socket PATH [--property NAME=VALUE]... [--] ORVD [ARGS...]\n");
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

volatile sig_atomic_t g_child = 0;

// orvd runs in a process group of its own, as under init, so the terminal's signals reach only the launcher,
// which hands them on.
void ForwardSignal(int signal) {
  if (g_child > 0) kill(g_child, signal);
}

std::string PropertyVariable(const std::string& name) {
  std::string variable = "HOST_PROP_";
  for (char c : name) variable += (c == '.') ? '_' : c;
  return variable;
}

}  // namespace

int main(int argc, char** argv) {
  const char* socketPath = nullptr;
  std::vector<std::string> properties;
  int i = 1;
  for (; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--socket" && i + 1 < argc) {
      socketPath = argv[++i];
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

  pid_t child = fork();
  if (child < 0) {
    fprintf(stderr, "orvd-launch: fork: %s\n", strerror(errno));
    return 1;
  }
  if (child == 0) {
    setpgid(0, 0);
    execv(argv[i], argv + i);
    fprintf(stderr, "orvd-launch: exec %s: %s\n", argv[i], strerror(errno));
    _exit(127);
  }
  setpgid(child, child);
  close(fd);
  g_child = child;
  struct sigaction forward = {};
  forward.sa_handler = ForwardSignal;
  sigaction(SIGINT, &forward, nullptr);
  sigaction(SIGTERM, &forward, nullptr);

  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      fprintf(stderr, "orvd-launch: waitpid: %s\n", strerror(errno));
      return 1;
    }
  }
  RemoveStaleSocket(socketPath);
  if (WIFEXITED(status)) {
    fprintf(stderr, "orvd-launch: orvd exited with status %d\n", WEXITSTATUS(status));
    return WEXITSTATUS(status);
  }
  int signal = WTERMSIG(status);
  fprintf(stderr, "orvd-launch: orvd killed by signal %d (%s)\n", signal, strsignal(signal));
  return 128 + signal;
}
