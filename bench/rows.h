// The work of every row of both tables, as the benchmarks measure it, found from the tables themselves so that
// a row added to either table is measured without an edit here:
//   a command row: the record body that the seed corpus sends for it (its id alone), the record its handler
//     hands the stack, the stand-in's default answer to that record, and the response the row's builder makes
//     of the answer, with its frame;
//   a notify row: the stand-in's sample of its event (with arguments, for the lists) and the notification the
//     row's builder makes of it, with its frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "imsCommonStruc.pb.h"
#include "stack/ImsData.h"

namespace benchrows {

// Loads both tables and sets up the stand-in stack in this process: nothing captured, nothing answered (the
// stand-in deletes every record it is handed), so that a handler's record goes where the stack would take it.
void PrepareDaemon();

struct CommandCase {
  int requestId = 0;
  std::string body;                // the record body: ignored word, token, envelope
  uint32_t token = 0;              // the token in the body
  bool handsRecord = false;        // the handler handed the stack a record
  std::unique_ptr<ImsData> answer; // the stand-in's answer to that record (to the id alone if none); may be null
  bool built = false;              // the row's builder accepted the answer
  imsCommonStruc::Response response;
  std::string frame;               // the whole response frame, with the body's token
  bool stable = false;             // a second answer builds the same frame (no counter inside, such as a session)
};

struct NotifyCase {
  int notifyId = 0;
  std::vector<std::string> args;
  std::unique_ptr<ImsData> sample;  // null when the stand-in has none
  bool built = false;
  imsCommonStruc::Notify notify;
  std::string frame;  // the whole notification frame
};

// Every command row with a handler, in table order.
std::vector<CommandCase> CommandCases();
// Every notify row with a builder, in table order, from the samples without arguments.
std::vector<NotifyCase> NotifyCases();
// One notify row from the sample made with `args`.
NotifyCase MakeNotifyCase(int notifyId, const std::vector<std::string>& args);

// The frame as the daemon sends it: three little-endian words (size + 8, kind, token) and the message.
std::string Frame(const google::protobuf::MessageLite& message, uint32_t kind, uint32_t token);

}  // namespace benchrows
