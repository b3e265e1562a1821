// Where the stand-in's sample events and default answers take their values from. Every maker reads each
// value it puts in a record through one of the functions below, giving the value it has always used as the
// fallback. With no source installed each function returns its fallback, so every sample and answer is
// exactly what it would be without them; a source installed on a thread (the builders' fuzz target installs
// one that draws from its input) replaces the values of every record made on that thread.
//
// The record id of a sample or an answer is never drawn: it is what picks the builder. The values of one call's
// arguments are drawn in the order the compiler evaluates them, so an input drawn by a clang build reproduces
// member for member in clang builds; another compiler may put the same values into other members.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace vyxsample {

// The values a source hands out in place of the fallbacks.
class Source {
 public:
  virtual ~Source() = default;
  virtual int Number(int fallback) = 0;
  virtual bool Flag(bool fallback) = 0;
  // Any bytes, zeros included, of any length.
  virtual std::string Text(const std::string& fallback) = 0;
  // A list length within [0, most].
  virtual size_t Count(size_t fallback, size_t most) = 0;
  // Whether a pointer that the stack may leave null is left null.
  virtual bool LeaveNull() = 0;
};

// Installs `source` for the calling thread (null removes it) and returns the one it replaces. The source stays
// the caller's.
Source* Install(Source* source);

int Number(int fallback);
bool Flag(bool fallback);
std::string Text(const std::string& fallback);
// The list length that the caller gives, or one the source draws; never above `most`.
size_t Count(size_t fallback, size_t most);
// False with no source. Only for a pointer that the stack may leave null: never for one it always sets.
bool LeaveNull();

// The object, or null (the object then deleted) when the source leaves the pointer null. For an owned pointer
// that the stack may leave null; never for one it always sets.
template <typename T>
T* MaybeNull(T* object) {
  if (object == nullptr || !LeaveNull()) return object;
  delete object;
  return nullptr;
}

// A number of another integer type (an enum, an unsigned), drawn as the int with the same bits.
template <typename T>
T NumberAs(T fallback) {
  return static_cast<T>(Number(static_cast<int>(fallback)));
}

// A 64-bit number, drawn as two ints: its high half, then its low half.
inline int64_t Number64(int64_t fallback) {
  const uint64_t bits = static_cast<uint64_t>(fallback);
  const auto high = static_cast<uint32_t>(Number(static_cast<int>(static_cast<uint32_t>(bits >> 32))));
  const auto low = static_cast<uint32_t>(Number(static_cast<int>(static_cast<uint32_t>(bits))));
  return static_cast<int64_t>(uint64_t{high} << 32 | low);
}

// A list: its length drawn with the fallback's as the fallback (at most `most`), each entry drawn through
// `draw` from the fallback's entry at its place, or past the fallback's end from its last entry (from a value
// initialised entry when the fallback is empty and its entries have a default; else the list stays empty).
// The list is of the fallback's type, or of `Result` when one is given.
template <typename Result = void, typename List, typename Draw>
auto ListOf(const List& fallback, Draw draw, size_t most) {
  using Entry = typename List::value_type;
  const size_t count = Count(fallback.size(), most);
  std::conditional_t<std::is_void_v<Result>, List, Result> list;
  auto from = fallback.begin();
  std::optional<Entry> last;
  if constexpr (std::is_default_constructible_v<Entry>) {
    if (fallback.empty()) last.emplace();
  }
  for (size_t n = 0; n < count; ++n) {
    if (from != fallback.end()) last.emplace(*from++);
    if (!last) break;
    list.insert(list.end(), draw(*last));
  }
  return list;
}

// The most entries a drawn list of texts or numbers has: beyond a frame's room.
constexpr size_t kMostListEntries = 20000;

template <typename List>
List Texts(const List& fallback) {
  return ListOf(fallback, [](const std::string& text) { return Text(text); }, kMostListEntries);
}

template <typename List>
List Numbers(const List& fallback) {
  return ListOf(fallback, [](const typename List::value_type& value) { return NumberAs(value); },
                kMostListEntries);
}

template <typename List>
List Flags(const List& fallback) {
  return ListOf(fallback, [](bool value) { return Flag(value); }, kMostListEntries);
}

}  // namespace vyxsample
