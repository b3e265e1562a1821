// Group chat lists and conference information: the subscriptions to the list of group chats and to one group
// chat's information down to the stack; the subscriptions' outcome, list updates, a group chat's information
// and a conference's information up to the framework. Every value passes as the stack or the framework gave it.
#pragma once

#include <cstdint>

#include "core/command_table.h"
#include "core/notify_table.h"

// Request 560: subscribe to the list of group chats; answered by the general response.
void DispatchGroupListSubscribe(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 561: subscribe to the information of one group chat; answered by the general response.
void DispatchGroupInfoSubscribe(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);

// Notification 11009: the outcome of a group-chat subscription.
int NotifyGroupChatSubscribeStatus(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 11010: the list of group chats.
int NotifyGroupListUpdate(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 11011: the information of one group chat, with its users.
int NotifyGroupInfoUpdate(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 19000: the information of a conference, with its users.
int NotifyImConferenceInfoUpdate(imsCommonStruc::Notify& notify, ImsData* record);
