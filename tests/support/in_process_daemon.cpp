/*
 * Brings up the event loop inside the test process and connects one client to it over a Unix
 * socket in a temporary directory. The order matters: the socket is bound and its descriptor
 * published in the environment before the loop starts, and the constructor returns only once the
 * daemon reports a client.
 */
#include "tests/support/in_process_daemon.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "core/client.h"
#include "core/dispatch_thread.h"
#include "core/startup.h"
#include "vyx_test.h"

namespace {
InProcessDaemon* g_daemon = nullptr;
}  // namespace

InProcessDaemon& InProcessDaemon::Get() {
  // Never deleted, so the client's descriptor stays open until the process ends.
  if (g_daemon == nullptr) g_daemon = new InProcessDaemon;
  return *g_daemon;
}

bool InProcessDaemon::Started() { return g_daemon != nullptr; }

InProcessDaemon::InProcessDaemon() {
  char pattern[] = "/tmp/orvd-road-XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp");
  directory_ = pattern;
  std::string path = directory_ + "/orvd";

  struct sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  // Copies at most one byte less than the array holds; the zeroed structure supplies the
  // terminator.
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  int listenFd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (listenFd < 0 || bind(listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0) {
    throw std::runtime_error("bind " + path);
  }
  setenv("ANDROID_SOCKET_orvd", std::to_string(listenFd).c_str(), 1);

  ImsStartEventLoop();
  ImsRegister();

  clientFd_ = socket(AF_UNIX, SOCK_STREAM, 0);
  if (clientFd_ < 0 || connect(clientFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0) {
    throw std::runtime_error("connect " + path);
  }
  // Frames sent before the daemon has accepted would be dropped: wait until it has.
  for (int i = 0; i < 500 && ImsClientFd() < 0; ++i) usleep(10 * 1000);
  if (ImsClientFd() < 0) throw std::runtime_error("the daemon did not accept its client");
  // An established connection no longer needs the path, and the directory must be empty before
  // rmdir can remove it.
  unlink(path.c_str());
  rmdir(directory_.c_str());
}

void InProcessDaemon::Drain() {
  Frame frame;
  // The 200 ms limit applies to each frame afresh; an error or end of stream also stops the loop.
  while (Read(&frame, 200)) {
  }
}
