// The schema's envelopes and shared enums as the wire sees them.
#include <gtest/gtest.h>

#include "imsCommonStruc.pb.h"
#include "tests/support/wire.h"

namespace {

using wire::Int32;
using wire::Len;
using wire::Var;

TEST(SchemaTest, TypeNamesAreTheFullNames) {
  EXPECT_EQ(imsCommonStruc::Request().GetTypeName(), "imsCommonStruc.Request");
  EXPECT_EQ(imsCommonStruc::Response().GetTypeName(), "imsCommonStruc.Response");
  EXPECT_EQ(imsCommonStruc::Notify().GetTypeName(), "imsCommonStruc.Notify");
  EXPECT_EQ(imsCommonStruc::Response_GeneralResponse().GetTypeName(), "imsCommonStruc.Response.GeneralResponse");
}

TEST(SchemaTest, TheIdEnumHoldsExactlyTheValidValues) {
  // Both ends of a pair are valid ids, so {0, 0} stands for one id and {100, 110} for eleven.
  const std::pair<int, int> ranges[] = {
      {0, 0},         {100, 110},     {200, 229},     {300, 316},     {400, 403},     {500, 508},
      {510, 510},     {520, 522},     {550, 554},     {560, 561},     {600, 601},     {700, 703},
      {711, 712},     {750, 751},     {800, 808},     {900, 902},     {1000, 1003},   {1100, 1103},
      {1200, 1201},   {1300, 1300},   {10000, 10023}, {11001, 11011}, {12001, 12005}, {13000, 13004},
      {14001, 14005}, {15001, 15001}, {16000, 16004}, {17000, 17003}, {18000, 18003}, {19000, 19000},
      {20000, 20010}};
  int valid = 0;
  // The scan starts below zero and runs past 20010, so the gaps between the ranges and the ids
  // just outside the first and the last are checked too.
  for (int id = -5; id <= 21000; ++id) {
    bool expected = false;
    for (const auto& range : ranges) expected = expected || (id >= range.first && id <= range.second);
    ASSERT_EQ(imsCommonStruc::Id_IsValid(id), expected) << id;
    valid += expected;
  }
  // The total is written out apart from the table, so a new id in the enum means changing both a
  // range and this number.
  EXPECT_EQ(valid, 192);
}

TEST(SchemaTest, SharedEnumsHaveTheirRanges) {
  // One value below zero and several above 34, the highest valid number here, test both edges of
  // each enum.
  for (int v = -1; v <= 40; ++v) {
    EXPECT_EQ(imsCommonStruc::Result_IsValid(v), v >= 0 && v <= 1) << v;
    EXPECT_EQ(imsCommonStruc::GeneralReason_IsValid(v), v >= 0 && v <= 6) << v;
    EXPECT_EQ(imsCommonStruc::FeatureTag_IsValid(v), v >= 0 && v <= 34) << v;
  }
}

TEST(SchemaTest, GeneralResponseWithEmptyTextSerialisesItsFirstThreeFieldsOnly) {
  imsCommonStruc::Response_GeneralResponse general;
  general.set_handle(0);
  general.set_result(imsCommonStruc::RESULT_FAILURE);
  general.set_reason(imsCommonStruc::GENERAL_REASON_6);
  // Handle 0 is still written, because proto2 records that a field was set and not whether its
  // value differs from the default. The text is never set, so no fourth field follows.
  EXPECT_EQ(general.SerializeAsString(), Var(1, 0) + Var(2, 1) + Var(3, 6));
}

TEST(SchemaTest, AnEnumFieldSetOutsideItsEnumIsSentUnchanged) {
  imsCommonStruc::Response_GeneralResponse general;
  general.set_reason(static_cast<imsCommonStruc::GeneralReason>(9));
  general.set_result(static_cast<imsCommonStruc::Result>(-1));
  // An enum is an int32 on the wire: -1 is sign-extended to ten bytes.
  EXPECT_EQ(general.SerializeAsString(), Int32(2, -1) + Var(3, 9));
}

TEST(SchemaTest, RepeatedSubMessagesMergeAndUnknownFieldsSurviveARoundTrip) {
  imsCommonStruc::Request request;
  // Reqid 103, Handle 1, an undeclared varint field 50, then a second copy of the sub-message with Handle 2.
  ASSERT_TRUE(request.ParseFromString(Var(1, 103) + Len(4, Var(1, 1)) + Var(50, 7) + Len(4, Var(1, 2))));
  // The later copy is merged into the earlier one, so its Handle 2 replaces 1.
  EXPECT_EQ(request.requestuadeletion().handle(), 2u);
  // Two copies were parsed and one is written. Field 50 stood between them on input and now
  // follows the known fields.
  EXPECT_EQ(request.SerializeAsString(), Var(1, 103) + Len(4, Var(1, 2)) + Var(50, 7));
}

}  // namespace
