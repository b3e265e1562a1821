#include "services/call/dialog_event.h"

#include "core/builder.h"

int NotifyCallPublishStatus(imsCommonStruc::Notify& notify, ImsData* record) {
  if (OpenNotify<ImsData>("NotifyCallPublishStatus", notify, record) == nullptr) return -1;
  return 0;
}
