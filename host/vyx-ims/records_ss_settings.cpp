// The stand-in's side of the supplementary-service settings and their support: the records, the answers to
// requests 306 to 309, 311 to 313, 315 and 316, and a sample of notifications 10018 and 10019.
#include <cerrno>
#include <cstdlib>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/vyx-ims/sample_source.h"
#include "host/vyx-ims/stand_in.h"
#include "stack/ss_settings.h"
#include "vyx_test.h"

SSSetDivInfo::SSSetDivInfo(int recordId, bool activation_, int noReplyTimer_, std::string ruleId_, int cfType_,
                           std::list<SS_FORWARD_TO> fwdElms_, const std::string& target_, SS_Media media_,
                           std::string impu_, bool deleteRule_)
    : ImsData(recordId), activation(activation_), noReplyTimer(noReplyTimer_), ruleId(std::move(ruleId_)),
      cfType(cfType_), fwdElms(std::move(fwdElms_)), target(target_), media(media_), impu(std::move(impu_)),
      deleteRule(deleteRule_) {}
SSSetDivInfo::~SSSetDivInfo() {}

// activation_ and allow_ are both bool and set different members; ruleId_, impu_ and sibTarget_
// are all strings, so a swap among them compiles.
SSSetBarrInfo::SSSetBarrInfo(int recordId, bool activation_, std::string ruleId_, int cbType_, SS_Media media_,
                             bool allow_, std::string impu_, std::string sibTarget_)
    : ImsData(recordId), activation(activation_), ruleId(std::move(ruleId_)), cbType(cbType_), media(media_),
      allow(allow_), impu(std::move(impu_)), sibTarget(std::move(sibTarget_)) {}
SSSetBarrInfo::~SSSetBarrInfo() {}

SSSetOIRInfo::SSSetOIRInfo(int recordId, bool activation_, std::string impu_)
    : ImsData(recordId), activation(activation_), impu(std::move(impu_)) {}
SSSetOIRInfo::~SSSetOIRInfo() {}

// Same members as SSSetOIRInfo but a type of its own, so a dynamic_cast can tell the two apart.
SSSetCommWaitInfo::SSSetCommWaitInfo(int recordId, bool activation_, std::string impu_)
    : ImsData(recordId), activation(activation_), impu(std::move(impu_)) {}
SSSetCommWaitInfo::~SSSetCommWaitInfo() {}

SSGbaKeyData::SSGbaKeyData(int recordId, const std::string& gbaKey_) : ImsData(recordId), gbaKey(gbaKey_) {}
SSGbaKeyData::~SSGbaKeyData() {}

SSGetDns::SSGetDns(int recordId, std::list<std::string> dnsList_, std::string iface_)
    : ImsData(recordId), dnsList(std::move(dnsList_)), iface(std::move(iface_)) {}
SSGetDns::~SSGetDns() {}

XCapMessageData::XCapMessageData(int recordId, int handle_, int direction_, const std::string& message_)
    : ImsData(recordId), handle(handle_), direction(direction_), message(message_) {}
XCapMessageData::~XCapMessageData() {}

SSGenKeyData::SSGenKeyData(int recordId, const std::string& gbaType_, const std::string& ck_,
                           const std::string& ik_, const std::string& nonce_, const std::string& lifetime_,
                           const std::string& btid_)
    : ImsData(recordId), gbaType(gbaType_), ck(ck_), ik(ik_), nonce(nonce_), lifetime(lifetime_), btid(btid_) {}
SSGenKeyData::~SSGenKeyData() {}

namespace {

using vyxsample::Number;
using vyxsample::Text;

// The optional first argument of the 10018 sample: the length of the XCAP text in bytes (0 to 1 MiB).
bool TextSize(const std::vector<std::string>& args, long* size) {
  *size = -1;
  // No argument is valid: -1 stays in place and tells the caller to keep the sample text at its
  // own length.
  if (args.empty()) return true;
  char* end = nullptr;
  // strtol sets errno on overflow but never clears it, so an old ERANGE would make a good number
  // fail.
  errno = 0;
  *size = strtol(args[0].c_str(), &end, 10);
  // The end checks refuse "", "abc" and "12k"; the range check takes 1048576 and refuses 1048577.
  // It also refuses "-1", so a given size cannot pass for the absent one. After false, *size may
  // hold an unusable number.
  return errno == 0 && end != args[0].c_str() && *end == '\0' && *size >= 0 && *size <= (1L << 20);
}

[[maybe_unused]] const bool g_registered = [] {
  vyxstandin::RegisterGeneralAnswers({306, 307, 308, 309, 311, 312, 313, 315, 316});

  // notify 10018 [SIZE]: SIZE, when given, is the length of the XCAP text in bytes.
  vyxtest::RegisterNotifySample(10018, [](const std::vector<std::string>& args) -> std::unique_ptr<ImsData> {
    // Left unset because TextSize writes it on every path.
    long size;
    // A bad size yields no record at all rather than a default sample.
    if (!TextSize(args, &size)) return nullptr;
    std::string text =
        "PUT /simservs.ngn.etsi.org/users/sip:sample@ims.invalid/simservs.xml HTTP/1.1\r\n"
        "Content-Type: application/simservs+xml\r\n\r\n<simservs/>";
    // Cuts or pads the text: 10 leaves "PUT /simse", 0 leaves nothing, and a size above the
    // original length adds x characters at the end.
    if (size >= 0) text.resize(static_cast<size_t>(size), 'x');
    return std::make_unique<XCapMessageData>(10018, Number(0x1018), Number(1), Text(text));
  });

  vyxtest::RegisterNotifySample(10019, [](const std::vector<std::string>&) {
    // Each of the six texts is different, so a client that mixes up two fields shows it.
    return std::make_unique<SSGenKeyData>(10019, Text("gba-me-sample"), Text("ck-sample-10019"),
                                          Text("ik-sample-10019"), Text("bm9uY2Utc2FtcGxlLTEwMDE5"),
                                          Text("lifetime-2027-01-01T00:00:00Z"), Text("btid-sample@bsf.ims.invalid"));
  });
  return true;
}();

}  // namespace
