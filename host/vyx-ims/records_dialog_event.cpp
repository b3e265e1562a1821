// The stand-in's side of the dialog event package: the event records, the answer to request 228, and a sample
// of notifications 10020, 20005 and 20008. Notification 10020 carries a plain record: the id alone.
#include "stack/dialog_event.h"

#include <memory>
#include <string>
#include <vector>

#include "host/vyx-ims/sample_source.h"
#include "host/vyx-ims/stand_in.h"
#include "vyx_test.h"

DialogEventData::DialogEventData(int recordId, int handle_, AdditionalContents* contents_)
    : ImsData(recordId), handle(handle_), contents(contents_) {}

DialogEventData::~DialogEventData() { delete contents; }

DialogSubscribeStatusData::DialogSubscribeStatusData(int recordId, int handle_, int statusCode_,
                                                     const std::string& reasonPhrase_)
    : ImsData(recordId), handle(handle_), statusCode(statusCode_), reasonPhrase(reasonPhrase_) {}

DialogSubscribeStatusData::~DialogSubscribeStatusData() {}

namespace {

using vyxsample::Number;
using vyxsample::Text;

[[maybe_unused]] const bool g_registered = [] {
  vyxstandin::RegisterGeneralAnswers({228});

  // Notification 10020 carries nothing but its id.
  vyxtest::RegisterNotifySample(10020, [](const std::vector<std::string>&) {
    return std::make_unique<ImsData>(10020);
  });
  // notify 20005 [none]: a dialog-info document, or with `none` a record without one.
  vyxtest::RegisterNotifySample(20005, [](const std::vector<std::string>& args) -> std::unique_ptr<ImsData> {
    if (args.size() > 1 || (args.size() == 1 && args[0] != "none")) return nullptr;
    AdditionalContents* document = nullptr;
    if (args.empty()) {
      document = vyxsample::MaybeNull(new AdditionalContents(
          Text("application/dialog-info+xml"),
          Text("<?xml version=\"1.0\"?><dialog-info xmlns=\"urn:ietf:params:xml:ns:dialog-info\" version=\"20005\" "
               "state=\"full\" entity=\"sip:dialogs-20005@ims.sample.invalid\"/>")));
    }
    return std::make_unique<DialogEventData>(20005, Number(0x2005), document);
  });
  vyxtest::RegisterNotifySample(20008, [](const std::vector<std::string>&) {
    return std::make_unique<DialogSubscribeStatusData>(20008, Number(0x2008), Number(481),
                                                       Text("Call/Transaction Does Not Exist"));
  });
  return true;
}();

}  // namespace
