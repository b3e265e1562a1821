// Request intake: the token and envelope read from a record body, and every way a request is unsupported.
#include <android/log.h>
#include <gtest/gtest.h>

#include "core/generic_records.h"
#include "core/intake.h"
#include "tests/support/stack_fixture.h"
#include "tests/support/wire.h"

namespace {

using wire::Body;
using wire::Len;
using wire::Var;

class IntakeTest : public StackFixture {
 protected:
  // The whole record body as the socket reader hands it over, header words included.
  void Intake(const std::string& body) { ProcessCommandRecord(body.data(), body.size()); }
};

// Reqid 103 with RequestUaDeletion { Handle }.
std::string Deletion(uint32_t handle) { return Var(1, 103) + Len(4, Var(1, handle)); }

TEST_F(IntakeTest, TheTokenIsTheSecondLittleEndianWord) {
  Intake(Body(0x04030201, Deletion(5)));
  uint32_t token = 0;
  std::unique_ptr<PrimitiveData<int>> record = TakeOnlyRecord<PrimitiveData<int>>(&token);
  ASSERT_TRUE(record);
  EXPECT_EQ(token, 0x04030201u);
  EXPECT_EQ(record->value, 5);
  ExpectLog({{ANDROID_LOG_INFO, "DispatchUADeletion()"}});
}

TEST_F(IntakeTest, UnsupportedRequestsAreLoggedUnderTheirIdAndDropped) {
  struct Case {
    const char* name;
    std::string body;
    int loggedId;
  };
  const Case cases[] = {
      {"exactly the two words", Body(1, ""), 0},
      {"an id outside the enum (99)", Body(1, Var(1, 99)), 0},
      {"an id outside the enum (1400)", Body(1, Var(1, 1400)), 0},
      {"a valid id without a row (100)", Body(1, Var(1, 100)), 100},
      {"a valid id without a row (507)", Body(1, Var(1, 507)), 507},
      {"row 0 has no handler", Body(1, Var(1, 0)), 0},
      {"a notify id", Body(1, Var(1, 10020)), 10020},
      // Malformed: five bytes, too short for the two header words.
      {"shorter than the two words", std::string("\x01\x02\x03\x04\x05", 5), 0},
      {"empty", std::string(), 0},
      // Malformed: a tag whose varint never ends.
      {"garbage", Body(1, "\xff\xff\xff"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    Intake(c.body);
    EXPECT_TRUE(vyxtest::TakeRequests().empty());
    ExpectLog({{ANDROID_LOG_ERROR, "unsupported request code " + std::to_string(c.loggedId)}});
  }
}

TEST_F(IntakeTest, AnIdOutsideTheEnumIsKeptAmongTheUnknownFields) {
  imsCommonStruc::Request request;
  ASSERT_FALSE(request.ParseFromString(Var(1, 1400)));  // Reqid is required, and it is absent
  EXPECT_FALSE(request.has_reqid());
  EXPECT_EQ(request.reqid(), 0);
  EXPECT_EQ(request.SerializePartialAsString(), Var(1, 1400));
}

TEST_F(IntakeTest, ARequestWithoutItsRequiredFieldsIsStillDispatched) {
  // Reqid 103 and an empty RequestUaDeletion: Handle (required) is absent, so the parse reports failure.
  DispatchWire(Var(1, 103) + Len(4, ""), 9);
  std::unique_ptr<PrimitiveData<int>> record = TakeOnlyRecord<PrimitiveData<int>>();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->value, 0);
}

TEST_F(IntakeTest, ARequestCutShortIsDispatchedWithWhatWasParsed) {
  // Malformed: Reqid 103, then a sub-message whose length (9) runs past the end of the body.
  DispatchWire(Var(1, 103) + std::string("\x22\x09\x08\x05", 4), 9);
  std::unique_ptr<PrimitiveData<int>> record = TakeOnlyRecord<PrimitiveData<int>>();
  ASSERT_TRUE(record);
}

TEST_F(IntakeTest, ARequestMalformedAfterItsIdIsHandledWithWhatWasParsed) {
  // Malformed after Reqid 103: fields of the wrong wire type, a zero tag and an unterminated group. The parse
  // fails, and what it parsed before the fault (the id) is dispatched.
  DispatchWire(Var(1, 103) + std::string("\x20\x20\x20\x00\x61\x00\x00\x00\x2b\x08\x00\x08\x2b\x08", 14), 9);
  std::unique_ptr<PrimitiveData<int>> record = TakeOnlyRecord<PrimitiveData<int>>();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->GetId(), 103);
}

TEST_F(IntakeTest, OnlyTheHandlersOwnSubMessageIsRead) {
  // Reqid 103 with its sub-message, an undeclared field (999) and a second Reqid-less copy of the
  // sub-message: the second merges into the first (Handle: the last value wins).
  DispatchWire(Deletion(5) + Len(999, "x") + Len(4, Var(1, 6)), 9);
  std::unique_ptr<PrimitiveData<int>> record = TakeOnlyRecord<PrimitiveData<int>>();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->value, 6);
}

TEST_F(IntakeTest, TwoRecordsAreHandledInArrivalOrder) {
  DispatchWire(Deletion(1), 1);
  DispatchWire(Deletion(2), 2);
  std::vector<vyxtest::CapturedRequest> requests = vyxtest::TakeRequests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].token, 1u);
  EXPECT_EQ(requests[1].token, 2u);
}

}  // namespace
