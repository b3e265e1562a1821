#include "core/header_map.h"

bool AddHeaderPair(HeaderMap& map, const std::string& key, const std::string& value) {
  // emplace leaves an existing entry untouched.
  return map.emplace(key, value).second;
}
