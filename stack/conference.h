// Records of conference calls: setting one up or extending calls to one (209, 222), changing a participant
// (215), and the stack's report of participant changes (10006). All are the stack's own classes, declared
// here and defined by the stack library.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ImsData.h"

// Requests 209 and 222: the record id tells which. The constructor takes every argument by value.
class ConfCallSetupData : public ImsData {
 public:
  ConfCallSetupData(int recordId, int handle, std::string confUri, int callType, int confType,
                    std::string eventSubscribe, std::string dialogType, std::string origUri, std::string referUriType,
                    std::string referUriAsserted, std::string useAnonymousUpdate, std::vector<int> sessionIds,
                    std::vector<std::string> participants, std::map<std::string, std::string> extraHeaders);
  ~ConfCallSetupData() override;

  int handle;
  std::string confUri;
  int callType;
  int confType;
  std::string eventSubscribe;
  std::string dialogType;
  std::string origUri;
  std::string referUriType;
  std::string referUriAsserted;
  std::string useAnonymousUpdate;
  std::vector<int> sessionIds;  // the calls to merge, in the request's order
  std::vector<std::string> participants;
  std::map<std::string, std::string> extraHeaders;
};

// Request 215: a change of one participant of a conference call; the stack gives `cmd` its meaning.
class ConfCallUpdateSession : public ImsData {
 public:
  ConfCallUpdateSession(int recordId, int session, int cmd, int participantId, std::string participant);
  ~ConfCallUpdateSession() override;

  int session;
  int cmd;
  int participantId;
  std::string participant;
};

// One participant of a conference change: not a record, an entry of ConfCallChangedData's list. The daemon
// reads the first four members; the rest are the stack's and differ from one library to the next.
class ConfParticipantData {
 public:
  ConfParticipantData(int participantId, const std::string& uri, int status, int sessionId,
                      const std::string& displayText, int joinedAt);

  int participantId;
  std::string uri;
  int status;
  int sessionId;
  // The stand-in's own members, which the daemon never reads.
  std::string displayText;
  int joinedAt;
};

// Notification 10006: the participants of a conference call changed.
class ConfCallChangedData : public ImsData {
 public:
  ConfCallChangedData(int recordId, int session, int event, std::vector<ConfParticipantData> participants);
  ~ConfCallChangedData() override;

  int session;
  int event;
  std::vector<ConfParticipantData> participants;  // in the stack's order
};
