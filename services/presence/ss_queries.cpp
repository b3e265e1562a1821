#include "services/presence/ss_queries.h"

#include <string>

#include "core/builder.h"
#include "core/log.h"
#include "core/stack_request.h"
#include "services/presence/ss_enums.h"
#include "stack/ss_queries.h"

// The handlers log their entry line and nothing of the request. Each reads only its own envelope field: a
// sub-message sent in another request's field is not seen, and an absent one reads as its defaults.

namespace {

// Requests 302 and 303 differ in their record id alone.
void SubmitBarrInfoQuery(uint32_t token, int requestId, const imsCommonStruc::Request_RequestGetSSInfo& query) {
  ImsSubmit(token, new SSGetBarrInfo(requestId, AsStackInt(query.sstype()), AsStackMedia(query.mediatype()),
                                     query.impu()));
}

// Requests 304, 305, 310 and 314: the IMPU under the request's id.
template <typename Query>
void SubmitInfoQuery(uint32_t token, int requestId, const Query& query) {
  ImsSubmit(token, new SSInfo(requestId, query.impu()));
}

// The barring answer but the SIB target, which only the incoming builder sets.
void FillBarrInfo(const SSBarrInfoResponseData& data, imsCommonStruc::Response_ResponseSSbarrInfo* info) {
  info->set_serviceactivation(data.serviceActivation);
  info->set_ruleid(data.ruleId);
  info->set_cbtype(AsWireUint(data.cbType));
  for (bool status : data.statuses) info->add_ssstatus(status);
  for (SS_Media media : data.mediaTypes) info->add_mediatype(AsWireEnum<imsCommonStruc::Media>(media));
  for (bool allow : data.allows) info->add_allow(allow);
  info->set_error(AsWireUint(data.error));
  info->set_errorstr(data.errorStr);
}

// The three answers of one status share their layout: ResponseSSGetOIPInfo (304, 305), ResponseSSGetCWInfo
// (310).
template <typename Status>
int BuildStatus(const char* builderName, imsCommonStruc::Response& response, ImsData* record,
                Status* (imsCommonStruc::Response::*field)()) {
  const SSStatusResponseData* data = OpenResponse<SSStatusResponseData>(builderName, response, record);
  if (data == nullptr) return -1;
  Status* status = (response.*field)();
  status->set_serviceactivation(data->serviceActivation);
  status->set_error(AsWireUint(data->error));
  status->set_errorstr(data->errorStr);
  return 0;
}

}  // namespace

void DispatchSSGetDivInfo(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchSSGetDivInfo");
  const imsCommonStruc::Request_RequestGetSSInfo& query = request.requestgetssdivinfo();
  ImsSubmit(token, new SSGetDivInfo(imsCommonStruc::ID_SS_GET_DIV_INFO, AsStackInt(query.sstype()),
                                    AsStackMedia(query.mediatype()), query.impu()));
}

void DispatchSSGetICBInfo(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchSSGetICBInfo");
  SubmitBarrInfoQuery(token, imsCommonStruc::ID_SS_GET_ICB_INFO, request.requestgetssicbinfo());
}

void DispatchSSGetOCBInfo(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchSSGetOCBInfo");
  SubmitBarrInfoQuery(token, imsCommonStruc::ID_SS_GET_OCB_INFO, request.requestgetssocbinfo());
}

void DispatchSSGetOIPInfo(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchSSGetOIPInfo");
  SubmitInfoQuery(token, imsCommonStruc::ID_SS_GET_OIP_INFO, request.requestgetssoipinfo());
}

void DispatchSSGetOIRInfo(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchSSGetOIRInfo");
  SubmitInfoQuery(token, imsCommonStruc::ID_SS_GET_OIR_INFO, request.requestgetssoirinfo());
}

void DispatchSSGetCommWaitInfo(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchSSGetCommWaitInfo");
  SubmitInfoQuery(token, imsCommonStruc::ID_SS_GET_COMM_WAIT_INFO, request.requestgetsscwinfo());
}

void DispatchSSGetSDInfo(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchSSGetSDInfo");
  SubmitInfoQuery(token, imsCommonStruc::ID_SS_GET_SD_INFO, request.requestgetsssdinfo());
}

// The builders set every field they fill, zeros and empty strings included; each list goes out element by
// element in the stack's order, as long as the stack made it, and numbers outside their enum unchanged.

int ResponseSSDivInfoResponse(uint32_t /*token*/, imsCommonStruc::Response& response, ImsData* record) {
  const SSDivInfoResponseData* data =
      OpenResponse<SSDivInfoResponseData>("ResponseSSDivInfoResponse", response, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Response_ResponseSSDivInfo* info = response.mutable_responsessdivinfo();
  info->set_serviceactivation(data->serviceActivation);
  info->set_noreplytimer(AsWireUint(data->noReplyTimer));
  info->set_ruleid(data->ruleId);
  info->set_cftype(AsWireUint(data->cfType));
  for (bool status : data->statuses) info->add_ssstatus(status);
  for (SS_FORWARD_TO element : data->fwdElms) info->add_fwdelm(AsWireEnum<imsCommonStruc::SSForwardTo>(element));
  for (const std::string& target : data->targets) info->add_target(target);
  for (SS_Media media : data->mediaTypes) info->add_mediatype(AsWireEnum<imsCommonStruc::Media>(media));
  info->set_error(AsWireUint(data->error));
  info->set_errorstr(data->errorStr);
  return 0;
}

int ResponseSSICBInfoResponse(uint32_t /*token*/, imsCommonStruc::Response& response, ImsData* record) {
  const SSBarrInfoResponseData* data =
      OpenResponse<SSBarrInfoResponseData>("ResponseSSICBInfoResponse", response, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Response_ResponseSSbarrInfo* info = response.mutable_responsessicbinfo();
  FillBarrInfo(*data, info);
  info->set_sibtarget(data->sibTarget);
  return 0;
}

int ResponseSSOCBInfoResponse(uint32_t /*token*/, imsCommonStruc::Response& response, ImsData* record) {
  const SSBarrInfoResponseData* data =
      OpenResponse<SSBarrInfoResponseData>("ResponseSSOCBInfoResponse", response, record);
  if (data == nullptr) return -1;
  FillBarrInfo(*data, response.mutable_responsessocbinfo());
  return 0;
}

int ResponseSSOIPInfoResponse(uint32_t /*token*/, imsCommonStruc::Response& response, ImsData* record) {
  return BuildStatus("ResponseSSOIPInfoResponse", response, record,
                     &imsCommonStruc::Response::mutable_responsessgetoipinfo);
}

int ResponseSSOIRInfoResponse(uint32_t /*token*/, imsCommonStruc::Response& response, ImsData* record) {
  return BuildStatus("ResponseSSOIRInfoResponse", response, record,
                     &imsCommonStruc::Response::mutable_responsessgetoirinfo);
}

int ResponseSSCWInfoResponse(uint32_t /*token*/, imsCommonStruc::Response& response, ImsData* record) {
  return BuildStatus("ResponseSSCWInfoResponse", response, record,
                     &imsCommonStruc::Response::mutable_responsessgetcwinfo);
}
