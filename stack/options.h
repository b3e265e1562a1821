// Records of the capability exchange by OPTIONS: the query the handler builds for the stack and the report
// of received OPTIONS traffic the stack hands the builder. Feature tags travel as the numbers of the schema's
// FeatureTag.
#pragma once

#include <string>
#include <vector>

#include "ImsData.h"

// Request 751: query a remote party, naming the handset's own features in order.
class OptionsData : public ImsData {
 public:
  OptionsData(int id, int handle, std::string uri, const std::vector<unsigned>& features);
  ~OptionsData() override;

  int handle;
  std::string uri;
  std::vector<unsigned> features;
};

// Notification 15001: OPTIONS traffic received from a remote party.
class OptionsReceivedData : public ImsData {
 public:
  OptionsReceivedData(int recordId, int sessionId, const std::string& remoteUri, bool isResponse, bool success,
                      int errorReason, const std::vector<unsigned>& tags);
  ~OptionsReceivedData() override;

  int sessionId;
  std::string remoteUri;
  bool isResponse;
  bool success;
  int errorReason;  // a value of OptionsReceivedInfo.ErrorReason, or any other number
  std::vector<unsigned> tags;
};
