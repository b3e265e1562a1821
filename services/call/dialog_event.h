// The dialog event package: publication of the user's dialog state and the stack's reports on it.
#pragma once

#include "core/notify_table.h"

// Notification 10020: the outcome of a dialog-state publication; the envelope carries the id alone.
int NotifyCallPublishStatus(imsCommonStruc::Notify& notify, ImsData* record);
