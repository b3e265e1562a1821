// The XDM document type of a fetch (request 804), from the schema's numbering into the stack's.
#pragma once

#include "imsCommonStruc.pb.h"

namespace protobuf_data_translation {

// 0, 1, 2, 3 give the stack's 0, 2, 3, 4; any other number (compared unsigned, so negative ones too) gives 4.
// The stack's type 1 is never produced.
int translateXdmDocType(imsCommonStruc::XdmDocType type);

}  // namespace protobuf_data_translation
