// The command table: one row per request id, naming its request handler and the response builder that
// answers it. The dispatch thread copies the rows into the command map before start-up completes; the map is
// only searched afterwards, without a lock.
#pragma once

#include <cstdint>
#include <map>

#include "core/table_rows.h"
#include "imsCommonStruc.pb.h"
#include "stack/ImsData.h"

struct CommandInfo;

// Created by intake for each dispatched request and handed to its handler.
struct RequestInfo {
  const CommandInfo* command;
  RequestInfo* next;  // unused
  int32_t reserved;   // unused
};

typedef void (*DispatchFunction)(uint32_t token, imsCommonStruc::Request& request, RequestInfo* info);
// Fills the response from the stack's result record; a negative result means nothing is sent.
typedef int (*ResponseFunction)(uint32_t token, imsCommonStruc::Response& response, ImsData* record);

struct CommandInfo {
  int requestId;
  DispatchFunction dispatchFunction;
  ResponseFunction responseFunction;
};

// The table's rows, in their documented order.
TableRows<CommandInfo> CommandTable();

// Fills the command map with every row of the command table, row 0 included, on the first call; later calls
// do nothing.
void LoadCommandMap();
const std::map<int, CommandInfo>& CommandMap();
// The row of a request id, or null when the map has none.
const CommandInfo* FindCommand(int requestId);
