// How the fuzz targets read their inputs, shared with the generator of their seed corpus so that both agree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzzinput {

// Record-stream target. An input is the byte stream the client sends, then a split plan of at most 16 bytes,
// then one byte holding the plan's length (taken modulo 17). The stream is written to the socket in chunks:
// chunk i is ChunkLength(plan[i % planLength]) bytes long; without a plan the stream goes in one write.
struct StreamInput {
  const uint8_t* stream = nullptr;
  size_t streamLength = 0;
  const uint8_t* plan = nullptr;
  size_t planLength = 0;
};

constexpr size_t kMaxPlanLength = 16;

// From 1 byte up to 65026: small splits cut headers and words apart, large ones carry several records.
inline size_t ChunkLength(uint8_t planByte) { return 1 + size_t{planByte} * planByte; }

inline StreamInput ReadStreamInput(const uint8_t* data, size_t size) {
  StreamInput input;
  if (size == 0) return input;
  size_t planLength = data[size - 1] % (kMaxPlanLength + 1);
  if (planLength > size - 1) planLength = size - 1;
  input.stream = data;
  input.streamLength = size - 1 - planLength;
  input.plan = data + input.streamLength;
  input.planLength = planLength;
  return input;
}

inline std::string MakeStreamInput(const std::string& stream, const std::vector<uint8_t>& plan) {
  std::string input = stream;
  for (uint8_t b : plan) input.push_back(static_cast<char>(b));
  input.push_back(static_cast<char>(plan.size()));
  return input;
}

// Intake target. Byte 0 picks a command row (its index in the command map, modulo the map's size); the rest is
// the record body. The body is taken once as it stands and once steered into the picked row.
inline std::string MakeIntakeInput(size_t rowIndex, const std::string& body) {
  return std::string(1, static_cast<char>(rowIndex)) + body;
}

// The body steered into a row: a Reqid field appended after everything else. A scalar that occurs twice keeps
// its last value, so the request carries the row's id unless the body's own bytes stop the parse before it.
inline std::string SteerIntoRow(const std::string& body, int requestId) {
  std::string steered = body;
  steered.push_back('\x08');  // field 1, varint
  uint64_t value = static_cast<uint64_t>(static_cast<int64_t>(requestId));
  do {
    uint8_t byte = value & 0x7f;
    value >>= 7;
    steered.push_back(static_cast<char>(byte | (value ? 0x80 : 0)));
  } while (value);
  return steered;
}

// Builders target. Byte 0 picks a builder row (its index in BuilderRows, modulo their number); the rest are
// the values the stand-in's maker of that row's record draws, in the order it draws them. Each value starts
// with a byte whose remainder modulo kDrawModes is its mode; at the end of the input every value is its
// fallback, so an input of the row byte alone makes the stand-in's own sample or answer.
enum class DrawMode : uint8_t {
  kFallback = 0,  // the maker's own value
  kEmpty = 1,     // 0, false, the empty text, an empty list, a null pointer (where the stack may leave one)
  kExtreme = 2,   // the byte's quotient picks an edge number; true; a long text (2 more bytes: its length);
                  // the longest list
  kRaw = 3,       // 4 more bytes: the number; the fallback negated; 1 more byte, then that many: the text;
                  // 2 more bytes: the list length
};
constexpr uint8_t kDrawModes = 4;

inline std::string MakeBuildersInput(size_t rowIndex, const std::string& values) {
  return std::string(1, static_cast<char>(rowIndex)) + values;
}

}  // namespace fuzzinput
