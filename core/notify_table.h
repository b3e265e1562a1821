// The notify table: one row per notify id, naming its notify builder. Loaded into the notify map by the
// dispatch thread before start-up completes; only searched afterwards, without a lock.
#pragma once

#include <map>

#include "core/table_rows.h"
#include "imsCommonStruc.pb.h"
#include "stack/ImsData.h"

// Fills the notification from the stack's event record; a negative result means nothing is sent.
typedef int (*NotifyFunction)(imsCommonStruc::Notify& notify, ImsData* record);

struct NotifyInfo {
  int notifyId;
  NotifyFunction notifyFunction;
};

// The table's rows, in their documented order.
TableRows<NotifyInfo> NotifyTable();

// Fills the notify map with every row of the notify table, row 0 included, on the first call; later calls do
// nothing.
void LoadNotifyMap();
const std::map<int, NotifyInfo>& NotifyMap();
// The row of a notify id, or null when the map has none.
const NotifyInfo* FindNotify(int notifyId);
