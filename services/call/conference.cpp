/*
 * Carries conference calls between the framework's protobuf messages and the stack's records. The
 * request handlers copy fields out of the request into a newly allocated record and hand it to
 * ImsSubmit with the token; both set-up requests go through one helper. The builder runs the other
 * way, from the stack's record into the notification. No state is kept here between calls.
 */
#include "services/call/conference.h"

#include <string>
#include <utility>
#include <vector>

#include "core/builder.h"
#include "core/header_map.h"
#include "core/log.h"
#include "core/stack_request.h"
#include "stack/conference.h"

// Handlers read fields without looking at their presence: an absent one reaches the stack as 0 or empty.

namespace {

// Requests 209 and 222 differ only in the record id and the name in the entry line.
void DispatchConfCallSetup(uint32_t token, const imsCommonStruc::Request& request, int recordId,
                           const char* name) {
  IMS_LOGI("%s()", name);
  // Both ids read this sub-message, so an extension must arrive in requestmakeconfcall too.
  const imsCommonStruc::Request_RequestMakeConfCall& conf = request.requestmakeconfcall();

  // A copy the record can own: order and duplicates are kept, and no sessions gives an empty
  // vector.
  std::vector<int> sessionIds(conf.sessionid().begin(), conf.sessionid().end());
  // Testing the level once outside the loop skips the walk when debug lines are off.
  if (IMS_DEBUG_ON()) {
    for (int session : sessionIds) IMS_LOGD("participants %d", session);
  }
  std::vector<std::string> participants(conf.participants().begin(), conf.participants().end());
  // Absent ExtraHeaders has no pairs: the map is empty then.
  HeaderMap headers = BuildHeaderMap(conf.extraheaders().pair());

  // The moves leave the three locals unspecified, so anything that reads them, like the
  // participants line above, has to come before this call.
  ImsSubmit(token, new ConfCallSetupData(recordId, AsStackInt(conf.handle()), conf.confuri(), conf.calltype(),
                                         conf.conftype(), conf.eventsubscribe(), conf.dialogtype(), conf.origuri(),
                                         conf.referuritype(), conf.referuriasserted(), conf.useanonymousupdate(),
                                         std::move(sessionIds), std::move(participants), std::move(headers)));
}

}  // namespace

void DispatchMakeConfCall(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  DispatchConfCallSetup(token, request, imsCommonStruc::ID_MAKE_CONF_CALL, "DispatchMakeConfCall");
}

void DispatchExtendToConference(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  // The record id is all that tells the stack this is an extension and not a new conference.
  DispatchConfCallSetup(token, request, imsCommonStruc::ID_EXTEND_TO_CONFERENCE, "DispatchExtendToConference");
}

void DispatchUpdateConfCall(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchUpdateConfCall");
  const imsCommonStruc::Request_RequestUpdateConfCall& update = request.requestupdateconfcall();
  ImsSubmit(token, new ConfCallUpdateSession(imsCommonStruc::ID_UPDATE_CONF_CALL, AsStackInt(update.session()),
                                             AsStackInt(update.cmd()), AsStackInt(update.participantid()),
                                             update.participant()));
}

int NotifyConfCallChanged(imsCommonStruc::Notify& notify, ImsData* record) {
  const ConfCallChangedData* data = OpenNotify<ConfCallChangedData>("NotifyConfCallChanged", notify, record);
  // Leaves before the sub-message is created below.
  if (data == nullptr) return -1;

  imsCommonStruc::Notify_ConfCallChanged* changed = notify.mutable_confcallchanged();
  changed->set_session(AsWireUint(data->session));
  changed->set_event(AsWireEnum<imsCommonStruc::Notify_ConfCallChanged_ConfEvent>(data->event));
  // Reserve grows capacity, not size: for three participants it makes room for three, and
  // add_participants() still appends each one.
  changed->mutable_participants()->Reserve(static_cast<int>(data->participants.size()));
  // Aor is never set: the stack's entry has no such member.
  for (const ConfParticipantData& entry : data->participants) {
    imsCommonStruc::Notify_ConfCallChanged_Participant* participant = changed->add_participants();
    participant->set_uri(entry.uri);
    participant->set_status(AsWireEnum<imsCommonStruc::Notify_ConfCallChanged_participantstatus>(entry.status));
    participant->set_participantid(AsWireUint(entry.participantId));
    // Each participant has its own session, apart from the conference's set above.
    participant->set_sessionid(AsWireUint(entry.sessionId));
  }
  return 0;
}
