// The contract of every row of both tables, so that no row can be added half-wired: each handler hands the
// stack one record stamped with its row's id, each response builder accepts the stand-in's answer to it,
// each notify builder the stand-in's sample of its event, each frame parses back with its id, and each
// builder refuses a null record with its own lines.
#include <gtest/gtest.h>

#include <android/log.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/convert.h"
#include "core/general_response.h"
#include "services/call/call_response.h"
#include "services/call/calls.h"
#include "services/call/conference.h"
#include "services/call/content_share.h"
#include "services/call/dialog_event.h"
#include "services/call/mid_call.h"
#include "services/call/transfer.h"
#include "services/messaging/chat_messages.h"
#include "services/messaging/chat_sessions.h"
#include "services/messaging/file_transfer.h"
#include "services/messaging/group_chat.h"
#include "services/messaging/sms.h"
#include "services/messaging/standalone_messages.h"
#include "services/presence/options.h"
#include "services/presence/presence_publish.h"
#include "services/presence/presence_subscribe.h"
#include "services/presence/ss_queries.h"
#include "services/presence/ss_settings.h"
#include "services/presence/xdm.h"
#include "services/presence/xdm_contacts.h"
#include "services/registration/access_network.h"
#include "services/registration/network_queries.h"
#include "services/registration/registration.h"
#include "services/registration/sip_dialog.h"
#include "tests/support/stack_fixture.h"

namespace {

// Request ids whose handler hands the stack nothing, so that no answer ever comes.
const std::set<int> kSilentHandlers = {208, 210, 211};

// The lines of a builder given a null record: its entry line at its priority, then the refusal.
std::vector<LogLine> Refused(int entryPriority, const std::string& builder) {
  // The "()" is appended here, so callers pass the bare builder name: Refused(ANDROID_LOG_INFO,
  // "ResponseCallResponse") gives "ResponseCallResponse()" at INFO, then the error line. A builder
  // with other wording, such as ResponseUpdateParticipants with its "invalid stackResponse: NULL",
  // has its lines written out in the table instead.
  return {{entryPriority, builder + "()"}, {ANDROID_LOG_ERROR, "invalid response: NULL"}};
}
// For response builders that log their entry at INFO. PrepareResponseIMSendMessage enters at
// VERBOSE and so goes through Refused directly.
std::vector<LogLine> ResponseRefused(const std::string& builder) { return Refused(ANDROID_LOG_INFO, builder); }
// For notify builders that log their entry at VERBOSE. Those that enter at DEBUG, such as
// NotifyMessageReceived, go through Refused directly.
std::vector<LogLine> NotifyRefused(const std::string& builder) { return Refused(ANDROID_LOG_VERBOSE, builder); }

// Every builder of both tables with what it logs when the stack hands it a null record (it then returns -1
// and fills nothing). A builder that serves several rows stands here once.
const std::map<ResponseFunction, std::vector<LogLine>>& ResponseNullLines() {
  // The map is built on the first call and never freed, so iterators into it stay valid across
  // calls. Its key is the function pointer, not the request id, so rows that share a builder share
  // one expectation. Of two entries with the same key std::map silently keeps the first, so change
  // a builder's lines in place instead of adding a second entry.
  static const auto* lines = new std::map<ResponseFunction, std::vector<LogLine>>{
      {ResponseGeneralResponse, ResponseRefused("ResponseGeneralResponse")},
      {ResponseSendSipResponse, ResponseRefused("ResponseSendSipResponse")},
      {ResponseCallResponse, ResponseRefused("ResponseCallResponse")},
      {ResponseSSDivInfoResponse, ResponseRefused("ResponseSSDivInfoResponse")},
      {ResponseSSICBInfoResponse, ResponseRefused("ResponseSSICBInfoResponse")},
      {ResponseSSOCBInfoResponse, ResponseRefused("ResponseSSOCBInfoResponse")},
      {ResponseSSOIPInfoResponse, ResponseRefused("ResponseSSOIPInfoResponse")},
      {ResponseSSOIRInfoResponse, ResponseRefused("ResponseSSOIRInfoResponse")},
      {ResponseSSCWInfoResponse, ResponseRefused("ResponseSSCWInfoResponse")},
      {ResponseSendSmsResponse, ResponseRefused("ResponseSendSmsResponse")},
      {PrepareResponseIMSendMessage, Refused(ANDROID_LOG_VERBOSE, "PrepareResponseIMSendMessage")},
      {ResponseStartSession, ResponseRefused("ResponseStartSession")},
      {ResponseCloseSession, ResponseRefused("ResponseCloseSession")},
      {ResponseUpdateParticipants,
       {{ANDROID_LOG_INFO, "ResponseUpdateParticipants()"}, {ANDROID_LOG_ERROR, "invalid stackResponse: NULL"}}},
      {ResponseCshGeneralResponse, ResponseRefused("ResponseCshGeneralResponse")},
      {ResponseXdmGeneralResponse, ResponseRefused("ResponseXdmGeneralResponse")},
      {ResponseSendImSlmMessage, ResponseRefused("ResponseSendImSlmMessage")},
      {PrepareResponseSlmSendFile, {{ANDROID_LOG_ERROR, "invalid response: NULL"}}},
  };
  return *lines;
}

// The response builders whose debug line comes before their null check: above logLevel 1 a null record
// writes that line first.
const std::map<ResponseFunction, LogLine>& ResponseNullDebugLines() {
  // A builder without an entry here is expected to write the same lines at both log levels. For
  // PrepareResponseSlmSendFile the expectation is the error line alone at logLevel 0, and the
  // debug line followed by the error line at logLevel 2.
  static const auto* lines = new std::map<ResponseFunction, LogLine>{
      {PrepareResponseSlmSendFile, {ANDROID_LOG_DEBUG, "PrepareResponseSlmSendFile: "}},
  };
  return *lines;
}

// The notify counterpart of ResponseNullLines, with no debug-line table beside it: its lines are
// expected unchanged at both log levels. That includes entry lines of DEBUG priority, so
// NotifyOptionsReceived must write its entry line even at logLevel 0.
const std::map<NotifyFunction, std::vector<LogLine>>& NotifyNullLines() {
  // A notify builder that is in the table but not here makes the null-record test stop at the
  // first row that uses it, so a new builder needs its lines added here.
  static const auto* lines = new std::map<NotifyFunction, std::vector<LogLine>>{
      {NotifyRegiStatus, NotifyRefused("NotifyRegiStatus")},
      {NotifyRegiAuth, NotifyRefused("NotifyRegiAuth")},
      {NotifyDnsResponse, NotifyRefused("NotifyDnsResponse")},
      {NotifySubscribeStatus, NotifyRefused("NotifySubscribeStatus")},
      {NotifyCallStatus, NotifyRefused("NotifyCallStatus")},
      {NotifyIncomingCall, NotifyRefused("NotifyIncomingCall")},
      {NotifyDedicatedBearerEvent, NotifyRefused("NotifyDedicatedBearerEvent")},
      {NotifyRrcConnectionEvent, NotifyRefused("NotifyRrcConnectionEvent")},
      {NotifyCdpnInfo, NotifyRefused("NotifyCdpnInfo")},
      {NotifyConfCallChanged, NotifyRefused("NotifyConfCallChanged")},
      {NotifyReferReceived, NotifyRefused("NotifyReferReceived")},
      {NotifyReferStatus, NotifyRefused("NotifyReferStatus")},
      {NotifyModifyCallCnfm, NotifyRefused("NotifyModifyCallCnfm")},
      {NotifyModifyVideo, NotifyRefused("NotifyModifyVideo")},
      {NotifyVideoEvent, NotifyRefused("NotifyVideoEvent")},
      {NotifyDtmfEvent, NotifyRefused("NotifyDtmfEvent")},
      {NotifyRtpLossRateNoti, NotifyRefused("NotifyRtpLossRateNoti")},
      {NotifyRegInfoChanged, NotifyRefused("NotifyRegInfoChanged")},
      {NotifyUpdateRouteTable, NotifyRefused("NotifyUpdateRouteTable")},
      {NotifySipMessage, NotifyRefused("NotifySipMessage")},
      {NotifyAlarmWakeUp, NotifyRefused("NotifyAlarmWakeUp")},
      {NotifyCancelAlarm, NotifyRefused("NotifyCancelAlarm")},
      {NotifySmsRpAck, NotifyRefused("NotifySmsRpAck")},
      {NotifyReceiveSms, NotifyRefused("NotifyReceiveSms")},
      {NotifyQuorvexMsg, NotifyRefused("NotifyQuorvexMsg")},
      {NotifyDumpMessage, NotifyRefused("NotifyDumpMessage")},
      {NotifyCallPublishStatus, NotifyRefused("NotifyCallPublishStatus")},
      {NotifyDialogEvent, NotifyRefused("NotifyDialogEvent")},
      {NotifyDialogSubscribeStatus, Refused(ANDROID_LOG_DEBUG, "NotifyDialogSubscribeStatus")},
      {NotifyStackUpdatePaniNoti, NotifyRefused("NotifyStackUpdatePaniNoti")},
      {NotifyMessageReceived, Refused(ANDROID_LOG_DEBUG, "NotifyMessageReceived")},
      {NotifyImdnReceived, Refused(ANDROID_LOG_DEBUG, "NotifyImdnReceived")},
      {NotifyComposingStatusReceived, Refused(ANDROID_LOG_DEBUG, "NotifyComposingStatusReceived")},
      {PrepareNotifyImMessageReportReceived,
       {{ANDROID_LOG_VERBOSE, "PrepareNotifyImMessageReportReceived: "},
        {ANDROID_LOG_ERROR, "PrepareNotifyImMessageReportReceived: invalid response: NULL"}}},
      {NotifySessionStarted,
       {{ANDROID_LOG_VERBOSE, "NotifySessionStarted()"}, {ANDROID_LOG_ERROR, "invalid notify: NULL"}}},
      {NotifySessionClosed, NotifyRefused("NotifySessionClosed")},
      {NotifySessionEstablished, NotifyRefused("NotifySessionEstablished")},
      {NotifyIncomingImChat, NotifyRefused("NotifyIncomingImChat")},
      {NotifyFtProgress, NotifyRefused("NotifyFtProgress")},
      {PrepareNotifyFtIncomingSession,
       {{ANDROID_LOG_ERROR, "PrepareNotifyFtIncomingSession: invalid response: NULL"}}},
      {NotifyPresencePublishStatus, Refused(ANDROID_LOG_DEBUG, "NotifyPresencePublishStatus")},
      {NotifyPresenceSubscribeStatus, Refused(ANDROID_LOG_DEBUG, "NotifyPresenceSubscribeStatus")},
      {NotifyPresenceSubscribe, Refused(ANDROID_LOG_DEBUG, "NotifyPresenceSubscribe")},
      {NotifyOptionsReceived, Refused(ANDROID_LOG_DEBUG, "NotifyOptionsReceived")},
      {NotifyX509CertVerifyRequest, NotifyRefused("NotifyX509CertVerifyRequest")},
      {NotifyXCapMessage, NotifyRefused("NotifyXCapMessage")},
      {NotifySsRequestGenKey, NotifyRefused("NotifySsRequestGenKey")},
      {NotifyIshIncomingSession, NotifyRefused("NotifyIshIncomingSession")},
      {NotifyIshSessionEstablished, NotifyRefused("NotifyIshSessionEstablished")},
      {NotifyIshSessionTerminated, NotifyRefused("NotifyIshSessionTerminated")},
      {NotifyIshTransferProgress, NotifyRefused("NotifyIshTransferProgress")},
      {NotifyVshIncomingSession, NotifyRefused("NotifyVshIncomingSession")},
      {NotifyVshSessionEstablished, NotifyRefused("NotifyVshSessionEstablished")},
      {NotifyVshSessionTerminated, NotifyRefused("NotifyVshSessionTerminated")},
      {NotifyXdmGbaKey, NotifyRefused("NotifyXdmGbaKey")},
      {NotifyXdmAuth, NotifyRefused("NotifyXdmAuth")},
      {NotifyXdmStoreGbaAndGenKey, NotifyRefused("NotifyXdmStoreGbaAndGenKey")},
      {NotifyXdmContactDownload, NotifyRefused("NotifyXdmContactDownload")},
      {NotifyGroupChatSubscribeStatus, Refused(ANDROID_LOG_DEBUG, "NotifyGroupChatSubscribeStatus")},
      {NotifyGroupListUpdate, Refused(ANDROID_LOG_DEBUG, "NotifyGroupListUpdate")},
      {NotifyGroupInfoUpdate, Refused(ANDROID_LOG_DEBUG, "NotifyGroupInfoUpdate")},
      {NotifyImConferenceInfoUpdate, NotifyRefused("NotifyImConferenceInfoUpdate")},
      {PrepareNotifySlmIncoming,
       {{ANDROID_LOG_VERBOSE, "PrepareNotifySlmIncoming()"}, {ANDROID_LOG_ERROR, "null notification!"}}},
  };
  return *lines;
}

// Walks the two tables row by row instead of naming ids, so a row added to a table is tested
// without a change to the loops. What a new row may need is an entry in the null-line maps above,
// or in kSilentHandlers if its handler hands over nothing.
class TableContractTest : public StackFixture {
 protected:
  // The request envelope with the row's id alone: every handler then reads its default sub-message.
  static imsCommonStruc::Request EmptyRequest(int requestId) {
    imsCommonStruc::Request request;
    // The table keeps the id as a plain int while the generated setter takes the schema's enum,
    // hence the conversion.
    request.set_reqid(AsWireEnum<imsCommonStruc::Id>(requestId));
    return request;
  }

  // Runs at whatever logLevel the caller has set. Its ASSERT lines return from this function only,
  // so after a failure at one level the caller still goes on to the next.
  void ExpectEveryBuilderRefusesANullRecord();
};

// The tables are checked as written, before anything is looked up by id: insert reports false in
// its second member when the id is already in the set, so the later of two rows with the same id
// is the one named in the failure.
TEST_F(TableContractTest, NoIdOccursTwiceInEitherTable) {
  std::set<int> requestIds;
  for (const CommandInfo& row : CommandTable()) {
    EXPECT_TRUE(requestIds.insert(row.requestId).second) << "request id " << row.requestId << " twice";
  }
  std::set<int> notifyIds;
  for (const NotifyInfo& row : NotifyTable()) {
    EXPECT_TRUE(notifyIds.insert(row.notifyId).second) << "notify id " << row.notifyId << " twice";
  }
  // Row 0 of each table has neither handler nor builder; no other row lacks its handler or builder.
  for (const CommandInfo& row : CommandTable()) {
    // Comparing the two conditions checks both directions at once: row 0 with a handler fails, and
    // so does, say, row 212 without one. The other tests skip rows with a null pointer, so without
    // this check a row that lost its handler would simply go untested.
    EXPECT_EQ(row.dispatchFunction == nullptr, row.requestId == 0) << "request " << row.requestId;
    EXPECT_EQ(row.responseFunction == nullptr, row.requestId == 0) << "request " << row.requestId;
  }
  for (const NotifyInfo& row : NotifyTable()) {
    EXPECT_EQ(row.notifyFunction == nullptr, row.notifyId == 0) << "notify " << row.notifyId;
  }
  // Row 0 counts here as well, so a row that did not make it into its map shows up as a difference
  // in size. Both maps must have been filled by this point.
  EXPECT_EQ(CommandMap().size(), CommandTable().size());
  EXPECT_EQ(NotifyMap().size(), NotifyTable().size());
}

// Each request with its row's id alone, through intake: one record with that id, with the token, reaches the
// stack; the stand-in has an answer to it, which the row's builder turns into a response that parses back
// with the same id.
TEST_F(TableContractTest, EveryRequestReachesTheStackAndItsAnswerIsBuilt) {
  for (const CommandInfo& row : CommandTable()) {
    if (row.dispatchFunction == nullptr) continue;
    SCOPED_TRACE("request " + std::to_string(row.requestId));
    // The token differs from row to row, so a record left over from another row cannot pass for
    // this one: row 212 gets 0x7000 + 212 = 0x70d4.
    const uint32_t token = 0x7000u + static_cast<uint32_t>(row.requestId);
    Dispatch(EmptyRequest(row.requestId), token);
    // Taken straight after the dispatch. The size check below expects exactly one record for each
    // answering row, so a record that a previous row left behind would be counted against this
    // one.
    std::vector<vyxtest::CapturedRequest> requests = vyxtest::TakeRequests();

    if (kSilentHandlers.count(row.requestId) != 0) {
      // Nothing reaches the stack, so nothing is ever answered: the stand-in has no answer to give either.
      EXPECT_TRUE(requests.empty()) << "a silent handler handed the stack a record";
      // There is no captured record to answer, so a bare ImsData with the row's id stands for the
      // request.
      EXPECT_EQ(vyxtest::MakeDefaultAnswer(ImsData(row.requestId)), nullptr) << "a silent row has an answer";
      continue;
    }
    // Fatal, because requests[0] is read next; the first row that fails here ends the whole test.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].token, token);
    EXPECT_EQ(requests[0].record->GetId(), row.requestId);
    EXPECT_EQ(requests[0].record->reserved, -1);
    // Ownership moves out of the captured entry, and the record stays alive while the answer is
    // made from it. The entry's pointer is null from here on, so the checks on the record come
    // first.
    std::unique_ptr<ImsData> request = std::move(requests[0].record);

    std::unique_ptr<ImsData> answer = vyxtest::MakeDefaultAnswer(*request);
    ASSERT_NE(answer, nullptr) << "the stand-in has no answer to this request";
    EXPECT_EQ(answer->GetId(), row.requestId);
    imsCommonStruc::Response response;
    // The builder only borrows the answer, which the unique_ptr releases at the end of the pass.
    // Zero means success, the opposite of the -1 that a null record gives.
    ASSERT_EQ(BuildResponse(row.requestId, answer.get(), &response, token), 0);
    EXPECT_EQ(response.resid(), row.requestId);
  }
}

// No request leads to a notification, so the record comes from the row's id alone. The chain is
// sample, then BuildNotify, then the id read from the parsed message; it shows that the row's
// builder accepts this kind of record and stamps the row's own id, but not that the other fields
// are right.
TEST_F(TableContractTest, EveryNotifyRowBuildsTheStandInsSample) {
  for (const NotifyInfo& row : NotifyTable()) {
    if (row.notifyFunction == nullptr) continue;
    SCOPED_TRACE("notify " + std::to_string(row.notifyId));
    std::unique_ptr<ImsData> sample = vyxtest::MakeNotifySample(row.notifyId, {});
    ASSERT_NE(sample, nullptr) << "the stand-in has no sample of this event";
    EXPECT_EQ(sample->GetId(), row.notifyId);
    imsCommonStruc::Notify notify;
    ASSERT_EQ(BuildNotify(row.notifyId, sample.get(), &notify), 0);
    EXPECT_EQ(notify.notifyid(), row.notifyId);
  }
}

// At logLevel 2 too: a null record writes no debug line, but for a builder whose debug line comes first.
TEST_F(TableContractTest, EveryBuilderRefusesANullRecordWithItsOwnLines) {
  // The two levels lie on either side of the "logLevel > 1" condition in the helper, so the
  // expectation is checked both with and without the debug line.
  for (int level : {0, 2}) {
    SCOPED_TRACE("logLevel " + std::to_string(level));
    logLevel = level;
    ExpectEveryBuilderRefusesANullRecord();
  }
}

void TableContractTest::ExpectEveryBuilderRefusesANullRecord() {
  for (const CommandInfo& row : CommandTable()) {
    if (row.responseFunction == nullptr) continue;
    SCOPED_TRACE("response builder of request " + std::to_string(row.requestId));
    // The lookup goes by builder, so a builder that serves several rows is called and checked once
    // for each of them.
    auto expected = ResponseNullLines().find(row.responseFunction);
    ASSERT_NE(expected, ResponseNullLines().end()) << "no null-record lines for this builder";
    // Drops what the previous builder logged, so that the comparison below sees the lines of this
    // call alone.
    log_.Clear();
    imsCommonStruc::Response response;
    // The builder is called straight from the row and not through BuildResponse, so the null
    // record meets the builder's own check.
    EXPECT_EQ(row.responseFunction(1, response, nullptr), -1);
    // A message with no field set serialises to zero bytes. A builder that stamped the id before
    // its null check would leave a few bytes here and fail.
    EXPECT_EQ(response.ByteSizeLong(), 0u);
    // A copy, because the map is const and shared by both levels, while the debug line may have to
    // go in front.
    std::vector<LogLine> lines = expected->second;
    auto debugLine = ResponseNullDebugLines().find(row.responseFunction);
    if (logLevel > 1 && debugLine != ResponseNullDebugLines().end()) lines.insert(lines.begin(), debugLine->second);
    ExpectLog(lines);
  }
  for (const NotifyInfo& row : NotifyTable()) {
    if (row.notifyFunction == nullptr) continue;
    SCOPED_TRACE("notify builder of " + std::to_string(row.notifyId));
    auto expected = NotifyNullLines().find(row.notifyFunction);
    ASSERT_NE(expected, NotifyNullLines().end()) << "no null-record lines for this builder";
    log_.Clear();
    imsCommonStruc::Notify notify;
    EXPECT_EQ(row.notifyFunction(notify, nullptr), -1);
    EXPECT_EQ(notify.ByteSizeLong(), 0u);
    // The same lines are expected at both levels, so unlike the response loop this one needs no
    // copy and no insertion.
    ExpectLog(expected->second);
  }
}

}  // namespace
