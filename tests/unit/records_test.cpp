// The record base and the generic records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/generic_records.h"

namespace {

TEST(RecordsTest, PrimitiveDataHoldsItsIdTheMinusOneWordAndItsValue) {
  PrimitiveData<int> record(901, 7);
  ImsData& base = record;
  EXPECT_EQ(base.GetId(), 901);
  EXPECT_EQ(record.value, 7);
  EXPECT_EQ(record.reserved, -1);
  base.SetId(902);
  EXPECT_EQ(record.GetId(), 902);
}

TEST(RecordsTest, TheStackReadsTheHeaderByLayout) {
  PrimitiveData<int> record(901, 7);
  // After the virtual-table pointer: the -1 word, the record id, then the value.
  const char* raw = reinterpret_cast<const char*>(&record);
  int words[3];
  memcpy(words, raw + sizeof(void*), sizeof words);
  EXPECT_EQ(words[0], -1);
  EXPECT_EQ(words[1], 901);
  EXPECT_EQ(words[2], 7);
}

TEST(RecordsTest, TupleDataKeepsAnEmptyStringAsAString) {
  TupleData<int, std::string> record(1002, 3, std::string());
  EXPECT_EQ(record.GetId(), 1002);
  EXPECT_EQ(std::get<0>(record.value), 3);
  EXPECT_TRUE(std::get<1>(record.value).empty());
  EXPECT_EQ(record.reserved, -1);
}

// Counts its live instances, so that the test sees whether the list was released.
struct Counted {
  static int alive;
  Counted() { ++alive; }
  Counted(const Counted&) { ++alive; }
  ~Counted() { --alive; }
};
int Counted::alive = 0;

TEST(RecordsTest, DeletingThroughTheBaseReleasesThePairsList) {
  {
    std::vector<Counted> list(3);
    std::unique_ptr<ImsData> record(new PairData<int, std::vector<Counted>>(109, 4, list));
    EXPECT_EQ(Counted::alive, 6);
    EXPECT_EQ(record->GetId(), 109);
  }
  EXPECT_EQ(Counted::alive, 0);

  PairData<int, std::vector<unsigned>> pair(109, 4, {3, 3, 7});
  EXPECT_EQ(pair.value.first, 4);
  EXPECT_EQ(pair.value.second, (std::vector<unsigned>{3, 3, 7}));
  EXPECT_EQ(pair.reserved, -1);
}

}  // namespace
