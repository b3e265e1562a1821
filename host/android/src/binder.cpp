#include <binder/IPCThreadState.h>
#include <binder/ProcessState.h>

#include <unistd.h>

namespace android {

sp<ProcessState> ProcessState::self() {
  static ProcessState* state = new ProcessState;
  return state;
}

void ProcessState::startThreadPool() {}

IPCThreadState* IPCThreadState::self() {
  static IPCThreadState* state = new IPCThreadState;
  return state;
}

void IPCThreadState::joinThreadPool(bool /*isMain*/) {
  // pause() returns only when a caught signal was handled; the daemon catches none, so this never spins.
  for (;;) pause();
}

}  // namespace android
