// The daemon's log lines: Android log, tag "[IMS6.0]". Debug lines are written only when the stack's
// logLevel is above 1 (IMS_DEBUG_ON). Authentication material never goes into a line.
#pragma once

#include <android/log.h>

#include "stack/VyxIms.h"

#define IMS_LOG_TAG "[IMS6.0]"

#define IMS_LOGV(...) __android_log_print(ANDROID_LOG_VERBOSE, IMS_LOG_TAG, __VA_ARGS__)
#define IMS_LOGD(...) __android_log_print(ANDROID_LOG_DEBUG, IMS_LOG_TAG, __VA_ARGS__)
#define IMS_LOGI(...) __android_log_print(ANDROID_LOG_INFO, IMS_LOG_TAG, __VA_ARGS__)
#define IMS_LOGW(...) __android_log_print(ANDROID_LOG_WARN, IMS_LOG_TAG, __VA_ARGS__)
#define IMS_LOGE(...) __android_log_print(ANDROID_LOG_ERROR, IMS_LOG_TAG, __VA_ARGS__)

#define IMS_DEBUG_ON() (logLevel > 1)
