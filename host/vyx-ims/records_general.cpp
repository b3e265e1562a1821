// The general result record, and the requests the stand-in answers with it.
#include "stack/general_response.h"

#include "vyx_test.h"

GeneralResponseData::GeneralResponseData(int recordId, int handle_, int result_, int reason_,
                                         const std::string& errorStr_, int sipError_)
    : ImsData(recordId), handle(handle_), result(result_), reason(reason_), errorStr(errorStr_),
      sipError(sipError_) {}

GeneralResponseData::~GeneralResponseData() {}

namespace {

// Every request whose command row is answered by the general response, as the rows come into the daemon.
const int kGeneralAnswerIds[] = {
    103,
};

std::unique_ptr<ImsData> SuccessAnswer(const ImsData& request) {
  return std::make_unique<GeneralResponseData>(request.GetId(), 0, 0, 0, "", 0);
}

[[maybe_unused]] const bool g_registered = [] {
  for (int id : kGeneralAnswerIds) vyxtest::RegisterAnswer(id, SuccessAnswer);
  return true;
}();

}  // namespace
