// The stack's IM value types: what the messaging requests hand the stack inside their records (chat sessions
// and messages, file transfer, standalone messages) and what its results and events carry back. They are
// plain values with ordinary copy, move and destruction; a new one is all zeros and empty.
//
// Several share a name with a schema message (ImError, RetryHdr, CpimNamespace, ImSessionParam, ...): these
// are the global ones, the schema's live in imsCommonStruc.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The error of a stack result or event.
struct ImError {
  // The stack's error kinds: 0 to 8 mean what the schema's ImError.Type 0 to 8 mean. The fixed underlying
  // type makes every int a value of the type, so the stack may report 42 or -1.
  enum Type : int {};

  Type type{};
  int code = 0;
};

// The three optional SIP headers of the stack's records: each is always there, and -1 in its leading number
// means that there is no such header.
struct RetryHdr {
  int retryTimer = 0;
  std::string contactValue;
};

struct WarningHdr {
  int code = 0;
  std::string host;
  std::string text;
};

struct ReasonHdr {
  int code = 0;
  std::string text;
};

// One addressee of a standalone message; `type` is the copy control: 1 to, 2 cc, 3 bcc.
struct ImParticipant {
  std::string uri;
  int type = 0;
};

namespace cpmim {

// The stack's IMDN statuses. The daemon gives meaning only to 0 and 1, which are the schema's
// NotificationStatus 0 and 1; the fixed underlying type makes every int a value of the type.
enum ImNotificationStatus : int {};

}  // namespace cpmim

// A message's IMDN data.
struct ImdnData {
  std::string messageId;
  std::string dateTime;
  std::set<cpmim::ImNotificationStatus> notis;  // ascending, without repeats
  // Record routes in order: first the display name, second the URI.
  std::vector<std::pair<std::string, std::string>> recRoutes;
  std::string deviceId;
  std::string originalToHdr;
};

// A CPIM namespace declaration with the header fields that use it, ordered by name.
struct CpimNamespace {
  std::string name;
  std::string uri;
  std::map<std::string, std::string> headers;
};

// One instant message. Request records own theirs through std::unique_ptr; event records hold it by pointer.
struct ImMessage {
  std::string sender;
  std::string userAlias;
  std::string body;
  std::string contentType;
  ImdnData imdn;
  std::string deviceName;
  std::string reliableMessage;
  std::string xmsMessage;
  bool extraFt = false;
  bool isBurnMsg = false;
  bool isPublicAccountMsg = false;
  std::vector<CpimNamespace> cpimNamespaces;
  std::string receiver;
  bool silenceSupported = false;
};

// A chat session's parameters. The first twelve members are, in order and type, those of the file-transfer
// session parameters.
struct ImSessionParam {
  int sessionHandle = 0;
  std::string id;
  bool isConference = false;
  std::string sessionUri;
  std::string userAlias;
  std::vector<std::string> receivers;
  std::string contributionId;
  std::string conversationId;
  std::string inReplyToContributionId;
  std::string preferredLineUri;
  std::string sdpContentType;
  std::string serviceId;
  std::string sender;
  std::string subject;
  bool isRejoin = false;
  bool isClosed = false;
  bool isInviteforbye = false;
  bool isExtension = false;
  std::vector<std::string> acceptTypes;
  std::vector<std::string> acceptWrappedTypes;
};
