// The stand-in's side of transfer and call pulling: the event records, the answers to requests 212, 213, 227
// and 224, and a sample of notifications 10008 and 10009. The request records are the daemon's own.
#include "stack/transfer.h"

#include <memory>
#include <string>
#include <vector>

#include "host/vyx-ims/call_answers.h"
#include "host/vyx-ims/sample_source.h"
#include "host/vyx-ims/stand_in.h"
#include "vyx_test.h"

ReferReceivedData::ReferReceivedData(int recordId, int handle_, int session_, const std::string& referorUri_,
                                     const std::string& targetUri_)
    : ImsData(recordId), handle(handle_), session(session_), referorUri(referorUri_), targetUri(targetUri_) {}

ReferReceivedData::~ReferReceivedData() {}

ReferStatusData::ReferStatusData(int recordId, int session_, int statusCode_)
    : ImsData(recordId), session(session_), statusCode(statusCode_) {}

ReferStatusData::~ReferStatusData() {}

namespace {

using vyxsample::Number;
using vyxsample::Text;

[[maybe_unused]] const bool g_registered = [] {
  vyxstandin::RegisterGeneralAnswers({212, 213, 227});
  // Request 224 brings the pulled call here as a new session, answered with the request's handle and a
  // Call-ID of that session; another record (the control socket's "respond") gets zeros and no Call-ID.
  vyxtest::RegisterAnswer(224, [](const ImsData& request) {
    const auto* pull = dynamic_cast<const CallPullingData*>(&request);
    if (pull == nullptr) return vyxstandin::CallSuccess(request.GetId(), 0, 0, "");
    int session = vyxstandin::NewCallSession();
    return vyxstandin::CallSuccess(request.GetId(), pull->handle, session,
                                   "pulled-" + std::to_string(session) + "@ims.sample.invalid");
  });

  vyxtest::RegisterNotifySample(10008, [](const std::vector<std::string>&) {
    return std::make_unique<ReferReceivedData>(10008, Number(0x1008), Number(0x5008),
                                               Text("sip:referor-10008@ims.sample.invalid"),
                                               Text("sip:target-10008@ims.sample.invalid"));
  });
  vyxtest::RegisterNotifySample(10009, [](const std::vector<std::string>&) {
    return std::make_unique<ReferStatusData>(10009, Number(0x5009), Number(202));
  });
  return true;
}();

}  // namespace
