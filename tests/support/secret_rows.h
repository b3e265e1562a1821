// The rows of the secrets test: one per authentication field of the schema (AKA responses, nonces, keys,
// passwords, tokens). Each row puts a sentinel into its field and drives the handler or builder that carries
// the field; the secrets test captures the log at the highest logLevel and finds no sentinel in any line.
//
// A service's test file adds its rows next to its own tests:
//   const SecretRow kAkaResponse("105 RequestUpdateAkaResp.AkaResp", [](const std::string& sentinel) {...});
#pragma once

#include <functional>
#include <string>
#include <vector>

struct SecretRow {
  using Drive = std::function<void(const std::string& sentinel)>;
  SecretRow(std::string name, Drive drive);

  std::string name;
  Drive drive;
};

// Every row registered by the test files linked into this binary.
const std::vector<const SecretRow*>& SecretRows();
