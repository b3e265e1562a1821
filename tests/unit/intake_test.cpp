// Request intake: the token and envelope read from a record body, and every way a request is unsupported.
#include <gtest/gtest.h>

#include "core/generic_records.h"
#include "core/intake.h"
#include "tests/support/client.h"
#include "tests/support/stack_fixture.h"
#include "tests/support/wire.h"

namespace {

class IntakeTest : public StackFixture {
 protected:
  void Intake(const std::string& body) { ProcessCommandRecord(body.data(), body.size()); }
};


// The two header words, then raw request bytes.
std::string Body(uint32_t token, const std::string& request) {
  imsCommonStruc::Request empty;
  return RequestBody(empty, token, 0xdeadbeef) + request;
}

TEST_F(IntakeTest, TheTokenIsTheSecondLittleEndianWord) {
  // Reqid 103, RequestUaDeletion { Handle 5 }
  Intake(Body(0x04030201, "\x08\x67\x22\x02\x08\x05"));
  uint32_t token = 0;
  std::unique_ptr<PrimitiveData<int>> record = TakeOnlyRecord<PrimitiveData<int>>(&token);
  ASSERT_TRUE(record);
  EXPECT_EQ(token, 0x04030201u);
  EXPECT_EQ(record->value, 5);
  EXPECT_EQ(log_.Count("DispatchUADeletion()"), 1u);
}

TEST_F(IntakeTest, UnsupportedRequestsAreLoggedUnderTheirIdAndDropped) {
  struct Case {
    const char* name;
    std::string body;
    int loggedId;
  };
  const Case cases[] = {
      {"exactly the two words", Body(1, ""), 0},
      {"an id outside the enum (99)", Body(1, "\x08" + wire::Varint(99)), 0},
      {"an id outside the enum (1400)", Body(1, "\x08" + wire::Varint(1400)), 0},
      {"a valid id without a row (100)", Body(1, "\x08" + wire::Varint(100)), 100},
      {"a valid id without a row (507)", Body(1, "\x08" + wire::Varint(507)), 507},
      {"row 0 has no handler", Body(1, "\x08\x00"), 0},
      {"a notify id", Body(1, "\x08" + wire::Varint(10020)), 10020},
      {"shorter than the two words", std::string("\x01\x02\x03\x04\x05", 5), 0},
      {"empty", std::string(), 0},
      {"garbage", Body(1, "\xff\xff\xff"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    Intake(c.body);
    EXPECT_TRUE(vyxtest::TakeRequests().empty());
    EXPECT_EQ(log_.Texts(), std::vector<std::string>{"unsupported request code " + std::to_string(c.loggedId)});
  }
}

TEST_F(IntakeTest, AnIdOutsideTheEnumIsKeptAmongTheUnknownFields) {
  imsCommonStruc::Request request;
  ASSERT_FALSE(request.ParseFromString("\x08" + wire::Varint(1400)));  // Reqid is required, and it is absent
  EXPECT_FALSE(request.has_reqid());
  EXPECT_EQ(request.reqid(), 0);
  EXPECT_EQ(request.SerializePartialAsString(), "\x08" + wire::Varint(1400));
}

TEST_F(IntakeTest, ARequestWithoutItsRequiredFieldsIsStillDispatched) {
  // Reqid 103 and an empty RequestUaDeletion: Handle (required) is absent, so the parse reports failure.
  Intake(Body(9, std::string("\x08\x67\x22\x00", 4)));
  std::unique_ptr<PrimitiveData<int>> record = TakeOnlyRecord<PrimitiveData<int>>();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->value, 0);
}

TEST_F(IntakeTest, ARequestCutShortIsDispatchedWithWhatWasParsed) {
  // Reqid 103, then a sub-message whose length runs past the end of the body.
  Intake(Body(9, std::string("\x08\x67\x22\x09\x08\x05", 6)));
  std::unique_ptr<PrimitiveData<int>> record = TakeOnlyRecord<PrimitiveData<int>>();
  ASSERT_TRUE(record);
}

TEST_F(IntakeTest, ARequestMalformedAfterItsIdIsHandledWithWhatWasParsed) {
  // Reqid 103, then fields of the wrong wire type, a zero tag and an unterminated group: the parse fails, and
  // what it parsed before the fault (the id) is dispatched.
  Intake(Body(9, std::string("\x08\x67\x20\x20\x20\x00\x61\x00\x00\x00\x2b\x08\x00\x08\x2b\x08", 16)));
  std::unique_ptr<PrimitiveData<int>> record = TakeOnlyRecord<PrimitiveData<int>>();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->GetId(), 103);
}

TEST_F(IntakeTest, OnlyTheHandlersOwnSubMessageIsRead) {
  // Reqid 103 with its sub-message, an undeclared field and a second Reqid-less copy of the sub-message: the
  // second merges into the first (Handle: the last value wins).
  Intake(Body(9, std::string("\x08\x67\x22\x02\x08\x05\xba\x3e\x01x\x22\x02\x08\x06", 14)));
  std::unique_ptr<PrimitiveData<int>> record = TakeOnlyRecord<PrimitiveData<int>>();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->value, 6);
}

TEST_F(IntakeTest, TwoRecordsAreHandledInArrivalOrder) {
  Intake(Body(1, "\x08\x67\x22\x02\x08\x01"));
  Intake(Body(2, "\x08\x67\x22\x02\x08\x02"));
  std::vector<vyxtest::CapturedRequest> requests = vyxtest::TakeRequests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].token, 1u);
  EXPECT_EQ(requests[1].token, 2u);
}

}  // namespace
