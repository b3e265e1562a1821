/*
 * Moves file-transfer requests down to the stack and transfer progress and incoming offers up to
 * the framework. The Dispatch functions copy protobuf fields into a new record and pass it to
 * ImsSubmit with the token; the two notification builders open a stack record, fill their part of
 * the notification and return 0, or -1 when nothing can be sent. File attributes cross through a
 * pair of mirrored helpers, and delivery data through the translators that chat messages use as
 * well. The answers to these requests are not built here: the start and close builders of the chat
 * sessions serve them.
 */
#include "services/messaging/file_transfer.h"

#include <memory>
#include <string>
#include <utility>

#include "core/builder.h"
#include "core/log.h"
#include "core/stack_request.h"
#include "services/messaging/im_translation.h"
#include "stack/file_transfer.h"

// The lines name the function and, for the offer, its record id: never a path, a party or a file name.

namespace {

// Counterpart of SetFileAttr: a new attribute has to be added to both, or it survives in one
// direction only. An unset message gives protobuf defaults in each field.
FtFileAttr StackFileAttr(const imsCommonStruc::ImFileAttr& attr) {
  FtFileAttr result;
  result.name = attr.name();
  result.path = attr.path();
  result.contentType = attr.contenttype();
  result.size = attr.size();
  result.start = attr.start();
  result.end = attr.end();
  result.timeDuration = attr.timeduration();
  return result;
}

// Sets all seven fields, empty and zero ones included, so the target reads as present afterwards.
// A caller that wants a field left absent has to set the others itself, as the icon of an offer
// does.
void SetFileAttr(imsCommonStruc::ImFileAttr* target, const FtFileAttr& attr) {
  target->set_name(attr.name);
  target->set_path(attr.path);
  target->set_contenttype(attr.contentType);
  target->set_size(attr.size);
  target->set_start(attr.start);
  target->set_end(attr.end);
  target->set_timeduration(attr.timeDuration);
}

// The low 32 bits of a 64-bit number, as the stack's 32-bit int holds them.
int32_t LowWord(int64_t value) { return AsStackInt(static_cast<uint32_t>(value)); }

}  // namespace

// Gathers four parts, the session, the payload, the report data and the registration handle, into
// one record. None is tested for presence, so a part the request lacks arrives as defaults.
void DispatchFTStartSession(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchFTStartSession");
  const imsCommonStruc::Request_RequestStartFtSession& start = request.requeststartftsession();
  const imsCommonStruc::BaseSessionData& session = start.sessiondata();
  const imsCommonStruc::FtPayloadParam& payload = start.payload();
  const imsCommonStruc::ReportMessageHdr& report = start.reportdata();

  // The stack frees the session parameters: the daemon hands them over. The receivers of a conference are
  // not passed on, and the SDP content type and the service id stay empty.
  auto* param = new FtSessionParam;
  param->sessionHandle = AsStackInt(session.sessionhandle());
  param->id = session.id();
  param->isConference = session.isconference();
  param->sessionUri = session.sessionuri();
  param->userAlias = session.useralias();
  if (!session.isconference()) param->receivers = AsStackStrings(session.receivers());
  param->contributionId = session.contributionid();
  param->conversationId = session.conversationid();
  param->inReplyToContributionId = session.inreplytocontributionid();
  param->preferredLineUri = session.preferredlineuri();

  // The payload's CPIM namespaces, sender, receiver and silence flag are filled only on the way back: they
  // stay empty here.
  auto stackPayload = std::make_unique<FtPayload>();
  stackPayload->fileAttr = StackFileAttr(payload.fileattr());
  // The icon goes down with all its attributes, even when there is none; on the way up
  // PrepareNotifyFtIncomingSession is stricter.
  stackPayload->iconAttr = StackFileAttr(payload.iconattr());
  stackPayload->imdn = protobuf_data_translation::translateFwImdnData(payload.imdn());
  stackPayload->deviceName = payload.devicename();
  stackPayload->reliableMessage = payload.reliablemessage();
  stackPayload->extraFt = payload.extraft();
  stackPayload->isBurnMsg = payload.isburnmsg();
  stackPayload->isPublicAccountMsg = payload.ispublicaccountmsg();
  stackPayload->isPush = payload.ispush();

  ReportData reportData;
  reportData.spamFrom = report.spamfrom();
  reportData.spamTo = report.spamto();
  reportData.spamDate = report.spamdate();

  // After this statement stackPayload is null and param is no longer this function's to use or
  // free.
  auto* record = new FtStartSessionData(imsCommonStruc::ID_FT_START_SESSION, AsStackInt(start.registrationhandle()),
                                        param, std::move(stackPayload), reportData);
  ImsSubmit(token, record);
}

// One handler serves two request ids, so the record takes its id from the request; the other two
// handlers here use a constant.
void DispatchFTCancelSession(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchFTCancelSession");
  const imsCommonStruc::Request_RequestCancelFtSession& cancel = request.requestcancelftsession();
  // The stack sees 552 or 522 as the framework sent it.
  auto* record =
      new CancelFtSessionData(request.reqid(), AsStackInt(cancel.sessionhandle()), cancel.sipcode(),
                              RequestWarningHdr(cancel.has_warninghdr(), cancel.warninghdr()));
  ImsSubmit(token, record);
}

void DispatchFTAcceptSession(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchFTAcceptSession");
  const imsCommonStruc::Request_RequestAcceptFtSession& accept = request.requestacceptftsession();
  // The range is 64 bits wide on the wire but 32 in the record, and LowWord keeps the low half. A
  // start of 1000 stays 1000, 3000000000 becomes -1294967296, and 5000000000 becomes 705032704.
  auto* record = new RequestAcceptFtSession(imsCommonStruc::ID_FT_ACCEPT_SESSION, AsStackInt(accept.sessionhandle()),
                                            LowWord(accept.start()), LowWord(accept.end()), accept.filepath(),
                                            accept.useralias());
  ImsSubmit(token, record);
}

// Passes the stack's counters on as they are, for instance 250 transferred of 1000, and computes
// no percentage.
int NotifyFtProgress(imsCommonStruc::Notify& notify, ImsData* record) {
  const FtProgressData* data = OpenNotify<FtProgressData>("NotifyFtProgress", notify, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_FtProgress* progress = notify.mutable_ftprogress();
  progress->set_sessionhandle(AsWireUint(data->sessionHandle));
  progress->set_total(AsWireUint(data->total));
  progress->set_transferred(AsWireUint(data->transferred));
  progress->set_state(AsWireUint(data->state));
  SetImError(progress->mutable_imerror(), data->error);
  // Code -1 marks a header the stack did not supply. The two tests are independent, so a progress
  // event can carry both headers, either one or neither.
  if (data->warningHdr.code != -1) SetWarningHdr(progress->mutable_warninghdr(), data->warningHdr);
  if (data->reasonHdr.code != -1) SetReasonHdr(progress->mutable_reasonhdr(), data->reasonHdr);
  return 0;
}

int PrepareNotifyFtIncomingSession(imsCommonStruc::Notify& notify, ImsData* record) {
  static const char* const kMethod = KeptMethodName(__PRETTY_FUNCTION__);
  // Built once, on the first call, and never freed, so the pointer that c_str() gives to
  // BuilderOpening stays valid for the life of the process. A temporary string would leave it
  // dangling.
  static const std::string* const kNullLine = new std::string(std::string(kMethod) + ": invalid response: NULL");
  const FtIncomingSessionData* data =
      OpenNotify<FtIncomingSessionData>(kMethod, notify, record, BuilderOpening{0, kNullLine->c_str()});
  if (data == nullptr) return -1;
  // Has to follow the null test, because it reads the id from the record.
  if (IMS_DEBUG_ON()) IMS_LOGD("%s: reqId = %d", kMethod, data->GetId());
  // An offer without its payload names no file: nothing to send.
  if (data->payload == nullptr) {
    IMS_LOGE("%s: null payload, not sent", kMethod);
    return -1;
  }
  // Reached only with a payload in hand, so a refused offer adds no ftincomingsession part to the
  // notification.
  imsCommonStruc::Notify_FtIncomingSession* incoming = notify.mutable_ftincomingsession();

  // Every field but ServiceId, each also when empty.
  const FtSessionParam& param = data->sessionParam;
  imsCommonStruc::BaseSessionData* session = incoming->mutable_session();
  session->set_sessionhandle(AsWireUint(param.sessionHandle));
  session->set_id(param.id);
  session->set_isconference(param.isConference);
  session->set_sessionuri(param.sessionUri);
  session->set_useralias(param.userAlias);
  // Receivers are copied for conferences too, unlike in DispatchFTStartSession, which leaves them
  // out.
  for (const std::string& receiver : param.receivers) session->add_receivers(receiver);
  session->set_contributionid(param.contributionId);
  session->set_conversationid(param.conversationId);
  session->set_inreplytocontributionid(param.inReplyToContributionId);
  session->set_preferredlineuri(param.preferredLineUri);
  session->set_sdpcontenttype(param.sdpContentType);

  const FtPayload& offered = *data->payload;
  imsCommonStruc::FtPayloadParam* payload = incoming->mutable_payload();
  SetFileAttr(payload->mutable_fileattr(), offered.fileAttr);
  // An icon only when it has a path, and then only its path and size.
  if (!offered.iconAttr.path.empty()) {
    // Creating the icon only inside the branch lets the framework tell "no icon" by absence.
    // SetFileAttr is not used, as it would also set the name, type, range and duration.
    imsCommonStruc::ImFileAttr* icon = payload->mutable_iconattr();
    icon->set_path(offered.iconAttr.path);
    icon->set_size(offered.iconAttr.size);
  }
  protobuf_data_translation::translateStackImdnData(*payload->mutable_imdn(), offered.imdn);
  payload->set_devicename(offered.deviceName);
  payload->set_reliablemessage(offered.reliableMessage);
  payload->set_extraft(offered.extraFt);
  payload->set_isburnmsg(offered.isBurnMsg);
  payload->set_ispublicaccountmsg(offered.isPublicAccountMsg);
  payload->set_ispush(offered.isPush);
  // Adds one wire entry per namespace, in order; an empty list adds none.
  for (const CpimNamespace& ns : offered.cpimNamespaces) {
    protobuf_data_translation::translateCpimNamespace(*payload->add_cpimnamespaces(), ns);
  }
  payload->set_sender(offered.sender);
  payload->set_receiver(offered.receiver);
  payload->set_silencesupported(offered.silenceSupported);
  return 0;
}
