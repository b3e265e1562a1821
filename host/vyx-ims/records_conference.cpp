// The stand-in's side of conference calls: the records, the answers to requests 209, 222 and 215, and a
// sample of notification 10006.
#include "stack/conference.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/vyx-ims/call_answers.h"
#include "host/vyx-ims/sample_source.h"
#include "host/vyx-ims/stand_in.h"
#include "vyx_test.h"

ConfCallSetupData::ConfCallSetupData(int recordId, int handle_, std::string confUri_, int callType_, int confType_,
                                     std::string eventSubscribe_, std::string dialogType_, std::string origUri_,
                                     std::string referUriType_, std::string referUriAsserted_,
                                     std::string useAnonymousUpdate_, std::vector<int> sessionIds_,
                                     std::vector<std::string> participants_,
                                     std::map<std::string, std::string> extraHeaders_)
    : ImsData(recordId), handle(handle_), confUri(std::move(confUri_)), callType(callType_), confType(confType_),
      eventSubscribe(std::move(eventSubscribe_)), dialogType(std::move(dialogType_)), origUri(std::move(origUri_)),
      referUriType(std::move(referUriType_)), referUriAsserted(std::move(referUriAsserted_)),
      useAnonymousUpdate(std::move(useAnonymousUpdate_)), sessionIds(std::move(sessionIds_)),
      participants(std::move(participants_)), extraHeaders(std::move(extraHeaders_)) {}

ConfCallSetupData::~ConfCallSetupData() {}

ConfCallUpdateSession::ConfCallUpdateSession(int recordId, int session_, int cmd_, int participantId_,
                                             std::string participant_)
    : ImsData(recordId), session(session_), cmd(cmd_), participantId(participantId_),
      participant(std::move(participant_)) {}

ConfCallUpdateSession::~ConfCallUpdateSession() {}

ConfParticipantData::ConfParticipantData(int participantId_, const std::string& uri_, int status_, int sessionId_,
                                         const std::string& displayText_, int joinedAt_)
    : participantId(participantId_), uri(uri_), status(status_), sessionId(sessionId_), displayText(displayText_),
      joinedAt(joinedAt_) {}

ConfCallChangedData::ConfCallChangedData(int recordId, int session_, int event_,
                                         std::vector<ConfParticipantData> participants_)
    : ImsData(recordId), session(session_), event(event_), participants(std::move(participants_)) {}

ConfCallChangedData::~ConfCallChangedData() {}

namespace {

using vyxsample::Number;
using vyxsample::Text;

// The sample's participant i (from 0): every value distinct from the entry's others and from every other
// entry's, the status cycling through 1 to 6.
ConfParticipantData SampleParticipant(int i) {
  return ConfParticipantData(Number(6101 + i),
                             Text("sip:participant-" + std::to_string(i + 1) + "@conf.sample.invalid"),
                             Number(1 + i % 6), Number(7101 + i), Text("stand-in entry " + std::to_string(i + 1)),
                             Number(9001 + i));
}

[[maybe_unused]] const bool g_registered = [] {
  // Requests 209 and 222 set up a call: answered with their own handle, a new session and a Call-ID of it; a
  // record that is not a ConfCallSetupData (the control socket's "respond") gets zeros and no Call-ID.
  for (int id : {209, 222}) {
    vyxtest::RegisterAnswer(id, [](const ImsData& request) {
      const auto* setup = dynamic_cast<const ConfCallSetupData*>(&request);
      if (setup == nullptr) return vyxstandin::CallSuccess(request.GetId(), 0, 0, "");
      int session = vyxstandin::NewCallSession();
      return vyxstandin::CallSuccess(request.GetId(), setup->handle, session,
                                     "conf-" + std::to_string(session) + "@ims.sample.invalid");
    });
  }
  vyxstandin::RegisterGeneralAnswers({215});

  // notify 10006 [N]: a change of conference 0x5006 (event 1) with N participants (2 when not given; 0 allowed).
  vyxtest::RegisterNotifySample(10006, [](const std::vector<std::string>& args) -> std::unique_ptr<ImsData> {
    long count;
    if (!vyxstandin::NumberArgument(args, 0, 0, 4096, 2, &count)) return nullptr;
    count = static_cast<long>(vyxsample::Count(static_cast<size_t>(count), 4096));
    std::vector<ConfParticipantData> participants;
    for (int i = 0; i < count; ++i) participants.push_back(SampleParticipant(i));
    return std::make_unique<ConfCallChangedData>(10006, Number(0x5006), Number(1), std::move(participants));
  });
  return true;
}();

}  // namespace
