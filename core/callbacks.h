// The two callbacks the stack calls, on threads of its own, to answer requests and report events.
#pragma once

#include "core/command_table.h"
#include "core/notify_table.h"
#include "stack/ImsData.h"

// Builds the Response of the record's command row and sends it with the request's token.
void IMS_onResponse(unsigned int token, ImsData* record);
// Builds the Notify of the record's notify row and sends it.
void IMS_onNotify(ImsData* record);

// The work of the two callbacks once the row is found: build the envelope with the row's builder, then frame
// and send it. A row without a builder sends nothing; a negative builder result is logged.
void ImsRespond(const CommandInfo& command, unsigned int token, ImsData* record);
void ImsNotify(const NotifyInfo& row, ImsData* record);
