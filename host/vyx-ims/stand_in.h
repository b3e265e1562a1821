// Internal to the stand-in stack: what its entry points and its control socket share.
#pragma once

#include <string>
#include <vector>

#include <initializer_list>

namespace vyxstandin {

// Makes the stand-in answer each of these request ids with a success GeneralResponseData (handle 0, result 0,
// reason 0, no text, no SIP error). A service's record file calls it for the requests of its rows whose
// builder is the general response.
void RegisterGeneralAnswers(std::initializer_list<int> requestIds);

// Starts the command server on a Unix socket at `path` (mode 0600), on a thread of its own.
bool StartControlSocket(const std::string& path);

// Executes one command line of the control socket; returns the reply line ("ok" or "error ...").
std::string RunCommand(const std::string& line);

// The first argument of a sample as a number within [low, high], or `fallback` when there is none; false when
// it is not such a number (the sample is then refused).
bool NumberArgument(const std::vector<std::string>& args, long low, long high, long fallback, long* value);

}  // namespace vyxstandin
