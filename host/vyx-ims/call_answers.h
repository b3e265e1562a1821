// Internal to the stand-in stack: how it answers call requests, for every call service's record file.
#pragma once

#include <memory>
#include <cstddef>
#include <string>
#include <vector>

#include "host/vyx-ims/sample_source.h"
#include "stack/call_session.h"
#include "vyx_test.h"

namespace vyxstandin {

// A new call session, for a request that places or pulls a call: 7001, 7002, ... in the order of the
// requests, one sequence for every call service of the process.
int NewCallSession();

// Argument `index` of a control command as a number within [low, high], or `fallback` when there is none;
// false when it is not such a number.
bool NumberArgument(const std::vector<std::string>& args, size_t index, long low, long high, long fallback,
                    long* value);

// A success call result (result 0, reason 0) answering the request id.
inline std::unique_ptr<ImsData> CallSuccess(int requestId, int handle, int session, const std::string& sipCallId) {
  return std::make_unique<CallResponseData>(requestId, vyxsample::Number(handle), vyxsample::Number(session),
                                            vyxsample::Number(0), vyxsample::Number(0), vyxsample::Text(sipCallId));
}

// Answers the request id with a success call result of handle 0 carrying the request's session: the
// `session` member of a Record, 0 for any other record (the plain ImsData of the control socket's "respond").
template <typename Record>
void RegisterSessionAnswer(int requestId) {
  vyxtest::RegisterAnswer(requestId, [](const ImsData& request) {
    const auto* typed = dynamic_cast<const Record*>(&request);
    return CallSuccess(request.GetId(), 0, typed != nullptr ? typed->session : 0, "");
  });
}

}  // namespace vyxstandin
