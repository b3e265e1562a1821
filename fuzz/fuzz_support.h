// What the fuzz targets share: the daemon's tables loaded, the stand-in stack capturing every record and
// answering none, the log silenced (every line is still formatted, so its arguments are still read), and the
// check of what one record body makes reach the stack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/command_table.h"
#include "core/notify_table.h"

namespace fuzzsupport {

// Prepares the process once; later calls do nothing. Returns true so that it can initialise a static.
bool Init();

// Reports a broken expectation and aborts, so that the fuzzer keeps the input that caused it.
[[noreturn]] void Fail(const char* format, ...) __attribute__((format(printf, 1, 2)));

// What intake must make of a body, found without intake's code: the token (0 for a body shorter than the two
// words) and the request id the envelope carries (0 when absent or outside the enum).
struct BodyReading {
  uint32_t token;
  int requestId;
};
BodyReading ReadBody(const void* body, size_t length);

// Hands one body to ProcessCommandRecord, then checks and releases what reached the stand-in stack: nothing for
// an id without a handler, else at most one record, carrying the body's token, the request id and the -1 word.
void IntakeAndCheck(const void* body, size_t length);

// A row of either table that builds a frame: every notify row, then every command row with a response
// builder that the stand-in answers, each in its table's order. The builders target and its seeds index them
// alike.
struct BuilderRow {
  int id;
  NotifyFunction notifyFunction;      // null for a response row
  ResponseFunction responseFunction;  // null for a notify row
};
std::vector<BuilderRow> BuilderRows();

}  // namespace fuzzsupport
