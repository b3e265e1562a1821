// The envelopes reused from message to message on a thread: each use starts empty, a large one is not kept,
// nested uses and other threads get messages of their own.
#include <gtest/gtest.h>

#include <thread>

#include "core/callbacks.h"
#include "core/generic_records.h"
#include "core/intake.h"
#include "core/reused_message.h"
#include "imsCommonStruc.pb.h"
#include "tests/support/client.h"
#include "tests/support/stack_fixture.h"

namespace {

// Counts what ReusedMessage does with it. One counter set per test type, so tests do not share counts.
template <int N>
struct Counted {
  // A message that is kept raises cleared, and one that is released raises destroyed, so the two
  // counts tell which path ReusedMessage took.
  static int constructed, destroyed, cleared;
  static void Reset() { constructed = destroyed = cleared = 0; }
  Counted() { ++constructed; }
  ~Counted() { ++destroyed; }
  void Clear() { ++cleared; }
  int value = 0;
};
template <int N> int Counted<N>::constructed = 0;
template <int N> int Counted<N>::destroyed = 0;
template <int N> int Counted<N>::cleared = 0;

TEST(ReusedMessageTest, AMessageWithinTheLimitIsClearedAndUsedAgain) {
  using T = Counted<1>;
  T::Reset();
  // Outlives the scope below only to have its address compared with that of the next message.
  T* first;
  {
    ReusedMessage<T> message;
    first = &*message;
    message->value = 7;
    // The limit is inclusive: a message of exactly kKeptMessageLimit is kept, while one more, as
    // in the next test, releases it.
    message.SetWireSize(kKeptMessageLimit);
  }
  EXPECT_EQ(T::cleared, 1);
  EXPECT_EQ(T::destroyed, 0);
  ReusedMessage<T> again;
  EXPECT_EQ(&*again, first);
  EXPECT_EQ(T::constructed, 1);
}

TEST(ReusedMessageTest, AMessageOverTheLimitOrOfUnknownSizeIsReleased) {
  using T = Counted<2>;
  for (bool sizeTold : {true, false}) {
    SCOPED_TRACE(sizeTold ? "over the limit" : "size never told");
    T::Reset();
    {
      ReusedMessage<T> message;
      if (sizeTold) message.SetWireSize(kKeptMessageLimit + 1);
    }
    EXPECT_EQ(T::destroyed, 1);
    EXPECT_EQ(T::cleared, 0);
    ReusedMessage<T> next;  // never told a size either, so each pass starts with no message kept
    // One construction in the inner scope and one for next: nothing was kept in between. Had the
    // message been kept, the count would be 1.
    EXPECT_EQ(T::constructed, 2);
  }
}

TEST(ReusedMessageTest, ANestedUseGetsAMessageOfItsOwn) {
  using T = Counted<3>;
  T::Reset();
  // While outer is alive it holds this thread's message, so inner cannot be given the same one.
  ReusedMessage<T> outer;
  outer->value = 1;
  outer.SetWireSize(1);
  {
    ReusedMessage<T> inner;
    EXPECT_NE(&*inner, &*outer);
    inner->value = 2;
    inner.SetWireSize(1);
  }
  EXPECT_EQ(outer->value, 1);
  EXPECT_EQ(T::constructed, 2);
  EXPECT_EQ(T::destroyed, 1);  // the nested one, never kept
}

TEST(ReusedMessageTest, EachThreadHasItsOwn) {
  using T = Counted<4>;
  T::Reset();
  // Stays alive while the other thread runs, so the two addresses cannot coincide through reuse of
  // freed memory.
  ReusedMessage<T> here;
  here.SetWireSize(1);
  const T* there = nullptr;
  std::thread([&there] {
    ReusedMessage<T> message;
    there = &*message;
    // Telling a small size lets the message be kept past the scope, so its destruction is left to
    // the thread's exit. The join makes sure that this has happened before the count is read.
    message.SetWireSize(1);
  }).join();
  EXPECT_NE(there, &*here);
  EXPECT_EQ(T::destroyed, 1);  // the other thread's, at its exit
}

TEST(ReusedMessageTest, AClearedEnvelopeHoldsNothingOfTheLastMessage) {
  {
    ReusedMessage<imsCommonStruc::Response> response;
    response->set_resid(imsCommonStruc::ID_UA_DELETION);
    response->mutable_generalresponse()->set_errorstr("Busy Here");
    response->mutable_generalresponse()->set_siperror(486);
    // The size has to be told here; otherwise the envelope would be released, and the checks below
    // would see a new message instead of a cleared one.
    response.SetWireSize(response->ByteSizeLong());
  }
  ReusedMessage<imsCommonStruc::Response> next;
  EXPECT_FALSE(next->has_resid());
  EXPECT_FALSE(next->has_generalresponse());
  EXPECT_EQ(next->ByteSizeLong(), 0u);
  // Protobuf's Clear() can keep the nested object allocated for later use, so its own fields are
  // checked as well as its presence.
  EXPECT_FALSE(next->generalresponse().has_errorstr());
  next.SetWireSize(0);
}

class IntakeReuseTest : public StackFixture {};

TEST_F(IntakeReuseTest, ARequestWithoutItsSubMessageReadsTheDefaultAfterOneWithIt) {
  imsCommonStruc::Request withHandle;
  withHandle.set_reqid(imsCommonStruc::ID_UA_DELETION);
  withHandle.mutable_requestuadeletion()->set_handle(5);
  imsCommonStruc::Request without;
  without.set_reqid(imsCommonStruc::ID_UA_DELETION);
  // The order matters: the request with handle 5 goes first, so a value left in the reused
  // envelope would appear in the second record.
  for (const imsCommonStruc::Request* request : {&withHandle, &without}) {
    std::string body = RequestBody(*request, 9);
    ProcessCommandRecord(body.data(), body.size());
  }
  std::vector<vyxtest::CapturedRequest> requests = vyxtest::TakeRequests();
  ASSERT_EQ(requests.size(), 2u);
  // The captured record is held through its base type; the cast also checks that the deletion
  // request arrives as a PrimitiveData<int>.
  auto* first = dynamic_cast<PrimitiveData<int>*>(requests[0].record.get());
  auto* second = dynamic_cast<PrimitiveData<int>*>(requests[1].record.get());
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->value, 5);
  EXPECT_EQ(second->value, 0);
}

}  // namespace
