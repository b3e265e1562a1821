// Host stand-in for the platform header that declares capget and capset. The C library exports both calls;
// it only lacks the declarations.
#pragma once

#include <linux/capability.h>

#ifdef __cplusplus
extern "C" {
#endif

int capget(cap_user_header_t hdrp, cap_user_data_t datap);
int capset(cap_user_header_t hdrp, const cap_user_data_t datap);

#ifdef __cplusplus
}
#endif
