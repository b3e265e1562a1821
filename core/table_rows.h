// A view of one of the two tables, for code that walks every row (the tests of the tables' contract).
#pragma once

#include <cstddef>

template <typename Row>
struct TableRows {
  const Row* first;
  size_t count;

  const Row* begin() const { return first; }
  const Row* end() const { return first + count; }
  size_t size() const { return count; }
};
