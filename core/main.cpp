// orvd: the IMS service daemon. It becomes the system user, starts its dispatch thread, registers with the IMS
// stack, listens on the socket that init created, and then serves binder on the main thread.
#include <binder/IPCThreadState.h>
#include <binder/ProcessState.h>

#include "core/dispatch_thread.h"
#include "core/startup.h"

int main() {
  SwitchUser();
  ImsStartEventLoop();
  ImsRegister();

  android::sp<android::ProcessState> process(android::ProcessState::self());
  process->startThreadPool();
  process.clear();
  android::IPCThreadState::self()->joinThreadPool(true);
  return 0;
}
