// Writes the seed corpus of the fuzz targets from the daemon's own tables, so that it follows the rows as they
// are added:
//   make_corpus DIR    writes DIR/record_stream/*, DIR/intake/* and DIR/builders/*
// Intake gets one valid record body per command row plus short, cut, invalid and largest bodies; the record
// stream gets every row's record in one stream, whole and split, plus cut, empty and oversized records; the
// builders get, for every notify row and response builder, the stand-in's own record, one with every value
// empty (zeros, empty texts and lists, null pointers where the stack may leave them null) and one with every
// value at an edge (the ends of int, long texts, the longest lists). The
// output depends on nothing but the tables, so running it again writes the same files. Files it did not write
// are left alone.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "core/client.h"
#include "core/command_table.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/input_format.h"
#include "fuzz/row_body.h"
#include "imsCommonStruc.pb.h"
#include "tests/support/wire.h"

namespace {

using fuzzinput::RowBody;

std::string Words(uint32_t first, uint32_t token) { return fuzzinput::HeaderWords(first, token); }

// The body padded with an undeclared field (number 1000) to exactly `size` bytes.
std::string PaddedBody(const std::string& body, size_t size) {
  for (size_t pad = size - body.size() - 3; pad + 7 > size - body.size(); --pad) {
    std::string padded = body + "\xc2\x3e" + wire::Varint(pad) + std::string(pad, 'p');
    if (padded.size() == size) return padded;
  }
  fprintf(stderr, "make_corpus: cannot pad a body of %zu bytes to %zu\n", body.size(), size);
  exit(1);
}

std::string Record(const std::string& body) {
  uint32_t length = static_cast<uint32_t>(body.size());
  std::string record;
  for (int shift = 24; shift >= 0; shift -= 8) record.push_back(static_cast<char>((length >> shift) & 0xff));
  return record + body;
}

void MakeDirectory(const std::string& path) {
  if (mkdir(path.c_str(), 0755) < 0 && errno != EEXIST) {
    fprintf(stderr, "make_corpus: mkdir %s: %s\n", path.c_str(), strerror(errno));
    exit(1);
  }
}

void WriteFile(const std::string& path, const std::string& bytes) {
  FILE* file = fopen(path.c_str(), "wb");
  if (file == nullptr || fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || fclose(file) != 0) {
    fprintf(stderr, "make_corpus: write %s: %s\n", path.c_str(), strerror(errno));
    exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: make_corpus DIR\n");
    return 2;
  }
  LoadCommandMap();
  const std::map<int, CommandInfo>& commands = CommandMap();

  // The row that the non-row seeds are steered into: the first with a handler.
  size_t handlerIndex = 0;
  int handlerId = 0;
  size_t index = 0;
  for (const auto& [id, row] : commands) {
    if (row.dispatchFunction != nullptr) {
      handlerIndex = index;
      handlerId = id;
      break;
    }
    ++index;
  }
  const std::string handlerBody = RowBody(handlerId);
  const std::string largestBody = PaddedBody(handlerBody, kMaxCommandLength);

  const std::string root = argv[1];
  MakeDirectory(root);
  const std::string intake = root + "/intake/";
  const std::string stream = root + "/record_stream/";
  MakeDirectory(intake);
  MakeDirectory(stream);

  std::string allRows;
  index = 0;
  for (const auto& entry : commands) {
    const std::string body = RowBody(entry.first);
    char name[32];
    snprintf(name, sizeof name, "row-%05d", entry.first);
    WriteFile(intake + name, fuzzinput::MakeIntakeInput(index++, body));
    allRows += Record(body);
  }
  WriteFile(intake + "empty-body", fuzzinput::MakeIntakeInput(handlerIndex, ""));
  // The first word and three bytes of an envelope that would carry the row's id if anything parsed them.
  WriteFile(intake + "short-body-7", fuzzinput::MakeIntakeInput(handlerIndex, largestBody.substr(0, 4) +
                                                                                  largestBody.substr(8, 3)));
  WriteFile(intake + "words-only", fuzzinput::MakeIntakeInput(handlerIndex, handlerBody.substr(0, 8)));
  WriteFile(intake + "cut-short", fuzzinput::MakeIntakeInput(handlerIndex,
                                                             handlerBody.substr(0, handlerBody.size() - 1)));
  WriteFile(intake + "id-outside-enum",
            fuzzinput::MakeIntakeInput(handlerIndex, Words(0, 7) + "\x08" + wire::Varint(1400)));
  WriteFile(intake + "largest-body", fuzzinput::MakeIntakeInput(handlerIndex, largestBody));

  const std::string handlerRecord = Record(handlerBody);
  WriteFile(stream + "all-rows", fuzzinput::MakeStreamInput(allRows, {}));
  WriteFile(stream + "all-rows-split", fuzzinput::MakeStreamInput(allRows, {0, 1, 2, 3, 4}));
  WriteFile(stream + "cut-mid-record",
            fuzzinput::MakeStreamInput(handlerRecord + handlerRecord.substr(0, handlerRecord.size() - 2), {1}));
  WriteFile(stream + "empty-short-and-word-bodies",
            fuzzinput::MakeStreamInput(Record("") + Record(handlerBody.substr(0, 7)) +
                                           Record(handlerBody.substr(0, 8)) + handlerRecord,
                                       {0, 2}));
  WriteFile(stream + "largest-record",
            fuzzinput::MakeStreamInput(Record(largestBody) + handlerRecord, {181, 3}));
  std::string oversized = Record(std::string(kMaxCommandLength + 1, 'o'));
  WriteFile(stream + "oversized-after-record",
            fuzzinput::MakeStreamInput(handlerRecord + oversized.substr(0, 16), {2, 0}));
  WriteFile(stream + "length-ffffffff", fuzzinput::MakeStreamInput(std::string(4, '\xff') + "tail", {}));

  const std::string builders = root + "/builders/";
  MakeDirectory(builders);
  const std::vector<fuzzsupport::BuilderRow> rows = fuzzsupport::BuilderRows();
  const std::string empty(512, static_cast<char>(fuzzinput::DrawMode::kEmpty));
  // Every edge number in turn: the quotient of an edge byte picks which.
  std::string edges;
  for (int i = 0; i < 512; ++i) {
    edges.push_back(static_cast<char>(static_cast<int>(fuzzinput::DrawMode::kExtreme) + fuzzinput::kDrawModes * (i % 8)));
  }
  if (rows.size() > 256) {
    fprintf(stderr, "make_corpus: %zu builder rows, more than one byte picks\n", rows.size());
    return 1;
  }
  for (size_t row = 0; row < rows.size(); ++row) {
    char name[32];
    snprintf(name, sizeof name, "%s-%05d", rows[row].notifyFunction != nullptr ? "notify" : "response", rows[row].id);
    WriteFile(builders + name, fuzzinput::MakeBuildersInput(row, ""));
    WriteFile(builders + name + "-empty", fuzzinput::MakeBuildersInput(row, empty));
    WriteFile(builders + name + "-edges", fuzzinput::MakeBuildersInput(row, edges));
  }
  return 0;
}
