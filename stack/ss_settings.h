// Records of the supplementary-service settings and of the support the stack needs for its XCAP traffic:
// what their request handlers build for the stack and what the stack reports. Requests 315 and 316 carry a
// PrimitiveData<bool> (core/generic_records.h); every setting is answered with GeneralResponseData.
#pragma once

#include <list>
#include <string>

#include "ImsData.h"
#include "ss_queries.h"

// Request 306: set or delete a diversion rule. The IMPU comes before the delete flag.
class SSSetDivInfo : public ImsData {
 public:
  SSSetDivInfo(int recordId, bool activation, int noReplyTimer, std::string ruleId, int cfType,
               std::list<SS_FORWARD_TO> fwdElms, const std::string& target, SS_Media media, std::string impu,
               bool deleteRule);
  ~SSSetDivInfo() override;

  bool activation;
  int noReplyTimer;
  std::string ruleId;
  int cfType;
  std::list<SS_FORWARD_TO> fwdElms;
  std::string target;
  SS_Media media;
  std::string impu;
  bool deleteRule;
};

// Requests 307 (incoming) and 308 (outgoing): set a barring rule. Only the record id tells the two apart; the
// record has no delete flag.
class SSSetBarrInfo : public ImsData {
 public:
  SSSetBarrInfo(int recordId, bool activation, std::string ruleId, int cbType, SS_Media media, bool allow,
                std::string impu, std::string sibTarget);
  ~SSSetBarrInfo() override;

  bool activation;
  std::string ruleId;
  int cbType;
  SS_Media media;
  bool allow;
  std::string impu;
  std::string sibTarget;
};

// Request 309: switch identity restriction on or off.
class SSSetOIRInfo : public ImsData {
 public:
  SSSetOIRInfo(int recordId, bool activation, std::string impu);
  ~SSSetOIRInfo() override;

  bool activation;
  std::string impu;
};

// Request 311: switch communication waiting on or off.
class SSSetCommWaitInfo : public ImsData {
 public:
  SSSetCommWaitInfo(int recordId, bool activation, std::string impu);
  ~SSSetCommWaitInfo() override;

  bool activation;
  std::string impu;
};

// Request 312: the GBA key for the stack's XCAP traffic.
class SSGbaKeyData : public ImsData {
 public:
  SSGbaKeyData(int recordId, const std::string& gbaKey);
  ~SSGbaKeyData() override;

  std::string gbaKey;  // authentication material
};

// Request 313: the DNS servers, in order, and the network interface the stack's XCAP traffic is to use.
class SSGetDns : public ImsData {
 public:
  SSGetDns(int recordId, std::list<std::string> dnsList, std::string iface);
  ~SSGetDns() override;

  std::list<std::string> dnsList;
  std::string iface;
};

// Notification 10018: an XCAP message of the stack's traffic, as text.
class XCapMessageData : public ImsData {
 public:
  XCapMessageData(int recordId, int handle, int direction, const std::string& message);
  ~XCapMessageData() override;

  int handle;
  int direction;
  std::string message;
};

// Notification 10019: the GBA material from which the framework derives the key of request 312.
class SSGenKeyData : public ImsData {
 public:
  SSGenKeyData(int recordId, const std::string& gbaType, const std::string& ck, const std::string& ik,
               const std::string& nonce, const std::string& lifetime, const std::string& btid);
  ~SSGenKeyData() override;

  std::string gbaType;
  std::string ck;     // authentication material
  std::string ik;     // authentication material
  std::string nonce;  // authentication material
  std::string lifetime;
  std::string btid;
};
