// Fuzz target: the other direction. For the row its first byte picks (any notify row, any command row with a
// response builder), the stand-in makes its sample event or its default answer with every value drawn from
// the rest of the input (numbers, texts of any length and bytes, list lengths, and null where the stack may
// leave a pointer null); the row's builder fills the message, which is framed as the daemon frames it and
// read back as a client reads it: the header's words, and a message that parses and carries the row's id.
#include <cstring>
#include <memory>
#include <vector>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include "core/frame.h"
#include "core/reused_message.h"
#include "fuzz/byte_source.h"
#include "fuzz/fuzz_support.h"
#include "imsCommonStruc.pb.h"
#include "vyx_test.h"

namespace {

using fuzzsupport::Fail;

uint32_t WordAt(const uint8_t* bytes) {
  return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

// Frames the message as the daemon does, into a buffer of exactly the frame's size, and reads it back.
template <typename Message>
void FrameAndReadBack(const Message& message, uint32_t kind, uint32_t token, int id) {
  const size_t size = message.ByteSizeLong();
  const size_t total = size + kFrameHeaderLength;
  std::unique_ptr<uint8_t[]> frame(new uint8_t[total]);
  if (ImsBuildFrame(message, kind, token, frame.get(), total) != total) Fail("row %d: frame length wrong", id);
  if (WordAt(frame.get()) != size + 8) Fail("row %d: length word %u for %zu bytes", id, WordAt(frame.get()), size);
  if (WordAt(frame.get() + 4) != kind) Fail("row %d: kind %u", id, WordAt(frame.get() + 4));
  if (WordAt(frame.get() + 8) != token) Fail("row %d: token %u, not %u", id, WordAt(frame.get() + 8), token);

  // Parsed partially: a stack number outside an enum goes out unchanged, and a reader sets such a value aside
  // as an unknown field, so a required enum field then reads as missing; the bytes still have to parse.
  Message parsed;
  google::protobuf::io::ArrayInputStream input(frame.get() + kFrameHeaderLength, static_cast<int>(size));
  google::protobuf::io::CodedInputStream coded(&input);
  if (!parsed.ParsePartialFromCodedStream(&coded) || !coded.ConsumedEntireMessage()) {
    Fail("row %d: the frame's message does not parse", id);
  }
  if (parsed.ByteSizeLong() != size) Fail("row %d: the message parsed back to another size", id);
  if constexpr (std::is_same_v<Message, imsCommonStruc::Notify>) {
    if (parsed.notifyid() != id) Fail("notify %d parsed back as %d", id, parsed.notifyid());
  } else {
    if (parsed.resid() != id) Fail("response %d parsed back as %d", id, parsed.resid());
  }
}

void BuildNotify(const fuzzsupport::BuilderRow& row) {
  std::unique_ptr<ImsData> record = vyxtest::MakeNotifySample(row.id, {});
  if (record == nullptr) Fail("notify %d: the stand-in has no sample", row.id);
  if (record->GetId() != row.id) Fail("notify %d: a sample of id %d", row.id, record->GetId());
  ReusedMessage<imsCommonStruc::Notify> notify;
  if (row.notifyFunction(*notify, record.get()) < 0) return;  // refused: logged, nothing sent
  FrameAndReadBack(*notify, kFrameKindNotify, 0, row.id);
  notify.SetWireSize(notify->ByteSizeLong() + kFrameHeaderLength);
}

void BuildResponse(const fuzzsupport::BuilderRow& row) {
  const ImsData request(row.id);
  // The token too comes from the input: the builders receive it and the frame carries it.
  const uint32_t token = static_cast<uint32_t>(vyxsample::Number(static_cast<int>(0x7000u + row.id)));
  std::unique_ptr<ImsData> answer = vyxtest::MakeDefaultAnswer(request);
  if (answer == nullptr) Fail("request %d: the stand-in has no answer", row.id);
  if (answer->GetId() != row.id) Fail("request %d: an answer of id %d", row.id, answer->GetId());
  ReusedMessage<imsCommonStruc::Response> response;
  if (row.responseFunction(token, *response, answer.get()) < 0) return;
  FrameAndReadBack(*response, kFrameKindResponse, token, row.id);
  response.SetWireSize(response->ByteSizeLong() + kFrameHeaderLength);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = fuzzsupport::Init();
  static const std::vector<fuzzsupport::BuilderRow> rows = fuzzsupport::BuilderRows();
  (void)ready;
  if (size == 0) return 0;
  const fuzzsupport::BuilderRow& row = rows[data[0] % rows.size()];
  fuzzsupport::ByteSource source(data + 1, size - 1);
  vyxsample::Source* previous = vyxsample::Install(&source);
  if (row.notifyFunction != nullptr) {
    BuildNotify(row);
  } else {
    BuildResponse(row);
  }
  vyxsample::Install(previous);
  return 0;
}
