// The builders target's values: a source for the stand-in's sample and answer makers that draws each value
// from the fuzz input (see fuzzinput for the format), within budgets that keep one record's size bounded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/vyx-ims/sample_source.h"

namespace fuzzsupport {

class ByteSource : public vyxsample::Source {
 public:
  ByteSource(const uint8_t* data, size_t size) : at_(data), end_(data + size) {}

  int Number(int fallback) override;
  bool Flag(bool fallback) override;
  std::string Text(const std::string& fallback) override;
  size_t Count(size_t fallback, size_t most) override;
  bool LeaveNull() override;

  // The bytes of texts and the entries of lists one record may draw in all: beyond them a text or a list is
  // cut to what is left. A frame holds at most 32 KiB, so these reach well past it while a run stays fast.
  static constexpr size_t kTextBudget = size_t{1} << 18;
  static constexpr size_t kEntryBudget = size_t{1} << 11;

 private:
  // The next input byte, or false at the end of the input (every value is then its fallback).
  bool Take(uint8_t* byte);
  // The next `count` bytes as a little-endian number; missing bytes read as zeros.
  uint32_t TakeWord(int count);

  const uint8_t* at_;
  const uint8_t* end_;
  size_t textLeft_ = kTextBudget;
  size_t entriesLeft_ = kEntryBudget;
};

}  // namespace fuzzsupport
