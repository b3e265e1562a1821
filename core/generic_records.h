// Generic request records for requests whose whole content is one value, a pair or a tuple. They are the
// daemon's own classes; the stack reads them by layout: the ImsData header, then the value.
#pragma once

#include <tuple>
#include <utility>

#include "stack/ImsData.h"

template <typename T>
class PrimitiveData : public ImsData {
 public:
  PrimitiveData(int recordId, T data) : ImsData(recordId), value(std::move(data)) {}
  ~PrimitiveData() override {}

  T value;
};

template <typename A, typename B>
class PairData : public PrimitiveData<std::pair<A, B>> {
 public:
  PairData(int recordId, const A& first, const B& second)
      : PrimitiveData<std::pair<A, B>>(recordId, std::pair<A, B>(first, second)) {}
};

template <typename... Ts>
class TupleData : public PrimitiveData<std::tuple<Ts...>> {
 public:
  TupleData(int recordId, const Ts&... values)
      : PrimitiveData<std::tuple<Ts...>>(recordId, std::tuple<Ts...>(values...)) {}
};
