// The stand-in's side of SIP dialogs and diagnostics reports: the records, the answers to requests 1200 and
// 1201, and a sample of each of their notifications.
#include <cerrno>
#include <cstdlib>
#include <string>

#include "host/vyx-ims/sample_source.h"
#include "host/vyx-ims/stand_in.h"
#include "stack/sip_dialog.h"
#include "vyx_test.h"

SendSipData::SendSipData(int recordId, int handle_, const std::string& sipMessage_)
    : ImsData(recordId), handle(handle_), sipMessage(sipMessage_) {}

SendSipData::~SendSipData() {}

SendSipResultData::SendSipResultData(int recordId, int handle_, const std::string& sipMessage_, bool success_)
    : ImsData(recordId), handle(handle_), sipMessage(sipMessage_), success(success_) {}

SendSipResultData::~SendSipResultData() {}

SipMessageData::SipMessageData(int recordId, int handle_, int direction_, int origin_,
                               const std::string& sipMessage_)
    : ImsData(recordId), handle(handle_), direction(direction_), origin(origin_), sipMessage(sipMessage_) {}

SipMessageData::~SipMessageData() {}

QuorvexReportData::QuorvexReportData(int recordId, int handle_, int kind_)
    : ImsData(recordId), handle(handle_), kind(kind_) {}

QuorvexReportData::~QuorvexReportData() {}

DumpData::DumpData(int recordId, const std::string& tag_, const std::string& value_, bool secure_)
    : ImsData(recordId), tag(tag_), value(value_), secure(secure_) {}

DumpData::~DumpData() {}

namespace {

using vyxsample::Flag;
using vyxsample::Number;
using vyxsample::Text;

// The stand-in's reply to every SIP message it is asked to send.
const char kSendSipReply[] = "SIP/2.0 202 Accepted\r\nCSeq: 12 MESSAGE\r\nContent-Length: 0\r\n\r\n";

// The first argument as a number within [low, high], or `fallback` when there is none; false when it is not
// such a number.
bool NumberArgument(const std::vector<std::string>& args, long low, long high, long fallback, long* value) {
  if (args.empty()) {
    *value = fallback;
    return true;
  }
  char* end = nullptr;
  errno = 0;
  *value = strtol(args[0].c_str(), &end, 10);
  return errno == 0 && end != args[0].c_str() && *end == '\0' && *value >= low && *value <= high;
}

[[maybe_unused]] const bool g_registered = [] {
  vyxstandin::RegisterGeneralAnswers({1201});

  // Request 1200 is answered with its own handle and a reply text; a request that is not a SendSipData (the
  // control socket's "respond") gets handle 0.
  vyxtest::RegisterAnswer(1200, [](const ImsData& request) {
    const auto* send = dynamic_cast<const SendSipData*>(&request);
    return std::make_unique<SendSipResultData>(request.GetId(), Number(send != nullptr ? send->handle : 0),
                                               Text(kSendSipReply), Flag(true));
  });

  // notify 10003 [SIZE]: SIZE, when given, is the length of the SIP message text in bytes.
  vyxtest::RegisterNotifySample(10003, [](const std::vector<std::string>& args) -> std::unique_ptr<ImsData> {
    long size;
    if (!NumberArgument(args, 0, 1 << 20, -1, &size)) return nullptr;
    std::string text = "OPTIONS sip:sample@ims.invalid SIP/2.0\r\nCall-ID: sample-10003\r\nCSeq: 3 OPTIONS\r\n\r\n";
    if (size >= 0) text.resize(static_cast<size_t>(size), 'x');
    return std::make_unique<SipMessageData>(10003, Number(0x1003), Number(1), Number(0), Text(text));
  });

  // notify 20009 [KIND]: the report kind, 0 (a signalling report) when not given.
  vyxtest::RegisterNotifySample(20009, [](const std::vector<std::string>& args) -> std::unique_ptr<ImsData> {
    long kind;
    if (!NumberArgument(args, -1000, 1000, 0, &kind)) return nullptr;
    auto report = std::make_unique<QuorvexReportData>(20009, Number(0x2009), Number(static_cast<int>(kind)));
    report->origin = Text("sig-origin-1");
    report->callId = Text("sig-callid-2");
    report->cseq = Text("sig-cseq-3");
    report->line1 = Text("sig-line1-4");
    report->from = Text("sig-from-5");
    report->to = Text("sig-to-6");
    report->reason = Text("sig-reason-7");
    report->contents = Text("sig-contents-8");
    report->rtpId = Text("rtp-id-9");
    report->direction = Text("rtp-dir-10");
    report->lossRate = Text("rtp-loss-11");
    report->delay = Text("rtp-delay-12");
    report->jitter = Text("rtp-jitter-13");
    report->measuredPeriod = Text("rtp-period-14");
    report->networkState = Text("rtp-nwstate-15");
    return report;
  });

  vyxtest::RegisterNotifySample(20010, [](const std::vector<std::string>&) {
    return std::make_unique<DumpData>(20010, Text("sample.dump.tag"), Text("sample-dump-value-20010"), Flag(true));
  });
  return true;
}();

}  // namespace
