/*
 * Forwards to g_imsStack, which ImsRegister must have set before.
 */
#include "core/stack_request.h"

#include "core/startup.h"
#include "stack/VyxIms.h"

void ImsSubmit(uint32_t token, ImsData* record) { g_imsStack->OnRequest(token, record); }
