// The stack's general result record: the answer of every request whose result is only an outcome.
#pragma once

#include <string>

#include "ImsData.h"

class GeneralResponseData : public ImsData {
 public:
  GeneralResponseData(int recordId, int handle, int result, int reason, const std::string& errorStr,
                      int sipError);
  ~GeneralResponseData() override;

  int handle;
  int result;
  int reason;
  std::string errorStr;
  int sipError;  // 0 or less when there is none
};
