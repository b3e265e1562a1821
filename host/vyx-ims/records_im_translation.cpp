// The stand-in's side of the IM values: the samples that messaging events carry. The values themselves are
// plain structures of stack/im_translation.h, with nothing to define here.
#include "host/vyx-ims/records_im_translation.h"

#include <string>

#include "host/vyx-ims/sample_source.h"

namespace vyxstandin {

using vyxsample::Flag;
using vyxsample::Text;

// Builds the IM values that messaging samples share, passing sample constants through the
// vyxsample helpers on their way into a record. SampleImMessage assembles a whole message and
// calls SampleImdnData for its IMDN part, while DrawnError reworks an error supplied by its
// caller, taking type and code as separate draws. Nothing is kept between calls, so a call returns
// a fresh value, and the message belongs to the caller through its unique_ptr.
ImError DrawnError(const ImError& sample) {
  ImError error;
  error.type = vyxsample::NumberAs(sample.type);
  error.code = vyxsample::Number(sample.code);
  return error;
}

ImdnData SampleImdnData() {
  ImdnData imdn;
  imdn.messageId = Text("imdn-msgid-5");
  imdn.dateTime = Text("2024-05-06T07:08:09Z");
  // The statuses are given as the casts of 0 and 1, so the sample depends on the numbers and not
  // on enumerator names.
  imdn.notis = vyxsample::Numbers(std::set<cpmim::ImNotificationStatus>{static_cast<cpmim::ImNotificationStatus>(0),
                                                                         static_cast<cpmim::ImNotificationStatus>(1)});
  imdn.recRoutes = vyxsample::ListOf(
      std::vector<std::pair<std::string, std::string>>{{"Route Name 7", "sip:route-7@sample.invalid"},
                                                       {"Route Name 8", "sip:route-8@sample.invalid"}},
      [](const std::pair<std::string, std::string>& route) {
        return std::make_pair(Text(route.first), Text(route.second));
      },
      vyxsample::kMostListEntries);
  imdn.deviceId = Text("imdn-device-9");
  imdn.originalToHdr = Text("sip:original-to-10@sample.invalid");
  return imdn;
}

std::unique_ptr<ImMessage> SampleImMessage() {
  auto message = std::make_unique<ImMessage>();
  message->sender = Text("sip:im-sender-1@sample.invalid");
  message->userAlias = Text("im-alias-2");
  // The explicit length keeps the text behind the zero byte: 9 characters, the zero and 10 more
  // make 20. Without it the string would end at "im-body-3".
  message->body = Text(std::string("im-body-3\0after-zero", 20));
  message->contentType = Text("text/plain;charset=im-4");
  message->imdn = SampleImdnData();
  message->deviceName = Text("im-device-11");
  message->reliableMessage = Text("im-reliable-12");
  message->xmsMessage = Text("im-xms-13");
  message->extraFt = Flag(true);
  message->isBurnMsg = Flag(false);
  message->isPublicAccountMsg = Flag(true);
  message->silenceSupported = Flag(false);
  CpimNamespace first;
  first.name = "ns-a";
  first.uri = "urn:sample:ns-a-14";
  first.headers["hdr-b"] = "value-15";
  first.headers["hdr-a"] = "value-16";
  CpimNamespace second;
  second.name = "ns-b";
  second.uri = "urn:sample:ns-b-17";
  second.headers["hdr-c"] = "value-18";
  message->cpimNamespaces = vyxsample::ListOf(
      std::vector<CpimNamespace>{first, second},
      [](const CpimNamespace& sample) {
        CpimNamespace drawn;
        drawn.name = Text(sample.name);
        drawn.uri = Text(sample.uri);
        auto header = sample.headers.begin();
        // The drawn count may differ from the sample's. With two headers and a count of 3, the
        // third pass finds the iterator at the end and uses "hdr" and "value"; a count of 1 leaves
        // the second header out.
        for (size_t n = vyxsample::Count(sample.headers.size(), 64); n > 0; --n) {
          const bool known = header != sample.headers.end();
          // The assignment evaluates its right side first, so the value is drawn before the key. A
          // key drawn twice overwrites the earlier entry, which can leave fewer headers than
          // passes.
          drawn.headers[Text(known ? header->first : "hdr")] = Text(known ? header->second : "value");
          if (known) ++header;
        }
        return drawn;
      },
      64);
  message->receiver = Text("sip:im-receiver-19@sample.invalid");
  return message;
}

}  // namespace vyxstandin
