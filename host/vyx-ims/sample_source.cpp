#include "host/vyx-ims/sample_source.h"

#include <algorithm>

namespace vyxsample {

namespace {
// Per thread, so that samples delivered from other threads (a flood, the control socket) keep their own
// values while a test or the fuzz target draws on its thread.
thread_local Source* t_source = nullptr;
}  // namespace

Source* Install(Source* source) {
  Source* previous = t_source;
  t_source = source;
  return previous;
}

int Number(int fallback) { return t_source != nullptr ? t_source->Number(fallback) : fallback; }

bool Flag(bool fallback) { return t_source != nullptr ? t_source->Flag(fallback) : fallback; }

std::string Text(const std::string& fallback) { return t_source != nullptr ? t_source->Text(fallback) : fallback; }

size_t Count(size_t fallback, size_t most) {
  if (t_source == nullptr) return fallback;
  return std::min(t_source->Count(fallback, most), most);
}

bool LeaveNull() { return t_source != nullptr && t_source->LeaveNull(); }

}  // namespace vyxsample
