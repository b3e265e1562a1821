// A client of the daemon's socket protocol, for tests that run the daemon's event loop in this process.
#pragma once

#include <cstdint>
#include <string>

#include "imsCommonStruc.pb.h"

struct Frame {
  uint32_t size;  // the first header word: message length + 8
  uint32_t kind;
  uint32_t token;
  std::string message;
};

// A record body: the ignored word, the token, then the serialised request.
std::string RequestBody(const imsCommonStruc::Request& request, uint32_t token, uint32_t firstWord = 0);
// The record on the wire: the 4-byte big-endian length, then the body.
std::string Record(const std::string& body);

// Writes every byte; false on error.
bool WriteAll(int fd, const std::string& bytes);
// Reads one whole frame; false on time-out, error or end of stream.
bool ReadFrame(int fd, Frame* frame, int timeoutMs);
// True when nothing at all arrives within the time.
bool NothingArrives(int fd, int timeoutMs);
