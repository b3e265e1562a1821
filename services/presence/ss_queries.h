// Supplementary-service queries over XCAP: the diversion, barring, identity presentation and restriction,
// communication waiting and simservs-document settings of a public user identity as the network holds them.
// Each handler hands the stack one query record; the answers come back through the builders below (request
// 314 through the general response).
#pragma once

#include <cstdint>

#include "core/command_table.h"

// Request 301: the diversion settings.
void DispatchSSGetDivInfo(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 302: the incoming barring settings.
void DispatchSSGetICBInfo(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 303: the outgoing barring settings.
void DispatchSSGetOCBInfo(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 304: the originating identity presentation setting.
void DispatchSSGetOIPInfo(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 305: the originating identity restriction setting.
void DispatchSSGetOIRInfo(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 310: the communication waiting setting.
void DispatchSSGetCommWaitInfo(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 314: the supplementary-service document.
void DispatchSSGetSDInfo(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);

// Each builder fills its own field of the response whatever the record's id; the id only sets Resid.
// The answer to 301, in ResponseSsDivinfo (10).
int ResponseSSDivInfoResponse(uint32_t token, imsCommonStruc::Response& response, ImsData* record);
// The answer to 302, in ResponseSsIcbinfo (11), with the SIB target.
int ResponseSSICBInfoResponse(uint32_t token, imsCommonStruc::Response& response, ImsData* record);
// The answer to 303, in ResponseSsOcbinfo (12), without the SIB target.
int ResponseSSOCBInfoResponse(uint32_t token, imsCommonStruc::Response& response, ImsData* record);
// The answer to 304, in ResponseSsGetOipinfo (14).
int ResponseSSOIPInfoResponse(uint32_t token, imsCommonStruc::Response& response, ImsData* record);
// The answer to 305, in ResponseSsGetOirinfo (13).
int ResponseSSOIRInfoResponse(uint32_t token, imsCommonStruc::Response& response, ImsData* record);
// The answer to 310, in ResponseSsGetCwinfo (15).
int ResponseSSCWInfoResponse(uint32_t token, imsCommonStruc::Response& response, ImsData* record);
