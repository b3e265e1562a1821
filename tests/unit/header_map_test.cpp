// The header map: pairs in message order to a map ordered byte-wise by key, the first pair of a key winning,
// an absent key or value counting as empty. The same rule for every pair message that has a key and a value.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/header_map.h"
#include "imsCommonStruc.pb.h"

namespace {

// One pair of a case: nullopt leaves the field absent.
struct PairFields {
  std::optional<std::string> key;
  std::optional<std::string> value;
};

struct MapCase {
  const char* name;
  std::vector<PairFields> pairs;
  std::vector<std::pair<std::string, std::string>> expected;  // in map order
};

const std::string kNulKey("a\0b", 3);

const MapCase kCases[] = {
    {"no pairs", {}, {}},
    {"b a b: two entries in key order, the first b wins",
     {{"b", "1"}, {"a", "2"}, {"b", "3"}},
     {{"a", "2"}, {"b", "1"}}},
    {"an absent key goes under the empty key, a second one is dropped",
     {{std::nullopt, "first"}, {"k", "v"}, {std::nullopt, "second"}},
     {{"", "first"}, {"k", "v"}}},
    {"an explicit empty key and an absent key are the same key",
     {{"", "explicit"}, {std::nullopt, "absent"}},
     {{"", "explicit"}}},
    {"an absent value is empty, and a later value for the key does not replace it",
     {{"x", std::nullopt}, {"x", "late"}},
     {{"x", ""}}},
    {"a pair with neither field",
     {{std::nullopt, std::nullopt}},
     {{"", ""}}},
    {"keys compare byte-wise: upper case first, bytes above 0x7f last, a zero byte kept",
     {{"b", "4"}, {"\xc3\xa9", "5"}, {kNulKey, "3"}, {"B", "1"}, {"a", "2"}},
     {{"B", "1"}, {"a", "2"}, {kNulKey, "3"}, {"b", "4"}, {"\xc3\xa9", "5"}}},
    {"keys differing in case are different keys",
     {{"Route", "1"}, {"route", "2"}, {"ROUTE", "3"}},
     {{"ROUTE", "3"}, {"Route", "1"}, {"route", "2"}}},
};

template <typename PairMessage>
google::protobuf::RepeatedPtrField<PairMessage> MakePairs(const std::vector<PairFields>& given) {
  google::protobuf::RepeatedPtrField<PairMessage> pairs;
  for (const PairFields& fields : given) {
    PairMessage* pair = pairs.Add();
    if (fields.key) pair->set_key(*fields.key);
    if (fields.value) pair->set_value(*fields.value);
  }
  return pairs;
}

template <typename PairMessage>
void CheckEveryCase() {
  for (const MapCase& c : kCases) {
    SCOPED_TRACE(c.name);
    HeaderMap map = BuildHeaderMap(MakePairs<PairMessage>(c.pairs));
    std::vector<std::pair<std::string, std::string>> entries(map.begin(), map.end());
    EXPECT_EQ(entries, c.expected);
  }
}

TEST(HeaderMapTest, RuleIdPairs) { CheckEveryCase<imsCommonStruc::Request_RequestUpdateCommonConfig_SSConfig_Pair>(); }

TEST(HeaderMapTest, FeaturePairs) {
  CheckEveryCase<imsCommonStruc::Request_RequestUpdateCommonConfig_FeatureConfig_Pair>();
}

TEST(HeaderMapTest, AddHeaderPairReportsWhetherThePairWentIn) {
  HeaderMap map;
  EXPECT_TRUE(AddHeaderPair(map, "Via", "first"));
  EXPECT_FALSE(AddHeaderPair(map, "Via", "second"));
  EXPECT_TRUE(AddHeaderPair(map, "", ""));
  EXPECT_EQ(map, (HeaderMap{{"", ""}, {"Via", "first"}}));
}

}  // namespace
