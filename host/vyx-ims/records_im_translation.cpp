// The stand-in's side of the IM values: the samples that messaging events carry. The values themselves are
// plain structures of stack/im_translation.h, with nothing to define here.
#include "host/vyx-ims/records_im_translation.h"

#include <string>

namespace vyxstandin {

ImdnData SampleImdnData() {
  ImdnData imdn;
  imdn.messageId = "imdn-msgid-5";
  imdn.dateTime = "2024-05-06T07:08:09Z";
  imdn.notis = {static_cast<cpmim::ImNotificationStatus>(0), static_cast<cpmim::ImNotificationStatus>(1)};
  imdn.recRoutes = {{"Route Name 7", "sip:route-7@sample.invalid"}, {"Route Name 8", "sip:route-8@sample.invalid"}};
  imdn.deviceId = "imdn-device-9";
  imdn.originalToHdr = "sip:original-to-10@sample.invalid";
  return imdn;
}

std::unique_ptr<ImMessage> SampleImMessage() {
  auto message = std::make_unique<ImMessage>();
  message->sender = "sip:im-sender-1@sample.invalid";
  message->userAlias = "im-alias-2";
  message->body = std::string("im-body-3\0after-zero", 20);
  message->contentType = "text/plain;charset=im-4";
  message->imdn = SampleImdnData();
  message->deviceName = "im-device-11";
  message->reliableMessage = "im-reliable-12";
  message->xmsMessage = "im-xms-13";
  message->extraFt = true;
  message->isBurnMsg = false;
  message->isPublicAccountMsg = true;
  message->silenceSupported = false;
  CpimNamespace first;
  first.name = "ns-a";
  first.uri = "urn:sample:ns-a-14";
  first.headers["hdr-b"] = "value-15";
  first.headers["hdr-a"] = "value-16";
  CpimNamespace second;
  second.name = "ns-b";
  second.uri = "urn:sample:ns-b-17";
  second.headers["hdr-c"] = "value-18";
  message->cpimNamespaces = {first, second};
  message->receiver = "sip:im-receiver-19@sample.invalid";
  return message;
}

}  // namespace vyxstandin
