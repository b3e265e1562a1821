// The stand-in's side of XDM credentials and documents: the records, the answers to requests 801 to 805,
// and a sample of each of notifications 14001, 14002 and 14003.
#include <map>
#include <string>

#include "host/vyx-ims/sample_source.h"
#include "host/vyx-ims/xdm_answer.h"
#include "stack/xdm.h"
#include "vyx_test.h"

// The record id goes to the ImsData base, while the rid stays in the record itself, where RidOf
// below reads it back for the answer.
XdmGbaData::XdmGbaData(int recordId, int rid_, const std::string& imsi_, bool gbaUiccSupported_)
    : ImsData(recordId), rid(rid_), imsi(imsi_), gbaUiccSupported(gbaUiccSupported_) {}
XdmGbaData::~XdmGbaData() {}

XdmKeyData::XdmKeyData(int recordId, int rid_, const std::string& btid_, const std::string& gbaKey_)
    : ImsData(recordId), rid(rid_), btid(btid_), gbaKey(gbaKey_) {}
XdmKeyData::~XdmKeyData() {}

XdmPresRuleData::XdmPresRuleData(int recordId, int rid_, const std::string& impu_, const std::string& btid_,
                                 const std::string& gbaKey_)
    : ImsData(recordId), rid(rid_), impu(impu_), btid(btid_), gbaKey(gbaKey_) {}
XdmPresRuleData::~XdmPresRuleData() {}

XdmData::XdmData(int recordId, int rid_, const std::string& impu_) : ImsData(recordId), rid(rid_), impu(impu_) {}
XdmData::~XdmData() {}

XdmGeneralResponseData::XdmGeneralResponseData(int recordId, int rid_, bool success_, const std::string& reason_,
                                               const std::map<std::string, std::string>& result_, int statusCode_,
                                               const std::string& etag_, const std::string& retryAfter_)
    : ImsData(recordId), rid(rid_), success(success_), reason(reason_), result(result_), statusCode(statusCode_),
      etag(etag_), retryAfter(retryAfter_) {}
XdmGeneralResponseData::~XdmGeneralResponseData() {}

XdmGbaKeyRequestData::XdmGbaKeyRequestData(int recordId, int rid_, int unread_, const std::string& nafFqdn_,
                                           const std::string& protocolId_)
    : ImsData(recordId), rid(rid_), unread(unread_), nafFqdn(nafFqdn_), protocolId(protocolId_) {}
XdmGbaKeyRequestData::~XdmGbaKeyRequestData() {}

// This record has no rid: its first number after the record id is recvMng, and the session id
// comes last, after the nonce and the two unread numbers around it.
XdmAuthData::XdmAuthData(int recordId, int recvMng_, int unread_, const std::string& nonce_, int unreadAfterNonce_,
                         int sessionId_)
    : ImsData(recordId), recvMng(recvMng_), unread(unread_), nonce(nonce_), unreadAfterNonce(unreadAfterNonce_),
      sessionId(sessionId_) {}
XdmAuthData::~XdmAuthData() {}

XdmGbaStoreData::XdmGbaStoreData(int recordId, int rid_, int unread_, const std::string& nonce_,
                                 const std::string& btid_, const std::string& lifetime_, const std::string& gbaType_,
                                 const std::string& nafFqdn_, const std::string& protocolId_)
    : ImsData(recordId), rid(rid_), unread(unread_), nonce(nonce_), btid(btid_), lifetime(lifetime_),
      gbaType(gbaType_), nafFqdn(nafFqdn_), protocolId(protocolId_) {}
XdmGbaStoreData::~XdmGbaStoreData() {}

namespace vyxstandin {

std::unique_ptr<XdmGeneralResponseData> XdmAnswer(int requestId, int rid) {
  // The id is built from the request id, which is not drawn. Without a source, request 801 gives
  // the result entry "xdm-801" and an ETag of "etag-801" whose double quotes are part of the
  // value.
  const std::string id = std::to_string(requestId);
  using vyxsample::Text;
  return std::make_unique<XdmGeneralResponseData>(
      requestId, vyxsample::Number(rid), vyxsample::Flag(true), Text(""),
      vyxsample::ListOf(std::map<std::string, std::string>{{"x-xdm-request", "xdm-" + id},
                                                           {"content-type", "application/xcap-el+xml"},
                                                           {"empty-entry", ""}},
                        [](const std::pair<const std::string, std::string>& entry) {
                          // Keys are drawn as well as values. Two drawn keys may be equal, and the
                          // map then keeps the first entry, so the result can hold fewer entries
                          // than the length drawn. Entries past the third are drawn from the last
                          // one in key order, x-xdm-request.
                          return std::make_pair(Text(entry.first), Text(entry.second));
                        },
                        vyxsample::kMostListEntries),
      vyxsample::Number(200), Text("\"etag-" + id + "\""), Text(""));
}

}  // namespace vyxstandin

namespace {

using vyxsample::Number;
using vyxsample::Text;

// The request's rid, or 0 for a record without one (802's RegiAuth, the control socket's plain record).
int RidOf(const ImsData& request) {
  // Each of these classes derives directly from ImsData, and a cast to the wrong one gives null,
  // so the order of the tests does not matter. A new request record that carries a rid needs its
  // own test here, or its answer goes out with rid 0.
  if (const auto* gba = dynamic_cast<const XdmGbaData*>(&request)) return gba->rid;
  if (const auto* key = dynamic_cast<const XdmKeyData*>(&request)) return key->rid;
  if (const auto* document = dynamic_cast<const XdmData*>(&request)) return document->rid;
  if (const auto* rules = dynamic_cast<const XdmPresRuleData*>(&request)) return rules->rid;
  return 0;
}

// The initialiser runs the registrations while the program's globals are being set up, so the
// registry behind these calls has to be usable by then. The bool only gives the lambda something
// to initialise.
[[maybe_unused]] const bool g_registered = [] {
  for (int requestId : {801, 802, 803, 804, 805}) {
    // The lambda captures nothing: it takes the id from the request when the answer is made, so
    // one body serves all five ids.
    vyxtest::RegisterAnswer(requestId, [](const ImsData& request) -> std::unique_ptr<ImsData> {
      return vyxstandin::XdmAnswer(request.GetId(), RidOf(request));
    });
  }

  // The protocol identifiers hold zero bytes, so that a client sees whether every byte arrived.
  vyxtest::RegisterNotifySample(14001, [](const std::vector<std::string>&) {
    // The explicit length 6 is needed because a string built from the bare literal would end at
    // its first zero byte, after one byte.
    return std::make_unique<XdmGbaKeyRequestData>(14001, Number(0x1401), Number(0x71), Text("naf.xdm.sample.invalid"),
                                                  Text(std::string("\x01\x00\x00\x01\x2f\x00", 6)));
  });
  vyxtest::RegisterNotifySample(14002, [](const std::vector<std::string>&) {
    // The two unread numbers differ, 0x72 before the nonce and 0x73 after it, so a builder that
    // mixed them up would show it.
    return std::make_unique<XdmAuthData>(14002, Number(0x21), Number(0x72), Text("eGRtLW5vbmNlLTE0MDAy"), Number(0x73),
                                         Number(0x1402));
  });
  vyxtest::RegisterNotifySample(14003, [](const std::vector<std::string>&) {
    // Seven bytes this time, ending in 0xff, a byte that never occurs in valid UTF-8, so the
    // identifier only survives where it is carried as raw bytes.
    return std::make_unique<XdmGbaStoreData>(14003, Number(0x1403), Number(0x74), Text("Ym9vdHN0cmFwLW5vbmNl"),
                                             Text("btid-14003@bsf.sample.invalid"), Text("2030-06-30T12:00:00Z"),
                                             Text("GBA_U"), Text("naf-store.xdm.sample.invalid"),
                                             Text(std::string("\x01\x00\x00\x01\x3a\x00\xff", 7)));
  });
  return true;
}();

}  // namespace
