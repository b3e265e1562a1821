// The stand-in's side of the call records every call service shares: the MIME body, the session record and
// the call result; and what its call answers and samples share.
#include "stack/call_session.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "host/vyx-ims/call_answers.h"

AdditionalContents::AdditionalContents(const std::string& mimeType_, const std::string& contents_)
    : mimeType(mimeType_), contents(contents_) {}

AdditionalContents::~AdditionalContents() {}

CallSessionId::CallSessionId(int recordId, int session_)
    : ImsData(recordId), session(session_), setExtraHeaderCalls(0) {}

CallSessionId::~CallSessionId() {}

void CallSessionId::setExtraHeader(std::map<std::string, std::string> headers) {
  extraHeader = std::move(headers);
  ++setExtraHeaderCalls;
}

CallResponseData::CallResponseData(int recordId, int handle_, int session_, int result_, int reason_,
                                   const std::string& sipCallId_)
    : ImsData(recordId), handle(handle_), session(session_), result(result_), reason(reason_),
      sipCallId(sipCallId_) {}

CallResponseData::~CallResponseData() {}

namespace vyxstandin {

int NewCallSession() {
  static std::atomic<int> next{7001};
  return next++;
}

bool NumberArgument(const std::vector<std::string>& args, size_t index, long low, long high, long fallback,
                    long* value) {
  *value = fallback;
  if (index >= args.size()) return true;
  char* end = nullptr;
  errno = 0;
  *value = strtol(args[index].c_str(), &end, 10);
  return errno == 0 && end != args[index].c_str() && *end == '\0' && *value >= low && *value <= high;
}

}  // namespace vyxstandin
