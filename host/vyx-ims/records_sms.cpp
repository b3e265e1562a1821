// The stand-in's side of SMS over IMS: the records, the answers to requests 401, 402 and 403, and a sample of
// each of their notifications.
#include <string>

#include "host/vyx-ims/sample_source.h"
#include "host/vyx-ims/stand_in.h"
#include "stack/sms.h"
#include "vyx_test.h"

SendMessageData::SendMessageData(int recordId, int handle_, const std::string& smsc_, const std::string& localUri_,
                                 const std::string& contentType_, const std::string& contentSubType_,
                                 int contentLen_, const std::string& contentBody_)
    : ImsData(recordId), handle(handle_), smsc(smsc_), localUri(localUri_), contentType(contentType_),
      contentSubType(contentSubType_), contentLen(contentLen_), contentBody(contentBody_), parameterCount(8) {}

// The count of 9 includes recordId. It keeps a call that passed an empty inReplyTo_ apart from one
// that used the shorter constructor, which the text alone could not show.
SendMessageData::SendMessageData(int recordId, int handle_, const std::string& smsc_, const std::string& localUri_,
                                 const std::string& contentType_, const std::string& contentSubType_,
                                 int contentLen_, const std::string& contentBody_, const std::string& inReplyTo_)
    : ImsData(recordId), handle(handle_), smsc(smsc_), localUri(localUri_), contentType(contentType_),
      contentSubType(contentSubType_), contentLen(contentLen_), contentBody(contentBody_), inReplyTo(inReplyTo_),
      parameterCount(9) {}

SendMessageData::~SendMessageData() {}

RpAckResponse::RpAckResponse(int recordId, int handle_, const std::string& callId_)
    : ImsData(recordId), handle(handle_), callId(callId_) {}

RpAckResponse::~RpAckResponse() {}

SmsReceiveResponse::SmsReceiveResponse(int recordId, int handle_, const std::string& callId_, int status_)
    : ImsData(recordId), handle(handle_), callId(callId_), status(status_) {}

SmsReceiveResponse::~SmsReceiveResponse() {}

// statusCode and retryAfter are both int but lie apart in the list, with the two texts between
// them, so check positions when adding an argument.
SendSmsResponseData::SendSmsResponseData(int recordId, int handle_, int statusCode_, const std::string& callId_,
                                         const std::string& errorStr_, int retryAfter_)
    : ImsData(recordId), handle(handle_), statusCode(statusCode_), callId(callId_), errorStr(errorStr_),
      retryAfter(retryAfter_) {}

SendSmsResponseData::~SendSmsResponseData() {}

// This record takes no handle, so besides the record id only the call id identifies the message.
SmsRpAckData::SmsRpAckData(int recordId, const std::string& callId_, const std::string& ackCode_, int ackLen_,
                           const std::string& contentType_, const std::string& contentSubType_)
    : ImsData(recordId), callId(callId_), ackCode(ackCode_), ackLen(ackLen_), contentType(contentType_),
      contentSubType(contentSubType_) {}

SmsRpAckData::~SmsRpAckData() {}

// The handle comes last here, not straight after the record id as in the other records of this
// file that have one.
ReceiveSmsData::ReceiveSmsData(int recordId, const std::string& callId_, const std::string& content_,
                               const std::string& contentType_, const std::string& contentSubType_, int len_,
                               const std::string& scUri_, int handle_)
    : ImsData(recordId), callId(callId_), content(content_), contentType(contentType_),
      contentSubType(contentSubType_), len(len_), scUri(scUri_), handle(handle_) {}

ReceiveSmsData::~ReceiveSmsData() {}

namespace {

using vyxsample::Number;
using vyxsample::Text;

// The lambda runs once while the program's static objects are initialised. Nothing reads the flag,
// hence maybe_unused.
[[maybe_unused]] const bool g_registered = [] {
  vyxstandin::RegisterGeneralAnswers({402, 403});

  // Request 401 is answered with its own handle (0 when the control socket's "respond" hands over a record
  // that is not a SendMessageData), a status code and a call id, no error text and no retry-after.
  vyxtest::RegisterAnswer(401, [](const ImsData& request) {
    // A cast of a pointer gives null for another record type, where a cast of the reference would
    // throw.
    const auto* send = dynamic_cast<const SendMessageData*>(&request);
    return std::make_unique<SendSmsResponseData>(request.GetId(), Number(send != nullptr ? send->handle : 0),
                                                 Number(202), Text("sms-call-id-401@ims.sample.invalid"), Text(""),
                                                 Number(0));
  });

  // The payloads hold zero bytes, so that a client sees whether every byte arrived; their other bytes are text,
  // which any client can read from a string field.
  vyxtest::RegisterNotifySample(20003, [](const std::vector<std::string>&) {
    // The explicit length 4 is needed: built from the literal alone, the string would end at the
    // first zero byte and hold one byte. Number(4) repeats that length, so change both together.
    return std::make_unique<SmsRpAckData>(20003, Text("rp-ack-call-id-20003"),
                                          Text(std::string("\x02\x00\x41\x00", 4)), Number(4), Text("application"),
                                          Text("vnd.3gpp.sms"));
  });
  vyxtest::RegisterNotifySample(20004, [](const std::vector<std::string>&) {
    // Eight bytes: five escapes, then the letters s, m and s. The last escape ends at the s, which
    // is no hex digit; a letter from a to f there would become part of it.
    return std::make_unique<ReceiveSmsData>(20004, Text("mt-sms-call-id-20004"),
                                            Text(std::string("\x01\x00\x07\x11\x00sms", 8)), Text("application"),
                                            Text("vnd.3gpp.sms+mt"), Number(8), Text("sip:+15550199@sc.sample.invalid"),
                                            Number(0x2004));
  });
  return true;
}();

}  // namespace
