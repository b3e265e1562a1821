// Records of XDM credentials and documents: what the XDM request handlers build for the stack (request 802
// builds the registration's RegiAuth, stack/registration.h) and what the stack hands the XDM builders.
// Keys, the AKA response and nonces are authentication material; the IMSI is never logged either.
#pragma once

#include <map>
#include <string>

#include "ImsData.h"

// Request 801: the subscriber's IMSI and whether the UICC supports GBA.
class XdmGbaData : public ImsData {
 public:
  XdmGbaData(int recordId, int rid, const std::string& imsi, bool gbaUiccSupported);
  ~XdmGbaData() override;

  int rid;
  std::string imsi;
  bool gbaUiccSupported;
};

// Request 803: the B-TID and the GBA key derived for it.
class XdmKeyData : public ImsData {
 public:
  XdmKeyData(int recordId, int rid, const std::string& btid, const std::string& gbaKey);
  ~XdmKeyData() override;

  int rid;
  std::string btid;
  std::string gbaKey;  // authentication material
};

// Request 805: the presence rules upload. The rules document itself has no slot here.
class XdmPresRuleData : public ImsData {
 public:
  XdmPresRuleData(int recordId, int rid, const std::string& impu, const std::string& btid,
                  const std::string& gbaKey);
  ~XdmPresRuleData() override;

  int rid;
  std::string impu;
  std::string btid;
  std::string gbaKey;  // authentication material
};

// The stack's base of the document record: the XDM request identifier and the public user identity.
class XdmData : public ImsData {
 public:
  XdmData(int recordId, int rid, const std::string& impu);
  ~XdmData() override;

  int rid;
  std::string impu;
};

// The one node of a document a fetch narrows to; all empty and 0 for the whole document.
struct XdmNodeSelector {
  std::string node;
  int position = 0;
  std::string attribute;
  std::string attributeValue;
};

// Request 804: fetch a document. The stack exports no constructor for it: the daemon defines it on the
// stack's base.
class XdmFetchDocumentData : public XdmData {
 public:
  XdmFetchDocumentData(int recordId, int rid, const std::string& impu, int docType, const std::string& name_,
                       const std::string& accessToken_, const XdmNodeSelector& nodeSelector_)
      : XdmData(recordId, rid, impu), documentType(docType), name(name_), accessToken(accessToken_),
        nodeSelector(nodeSelector_) {}
  ~XdmFetchDocumentData() override {}

  int documentType;  // the stack's numbering (protobuf_data_translation::translateXdmDocType)
  std::string name;
  std::string accessToken;  // authentication material
  XdmNodeSelector nodeSelector;
};

// The answer to every XDM request, 801 to 808.
class XdmGeneralResponseData : public ImsData {
 public:
  XdmGeneralResponseData(int recordId, int rid, bool success, const std::string& reason,
                         const std::map<std::string, std::string>& result, int statusCode, const std::string& etag,
                         const std::string& retryAfter);
  ~XdmGeneralResponseData() override;

  int rid;
  bool success;
  std::string reason;
  std::map<std::string, std::string> result;  // ordered by byte-wise comparison of the keys
  int statusCode;
  std::string etag;
  std::string retryAfter;
};

// Notification 14001: the stack asks for GBA data for an XDM request.
class XdmGbaKeyRequestData : public ImsData {
 public:
  XdmGbaKeyRequestData(int recordId, int rid, int unread, const std::string& nafFqdn,
                       const std::string& protocolId);
  ~XdmGbaKeyRequestData() override;

  int rid;
  int unread;  // not read by the daemon
  std::string nafFqdn;
  std::string protocolId;  // bytes, zeros included
};

// Notification 14002: an XDM AKA challenge.
class XdmAuthData : public ImsData {
 public:
  XdmAuthData(int recordId, int recvMng, int unread, const std::string& nonce, int unreadAfterNonce,
              int sessionId);
  ~XdmAuthData() override;

  int recvMng;
  int unread;  // not read by the daemon
  std::string nonce;  // authentication material
  int unreadAfterNonce;  // not read by the daemon
  int sessionId;
};

// Notification 14003: bootstrapping data for the framework to store and derive the key from.
class XdmGbaStoreData : public ImsData {
 public:
  XdmGbaStoreData(int recordId, int rid, int unread, const std::string& nonce, const std::string& btid,
                  const std::string& lifetime, const std::string& gbaType, const std::string& nafFqdn,
                  const std::string& protocolId);
  ~XdmGbaStoreData() override;

  int rid;
  int unread;  // not read by the daemon
  std::string nonce;  // authentication material
  std::string btid;
  std::string lifetime;
  std::string gbaType;
  std::string nafFqdn;
  std::string protocolId;  // bytes, zeros included
};
