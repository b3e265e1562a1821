// Host stand-in for the binder thread state.
#pragma once

namespace android {

class IPCThreadState {
 public:
  static IPCThreadState* self();
  // Serves binder on the calling thread. On this host there is nothing to serve: the call blocks for the life
  // of the process without waking.
  void joinThreadPool(bool isMain = true);

 private:
  IPCThreadState() = default;
};

}  // namespace android
