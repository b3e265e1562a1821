// Host-only additions to the logging stand-in, for tests: an in-process sink that receives every line.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Receives (priority, tag, formatted text) for every line, from whichever thread logs it. While a sink is
// installed nothing is written to stderr and no priority filter applies. Pass NULL to restore stderr.
typedef void (*host_log_sink_fn)(int prio, const char* tag, const char* text, void* context);
void host_log_set_sink(host_log_sink_fn sink, void* context);

#ifdef __cplusplus
}
#endif
