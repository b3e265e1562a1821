// The stand-in's side of group chat lists and conference information: the records and structures, the
// answers to requests 560 and 561, and a sample of each of their notifications.
#include <string>
#include <vector>

#include "host/vyx-ims/stand_in.h"
#include "stack/group_chat.h"
#include "vyx_test.h"

GroupChatSubscribeStatusData::GroupChatSubscribeStatusData(int recordId, int handle_, bool isSuccess_,
                                                           int sipErrorCode_, const std::string& sipErrorPhrase_,
                                                           const std::string& subscriptionId_)
    : ImsData(recordId), handle(handle_), isSuccess(isSuccess_), sipErrorCode(sipErrorCode_),
      sipErrorPhrase(sipErrorPhrase_), subscriptionId(subscriptionId_) {}
GroupChatSubscribeStatusData::~GroupChatSubscribeStatusData() {}

GroupChatListEntry::GroupChatListEntry(const std::string& method_, const std::string& uri_,
                                       const std::string& conversationId_, const std::string& subject_)
    : method(method_), uri(uri_), conversationId(conversationId_), subject(subject_) {}

GroupChatListUpdatedData::GroupChatListUpdatedData(int recordId, int handle_, const std::string& subscriptionId_,
                                                   int version_, bool increaseMode_,
                                                   const std::vector<GroupChatListEntry>& groupChats_)
    : ImsData(recordId), handle(handle_), subscriptionId(subscriptionId_), version(version_),
      increaseMode(increaseMode_), groupChats(groupChats_) {}
GroupChatListUpdatedData::~GroupChatListUpdatedData() {}

ConfEventInfo::ConfEventInfo(const std::string& when_, const std::string& reason_, const std::string& by_)
    : when(when_), reason(reason_), by(by_) {}

ConfEndpointInfo::ConfEndpointInfo(const std::string& entity_, const std::string& status_,
                                   const std::string& disconnectMethod_, const ConfEventInfo& joiningInfo_,
                                   const ConfEventInfo& disconnectionInfo_)
    : entity(entity_), status(status_), disconnectMethod(disconnectMethod_), joiningInfo(joiningInfo_),
      disconnectionInfo(disconnectionInfo_) {}

ConfUserInfo::ConfUserInfo(const std::string& entity_, const std::string& state_, bool yourOwn_,
                           const std::string& roles_, const ConfEndpointInfo& endpoint_, const std::string& userAlias_)
    : entity(entity_), state(state_), yourOwn(yourOwn_), roles(roles_), endpoint(endpoint_), userAlias(userAlias_) {}

ConfInfo::ConfInfo(int sessionId_, const std::string& state_, const std::string& subject_, int maxUserCnt_,
                   const std::vector<ConfUserInfo>& users_)
    : sessionId(sessionId_), state(state_), subject(subject_), maxUserCnt(maxUserCnt_), users(users_) {}

GroupChatInfoUpdatedData::GroupChatInfoUpdatedData(int recordId, const std::string& uri_, const ConfInfo& info_)
    : ImsData(recordId), uri(uri_), info(info_) {}
GroupChatInfoUpdatedData::~GroupChatInfoUpdatedData() {}

ImConfInfoUpdatedData::ImConfInfoUpdatedData(int recordId, int sessionId_, const std::string& state_, int maxUserCnt_,
                                             const std::vector<ConfUserInfo>& users_, const std::string& subject_)
    : ImsData(recordId), sessionId(sessionId_), state(state_), maxUserCnt(maxUserCnt_), users(users_),
      subject(subject_) {}
ImConfInfoUpdatedData::~ImConfInfoUpdatedData() {}

namespace {

// The users of both conference samples (11011 and 19000). The first has a distinct value in every member,
// the reasons and the "by" members that the daemon never sends included; the second has no disconnection
// method and no times, so that a client sees what is left out.
std::vector<ConfUserInfo> SampleUsers() {
  return {
      ConfUserInfo("sip:alice@conf.sample.invalid", "connected", true, "administrator",
                   ConfEndpointInfo("sip:alice-ep@dev.sample.invalid", "on-hold", "booted",
                                    ConfEventInfo("2016-05-04T10:11:12Z", "joined-reason", "joined-by-focus"),
                                    ConfEventInfo("2016-05-04T11:12:13Z", "left-reason", "left-by-bob")),
                   "Alice"),
      ConfUserInfo("sip:bob@conf.sample.invalid", "pending", false, "participant",
                   ConfEndpointInfo("sip:bob-ep@dev.sample.invalid", "dialing-out", "",
                                    ConfEventInfo("", "unread-reason", "unread-by"), ConfEventInfo("", "", "")),
                   "Bob"),
  };
}

[[maybe_unused]] const bool g_registered = [] {
  vyxstandin::RegisterGeneralAnswers({560, 561});

  vyxtest::RegisterNotifySample(11009, [](const std::vector<std::string>&) {
    return std::make_unique<GroupChatSubscribeStatusData>(11009, 0x1109, true, 489, "Bad Event 11009",
                                                          "gc-subscription-11009");
  });
  // notify 11010 [N]: N chats (0 to 100000, default 2); chat n has method "method-<n>", URI
  // "sip:group-<n>@conf.sample.invalid", conversation id "conversation-<n>" and subject "Subject <n>".
  vyxtest::RegisterNotifySample(11010, [](const std::vector<std::string>& args) -> std::unique_ptr<ImsData> {
    long count;
    if (!vyxstandin::NumberArgument(args, 0, 100000, 2, &count)) return nullptr;
    std::vector<GroupChatListEntry> chats;
    chats.reserve(static_cast<size_t>(count));
    for (long n = 0; n < count; ++n) {
      const std::string number = std::to_string(n);
      chats.emplace_back("method-" + number, "sip:group-" + number + "@conf.sample.invalid",
                         "conversation-" + number, "Subject " + number);
    }
    return std::make_unique<GroupChatListUpdatedData>(11010, 0x1110, "gc-subscription-11010", 7, true, chats);
  });
  vyxtest::RegisterNotifySample(11011, [](const std::vector<std::string>&) {
    return std::make_unique<GroupChatInfoUpdatedData>(
        11011, "sip:group-11011@conf.sample.invalid",
        ConfInfo(0x1111, "full", "Subject of 11011", 12, SampleUsers()));
  });
  vyxtest::RegisterNotifySample(19000, [](const std::vector<std::string>&) {
    return std::make_unique<ImConfInfoUpdatedData>(19000, 0x1900, "partial", 19, SampleUsers(), "Subject of 19000");
  });
  return true;
}();

}  // namespace
