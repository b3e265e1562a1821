// The stand-in's side of chat sessions: the stack's records, the answers to requests 501, 502, 503, 508 and
// 510, and a sample of each session notification, those of file-transfer sessions (12001 to 12003) included.
#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/vyx-ims/records_im_translation.h"
#include "host/vyx-ims/sample_source.h"
#include "stack/chat_sessions.h"
#include "vyx_test.h"

// The stack frees the session parameters that the daemon hands over with the record.
ImStartSessionData::ImStartSessionData(int recordId, int registrationHandle_, ImSessionParam* sessionParam_,
                                       std::unique_ptr<ImMessage> message_)
    : ImsData(recordId), registrationHandle(registrationHandle_), sessionParam(sessionParam_),
      message(std::move(message_)) {}
// Only sessionParam needs an explicit delete, and null is fine; message is a unique_ptr and frees
// itself.
ImStartSessionData::~ImStartSessionData() { delete sessionParam; }

RequestAcceptImSession::RequestAcceptImSession(int recordId, int sessionId_, const std::string& userAlias_)
    : ImsData(recordId), sessionId(sessionId_), userAlias(userAlias_) {}
RequestAcceptImSession::~RequestAcceptImSession() {}

StartSessionResultData::StartSessionResultData(int recordId, int sessionHandle_, const ImError& error_,
                                               const std::string& fwSessionId_)
    : ImsData(recordId), sessionHandle(sessionHandle_), error(error_), fwSessionId(fwSessionId_) {}
StartSessionResultData::~StartSessionResultData() {}

SessionResultData::SessionResultData(int recordId, int sessionHandle_, const ImError& error_)
    : ImsData(recordId), sessionHandle(sessionHandle_), error(error_) {}
SessionResultData::~SessionResultData() {}

SessionStartedData::SessionStartedData(int recordId, int sessionHandle_, const ImError& error_,
                                       const RetryHdr& retryHdr_, const WarningHdr& warningHdr_,
                                       const std::string& sessionUri_)
    : ImsData(recordId), sessionHandle(sessionHandle_), error(error_), retryHdr(retryHdr_), warningHdr(warningHdr_),
      sessionUri(sessionUri_) {}
SessionStartedData::~SessionStartedData() {}

SessionClosedData::SessionClosedData(int recordId, int sessionHandle_, const ImError& error_,
                                     const ReasonHdr& reasonHdr_)
    : ImsData(recordId), sessionHandle(sessionHandle_), error(error_), reasonHdr(reasonHdr_) {}
SessionClosedData::~SessionClosedData() {}

SessionEstablishedData::SessionEstablishedData(int recordId, int sessionHandle_, const ImError& error_,
                                               const std::vector<std::string>& acceptContent_)
    : ImsData(recordId), sessionHandle(sessionHandle_), error(error_), acceptContent(acceptContent_) {}
SessionEstablishedData::~SessionEstablishedData() {}

// Both pointers pass into the record's ownership here, so a caller must hand over heap objects
// that nothing else will free, or null.
IncomingImChatData::IncomingImChatData(int recordId, int sessionHandle_, ImSessionParam* sessionParam_,
                                       ImMessage* message_, const std::string& remoteMsrpAddr_, bool deferred_,
                                       bool forStoredNoti_)
    : ImsData(recordId), sessionHandle(sessionHandle_), sessionParam(sessionParam_), message(message_),
      remoteMsrpAddr(remoteMsrpAddr_), deferred(deferred_), forStoredNoti(forStoredNoti_) {}
// Either pointer may be null, as in the samples that leave one out, and delete ignores null.
IncomingImChatData::~IncomingImChatData() {
  delete sessionParam;
  delete message;
}

namespace {

using vyxsample::Flag;
using vyxsample::Number;
using vyxsample::Text;

// The sessions the stand-in opens for request 501, one after the other from this number in each process.
constexpr int kFirstChatSession = 5001;
std::atomic<int> g_nextChatSession{kFirstChatSession};

// Takes the type as a plain int and casts it without a check, so a caller must pass a number that
// ImError::Type can hold. The result goes through DrawnError, as the errors in the answers do.
ImError SampleError(int type, int code) {
  ImError error;
  error.type = static_cast<ImError::Type>(type);
  error.code = code;
  return vyxstandin::DrawnError(error);
}

// 501 opens a session and returns the framework's session id; 502 succeeds for the invitation it names.
// A record of another layout (the control socket's "respond") gets handle 0 and no id.
std::unique_ptr<ImsData> StartAnswer(const ImsData& request) {
  // These defaults stay when neither cast below matches.
  int sessionHandle = 0;
  std::string fwSessionId;
  if (const auto* start = dynamic_cast<const ImStartSessionData*>(&request)) {
    // The old value is used and the counter then moves on: the first start gets 5001, the second
    // 5002. Accepting an invitation leaves the counter alone, because that session already has a
    // number.
    sessionHandle = g_nextChatSession++;
    // A request without session parameters still opens a session; only its id stays empty.
    if (start->sessionParam != nullptr) fwSessionId = start->sessionParam->id;
  } else if (const auto* accept = dynamic_cast<const RequestAcceptImSession*>(&request)) {
    sessionHandle = accept->sessionId;
  }
  // The answer repeats the request's own id, so one function can serve both 501 and 502.
  return std::make_unique<StartSessionResultData>(request.GetId(), Number(sessionHandle),
                                                  vyxstandin::DrawnError(ImError{}), Text(fwSessionId));
}

// Success for the session the request names.
std::unique_ptr<ImsData> SessionAnswer(const ImsData& request) {
  // Zero remains for a record that is none of the three types below. The types name the session
  // differently, sessionId in the close request and sessionHandle in the other two, hence a branch
  // for each.
  int sessionHandle = 0;
  if (const auto* close = dynamic_cast<const CloseImSessionData*>(&request)) {
    sessionHandle = close->sessionId;
  } else if (const auto* reject = dynamic_cast<const RequestRejectImSession*>(&request)) {
    sessionHandle = reject->sessionHandle;
  } else if (const auto* update = dynamic_cast<const RequestUpdateParticipants*>(&request)) {
    sessionHandle = update->sessionHandle;
  }
  return std::make_unique<SessionResultData>(request.GetId(), Number(sessionHandle), vyxstandin::DrawnError(ImError{}));
}

// An invitation's parameters with a distinct value in every member (the flags alternate), and a handle of
// their own that differs from the record's.
ImSessionParam* SampleSessionParam() {
  // Returned as a raw pointer because IncomingImChatData takes it that way and deletes it; any
  // other caller has to free it.
  auto* param = new ImSessionParam;
  // The record carries 0x1104, so a reader that takes the handle from the wrong object is noticed.
  param->sessionHandle = Number(0x7104);
  param->id = Text("invite-id-31");
  param->isConference = Flag(true);
  param->sessionUri = Text("sip:invite-session-32@sample.invalid");
  param->userAlias = Text("invite-alias-33");
  // Two receivers, so that code which keeps only the first or changes their order gives a
  // different result.
  param->receivers = vyxsample::Texts(
      std::vector<std::string>{"sip:invite-receiver-34@sample.invalid", "sip:invite-receiver-35@sample.invalid"});
  param->contributionId = Text("invite-contribution-36");
  param->conversationId = Text("invite-conversation-37");
  param->inReplyToContributionId = Text("invite-in-reply-38");
  param->preferredLineUri = Text("sip:invite-line-39@sample.invalid");
  param->sdpContentType = Text("application/invite-sdp-40");
  param->serviceId = Text("invite-service-41");
  param->sender = Text("sip:invite-sender-42@sample.invalid");
  param->subject = Text("invite-subject-43");
  param->isRejoin = Flag(true);
  param->isClosed = Flag(false);
  param->isInviteforbye = Flag(true);
  param->isExtension = Flag(false);
  param->acceptTypes = vyxsample::Texts(std::vector<std::string>{"text/invite-accept-44"});
  param->acceptWrappedTypes = vyxsample::Texts(std::vector<std::string>{"text/invite-wrapped-45"});
  return param;
}

// The session notifications of a chat (1100x) or a transfer (1200x) session, each with values of its own.
void RegisterSessionSamples(int started, int closed, int established, int handleBase) {
  // Captures by value because the registry keeps the lambda after this function has returned;
  // references to the parameters would then dangle.
  vyxtest::RegisterNotifySample(started, [=](const std::vector<std::string>&) {
    // With base 0x1100 the handle is 0x1101, with 0x1200 it is 0x1201, so a chat event and a
    // transfer event cannot be confused.
    return std::make_unique<SessionStartedData>(
        started, Number(handleBase + 1), SampleError(1, 486),
        RetryHdr{Number(120), Text("sip:retry-contact@sample.invalid")},
        WarningHdr{Number(399), Text("warning-host.sample.invalid"), Text("warning text")},
        Text("sip:started-session@sample.invalid"));
  });
  // Uses base + 2 and an error of type 4 with code 200, apart from the reason header's own number
  // 17, so the two numbers can be told apart.
  vyxtest::RegisterNotifySample(closed, [=](const std::vector<std::string>&) {
    return std::make_unique<SessionClosedData>(closed, Number(handleBase + 2), SampleError(4, 200),
                                               ReasonHdr{Number(17), Text("closing reason")});
  });
  // The error is type 0 with code 0, unlike the two samples above, and the three content types
  // test that a list keeps its length and order.
  vyxtest::RegisterNotifySample(established, [=](const std::vector<std::string>&) {
    return std::make_unique<SessionEstablishedData>(
        established, Number(handleBase + 3), SampleError(0, 0),
        vyxsample::Texts(std::vector<std::string>{"text/plain", "message/cpim", "application/im-iscomposing+xml"}));
  });
}

[[maybe_unused]] const bool g_registered = [] {
  // One function serves both ids because StartAnswer chooses by the record's type, not by the id;
  // SessionAnswer below does the same.
  for (int id : {501, 502}) vyxtest::RegisterAnswer(id, StartAnswer);
  for (int id : {503, 508, 510}) vyxtest::RegisterAnswer(id, SessionAnswer);

  // Chat and transfer sessions share the same three record types and differ only in notify id and
  // handle base.
  RegisterSessionSamples(11001, 11002, 11003, 0x1100);
  RegisterSessionSamples(12001, 12002, 12003, 0x1200);

  // notify 11004 [null-session | null-message]: an invitation with its first message; each argument leaves
  // that pointer null.
  vyxtest::RegisterNotifySample(11004, [](const std::vector<std::string>& args) -> std::unique_ptr<ImsData> {
    // The size is tested first, so args[0] is never read from an empty list.
    const bool nullSession = args.size() == 1 && args[0] == "null-session";
    const bool nullMessage = args.size() == 1 && args[0] == "null-message";
    // Refuses an unknown word and also both words together, so one sample can lack the session or
    // the message but not both.
    if (!args.empty() && !nullSession && !nullMessage) return nullptr;
    // Ownership of both objects moves into the record: release() gives up the message's
    // unique_ptr, and the record's destructor deletes it. Without release the message would be
    // freed twice.
    return std::make_unique<IncomingImChatData>(
        11004, Number(0x1104), nullSession ? nullptr : SampleSessionParam(),
        nullMessage ? nullptr : vyxstandin::SampleImMessage().release(),
        Text("msrp://remote-msrp-46.sample.invalid:2855/s-47;tcp"), Flag(true), Flag(false));
  });
  return true;
}();

}  // namespace
