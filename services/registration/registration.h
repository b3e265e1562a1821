// Registration and authentication: register and deregister, answer AKA challenges, choose the preferred
// identity, report network suspension, remove a TCP client socket; and the stack's registration status, AKA
// challenge, subscription and registration-information events. Every request is answered by the general
// response.
#pragma once

#include <cstdint>

#include "core/command_table.h"
#include "core/notify_table.h"

// Request 104: the registration set-up, lists in the framework's order.
void DispatchRegistration(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 105: the AKA response with the handle and receive-manager value of the challenge it answers.
void DispatchUpdateAkaResp(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 107: the public user identity to prefer.
void DispatchSetPreferredImpu(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 108: network suspended or back.
void DispatchNetworkSuspended(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 1300: remove the user agent's TCP client socket.
void DispatchDeleteTcpClientSocket(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);

// Fills RegistrationStatus from a RegiStatusData record; `builderName` is the name its log lines carry.
int PrepareNotifyRegistrationStatus(const char* builderName, imsCommonStruc::Notify& notify, ImsData* record);
// Notification 10001: the registration state.
int NotifyRegiStatus(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 10023: the stack's access-network update, reported as a registration state.
int NotifyStackUpdatePaniNoti(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 10002: an AKA challenge.
int NotifyRegiAuth(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 10013: the outcome of a subscription.
int NotifySubscribeStatus(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 10007: the registration information of the user's contacts, contacts in the stack's order.
int NotifyRegInfoChanged(imsCommonStruc::Notify& notify, ImsData* record);
