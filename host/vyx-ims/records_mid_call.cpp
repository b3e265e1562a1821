// The stand-in's side of mid-call control: the stack's records, the answers to the requests that reach it,
// and a sample of notifications 10011, 10014, 10015, 10021 and 10022. Requests 208, 210 and 211 never reach
// a stack, so they have no answer.
#include "stack/mid_call.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "host/vyx-ims/call_answers.h"
#include "host/vyx-ims/sample_source.h"
#include "host/vyx-ims/stand_in.h"
#include "vyx_test.h"

// Defines the mid-call records, whose constructors store their arguments beside the record id, and
// registers the answers and notification samples that go with them. Registration is a side effect
// of initializing g_registered, so no function here has to be called for it. A sample is handed
// over as a lambda that builds a fresh record whenever it runs, with the values after the id drawn
// through vyxsample.
ModifyCallTypeData::ModifyCallTypeData(int recordId, int session_, int oldType_, int newType_)
    : ImsData(recordId), session(session_), oldType(oldType_), newType(newType_) {}
ModifyCallTypeData::~ModifyCallTypeData() {}

// The contents arrive in a unique_ptr and are moved on, so the caller's pointer is null afterwards
// and the record owns them.
CallSendInfo::CallSendInfo(int recordId, int handle_, int session_, int callType_,
                           std::unique_ptr<AdditionalContents> contents_)
    : ImsData(recordId), handle(handle_), session(session_), callType(callType_), contents(std::move(contents_)) {}
CallSendInfo::~CallSendInfo() {}

StartCamera::StartCamera(int recordId, int session_, int camera_)
    : ImsData(recordId), session(session_), camera(camera_) {}
StartCamera::~StartCamera() {}

StopCamera::StopCamera(int recordId) : ImsData(recordId) {}
StopCamera::~StopCamera() {}

ModifyCallCnfmData::ModifyCallCnfmData(int recordId, int session_, int unread_, int oldType_, int newType_)
    : ImsData(recordId), session(session_), unread(unread_), oldType(oldType_), newType(newType_) {}
ModifyCallCnfmData::~ModifyCallCnfmData() {}

ModifyVideoEventData::ModifyVideoEventData(int recordId, int session_, int direction_, bool isHeldCall_)
    : ImsData(recordId), session(session_), direction(direction_), isHeldCall(isHeldCall_) {}
ModifyVideoEventData::~ModifyVideoEventData() {}

VideoEventData::VideoEventData(int recordId, int session_, int event_)
    : ImsData(recordId), session(session_), event(event_) {}
VideoEventData::~VideoEventData() {}

DtmfEventData::DtmfEventData(int recordId, int event_, int volume_, int duration_, int endBit_)
    : ImsData(recordId), event(event_), volume(volume_), duration(duration_), endBit(endBit_) {}
DtmfEventData::~DtmfEventData() {}

RtpLossRateData::RtpLossRateData(int recordId, int interval_, float lossRate_, float jitter_)
    : ImsData(recordId), interval(interval_), lossRate(lossRate_), jitter(jitter_) {}
RtpLossRateData::~RtpLossRateData() {}

namespace {

using vyxsample::Flag;
using vyxsample::Number;

// Copies the bytes instead of converting the number: 0xc0490fdb becomes about -3.14159, whereas a
// cast would give a float near 3.2 billion. It relies on float being four bytes wide, like
// uint32_t.
float FloatOfBits(uint32_t bits) {
  float value;
  memcpy(&value, &bits, sizeof value);
  return value;
}

// The lambda is called on the spot, and its result merely gives the variable something to hold.
// Since nothing reads that variable, maybe_unused keeps the compiler from warning about it.
[[maybe_unused]] const bool g_registered = [] {
  // The call requests succeed for the session they name.
  vyxstandin::RegisterSessionAnswer<CallSessionId>(203);
  vyxstandin::RegisterSessionAnswer<CallSessionId>(204);
  vyxstandin::RegisterSessionAnswer<CallSessionId>(219);
  vyxstandin::RegisterSessionAnswer<CallSessionId>(220);
  // The record type now varies with the request: 206, 216, 217 and 221 have one each, while the
  // four above share CallSessionId. A type has to stay paired with its number when entries are
  // added or moved.
  vyxstandin::RegisterSessionAnswer<CallUpdateData>(206);
  vyxstandin::RegisterSessionAnswer<ModifyCallTypeData>(216);
  vyxstandin::RegisterSessionAnswer<ReplyModifyCallType>(217);
  vyxstandin::RegisterSessionAnswer<RejectModifyCallType>(221);
  // These go by number alone, with no record type from which a session could be taken.
  vyxstandin::RegisterGeneralAnswers({207, 223, 225, 226, 229});

  vyxtest::RegisterNotifySample(10011, [](const std::vector<std::string>&) {
    // After the session come unread (0x7a11), the old type 1 and the new type 2. The id is written
    // out, not drawn, and has to match the number registered above.
    return std::make_unique<ModifyCallCnfmData>(10011, Number(0x1011), Number(0x7a11), Number(1), Number(2));
  });
  vyxtest::RegisterNotifySample(10014, [](const std::vector<std::string>&) {
    return std::make_unique<ModifyVideoEventData>(10014, Number(0x1014), Number(3), Flag(true));
  });
  vyxtest::RegisterNotifySample(10015, [](const std::vector<std::string>&) {
    return std::make_unique<VideoEventData>(10015, Number(0x1015), Number(6));
  });
  vyxtest::RegisterNotifySample(10021, [](const std::vector<std::string>&) {
    // This record carries no session: the numbers are event 9, volume 10, duration 160 and end bit
    // 1.
    return std::make_unique<DtmfEventData>(10021, Number(9), Number(10), Number(160), Number(1));
  });
  // Bit patterns that a conversion would change: a signalling NaN with a payload (a trip through a double
  // quiets it) and a negative fraction (a trip through an integer truncates it).
  vyxtest::RegisterNotifySample(10022, [](const std::vector<std::string>&) {
    // The loss rate gets the NaN and the jitter the negative fraction. Both are drawn as unsigned
    // patterns and become floats last, so the draw itself works on integers. In 0x7fa00005 the
    // exponent bits are all set and the top fraction bit is clear, which is what makes the NaN
    // signalling.
    return std::make_unique<RtpLossRateData>(10022, Number(5000), FloatOfBits(vyxsample::NumberAs(0x7fa00005u)),
                                             FloatOfBits(vyxsample::NumberAs(0xc0490fdbu)));
  });
  return true;
}();

}  // namespace
