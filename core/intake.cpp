#include "core/intake.h"

#include <cstdint>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include "core/command_table.h"
#include "core/log.h"
#include "core/reused_message.h"
#include "imsCommonStruc.pb.h"

namespace {

constexpr size_t kHeaderWords = 8;  // the ignored word and the token

uint32_t LittleEndian32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

}  // namespace

void ProcessCommandRecord(const void* body, size_t length) {
  const auto* bytes = static_cast<const uint8_t*>(body);
  // The first word is ignored, the second is the token. A body too short for both words has no token and no
  // request: it parses as an empty request, dropped as unsupported under id 0.
  uint32_t token = 0;
  const uint8_t* message = bytes + length;
  if (length >= kHeaderWords) {
    token = LittleEndian32(bytes + 4);
    message = bytes + kHeaderWords;
  }

  // Parsed in place, in the record reader's buffer, through a coded stream with the library's default limits.
  // Parsing clears the message first, so the request holds this record's fields alone. The result is not
  // looked at: a request cut short, malformed after some fields or missing required fields is handled with
  // whatever the coded stream parsed. (The library's flat-array parse is faster but, on some malformed
  // inputs, leaves less behind: a request id the coded stream keeps.)
  ReusedMessage<imsCommonStruc::Request> request;
  google::protobuf::io::ArrayInputStream input(message, static_cast<int>(bytes + length - message));
  google::protobuf::io::CodedInputStream coded(&input);
  request->ParseFromCodedStream(&coded);
  request.SetWireSize(length);

  int requestId = request->reqid();
  const CommandInfo* command = FindCommand(requestId);
  if (command == nullptr || command->dispatchFunction == nullptr) {
    IMS_LOGE("unsupported request code %d", requestId);
    return;
  }

  // Lives exactly as long as the handler call, so it lives on the stack: intake allocates nothing of its own.
  RequestInfo info = {};
  info.command = command;
  command->dispatchFunction(token, *request, &info);
}
