// Host stand-in for the binder process state. There is no binder driver on this host: the thread pool starts
// no threads.
#pragma once

#include <utils/StrongPointer.h>

namespace android {

class ProcessState {
 public:
  static sp<ProcessState> self();
  void startThreadPool();

 private:
  ProcessState() = default;
};

}  // namespace android
