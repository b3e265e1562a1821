// The notify table, in its row order. A service adds its rows here and declares its builders in a header of
// its own folder.
#include "core/notify_table.h"

#include <mutex>

#include "services/call/calls.h"
#include "services/call/conference.h"
#include "services/call/content_share.h"
#include "services/call/dialog_event.h"
#include "services/call/mid_call.h"
#include "services/call/transfer.h"
#include "services/messaging/chat_messages.h"
#include "services/messaging/chat_sessions.h"
#include "services/messaging/file_transfer.h"
#include "services/messaging/group_chat.h"
#include "services/messaging/sms.h"
#include "services/messaging/standalone_messages.h"
#include "services/presence/options.h"
#include "services/presence/presence_publish.h"
#include "services/presence/presence_subscribe.h"
#include "services/presence/ss_settings.h"
#include "services/presence/xdm.h"
#include "services/presence/xdm_contacts.h"
#include "services/registration/access_network.h"
#include "services/registration/network_queries.h"
#include "services/registration/registration.h"
#include "services/registration/sip_dialog.h"

namespace {

// The rows follow no numeric order, which lookups do not notice because they go through the map.
// One builder may serve several ids, as NotifyFtProgress does for 12004 and 18003, so a change to
// it reaches each of them. Row 0 has no builder: finding a row does not prove there is a function
// to call.
const NotifyInfo kNotifyTable[] = {
    {0, nullptr},
    {10001, NotifyRegiStatus},
    {10002, NotifyRegiAuth},
    {20007, NotifyDnsResponse},
    {10013, NotifySubscribeStatus},
    {10004, NotifyCallStatus},
    {10011, NotifyModifyCallCnfm},
    {10005, NotifyIncomingCall},
    {10014, NotifyModifyVideo},
    {10015, NotifyVideoEvent},
    {10016, NotifyDedicatedBearerEvent},
    {10017, NotifyRrcConnectionEvent},
    {10012, NotifyCdpnInfo},
    {10006, NotifyConfCallChanged},
    {10007, NotifyRegInfoChanged},
    {10008, NotifyReferReceived},
    {10009, NotifyReferStatus},
    {10010, NotifyUpdateRouteTable},
    {10003, NotifySipMessage},
    {20001, NotifyAlarmWakeUp},
    {20002, NotifyCancelAlarm},
    {20003, NotifySmsRpAck},
    {20004, NotifyReceiveSms},
    {20009, NotifyQuorvexMsg},
    {10018, NotifyXCapMessage},
    {20010, NotifyDumpMessage},
    {10019, NotifySsRequestGenKey},
    {10020, NotifyCallPublishStatus},
    {10021, NotifyDtmfEvent},
    {10022, NotifyRtpLossRateNoti},
    {10023, NotifyStackUpdatePaniNoti},
    {11001, NotifySessionStarted},
    {11002, NotifySessionClosed},
    {11004, NotifyIncomingImChat},
    {11005, NotifyMessageReceived},
    {11006, NotifyImdnReceived},
    {11007, NotifyComposingStatusReceived},
    {11003, NotifySessionEstablished},
    {11008, PrepareNotifyImMessageReportReceived},
    {12001, NotifySessionStarted},
    {12004, NotifyFtProgress},
    {12005, PrepareNotifyFtIncomingSession},
    {12003, NotifySessionEstablished},
    {12002, NotifySessionClosed},
    {11009, NotifyGroupChatSubscribeStatus},
    {11010, NotifyGroupListUpdate},
    {11011, NotifyGroupInfoUpdate},
    {18000, PrepareNotifySlmIncoming},
    {18001, PrepareNotifyFtIncomingSession},
    {18003, NotifyFtProgress},
    {13002, NotifyPresencePublishStatus},
    {13003, NotifyPresencePublishStatus},
    {13004, NotifyPresenceSubscribeStatus},
    {13001, NotifyPresenceSubscribe},
    {14001, NotifyXdmGbaKey},
    {14002, NotifyXdmAuth},
    {14003, NotifyXdmStoreGbaAndGenKey},
    {14004, NotifyXdmContactDownload},
    {14005, NotifyXdmContactDownload},
    {15001, NotifyOptionsReceived},
    {20005, NotifyDialogEvent},
    {20008, NotifyDialogSubscribeStatus},
    {20006, NotifyX509CertVerifyRequest},
    {16001, NotifyIshIncomingSession},
    {16002, NotifyIshSessionEstablished},
    {16003, NotifyIshSessionTerminated},
    {16004, NotifyIshTransferProgress},
    {17001, NotifyVshIncomingSession},
    {17002, NotifyVshSessionEstablished},
    {17003, NotifyVshSessionTerminated},
    {19000, NotifyImConferenceInfoUpdate},
};

// Never destroyed: see the command map.
std::map<int, NotifyInfo>& MutableNotifyMap() {
  // On the heap and reached through a static pointer, so no destructor at exit takes the map from
  // a thread still searching it. The language runs this initialiser once, even when first calls
  // race.
  static auto* notifies = new std::map<int, NotifyInfo>;
  return *notifies;
}

// Brings the map into being during static initialisation, still empty; the rows come with
// LoadNotifyMap. The comma expression drops the reference and yields true, a value nothing reads.
[[maybe_unused]] const bool g_notifyMapConstructed = (MutableNotifyMap(), true);

}  // namespace

// The view points at the constant array itself, so it needs no load and stays valid for the life
// of the process. The count comes from the array's size and follows when a row is added.
TableRows<NotifyInfo> NotifyTable() {
  return {kNotifyTable, sizeof kNotifyTable / sizeof kNotifyTable[0]};
}

// Filled once: stack threads may search the map as soon as the stack is initialised, so a later load, which
// start-up makes on one of its paths, must leave it as it is.
void LoadNotifyMap() {
  static std::once_flag loaded;
  // A second caller that arrives during the fill waits here until it is complete, so no caller
  // returns to a half-filled map.
  std::call_once(loaded, [] {
    std::map<int, NotifyInfo>& notifies = MutableNotifyMap();
    notifies.clear();
    // Assignment, unlike emplace, overwrites: if two rows had the same id, the later one would
    // silently win. Ids must therefore stay unique in the table.
    for (const NotifyInfo& row : kNotifyTable) notifies[row.notifyId] = row;
  });
}

const std::map<int, NotifyInfo>& NotifyMap() { return MutableNotifyMap(); }

// Until the map is loaded, each id gives null, even 0. Afterwards the pointer leads into the map's
// own node, which stays in place because nothing here erases or reloads it. Id 0 then gives a row
// whose notifyFunction is null, so test both before calling.
const NotifyInfo* FindNotify(int notifyId) {
  const std::map<int, NotifyInfo>& notifies = NotifyMap();
  auto it = notifies.find(notifyId);
  return it == notifies.end() ? nullptr : &it->second;
}
