#include "services/messaging/group_chat.h"

#include <string>
#include <vector>

#include "core/builder.h"
#include "core/log.h"
#include "core/stack_request.h"
#include "stack/group_chat.h"

namespace {

// The group-chat builders of 11009 to 11011 write their entry line at the debug priority, whatever logLevel
// says; the conference builder of 19000 keeps the usual verbose one.
constexpr BuilderOpening kGroupChatOpening = {ANDROID_LOG_DEBUG, kInvalidResponseNull};

// Fills a conference's information with its users, in the stack's order. The 11011 record holds these values
// in a ConfInfo, the 19000 record in members of its own, in another order: both come here.
void SetConfInfo(int sessionId, const std::string& state, const std::string& subject, int maxUserCnt,
                 const std::vector<ConfUserInfo>& users, imsCommonStruc::Notify_ImConfInfoUpdated* info) {
  info->set_sessionid(AsWireUint(sessionId));
  info->set_state(state);
  info->set_subject(subject);
  info->set_maxusercnt(AsWireUint(maxUserCnt));  // not compared with the number of users
  info->mutable_users()->Reserve(static_cast<int>(users.size()));
  for (const ConfUserInfo& user : users) {
    imsCommonStruc::ImConfUser* out = info->add_users();
    out->set_entity(user.entity);
    out->set_state(user.state);
    out->set_yourown(user.yourOwn);
    out->set_roles(user.roles);
    out->set_useralias(user.userAlias);
    imsCommonStruc::ImConfUserEndpoint* endpoint = out->mutable_endpoint();
    endpoint->set_entity(user.endpoint.entity);
    endpoint->set_status(user.endpoint.status);
    if (!user.endpoint.disconnectMethod.empty()) endpoint->set_disconnectmethod(user.endpoint.disconnectMethod);
    // Both event messages are always there, empty when the stack has no time; only the time is passed.
    imsCommonStruc::ImConfUserJoiningInfo* joining = endpoint->mutable_joininginfo();
    if (!user.endpoint.joiningInfo.when.empty()) joining->set_when(user.endpoint.joiningInfo.when);
    imsCommonStruc::ImConfUserDisconnectionInfo* disconnection = endpoint->mutable_disconnectioninfo();
    if (!user.endpoint.disconnectionInfo.when.empty()) disconnection->set_when(user.endpoint.disconnectionInfo.when);
  }
}

}  // namespace

void DispatchGroupListSubscribe(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchGroupListSubscribe");
  const imsCommonStruc::Request_RequestGroupListSubscribe& subscribe = request.requestgrouplistsubscribe();
  auto* record = new GroupListSubscribeData(imsCommonStruc::ID_GROUP_LIST_SUBSCRIBE, AsStackInt(subscribe.handle()),
                                            subscribe.subscriptionid(), AsStackInt(subscribe.version()),
                                            subscribe.isincrease());
  ImsSubmit(token, record);
}

void DispatchGroupInfoSubscribe(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchGroupInfoSubscribe");
  const imsCommonStruc::Request_RequestGroupInfoSubscribe& subscribe = request.requestgroupinfosubscribe();
  auto* record = new GroupInfoSubscribeData(imsCommonStruc::ID_GROUP_INFO_SUBSCRIBE, AsStackInt(subscribe.handle()),
                                            subscribe.subscriptionid(), subscribe.uri());
  ImsSubmit(token, record);
}

// The builders set every field, zeros and empty strings included, but the endpoint's disconnection method and
// the two event times, which are set only when not empty.

int NotifyGroupChatSubscribeStatus(imsCommonStruc::Notify& notify, ImsData* record) {
  const GroupChatSubscribeStatusData* data =
      OpenNotify<GroupChatSubscribeStatusData>("NotifyGroupChatSubscribeStatus", notify, record, kGroupChatOpening);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_GroupChatSubscribeStatus* status = notify.mutable_groupchatsubscribestatus();
  status->set_handle(AsWireUint(data->handle));
  status->set_issuccess(data->isSuccess);
  status->set_siperrorcode(AsWireUint(data->sipErrorCode));
  status->set_siperrorphrase(data->sipErrorPhrase);
  status->set_subscriptionid(data->subscriptionId);
  return 0;
}

int NotifyGroupListUpdate(imsCommonStruc::Notify& notify, ImsData* record) {
  const GroupChatListUpdatedData* data =
      OpenNotify<GroupChatListUpdatedData>("NotifyGroupListUpdate", notify, record, kGroupChatOpening);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_GroupChatListUpdated* list = notify.mutable_groupchatlistupdated();
  list->set_version(AsWireUint(data->version));
  list->set_increasemode(data->increaseMode);
  list->mutable_groupchats()->Reserve(static_cast<int>(data->groupChats.size()));
  for (const GroupChatListEntry& entry : data->groupChats) {
    imsCommonStruc::GroupChatInfo* chat = list->add_groupchats();
    chat->set_method(entry.method);
    chat->set_uri(entry.uri);
    chat->set_conversationid(entry.conversationId);
    chat->set_subject(entry.subject);
  }
  return 0;
}

int NotifyGroupInfoUpdate(imsCommonStruc::Notify& notify, ImsData* record) {
  const GroupChatInfoUpdatedData* data =
      OpenNotify<GroupChatInfoUpdatedData>("NotifyGroupInfoUpdate", notify, record, kGroupChatOpening);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_GroupChatInfoUpdated* updated = notify.mutable_groupchatinfoupdated();
  updated->set_uri(data->uri);
  const ConfInfo& info = data->info;
  SetConfInfo(info.sessionId, info.state, info.subject, info.maxUserCnt, info.users, updated->mutable_info());
  return 0;
}

int NotifyImConferenceInfoUpdate(imsCommonStruc::Notify& notify, ImsData* record) {
  const ImConfInfoUpdatedData* data = OpenNotify<ImConfInfoUpdatedData>("NotifyImConferenceInfoUpdate", notify, record);
  if (data == nullptr) return -1;
  SetConfInfo(data->sessionId, data->state, data->subject, data->maxUserCnt, data->users,
              notify.mutable_imconfinfoupdated());
  return 0;
}
