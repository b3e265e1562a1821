#include "services/call/call_response.h"

#include "core/builder.h"
#include "core/log.h"
#include "stack/call_session.h"

int ResponseCallResponse(uint32_t /*token*/, imsCommonStruc::Response& response, ImsData* record) {
  const CallResponseData* data = OpenResponse<CallResponseData>("ResponseCallResponse", response, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Response_CallResponse* answer = response.mutable_callresponse();
  IMS_LOGI("%s() handle:%0x session:%d", "ResponseCallResponse", data->handle, data->session);

  // Handle and Session are signed on the wire, as in the record; result and reason go out unchanged, in
  // their enums' range or not.
  answer->set_handle(data->handle);
  answer->set_session(data->session);
  answer->set_result(AsWireEnum<imsCommonStruc::Result>(data->result));
  answer->set_reason(AsWireEnum<imsCommonStruc::CallReason>(data->reason));
  if (!data->sipCallId.empty()) answer->set_sipcallid(data->sipCallId);
  return 0;
}
