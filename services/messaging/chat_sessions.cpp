/*
 * Carries chat-session traffic both ways between the framework's protobuf messages and the stack's
 * records. On the way down a Dispatch function reads its part of the request, copies it into a
 * heap record tagged with a request id and gives that record to ImsSubmit with the caller's token.
 * On the way up a builder opens the stack's record as its expected type, then fills the matching
 * part of the response or notification and returns 0, or returns -1 when there is nothing to send.
 * The functions share no mutable state, so what links a request to later events is the session
 * handle inside the messages.
 */
#include "services/messaging/chat_sessions.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/builder.h"
#include "core/log.h"
#include "core/stack_request.h"
#include "services/messaging/im_translation.h"
#include "stack/chat_sessions.h"

// The lines name the function and, for an invitation the builder cannot send whole, what it lacks: never a
// party, a subject or a message.

namespace {

// Only NotifySessionStarted passes this opening to OpenNotify; the other notification builders
// here call it without one.
constexpr BuilderOpening kSessionStartedOpening = {ANDROID_LOG_VERBOSE, "invalid notify: NULL"};
// Used by ResponseUpdateParticipants alone; the start and close answers call OpenResponse without
// an opening.
constexpr BuilderOpening kUpdateParticipantsOpening = {ANDROID_LOG_INFO, "invalid stackResponse: NULL"};

}  // namespace

// Two types named ImSessionParam meet here: the one qualified with imsCommonStruc is the protobuf
// message being read, the plain one is the stack's structure being filled. The handler builds the
// session parameters and the first message separately and joins them in one record at the end.
void DispatchIMStartSession(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchIMStartSession");
  const imsCommonStruc::Request_RequestStartImSession& start = request.requeststartimsession();
  const imsCommonStruc::ImSessionParam& session = start.session();
  const imsCommonStruc::BaseSessionData& base = session.basesessiondata();

  // Every parameter of the session reaches the stack. The stack frees them: the daemon hands them over.
  auto* param = new ImSessionParam;
  // Fields are read without presence tests, so a request that leaves out the handle gives the
  // protobuf default. Handles are unsigned on the wire and signed in the stack, hence AsStackInt
  // here and AsWireUint on the way back.
  param->sessionHandle = AsStackInt(base.sessionhandle());
  param->id = base.id();
  param->isConference = base.isconference();
  param->sessionUri = base.sessionuri();
  param->userAlias = base.useralias();
  param->receivers = AsStackStrings(base.receivers());
  param->contributionId = base.contributionid();
  param->conversationId = base.conversationid();
  param->inReplyToContributionId = base.inreplytocontributionid();
  param->preferredLineUri = base.preferredlineuri();
  param->sdpContentType = base.sdpcontenttype();
  param->serviceId = base.serviceid();
  param->sender = session.sender();
  param->subject = session.subject();
  param->isRejoin = session.isrejoin();
  param->isClosed = session.isclosed();
  param->isInviteforbye = session.isinviteforbye();
  param->isExtension = session.isextension();
  param->acceptTypes = AsStackStrings(session.accepttypes());
  param->acceptWrappedTypes = AsStackStrings(session.acceptwrappedtypes());

  // Of a first message the stack gets the body, its type, the XMS message, the extra-FT flag and the
  // delivery data; without one, an empty message.
  auto message = std::make_unique<ImMessage>();
  // The message object exists whether or not this test passes, so the record never gets a null
  // pointer from here. Inside the branch only the listed fields are copied; the others keep the
  // defaults of ImMessage.
  if (start.has_messageparam()) {
    const imsCommonStruc::ImMessageParam& first = start.messageparam();
    message->body = first.body();
    message->contentType = first.contenttype();
    message->xmsMessage = first.xmsmessage();
    message->extraFt = first.extraft();
    message->imdn = protobuf_data_translation::translateFwImdnData(first.imdn());
  }

  // Ownership leaves this function here: message is null after the move, and param belongs to the
  // receiving side. Neither may be used or deleted below this statement.
  auto* record = new ImStartSessionData(imsCommonStruc::ID_IM_START_SESSION, AsStackInt(start.registrationhandle()),
                                        param, std::move(message));
  ImsSubmit(token, record);
}

// The wire field is called sessionid here, but it gets the same conversion as the sessionhandle
// fields of the other requests. ResponseStartSession builds the answer, as it does for a start.
void DispatchAcceptImSession(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchAcceptImSession");
  const imsCommonStruc::Request_RequestAcceptImSession& accept = request.requestacceptimsession();
  auto* record =
      new RequestAcceptImSession(imsCommonStruc::ID_IM_ACCEPT_SESSION, AsStackInt(accept.sessionid()), accept.useralias());
  ImsSubmit(token, record);
}

void DispatchImCloseSession(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchImCloseSession");
  const imsCommonStruc::Request_RequestCloseImSession& close = request.requestcloseimsession();
  // Read without a presence test: no Reason header gives code 0 and an empty text, not "none".
  const imsCommonStruc::ReasonHdr& reason = close.reasonhdr();
  // An unset protobuf submessage reads as its default instance, so the reason reference is valid
  // even when the request has no header.
  auto* record = new CloseImSessionData(imsCommonStruc::ID_IM_CLOSE_SESSION, AsStackInt(close.sessionid()),
                                        AsStackInt(reason.code()), reason.text());
  ImsSubmit(token, record);
}

void DispatchRejectImSession(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchRejectImSession");
  const imsCommonStruc::Request_RequestRejectImSession& reject = request.requestrejectimsession();
  // The presence flag goes along with the header because the header alone cannot show that it is
  // missing: an unset one reads as defaults, just like one sent with code 0.
  auto* record = new RequestRejectImSession(imsCommonStruc::ID_IM_REJECT_SESSION, AsStackInt(reject.sessionhandle()),
                                            AsStackInt(reject.sipcode()),
                                            RequestWarningHdr(reject.has_warninghdr(), reject.warninghdr()));
  ImsSubmit(token, record);
}

void DispatchUpdateParticipants(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchUpdateParticipants");
  const imsCommonStruc::Request_RequestUpdateParticipants& update = request.requestupdateparticipants();
  // The handler does not interpret reqtype: it goes into the record next to the receiver list, and
  // one record type covers each kind of change.
  auto* record = new RequestUpdateParticipants(imsCommonStruc::ID_IM_UPDATE_PARTICIPANTS,
                                               AsStackInt(update.sessionhandle()), update.reqtype(),
                                               AsStackStrings(update.receiver()), update.subject(), update.useralias());
  ImsSubmit(token, record);
}

// The null test must come before mutable_startsessionresp, because a mutable accessor marks its
// submessage as present. A failed open thus returns -1 without adding a start answer to the
// response.
int ResponseStartSession(uint32_t /*token*/, imsCommonStruc::Response& response, ImsData* record) {
  const StartSessionResultData* data = OpenResponse<StartSessionResultData>("ResponseStartSession", response, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Response_StartSessionResponse* answer = response.mutable_startsessionresp();
  answer->set_sessionhandle(AsWireUint(data->sessionHandle));
  answer->set_fwsessionid(data->fwSessionId);
  // The mutable accessor makes the error part present in each answer built here, so the framework
  // has to read its content, not its presence, to learn the outcome.
  SetImError(answer->mutable_imerror(), data->error);
  return 0;
}

// Reads the same record type as ResponseUpdateParticipants but fills a different response message.
// The compiler would not notice the two builders being swapped, so the pairing of request and
// builder has to be kept right where they are registered.
int ResponseCloseSession(uint32_t /*token*/, imsCommonStruc::Response& response, ImsData* record) {
  const SessionResultData* data = OpenResponse<SessionResultData>("ResponseCloseSession", response, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Response_CloseSessionResponse* answer = response.mutable_closesessionresp();
  answer->set_sessionhandle(AsWireUint(data->sessionHandle));
  SetImError(answer->mutable_imerror(), data->error);
  return 0;
}

int ResponseUpdateParticipants(uint32_t /*token*/, imsCommonStruc::Response& response, ImsData* record) {
  const SessionResultData* data =
      OpenResponse<SessionResultData>("ResponseUpdateParticipants", response, record, kUpdateParticipantsOpening);
  if (data == nullptr) return -1;
  imsCommonStruc::Response_UpdateParticipantsResponse* answer = response.mutable_updateparticipantsresp();
  answer->set_sessionhandle(AsWireUint(data->sessionHandle));
  SetImError(answer->mutable_imerror(), data->error);
  return 0;
}

// Reports success and failure alike: the handle, error and session URI are set each time, while
// the retry and warning headers depend on their own markers.
int NotifySessionStarted(imsCommonStruc::Notify& notify, ImsData* record) {
  const SessionStartedData* data =
      OpenNotify<SessionStartedData>("NotifySessionStarted", notify, record, kSessionStartedOpening);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_SessionStarted* started = notify.mutable_sessionstarted();
  started->set_sessionhandle(AsWireUint(data->sessionHandle));
  SetImError(started->mutable_imerror(), data->error);
  started->set_sessionuri(data->sessionUri);
  // A timer of -1 means the stack has no retry header. A timer of 0 is a real value and is sent.
  // The test has to guard the mutable call too, since that call alone would make an empty header
  // appear.
  if (data->retryHdr.retryTimer != -1) SetRetryHdr(started->mutable_retryhdr(), data->retryHdr);
  if (data->warningHdr.code != -1) SetWarningHdr(started->mutable_warninghdr(), data->warningHdr);
  return 0;
}

int NotifySessionClosed(imsCommonStruc::Notify& notify, ImsData* record) {
  const SessionClosedData* data = OpenNotify<SessionClosedData>("NotifySessionClosed", notify, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_SessionClosed* closed = notify.mutable_sessionclosed();
  closed->set_sessionhandle(AsWireUint(data->sessionHandle));
  SetImError(closed->mutable_imerror(), data->error);
  // Code -1 stands for no Reason header, so the field stays absent; code 0 passes the test and is
  // sent with its text.
  if (data->reasonHdr.code != -1) SetReasonHdr(closed->mutable_reasonhdr(), data->reasonHdr);
  return 0;
}

int NotifySessionEstablished(imsCommonStruc::Notify& notify, ImsData* record) {
  const SessionEstablishedData* data = OpenNotify<SessionEstablishedData>("NotifySessionEstablished", notify, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_SessionEstablished* established = notify.mutable_sessionestablished();
  established->set_sessionhandle(AsWireUint(data->sessionHandle));
  SetImError(established->mutable_imerror(), data->error);
  // Each accepted type becomes one repeated entry, in the record's order. With an empty list the
  // notification still goes out, just without entries.
  for (const std::string& type : data->acceptContent) established->add_acceptcontent(type);
  return 0;
}

// Checks run from fatal to tolerable: no record or no session parameters stops the notification
// with -1, while a lacking first message only shortens it and still returns 0.
int NotifyIncomingImChat(imsCommonStruc::Notify& notify, ImsData* record) {
  const IncomingImChatData* data = OpenNotify<IncomingImChatData>("NotifyIncomingImChat", notify, record);
  if (data == nullptr) return -1;
  // Without its parameters an invitation names neither its party nor its ids: nothing to send.
  if (data->sessionParam == nullptr) {
    IMS_LOGE("%s() null session parameters, not sent", "NotifyIncomingImChat");
    return -1;
  }
  // Taken only after both null checks, so a refused invitation leaves no half-filled
  // imsessioninvited part behind.
  imsCommonStruc::Notify_ImSessionInvited* invited = notify.mutable_imsessioninvited();
  invited->set_remotemsrpaddr(data->remoteMsrpAddr);
  invited->set_isdeferred(data->deferred);
  invited->set_isforstorednoti(data->forStoredNoti);

  // The handle is the record's own, not the one inside the parameters. IsRejoin, IsInviteforbye,
  // IsExtension and the accepted types are not passed on.
  const ImSessionParam& param = *data->sessionParam;
  imsCommonStruc::ImSessionParam* session = invited->mutable_session();
  imsCommonStruc::BaseSessionData* base = session->mutable_basesessiondata();
  base->set_sessionhandle(AsWireUint(data->sessionHandle));
  base->set_id(param.id);
  base->set_isconference(param.isConference);
  base->set_sessionuri(param.sessionUri);
  base->set_sdpcontenttype(param.sdpContentType);
  base->set_serviceid(param.serviceId);
  base->set_useralias(param.userAlias);
  base->set_contributionid(param.contributionId);
  base->set_conversationid(param.conversationId);
  base->set_inreplytocontributionid(param.inReplyToContributionId);
  base->set_preferredlineuri(param.preferredLineUri);
  for (const std::string& receiver : param.receivers) base->add_receivers(receiver);
  session->set_sender(param.sender);
  session->set_subject(param.subject);
  session->set_isclosed(param.isClosed);

  // The first message goes with the invitation only when it has an IMDN message id; a missing one is sent
  // as a message without it would be.
  if (data->message == nullptr) {
    IMS_LOGE("%s() null first message, sent without it", "NotifyIncomingImChat");
    // The session part is complete by now, so 0 lets the invitation go out.
    return 0;
  }
  const ImMessage& message = *data->message;
  // An empty id leaves messageparam absent. For example, a record with body "hi" and no id gives
  // the framework the invitation alone, without "hi", and still returns 0.
  if (!message.imdn.messageId.empty()) {
    // This call makes messageparam present, so it must stay inside the branch. The device name and
    // XMS message of the stack's message are not copied on this path.
    imsCommonStruc::ImMessageParam* first = invited->mutable_messageparam();
    first->set_sender(message.sender);
    first->set_body(message.body);
    first->set_contenttype(message.contentType);
    first->set_reliablemessage(message.reliableMessage);
    first->set_extraft(message.extraFt);
    protobuf_data_translation::translateStackImdnData(*first->mutable_imdn(), message.imdn);
  }
  return 0;
}
