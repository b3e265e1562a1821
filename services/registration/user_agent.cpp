#include "services/registration/user_agent.h"

#include "core/generic_records.h"
#include "core/log.h"
#include "core/startup.h"
#include "stack/VyxIms.h"

void DispatchUADeletion(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchUADeletion");
  const imsCommonStruc::Request_RequestUADeletion& deletion = request.requestuadeletion();
  auto* record = new PrimitiveData<int>(imsCommonStruc::ID_UA_DELETION, static_cast<int>(deletion.handle()));
  g_imsStack->OnRequest(token, record);
}
