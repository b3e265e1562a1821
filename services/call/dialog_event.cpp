#include "services/call/dialog_event.h"

#include "core/builder.h"
#include "core/log.h"
#include "core/stack_request.h"
#include "services/call/call_contents.h"
#include "stack/dialog_event.h"

void DispatchPublishDialog(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchPublishDialog");
  const imsCommonStruc::Request_RequestPublishDialog& publish = request.requestpublishdialog();
  // Fields are read without looking at their presence: absent ones give empty strings and expiry 0.
  ImsSubmit(token, new CallPublishData(imsCommonStruc::ID_PUBLISH_DIALOG, AsStackInt(publish.handle()),
                                       publish.origuri(), publish.dispname(), publish.xmlbody(),
                                       publish.expiretime()));
}

int NotifyCallPublishStatus(imsCommonStruc::Notify& notify, ImsData* record) {
  if (OpenNotify<ImsData>("NotifyCallPublishStatus", notify, record) == nullptr) return -1;
  return 0;
}

int NotifyDialogEvent(imsCommonStruc::Notify& notify, ImsData* record) {
  const DialogEventData* data = OpenNotify<DialogEventData>("NotifyDialogEvent", notify, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_DialogEvent* event = notify.mutable_dialogevent();
  event->set_handle(AsWireUint(data->handle));
  // Without a document the required body is left out and the notification sent all the same: sending never
  // tests completeness, and an empty body would tell the framework of a document that never came.
  if (data->contents != nullptr) FillWireContents(*data->contents, event->mutable_additionalcontents());
  return 0;
}

namespace {

// The subscription status writes its entry line at the debug priority, not gated by logLevel.
constexpr BuilderOpening kDialogSubscribeStatusOpening = {ANDROID_LOG_DEBUG, kInvalidResponseNull};

}  // namespace

int NotifyDialogSubscribeStatus(imsCommonStruc::Notify& notify, ImsData* record) {
  const DialogSubscribeStatusData* data = OpenNotify<DialogSubscribeStatusData>(
      "NotifyDialogSubscribeStatus", notify, record, kDialogSubscribeStatusOpening);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_DialogSubscribeStatus* status = notify.mutable_dialogsubscribestatus();
  status->set_handle(AsWireUint(data->handle));
  status->set_statuscode(AsWireUint(data->statusCode));
  status->set_reasonphrase(data->reasonPhrase);
  return 0;
}
