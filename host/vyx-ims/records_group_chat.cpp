// The stand-in's side of group chat lists and conference information: the records and structures, the
// answers to requests 560 and 561, and a sample of each of their notifications.
#include <string>
#include <vector>

#include "host/vyx-ims/sample_source.h"
#include "host/vyx-ims/stand_in.h"
#include "stack/group_chat.h"
#include "vyx_test.h"

// Builds the group chat and conference records and registers the handlers that produce them.
// Conference data nests: a user holds one endpoint, and an endpoint holds a joining and a
// disconnection event. SampleUsers supplies those users to two notifications, one wrapping them in
// a ConfInfo and the other carrying them directly. Sample values pass through the vyxsample
// functions while a handler runs, so nothing is drawn at registration, which happens during static
// initialization.
GroupChatSubscribeStatusData::GroupChatSubscribeStatusData(int recordId, int handle_, bool isSuccess_,
                                                           int sipErrorCode_, const std::string& sipErrorPhrase_,
                                                           const std::string& subscriptionId_)
    : ImsData(recordId), handle(handle_), isSuccess(isSuccess_), sipErrorCode(sipErrorCode_),
      sipErrorPhrase(sipErrorPhrase_), subscriptionId(subscriptionId_) {}
GroupChatSubscribeStatusData::~GroupChatSubscribeStatusData() {}

// Four strings in a row, so the compiler cannot catch a swapped pair; the 11010 sample passes them
// in this order.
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

// The joining event comes before the disconnection event. Both have the same type, so reversing
// them would compile and exchange the two histories.
ConfEndpointInfo::ConfEndpointInfo(const std::string& entity_, const std::string& status_,
                                   const std::string& disconnectMethod_, const ConfEventInfo& joiningInfo_,
                                   const ConfEventInfo& disconnectionInfo_)
    : entity(entity_), status(status_), disconnectMethod(disconnectMethod_), joiningInfo(joiningInfo_),
      disconnectionInfo(disconnectionInfo_) {}

ConfUserInfo::ConfUserInfo(const std::string& entity_, const std::string& state_, bool yourOwn_,
                           const std::string& roles_, const ConfEndpointInfo& endpoint_, const std::string& userAlias_)
    : entity(entity_), state(state_), yourOwn(yourOwn_), roles(roles_), endpoint(endpoint_), userAlias(userAlias_) {}

// The subject comes before the user limit here, but last in ImConfInfoUpdatedData, so arguments
// cannot be carried over from one constructor to the other unchanged.
ConfInfo::ConfInfo(int sessionId_, const std::string& state_, const std::string& subject_, int maxUserCnt_,
                   const std::vector<ConfUserInfo>& users_)
    : sessionId(sessionId_), state(state_), subject(subject_), maxUserCnt(maxUserCnt_), users(users_) {}

GroupChatInfoUpdatedData::GroupChatInfoUpdatedData(int recordId, const std::string& uri_, const ConfInfo& info_)
    : ImsData(recordId), uri(uri_), info(info_) {}
GroupChatInfoUpdatedData::~GroupChatInfoUpdatedData() {}

// Carries the same conference fields as ConfInfo, but directly in the record and without a
// conference URI.
ImConfInfoUpdatedData::ImConfInfoUpdatedData(int recordId, int sessionId_, const std::string& state_, int maxUserCnt_,
                                             const std::vector<ConfUserInfo>& users_, const std::string& subject_)
    : ImsData(recordId), sessionId(sessionId_), state(state_), maxUserCnt(maxUserCnt_), users(users_),
      subject(subject_) {}
ImConfInfoUpdatedData::~ImConfInfoUpdatedData() {}

namespace {

using vyxsample::Flag;
using vyxsample::Number;
using vyxsample::Text;

// Returns a new event and leaves the given one untouched. Empty members go through Text like the
// others, so an absent time is not treated specially here.
ConfEventInfo DrawEvent(const ConfEventInfo& event) {
  return ConfEventInfo(Text(event.when), Text(event.reason), Text(event.by));
}

// A user with every member drawn from the sample's.
ConfUserInfo DrawUser(const ConfUserInfo& user) {
  const ConfEndpointInfo& endpoint = user.endpoint;
  // Rebuilds the user from the inside out, following the constructors' argument order. A member
  // added to any of the three structures must be added here too, or the sample's value for it is
  // lost.
  return ConfUserInfo(Text(user.entity), Text(user.state), Flag(user.yourOwn), Text(user.roles),
                      ConfEndpointInfo(Text(endpoint.entity), Text(endpoint.status), Text(endpoint.disconnectMethod),
                                       DrawEvent(endpoint.joiningInfo), DrawEvent(endpoint.disconnectionInfo)),
                      Text(user.userAlias));
}

// The users of both conference samples (11011 and 19000). The first has a distinct value in every member,
// the reasons and the "by" members that the daemon never sends included; the second has no disconnection
// method and no times, so that a client sees what is left out.
std::vector<ConfUserInfo> SampleUsers() {
  // The literals are written plainly because DrawUser passes each string through Text and the bool
  // through Flag; wrapping them here as well would draw them twice. Bob's joining event has a
  // reason and a "by" beside its empty time, while his disconnection event is empty throughout, so
  // both forms of a missing time occur.
  return vyxsample::ListOf(std::vector<ConfUserInfo>{
      ConfUserInfo("sip:alice@conf.sample.invalid", "connected", true, "administrator",
                   ConfEndpointInfo("sip:alice-ep@dev.sample.invalid", "on-hold", "booted",
                                    ConfEventInfo("2016-05-04T10:11:12Z", "joined-reason", "joined-by-focus"),
                                    ConfEventInfo("2016-05-04T11:12:13Z", "left-reason", "left-by-bob")),
                   "Alice"),
      ConfUserInfo("sip:bob@conf.sample.invalid", "pending", false, "participant",
                   ConfEndpointInfo("sip:bob-ep@dev.sample.invalid", "dialing-out", "",
                                    ConfEventInfo("", "unread-reason", "unread-by"), ConfEventInfo("", "", "")),
                   "Bob"),
  }, DrawUser, 2000);
}

// The lambda is called on the spot, so its registrations run once while this flag is initialized;
// the flag's value carries no information.
[[maybe_unused]] const bool g_registered = [] {
  vyxstandin::RegisterGeneralAnswers({560, 561});

  // The argument list is unnamed and ignored: extra words after the id do not make this sample
  // fail, unlike a bad count for 11010.
  vyxtest::RegisterNotifySample(11009, [](const std::vector<std::string>&) {
    return std::make_unique<GroupChatSubscribeStatusData>(11009, Number(0x1109), Flag(true), Number(489),
                                                          Text("Bad Event 11009"), Text("gc-subscription-11009"));
  });
  // notify 11010 [N]: N chats (0 to 100000, default 2); chat n has method "method-<n>", URI
  // "sip:group-<n>@conf.sample.invalid", conversation id "conversation-<n>" and subject "Subject <n>".
  vyxtest::RegisterNotifySample(11010, [](const std::vector<std::string>& args) -> std::unique_ptr<ImsData> {
    // Has no initial value, so it may be read only after NumberArgument has returned true;
    // otherwise the handler returns null and no record is built.
    long count;
    if (!vyxstandin::NumberArgument(args, 0, 100000, 2, &count)) return nullptr;
    // Count may give back a different number, so its result replaces the requested one before
    // anything uses it. The reservation and the loop below then agree on the size.
    count = static_cast<long>(vyxsample::Count(static_cast<size_t>(count), 100000));
    std::vector<GroupChatListEntry> chats;
    // Up to 100000 entries are appended, so the space is taken once instead of growing repeatedly.
    // A count of 0 leaves the list empty, and a record is still returned.
    chats.reserve(static_cast<size_t>(count));
    for (long n = 0; n < count; ++n) {
      // One text of n serves all four members, which keeps an entry recognizable as a unit.
      // Numbering starts at 0: with the default of 2, the last chat has "method-1" and "Subject
      // 1".
      const std::string number = std::to_string(n);
      chats.emplace_back(Text("method-" + number), Text("sip:group-" + number + "@conf.sample.invalid"),
                         Text("conversation-" + number), Text("Subject " + number));
    }
    // The lambda names its return type because it returns both nullptr and this derived record,
    // from which no common type could be deduced. The subscription id differs from the one in the
    // 11009 sample, so the two records do not describe one subscription.
    return std::make_unique<GroupChatListUpdatedData>(11010, Number(0x1110), Text("gc-subscription-11010"), Number(7),
                                                      Flag(true), chats);
  });
  // The users sit two levels down, inside the ConfInfo, whose session id 0x1111 (4369) is separate
  // from the record's id 11011.
  vyxtest::RegisterNotifySample(11011, [](const std::vector<std::string>&) {
    return std::make_unique<GroupChatInfoUpdatedData>(
        11011, Text("sip:group-11011@conf.sample.invalid"),
        ConfInfo(Number(0x1111), Text("full"), Text("Subject of 11011"), Number(12), SampleUsers()));
  });
  // Uses the same sample users as 11011 but different surrounding values ("partial" for "full", a
  // limit of 19 for 12), so the two notifications can be told apart by more than their ids.
  vyxtest::RegisterNotifySample(19000, [](const std::vector<std::string>&) {
    return std::make_unique<ImConfInfoUpdatedData>(19000, Number(0x1900), Text("partial"), Number(19), SampleUsers(),
                                                   Text("Subject of 19000"));
  });
  return true;
}();

}  // namespace
