// Requests 1001 to 1003 and 1101 to 1103, their answer and notifications 16001 to 16004 and 17001 to 17003:
// what reaches the stack, and what the framework gets from the stack's records, through their table rows.
// (The builders' refusal of a null record is in the table contract test, with every other builder's.)
#include <gtest/gtest.h>

#include <android/log.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "core/generic_records.h"
#include "stack/content_share.h"
#include "tests/support/stack_fixture.h"
#include "tests/support/wire.h"

namespace {

using wire::Int32;
using wire::Len;
using wire::Var;

// The builders' output is checked as the framed bytes: a code outside its enum does not survive a parse
// back (the parser files it among the unknown fields).
class ContentShareTest : public StackFixture {};

// The request holds nothing but its id, so no sub-message is present until a caller asks for one
// through a mutable accessor. The "1001 without its sub-message" case uses the result as it is.
imsCommonStruc::Request WithId(imsCommonStruc::Id id) {
  imsCommonStruc::Request request;
  request.set_reqid(id);
  return request;
}

// The record as exactly the type T (not a subclass of it); null, with a test failure, otherwise.
template <typename T>
const T* Exactly(const ImsData& record) {
  // `typeid` on a reference to a polymorphic object gives its dynamic type, so a record of a
  // derived class fails here even though a `dynamic_cast` would accept it. The check is an EXPECT
  // because gtest's ASSERT macros cannot be used in a function that returns a value. Callers
  // therefore have to test the result for null before they read a member.
  EXPECT_EQ(typeid(record), typeid(T)) << "the record has another type";
  // The static downcast is valid only because the types have just compared equal. Taking the
  // address of the argument means the result lives no longer than the caller's record.
  return typeid(record) == typeid(T) ? static_cast<const T*>(&record) : nullptr;
}

// ---- Requests 1001 to 1003 and 1101 to 1103 ----

struct HandlerCase {
  const char* name;
  imsCommonStruc::Request request;
  // The text of the one line the handler is expected to log at info priority. Both 1001 cases
  // share it, since a missing sub-message does not change the entry line.
  const char* entryLine;
  // Gets the record by its base type and narrows it with `Exactly`. A failed ASSERT inside the
  // lambda returns from the lambda alone, so the loop in the test goes on to the log check and the
  // following cases.
  std::function<void(const ImsData&)> checkRecord;
};

// Each request is copied into its case, so the local messages built here may go out of scope. A
// new case needs a request, its entry line and a check of the record's exact type. The test
// derives the token from the position in this list.
std::vector<HandlerCase> HandlerCases() {
  std::vector<HandlerCase> cases;

  imsCommonStruc::Request ishStart = WithId(imsCommonStruc::ID_ISH_START_SESSION);
  imsCommonStruc::Request_RequestIshStartSession* start = ishStart.mutable_requestishstartsession();
  // The handle is unsigned in the message and signed in the record. 0xfffffff0 is 2^32 - 16, so
  // the same 32 bits read as -16 in the check below.
  start->set_registrationhandle(0xfffffff0u);
  start->set_remoteuri("sip:ish-peer@sample.invalid");
  // The ".." and the spaces are there to show that the path is neither normalised nor escaped: the
  // check expects the identical string.
  start->set_filepath("/data/ims/share/../outgoing image 1.jpg");
  // Unlike the handle, the size is compared as an unsigned number. 0xfffffffe has to arrive as
  // 4294967294, not as -2.
  start->set_size(0xfffffffeu);
  start->set_contenttype("image/jpeg");
  cases.push_back({"1001, every field; a handle above 2^31 and the path as given", ishStart,
                   "DispatchIshStartSession()", [](const ImsData& record) {
                     const StartIshSession* share = Exactly<StartIshSession>(record);
                     ASSERT_NE(share, nullptr);
                     EXPECT_EQ(share->handle, -16);
                     EXPECT_EQ(share->remoteUri, "sip:ish-peer@sample.invalid");
                     EXPECT_EQ(share->filePath, "/data/ims/share/../outgoing image 1.jpg");
                     EXPECT_EQ(share->size, 0xfffffffeu);
                     EXPECT_EQ(share->contentType, "image/jpeg");
                   }});

  // Reading an absent protobuf sub-message yields its default instance. The stack is therefore
  // still handed a complete record, with zero numbers and empty strings, and the request is not
  // dropped.
  cases.push_back({"1001 without its sub-message", WithId(imsCommonStruc::ID_ISH_START_SESSION),
                   "DispatchIshStartSession()", [](const ImsData& record) {
                     const StartIshSession* share = Exactly<StartIshSession>(record);
                     ASSERT_NE(share, nullptr);
                     EXPECT_EQ(share->handle, 0);
                     EXPECT_EQ(share->remoteUri, "");
                     EXPECT_EQ(share->filePath, "");
                     EXPECT_EQ(share->size, 0u);
                     EXPECT_EQ(share->contentType, "");
                   }});

  imsCommonStruc::Request ishAccept = WithId(imsCommonStruc::ID_ISH_ACCEPT_SESSION);
  // A session above 2^31 keeps its bits when it becomes an int: 0x80001002 is 2147487746 unsigned
  // and -2147479550 signed.
  ishAccept.mutable_requestishacceptsession()->set_sessionid(0x80001002u);
  ishAccept.mutable_requestishacceptsession()->set_filepath("/data/ims/share/incoming-1002.png");
  cases.push_back({"1002: the session, then the path", ishAccept, "DispatchIshAcceptSession()",
                   [](const ImsData& record) {
                     // The tuple has no member names, so position is the only thing that tells its
                     // parts apart: index 0 is the session and index 1 the path. 1003 uses the
                     // same tuple type, with a string that stays empty.
                     const auto* accept = Exactly<TupleData<int, std::string>>(record);
                     ASSERT_NE(accept, nullptr);
                     EXPECT_EQ(std::get<0>(accept->value), static_cast<int32_t>(0x80001002u));
                     EXPECT_EQ(std::get<1>(accept->value), "/data/ims/share/incoming-1002.png");
                   }});

  imsCommonStruc::Request ishStop = WithId(imsCommonStruc::ID_ISH_STOP_SESSION);
  ishStop.mutable_requestishstopsession()->set_sessionid(0x1003d);
  // The reason is set on purpose although the check expects an empty string. Without a value here,
  // the case could not tell a reason that is left out from one that was never given.
  ishStop.mutable_requestishstopsession()->set_reason(imsCommonStruc::CSH_REJECT_REASON_3);
  cases.push_back({"1003 with a reason: the session and an empty string", ishStop, "DispatchIshStopSession()",
                   [](const ImsData& record) {
                     const auto* stop = Exactly<TupleData<int, std::string>>(record);
                     ASSERT_NE(stop, nullptr);
                     EXPECT_EQ(std::get<0>(stop->value), 0x1003d);
                     EXPECT_EQ(std::get<1>(stop->value), "");
                   }});

  imsCommonStruc::Request vshStart = WithId(imsCommonStruc::ID_VSH_START_SESSION);
  imsCommonStruc::Request_RequestVshStartSession* video = vshStart.mutable_requestvshstartsession();
  video->set_registrationhandle(0x1101e);
  video->set_remoteuri("sip:vsh-peer@sample.invalid");
  // The path, size and content type are filled in to show that they do not disturb the record. The
  // check reads only the handle and the URI, and the exact type `StartVshSession` keeps the case
  // apart from the image record used by 1001.
  video->set_filepath("/sdcard/clip-1101.mp4");
  video->set_size(0x1f00);
  video->set_contenttype("video/mp4");
  cases.push_back({"1101 with the file fields: the handle and the URI alone", vshStart,
                   "DispatchVshStartSession()", [](const ImsData& record) {
                     const StartVshSession* share = Exactly<StartVshSession>(record);
                     ASSERT_NE(share, nullptr);
                     EXPECT_EQ(share->handle, 0x1101e);
                     EXPECT_EQ(share->remoteUri, "sip:vsh-peer@sample.invalid");
                   }});

  imsCommonStruc::Request vshAccept = WithId(imsCommonStruc::ID_VSH_ACCEPT_SESSION);
  vshAccept.mutable_requestvshacceptsession()->set_sessionid(0x1102f);
  cases.push_back({"1102", vshAccept, "DispatchVshAcceptSession()", [](const ImsData& record) {
                     // With a single value to pass on, the record is a `PrimitiveData<int>` and
                     // not a tuple. The type check would catch a handler that built the two-part
                     // record of 1002 instead.
                     const auto* accept = Exactly<PrimitiveData<int>>(record);
                     ASSERT_NE(accept, nullptr);
                     EXPECT_EQ(accept->value, 0x1102f);
                   }});

  imsCommonStruc::Request vshStop = WithId(imsCommonStruc::ID_VSH_STOP_SESSION);
  vshStop.mutable_requestvshstopsession()->set_sessionid(0xffffffffu);
  cases.push_back({"1103: session 2^32-1 is -1", vshStop, "DispatchVshStopSession()", [](const ImsData& record) {
                     const auto* stop = Exactly<PrimitiveData<int>>(record);
                     ASSERT_NE(stop, nullptr);
                     EXPECT_EQ(stop->value, -1);
                   }});
  return cases;
}

TEST_F(ContentShareTest, EachRequestHandsTheStackItsRecordWithItsIdAndToken) {
  // The token is raised before each dispatch, so the first case carries 0xc5000001 and no two
  // cases share one. A token left over from an earlier case would not match, and the set top bit
  // shows that large tokens pass unchanged.
  uint32_t token = 0xc5000000;
  for (const HandlerCase& c : HandlerCases()) {
    SCOPED_TRACE(c.name);
    Dispatch(c.request, ++token);
    std::vector<vyxtest::CapturedRequest> requests = vyxtest::TakeRequests();
    // Exactly one record must have arrived for this request. The size is asserted because the next
    // lines index element 0, which would be undefined on an empty vector.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].token, token);
    EXPECT_EQ(requests[0].record->GetId(), c.request.reqid());
    EXPECT_EQ(requests[0].record->reserved, -1);
    c.checkRecord(*requests[0].record);
    ExpectLog({{ANDROID_LOG_INFO, c.entryLine}});
  }
}

// ---- The answer to all six ----

TEST_F(ContentShareTest, TheResponseCarriesTheSessionAndTheErrorAlwaysAndUnchanged) {
  struct Case {
    const char* name;
    // Session and error are signed here, as the cases with -1 and -3 need. They take different
    // encodings on the wire, which the expected bytes below spell out.
    int requestId, session, error;
  };
  const Case cases[] = {
      {"1102, error 0 is present", 1102, 0x1102a, 0},
      {"1001, error 5", 1001, 0x1001b, 5},
      {"1003, session -1", 1003, -1, 1},
      {"1101, error 6 outside the enum", 1101, 0x1101c, 6},
      {"1002, a negative error", 1002, 0x1002d, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CshGeneralResponseData record(c.requestId, c.session, c.error);
    imsCommonStruc::Response response;
    std::string bytes;
    ASSERT_EQ(BuildResponse(record, &response, 0xc5c5, &bytes), 0);
    // The id goes into field 1, and field 80 wraps the answer for each id in the table. The
    // session is cast to 32 bits unsigned, so -1 is written as 0xffffffff in five varint bytes.
    // The error is an int32, and protobuf sign-extends a negative one to ten bytes. Error 0 still
    // has its field. The 0xc5c5 passed to `BuildResponse` does not appear in these bytes.
    EXPECT_EQ(bytes, Var(1, c.requestId) + Len(80, Var(1, static_cast<uint32_t>(c.session)) + Int32(2, c.error)));
    ExpectLog({{ANDROID_LOG_INFO, "ResponseCshGeneralResponse()"}});
  }
}

// ---- Notifications 16001 to 16004 and 17001 to 17003 ----

struct NotifyCase {
  const char* name;
  // A factory, so a record is made only when its case runs. Each lambda returns a pointer to the
  // concrete type, which converts to the base pointer on return, and the loop owns the result.
  std::function<std::unique_ptr<ImsData>()> record;
  std::string expectedBytes;  // the whole Notify on the wire
  const char* entryLine;
};

TEST_F(ContentShareTest, EachNotificationCarriesEveryMemberOfItsRecordUnchanged) {
  // The id chooses both the entry line and the outer field: one record type,
  // `CshSessionEventData`, serves 16002, 16003, 17002 and 17003 and lands in fields 131, 132, 141
  // and 142. In 16001 the members go to fields 1, 2, 4, 5 and 6, with no field 3. Negative
  // sessions and sizes are written as 32-bit unsigned values, while the reason -1 is a
  // sign-extended int32.
  const NotifyCase cases[] = {
      {"16001, every member",
       [] {
         return std::make_unique<IshIncomingSessionData>(16001, 0x16a1, "sip:offer-a@sample.invalid",
                                                         "holiday-a.png", 0x2b1c3, "image/png");
       },
       Var(1, 16001) + Len(130, Var(1, 0x16a1) + Len(2, "sip:offer-a@sample.invalid") + Len(4, "holiday-a.png") +
                                    Var(5, 0x2b1c3) + Len(6, "image/png")),
       "NotifyIshIncomingSession()"},
      {"16001, empty strings present, negative session and size keep their bits",
       [] { return std::make_unique<IshIncomingSessionData>(16001, -1, "", "", -2, ""); },
       Var(1, 16001) + Len(130, Var(1, 0xffffffffu) + Len(2, "") + Len(4, "") + Var(5, 0xfffffffeu) + Len(6, "")),
       "NotifyIshIncomingSession()"},
      {"16002: the code is the Error",
       [] { return std::make_unique<CshSessionEventData>(16002, 0x16b2, 4); },
       Var(1, 16002) + Len(131, Var(1, 0x16b2) + Var(2, 4)), "NotifyIshSessionEstablished()"},
      {"16002: error 0 is present",
       [] { return std::make_unique<CshSessionEventData>(16002, 0x16b3, 0); },
       Var(1, 16002) + Len(131, Var(1, 0x16b3) + Var(2, 0)), "NotifyIshSessionEstablished()"},
      {"16003: the code is the Reason",
       [] { return std::make_unique<CshSessionEventData>(16003, 0x16c3, 5); },
       Var(1, 16003) + Len(132, Var(1, 0x16c3) + Var(2, 5)), "NotifyIshSessionTerminated()"},
      {"16004",
       [] { return std::make_unique<IshTransferProgressData>(16004, 0x16d4, 0x5ca1ab, 0x1ee7); },
       Var(1, 16004) + Len(133, Var(1, 0x16d4) + Var(2, 0x5ca1ab) + Var(3, 0x1ee7)), "NotifyIshTransferProgress()"},
      {"17001: SessionId and RemoteUri only",
       [] { return std::make_unique<VshIncomingSessionData>(17001, 0x17a1, "sip:offer-v@sample.invalid"); },
       Var(1, 17001) + Len(140, Var(1, 0x17a1) + Len(2, "sip:offer-v@sample.invalid")), "NotifyVshIncomingSession()"},
      {"17002: the code is the Resolution",
       [] { return std::make_unique<CshSessionEventData>(17002, 0x17b2, 8); },
       Var(1, 17002) + Len(141, Var(1, 0x17b2) + Var(2, 8)), "NotifyVshSessionEstablished()"},
      {"17003: the code is the Reason",
       [] { return std::make_unique<CshSessionEventData>(17003, 0x17c3, 3); },
       Var(1, 17003) + Len(142, Var(1, 0x17c3) + Var(2, 3)), "NotifyVshSessionTerminated()"},
      // Codes outside their enums go out unchanged.
      {"16002, error 6", [] { return std::make_unique<CshSessionEventData>(16002, 0x16b9, 6); },
       Var(1, 16002) + Len(131, Var(1, 0x16b9) + Var(2, 6)), "NotifyIshSessionEstablished()"},
      {"16003, reason 9", [] { return std::make_unique<CshSessionEventData>(16003, 0x16c9, 9); },
       Var(1, 16003) + Len(132, Var(1, 0x16c9) + Var(2, 9)), "NotifyIshSessionTerminated()"},
      {"16003, reason -1", [] { return std::make_unique<CshSessionEventData>(16003, 0x16ca, -1); },
       Var(1, 16003) + Len(132, Var(1, 0x16ca) + Int32(2, -1)), "NotifyIshSessionTerminated()"},
      {"17002, resolution 12", [] { return std::make_unique<CshSessionEventData>(17002, 0x17b9, 12); },
       Var(1, 17002) + Len(141, Var(1, 0x17b9) + Var(2, 12)), "NotifyVshSessionEstablished()"},
      {"17003, reason 77", [] { return std::make_unique<CshSessionEventData>(17003, 0x17c9, 77); },
       Var(1, 17003) + Len(142, Var(1, 0x17c9) + Var(2, 77)), "NotifyVshSessionTerminated()"},
  };
  for (const NotifyCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<ImsData> record = c.record();
    imsCommonStruc::Notify notify;
    std::string bytes;
    ASSERT_EQ(BuildNotify(*record, &notify, &bytes), 0);
    // Comparing the complete message also catches an extra field, a missing empty string or a
    // changed field order, none of which a check of single getters would show.
    EXPECT_EQ(bytes, c.expectedBytes);
    ExpectLog({{ANDROID_LOG_VERBOSE, c.entryLine}});
  }
}

}  // namespace
