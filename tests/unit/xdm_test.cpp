// Requests 801 to 805 reach the stack with every value in its slot (802 as the registration's RegiAuth, 804
// with its document type translated and its node selector); the XDM answer and notifications 14001 to 14003
// carry every member of the stack's record, in field order on the wire; no credential reaches a log line.
#include <android/log.h>
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

#include "core/callbacks.h"
#include "services/presence/xdm.h"
#include "services/presence/xdm_doc_type.h"
#include "stack/registration.h"
#include "stack/xdm.h"
#include "tests/support/secret_rows.h"
#include "tests/support/stack_fixture.h"
#include "tests/support/wire.h"

namespace {

using wire::Int32;
using wire::Len;
using wire::Var;

// Bytes that are not text: zeros, 0xff and a lone continuation byte.
const std::string kBinary("\x00\xff\x00\x80xdm\x00", 8);

// Checks requests on their way into the stack, and an answer and notifications on their way out.
// Most tests walk a table: a request row holds the sub-message bytes for DispatchWire and the
// values expected in the record, while an outgoing row holds the values of a record and the exact
// bytes expected from BuildResponse or BuildNotify. The SecretRow constants at the end check
// nothing themselves; each pairs a label with a function that sends a given sentinel through the
// place of one credential.
class XdmTest : public StackFixture {};

// Request 801.

TEST_F(XdmTest, UpdateGbaDataPassesRidImsiAndGbaSupport) {
  // subMessage includes its envelope tag and length, so an empty string here means that the
  // sub-message is absent, which is not the same as a present one without fields.
  struct Case {
    const char* name;
    std::string subMessage;  // envelope field 110, or nothing
    int rid;
    std::string imsi;
    bool gbaUiccSupported;
  };
  // In the second row 0xfffffff0 is 4294967280, and taking away 2^32 gives the expected -16.
  const Case cases[] = {
      {"every field", Len(110, Var(1, 0x801) + Len(2, "001010123456789") + Var(3, 1)), 0x801, "001010123456789",
       true},
      {"a rid above 2^31 keeps its bits, GBA not supported", Len(110, Var(1, 0xfffffff0u) + Len(2, "9") + Var(3, 0)),
       -16, "9", false},
      {"no sub-message: zero, empty, false", "", 0, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DispatchWire(Var(1, 801) + c.subMessage, 0x8010001);
    // The token is no part of the message: it is passed beside the bytes, and TakeOnlyRecord hands
    // back the one that came with the record. Each request test uses its own value.
    uint32_t token = 0;
    std::unique_ptr<XdmGbaData> record = TakeOnlyRecord<XdmGbaData>(&token);
    ASSERT_TRUE(record);
    EXPECT_EQ(token, 0x8010001u);
    EXPECT_EQ(record->GetId(), 801);
    EXPECT_EQ(record->reserved, -1);
    EXPECT_EQ(record->rid, c.rid);
    EXPECT_EQ(record->imsi, c.imsi);
    EXPECT_EQ(record->gbaUiccSupported, c.gbaUiccSupported);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchXdmUpdateGbaData()"}});
  }
}

// Request 802: the registration's record, the session id as its handle.

TEST_F(XdmTest, UpdateAkaRespBuildsRegiAuthWithTheSessionIdAsHandle) {
  // The values change places on the way: field 1 becomes handle and field 3 becomes recvMng. The
  // first row uses 0x8021 and 0x33, so swapping the two would show.
  struct Case {
    const char* name;
    std::string subMessage;  // envelope field 111, or nothing
    int recvMng, handle;
    std::string akaResp;
  };
  // In the second row 0x80000000 must arrive as INT_MIN and 0xffffffff as -1: the 32 bits are kept
  // and only read as signed.
  const Case cases[] = {
      {"every field, an AKA response holding zero bytes", Len(111, Var(1, 0x8021) + Len(2, kBinary) + Var(3, 0x33)),
       0x33, 0x8021, kBinary},
      {"numbers above 2^31 keep their bits", Len(111, Var(1, 0x80000000u) + Len(2, "r") + Var(3, 0xffffffffu)), -1,
       INT_MIN, "r"},
      {"no sub-message", "", 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DispatchWire(Var(1, 802) + c.subMessage, 0x8020002);
    uint32_t token = 0;
    std::unique_ptr<RegiAuth> record = TakeOnlyRecord<RegiAuth>(&token);
    ASSERT_TRUE(record);
    EXPECT_EQ(token, 0x8020002u);
    EXPECT_EQ(record->GetId(), 802);
    EXPECT_EQ(record->reserved, -1);
    EXPECT_EQ(static_cast<int>(record->recvMng), c.recvMng);
    EXPECT_EQ(record->handle, c.handle);
    // No row sends anything for auxiliary, so it must be empty even when every field of the
    // sub-message is there.
    EXPECT_EQ(record->auxiliary, "");
    EXPECT_EQ(record->akaResp, c.akaResp);
    // The comparison above already covers the length. Stated by itself it makes a cut easy to see:
    // kBinary begins with a zero byte, so a response handled as a C string would have size 0
    // instead of 8.
    EXPECT_EQ(record->akaResp.size(), c.akaResp.size());
    ExpectLog({{ANDROID_LOG_INFO, "DispatchXdmUpdateAkaResp()"}});
  }
}

// Request 803.

TEST_F(XdmTest, UpdateGbaKeyPassesRidBtidAndKey) {
  struct Case {
    const char* name;
    std::string subMessage;  // envelope field 112, or nothing
    int rid;
    std::string btid, gbaKey;
  };
  // The second row sends both strings as present but empty fields, and the third sends no
  // sub-message. The record must hold empty strings in both, so the stack cannot tell the two
  // apart by them.
  const Case cases[] = {
      {"every field", Len(112, Var(1, 0x803) + Len(2, "btid-803@bsf.sample.invalid") + Len(3, "a2V5LTgwMw==")),
       0x803, "btid-803@bsf.sample.invalid", "a2V5LTgwMw=="},
      {"a rid above 2^31 keeps its bits, empty strings", Len(112, Var(1, 0x80000803u) + Len(2, "") + Len(3, "")),
       static_cast<int>(0x80000803u), "", ""},
      {"no sub-message", "", 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DispatchWire(Var(1, 803) + c.subMessage, 0x8030003);
    uint32_t token = 0;
    std::unique_ptr<XdmKeyData> record = TakeOnlyRecord<XdmKeyData>(&token);
    ASSERT_TRUE(record);
    EXPECT_EQ(token, 0x8030003u);
    EXPECT_EQ(record->GetId(), 803);
    EXPECT_EQ(record->reserved, -1);
    EXPECT_EQ(record->rid, c.rid);
    EXPECT_EQ(record->btid, c.btid);
    EXPECT_EQ(record->gbaKey, c.gbaKey);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchXdmUpdateGbaKey()"}});
  }
}

// Request 804.

TEST_F(XdmTest, DocumentTypeTranslation) {
  // 0 stays 0, 1 to 3 go up by one, and the other values tried give 4, the same result as for 3.
  // The function is called directly because the parser keeps a number outside the enum from
  // reaching it, as the row with Type 9 in the next test shows.
  const struct {
    int type;
    int expected;
  } cases[] = {{0, 0}, {1, 2}, {2, 3}, {3, 4}, {4, 4}, {-1, 4}, {INT_MIN, 4}, {INT_MAX, 4}};
  for (const auto& c : cases) {
    EXPECT_EQ(protobuf_data_translation::translateXdmDocType(static_cast<imsCommonStruc::XdmDocType>(c.type)),
              c.expected)
        << "type " << c.type;
  }
}

TEST_F(XdmTest, FetchDocumentTranslatesTheTypeAndPassesTheSelector) {
  // The selector is written out in full in each row, defaults included, because its four members
  // are compared one by one even when no selector was sent.
  struct Case {
    const char* name;
    std::string subMessage;  // envelope field 113, or nothing
    int rid;
    std::string impu;
    int documentType;
    std::string docName, accessToken;
    XdmNodeSelector selector;
  };
  const std::string impu = "sip:alice@xdm.sample.invalid";
  // Type absent and Type 9 give the same 0: in both the field is unset, reads as 0 and translates
  // to 0. This differs from the direct call, where an unlisted number gives 4. The row with large
  // numbers also leaves out the selector's field 3 but sends field 4, so a value without its
  // attribute name must still be passed on; its position 0x80000001 arrives as -2147483647.
  const Case cases[] = {
      {"every field, Type 1 gives 2",
       Len(113, Var(1, 0x804) + Len(2, impu) + Var(3, 1) + Len(4, "index") +
                    Len(5, Len(1, "list") + Var(2, 3) + Len(3, "name") + Len(4, "friends")) + Len(6, "tok-804")),
       0x804, impu, 2, "index", "tok-804", {"list", 3, "name", "friends"}},
      {"Type 0 gives 0; no selector: every member empty or 0",
       Len(113, Var(1, 0x805) + Len(2, "b") + Var(3, 0) + Len(4, "pres-rules") + Len(6, "t")), 0x805, "b", 0,
       "pres-rules", "t", {"", 0, "", ""}},
      {"Type 2 gives 3; a selector with only Node: position 0, attributes empty",
       Len(113, Var(1, 0x806) + Len(2, "c") + Var(3, 2) + Len(4, "rls") + Len(5, Len(1, "service"))), 0x806, "c", 3,
       "rls", "", {"service", 0, "", ""}},
      {"Type 3 gives 4; a present empty selector reads as the whole document",
       Len(113, Var(1, 0x807) + Len(2, "d") + Var(3, 3) + Len(4, "x") + Len(5, "")), 0x807, "d", 4, "x", "",
       {"", 0, "", ""}},
      {"Type absent gives 0, AccessToken absent gives empty", Len(113, Var(1, 0x808) + Len(2, "e") + Len(4, "y")),
       0x808, "e", 0, "y", "", {"", 0, "", ""}},
      {"Type 9, outside the enum, is set aside by the parser: 0",
       Len(113, Var(1, 0x809) + Len(2, "f") + Var(3, 9) + Len(4, "z")), 0x809, "f", 0, "z", "", {"", 0, "", ""}},
      {"rid and position above 2^31 keep their bits",
       Len(113, Var(1, 0xfffffffeu) + Len(2, "g") + Var(3, 1) + Len(4, "w") +
                    Len(5, Len(1, "n") + Var(2, 0x80000001u) + Len(4, "only-value"))),
       -2, "g", 2, "w", "", {"n", static_cast<int>(0x80000001u), "", "only-value"}},
      {"no sub-message", "", 0, "", 0, "", "", {"", 0, "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DispatchWire(Var(1, 804) + c.subMessage, 0x8040004);
    uint32_t token = 0;
    std::unique_ptr<XdmFetchDocumentData> record = TakeOnlyRecord<XdmFetchDocumentData>(&token);
    ASSERT_TRUE(record);
    EXPECT_EQ(token, 0x8040004u);
    EXPECT_EQ(record->GetId(), 804);
    EXPECT_EQ(record->reserved, -1);
    EXPECT_EQ(record->rid, c.rid);
    EXPECT_EQ(record->impu, c.impu);
    // This is the translated number, not the one on the wire: the first row sends 1 and expects 2.
    EXPECT_EQ(record->documentType, c.documentType);
    EXPECT_EQ(record->name, c.docName);
    EXPECT_EQ(record->accessToken, c.accessToken);
    // The selector is part of the record itself rather than an optional pointer, so a missing
    // selector and a present empty one look alike to the stack: empty strings and position 0.
    EXPECT_EQ(record->nodeSelector.node, c.selector.node);
    EXPECT_EQ(record->nodeSelector.position, c.selector.position);
    EXPECT_EQ(record->nodeSelector.attribute, c.selector.attribute);
    EXPECT_EQ(record->nodeSelector.attributeValue, c.selector.attributeValue);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchXdmFetchDocument()"}});
  }
}

// Request 805.

TEST_F(XdmTest, UploadPresRulesPassesTheSameRecordWithOrWithoutRules) {
  struct Case {
    const char* name;
    std::string subMessage;  // envelope field 114, or nothing
    int rid;
    std::string impu, btid, gbaKey;
  };
  // The sub-message is split here so that field 3, the rules, can go between the two parts in
  // field order. The first two rows are then the same bytes apart from the rules, and any
  // difference in the record comes from them.
  const std::string head = Var(1, 0x805) + Len(2, "sip:bob@xdm.sample.invalid");
  const std::string tail = Len(4, "btid-805") + Len(5, "Z2JhLWtleS04MDU=");
  const Case cases[] = {
      {"without Rules", Len(114, head + tail), 0x805, "sip:bob@xdm.sample.invalid", "btid-805", "Z2JhLWtleS04MDU="},
      {"with Rules: the same record", Len(114, head + Len(3, "<ruleset>allow all</ruleset>") + tail), 0x805,
       "sip:bob@xdm.sample.invalid", "btid-805", "Z2JhLWtleS04MDU="},
      {"Btid and GbaKey absent, a rid above 2^31", Len(114, Var(1, 0x80000805u) + Len(2, "i") + Len(3, "r")),
       static_cast<int>(0x80000805u), "i", "", ""},
      {"no sub-message", "", 0, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DispatchWire(Var(1, 805) + c.subMessage, 0x8050005);
    uint32_t token = 0;
    std::unique_ptr<XdmPresRuleData> record = TakeOnlyRecord<XdmPresRuleData>(&token);
    ASSERT_TRUE(record);
    EXPECT_EQ(token, 0x8050005u);
    EXPECT_EQ(record->GetId(), 805);
    EXPECT_EQ(record->reserved, -1);
    // No check looks for the rules. That they change nothing is shown by the first two rows
    // expecting equal values in all four of these members.
    EXPECT_EQ(record->rid, c.rid);
    EXPECT_EQ(record->impu, c.impu);
    EXPECT_EQ(record->btid, c.btid);
    EXPECT_EQ(record->gbaKey, c.gbaKey);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchXdmUploadPresRules()"}});
  }
}

// The answer to every XDM request. The record's member order is not the field order: the expected bytes,
// written by hand, check both the numbers and the order on the wire.

TEST_F(XdmTest, XdmGeneralResponseCarriesEachMemberInFieldOrder) {
  using Result = std::map<std::string, std::string>;
  // requestId becomes the id of the record, and the answer must repeat it as its Resid, so one
  // record type serves the whole range of requests.
  struct Case {
    const char* name;
    int requestId, rid;
    bool success;
    std::string reason;
    Result result;
    int statusCode;
    std::string etag, retryAfter;
    std::string expected;  // the whole Response
  };
  // A protobuf map travels as a repeated entry message with the key in field 1 and the value in
  // field 2. The rows list the entries sorted by key, as std::map keeps them: b, a, c becomes a,
  // b, c, and the empty key comes before k.
  const auto pair = [](const std::string& key, const std::string& value) {
    return Len(7, Len(1, key) + Len(2, value));
  };
  // The rid, the success flag and the status are expected even when 0 or false; reason, ETag and
  // retry-after only when not empty. The rid is written as an unsigned number, so -2 goes out as
  // 0xfffffffe. The status uses the Int32 helper instead, since protobuf sign-extends a negative
  // int32 to 64 bits, which makes -1 ten bytes long and not five.
  const Case cases[] = {
      {"every member; keys b, a, c go out a, b, c", 801, 0x8011, true, "Created", {{"b", "2"}, {"a", "1"}, {"c", "3"}},
       201, "\"etag-801\"", "120",
       Var(1, 801) + Len(70, Var(1, 0x8011) + Var(2, 1) + Len(3, "Created") + Int32(4, 201) + Len(5, "\"etag-801\"") +
                                 Len(6, "120") + pair("a", "1") + pair("b", "2") + pair("c", "3"))},
      {"empty reason, ETag and retry-after are absent; status -1 stays -1; a 807 record gives Resid 807", 807, 0x8071,
       false, "", {}, -1, "", "", Var(1, 807) + Len(70, Var(1, 0x8071) + Var(2, 0) + Int32(4, -1))},
      {"an empty key and an empty value are present", 805, 0, false, "Conflict", {{"k", ""}, {"", "v"}}, 409, "", "30",
       Var(1, 805) + Len(70, Var(1, 0) + Var(2, 0) + Len(3, "Conflict") + Int32(4, 409) + Len(6, "30") +
                                 pair("", "v") + pair("k", ""))},
      {"a negative rid keeps its bits; only the ETag among the optional texts", 808, -2, true, "", {}, 0, "W/\"e\"", "",
       Var(1, 808) + Len(70, Var(1, 0xfffffffeu) + Var(2, 1) + Int32(4, 0) + Len(5, "W/\"e\""))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XdmGeneralResponseData record(c.requestId, c.rid, c.success, c.reason, c.result, c.statusCode, c.etag,
                                  c.retryAfter);
    imsCommonStruc::Response response;
    std::string bytes;
    // The token 0x80f00d is given beside the response, and the expected bytes have no place for
    // it.
    ASSERT_EQ(BuildResponse(record, &response, 0x80f00d, &bytes), 0);
    EXPECT_EQ(bytes, c.expected);
    EXPECT_EQ(response.resid(), c.requestId);
    EXPECT_EQ(response.xdmgeneralresponse().statuscode(), c.statusCode);
    ExpectLog({{ANDROID_LOG_INFO, "ResponseXdmGeneralResponse()"}});
  }
}

// Notifications 14001 to 14003: every member always, empty strings too, protocol identifiers byte for byte.

TEST_F(XdmTest, GbaKeyRequestCarriesRidFqdnAndProtocolId) {
  // The numbers of the envelope fields belong to each message type: 110 in a Notify holds this
  // data, while 110 in a Request holds the sub-message of request 801.
  struct Case {
    const char* name;
    int rid;
    std::string nafFqdn, protocolId;
    std::string expectedFields;  // the XdmReqGbaData
  };
  const Case cases[] = {
      {"every member, a protocol id with zero bytes", 0x1401, "naf.sample.invalid", kBinary,
       Var(1, 0x1401) + Len(2, "naf.sample.invalid") + Len(3, kBinary)},
      {"empty strings present, a negative rid keeps its bits", -1, "", "", Var(1, 0xffffffffu) + Len(2, "") + Len(3, "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 0x5151 goes into the record but must not go out: the expected bytes consist of fields 1 to 3
    // only.
    XdmGbaKeyRequestData record(14001, c.rid, 0x5151, c.nafFqdn, c.protocolId);
    imsCommonStruc::Notify notify;
    std::string bytes;
    ASSERT_EQ(BuildNotify(record, &notify, &bytes), 0);
    EXPECT_EQ(bytes, Var(1, 14001) + Len(110, c.expectedFields));
    EXPECT_EQ(notify.xdmreqgbadata().hexprotocolid(), c.protocolId);
    ExpectLog({{ANDROID_LOG_VERBOSE, "NotifyXdmGbaKey()"}});
  }
}

TEST_F(XdmTest, AuthChallengeCarriesSessionIdNonceAndReceiveManager) {
  struct Case {
    const char* name;
    int recvMng;
    std::string nonce;
    int sessionId;
    std::string expectedFields;  // the XdmAuth
  };
  // The negative numbers are written as their unsigned 32-bit form: session id -4 as 0xfffffffc
  // and receive manager -3 as 0xfffffffd.
  const Case cases[] = {
      {"every member", 0x21, "bm9uY2UtMTQwMDI=", 0x1402,
       Var(1, 0x1402) + Len(2, "bm9uY2UtMTQwMDI=") + Var(3, 0x21)},
      {"an empty nonce is present, negative numbers keep their bits", -3, "", -4,
       Var(1, 0xfffffffcu) + Len(2, "") + Var(3, 0xfffffffdu)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The order of the arguments is not that of the wire, where the session id comes first and the
    // receive manager last. 0x5252 and 0x5353 have no field, so either of them in the output would
    // fail the comparison of the bytes.
    XdmAuthData record(14002, c.recvMng, 0x5252, c.nonce, 0x5353, c.sessionId);
    imsCommonStruc::Notify notify;
    std::string bytes;
    ASSERT_EQ(BuildNotify(record, &notify, &bytes), 0);
    EXPECT_EQ(bytes, Var(1, 14002) + Len(111, c.expectedFields));
    ExpectLog({{ANDROID_LOG_VERBOSE, "NotifyXdmAuth()"}});
  }
}

TEST_F(XdmTest, GbaStoreCarriesEveryBootstrappingMember) {
  struct Case {
    const char* name;
    int rid;
    std::string nonce, btid, lifetime, gbaType, nafFqdn, protocolId;
    std::string expectedFields;  // the XdmStoreGbaData
  };
  // The six strings of the first row all differ, so two members put into each other's field would
  // change the bytes. In the second row each empty string still costs a tag and a zero length,
  // unlike the optional texts of the general answer, which vanish when empty.
  const Case cases[] = {
      {"every member, a protocol id with zero bytes", 0x1403, "bm9uY2U=", "btid@bsf", "2030-06-30T12:00:00Z", "GBA_U",
       "naf.sample.invalid", kBinary,
       Var(1, 0x1403) + Len(2, "bm9uY2U=") + Len(3, "btid@bsf") + Len(4, "2030-06-30T12:00:00Z") + Len(5, "GBA_U") +
           Len(6, "naf.sample.invalid") + Len(7, kBinary)},
      {"an empty lifetime, and every other string empty, are present", 7, "", "", "", "", "", "",
       Var(1, 7) + Len(2, "") + Len(3, "") + Len(4, "") + Len(5, "") + Len(6, "") + Len(7, "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // As in the other two notifications, the number after the rid, here 0x5454, is not sent.
    XdmGbaStoreData record(14003, c.rid, 0x5454, c.nonce, c.btid, c.lifetime, c.gbaType, c.nafFqdn, c.protocolId);
    imsCommonStruc::Notify notify;
    std::string bytes;
    ASSERT_EQ(BuildNotify(record, &notify, &bytes), 0);
    EXPECT_EQ(bytes, Var(1, 14003) + Len(112, c.expectedFields));
    // This holds for the second row too, where the lifetime is empty: a reader finds the field
    // set, not missing.
    EXPECT_TRUE(notify.xdmstoregbadata().has_lifetime());
    ExpectLog({{ANDROID_LOG_VERBOSE, "NotifyXdmStoreGbaAndGenKey()"}});
  }
}

// Credentials never reach a log line: the secrets test drives these at every logLevel, up to the highest.

const SecretRow kImsi("801 RequestXdmUpdateGbaData.Imsi", [](const std::string& sentinel) {
  StackFixture::DispatchWire(Var(1, 801) + Len(110, Var(1, 3) + Len(2, sentinel) + Var(3, 1)), 0x5ec);
});

const SecretRow kXdmAkaResp("802 RequestXdmUpdateAkaResp.AkaResp", [](const std::string& sentinel) {
  StackFixture::DispatchWire(Var(1, 802) + Len(111, Var(1, 3) + Len(2, sentinel) + Var(3, 4)), 0x5ec);
});

// Only field 3 carries the sentinel. The btid is ordinary text, so the row speaks for the key
// alone.
const SecretRow kXdmGbaKey("803 RequestXdmUpdateGbaKey.GbaKey", [](const std::string& sentinel) {
  StackFixture::DispatchWire(Var(1, 803) + Len(112, Var(1, 3) + Len(2, "btid") + Len(3, sentinel)), 0x5ec);
});

// The selector in field 5 is left out, and the sentinel takes field 6, the place of the access
// token in the 804 test.
const SecretRow kFetchAccessToken("804 RequestXdmFetchDocument.AccessToken", [](const std::string& sentinel) {
  StackFixture::DispatchWire(
      Var(1, 804) + Len(113, Var(1, 3) + Len(2, "sip:a@b") + Var(3, 1) + Len(4, "index") + Len(6, sentinel)), 0x5ec);
});

const SecretRow kPresRulesGbaKey("805 RequestXdmUploadPresRules.GbaKey", [](const std::string& sentinel) {
  StackFixture::DispatchWire(Var(1, 805) + Len(114, Var(1, 3) + Len(2, "sip:a@b") + Len(4, "btid") + Len(5, sentinel)),
                             0x5ec);
});

// Calls the function that fills the notification directly, so only the lines written there are
// exercised. The row for the same nonce through the callback covers the rest of the way.
const SecretRow kXdmAuthNonce("14002 XdmAuth.Nonce", [](const std::string& sentinel) {
  XdmAuthData record(14002, 3, 4, sentinel, 5, 6);
  imsCommonStruc::Notify notify;
  NotifyXdmAuth(notify, &record);
});

const SecretRow kGbaStoreNonce("14003 XdmStoreGbaData.Nonce", [](const std::string& sentinel) {
  XdmGbaStoreData record(14003, 3, 4, sentinel, "btid", "3600", "GBA_ME", "naf", "id");
  imsCommonStruc::Notify notify;
  NotifyXdmStoreGbaAndGenKey(notify, &record);
});

// The same nonces as the stack delivers them: through the notify callback, its lines above logLevel 1, the
// builder and the framing (there is no client: the frame is dropped).
const SecretRow kXdmAuthNonceDelivered("14002 XdmAuth.Nonce through the callback", [](const std::string& sentinel) {
  // The record is a local object passed by address, so the callback has to be finished with it
  // when it returns.
  XdmAuthData record(14002, 3, 4, sentinel, 5, 6);
  IMS_onNotify(&record);
});

const SecretRow kGbaStoreNonceDelivered("14003 XdmStoreGbaData.Nonce through the callback",
                                        [](const std::string& sentinel) {
  // Uses the same values as the direct 14003 row, so a sentinel that shows up only here must come
  // from the code around the builder.
  XdmGbaStoreData record(14003, 3, 4, sentinel, "btid", "3600", "GBA_ME", "naf", "id");
  IMS_onNotify(&record);
});

}  // namespace
