// The stand-in's side of chat messages, composing indications and delivery notifications: the stack's
// records, the answer to requests 504, 505 and 506, and a sample of each notification.
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/vyx-ims/records_im_translation.h"
#include "host/vyx-ims/sample_source.h"
#include "stack/chat_messages.h"
#include "vyx_test.h"

SendImMessageResultData::SendImMessageResultData(int recordId, int sessionId_, const std::string& imdnMessageId_,
                                                 const ImError& error_)
    : ImsData(recordId), sessionId(sessionId_), imdnMessageId(imdnMessageId_), error(error_) {}
SendImMessageResultData::~SendImMessageResultData() {}

ImMessageReceivedData::ImMessageReceivedData(int recordId, int sessionHandle_, ImMessage* message_)
    : ImsData(recordId), sessionHandle(sessionHandle_), message(message_) {}
ImMessageReceivedData::~ImMessageReceivedData() { delete message; }

ImdnReceivedData::ImdnReceivedData(int recordId, int sessionId_, const std::string& uri_, const ImdnData& imdn_,
                                   const std::string& preferredLineUri_)
    : ImsData(recordId), sessionId(sessionId_), uri(uri_), imdn(imdn_), preferredLineUri(preferredLineUri_) {}
ImdnReceivedData::~ImdnReceivedData() {}

ComposingStatusReceivedData::ComposingStatusReceivedData(int recordId, int sessionId_, const std::string& uri_,
                                                         const std::string& contentType_, int interval_,
                                                         bool active_, const std::string& userAlias_)
    : ImsData(recordId), sessionId(sessionId_), uri(uri_), contentType(contentType_), interval(interval_),
      active(active_), userAlias(userAlias_) {}
ComposingStatusReceivedData::~ComposingStatusReceivedData() {}

ImMessageReportData::ImMessageReportData(int recordId, int sessionId_, const std::string& imdnMessageId_,
                                         const ImError& error_, bool chat_)
    : ImsData(recordId), sessionId(sessionId_), imdnMessageId(imdnMessageId_), error(error_), chat(chat_) {}
ImMessageReportData::~ImMessageReportData() {}

namespace {

using vyxsample::Flag;
using vyxsample::Number;
using vyxsample::Text;

// Success with the request's session id and, for a message or a notification, its IMDN message id. A plain
// record (the control socket's "respond") gets session id 0 and no message id.
std::unique_ptr<ImsData> SendAnswer(const ImsData& request) {
  int sessionId = 0;
  std::string imdnMessageId;
  if (const auto* message = dynamic_cast<const RequestSendImMessage*>(&request)) {
    sessionId = message->sessionHandle;
    if (message->message) imdnMessageId = message->message->imdn.messageId;
  } else if (const auto* composing = dynamic_cast<const RequestSendImComposingStatus*>(&request)) {
    sessionId = composing->sessionId;
  } else if (const auto* noti = dynamic_cast<const RequestSendImNotiStatus*>(&request)) {
    sessionId = noti->sessionId;
    imdnMessageId = noti->imdnMessageId;
  }
  ImError error;
  error.type = vyxsample::NumberAs(error.type);
  error.code = Number(error.code);
  return std::make_unique<SendImMessageResultData>(request.GetId(), Number(sessionId), Text(imdnMessageId), error);
}

// The statuses of the 11006 sample: {0, 1} without arguments, none for "none", else the numbers given (any
// int: the builder turns those it does not know into 0). False when an argument is not a number.
bool Statuses(const std::vector<std::string>& args, std::set<cpmim::ImNotificationStatus>* statuses) {
  statuses->clear();
  if (args.empty()) {
    statuses->insert({static_cast<cpmim::ImNotificationStatus>(0), static_cast<cpmim::ImNotificationStatus>(1)});
    return true;
  }
  if (args.size() == 1 && args[0] == "none") return true;
  for (const std::string& arg : args) {
    char* end = nullptr;
    errno = 0;
    long value = strtol(arg.c_str(), &end, 10);
    if (errno != 0 || end == arg.c_str() || *end != '\0' || value < -1000000 || value > 1000000) return false;
    statuses->insert(static_cast<cpmim::ImNotificationStatus>(value));
  }
  return true;
}

[[maybe_unused]] const bool g_registered = [] {
  for (int id : {504, 505, 506}) vyxtest::RegisterAnswer(id, SendAnswer);

  // notify 11005 [null]: the sample message; "null" leaves the record without its message.
  vyxtest::RegisterNotifySample(11005, [](const std::vector<std::string>& args) -> std::unique_ptr<ImsData> {
    if (args.size() == 1 && args[0] == "null") return std::make_unique<ImMessageReceivedData>(11005, 0x1105, nullptr);
    if (!args.empty()) return nullptr;
    return std::make_unique<ImMessageReceivedData>(11005, Number(0x1105), vyxstandin::SampleImMessage().release());
  });
  // notify 11006 [none | STATUS...]: the statuses of the IMDN data (see Statuses).
  vyxtest::RegisterNotifySample(11006, [](const std::vector<std::string>& args) -> std::unique_ptr<ImsData> {
    ImdnData imdn = vyxstandin::SampleImdnData();
    if (!Statuses(args, &imdn.notis)) return nullptr;
    imdn.notis = vyxsample::Numbers(imdn.notis);
    return std::make_unique<ImdnReceivedData>(11006, Number(0x1106), Text("sip:imdn-peer-21@sample.invalid"), imdn,
                                              Text("sip:preferred-line-22@sample.invalid"));
  });
  vyxtest::RegisterNotifySample(11007, [](const std::vector<std::string>&) {
    return std::make_unique<ComposingStatusReceivedData>(11007, Number(0x1107), Text("sip:composer-23@sample.invalid"),
                                                         Text("text/composing-24"), Number(45), Flag(true),
                                                         Text("composer-alias-25"));
  });
  vyxtest::RegisterNotifySample(11008, [](const std::vector<std::string>&) {
    ImError error;
    error.type = vyxsample::NumberAs(static_cast<ImError::Type>(3));
    error.code = Number(487);
    return std::make_unique<ImMessageReportData>(11008, Number(0x1108), Text("report-msgid-26"), error, Flag(true));
  });
  return true;
}();

}  // namespace
