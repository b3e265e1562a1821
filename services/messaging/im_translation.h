// The translation between the stack's IM values and the schema's IM messages, shared by chat sessions and
// messages, file transfer and standalone messages. "Fw" in a converter's name is the framework's side (the
// schema), "Stack" the stack's side. None keeps state or takes a lock, and none fails: a value without a
// counterpart becomes a fixed one. Schema fields are read without presence tests, so an absent field reads as
// its default.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "imsCommonStruc.pb.h"
#include "stack/im_translation.h"

namespace protobuf_data_translation {

// 0 to 8 unchanged; anything else, negative numbers included, is UNKNOWN_IM_ERROR (9).
imsCommonStruc::ImError_Type translateImErrorType(ImError::Type type);
// CC gives type 2, BCC 3, anything else (TO, the default) 1.
ImParticipant translateParticipant(const imsCommonStruc::Participant& participant);
// 0 and 1 unchanged; any other status is logged and becomes 0 (DELIVERED).
imsCommonStruc::NotificationStatus translateStackImdnNoti(cpmim::ImNotificationStatus status);
// Appends the statuses and routes to what `params` holds (every caller passes them empty).
void translateStackImdnData(imsCommonStruc::ImdnParams& params, const ImdnData& data);
void translateCpimNamespace(imsCommonStruc::CpimNamespace& target, const CpimNamespace& ns);
// The statuses 0 and 1 of the list, ascending and without repeats; any other is logged and left out.
std::set<cpmim::ImNotificationStatus> translateFwImdnNoti(const google::protobuf::RepeatedField<int>& list);
ImdnData translateFwImdnData(const imsCommonStruc::ImdnParams& params);
// Every field but CcParticipants (left untouched) from the same-named member.
void translateStackImMessage(imsCommonStruc::ImMessageParam& param, const ImMessage& message);

}  // namespace protobuf_data_translation

// Each sets every field of its message from the stack value, -1 included: a caller that treats -1 as "no
// such header" leaves the message's field absent and does not call the setter.
void SetImError(imsCommonStruc::ImError* message, ImError error);
void SetRetryHdr(imsCommonStruc::RetryHdr* message, RetryHdr header);
void SetWarningHdr(imsCommonStruc::WarningHdr* message, WarningHdr header);
void SetReasonHdr(imsCommonStruc::ReasonHdr* message, ReasonHdr header);

// The Warning header of a request as the stack takes it: {-1, "", ""} (none) when the request has none
// (`present` false); an absent Code inside one is the schema's default, -1.
WarningHdr RequestWarningHdr(bool present, const imsCommonStruc::WarningHdr& header);

// The record routes as the stack holds them, in order: (Name, Uri) of each.
std::vector<std::pair<std::string, std::string>> ImdnRoutePairs(
    const google::protobuf::RepeatedPtrField<imsCommonStruc::ImdnRecRoute>& routes);

// The short name that the stack's methodName makes of a function's signature text, for the messaging lines
// that carry it. Made once per function and kept for the life of the process (stack threads may still log
// while it exits):
//   static const char* const kMethod = KeptMethodName(__PRETTY_FUNCTION__);
const char* KeptMethodName(const char* prettyFunction);
