/*
 * Copies the stack's outcome record into the general part of the response envelope; when
 * OpenResponse yields no record it returns -1 before adding that part.
 */
#include "core/general_response.h"

#include "core/builder.h"
#include "core/log.h"
#include "stack/general_response.h"

int ResponseGeneralResponse(uint32_t /*token*/, imsCommonStruc::Response& response, ImsData* record) {
  const GeneralResponseData* data = OpenResponse<GeneralResponseData>("ResponseGeneralResponse", response, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Response_GeneralResponse* general = response.mutable_generalresponse();
  IMS_LOGI("%s() handle:%0x", "ResponseGeneralResponse", data->handle);

  general->set_handle(AsWireUint(data->handle));
  general->set_result(AsWireEnum<imsCommonStruc::Result>(data->result));
  general->set_reason(AsWireEnum<imsCommonStruc::GeneralReason>(data->reason));
  // An empty text, or a SIP error of 0 or below, leaves its field unset instead of sending a blank
  // value.
  if (!data->errorStr.empty()) general->set_errorstr(data->errorStr);
  if (data->sipError > 0) general->set_siperror(AsWireUint(data->sipError));
  return 0;
}
