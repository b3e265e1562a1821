// The command table, in its row order. A service adds its rows here and declares its handlers and builders
// in a header of its own folder.
#include "core/command_table.h"

#include <mutex>

#include "core/general_response.h"
#include "services/call/call_response.h"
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
#include "services/presence/ss_queries.h"
#include "services/presence/ss_settings.h"
#include "services/presence/xdm.h"
#include "services/presence/xdm_contacts.h"
#include "services/registration/access_network.h"
#include "services/registration/common_config.h"
#include "services/registration/network_queries.h"
#include "services/registration/registration.h"
#include "services/registration/sip_dialog.h"
#include "services/registration/user_agent.h"
#include "stack/VyxIms.h"

namespace {

// The static initialisation that the stack library's headers require of this unit; nothing reads the results.
[[maybe_unused]] const bool g_sipcoreDataInit = sipcore::Data::init(sipcore::DataLocalSize<16>(0));
[[maybe_unused]] const bool g_sipcoreCpimInit = sipcore::CpimContents::init();

// A row ties a request id to its handler and to the builder that runs when a stack record comes
// back under the same id: a record with id 201 goes from IMS_onResponse through FindCommand to
// ResponseCallResponse. Ids must stay unique, because the map keeps one row for each; they need
// not ascend, as 109 standing before 104 shows. Functions may be shared: 208, 210 and 211 all use
// DispatchIgnoredRequest. Row 0 alone has null functions, so a record with id 0 finds a row, yet
// ImsRespond sends nothing.
const CommandInfo kCommandTable[] = {
    {0, nullptr, nullptr},
    {101, DispatchUpdateCommonConfig, ResponseGeneralResponse},
    {102, DispatchUACreation, ResponseGeneralResponse},
    {103, DispatchUADeletion, ResponseGeneralResponse},
    {109, DispatchUpdateFeatureTag, ResponseGeneralResponse},
    {104, DispatchRegistration, ResponseGeneralResponse},
    {105, DispatchUpdateAkaResp, ResponseGeneralResponse},
    {106, DispatchDnsQuery, ResponseGeneralResponse},
    {107, DispatchSetPreferredImpu, ResponseGeneralResponse},
    {108, DispatchNetworkSuspended, ResponseGeneralResponse},
    {1300, DispatchDeleteTcpClientSocket, ResponseGeneralResponse},
    {201, DispatchMakeCall, ResponseCallResponse},
    {202, DispatchEndCall, ResponseCallResponse},
    {203, DispatchHoldCall, ResponseCallResponse},
    {204, DispatchResumeCall, ResponseCallResponse},
    {219, DispatchHoldVideo, ResponseCallResponse},
    {220, DispatchResumeVideo, ResponseCallResponse},
    {223, DispatchStartCamera, ResponseGeneralResponse},
    {226, DispatchStopCamera, ResponseGeneralResponse},
    {205, DispatchAcceptCall, ResponseCallResponse},
    {214, DispatchRejectCall, ResponseCallResponse},
    {218, DispatchProgressIncomingCall, ResponseCallResponse},
    {206, DispatchUpdateCall, ResponseCallResponse},
    {207, DispatchSendDtmf, ResponseGeneralResponse},
    {208, DispatchIgnoredRequest, ResponseGeneralResponse},
    {209, DispatchMakeConfCall, ResponseCallResponse},
    {210, DispatchIgnoredRequest, ResponseGeneralResponse},
    {211, DispatchIgnoredRequest, ResponseGeneralResponse},
    {215, DispatchUpdateConfCall, ResponseGeneralResponse},
    {212, DispatchTransferCall, ResponseGeneralResponse},
    {224, DispatchPullingCall, ResponseCallResponse},
    {213, DispatchAcceptTransferCall, ResponseGeneralResponse},
    {301, DispatchSSGetDivInfo, ResponseSSDivInfoResponse},
    {302, DispatchSSGetICBInfo, ResponseSSICBInfoResponse},
    {303, DispatchSSGetOCBInfo, ResponseSSOCBInfoResponse},
    {304, DispatchSSGetOIPInfo, ResponseSSOIPInfoResponse},
    {305, DispatchSSGetOIRInfo, ResponseSSOIRInfoResponse},
    {310, DispatchSSGetCommWaitInfo, ResponseSSCWInfoResponse},
    {306, DispatchSSSetDivInfo, ResponseGeneralResponse},
    {307, DispatchSSSetICBInfo, ResponseGeneralResponse},
    {308, DispatchSSSetOCBInfo, ResponseGeneralResponse},
    {309, DispatchSSSetOIRInfo, ResponseGeneralResponse},
    {311, DispatchSSSetCommWaitInfo, ResponseGeneralResponse},
    {312, DispatchSSUpdateGbaKey, ResponseGeneralResponse},
    {313, DispatchSSUpdateDns, ResponseGeneralResponse},
    {315, DispatchSSUpdateRouteResult, ResponseGeneralResponse},
    {316, DispatchSSResetConfigure, ResponseGeneralResponse},
    {314, DispatchSSGetSDInfo, ResponseGeneralResponse},
    {401, DispatchSendMessage, ResponseSendSmsResponse},
    {402, DispatchSendRpAckResp, ResponseGeneralResponse},
    {403, DispatchReceiveSmsResp, ResponseGeneralResponse},
    {216, DispatchModifyCallType, ResponseCallResponse},
    {217, DispatchReplyModifyCallType, ResponseCallResponse},
    {221, DispatchRejectModifyCallType, ResponseCallResponse},
    {222, DispatchExtendToConference, ResponseCallResponse},
    {225, DispatchUpdateAudioInterface, ResponseGeneralResponse},
    {227, DispatchCancelTransferCall, ResponseGeneralResponse},
    {228, DispatchPublishDialog, ResponseGeneralResponse},
    {229, DispatchSendInfo, ResponseGeneralResponse},
    {501, DispatchIMStartSession, ResponseStartSession},
    {502, DispatchAcceptImSession, ResponseStartSession},
    {508, DispatchRejectImSession, ResponseCloseSession},
    {503, DispatchImCloseSession, ResponseCloseSession},
    {504, DispatchIMSendMessage, PrepareResponseIMSendMessage},
    {505, DispatchIMSendComposingStatus, PrepareResponseIMSendMessage},
    {506, DispatchIMSendNotiStatus, PrepareResponseIMSendMessage},
    {520, DispatchIMSendSlmMessage, ResponseSendImSlmMessage},
    {521, DispatchSlmSendFile, PrepareResponseSlmSendFile},
    {522, DispatchFTCancelSession, ResponseCloseSession},
    {510, DispatchUpdateParticipants, ResponseUpdateParticipants},
    {550, DispatchFTStartSession, ResponseStartSession},
    {552, DispatchFTCancelSession, ResponseCloseSession},
    {553, DispatchFTAcceptSession, ResponseStartSession},
    {600, DispatchUpdatePani, ResponseGeneralResponse},
    {601, DispatchUpdateGeolocation, ResponseGeneralResponse},
    {901, DispatchAlarmWakeUp, ResponseGeneralResponse},
    {902, DispatchX509CertVerifyResult, ResponseGeneralResponse},
    {560, DispatchGroupListSubscribe, ResponseGeneralResponse},
    {561, DispatchGroupInfoSubscribe, ResponseGeneralResponse},
    {701, DispatchPresencePublish, ResponseGeneralResponse},
    {702, DispatchPresenceUnpublish, ResponseGeneralResponse},
    {711, DispatchPresenceSubscribe, ResponseGeneralResponse},
    {712, DispatchPresenceUnsubscribe, ResponseGeneralResponse},
    {751, DispatchOptionsCapExchange, ResponseGeneralResponse},
    {801, DispatchXdmUpdateGbaData, ResponseXdmGeneralResponse},
    {802, DispatchXdmUpdateAkaResp, ResponseXdmGeneralResponse},
    {803, DispatchXdmUpdateGbaKey, ResponseXdmGeneralResponse},
    {804, DispatchXdmFetchDocument, ResponseXdmGeneralResponse},
    {805, DispatchXdmUploadPresRules, ResponseXdmGeneralResponse},
    {806, DispatchXdmUploadContacts, ResponseXdmGeneralResponse},
    {807, DispatchXdmModifyContact, ResponseXdmGeneralResponse},
    {808, DispatchXdmDeleteContact, ResponseXdmGeneralResponse},
    {1001, DispatchIshStartSession, ResponseCshGeneralResponse},
    {1002, DispatchIshAcceptSession, ResponseCshGeneralResponse},
    {1003, DispatchIshStopSession, ResponseCshGeneralResponse},
    {1101, DispatchVshStartSession, ResponseCshGeneralResponse},
    {1102, DispatchVshAcceptSession, ResponseCshGeneralResponse},
    {1103, DispatchVshStopSession, ResponseCshGeneralResponse},
    {110, DispatchUpdateQaxConfig, ResponseGeneralResponse},
    {1200, DispatchSipDialogSendSip, ResponseSendSipResponse},
    {1201, DispatchOpenSipDialog, ResponseGeneralResponse},
};

// Lives for the whole process and is never destroyed, so that stack threads still answering while the
// process exits never search a destroyed map.
std::map<int, CommandInfo>& MutableCommandMap() {
  // The language runs this initialisation once even if threads race to it. The map starts empty,
  // so a search made before LoadCommandMap finds no row for any id. Only the pointer is static, so
  // exit() has no map destructor to run.
  static auto* commands = new std::map<int, CommandInfo>;
  return *commands;
}

// Constructed before main, like the notify map.
[[maybe_unused]] const bool g_commandMapConstructed = (MutableCommandMap(), true);

}  // namespace

// Gives the rows as written above, whereas the map iterates by ascending id: 109 comes before 104
// here and after it there. It reads the constant array, so it does not depend on LoadCommandMap
// having run.
TableRows<CommandInfo> CommandTable() {
  // The count follows from the array's size, so adding a row needs no number changed. With rows of
  // 24 bytes, three of them would give 72 / 24 = 3. This holds only while kCommandTable is an
  // array; on a pointer, sizeof would measure the pointer itself.
  return {kCommandTable, sizeof kCommandTable / sizeof kCommandTable[0]};
}

// Filled once: stack threads may search the map as soon as the stack is initialised, so a later load, which
// start-up makes on one of its paths, must leave it as it is.
void LoadCommandMap() {
  static std::once_flag loaded;
  // A caller that arrives during the first load waits here until the rows are in. ImsEventThread
  // calls this before ReportReady, so the thread waiting in ImsStartEventLoop resumes with the map
  // filled. If an exception leaves the lambda, the flag stays unset and the next call tries again.
  std::call_once(loaded, [] {
    std::map<int, CommandInfo>& commands = MutableCommandMap();
    // The map is already empty on a first run; after a run cut short by an exception, this drops
    // the rows it had inserted. It must not run once searches have begun, since it destroys the
    // entries FindCommand points to.
    commands.clear();
    // operator[] inserts a missing id and the assignment overwrites an existing one, so of two
    // rows with the same id the later would win without any message. The entry holds a copy of the
    // whole row, requestId included.
    for (const CommandInfo& row : kCommandTable) commands[row.requestId] = row;
  });
}

// The const reference lets code outside this unit search the map but not insert into it while
// other threads read it without a lock.
const std::map<int, CommandInfo>& CommandMap() { return MutableCommandMap(); }

// The returned pointer refers to the map's own entry, so the caller must not free it. It stays
// valid after the load because nothing adds, removes or destroys entries from then on.
const CommandInfo* FindCommand(int requestId) {
  const std::map<int, CommandInfo>& commands = CommandMap();
  // A miss in find() leaves the shared map unchanged, whereas operator[] would insert an empty row
  // for the unknown id.
  auto it = commands.find(requestId);
  // Id 201 yields its row, while 230, which no row carries, yields null. Id 0 is not a miss: it
  // yields row 0, so a caller must check the function pointer as well as the row before calling
  // through it.
  return it == commands.end() ? nullptr : &it->second;
}
