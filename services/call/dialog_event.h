// The dialog event package: publication of the user's dialog state and the stack's reports on it. The
// documents travel as opaque text: the daemon neither builds nor parses them, nor logs them.
#pragma once

#include <cstdint>

#include "core/command_table.h"
#include "core/notify_table.h"

// Request 228: publish the user's dialog state.
void DispatchPublishDialog(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);

// Notification 10020: the outcome of a dialog-state publication; the envelope carries the id alone.
int NotifyCallPublishStatus(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 20005: a received dialog-info document.
int NotifyDialogEvent(imsCommonStruc::Notify& notify, ImsData* record);
// Notification 20008: the state of the dialog-event subscription. Its entry line is written at the debug
// priority whatever logLevel is.
int NotifyDialogSubscribeStatus(imsCommonStruc::Notify& notify, ImsData* record);
