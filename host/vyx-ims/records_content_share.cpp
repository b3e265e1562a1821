// The stand-in's side of image share and video share: the stack's records, the answers to requests 1001 to
// 1003 and 1101 to 1103, and a sample of each of their notifications.
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/generic_records.h"
#include "host/vyx-ims/sample_source.h"
#include "stack/content_share.h"
#include "vyx_test.h"

CshGeneralResponseData::CshGeneralResponseData(int recordId, int session_, int error_)
    : ImsData(recordId), session(session_), error(error_) {}
CshGeneralResponseData::~CshGeneralResponseData() {}

IshIncomingSessionData::IshIncomingSessionData(int recordId, int session_, const std::string& remoteUri_,
                                               const std::string& fileName_, int size_,
                                               const std::string& contentType_)
    : ImsData(recordId), session(session_), remoteUri(remoteUri_), fileName(fileName_), size(size_),
      contentType(contentType_) {}
IshIncomingSessionData::~IshIncomingSessionData() {}

CshSessionEventData::CshSessionEventData(int recordId, int session_, int code_)
    : ImsData(recordId), session(session_), code(code_) {}
CshSessionEventData::~CshSessionEventData() {}

IshTransferProgressData::IshTransferProgressData(int recordId, int session_, int total_, int transferred_)
    : ImsData(recordId), session(session_), total(total_), transferred(transferred_) {}
IshTransferProgressData::~IshTransferProgressData() {}

VshIncomingSessionData::VshIncomingSessionData(int recordId, int session_, const std::string& remoteUri_)
    : ImsData(recordId), session(session_), remoteUri(remoteUri_) {}
VshIncomingSessionData::~VshIncomingSessionData() {}

namespace {

using vyxsample::Number;
using vyxsample::Text;

// The sessions the stand-in opens for 1001 and 1101, one after the other from this number in each process.
constexpr int kFirstSession = 7001;
std::atomic<int> g_nextSession{kFirstSession};

// The session a request names, or that the stand-in opens for it; 0 for a record of another layout (the
// control socket's "respond" hands over a plain ImsData).
int SessionOf(const ImsData& request) {
  if (dynamic_cast<const StartIshSession*>(&request) != nullptr ||
      dynamic_cast<const StartVshSession*>(&request) != nullptr) {
    return g_nextSession++;
  }
  if (const auto* tuple = dynamic_cast<const TupleData<int, std::string>*>(&request)) {
    return std::get<0>(tuple->value);
  }
  if (const auto* primitive = dynamic_cast<const PrimitiveData<int>*>(&request)) return primitive->value;
  return 0;
}

// The optional first argument: a code, any int; `fallback` when there is none.
bool CodeArgument(const std::vector<std::string>& args, int fallback, int* code) {
  if (args.empty()) {
    *code = fallback;
    return true;
  }
  char* end = nullptr;
  errno = 0;
  const long value = strtol(args[0].c_str(), &end, 10);
  if (errno != 0 || end == args[0].c_str() || *end != '\0' || value < INT_MIN || value > INT_MAX) return false;
  *code = static_cast<int>(value);
  return true;
}

// notify ID [CODE]: a session event with its own session and the code (the sample's own when not given).
void RegisterSessionEvent(int notifyId, int session, int code, bool takesCode) {
  vyxtest::RegisterNotifySample(
      notifyId, [=](const std::vector<std::string>& args) -> std::unique_ptr<ImsData> {
        int value = code;
        if (takesCode && !CodeArgument(args, code, &value)) return nullptr;
        return std::make_unique<CshSessionEventData>(notifyId, Number(session), Number(value));
      });
}

[[maybe_unused]] const bool g_registered = [] {
  // Every request succeeds, for the session it names or one the stand-in opens.
  for (int id : {1001, 1002, 1003, 1101, 1102, 1103}) {
    vyxtest::RegisterAnswer(id, [](const ImsData& request) {
      return std::make_unique<CshGeneralResponseData>(request.GetId(), Number(SessionOf(request)), Number(0));
    });
  }

  vyxtest::RegisterNotifySample(16001, [](const std::vector<std::string>&) {
    return std::make_unique<IshIncomingSessionData>(16001, Number(0x1601), Text("sip:ish-offerer@sample.invalid"),
                                                    Text("offered-16001.jpg"), Number(48213), Text("image/jpeg"));
  });
  RegisterSessionEvent(16002, 0x1602, 3, false);
  RegisterSessionEvent(16003, 0x1603, 4, true);
  vyxtest::RegisterNotifySample(16004, [](const std::vector<std::string>&) {
    return std::make_unique<IshTransferProgressData>(16004, Number(0x1604), Number(90000), Number(45123));
  });
  vyxtest::RegisterNotifySample(17001, [](const std::vector<std::string>&) {
    return std::make_unique<VshIncomingSessionData>(17001, Number(0x1701), Text("sip:vsh-offerer@sample.invalid"));
  });
  RegisterSessionEvent(17002, 0x1702, 7, false);
  RegisterSessionEvent(17003, 0x1703, 2, true);
  return true;
}();

}  // namespace
