/*
 * Moves image-share and video-share traffic between the framework's messages and the stack's
 * records. Each request handler logs its name, reads its own sub-message, and passes ImsSubmit a
 * new record under the request's id. The builders do the reverse: they open the stack's record as
 * the expected type, return -1 if that yields nothing, and otherwise fill one sub-message and
 * return 0. The four established and terminated events share a template. Nothing is remembered
 * between calls, so a session number has to travel in every message that concerns a running
 * session.
 */
#include "services/call/content_share.h"

#include <string>

#include "core/builder.h"
#include "core/generic_records.h"
#include "core/log.h"
#include "core/stack_request.h"
#include "stack/content_share.h"

// The file paths of 1001 and 1002 pass unchanged: opening the image to send, and writing the one received,
// is the stack's work. The daemon touches no file.

void DispatchIshStartSession(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchIshStartSession");
  const imsCommonStruc::Request_RequestIshStartSession& start = request.requestishstartsession();
  // A start names a registration handle because there is no session number to give yet; one comes
  // back in ResponseCshGeneralResponse. The size is the request's own figure, not measured here.
  auto* record = new StartIshSession(imsCommonStruc::ID_ISH_START_SESSION, AsStackInt(start.registrationhandle()),
                                     start.remoteuri(), start.filepath(), start.size(), start.contenttype());
  ImsSubmit(token, record);
}

void DispatchIshAcceptSession(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchIshAcceptSession");
  const imsCommonStruc::Request_RequestIshAcceptSession& accept = request.requestishacceptsession();
  // The tuple is positional: session first, then the path.
  auto* record = new TupleData<int, std::string>(imsCommonStruc::ID_ISH_ACCEPT_SESSION,
                                                 AsStackInt(accept.sessionid()), accept.filepath());
  ImsSubmit(token, record);
}

void DispatchIshStopSession(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchIshStopSession");
  // The stack takes the session and an empty string; the framework's reason stops here.
  const int session = AsStackInt(request.requestishstopsession().sessionid());
  // This is the same tuple type as the accept's, whose second slot is the file path, so only the
  // record id tells the stack which of the two was asked.
  auto* record = new TupleData<int, std::string>(imsCommonStruc::ID_ISH_STOP_SESSION, session, std::string());
  ImsSubmit(token, record);
}

void DispatchVshStartSession(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchVshStartSession");
  // Live video has no file: FilePath, Size and ContentType are not read.
  const imsCommonStruc::Request_RequestVshStartSession& start = request.requestvshstartsession();
  // The first value is again a registration handle, not a session.
  auto* record = new StartVshSession(imsCommonStruc::ID_VSH_START_SESSION, AsStackInt(start.registrationhandle()),
                                     start.remoteuri());
  ImsSubmit(token, record);
}

void DispatchVshAcceptSession(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchVshAcceptSession");
  const int session = AsStackInt(request.requestvshacceptsession().sessionid());
  // Unlike the image accept there is no path to store to, so a single int is enough.
  ImsSubmit(token, new PrimitiveData<int>(imsCommonStruc::ID_VSH_ACCEPT_SESSION, session));
}

void DispatchVshStopSession(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchVshStopSession");
  const int session = AsStackInt(request.requestvshstopsession().sessionid());
  // Accept and stop build identical records apart from the id; swapping the ids would still
  // compile and would ask the stack for the opposite action.
  ImsSubmit(token, new PrimitiveData<int>(imsCommonStruc::ID_VSH_STOP_SESSION, session));
}

int ResponseCshGeneralResponse(uint32_t /*token*/, imsCommonStruc::Response& response, ImsData* record) {
  const CshGeneralResponseData* data =
      OpenResponse<CshGeneralResponseData>("ResponseCshGeneralResponse", response, record);
  // On this path the response's sub-message is not created here, and -1 reports the failure to the
  // caller.
  if (data == nullptr) return -1;
  imsCommonStruc::Response_CshGeneralResponse* result = response.mutable_cshgeneralresponse();
  // One sub-message answers image and video requests alike, so nothing in it says which kind of
  // request it belongs to.
  result->set_sessionid(AsWireUint(data->session));
  result->set_error(AsWireEnum<imsCommonStruc::CshError>(data->error));
  return 0;
}

int NotifyIshIncomingSession(imsCommonStruc::Notify& notify, ImsData* record) {
  const IshIncomingSessionData* data = OpenNotify<IshIncomingSessionData>("NotifyIshIncomingSession", notify, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_IshIncomingSession* offer = notify.mutable_ishincomingsession();
  // The framework needs this number to accept or stop the session, as those requests identify it
  // by nothing else.
  offer->set_sessionid(AsWireUint(data->session));
  offer->set_remoteuri(data->remoteUri);
  offer->set_filename(data->fileName);
  offer->set_size(AsWireUint(data->size));
  offer->set_contenttype(data->contentType);
  return 0;
}

int NotifyIshTransferProgress(imsCommonStruc::Notify& notify, ImsData* record) {
  const IshTransferProgressData* data =
      OpenNotify<IshTransferProgressData>("NotifyIshTransferProgress", notify, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_IshTransferProgress* progress = notify.mutable_ishtransferprogress();
  progress->set_sessionid(AsWireUint(data->session));
  // Both figures go out as the stack reported them, with no percentage worked out and no earlier
  // report consulted: 500 of 2000 is sent as total 2000 and transferred 500.
  progress->set_total(AsWireUint(data->total));
  progress->set_transferred(AsWireUint(data->transferred));
  return 0;
}

int NotifyVshIncomingSession(imsCommonStruc::Notify& notify, ImsData* record) {
  const VshIncomingSessionData* data = OpenNotify<VshIncomingSessionData>("NotifyVshIncomingSession", notify, record);
  if (data == nullptr) return -1;
  // Type and FileName stay absent: the stack's offer carries neither.
  imsCommonStruc::Notify_VshIncomingSession* offer = notify.mutable_vshincomingsession();
  // As with an image offer, this is the number a later accept or stop must quote.
  offer->set_sessionid(AsWireUint(data->session));
  offer->set_remoteuri(data->remoteUri);
  return 0;
}

namespace {

// The four session events share one record, a session and a code: each sets the session and puts the code,
// unchanged, into its own enum field of its own sub-message.
template <typename Message, typename Code>
int BuildSessionEvent(const char* name, imsCommonStruc::Notify& notify, ImsData* record,
                      Message* (imsCommonStruc::Notify::*subMessage)(), void (Message::*setCode)(Code)) {
  // Message and Code are deduced from the two member pointers, so callers spell out no template
  // arguments. Message appears in both pointers, so pairing one event's accessor with another
  // event's setter does not compile.
  const CshSessionEventData* data = OpenNotify<CshSessionEventData>(name, notify, record);
  if (data == nullptr) return -1;
  // Calls the chosen mutable_ accessor, which creates the sub-message inside notify; notify owns
  // it, so it is not freed here. The parentheses are needed because a call binds tighter than .*
  // does.
  Message* event = (notify.*subMessage)();
  event->set_sessionid(AsWireUint(data->session));
  (event->*setCode)(AsWireEnum<Code>(data->code));
  return 0;
}

}  // namespace

int NotifyIshSessionEstablished(imsCommonStruc::Notify& notify, ImsData* record) {
  // For a record with session 7 and code 3, this sets sessionid to 7 and error to 3 in
  // ishsessionestablished.
  return BuildSessionEvent("NotifyIshSessionEstablished", notify, record,
                           &imsCommonStruc::Notify::mutable_ishsessionestablished,
                           &imsCommonStruc::Notify_IshSessionEstablished::set_error);
}

int NotifyIshSessionTerminated(imsCommonStruc::Notify& notify, ImsData* record) {
  // Here the same record member is an end reason, converted to the enum type that this set_reason
  // takes.
  return BuildSessionEvent("NotifyIshSessionTerminated", notify, record,
                           &imsCommonStruc::Notify::mutable_ishsessionterminated,
                           &imsCommonStruc::Notify_IshSessionTerminated::set_reason);
}

int NotifyVshSessionEstablished(imsCommonStruc::Notify& notify, ImsData* record) {
  // For video the code of an established session is its resolution, where the image event puts an
  // error. Code handling both events must not read the two alike.
  return BuildSessionEvent("NotifyVshSessionEstablished", notify, record,
                           &imsCommonStruc::Notify::mutable_vshsessionestablished,
                           &imsCommonStruc::Notify_VshSessionEstablished::set_resolution);
}

int NotifyVshSessionTerminated(imsCommonStruc::Notify& notify, ImsData* record) {
  // Image and video terminations have separate sub-messages, so set_reason must be named from the
  // video one even though the setters share a name.
  return BuildSessionEvent("NotifyVshSessionTerminated", notify, record,
                           &imsCommonStruc::Notify::mutable_vshsessionterminated,
                           &imsCommonStruc::Notify_VshSessionTerminated::set_reason);
}
