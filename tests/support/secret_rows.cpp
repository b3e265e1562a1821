/*
 * Lists the address of each SecretRow constructed, so a row must outlive the list's use.
 */
#include "tests/support/secret_rows.h"

namespace {
std::vector<const SecretRow*>& Registry() {
  // Created on first use, so rows in other files can register during static initialisation in any
  // order.
  static auto* rows = new std::vector<const SecretRow*>;
  return *rows;
}
}  // namespace

SecretRow::SecretRow(std::string rowName, Drive rowDrive) : name(std::move(rowName)), drive(std::move(rowDrive)) {
  Registry().push_back(this);
}

const std::vector<const SecretRow*>& SecretRows() { return Registry(); }
