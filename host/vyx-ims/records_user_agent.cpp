// The stand-in's side of the user-agent requests.
#include "host/vyx-ims/stand_in.h"

namespace {
[[maybe_unused]] const bool g_registered = (vyxstandin::RegisterGeneralAnswers({103}), true);
}  // namespace
