#include "services/presence/xdm.h"

#include <string>

#include "core/builder.h"
#include "core/log.h"
#include "core/stack_request.h"
#include "services/presence/xdm_doc_type.h"
#include "stack/registration.h"
#include "stack/xdm.h"

// The handlers log their entry line and nothing else: the IMSI, the AKA response, the keys and the access
// token never reach a log line, and no other field does either. Absent fields pass their defaults.

void DispatchXdmUpdateGbaData(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchXdmUpdateGbaData");
  const imsCommonStruc::Request_RequestXdmUpdateGbaData& gba = request.requestxdmupdategbadata();
  auto* record = new XdmGbaData(imsCommonStruc::ID_XDM_UPDATE_GBA_DATA, AsStackInt(gba.rid()), gba.imsi(),
                                gba.gbauiccsupported());
  ImsSubmit(token, record);
}

void DispatchXdmUpdateAkaResp(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchXdmUpdateAkaResp");
  const imsCommonStruc::Request_RequestXdmUpdateAkaResp& aka = request.requestxdmupdateakaresp();
  // The receive manager and the session id are the numbers the framework echoed from the challenge; the
  // response is bytes, passed whole.
  auto recvMng = static_cast<RegiAuth::AKA_RESP_RECV_MANAGER>(AsStackInt(aka.recvmng()));
  auto* record = new RegiAuth(imsCommonStruc::ID_XDM_UPDATE_AKA_RESP, recvMng, AsStackInt(aka.sid()),
                              std::string(), aka.akaresp());
  ImsSubmit(token, record);
}

void DispatchXdmUpdateGbaKey(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchXdmUpdateGbaKey");
  const imsCommonStruc::Request_RequestXdmUpdateGbaKey& key = request.requestxdmupdategbakey();
  auto* record = new XdmKeyData(imsCommonStruc::ID_XDM_UPDATE_GBA_KEY, AsStackInt(key.rid()), key.btid(),
                                key.gbakey());
  ImsSubmit(token, record);
}

void DispatchXdmFetchDocument(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchXdmFetchDocument");
  const imsCommonStruc::Request_RequestXdmFetchDocument& fetch = request.requestxdmfetchdocument();
  // Without a selector the whole document: every member empty or 0.
  XdmNodeSelector selector;
  if (fetch.has_nodeselector()) {
    const imsCommonStruc::NodeSelector& node = fetch.nodeselector();
    selector.node = node.node();
    selector.position = AsStackInt(node.pos());
    selector.attribute = node.attr();
    selector.attributeValue = node.attrval();
  }
  auto* record = new XdmFetchDocumentData(imsCommonStruc::ID_XDM_FETCH_DOCUMENT, AsStackInt(fetch.rid()),
                                          fetch.impu(), protobuf_data_translation::translateXdmDocType(fetch.type()),
                                          fetch.name(), fetch.accesstoken(), selector);
  ImsSubmit(token, record);
}

void DispatchXdmUploadPresRules(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchXdmUploadPresRules");
  const imsCommonStruc::Request_RequestXdmUploadPresRules& rules = request.requestxdmuploadpresrules();
  // Rules is accepted and goes no further: the stack's record has no slot for it.
  auto* record = new XdmPresRuleData(imsCommonStruc::ID_XDM_UPLOAD_PRES_RULES, AsStackInt(rules.rid()),
                                     rules.impu(), rules.btid(), rules.gbakey());
  ImsSubmit(token, record);
}

int ResponseXdmGeneralResponse(uint32_t /*token*/, imsCommonStruc::Response& response, ImsData* record) {
  const XdmGeneralResponseData* data =
      OpenResponse<XdmGeneralResponseData>("ResponseXdmGeneralResponse", response, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Response_XdmGeneralResponse* answer = response.mutable_xdmgeneralresponse();
  answer->set_rid(AsWireUint(data->rid));
  answer->set_success(data->success);
  if (!data->reason.empty()) answer->set_reason(data->reason);
  answer->set_statuscode(data->statusCode);
  if (!data->etag.empty()) answer->set_etag(data->etag);
  if (!data->retryAfter.empty()) answer->set_retryafter(data->retryAfter);
  // The map's order: ascending keys. An empty key or value is sent present and empty.
  for (const auto& entry : data->result) {
    imsCommonStruc::Response_XdmGeneralResponse_Pair* pair = answer->add_result();
    pair->set_key(entry.first);
    pair->set_value(entry.second);
  }
  return 0;
}

// The notify builders set every field, zeros and empty strings included. Nonces go into the message and into
// no log line.

int NotifyXdmGbaKey(imsCommonStruc::Notify& notify, ImsData* record) {
  const XdmGbaKeyRequestData* data = OpenNotify<XdmGbaKeyRequestData>("NotifyXdmGbaKey", notify, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_XdmReqGbaData* gba = notify.mutable_xdmreqgbadata();
  gba->set_rid(AsWireUint(data->rid));
  gba->set_naffqdn(data->nafFqdn);
  gba->set_hexprotocolid(data->protocolId);
  return 0;
}

int NotifyXdmAuth(imsCommonStruc::Notify& notify, ImsData* record) {
  const XdmAuthData* data = OpenNotify<XdmAuthData>("NotifyXdmAuth", notify, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_XdmAuth* auth = notify.mutable_xdmauth();
  auth->set_sessionid(AsWireUint(data->sessionId));
  auth->set_nonce(data->nonce);
  auth->set_recvmng(AsWireUint(data->recvMng));
  return 0;
}

int NotifyXdmStoreGbaAndGenKey(imsCommonStruc::Notify& notify, ImsData* record) {
  const XdmGbaStoreData* data = OpenNotify<XdmGbaStoreData>("NotifyXdmStoreGbaAndGenKey", notify, record);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_XdmStoreGbaData* store = notify.mutable_xdmstoregbadata();
  store->set_rid(AsWireUint(data->rid));
  store->set_nonce(data->nonce);
  store->set_btid(data->btid);
  store->set_lifetime(data->lifetime);
  store->set_gbatype(data->gbaType);
  store->set_naffqdn(data->nafFqdn);
  store->set_hexprotocolid(data->protocolId);
  return 0;
}
