/*
 * Copies IM values field by field between the stack's structures and the protobuf messages, in
 * both directions. Toward the framework, translateStackImMessage fills a message and leaves its
 * IMDN part to translateStackImdnData and its namespaces to translateCpimNamespace. Toward the
 * stack, translateFwImdnData rebuilds the IMDN part with translateFwImdnNoti and ImdnRoutePairs.
 * Both directions share one test for known IMDN statuses but treat a failure differently: one
 * substitutes a status, the other drops it. The header setters write into a message the caller has
 * already obtained, so whether a header is present is decided before they run.
 */
#include "services/messaging/im_translation.h"

#include <cstring>
#include <string>
#include <utility>

#include "core/convert.h"
#include "core/log.h"

namespace protobuf_data_translation {

namespace {

// Guards the enum casts in both directions, so accepting a further status here changes what the
// framework receives and what the stack receives.
bool IsKnownImdnStatus(int status) { return status == 0 || status == 1; }

}  // namespace

imsCommonStruc::ImError_Type translateImErrorType(ImError::Type type) {
  // The unsigned comparison covers both ends of the range at once: -1 becomes 4294967295, lies
  // above the limit and falls through to the unknown error.
  if (static_cast<unsigned int>(type) <= static_cast<unsigned int>(imsCommonStruc::ImError_Type_DEVICE_UNREGISTERED)) {
    return AsWireEnum<imsCommonStruc::ImError_Type>(type);
  }
  return imsCommonStruc::ImError_Type_UNKNOWN_IM_ERROR;
}

ImParticipant translateParticipant(const imsCommonStruc::Participant& participant) {
  ImParticipant result;
  result.uri = participant.uri();
  switch (participant.copycontrol()) {
    case imsCommonStruc::Participant_CopyControl_CC:
      result.type = 2;
      break;
    case imsCommonStruc::Participant_CopyControl_BCC:
      result.type = 3;
      break;
    default:
      result.type = 1;
      break;
  }
  return result;
}

imsCommonStruc::NotificationStatus translateStackImdnNoti(cpmim::ImNotificationStatus status) {
  // The static is initialised on the first call only, so later calls reuse the one kept name
  // instead of allocating another.
  static const char* const kMethod = KeptMethodName(__PRETTY_FUNCTION__);
  if (IMS_DEBUG_ON()) IMS_LOGD("%s: status = %d", kMethod, static_cast<int>(status));
  if (IsKnownImdnStatus(status)) return AsWireEnum<imsCommonStruc::NotificationStatus>(status);
  IMS_LOGE("%s: unknown status! Use DELIVERED instead!", kMethod);
  return imsCommonStruc::NOTIFICATION_STATUS_DELIVERED;
}

void translateStackImdnData(imsCommonStruc::ImdnParams& params, const ImdnData& data) {
  params.set_messageid(data.messageId);
  params.set_datetime(data.dateTime);
  params.set_deviceid(data.deviceId);
  params.set_originaltohdr(data.originalToHdr);
  // One entry goes out per stack status, replaced ones included: statuses 0 and 5 give 0 and 0.
  for (cpmim::ImNotificationStatus status : data.notis) params.add_noti(translateStackImdnNoti(status));
  for (const std::pair<std::string, std::string>& route : data.recRoutes) {
    imsCommonStruc::ImdnRecRoute* entry = params.add_recroute();
    // A stack route is (name, URI), so second is the URI; ImdnRoutePairs builds its pairs in the
    // same order, and the two must change together.
    entry->set_uri(route.second);
    entry->set_name(route.first);
  }
}

void translateCpimNamespace(imsCommonStruc::CpimNamespace& target, const CpimNamespace& ns) {
  target.set_name(ns.name);
  target.set_uri(ns.uri);
  for (const std::pair<const std::string, std::string>& header : ns.headers) {
    imsCommonStruc::CpimNamespace_Pair* pair = target.add_headers();
    pair->set_key(header.first);
    pair->set_value(header.second);
  }
}

std::set<cpmim::ImNotificationStatus> translateFwImdnNoti(const google::protobuf::RepeatedField<int>& list) {
  static const char* const kMethod = KeptMethodName(__PRETTY_FUNCTION__);
  // Read once, so that the lines of one call are either all written or all left out.
  const bool debug = IMS_DEBUG_ON();
  if (debug) IMS_LOGD("%s: size = %d", kMethod, list.size());
  std::set<cpmim::ImNotificationStatus> statuses;
  for (int status : list) {
    if (debug) IMS_LOGD("%s: status = %d", kMethod, status);
    if (IsKnownImdnStatus(status)) {
      // The cast comes only after the check, since the list holds plain integers. A list of 1, 0,
      // 7, 1 ends as {0, 1}, with 7 logged.
      statuses.insert(static_cast<cpmim::ImNotificationStatus>(status));
    } else {
      IMS_LOGE("%s: unknown status!", kMethod);
    }
  }
  return statuses;
}

ImdnData translateFwImdnData(const imsCommonStruc::ImdnParams& params) {
  ImdnData data;
  data.messageId = params.messageid();
  data.dateTime = params.datetime();
  data.deviceId = params.deviceid();
  data.originalToHdr = params.originaltohdr();
  data.notis = translateFwImdnNoti(params.noti());
  data.recRoutes = ImdnRoutePairs(params.recroute());
  return data;
}

void translateStackImMessage(imsCommonStruc::ImMessageParam& param, const ImMessage& message) {
  param.set_sender(message.sender);
  param.set_receiver(message.receiver);
  param.set_useralias(message.userAlias);
  param.set_body(message.body);
  param.set_contenttype(message.contentType);
  // Taking the mutable part makes the IMDN message present even when its strings and lists are
  // empty.
  translateStackImdnData(*param.mutable_imdn(), message.imdn);
  param.set_devicename(message.deviceName);
  param.set_reliablemessage(message.reliableMessage);
  param.set_xmsmessage(message.xmsMessage);
  param.set_extraft(message.extraFt);
  param.set_isburnmsg(message.isBurnMsg);
  param.set_ispublicaccountmsg(message.isPublicAccountMsg);
  param.set_silencesupported(message.silenceSupported);
  for (const CpimNamespace& ns : message.cpimNamespaces) translateCpimNamespace(*param.add_cpimnamespaces(), ns);
}

}  // namespace protobuf_data_translation

void SetImError(imsCommonStruc::ImError* message, ImError error) {
  message->set_errortype(protobuf_data_translation::translateImErrorType(error.type));
  message->set_errorcode(error.code);
}

// The header comes by value, so moving its string out empties only this copy and a caller's record
// stays intact.
void SetRetryHdr(imsCommonStruc::RetryHdr* message, RetryHdr header) {
  message->set_retrytimer(header.retryTimer);
  message->set_contactvalue(std::move(header.contactValue));
}

void SetWarningHdr(imsCommonStruc::WarningHdr* message, WarningHdr header) {
  message->set_code(header.code);
  message->set_host(std::move(header.host));
  message->set_text(std::move(header.text));
}

void SetReasonHdr(imsCommonStruc::ReasonHdr* message, ReasonHdr header) {
  message->set_code(AsWireUint(header.code));
  message->set_text(std::move(header.text));
}

WarningHdr RequestWarningHdr(bool present, const imsCommonStruc::WarningHdr& header) {
  WarningHdr result;
  // Set before the test because -1, not 0, stands for no header; a present header overwrites it,
  // and keeps its host and text even if its own code is -1.
  result.code = -1;
  if (present) {
    result.code = header.code();
    result.host = header.host();
    result.text = header.text();
  }
  return result;
}

std::vector<std::pair<std::string, std::string>> ImdnRoutePairs(
    const google::protobuf::RepeatedPtrField<imsCommonStruc::ImdnRecRoute>& routes) {
  std::vector<std::pair<std::string, std::string>> pairs;
  pairs.reserve(static_cast<size_t>(routes.size()));
  for (const imsCommonStruc::ImdnRecRoute& route : routes) pairs.emplace_back(route.name(), route.uri());
  return pairs;
}

const char* KeptMethodName(const char* prettyFunction) {
  // A copy of its own, so that the caller's static points at the start of what stays allocated.
  const std::string name = methodName(prettyFunction);
  // The extra byte holds the terminating zero, which the copy below includes: a name of 10
  // characters takes 11 bytes. The caller gets memory that is not released here, so call this once
  // per function, through a static.
  char* kept = new char[name.size() + 1];
  memcpy(kept, name.c_str(), name.size() + 1);
  return kept;
}
