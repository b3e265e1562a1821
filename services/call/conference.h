// Conference calls: setting one up or extending calls to one, changing a participant, and the stack's report
// of the participants' changes.
#pragma once

#include <cstdint>

#include "core/command_table.h"
#include "core/notify_table.h"

// Request 209: set up a conference call (answered by ResponseCallResponse).
void DispatchMakeConfCall(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 222: extend calls to a conference, from the same sub-message as 209 (answered by
// ResponseCallResponse).
void DispatchExtendToConference(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 215: change a participant of a conference call.
void DispatchUpdateConfCall(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);

// Notification 10006: the participants of a conference call changed.
int NotifyConfCallChanged(imsCommonStruc::Notify& notify, ImsData* record);
