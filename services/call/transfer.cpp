#include "services/call/transfer.h"

#include <string>

#include "core/builder.h"
#include "core/log.h"
#include "core/stack_request.h"
#include "stack/transfer.h"

// Handlers read fields without looking at their presence: an absent one reaches the stack as 0, false or
// empty.

void DispatchTransferCall(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchTransferCall");
  const imsCommonStruc::Request_RequestTransferCall& transfer = request.requesttransfercall();
  // ReplacingSession has no slot in the record; the third member is always empty.
  ImsSubmit(token, new CallTransferData(imsCommonStruc::ID_TRANSFER_CALL, AsStackInt(transfer.handle()),
                                        AsStackInt(transfer.session()), std::string(), transfer.targeturi()));
}

void DispatchAcceptTransferCall(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchAcceptTransferCall");
  const imsCommonStruc::Request_RequestAcceptTransferCall& accept = request.requestaccepttransfercall();
  // Handle has no slot in the record.
  ImsSubmit(token, new AcceptTransferData(imsCommonStruc::ID_ACCEPT_TRANSFER_CALL, AsStackInt(accept.session()),
                                          accept.accept(), AsStackInt(accept.statuscode()), accept.reasonphrase()));
}

void DispatchCancelTransferCall(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchCancelTransferCall");
  const imsCommonStruc::Request_RequestCancelTransferCall& cancel = request.requestcanceltransfercall();
  ImsSubmit(token, new CancelCallTransferData(imsCommonStruc::ID_CANCEL_TRANSFER_CALL, AsStackInt(cancel.handle()),
                                              AsStackInt(cancel.session())));
}

void DispatchPullingCall(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchPullingCall");
  const imsCommonStruc::Request_RequestPullingCall& pull = request.requestpullingcall();
  // The record's member between the codec and the audio direction is always 0.
  ImsSubmit(token, new CallPullingData(imsCommonStruc::ID_PULLING_CALL, AsStackInt(pull.handle()), pull.pullinguri(),
                                       pull.targeturi(), pull.origuri(), pull.calltype(), pull.codec(), 0,
                                       AsStackInt(pull.audiodirection()), AsStackInt(pull.videodirection()),
                                       pull.isvideoportzero(), pull.callid(), pull.localtag(), pull.remotetag(),
                                       pull.kwzbextnumber()));
}

// The builders set every field they fill, zero numbers and empty strings included.

int NotifyReferReceived(imsCommonStruc::Notify& notify, ImsData* record) {
  const ReferReceivedData* data = OpenNotify<ReferReceivedData>("NotifyReferReceived", notify, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_ReferReceived* refer = notify.mutable_referreceived();
  refer->set_handle(AsWireUint(data->handle));
  refer->set_session(AsWireUint(data->session));
  refer->set_referoruri(data->referorUri);
  refer->set_targeturi(data->targetUri);
  return 0;
}

int NotifyReferStatus(imsCommonStruc::Notify& notify, ImsData* record) {
  const ReferStatusData* data = OpenNotify<ReferStatusData>("NotifyReferStatus", notify, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_ReferStatus* status = notify.mutable_referstatus();
  status->set_session(AsWireUint(data->session));
  status->set_statuscode(AsWireUint(data->statusCode));
  return 0;
}
