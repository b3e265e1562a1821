// Records of group chat lists and conference information: the two subscriptions the group-chat handlers build
// for the stack, and the events the stack hands the group-chat builders with the structures inside them.
#pragma once

#include <string>
#include <vector>

#include "ImsData.h"

// Request 560: subscribe to the list of the user's group chats. The daemon's own record; the stack reads it
// by layout.
class GroupListSubscribeData : public ImsData {
 public:
  GroupListSubscribeData(int recordId, int handle_, const std::string& subscriptionId_, int version_,
                         bool isIncrease_)
      : ImsData(recordId), handle(handle_), subscriptionId(subscriptionId_), version(version_),
        isIncrease(isIncrease_) {}
  ~GroupListSubscribeData() override {}

  int handle;
  std::string subscriptionId;
  int version;
  bool isIncrease;
};

// Request 561: subscribe to the information of one group chat. The daemon's own record.
class GroupInfoSubscribeData : public ImsData {
 public:
  GroupInfoSubscribeData(int recordId, int handle_, const std::string& subscriptionId_, const std::string& uri_)
      : ImsData(recordId), handle(handle_), subscriptionId(subscriptionId_), uri(uri_) {}
  ~GroupInfoSubscribeData() override {}

  int handle;
  std::string subscriptionId;
  std::string uri;
};

// Notification 11009: the outcome of a group-chat subscription.
class GroupChatSubscribeStatusData : public ImsData {
 public:
  GroupChatSubscribeStatusData(int recordId, int handle, bool isSuccess, int sipErrorCode,
                               const std::string& sipErrorPhrase, const std::string& subscriptionId);
  ~GroupChatSubscribeStatusData() override;

  int handle;
  bool isSuccess;
  int sipErrorCode;
  std::string sipErrorPhrase;
  std::string subscriptionId;
};

// One group chat of the list.
class GroupChatListEntry {
 public:
  GroupChatListEntry(const std::string& method, const std::string& uri, const std::string& conversationId,
                     const std::string& subject);

  std::string method;
  std::string uri;
  std::string conversationId;
  std::string subject;
};

// Notification 11010: the list of group chats. The stack keeps the subscription's handle and id ahead of the
// list; the daemon does not read them.
class GroupChatListUpdatedData : public ImsData {
 public:
  GroupChatListUpdatedData(int recordId, int handle, const std::string& subscriptionId, int version,
                           bool increaseMode, const std::vector<GroupChatListEntry>& groupChats);
  ~GroupChatListUpdatedData() override;

  int handle;                  // not read by the daemon
  std::string subscriptionId;  // not read by the daemon
  int version;
  bool increaseMode;
  std::vector<GroupChatListEntry> groupChats;
};

// The time of a joining or a disconnection. The stack also keeps why and by whom; the daemon reads the time
// alone.
class ConfEventInfo {
 public:
  ConfEventInfo(const std::string& when, const std::string& reason, const std::string& by);

  std::string when;
  std::string reason;  // not read by the daemon
  std::string by;      // not read by the daemon
};

// The endpoint through which a user takes part.
class ConfEndpointInfo {
 public:
  ConfEndpointInfo(const std::string& entity, const std::string& status, const std::string& disconnectMethod,
                   const ConfEventInfo& joiningInfo, const ConfEventInfo& disconnectionInfo);

  std::string entity;
  std::string status;
  std::string disconnectMethod;
  ConfEventInfo joiningInfo;
  ConfEventInfo disconnectionInfo;
};

// One user of a conference. Its roles come before its endpoint here, unlike in the notification.
class ConfUserInfo {
 public:
  ConfUserInfo(const std::string& entity, const std::string& state, bool yourOwn, const std::string& roles,
               const ConfEndpointInfo& endpoint, const std::string& userAlias);

  std::string entity;
  std::string state;
  bool yourOwn;
  std::string roles;
  ConfEndpointInfo endpoint;
  std::string userAlias;
};

// The information of a group chat: its subject comes before the user count and the users.
class ConfInfo {
 public:
  ConfInfo(int sessionId, const std::string& state, const std::string& subject, int maxUserCnt,
           const std::vector<ConfUserInfo>& users);

  int sessionId;
  std::string state;
  std::string subject;
  int maxUserCnt;
  std::vector<ConfUserInfo> users;
};

// Notification 11011: the information of one group chat, held by value.
class GroupChatInfoUpdatedData : public ImsData {
 public:
  GroupChatInfoUpdatedData(int recordId, const std::string& uri, const ConfInfo& info);
  ~GroupChatInfoUpdatedData() override;

  std::string uri;
  ConfInfo info;
};

// Notification 19000: the information of a conference. Its subject comes after the user count and the users,
// unlike in ConfInfo.
class ImConfInfoUpdatedData : public ImsData {
 public:
  ImConfInfoUpdatedData(int recordId, int sessionId, const std::string& state, int maxUserCnt,
                        const std::vector<ConfUserInfo>& users, const std::string& subject);
  ~ImConfInfoUpdatedData() override;

  int sessionId;
  std::string state;
  int maxUserCnt;
  std::vector<ConfUserInfo> users;
  std::string subject;
};
