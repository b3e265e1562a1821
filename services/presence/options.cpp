#include "services/presence/options.h"

#include <vector>

#include "core/builder.h"
#include "core/log.h"
#include "core/stack_request.h"
#include "stack/options.h"

namespace {

// The builder writes its entry line at the debug priority, whatever logLevel is.
constexpr BuilderOpening kOptionsOpening = {ANDROID_LOG_DEBUG, kInvalidResponseNull};

}  // namespace

// The parser has already kept values outside FeatureTag out of MyFeatures; the rest go in order, duplicates
// kept.
void DispatchOptionsCapExchange(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchOptionsCapExchange");
  const imsCommonStruc::Request_RequestOptionsCapExchange& options = request.requestoptionscapexchange();
  std::vector<unsigned> features(options.myfeatures().begin(), options.myfeatures().end());
  auto* record = new OptionsData(imsCommonStruc::ID_OPTIONS_CAP_EXCHANGE, AsStackInt(options.handle()),
                                 options.uri(), features);
  ImsSubmit(token, record);
}

// All five scalars are set, whatever their values; the reason and the tags go out as the stack's numbers.
int NotifyOptionsReceived(imsCommonStruc::Notify& notify, ImsData* record) {
  const OptionsReceivedData* data =
      OpenNotify<OptionsReceivedData>("NotifyOptionsReceived", notify, record, kOptionsOpening);
  if (data == nullptr) return -1;
  imsCommonStruc::Notify_OptionsReceivedInfo* info = notify.mutable_optionsreceivedinfo();
  info->set_sessionid(AsWireUint(data->sessionId));
  info->set_remoteuri(data->remoteUri);
  info->set_isresponse(data->isResponse);
  info->set_success(data->success);
  info->set_reason(AsWireEnum<imsCommonStruc::Notify_OptionsReceivedInfo_ErrorReason>(data->errorReason));
  info->mutable_tags()->Reserve(static_cast<int>(data->tags.size()));
  // A tag's bits are kept: the enum field carries the stack's 32-bit number as it is.
  for (unsigned tag : data->tags) info->add_tags(AsWireEnum<imsCommonStruc::FeatureTag>(static_cast<int>(tag)));
  return 0;
}
