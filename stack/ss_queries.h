// Records of the supplementary-service queries: what their request handlers build for the stack and what the
// stack answers them with. Also home of the stack's two supplementary-service enums, which the settings use
// as well.
#pragma once

#include <list>
#include <string>

#include "ImsData.h"

// The media a setting applies to, numbered as the schema's Media. The daemon passes the number on without
// naming it; the fixed underlying type makes every int a value of the type.
enum SS_Media : int {};

// One forwarding element of a diversion rule, numbered as the schema's SSForwardTo; like SS_Media, every int
// is a value of the type.
enum SS_FORWARD_TO : int {};

// Request 301: read the diversion settings of a public user identity.
class SSGetDivInfo : public ImsData {
 public:
  SSGetDivInfo(int recordId, int ssType, SS_Media media, std::string impu);
  ~SSGetDivInfo() override;

  int ssType;
  SS_Media media;
  std::string impu;
};

// Requests 302 (incoming) and 303 (outgoing): read the barring settings of a public user identity. Only the
// record id tells the two apart.
class SSGetBarrInfo : public ImsData {
 public:
  SSGetBarrInfo(int recordId, int ssType, SS_Media media, std::string impu);
  ~SSGetBarrInfo() override;

  int ssType;
  SS_Media media;
  std::string impu;
};

// Requests 304, 305, 310 and 314: a query about one public user identity; the record id names the setting.
class SSInfo : public ImsData {
 public:
  SSInfo(int recordId, std::string impu);
  ~SSInfo() override;

  std::string impu;
};

// The answer to request 301. The lists are independent of each other: each is as long as the stack made it.
class SSDivInfoResponseData : public ImsData {
 public:
  SSDivInfoResponseData(int recordId, int leading, bool serviceActivation, int noReplyTimer,
                        const std::string& ruleId, int cfType, const std::list<bool>& statuses,
                        const std::list<SS_FORWARD_TO>& fwdElms, const std::list<std::string>& targets,
                        const std::list<SS_Media>& mediaTypes, int error, const std::string& errorStr);
  ~SSDivInfoResponseData() override;

  int leading;  // not read by the daemon
  bool serviceActivation;
  int noReplyTimer;
  std::string ruleId;
  int cfType;
  std::list<bool> statuses;
  std::list<SS_FORWARD_TO> fwdElms;
  std::list<std::string> targets;
  std::list<SS_Media> mediaTypes;
  int error;
  std::string errorStr;
};

// The answer to requests 302 and 303.
class SSBarrInfoResponseData : public ImsData {
 public:
  SSBarrInfoResponseData(int recordId, int leading, bool serviceActivation, const std::string& ruleId,
                         int cbType, const std::list<bool>& statuses, const std::list<SS_Media>& mediaTypes,
                         const std::list<bool>& allows, const std::string& sibTarget, int error,
                         const std::string& errorStr);
  ~SSBarrInfoResponseData() override;

  int leading;  // not read by the daemon
  bool serviceActivation;
  std::string ruleId;
  int cbType;
  std::list<bool> statuses;
  std::list<SS_Media> mediaTypes;
  std::list<bool> allows;
  std::string sibTarget;
  int error;
  std::string errorStr;
};

// The answer to requests 304, 305 and 310.
class SSStatusResponseData : public ImsData {
 public:
  SSStatusResponseData(int recordId, int leading, bool serviceActivation, int error, const std::string& errorStr);
  ~SSStatusResponseData() override;

  int leading;  // not read by the daemon
  bool serviceActivation;
  int error;
  std::string errorStr;
};
