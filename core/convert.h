// The conversions between the schema's numbers and the stack's, each named for what it keeps. Handlers and
// builders use these instead of bare casts, so that a reader sees at once which rule a value crosses by.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <google/protobuf/repeated_field.h>

// A 32-bit number between the schema's uint32 and the stack's int, its bits kept: 0xffffffff is -1 and back.
// (Conversion to a signed type of the same width wraps modulo 2^32 with this compiler, and by the language
// from C++20.)
// Each takes exactly its own type: any other (an int32 field, an enum, a 64-bit number) does not compile, so
// that a conversion never hides a field of another type.
constexpr int32_t AsStackInt(uint32_t value) { return static_cast<int32_t>(value); }
constexpr uint32_t AsWireUint(int32_t value) { return static_cast<uint32_t>(value); }
template <typename T>
int32_t AsStackInt(T) = delete;
template <typename T>
uint32_t AsWireUint(T) = delete;

// A number from the stack into an enum field of the schema, unchanged whether it is one of the enum's values
// or not: the generated enums have int as their underlying type, so every int is a value of the type, and the
// build's NDEBUG keeps the generated setters from asserting on it. The framework sees the stack's number.
template <typename Enum>
constexpr Enum AsWireEnum(int value) {
  return static_cast<Enum>(value);
}

// A repeated string field as the stack's list of strings, in order, duplicates kept.
inline std::vector<std::string> AsStackStrings(const google::protobuf::RepeatedPtrField<std::string>& list) {
  return std::vector<std::string>(list.begin(), list.end());
}
