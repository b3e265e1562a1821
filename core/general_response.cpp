#include "core/general_response.h"

#include "core/log.h"
#include "stack/general_response.h"

int ResponseGeneralResponse(uint32_t /*token*/, imsCommonStruc::Response& response, ImsData* record) {
  IMS_LOGI("%s()", "ResponseGeneralResponse");
  if (ImsRecordIsNull(record)) return -1;
  auto* data = static_cast<GeneralResponseData*>(record);
  response.set_resid(static_cast<imsCommonStruc::Id>(data->GetId()));
  imsCommonStruc::Response_GeneralResponse* general = response.mutable_generalresponse();
  IMS_LOGI("%s() handle:%0x", "ResponseGeneralResponse", data->handle);

  // The stack's numbers are copied unchanged, inside their enums or not.
  general->set_handle(static_cast<uint32_t>(data->handle));
  general->set_result(static_cast<imsCommonStruc::Result>(data->result));
  general->set_reason(static_cast<imsCommonStruc::GeneralReason>(data->reason));
  if (!data->errorStr.empty()) general->set_errorstr(data->errorStr);
  if (data->sipError > 0) general->set_siperror(static_cast<uint32_t>(data->sipError));
  return 0;
}
