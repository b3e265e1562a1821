// Host stand-in for the platform's multi-user id arithmetic.
#pragma once

#include <sys/types.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uint32_t userid_t;
typedef uint32_t appid_t;

#define AID_USER_OFFSET 100000

// The Linux user id of app `app_id` within Android user `user_id`.
uid_t multiuser_get_uid(userid_t user_id, appid_t app_id);

#ifdef __cplusplus
}
#endif
