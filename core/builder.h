// The opening that every response and notify builder shares: its entry line, the refusal of a null record,
// the envelope's id copied from the record, and the record seen as the layout its row expects.
//
//   int NotifyAlarmWakeUp(imsCommonStruc::Notify& notify, ImsData* record) {
//     const AlarmData* data = OpenNotify<AlarmData>("NotifyAlarmWakeUp", notify, record);
//     if (data == nullptr) return -1;
//     ...
#pragma once

#include <android/log.h>

#include "core/convert.h"
#include "imsCommonStruc.pb.h"
#include "stack/ImsData.h"

// How a builder opens: the priority of its "%s()" entry line (0: it writes none), and the line it refuses a
// null record with (null: it refuses it without a line).
struct BuilderOpening {
  int entryPriority;
  const char* nullLine;
};

// Most response builders, and most notify builders.
constexpr const char* kInvalidResponseNull = "invalid response: NULL";
constexpr BuilderOpening kResponseOpening = {ANDROID_LOG_INFO, kInvalidResponseNull};
constexpr BuilderOpening kNotifyOpening = {ANDROID_LOG_VERBOSE, kInvalidResponseNull};

// Writes the entry line; with a null record writes the refusal line and returns false.
bool OpenBuilder(const char* name, const ImsData* record, const BuilderOpening& opening);

// The record as the builder's Record, with Resid set from its id; null when the record is null (the builder
// then returns -1).
template <typename Record>
const Record* OpenResponse(const char* name, imsCommonStruc::Response& response, const ImsData* record,
                           const BuilderOpening& opening = kResponseOpening) {
  if (!OpenBuilder(name, record, opening)) return nullptr;
  response.set_resid(AsWireEnum<imsCommonStruc::Id>(record->GetId()));
  return static_cast<const Record*>(record);
}

// The record as the builder's Record, with Notifyid set from its id; null when the record is null.
template <typename Record>
const Record* OpenNotify(const char* name, imsCommonStruc::Notify& notify, const ImsData* record,
                         const BuilderOpening& opening = kNotifyOpening) {
  if (!OpenBuilder(name, record, opening)) return nullptr;
  notify.set_notifyid(AsWireEnum<imsCommonStruc::Id>(record->GetId()));
  return static_cast<const Record*>(record);
}
