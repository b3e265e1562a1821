// The stand-in's side of the supplementary-service queries: the records, and the answers to requests 301 to
// 305, 310 and 314.
#include <list>
#include <memory>
#include <string>
#include <utility>

#include "host/vyx-ims/sample_source.h"
#include "host/vyx-ims/stand_in.h"
#include "stack/ss_queries.h"
#include "vyx_test.h"

SSGetDivInfo::SSGetDivInfo(int recordId, int ssType_, SS_Media media_, std::string impu_)
    : ImsData(recordId), ssType(ssType_), media(media_), impu(std::move(impu_)) {}
SSGetDivInfo::~SSGetDivInfo() {}

SSGetBarrInfo::SSGetBarrInfo(int recordId, int ssType_, SS_Media media_, std::string impu_)
    : ImsData(recordId), ssType(ssType_), media(media_), impu(std::move(impu_)) {}
SSGetBarrInfo::~SSGetBarrInfo() {}

SSInfo::SSInfo(int recordId, std::string impu_) : ImsData(recordId), impu(std::move(impu_)) {}
SSInfo::~SSInfo() {}

// The four lists are copied one by one and their lengths are not compared, so a record may hold
// three statuses beside two targets. Readers must not index one list by the size of another.
SSDivInfoResponseData::SSDivInfoResponseData(int recordId, int leading_, bool serviceActivation_,
                                             int noReplyTimer_, const std::string& ruleId_, int cfType_,
                                             const std::list<bool>& statuses_,
                                             const std::list<SS_FORWARD_TO>& fwdElms_,
                                             const std::list<std::string>& targets_,
                                             const std::list<SS_Media>& mediaTypes_, int error_,
                                             const std::string& errorStr_)
    : ImsData(recordId), leading(leading_), serviceActivation(serviceActivation_), noReplyTimer(noReplyTimer_),
      ruleId(ruleId_), cfType(cfType_), statuses(statuses_), fwdElms(fwdElms_), targets(targets_),
      mediaTypes(mediaTypes_), error(error_), errorStr(errorStr_) {}
SSDivInfoResponseData::~SSDivInfoResponseData() {}

// statuses and allows have the same type with only mediaTypes between them, so swapping the two in
// a call would still compile.
SSBarrInfoResponseData::SSBarrInfoResponseData(int recordId, int leading_, bool serviceActivation_,
                                               const std::string& ruleId_, int cbType_,
                                               const std::list<bool>& statuses_,
                                               const std::list<SS_Media>& mediaTypes_,
                                               const std::list<bool>& allows_, const std::string& sibTarget_,
                                               int error_, const std::string& errorStr_)
    : ImsData(recordId), leading(leading_), serviceActivation(serviceActivation_), ruleId(ruleId_),
      cbType(cbType_), statuses(statuses_), mediaTypes(mediaTypes_), allows(allows_), sibTarget(sibTarget_),
      error(error_), errorStr(errorStr_) {}
SSBarrInfoResponseData::~SSBarrInfoResponseData() {}

// The short form of the responses: the same leading, activation and error members, but no rule and
// no lists.
SSStatusResponseData::SSStatusResponseData(int recordId, int leading_, bool serviceActivation_, int error_,
                                           const std::string& errorStr_)
    : ImsData(recordId), leading(leading_), serviceActivation(serviceActivation_), error(error_),
      errorStr(errorStr_) {}
SSStatusResponseData::~SSStatusResponseData() {}

namespace {

using vyxsample::Flag;
using vyxsample::Number;
using vyxsample::Text;

// The answers read nothing of the request but its id, so that the control socket's "respond", which hands
// over a plain record, gets them too. Every member has a value of its own, none of them a default: the
// forwarding element 9 lies outside SSForwardTo and the error -1 goes out as 4294967295.
std::unique_ptr<ImsData> DivInfoAnswer(const ImsData& request) {
  // The lists have 3, 2, 2 and 3 entries. The differing lengths show a client that takes one
  // list's count for another's.
  return std::make_unique<SSDivInfoResponseData>(
      request.GetId(), Number(0x301), Flag(true), Number(25), Text("rule-cfnr-301"), Number(3),
      vyxsample::Flags(std::list<bool>{true, false, true}),
      vyxsample::Numbers(std::list<SS_FORWARD_TO>{static_cast<SS_FORWARD_TO>(2), static_cast<SS_FORWARD_TO>(9)}),
      vyxsample::Texts(std::list<std::string>{"tel:+15550301", "sip:voicemail@ims.example"}),
      vyxsample::Numbers(
          std::list<SS_Media>{static_cast<SS_Media>(1), static_cast<SS_Media>(4), static_cast<SS_Media>(5)}),
      Number(-1), Text("diversion sample error"));
}

// 302 and 303 differ in their rule id and SIB target, so that a client sees which answer it got.
std::unique_ptr<ImsData> BarrInfoAnswer(const ImsData& request) {
  // Used in three texts: request 302 gives "rule-cb-302", "sib-target-302" and "barring sample
  // error 302".
  const std::string id = std::to_string(request.GetId());
  // The numbers are the same for 302 and 303, as is the error 409; only the record id and the
  // texts built from id differ.
  return std::make_unique<SSBarrInfoResponseData>(
      request.GetId(), Number(0x302), Flag(true), Text("rule-cb-" + id), Number(6),
      vyxsample::Flags(std::list<bool>{false, true}), vyxsample::Numbers(std::list<SS_Media>{static_cast<SS_Media>(3)}),
      vyxsample::Flags(std::list<bool>{true, true, false}), Text("sib-target-" + id), Number(409),
      Text("barring sample error " + id));
}

// Serves 304, 305 and 310. The error is 404 plus the last two digits of the id, so 304 gives 408,
// 305 gives 409 and 310 gives 414, and a client can tell the answers apart by the number as well
// as by the text. The leading value 0x304 stays the same for all three.
std::unique_ptr<ImsData> StatusAnswer(const ImsData& request) {
  return std::make_unique<SSStatusResponseData>(request.GetId(), Number(0x304), Flag(true),
                                                Number(404 + request.GetId() % 100),
                                                Text("status sample error " + std::to_string(request.GetId())));
}

// Runs during static initialisation, so the answers are registered without a call from elsewhere.
[[maybe_unused]] const bool g_registered = [] {
  vyxtest::RegisterAnswer(301, DivInfoAnswer);
  // 302 and 303 share a function, which tells them apart by the request's id.
  vyxtest::RegisterAnswer(302, BarrInfoAnswer);
  vyxtest::RegisterAnswer(303, BarrInfoAnswer);
  vyxtest::RegisterAnswer(304, StatusAnswer);
  vyxtest::RegisterAnswer(305, StatusAnswer);
  vyxtest::RegisterAnswer(310, StatusAnswer);
  // This request has no response record of its own in this file.
  vyxstandin::RegisterGeneralAnswers({314});
  return true;
}();

}  // namespace
