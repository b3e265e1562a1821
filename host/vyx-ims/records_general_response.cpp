// The general result record, and the requests the stand-in answers with it.
#include "stack/general_response.h"

#include "host/vyx-ims/sample_source.h"
#include "host/vyx-ims/stand_in.h"
#include "vyx_test.h"

// Gives the requests that need no record of their own a shared success answer: the caller lists
// ids, and each gets a handler that builds this record when a request arrives.
GeneralResponseData::GeneralResponseData(int recordId, int handle_, int result_, int reason_,
                                         const std::string& errorStr_, int sipError_)
    : ImsData(recordId), handle(handle_), result(result_), reason(reason_), errorStr(errorStr_),
      sipError(sipError_) {}

GeneralResponseData::~GeneralResponseData() {}

namespace vyxstandin {

void RegisterGeneralAnswers(std::initializer_list<int> requestIds) {
  for (int id : requestIds) {
    // The lambda captures nothing: the id comes from the request, so an answer to 560 carries 560.
    // The vyxsample calls run again for each answer, not once at registration.
    vyxtest::RegisterAnswer(id, [](const ImsData& request) {
      return std::make_unique<GeneralResponseData>(request.GetId(), vyxsample::Number(0), vyxsample::Number(0),
                                                   vyxsample::Number(0), vyxsample::Text(""), vyxsample::Number(0));
    });
  }
}

}  // namespace vyxstandin
