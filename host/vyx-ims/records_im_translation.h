// Internal to the stand-in stack: the IM values that the samples of several messaging events share.
#pragma once

#include <memory>

#include "stack/im_translation.h"

namespace vyxstandin {

// The error with its kind and code drawn through the value source.
ImError DrawnError(const ImError& sample);

// IMDN data with a distinct value in every member: the statuses {0, 1} and two record routes.
ImdnData SampleImdnData();

// A message with a distinct value in every member (the flags alternate): a zero byte inside the body, a
// receiver, the sample IMDN data, and two CPIM namespaces whose headers were inserted out of key order.
std::unique_ptr<ImMessage> SampleImMessage();

}  // namespace vyxstandin
