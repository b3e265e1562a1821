// Host stand-in for the platform property interface.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

#define PROPERTY_KEY_MAX 32
#define PROPERTY_VALUE_MAX 92

// Copies the value of `key` into `value` (at most PROPERTY_VALUE_MAX bytes with its terminator) and returns
// its length; when the property is not set, copies `default_value` (or the empty string). On this host a
// property is set by property_set, or else by the environment variable HOST_PROP_<key> with every '.' of
// the key written as '_' (the launcher sets these).
int property_get(const char* key, char* value, const char* default_value);

// Sets a property for this process. Returns 0, or -1 when the value is too long.
int property_set(const char* key, const char* value);

#ifdef __cplusplus
}
#endif
