// The header map: repeated key/value pairs of a message (the rule identifiers and feature settings of the
// common configuration, the extra SIP headers of a call) turned into the ordered map the stack takes.
#pragma once

#include <map>
#include <string>

#include <google/protobuf/repeated_field.h>

// Ordered by byte-wise comparison of the keys, one value per distinct key.
using HeaderMap = std::map<std::string, std::string>;

// Inserts the pair unless the map already holds the key: the first pair of a key wins. Returns whether the
// pair went in.
bool AddHeaderPair(HeaderMap& map, const std::string& key, const std::string& value);

// The map of the pairs, taken in message order. A pair message is any message with string fields `Key` and
// `Value`; an absent key or value counts as the empty string.
template <typename PairMessage>
HeaderMap BuildHeaderMap(const google::protobuf::RepeatedPtrField<PairMessage>& pairs) {
  HeaderMap map;
  for (const PairMessage& pair : pairs) AddHeaderPair(map, pair.key(), pair.value());
  return map;
}
