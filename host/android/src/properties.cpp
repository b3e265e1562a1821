// Property stand-in: values set in this process win over values given in the environment.
#include <cutils/properties.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

std::mutex g_mutex;

// Callers hold g_mutex. The map is never freed, so code running during process exit can still use
// it.
std::map<std::string, std::string>& Properties() {
  static auto* properties = new std::map<std::string, std::string>;
  return *properties;
}

std::string EnvironmentName(const char* key) {
  std::string name = "HOST_PROP_";
  for (const char* c = key; *c; ++c) name += (*c == '.') ? '_' : *c;
  return name;
}

// Cuts the text to 91 bytes plus terminator; the result is the copied length, not the source's.
int CopyValue(char* value, const char* text) {
  size_t length = strnlen(text, PROPERTY_VALUE_MAX - 1);
  memcpy(value, text, length);
  value[length] = '\0';
  return static_cast<int>(length);
}

}  // namespace

extern "C" int property_get(const char* key, char* value, const char* default_value) {
  {
    // Held through the copy, because a concurrent property_set may reassign the string being read.
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = Properties().find(key);
    if (it != Properties().end()) return CopyValue(value, it->second.c_str());
  }
  if (const char* env = getenv(EnvironmentName(key).c_str())) return CopyValue(value, env);
  return CopyValue(value, default_value ? default_value : "");
}

extern "C" int property_set(const char* key, const char* value) {
  // 91 characters still fit with their terminator; 92 are refused and leave the old value in
  // place.
  if (strlen(value) >= PROPERTY_VALUE_MAX) return -1;
  std::lock_guard<std::mutex> lock(g_mutex);
  Properties()[key] = value;
  return 0;
}
