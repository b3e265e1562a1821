// Internal to the stand-in stack: what its entry points and its control socket share.
#pragma once

#include <string>

namespace vyxstandin {

// Starts the command server on a Unix socket at `path` (mode 0600), on a thread of its own.
bool StartControlSocket(const std::string& path);

// Executes one command line of the control socket; returns the reply line ("ok" or "error ...").
std::string RunCommand(const std::string& line);

}  // namespace vyxstandin
