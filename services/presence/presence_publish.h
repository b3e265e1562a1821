// Presence publication: the user's presence document down to the stack as the stack's document objects, the
// withdrawal of a publication, and the stack's reports on publications up to the framework. The daemon keeps
// no presence state: ETags, refreshes and expiry are the stack's.
#pragma once

#include <cstdint>

#include "core/command_table.h"
#include "core/notify_table.h"
#include "stack/presence_publish.h"

// Request 701: publish a document; the record owns the whole document tree.
void DispatchPresencePublish(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 702: withdraw a publication; the record carries the handle alone.
void DispatchPresenceUnpublish(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);

// A new stack element owning its attributes and children, converted recursively and in order. The depth is
// bounded by the nesting the message parser accepts.
Element* BuildStackElement(const imsCommonStruc::Element& element);

// Notifications 13002 and 13003: the outcome of a publication, whichever of the two ids the stack chose.
int NotifyPresencePublishStatus(imsCommonStruc::Notify& notify, ImsData* record);
