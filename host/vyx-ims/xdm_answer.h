// Internal to the stand-in stack: the default answer of every XDM request, shared by the two XDM record
// files.
#pragma once

#include <memory>

#include "stack/xdm.h"

namespace vyxstandin {

// A success XdmGeneralResponseData for the request id with the request's rid: status 200, an ETag naming the
// request, no reason or retry-after, and three result entries (one with an empty value).
std::unique_ptr<XdmGeneralResponseData> XdmAnswer(int requestId, int rid);

}  // namespace vyxstandin
