#include "services/call/mid_call.h"

#include <memory>
#include <utility>

#include "core/convert.h"
#include "core/log.h"
#include "core/stack_request.h"
#include "services/call/call_contents.h"
#include "stack/mid_call.h"

// Handlers read fields without looking at their presence: an absent one reaches the stack as 0 or empty.
// Once a record is handed over it is the stack's, which may already have deleted it: a line written after
// the hand-over prints the handler's own copy of the value, never the record's.

namespace {

// Hold and resume of a call or of its video: the session alone reaches the stack, and the line follows the
// stack call. Handle is not passed on.
template <typename SubMessage>
void SubmitSessionRequest(uint32_t token, int requestId, const char* handler, const SubMessage& message) {
  const int session = AsStackInt(message.session());
  ImsSubmit(token, new CallSessionId(requestId, session));
  IMS_LOGI("%s() session: %d", handler, session);
}

}  // namespace

void DispatchHoldCall(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  SubmitSessionRequest(token, imsCommonStruc::ID_HOLD_CALL, "DispatchHoldCall", request.requestholdcall());
}

void DispatchResumeCall(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  SubmitSessionRequest(token, imsCommonStruc::ID_RESUME_CALL, "DispatchResumeCall", request.requestresumecall());
}

void DispatchHoldVideo(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  SubmitSessionRequest(token, imsCommonStruc::ID_HOLD_VIDEO, "DispatchHoldVideo", request.requestholdvideo());
}

void DispatchResumeVideo(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  SubmitSessionRequest(token, imsCommonStruc::ID_RESUME_VIDEO, "DispatchResumeVideo", request.requestresumevideo());
}

void DispatchUpdateCall(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchUpdateCall");
  const imsCommonStruc::Request_RequestUpdateCall& update = request.requestupdatecall();
  ImsSubmit(token, new CallUpdateData(imsCommonStruc::ID_UPDATE_CALL, AsStackInt(update.session()), update.action(),
                                      update.codectype(), AsStackInt(update.cause()), update.reasontext()));
}

void DispatchModifyCallType(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchModifyCallType");
  const imsCommonStruc::Request_RequestModifyCallType& modify = request.requestmodifycalltype();
  ImsSubmit(token, new ModifyCallTypeData(imsCommonStruc::ID_MODIFY_CALL_TYPE, AsStackInt(modify.session()),
                                          modify.oldtype(), modify.newtype()));
}

void DispatchReplyModifyCallType(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchReplyModifyCallType");
  const imsCommonStruc::Request_RequestReplyModifyCallType& reply = request.requestreplymodifycalltype();
  ImsSubmit(token, new ReplyModifyCallType(imsCommonStruc::ID_REPLY_MODIFY_CALL_TYPE, AsStackInt(reply.session()),
                                           reply.reqtype(), reply.curtype(), reply.reptype()));
}

void DispatchRejectModifyCallType(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchRejectModifyCallType");
  const imsCommonStruc::Request_RequestRejectModifyCallType& reject = request.requestrejectmodifycalltype();
  ImsSubmit(token, new RejectModifyCallType(imsCommonStruc::ID_REJECT_MODIFY_CALL_TYPE,
                                            AsStackInt(reject.session()), reject.reason()));
}

void DispatchSendDtmf(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchSendDtmf");
  const imsCommonStruc::Request_RequestSendDtmf& dtmf = request.requestsenddtmf();
  ImsSubmit(token, new CallSendDtmf(imsCommonStruc::ID_SEND_DTMF, AsStackInt(dtmf.handle()),
                                    AsStackInt(dtmf.session()), AsStackInt(dtmf.code())));
}

void DispatchSendInfo(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchSendInfo");
  const imsCommonStruc::Request_RequestSendInfo& info = request.requestsendinfo();
  // RawContents of the body never goes to the stack.
  std::unique_ptr<::AdditionalContents> contents;
  if (info.has_additionalcontents()) contents = ToStackContents(info.additionalcontents());
  ImsSubmit(token, new CallSendInfo(imsCommonStruc::ID_SEND_INFO, AsStackInt(info.handle()),
                                    AsStackInt(info.session()), info.calltype(), std::move(contents)));
}

void DispatchStartCamera(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  const imsCommonStruc::Request_RequestStartCamera& start = request.requeststartcamera();
  const int camera = AsStackInt(start.camera());
  ImsSubmit(token, new StartCamera(imsCommonStruc::ID_START_CAMERA, AsStackInt(start.session()), camera));
  IMS_LOGI("%s() cameraId: %d", "DispatchStartCamera", camera);
}

// The record carries its id alone: Handle, the request's only field, is not read.
void DispatchStopCamera(uint32_t token, imsCommonStruc::Request& /*request*/, RequestInfo* /*info*/) {
  ImsSubmit(token, new StopCamera(imsCommonStruc::ID_STOP_CAMERA));
  IMS_LOGI("%s()", "DispatchStopCamera");
}

void DispatchUpdateAudioInterface(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchUpdateAudioInterface");
  const imsCommonStruc::Request_RequestUpdateAudioInterface& audio = request.requestupdateaudiointerface();
  ImsSubmit(token, new AudioInterfaceData(imsCommonStruc::ID_UPDATE_AUDIO_INTERFACE, AsStackInt(audio.handle()),
                                          audio.mode()));
}

void DispatchIgnoredRequest(uint32_t /*token*/, imsCommonStruc::Request& /*request*/, RequestInfo* /*info*/) {}
