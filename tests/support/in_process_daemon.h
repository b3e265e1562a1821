// The daemon's own event loop, intake, callbacks and framing, started once in this test process on a real
// Unix socket, with one connected client. The client stays connected until the process ends: its close would
// end the process through the daemon's close path.
#pragma once

#include <cstdint>
#include <string>

#include "imsCommonStruc.pb.h"
#include "tests/support/client.h"

class InProcessDaemon {
 public:
  // Starts the daemon and connects the client on first use.
  static InProcessDaemon& Get();
  // Whether Get() has started it already in this process.
  static bool Started();

  int clientFd() const { return clientFd_; }

  bool Send(const imsCommonStruc::Request& request, uint32_t token) {
    return WriteAll(clientFd_, Record(RequestBody(request, token)));
  }
  bool SendBytes(const std::string& bytes) { return WriteAll(clientFd_, bytes); }
  bool Read(Frame* frame, int timeoutMs = 5000) { return ReadFrame(clientFd_, frame, timeoutMs); }
  bool Quiet(int timeoutMs = 200) { return NothingArrives(clientFd_, timeoutMs); }

  // Reads frames until none arrives for a short while: leaves the client's side empty.
  void Drain();

 private:
  InProcessDaemon();
  int clientFd_ = -1;
  std::string directory_;
};
