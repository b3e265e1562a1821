#include "fuzz/byte_source.h"

#include <algorithm>
#include <climits>

#include "fuzz/input_format.h"

namespace fuzzsupport {

using fuzzinput::DrawMode;

namespace {

DrawMode ModeOf(uint8_t byte) { return static_cast<DrawMode>(byte % fuzzinput::kDrawModes); }

// The numbers a builder is most likely to mistake: the ends of int, and those next to 0 and to the fallback.
int Extreme(uint8_t byte, int fallback) {
  const uint32_t base = static_cast<uint32_t>(fallback);
  switch ((byte / fuzzinput::kDrawModes) % 8) {
    case 0: return INT_MIN;
    case 1: return INT_MAX;
    case 2: return -1;
    case 3: return 1;
    case 4: return static_cast<int>(base + 1);
    case 5: return static_cast<int>(base - 1);
    case 6: return static_cast<int>(0u - base);
    default: return 0x8000;
  }
}

}  // namespace

bool ByteSource::Take(uint8_t* byte) {
  if (at_ == end_) return false;
  *byte = *at_++;
  return true;
}

uint32_t ByteSource::TakeWord(int count) {
  uint32_t word = 0;
  for (int i = 0; i < count; ++i) {
    uint8_t byte = 0;
    Take(&byte);
    word |= uint32_t{byte} << (8 * i);
  }
  return word;
}

int ByteSource::Number(int fallback) {
  uint8_t byte;
  if (!Take(&byte)) return fallback;
  switch (ModeOf(byte)) {
    case DrawMode::kFallback: return fallback;
    case DrawMode::kEmpty: return 0;
    case DrawMode::kExtreme: return Extreme(byte, fallback);
    case DrawMode::kRaw: return static_cast<int>(TakeWord(4));
  }
  return fallback;
}

bool ByteSource::Flag(bool fallback) {
  uint8_t byte;
  if (!Take(&byte)) return fallback;
  switch (ModeOf(byte)) {
    case DrawMode::kFallback: return fallback;
    case DrawMode::kEmpty: return false;
    case DrawMode::kExtreme: return true;
    case DrawMode::kRaw: return !fallback;
  }
  return fallback;
}

std::string ByteSource::Text(const std::string& fallback) {
  uint8_t byte;
  if (!Take(&byte)) return fallback;
  std::string text;
  switch (ModeOf(byte)) {
    case DrawMode::kFallback:
      return fallback;
    case DrawMode::kEmpty:
      return text;
    case DrawMode::kExtreme: {
      // Long: the fallback repeated (or its filler) to a drawn length of up to 64 KiB, a zero byte at the end.
      size_t length = std::min<size_t>(TakeWord(2) + 1, textLeft_);
      const std::string pattern = fallback.empty() ? std::string("x") : fallback;
      text.reserve(length);
      while (text.size() < length) text.append(pattern, 0, length - text.size());
      if (!text.empty()) text.back() = '\0';
      break;
    }
    case DrawMode::kRaw: {
      // The next bytes as they stand, zeros and invalid UTF-8 included.
      size_t length = std::min<size_t>({TakeWord(1), static_cast<size_t>(end_ - at_), textLeft_});
      text.assign(reinterpret_cast<const char*>(at_), length);
      at_ += length;
      break;
    }
  }
  textLeft_ -= text.size();
  return text;
}

// The fallback lengths count against the budget too, so that lists inside a long list stay bounded.
size_t ByteSource::Count(size_t fallback, size_t most) {
  uint8_t byte = static_cast<uint8_t>(DrawMode::kFallback);
  Take(&byte);
  size_t count = fallback;
  switch (ModeOf(byte)) {
    case DrawMode::kFallback: break;
    case DrawMode::kEmpty: return 0;
    case DrawMode::kExtreme: count = most; break;
    case DrawMode::kRaw: count = TakeWord(2) % (most + 1); break;
  }
  count = std::min(count, entriesLeft_);
  entriesLeft_ -= count;
  return count;
}

bool ByteSource::LeaveNull() {
  uint8_t byte;
  return Take(&byte) && ModeOf(byte) == DrawMode::kEmpty;
}

}  // namespace fuzzsupport
