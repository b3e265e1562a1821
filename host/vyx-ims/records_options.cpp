// The stand-in's side of the capability exchange by OPTIONS: the records, the answer to request 751 and a
// sample of its notification.
#include <string>
#include <utility>
#include <vector>

#include "host/vyx-ims/sample_source.h"
#include "host/vyx-ims/stand_in.h"
#include "stack/options.h"
#include "vyx_test.h"

OptionsData::OptionsData(int id_, int handle_, std::string uri_, const std::vector<unsigned>& features_)
    : ImsData(id_), handle(handle_), uri(std::move(uri_)), features(features_) {}

OptionsData::~OptionsData() {}

OptionsReceivedData::OptionsReceivedData(int recordId, int sessionId_, const std::string& remoteUri_,
                                         bool isResponse_, bool success_, int errorReason_,
                                         const std::vector<unsigned>& tags_)
    : ImsData(recordId), sessionId(sessionId_), remoteUri(remoteUri_), isResponse(isResponse_),
      success(success_), errorReason(errorReason_), tags(tags_) {}

OptionsReceivedData::~OptionsReceivedData() {}

namespace {

using vyxsample::Flag;
using vyxsample::Number;
using vyxsample::Text;

[[maybe_unused]] const bool g_registered = [] {
  vyxstandin::RegisterGeneralAnswers({751});

  // Reason 8 (the last valid one) and, among the tags, 40: a number outside FeatureTag, which the daemon
  // sends unchanged.
  vyxtest::RegisterNotifySample(15001, [](const std::vector<std::string>&) {
    return std::make_unique<OptionsReceivedData>(15001, Number(0x1501), Text("sip:remote-15001@options.sample.invalid"),
                                                 Flag(true), Flag(false), Number(8),
                                                 vyxsample::Numbers(std::vector<unsigned>{12, 40, 3}));
  });
  return true;
}();

}  // namespace
