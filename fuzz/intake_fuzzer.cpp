// Fuzz target: arbitrary record bodies through ProcessCommandRecord, into every row of the command table. Each
// body is taken as it stands and once more steered into the row its first byte picks, so that every row's
// handler meets arbitrary sub-messages however many rows the table has. What reaches the stand-in stack is
// checked and released after every body.
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "core/command_table.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/input_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = fuzzsupport::Init();
  (void)ready;
  if (size == 0) return 0;
  const std::map<int, CommandInfo>& commands = CommandMap();
  const int requestId = std::next(commands.begin(), data[0] % commands.size())->first;

  // Both bodies lie in buffers of exactly their size, so that AddressSanitizer sees a read past a body's end.
  fuzzsupport::IntakeAndCheck(data + 1, size - 1);
  const std::string steered =
      fuzzinput::SteerIntoRow(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), requestId);
  std::unique_ptr<char[]> exact(new char[steered.size()]);
  memcpy(exact.get(), steered.data(), steered.size());
  fuzzsupport::IntakeAndCheck(exact.get(), steered.size());
  return 0;
}
