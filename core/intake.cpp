#include "core/intake.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <cstdint>

#include "core/command_table.h"
#include "core/log.h"
#include "imsCommonStruc.pb.h"

void ProcessCommandRecord(const void* body, size_t length) {
  imsCommonStruc::Request request;
  google::protobuf::io::ArrayInputStream input(body, static_cast<int>(length));
  google::protobuf::io::CodedInputStream coded(&input);

  uint32_t ignored = 0;
  uint32_t token = 0;
  coded.ReadLittleEndian32(&ignored);
  coded.ReadLittleEndian32(&token);
  // A request cut short or missing required fields is handled with whatever was parsed.
  request.ParseFromCodedStream(&coded);

  int requestId = request.reqid();
  const CommandInfo* command = FindCommand(requestId);
  if (command == nullptr || command->dispatchFunction == nullptr) {
    IMS_LOGE("unsupported request code %d", requestId);
    return;
  }

  // Lives exactly as long as the handler call, so it lives on the stack: intake allocates nothing of its own.
  RequestInfo info = {};
  info.command = command;
  command->dispatchFunction(token, request, &info);
}
