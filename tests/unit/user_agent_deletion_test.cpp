// Request 103: the handle of the user agent to delete reaches the stack in a generic integer record.
#include <android/log.h>
#include <gtest/gtest.h>

#include "core/generic_records.h"
#include "tests/support/stack_fixture.h"

namespace {

// Each test sends request 103 through the fixture's Dispatch, then takes back the record that
// reached the stack and compares its members. A request without its sub-message must give handle
// 0, and two equal requests must give two separate records.
class UADeletionTest : public StackFixture {};

TEST_F(UADeletionTest, PassesTheHandleUnderRequestId103) {
  // 0xfffffff0 is above 2^31: it becomes -16 in the record's int, and the cast back to uint32_t
  // below restores it.
  for (uint32_t handle : {7u, 0u, 0xfffffff0u}) {
    imsCommonStruc::Request request;
    request.set_reqid(imsCommonStruc::ID_UA_DELETION);
    request.mutable_requestuadeletion()->set_handle(handle);
    Dispatch(request, 0xabcd0001);

    uint32_t token = 0;
    std::unique_ptr<PrimitiveData<int>> record = TakeOnlyRecord<PrimitiveData<int>>(&token);
    ASSERT_TRUE(record);
    EXPECT_EQ(token, 0xabcd0001u);
    EXPECT_EQ(record->GetId(), 103);
    EXPECT_EQ(record->reserved, -1);
    // A handle above 2^31 keeps its bits in the int.
    EXPECT_EQ(static_cast<uint32_t>(record->value), handle);
    ExpectLog({{ANDROID_LOG_INFO, "DispatchUADeletion()"}});
  }
}

TEST_F(UADeletionTest, WithoutItsSubMessageSendsHandleZero) {
  imsCommonStruc::Request request;
  request.set_reqid(imsCommonStruc::ID_UA_DELETION);
  Dispatch(request);
  std::unique_ptr<PrimitiveData<int>> record = TakeOnlyRecord<PrimitiveData<int>>();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->value, 0);
}

TEST_F(UADeletionTest, TwoIdenticalRequestsGiveTwoRecords) {
  imsCommonStruc::Request request;
  request.set_reqid(imsCommonStruc::ID_UA_DELETION);
  request.mutable_requestuadeletion()->set_handle(7);
  Dispatch(request);
  Dispatch(request);
  std::vector<vyxtest::CapturedRequest> requests = vyxtest::TakeRequests();
  ASSERT_EQ(requests.size(), 2u);
  // Both records are still held at this point, so different addresses prove two objects, not one
  // allocation used twice.
  EXPECT_NE(requests[0].record.get(), requests[1].record.get());
}

}  // namespace
