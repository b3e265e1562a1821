/*
 * Logs the entry line, unless its priority is 0, before testing the record, so refused calls show
 * too.
 */
#include "core/builder.h"

#include "core/log.h"

bool OpenBuilder(const char* name, const ImsData* record, const BuilderOpening& opening) {
  if (opening.entryPriority != 0) __android_log_print(opening.entryPriority, IMS_LOG_TAG, "%s()", name);
  if (record != nullptr) return true;
  if (opening.nullLine != nullptr) IMS_LOGE("%s", opening.nullLine);
  return false;
}
