// Sample dialog-event notifications for the control socket. Notification 10020 carries a plain record: the
// id alone.
#include "vyx_test.h"

namespace {

[[maybe_unused]] const bool g_registered = [] {
  // Notification 10020 carries nothing but its id.
  vyxtest::RegisterNotifySample(10020, [](const std::vector<std::string>&) {
    return std::make_unique<ImsData>(10020);
  });
  return true;
}();

}  // namespace
