/*
 * Renumbers the type DispatchXdmFetchDocument passes on; schema value 3 has no case and reaches 4
 * through the default.
 */
#include "services/presence/xdm_doc_type.h"

namespace protobuf_data_translation {

int translateXdmDocType(imsCommonStruc::XdmDocType type) {
  switch (static_cast<unsigned int>(type)) {
    case 0:
      return 0;
    case 1:
      return 2;
    case 2:
      return 3;
    default:
      return 4;
  }
}

}  // namespace protobuf_data_translation
