// Start-up on the main thread: the change of user, the registration with the IMS stack and the listening
// socket that init created.
#pragma once

class VyxIms;

// The stack instance, set once by ImsRegister before any client can connect; request handlers call it.
extern VyxIms* g_imsStack;

// Property that names the Android user whose system user the daemon becomes.
constexpr const char* kCurrentUserProperty = "sys.ims.current_uid";
// The system app id within an Android user.
constexpr unsigned int kSystemAppId = 1000;
// CAP_CHOWN, CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_SETUID, CAP_NET_ADMIN, CAP_NET_RAW, CAP_SYS_ADMIN.
constexpr unsigned int kCapabilityMask = 0x203087;

// Becomes the system user of the current Android user, keeping kCapabilityMask. Ends the process with -1
// when the user id cannot be changed.
void SwitchUser();
// Initialises the stack (once only), then listens on the socket named by ANDROID_SOCKET_orvd and watches it.
// Ends the process with -1 when the stack cannot start or the socket cannot be had.
void ImsRegister();
