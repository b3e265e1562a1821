// XDM contact lists: the whole list uploaded (806), one contact changed (807) or deleted (808), and the
// stack's contact lists (14004, 14005). Every request is answered by ResponseXdmGeneralResponse
// (services/presence/xdm.h).
#pragma once

#include <cstdint>
#include <memory>

#include "core/command_table.h"
#include "core/notify_table.h"
#include "stack/xdm_contacts.h"

// The stack's form of a schema contact, every entry in order; an absent string gives the empty string.
std::unique_ptr<Contact> BuildStackContact(const imsCommonStruc::Contact& contact);

// Request 806: the whole contact list.
void DispatchXdmUploadContacts(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 807: one contact's new content (an absent Contact gives an empty one, never none).
void DispatchXdmModifyContact(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Request 808: delete one contact; the request's Contact is not read.
void DispatchXdmDeleteContact(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);

// Notifications 14004 and 14005: the stack's contact list; empty strings are left out, but for ContactId.
int NotifyXdmContactDownload(imsCommonStruc::Notify& notify, ImsData* record);
