#include "core/startup.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cutils/multiuser.h>
#include <cutils/properties.h>
#include <sys/capability.h>

#include "core/callbacks.h"
#include "core/client.h"
#include "core/command_table.h"
#include "core/dispatch_thread.h"
#include "core/event_loop.h"
#include "core/log.h"
#include "core/notify_table.h"
#include "stack/VyxIms.h"

VyxIms* g_imsStack = nullptr;

namespace {

IMS_Env g_imsEnv = {IMS_onResponse, IMS_onNotify};
int g_registered = 0;

constexpr const char* kSocketName = "orvd";
constexpr int kListenBacklog = 4;

// The descriptor named by ANDROID_SOCKET_orvd, or -1 when it is missing or out of range. Text without leading
// digits converts to 0. A number beyond int is out of range, as it is for the 32-bit strtol of the device.
int SocketFromEnvironment() {
  char name[64];
  snprintf(name, sizeof name, "ANDROID_SOCKET_%s", kSocketName);
  const char* value = getenv(name);
  if (value == nullptr) return -1;
  errno = 0;
  long fd = strtol(value, nullptr, 10);
  if (errno != 0 || fd < INT_MIN || fd > INT_MAX) return -1;
  return static_cast<int>(fd);
}

}  // namespace

void SwitchUser() {
  prctl(PR_SET_KEEPCAPS, 1, 0, 0, 0);

  char value[PROPERTY_VALUE_MAX];
  property_get(kCurrentUserProperty, value, "0");
  int user = atoi(value);

  uid_t uid = multiuser_get_uid(static_cast<userid_t>(user), kSystemAppId);
  if (setuid(uid) != 0) {
    IMS_LOGE("Failed to switch to user %u errno: %d", static_cast<unsigned int>(uid), errno);
    exit(-1);
  }

  struct __user_cap_header_struct header;
  struct __user_cap_data_struct data;
  header.version = _LINUX_CAPABILITY_VERSION_1;  // 0x19980330, the 32-bit layout
  header.pid = 0;
  data.effective = kCapabilityMask;
  data.permitted = kCapabilityMask;
  data.inheritable = 0;
  // A refusal only leaves the process with fewer capabilities.
  capset(&header, &data);
}

void ImsRegister() {
  if (g_registered) {
    IMS_LOGE("ImsRegister has been called more than once.");
    IMS_LOGE("Subsequent call ignored");
    return;
  }
  // The stack may call back on its own threads from Init on, and the callbacks search both maps. The dispatch
  // thread loads them before it reports ready; without one (its creation failed), they are loaded here, and
  // the dispatch thread started below finds them loaded.
  if (!ImsEventLoopReady()) {
    LoadCommandMap();
    LoadNotifyMap();
  }
  g_imsStack = VyxIms::GetInstance();
  if (g_imsStack->Init(&g_imsEnv) < 0) {
    IMS_LOGE("Ims Stack init failed");
    exit(-1);
  }
  g_registered = 1;

  if (!ImsEventLoopReady()) ImsStartEventLoop();

  int fd = SocketFromEnvironment();
  g_listenFd = fd;
  if (fd < 0) {
    IMS_LOGE("Failed to get socket");
    exit(-1);
  }
  int result = listen(fd, kListenBacklog);
  int listenErrno = errno;
  ImsEventSet(&g_listenEvent, fd, false, ProcessListenCallback, nullptr);
  if (result < 0) {
    IMS_LOGE("Failed to listen on control socket '%d':%s", fd, strerror(listenErrno));
    exit(-1);
  }
  ImsEventAdd(&g_listenEvent);
  ImsWakeEventLoop();
}
