// The stand-in for the IMS stack library's entry points and helpers.
#include <cstdlib>
#include <string>

#include "host/vyx-ims/stand_in.h"
#include "stack/VyxIms.h"
#include "vyx_test.h"

namespace {
int InitialLogLevel() {
  const char* value = getenv("VYX_LOG_LEVEL");
  return value ? atoi(value) : 0;
}
}  // namespace

int logLevel = InitialLogLevel();

std::string methodName(const std::string& prettyFunction) {
  std::string name = prettyFunction.substr(0, prettyFunction.find('('));
  size_t space = name.rfind(' ');
  if (space != std::string::npos) name.erase(0, space + 1);
  size_t scope = name.rfind("::");
  if (scope != std::string::npos) name.erase(0, scope + 2);
  return name;
}

std::string ImsLogChecker(const std::string& text) {
  if (text.empty()) return text;
  size_t at = text.find('@');
  size_t colon = text.find(':');
  size_t userBegin = (colon != std::string::npos && (at == std::string::npos || colon < at)) ? colon + 1 : 0;
  size_t userEnd = at == std::string::npos ? text.size() : at;
  return text.substr(0, userBegin) + "***" + text.substr(userEnd);
}

namespace sipcore {
bool Data::init(DataLocalSize<16> /*localSize*/) { return true; }
bool CpimContents::init() { return true; }
}  // namespace sipcore
