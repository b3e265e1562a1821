// The stand-in for the IMS stack library's entry points and helpers.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <strings.h>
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

namespace {

constexpr char kMask[] = "***";

// The length of the URI scheme starting at `at` ("sip:", "sips:" or "tel:", in any case), or 0.
size_t SchemeLengthAt(const std::string& text, size_t at) {
  for (const char* scheme : {"sips:", "sip:", "tel:"}) {
    size_t length = strlen(scheme);
    if (text.size() - at >= length && strncasecmp(text.c_str() + at, scheme, length) == 0) return length;
  }
  return 0;
}

// Where a URI that starts at `from` ends: at white space, at an angle bracket or a quote (a header value's
// delimiters), or at the end of the text. A user part holds none of them.
size_t UriEnd(const std::string& text, size_t from) {
  size_t end = from;
  while (end < text.size() && !isspace(static_cast<unsigned char>(text[end])) && text[end] != '<' &&
         text[end] != '>' && text[end] != '"') {
    ++end;
  }
  return end;
}

// A text without a URI scheme: the part before its first '@' (after a leading "name:"), or all of it.
std::string MaskWithoutScheme(const std::string& text) {
  size_t at = text.find('@');
  size_t colon = text.find(':');
  size_t userBegin = (colon != std::string::npos && (at == std::string::npos || colon < at)) ? colon + 1 : 0;
  size_t userEnd = at == std::string::npos ? text.size() : at;
  return text.substr(0, userBegin) + kMask + text.substr(userEnd);
}

}  // namespace

// Masks the user part of every sip:, sips: and tel: URI in the text (a referred-by value or a header may hold
// several). A sip or sips URI's user part runs to its '@'; one without an '@' is masked whole, since its user
// cannot be told from its host. A tel URI is a number: masked whole, parameters included.
std::string ImsLogChecker(const std::string& text) {
  if (text.empty()) return text;
  std::string masked;
  size_t copied = 0;
  for (size_t at = 0; at < text.size();) {
    size_t schemeLength = SchemeLengthAt(text, at);
    if (schemeLength == 0) {
      ++at;
      continue;
    }
    size_t userBegin = at + schemeLength;
    size_t uriEnd = UriEnd(text, userBegin);
    size_t userEnd = uriEnd;
    if (tolower(static_cast<unsigned char>(text[at])) == 's') {
      size_t sign = text.find('@', userBegin);
      if (sign < uriEnd) userEnd = sign;
    }
    masked.append(text, copied, userBegin - copied).append(kMask);
    copied = userEnd;
    at = userEnd;
  }
  if (masked.empty()) return MaskWithoutScheme(text);
  return masked.append(text, copied, std::string::npos);
}

namespace sipcore {
bool Data::init(DataLocalSize<16> /*localSize*/) { return true; }
bool CpimContents::init() { return true; }
}  // namespace sipcore
