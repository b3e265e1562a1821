// XDM credentials and documents: the IMSI and GBA capability, the AKA response and the GBA key down to the
// stack, document fetches and presence-rule uploads; the stack's GBA and AKA requests up to the framework;
// and the one answer of every XDM request, 801 to 808. Authentication material passes through and is never
// logged.
#pragma once

#include <cstdint>

#include "core/command_table.h"
#include "core/notify_table.h"

// Request 801: the subscriber's IMSI and whether the UICC supports GBA.
void DispatchXdmUpdateGbaData(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 802: the AKA response to an XDM challenge, as the registration's RegiAuth.
void DispatchXdmUpdateAkaResp(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 803: the B-TID and the derived GBA key.
void DispatchXdmUpdateGbaKey(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 804: fetch a document, or one node of it.
void DispatchXdmFetchDocument(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 805: upload the presence rules (the rules document itself is not passed on).
void DispatchXdmUploadPresRules(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);

// The answer to requests 801 to 808; the token is not used.
int ResponseXdmGeneralResponse(uint32_t token, imsCommonStruc::Response& response, ImsData* record);

// Notification 14001: the stack asks for GBA data.
int NotifyXdmGbaKey(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 14002: an XDM AKA challenge.
int NotifyXdmAuth(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 14003: bootstrapping data to store and derive the key from.
int NotifyXdmStoreGbaAndGenKey(imsCommonStruc::Notify& notify, ImsData* record);
