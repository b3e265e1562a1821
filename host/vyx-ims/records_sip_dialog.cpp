// The stand-in's side of SIP dialogs and diagnostics reports: the records, the answers to requests 1200 and
// 1201, and a sample of each of their notifications.
#include <cerrno>
#include <cstdlib>
#include <string>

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
    return std::make_unique<SendSipResultData>(request.GetId(), send != nullptr ? send->handle : 0,
                                               kSendSipReply, true);
  });

  // notify 10003 [SIZE]: SIZE, when given, is the length of the SIP message text in bytes.
  vyxtest::RegisterNotifySample(10003, [](const std::vector<std::string>& args) -> std::unique_ptr<ImsData> {
    long size;
    if (!NumberArgument(args, 0, 1 << 20, -1, &size)) return nullptr;
    std::string text = "OPTIONS sip:sample@ims.invalid SIP/2.0\r\nCall-ID: sample-10003\r\nCSeq: 3 OPTIONS\r\n\r\n";
    if (size >= 0) text.resize(static_cast<size_t>(size), 'x');
    return std::make_unique<SipMessageData>(10003, 0x1003, 1, 0, text);
  });

  // notify 20009 [KIND]: the report kind, 0 (a signalling report) when not given.
  vyxtest::RegisterNotifySample(20009, [](const std::vector<std::string>& args) -> std::unique_ptr<ImsData> {
    long kind;
    if (!NumberArgument(args, -1000, 1000, 0, &kind)) return nullptr;
    auto report = std::make_unique<QuorvexReportData>(20009, 0x2009, static_cast<int>(kind));
    report->origin = "sig-origin-1";
    report->callId = "sig-callid-2";
    report->cseq = "sig-cseq-3";
    report->line1 = "sig-line1-4";
    report->from = "sig-from-5";
    report->to = "sig-to-6";
    report->reason = "sig-reason-7";
    report->contents = "sig-contents-8";
    report->rtpId = "rtp-id-9";
    report->direction = "rtp-dir-10";
    report->lossRate = "rtp-loss-11";
    report->delay = "rtp-delay-12";
    report->jitter = "rtp-jitter-13";
    report->measuredPeriod = "rtp-period-14";
    report->networkState = "rtp-nwstate-15";
    return report;
  });

  vyxtest::RegisterNotifySample(20010, [](const std::vector<std::string>&) {
    return std::make_unique<DumpData>(20010, "sample.dump.tag", "sample-dump-value-20010", true);
  });
  return true;
}();

}  // namespace
