/*
 * Turns result records from the stack into frames for the client. Each callback uses the record's
 * id to look up a row in the command or notify table, then hands that row's builder a protobuf
 * envelope to fill from the record. The filled envelope is framed and sent. A null record or an id
 * without a row ends the call with nothing sent.
 */
#include "core/callbacks.h"

#include "core/frame.h"
#include "core/log.h"
#include "core/reused_message.h"
#include "imsCommonStruc.pb.h"
#include "stack/VyxIms.h"

namespace {
// The static initialisation that the stack library's headers require of this unit; nothing reads the results.
[[maybe_unused]] const bool g_sipcoreDataInit = sipcore::Data::init(sipcore::DataLocalSize<16>(0));
[[maybe_unused]] const bool g_sipcoreCpimInit = sipcore::CpimContents::init();
}  // namespace

// The record must not be null, since the failure path reads its id; IMS_onResponse has already
// turned null away.
void ImsRespond(const CommandInfo& command, unsigned int token, ImsData* record) {
  if (command.responseFunction == nullptr) return;
  ReusedMessage<imsCommonStruc::Response> response;
  if (command.responseFunction(token, *response, record) < 0) {
    IMS_LOGE("Response function failure: %d", record->GetId());
    return;
  }
  response.SetWireSize(ImsSendFrame(*response, kFrameKindResponse, token));
}

void ImsNotify(const NotifyInfo& row, ImsData* record) {
  if (row.notifyFunction == nullptr) return;
  ReusedMessage<imsCommonStruc::Notify> notify;
  if (row.notifyFunction(*notify, record) < 0) {
    IMS_LOGE("Response function failure: %d", record->GetId());
    return;
  }
  // Token 0 fills the place of a request's token, because no request stands behind a notify.
  notify.SetWireSize(ImsSendFrame(*notify, kFrameKindNotify, 0));
}

void IMS_onResponse(unsigned int token, ImsData* record) {
  if (record == nullptr) return;
  int id = record->GetId();
  IMS_LOGE("%s() Resp Id:%d", "IMS_onResponse", id);
  if (const CommandInfo* command = FindCommand(id)) ImsRespond(*command, token, record);
}

void IMS_onNotify(ImsData* record) {
  if (record == nullptr) return;
  int id = record->GetId();
  if (IMS_DEBUG_ON()) IMS_LOGD("%s() Notify Id:%d", "IMS_onNotify", id);
  if (const NotifyInfo* row = FindNotify(id)) ImsNotify(*row, record);
}
