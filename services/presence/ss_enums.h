// The schema's supplementary-service enums into the stack's: the same number, whatever it is. (The way back is
// AsWireEnum of core/convert.h.)
#pragma once

#include "imsCommonStruc.pb.h"
#include "stack/ss_queries.h"

inline SS_Media AsStackMedia(imsCommonStruc::Media media) { return static_cast<SS_Media>(media); }

inline SS_FORWARD_TO AsStackForwardTo(imsCommonStruc::SSForwardTo element) {
  return static_cast<SS_FORWARD_TO>(element);
}
