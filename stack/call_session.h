// The call-level records that every call service shares: the stack's MIME body, the record that names one
// call session, and the stack's answer to most call requests.
#pragma once

#include <map>
#include <string>

#include "ImsData.h"

// A MIME body the stack carries with a call, an INFO or a dialog event. Not a record: a value object the
// records hold. Distinct from the schema's message of the same name (imsCommonStruc::AdditionalContents).
class AdditionalContents {
 public:
  AdditionalContents(const std::string& mimeType, const std::string& contents);
  virtual ~AdditionalContents();

  std::string mimeType;
  std::string contents;  // bytes of any value, zeros included
};

// A request about one call session: 218 here, and the mid-call requests that name only their session. The
// extra SIP headers are set only when a request carries them.
class CallSessionId : public ImsData {
 public:
  CallSessionId(int recordId, int session);
  ~CallSessionId() override;

  void setExtraHeader(std::map<std::string, std::string> headers);

  int session;
  // The stand-in's view of setExtraHeader: the map last given, and how many times it was called.
  std::map<std::string, std::string> extraHeader;
  int setExtraHeaderCalls;
};

// The stack's answer to a call request: the record id is the request id.
class CallResponseData : public ImsData {
 public:
  CallResponseData(int recordId, int handle, int session, int result, int reason, const std::string& sipCallId);
  ~CallResponseData() override;

  int handle;
  int session;
  int result;
  int reason;
  std::string sipCallId;
};
