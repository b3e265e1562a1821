#include "services/call/dialog_event.h"

#include "core/log.h"

int NotifyCallPublishStatus(imsCommonStruc::Notify& notify, ImsData* record) {
  IMS_LOGV("%s()", "NotifyCallPublishStatus");
  if (ImsRecordIsNull(record)) return -1;
  notify.set_notifyid(static_cast<imsCommonStruc::Id>(record->GetId()));
  return 0;
}
