// The stand-in's side of the call records every call service shares: the MIME body, the session record and
// the call result.
#include "stack/call_session.h"

#include <utility>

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
