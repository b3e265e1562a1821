// Request 102: every field of the user-agent profile and of its media configuration reaches its own slot of
// the stack's UAProfileData, absent fields give the schema's defaults, and the password reaches no log line.
#include <android/log.h>
#include <gtest/gtest.h>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include <climits>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "stack/user_agent.h"
#include "tests/support/secret_rows.h"
#include "tests/support/stack_fixture.h"
#include "tests/support/wire.h"

namespace {

using wire::Len;
using wire::Var;
using wire::Varint;

using Creation = imsCommonStruc::Request_RequestUACreation;
using Media = imsCommonStruc::Request_RequestUACreation_MediaConfig;

// Every slot of a record, read as text, by name: "ctor 05" is the fifth constructor argument, "timer 03" the
// third argument of SetTimer, "media 16" the sixteenth of SetMediaConfig; "id", "reserved" and the two call
// counts complete it.
using Slots = std::map<std::string, std::string>;

// The overload follows the declared type of the member, so a flag reads "true" and never "1", and
// an int that stands where a bool belongs shows up as a difference.
std::string Text(bool value) { return value ? "true" : "false"; }
std::string Text(int value) { return std::to_string(value); }
// Kept apart from the int overload so that a large unsigned value stays positive: 0xf0000069 reads
// "4026531945" here but would be negative as an int.
std::string Text(unsigned int value) { return std::to_string(value); }
// The quotes make an empty string visible as '' and keep the text '1' apart from the number 1.
std::string Text(const std::string& value) { return "'" + value + "'"; }
template <typename T>
std::string Text(const std::vector<T>& values) {
  // Elements keep their order and their duplicates, and an empty vector reads "[]". The template
  // must stay below the scalar overloads: int and std::string bring no lookup into this namespace,
  // so an overload declared later would not be found for them.
  std::string text = "[";
  for (size_t i = 0; i < values.size(); ++i) text += (i == 0 ? "" : ", ") + Text(values[i]);
  return text + "]";
}

// Hides the member's type behind a function that returns text, so that ints, flags, strings and
// lists can stand in one list and be compared in one way.
struct Slot {
  std::string name;
  std::function<std::string(const UAProfileData&)> read;
  std::string zero;  // the reading of a value-initialised member
};

// T is deduced from the member pointer, which settles both readings: T() gives "0", "false", "''"
// or "[]". If a member changes its type, its readings follow without a change to the table.
template <typename T>
Slot MemberSlot(std::string name, T UAProfileData::*member) {
  // The lambda holds the member pointer and no record, so a slot can read any record it is given.
  return {std::move(name), [member](const UAProfileData& record) { return Text(record.*member); }, Text(T())};
}

// The argument slots: the stand-in keeps each argument in the member named after it.
const std::vector<Slot>& ArgumentSlots() {
  // The numbers follow the argument order, while the members are found by name. There are 129
  // slots: 51 of the constructor, 15 timers and 63 media values. The constructor's start at 02;
  // the id is read apart, in Read. Two names swapped here would still compile when their types
  // match, so check a change against the order of the arguments. Note that "timer 03" is timer4.
  static const std::vector<Slot> slots = {
      MemberSlot("ctor 02", &UAProfileData::profileId),
      MemberSlot("ctor 03", &UAProfileData::interfaceName),
      MemberSlot("ctor 04", &UAProfileData::netId),
      MemberSlot("ctor 05", &UAProfileData::pdn),
      MemberSlot("ctor 06", &UAProfileData::impu),
      MemberSlot("ctor 07", &UAProfileData::impi),
      MemberSlot("ctor 08", &UAProfileData::password),
      MemberSlot("ctor 09", &UAProfileData::domain),
      MemberSlot("ctor 10", &UAProfileData::isSipOutbound),
      MemberSlot("ctor 11", &UAProfileData::qParam),
      MemberSlot("ctor 12", &UAProfileData::transType),
      MemberSlot("ctor 13", &UAProfileData::isEmergencySupport),
      MemberSlot("ctor 14", &UAProfileData::isIpsec),
      MemberSlot("ctor 15", &UAProfileData::isSipCompactHeader),
      MemberSlot("ctor 16", &UAProfileData::encrAlg),
      MemberSlot("ctor 17", &UAProfileData::authAlg),
      MemberSlot("ctor 18", &UAProfileData::registerAlgo),
      MemberSlot("ctor 19", &UAProfileData::prefId),
      MemberSlot("ctor 20", &UAProfileData::remoteUriType),
      MemberSlot("ctor 21", &UAProfileData::isPrecondEnabled),
      MemberSlot("ctor 22", &UAProfileData::isPrecondInitialSendrecv),
      MemberSlot("ctor 23", &UAProfileData::sessionExpires),
      MemberSlot("ctor 24", &UAProfileData::minse),
      MemberSlot("ctor 25", &UAProfileData::sessionRefresher),
      MemberSlot("ctor 26", &UAProfileData::mno),
      MemberSlot("ctor 27", &UAProfileData::userAgent),
      MemberSlot("ctor 28", &UAProfileData::displayName),
      MemberSlot("ctor 29", &UAProfileData::contactDisplayName),
      MemberSlot("ctor 30", &UAProfileData::instanceId),
      MemberSlot("ctor 31", &UAProfileData::realm),
      MemberSlot("ctor 32", &UAProfileData::imMsgTech),
      MemberSlot("ctor 33", &UAProfileData::isSoftphoneEnabled),
      MemberSlot("ctor 34", &UAProfileData::mssSize),
      MemberSlot("ctor 35", &UAProfileData::ringbackTimer),
      MemberSlot("ctor 36", &UAProfileData::ringingTimer),
      MemberSlot("ctor 37", &UAProfileData::sipMobility),
      MemberSlot("ctor 38", &UAProfileData::isEnableGruu),
      MemberSlot("ctor 39", &UAProfileData::audioEngineType),
      MemberSlot("ctor 40", &UAProfileData::curPani),
      MemberSlot("ctor 41", &UAProfileData::isQaxConfigEnabled),
      MemberSlot("ctor 42", &UAProfileData::isGcfConfigEnabled),
      MemberSlot("ctor 43", &UAProfileData::isVqtrServiceEnabled),
      MemberSlot("ctor 44", &UAProfileData::wifiPreConditionEnabled),
      MemberSlot("ctor 45", &UAProfileData::isMsrpBearerUsed),
      MemberSlot("ctor 46", &UAProfileData::subscriberTimer),
      MemberSlot("ctor 47", &UAProfileData::isSubscribeReg),
      MemberSlot("ctor 48", &UAProfileData::useKeepAlive),
      MemberSlot("ctor 49", &UAProfileData::msrpTransType),
      MemberSlot("ctor 50", &UAProfileData::hostname),
      MemberSlot("ctor 51", &UAProfileData::serviceList),
      MemberSlot("ctor 52", &UAProfileData::featureTagList),
      MemberSlot("timer 01", &UAProfileData::timer1),
      MemberSlot("timer 02", &UAProfileData::timer2),
      MemberSlot("timer 03", &UAProfileData::timer4),
      MemberSlot("timer 04", &UAProfileData::timerA),
      MemberSlot("timer 05", &UAProfileData::timerB),
      MemberSlot("timer 06", &UAProfileData::timerC),
      MemberSlot("timer 07", &UAProfileData::timerD),
      MemberSlot("timer 08", &UAProfileData::timerE),
      MemberSlot("timer 09", &UAProfileData::timerF),
      MemberSlot("timer 10", &UAProfileData::timerG),
      MemberSlot("timer 11", &UAProfileData::timerH),
      MemberSlot("timer 12", &UAProfileData::timerI),
      MemberSlot("timer 13", &UAProfileData::timerJ),
      MemberSlot("timer 14", &UAProfileData::timerK),
      MemberSlot("timer 15", &UAProfileData::timerTs),
      MemberSlot("media 01", &UAProfileData::audioPort),
      MemberSlot("media 02", &UAProfileData::isAmrOctecAlign),
      MemberSlot("media 03", &UAProfileData::audioCodec),
      MemberSlot("media 04", &UAProfileData::dtmfMode),
      MemberSlot("media 05", &UAProfileData::audioAs),
      MemberSlot("media 06", &UAProfileData::audioRs),
      MemberSlot("media 07", &UAProfileData::audioRr),
      MemberSlot("media 08", &UAProfileData::amrModeChangeCapability),
      MemberSlot("media 09", &UAProfileData::amrMaxRed),
      MemberSlot("media 10", &UAProfileData::amrMode),
      MemberSlot("media 11", &UAProfileData::amrWbMode),
      MemberSlot("media 12", &UAProfileData::amrPayload),
      MemberSlot("media 13", &UAProfileData::amrbePayload),
      MemberSlot("media 14", &UAProfileData::amrWbPayload),
      MemberSlot("media 15", &UAProfileData::amrbeWbPayload),
      MemberSlot("media 16", &UAProfileData::amrOpenPayload),
      MemberSlot("media 17", &UAProfileData::dtmfPayload),
      MemberSlot("media 18", &UAProfileData::dtmfWbPayload),
      MemberSlot("media 19", &UAProfileData::pTime),
      MemberSlot("media 20", &UAProfileData::maxTime),
      MemberSlot("media 21", &UAProfileData::videoCodec),
      MemberSlot("media 22", &UAProfileData::videoPort),
      MemberSlot("media 23", &UAProfileData::frameRate),
      MemberSlot("media 24", &UAProfileData::displayFormat),
      MemberSlot("media 25", &UAProfileData::packetizationMode),
      MemberSlot("media 26", &UAProfileData::h264VgaPayload),
      MemberSlot("media 27", &UAProfileData::h264VgalPayload),
      MemberSlot("media 28", &UAProfileData::h264QvgaPayload),
      MemberSlot("media 29", &UAProfileData::h264QvgalPayload),
      MemberSlot("media 30", &UAProfileData::h264CifPayload),
      MemberSlot("media 31", &UAProfileData::h264CiflPayload),
      MemberSlot("media 32", &UAProfileData::h263QcifPayload),
      MemberSlot("media 33", &UAProfileData::videoAs),
      MemberSlot("media 34", &UAProfileData::videoRs),
      MemberSlot("media 35", &UAProfileData::videoRr),
      MemberSlot("media 36", &UAProfileData::audioAvpf),
      MemberSlot("media 37", &UAProfileData::audioSrtp),
      MemberSlot("media 38", &UAProfileData::videoAvpf),
      MemberSlot("media 39", &UAProfileData::videoSrtp),
      MemberSlot("media 40", &UAProfileData::videoCapabilities),
      MemberSlot("media 41", &UAProfileData::enableScr),
      MemberSlot("media 42", &UAProfileData::rtpTimeout),
      MemberSlot("media 43", &UAProfileData::rtcpTimeout),
      MemberSlot("media 44", &UAProfileData::audioRtcpXr),
      MemberSlot("media 45", &UAProfileData::videoRtcpXr),
      MemberSlot("media 46", &UAProfileData::enableEvsCodec),
      MemberSlot("media 47", &UAProfileData::evsDiscontinuousTransmission),
      MemberSlot("media 48", &UAProfileData::evsDtxRecv),
      MemberSlot("media 49", &UAProfileData::evsHeaderFull),
      MemberSlot("media 50", &UAProfileData::evsModeSwitch),
      MemberSlot("media 51", &UAProfileData::evsChannelSend),
      MemberSlot("media 52", &UAProfileData::evsChannelRecv),
      MemberSlot("media 53", &UAProfileData::evsChannelAwareReceive),
      MemberSlot("media 54", &UAProfileData::evsCodecModeRequest),
      MemberSlot("media 55", &UAProfileData::evsBitRateSend),
      MemberSlot("media 56", &UAProfileData::evsBitRateReceive),
      MemberSlot("media 57", &UAProfileData::evsBandwidthSend),
      MemberSlot("media 58", &UAProfileData::evsBandwidthReceive),
      MemberSlot("media 59", &UAProfileData::evsPayload),
      MemberSlot("media 60", &UAProfileData::evsDefaultBandwidth),
      MemberSlot("media 61", &UAProfileData::evsDefaultBitrate),
      MemberSlot("media 62", &UAProfileData::enableRtcpOnActiveCall),
      MemberSlot("media 63", &UAProfileData::enableAvSync),
  };
  return slots;
}

Slots Read(const UAProfileData& record) {
  // These four are no argument slots and have no row in the field tables; their expected values
  // come from Defaults. The two counts show how often each setter ran, which the argument values
  // alone cannot tell.
  Slots slots = {{"id", Text(record.GetId())},
                 {"reserved", Text(record.reserved)},
                 {"SetTimer calls", Text(record.setTimerCalls)},
                 {"SetMediaConfig calls", Text(record.setMediaConfigCalls)}};
  for (const Slot& slot : ArgumentSlots()) slots[slot.name] = slot.read(record);
  return slots;
}

// What a request 102 without a single field gives the stack: zero, false or empty everywhere but the three
// non-zero defaults of the schema, and the timers set once.
Slots Defaults(int mediaConfigCalls) {
  // The caller says whether SetMediaConfig is expected, 1 when the request has a MediaConfig and 0
  // when it has none. The media slots are expected to read zero either way, so only the count
  // tells an empty MediaConfig from a missing one.
  Slots slots = {{"id", "102"},
                 {"reserved", "-1"},
                 {"SetTimer calls", "1"},
                 {"SetMediaConfig calls", Text(mediaConfigCalls)}};
  // Fills each argument slot first. The three assignments below must come after this loop, which
  // would otherwise put their zeros back.
  for (const Slot& slot : ArgumentSlots()) slots[slot.name] = slot.zero;
  slots["ctor 21"] = "true";  // IsPrecondEnabled
  slots["ctor 23"] = "-1";    // SessionExpires
  slots["ctor 24"] = "90";    // Minse
  return slots;
}

// One line per slot whose reading differs; empty when the two agree.
std::string Differences(const Slots& actual, const Slots& expected) {
  // Compares in two passes, so that a slot missing on either side is reported as well. The tests
  // compare the result with "", and a failure then prints only the slots that differ, not all of
  // them.
  std::string lines;
  for (const auto& [name, value] : expected) {
    auto it = actual.find(name);
    // A name that the record does not have reads "(missing)", so a mistyped slot name in an
    // expectation fails instead of passing unnoticed.
    std::string got = it == actual.end() ? "(missing)" : it->second;
    // A lost default would give, for example, the line "ctor 23: 0, expected -1".
    if (got != value) lines += name + ": " + got + ", expected " + value + "\n";
  }
  for (const auto& [name, value] : actual) {
    // Values present on both sides were compared in the first pass; this one looks only for names
    // that the expectation lacks.
    if (expected.count(name) == 0) lines += name + ": " + value + ", not expected\n";
  }
  return lines;
}

// The field numbers present in a serialised message.
std::set<int> FieldNumbers(const std::string& bytes) {
  using google::protobuf::internal::WireFormatLite;
  // The stream reads the caller's bytes in place, so the string must outlive it, which it does
  // within this function.
  google::protobuf::io::CodedInputStream input(reinterpret_cast<const uint8_t*>(bytes.data()),
                                               static_cast<int>(bytes.size()));
  std::set<int> numbers;
  // ReadTag returns 0 at the end of the input, which ends the loop.
  while (uint32_t tag = input.ReadTag()) {
    // The field number is the tag without its lowest three bits, which hold the wire type: field
    // 30 as a varint has the tag 240, and 240 >> 3 is 30. The set keeps a number once however
    // often the field repeats, so three ServiceList entries give a single 64.
    numbers.insert(WireFormatLite::GetTagFieldNumber(tag));
    // Steps over the value by its wire type. A nested message is skipped as a whole, so
    // MediaConfig appears as 58 and its own fields do not appear. Malformed bytes end the scan
    // with the numbers found so far.
    if (!WireFormatLite::SkipField(&input, tag)) break;
  }
  return numbers;
}

// Both ends are included. Numbers(1, 69, {18, 19}) holds 67 numbers: 1 to 17 and 20 to 69.
std::set<int> Numbers(int first, int last, std::set<int> gaps = {}) {
  std::set<int> numbers;
  for (int n = first; n <= last; ++n) {
    if (gaps.count(n) == 0) numbers.insert(n);
  }
  return numbers;
}

// One field of the request: the value it is given and the slot that value must land in. Numbers are distinct
// across both tables, strings carry their field number; uint32 values above 2^31 that land in int arguments
// read back as the same 32 bits.
template <typename Message>
struct FieldRow {
  // Used only in traces and failure messages; the field itself is chosen by the setter.
  const char* field;
  const char* slot;  // null: the field is passed nowhere and changes nothing
  // A plain function pointer, so the lambdas in the tables can capture nothing and each row
  // carries its own literal value.
  void (*set)(Message&);
  std::string expected;  // the slot's reading
};

// There are 74 rows, one for each field number from 1 to 75 except 58, the MediaConfig, which has
// its own table. Eight of them go nowhere, and the other 66 fill the 51 constructor slots and the
// 15 timers. Similar names differ here: IsSubscribeRegEvent and IsKeepAlive go nowhere, while
// IsSubscribeReg and UseKeepAlive have slots. IsPrecondEnabled is set to false because its default
// is true, and a row must change its slot to prove anything.
const std::vector<FieldRow<Creation>> kCreationRows = {
    {"Interface", "ctor 03", [](Creation& c) { c.set_interface("interface-c1"); }, "'interface-c1'"},
    {"Pdn", "ctor 05", [](Creation& c) { c.set_pdn("pdn-c2"); }, "'pdn-c2'"},
    {"Impu", "ctor 06",
     [](Creation& c) { c.set_impu("sip:impu-c3@ims.example"); }, "'sip:impu-c3@ims.example'"},
    {"Impi", "ctor 07", [](Creation& c) { c.set_impi("impi-c4"); }, "'impi-c4'"},
    {"Domain", "ctor 09", [](Creation& c) { c.set_domain("domain-c5"); }, "'domain-c5'"},
    {"IsSipOutbound", "ctor 10", [](Creation& c) { c.set_issipoutbound(true); }, "true"},
    {"QParam", "ctor 11", [](Creation& c) { c.set_qparam(0x80000007u); }, "-2147483641"},
    {"TransType", "ctor 12", [](Creation& c) { c.set_transtype("transtype-c8"); }, "'transtype-c8'"},
    {"IsEmergencySupport", "ctor 13", [](Creation& c) { c.set_isemergencysupport(true); }, "true"},
    {"IsIpsec", "ctor 14", [](Creation& c) { c.set_isipsec(true); }, "true"},
    {"RegisterAlgo", "ctor 18",
     [](Creation& c) { c.set_registeralgo("registeral-c11"); }, "'registeral-c11'"},
    {"PrefId", "ctor 19", [](Creation& c) { c.set_prefid("prefid-c12"); }, "'prefid-c12'"},
    {"RemoteUriType", "ctor 20",
     [](Creation& c) { c.set_remoteuritype("remoteurit-c13"); }, "'remoteurit-c13'"},
    {"AuthName", nullptr, [](Creation& c) { c.set_authname("authname-c14"); }, "'authname-c14'"},
    {"Password", "ctor 08", [](Creation& c) { c.set_password("password-c15"); }, "'password-c15'"},
    {"EncrAlg", "ctor 16", [](Creation& c) { c.set_encralg("encralg-c16"); }, "'encralg-c16'"},
    {"AuthAlg", "ctor 17", [](Creation& c) { c.set_authalg("authalg-c17"); }, "'authalg-c17'"},
    {"Regdomain", nullptr, [](Creation& c) { c.set_regdomain("regdomain-c18"); }, "'regdomain-c18'"},
    {"Realm", "ctor 31", [](Creation& c) { c.set_realm("realm-c19"); }, "'realm-c19'"},
    {"IsSipCompactHeader", "ctor 15", [](Creation& c) { c.set_issipcompactheader(true); }, "true"},
    {"IsSigComp", nullptr, [](Creation& c) { c.set_issigcomp(true); }, "true"},
    {"SecureClientPort", nullptr, [](Creation& c) { c.set_secureclientport(22022u); }, "22022"},
    {"SecureServerPort", nullptr, [](Creation& c) { c.set_secureserverport(23023u); }, "23023"},
    {"SelfPort", nullptr, [](Creation& c) { c.set_selfport(24024u); }, "24024"},
    {"IsSubscribeRegEvent", nullptr, [](Creation& c) { c.set_issubscriberegevent(true); }, "true"},
    {"UserAgent", "ctor 27", [](Creation& c) { c.set_useragent("useragent-c26"); }, "'useragent-c26'"},
    {"IsKeepAlive", nullptr, [](Creation& c) { c.set_iskeepalive(true); }, "true"},
    {"IsPrecondEnabled", "ctor 21", [](Creation& c) { c.set_isprecondenabled(false); }, "false"},
    {"IsPrecondInitialSendrecv", "ctor 22",
     [](Creation& c) { c.set_isprecondinitialsendrecv(true); }, "true"},
    {"SessionExpires", "ctor 23", [](Creation& c) { c.set_sessionexpires(1800); }, "1800"},
    {"SessionRefresher", "ctor 25",
     [](Creation& c) { c.set_sessionrefresher("sessionref-c31"); }, "'sessionref-c31'"},
    {"Mno", "ctor 26", [](Creation& c) { c.set_mno(imsCommonStruc::MNO_105); }, "105"},
    {"DisplayName", "ctor 28", [](Creation& c) { c.set_displayname("displaynam-c33"); }, "'displaynam-c33'"},
    {"ContactDisplayName", "ctor 29",
     [](Creation& c) { c.set_contactdisplayname("contactdis-c34"); }, "'contactdis-c34'"},
    {"InstanceId", "ctor 30", [](Creation& c) { c.set_instanceid("instanceid-c35"); }, "'instanceid-c35'"},
    {"ImMsgTech", "ctor 32", [](Creation& c) { c.set_immsgtech("immsgtech-c36"); }, "'immsgtech-c36'"},
    {"Timer1", "timer 01", [](Creation& c) { c.set_timer1(37037u); }, "37037"},
    {"Timer2", "timer 02", [](Creation& c) { c.set_timer2(38038u); }, "38038"},
    {"Timer4", "timer 03", [](Creation& c) { c.set_timer4(39039u); }, "39039"},
    {"TimerA", "timer 04", [](Creation& c) { c.set_timera(40040u); }, "40040"},
    {"TimerB", "timer 05", [](Creation& c) { c.set_timerb(41041u); }, "41041"},
    {"TimerC", "timer 06", [](Creation& c) { c.set_timerc(42042u); }, "42042"},
    {"TimerD", "timer 07", [](Creation& c) { c.set_timerd(43043u); }, "43043"},
    {"TimerE", "timer 08", [](Creation& c) { c.set_timere(44044u); }, "44044"},
    {"TimerF", "timer 09", [](Creation& c) { c.set_timerf(45045u); }, "45045"},
    {"TimerG", "timer 10", [](Creation& c) { c.set_timerg(46046u); }, "46046"},
    {"TimerH", "timer 11", [](Creation& c) { c.set_timerh(47047u); }, "47047"},
    {"TimerI", "timer 12", [](Creation& c) { c.set_timeri(48048u); }, "48048"},
    {"TimerJ", "timer 13", [](Creation& c) { c.set_timerj(49049u); }, "49049"},
    {"TimerK", "timer 14", [](Creation& c) { c.set_timerk(50050u); }, "50050"},
    {"IsSoftphoneEnabled", "ctor 33", [](Creation& c) { c.set_issoftphoneenabled(true); }, "true"},
    {"MssSize", "ctor 34", [](Creation& c) { c.set_msssize(0xffffff52u); }, "-174"},
    {"SipMobility", "ctor 37", [](Creation& c) { c.set_sipmobility(53053u); }, "53053"},
    {"Minse", "ctor 24", [](Creation& c) { c.set_minse(54054u); }, "54054"},
    {"RingbackTimer", "ctor 35", [](Creation& c) { c.set_ringbacktimer(55055u); }, "55055"},
    {"RingingTimer", "ctor 36", [](Creation& c) { c.set_ringingtimer(56056u); }, "56056"},
    {"IsEnableGruu", "ctor 38", [](Creation& c) { c.set_isenablegruu(true); }, "true"},
    {"AudioEngineType", "ctor 39", [](Creation& c) { c.set_audioenginetype(59059u); }, "59059"},
    {"CurPani", "ctor 40", [](Creation& c) { c.set_curpani("curpani-c60"); }, "'curpani-c60'"},
    {"NetId", "ctor 04", [](Creation& c) { c.set_netid(61061u); }, "61061"},
    {"IsQaxConfigEnabled", "ctor 41", [](Creation& c) { c.set_isqaxconfigenabled(true); }, "true"},
    {"IsGcfConfigEnabled", "ctor 42", [](Creation& c) { c.set_isgcfconfigenabled(true); }, "true"},
    {"ServiceList", "ctor 51",
     [](Creation& c) {
       // The order is neither ascending nor free of repeats, so a handler that sorted the list or
       // dropped duplicates would fail.
       for (const char* service : {"svc-c64b", "svc-c64a", "svc-c64b"}) c.add_servicelist(service);
     },
     "['svc-c64b', 'svc-c64a', 'svc-c64b']"},
    {"FeatureTagList", "ctor 52",
     [](Creation& c) {
       // The repeated 34 and the final 0 show that neither duplicates nor a zero tag may be
       // dropped on the way.
       for (auto tag : {imsCommonStruc::FEATURE_TAG_34, imsCommonStruc::FEATURE_TAG_6,
                        imsCommonStruc::FEATURE_TAG_34, imsCommonStruc::FEATURE_TAG_0}) {
         c.add_featuretaglist(tag);
       }
     },
     "[34, 6, 34, 0]"},
    {"IsVqtrServiceEnabled", "ctor 43", [](Creation& c) { c.set_isvqtrserviceenabled(true); }, "true"},
    {"ProfileId", "ctor 02", [](Creation& c) { c.set_profileid(0xc0000067u); }, "-1073741721"},
    {"WifiPreConditionEnabled", "ctor 44", [](Creation& c) { c.set_wifipreconditionenabled(true); }, "true"},
    {"TimerTs", "timer 15", [](Creation& c) { c.set_timerts(0xf0000069u); }, "4026531945"},
    {"IsMsrpBearerUsed", "ctor 45", [](Creation& c) { c.set_ismsrpbearerused(true); }, "true"},
    {"SubscriberTimer", "ctor 46", [](Creation& c) { c.set_subscribertimer(71071u); }, "71071"},
    {"IsSubscribeReg", "ctor 47", [](Creation& c) { c.set_issubscribereg(true); }, "true"},
    {"UseKeepAlive", "ctor 48", [](Creation& c) { c.set_usekeepalive(true); }, "true"},
    {"MsrpTransType", "ctor 49",
     [](Creation& c) { c.set_msrptranstype("msrptranst-c74"); }, "'msrptranst-c74'"},
    {"Hostname", "ctor 50", [](Creation& c) { c.set_hostname("hostname-c75"); }, "'hostname-c75'"},
};

// The 67 rows are the 63 media slots and four strength tags that go nowhere. Most plain numbers
// are 500 plus the field number, so AudioPort is 501 and PTime, field 20, is 520. RtpTimeout and
// EvsPayload use values above 2^31 instead: 0xffff0562 is 64158 below 2^32 and so reads -64158.
// The arguments do not follow the field order, as AmrOpenPayload near the end of the table fills
// "media 16".
const std::vector<FieldRow<Media>> kMediaRows = {
    {"AudioPort", "media 01", [](Media& m) { m.set_audioport(501u); }, "501"},
    {"IsAmrOctecAlign", "media 02", [](Media& m) { m.set_isamroctecalign(true); }, "true"},
    {"AudioCodec", "media 03", [](Media& m) { m.set_audiocodec("audiocodec-m3"); }, "'audiocodec-m3'"},
    {"DtmfMode", "media 04", [](Media& m) { m.set_dtmfmode(504u); }, "504"},
    {"AudioAs", "media 05", [](Media& m) { m.set_audioas("audioas-m5"); }, "'audioas-m5'"},
    {"AudioRs", "media 06", [](Media& m) { m.set_audiors("audiors-m6"); }, "'audiors-m6'"},
    {"AudioRr", "media 07", [](Media& m) { m.set_audiorr("audiorr-m7"); }, "'audiorr-m7'"},
    {"AmrModeChangeCapability", "media 08",
     [](Media& m) { m.set_amrmodechangecapability("amrmodecha-m8"); }, "'amrmodecha-m8'"},
    {"AmrMaxRed", "media 09", [](Media& m) { m.set_amrmaxred("amrmaxred-m9"); }, "'amrmaxred-m9'"},
    {"AmrMode", "media 10", [](Media& m) { m.set_amrmode("amrmode-m10"); }, "'amrmode-m10'"},
    {"AmrWbMode", "media 11", [](Media& m) { m.set_amrwbmode("amrwbmode-m11"); }, "'amrwbmode-m11'"},
    {"AmrPayload", "media 12", [](Media& m) { m.set_amrpayload(512u); }, "512"},
    {"AmrbePayload", "media 13", [](Media& m) { m.set_amrbepayload(513u); }, "513"},
    {"AmrWbPayload", "media 14", [](Media& m) { m.set_amrwbpayload(514u); }, "514"},
    {"AmrbeWbPayload", "media 15", [](Media& m) { m.set_amrbewbpayload(515u); }, "515"},
    {"DtmfPayload", "media 17", [](Media& m) { m.set_dtmfpayload(516u); }, "516"},
    {"DtmfWbPayload", "media 18", [](Media& m) { m.set_dtmfwbpayload(517u); }, "517"},
    {"PTime", "media 19", [](Media& m) { m.set_ptime(520u); }, "520"},
    {"MaxTime", "media 20", [](Media& m) { m.set_maxtime(521u); }, "521"},
    {"VideoCodec", "media 21", [](Media& m) { m.set_videocodec("videocodec-m22"); }, "'videocodec-m22'"},
    {"VideoPort", "media 22", [](Media& m) { m.set_videoport(523u); }, "523"},
    {"FrameRate", "media 23", [](Media& m) { m.set_framerate(524u); }, "524"},
    {"DisplayFormat", "media 24",
     [](Media& m) { m.set_displayformat("displayfor-m25"); }, "'displayfor-m25'"},
    {"PacketizationMode", "media 25",
     [](Media& m) { m.set_packetizationmode("packetizat-m26"); }, "'packetizat-m26'"},
    {"H264VgaPayload", "media 26", [](Media& m) { m.set_h264vgapayload(527u); }, "527"},
    {"H264VgalPayload", "media 27", [](Media& m) { m.set_h264vgalpayload(528u); }, "528"},
    {"H264QvgaPayload", "media 28", [](Media& m) { m.set_h264qvgapayload(529u); }, "529"},
    {"H264QvgalPayload", "media 29", [](Media& m) { m.set_h264qvgalpayload(530u); }, "530"},
    {"VideoAs", "media 33", [](Media& m) { m.set_videoas(531u); }, "531"},
    {"VideoRs", "media 34", [](Media& m) { m.set_videors(532u); }, "532"},
    {"VideoRr", "media 35", [](Media& m) { m.set_videorr(533u); }, "533"},
    {"LocalSendStrengthtag", nullptr,
     [](Media& m) { m.set_localsendstrengthtag(imsCommonStruc::STRENGTH_TAG_1); }, ""},
    {"LocalReceivedStrengthtag", nullptr,
     [](Media& m) { m.set_localreceivedstrengthtag(imsCommonStruc::STRENGTH_TAG_1); }, ""},
    {"RemoteSendStrengthtag", nullptr,
     [](Media& m) { m.set_remotesendstrengthtag(imsCommonStruc::STRENGTH_TAG_1); }, ""},
    {"RemoteReceivedStrengthtag", nullptr,
     [](Media& m) { m.set_remotereceivedstrengthtag(imsCommonStruc::STRENGTH_TAG_1); }, ""},
    {"AudioAvpf", "media 36", [](Media& m) { m.set_audioavpf(true); }, "true"},
    {"AudioSrtp", "media 37", [](Media& m) { m.set_audiosrtp(true); }, "true"},
    {"VideoAvpf", "media 38", [](Media& m) { m.set_videoavpf(true); }, "true"},
    {"VideoSrtp", "media 39", [](Media& m) { m.set_videosrtp(true); }, "true"},
    {"VideoCapabilities", "media 40", [](Media& m) { m.set_videocapabilities(true); }, "true"},
    {"EnableScr", "media 41", [](Media& m) { m.set_enablescr(true); }, "true"},
    {"RtpTimeout", "media 42", [](Media& m) { m.set_rtptimeout(0x80000544u); }, "-2147482300"},
    {"RtcpTimeout", "media 43", [](Media& m) { m.set_rtcptimeout(545u); }, "545"},
    {"H263QcifPayload", "media 32", [](Media& m) { m.set_h263qcifpayload(546u); }, "546"},
    {"AudioRtcpXr", "media 44", [](Media& m) { m.set_audiortcpxr(true); }, "true"},
    {"VideoRtcpXr", "media 45", [](Media& m) { m.set_videortcpxr(true); }, "true"},
    {"EnableEvsCodec", "media 46", [](Media& m) { m.set_enableevscodec(true); }, "true"},
    {"EvsDiscontinuousTransmission", "media 47",
     [](Media& m) { m.set_evsdiscontinuoustransmission("evsdiscont-m50"); }, "'evsdiscont-m50'"},
    {"EvsDtxRecv", "media 48", [](Media& m) { m.set_evsdtxrecv("evsdtxrecv-m51"); }, "'evsdtxrecv-m51'"},
    {"EvsHeaderFull", "media 49",
     [](Media& m) { m.set_evsheaderfull("evsheaderf-m52"); }, "'evsheaderf-m52'"},
    {"EvsModeSwitch", "media 50",
     [](Media& m) { m.set_evsmodeswitch("evsmodeswi-m53"); }, "'evsmodeswi-m53'"},
    {"EvsChannelSend", "media 51",
     [](Media& m) { m.set_evschannelsend("evschannel-m54"); }, "'evschannel-m54'"},
    {"EvsChannelRecv", "media 52",
     [](Media& m) { m.set_evschannelrecv("evschannel-m55"); }, "'evschannel-m55'"},
    {"EvsChannelAwareReceive", "media 53",
     [](Media& m) { m.set_evschannelawarereceive("evschannel-m56"); }, "'evschannel-m56'"},
    {"EvsCodecModeRequest", "media 54",
     [](Media& m) { m.set_evscodecmoderequest("evscodecmo-m57"); }, "'evscodecmo-m57'"},
    {"EvsBitRateSend", "media 55",
     [](Media& m) { m.set_evsbitratesend("evsbitrate-m58"); }, "'evsbitrate-m58'"},
    {"EvsBitRateReceive", "media 56",
     [](Media& m) { m.set_evsbitratereceive("evsbitrate-m59"); }, "'evsbitrate-m59'"},
    {"EvsBandwidthSend", "media 57",
     [](Media& m) { m.set_evsbandwidthsend("evsbandwid-m60"); }, "'evsbandwid-m60'"},
    {"EvsBandwidthReceive", "media 58",
     [](Media& m) { m.set_evsbandwidthreceive("evsbandwid-m61"); }, "'evsbandwid-m61'"},
    {"EvsPayload", "media 59", [](Media& m) { m.set_evspayload(0xffff0562u); }, "-64158"},
    {"EvsDefaultBandwidth", "media 60",
     [](Media& m) { m.set_evsdefaultbandwidth("evsdefault-m63"); }, "'evsdefault-m63'"},
    {"EvsDefaultBitrate", "media 61",
     [](Media& m) { m.set_evsdefaultbitrate("evsdefault-m64"); }, "'evsdefault-m64'"},
    {"H264CifPayload", "media 30", [](Media& m) { m.set_h264cifpayload(565u); }, "565"},
    {"H264CiflPayload", "media 31", [](Media& m) { m.set_h264ciflpayload(566u); }, "566"},
    {"EnableRtcpOnActiveCall", "media 62", [](Media& m) { m.set_enablertcponactivecall(true); }, "true"},
    {"AmrOpenPayload", "media 16", [](Media& m) { m.set_amropenpayload(568u); }, "568"},
    {"EnableAvSync", "media 63", [](Media& m) { m.set_enableavsync(true); }, "true"},
};

// Offers two ways to the same record: Send for a request built as a message, and Received alone
// for a test that has already put raw bytes through intake.
class UACreationTest : public StackFixture {
 protected:
  // Returns null when no fitting record arrived, so callers assert the pointer before reading from
  // it.
  std::unique_ptr<UAProfileData> Send(imsCommonStruc::Request& request, uint32_t token = 0x0102c0de) {
    Dispatch(request, token);
    return Received(token);
  }
  // The one record the stack received, sent with this token.
  std::unique_ptr<UAProfileData> Received(uint32_t token) {
    // Starts at a value that no test here uses as a token, so if no record arrives the token check
    // fails too.
    uint32_t received = 0;
    std::unique_ptr<UAProfileData> record = TakeOnlyRecord<UAProfileData>(&received);
    // EXPECT and not ASSERT: a fatal check returns without a value, which does not compile in a
    // function that returns a pointer.
    EXPECT_EQ(received, token);
    return record;
  }

  static imsCommonStruc::Request Request102() {
    imsCommonStruc::Request request;
    // Only the id is set. A test that needs the sub-message creates it itself, which lets
    // AbsentFieldsGiveTheSchemaDefaults send the request without one.
    request.set_reqid(imsCommonStruc::ID_UA_CREATION);
    return request;
  }
};

// Fills a single request with both tables and compares the whole record at once. Distinct values
// make a swap between two arguments visible, except between flags, which the next test tells
// apart.
TEST_F(UACreationTest, EveryFieldWithADistinctValueLandsInItsOwnSlot) {
  imsCommonStruc::Request request = Request102();
  // A reference into the request, so the rows below fill the very message that is sent.
  Creation& creation = *request.mutable_requestuacreation();
  // One call is expected, because the media rows create the MediaConfig.
  Slots expected = Defaults(1);
  std::set<std::string> filled;
  std::set<std::string> values;
  // Does the bookkeeping for one row: notes its slot as filled, checks that its value is new and
  // puts the value into the expectation.
  auto expect = [&](const char* field, const char* slot, const std::string& value) {
    // A field that goes nowhere leaves the expectation as it is, and its value takes no part in
    // the check for distinct values.
    if (slot == nullptr) return;
    // A repeated slot would let the later row overwrite the earlier expectation, and one of the
    // two fields would then be checked against the wrong value.
    EXPECT_TRUE(filled.insert(slot).second) << field << ": a second row fills " << slot;
    // A flag has only two readings, so flags cannot be distinct and are left out.
    if (value != "true" && value != "false") {
      EXPECT_TRUE(values.insert(value).second) << field << ": value " << value << " is not distinct";
    }
    expected[slot] = value;
  };
  for (const auto& row : kCreationRows) {
    row.set(creation);
    expect(row.field, row.slot, row.expected);
  }
  for (const auto& row : kMediaRows) {
    // The first call creates the MediaConfig and the later ones return the same object, so the
    // rows add up in one message.
    row.set(*creation.mutable_mediaconfig());
    expect(row.field, row.slot, row.expected);
  }
  // The tables are whole: every field of both messages has a value and every argument has a row.
  EXPECT_EQ(FieldNumbers(creation.SerializePartialAsString()), Numbers(1, 75));
  // Within the MediaConfig the numbers 18 and 19 are expected to be absent, as no row writes them.
  EXPECT_EQ(FieldNumbers(creation.mediaconfig().SerializePartialAsString()), Numbers(1, 69, {18, 19}));
  // The reverse check: an argument slot that no row fills would only ever be compared with its
  // default.
  for (const Slot& slot : ArgumentSlots()) EXPECT_EQ(filled.count(slot.name), 1u) << slot.name;

  std::unique_ptr<UAProfileData> record = Send(request);
  ASSERT_TRUE(record);
  EXPECT_EQ(Differences(Read(*record), expected), "");
}

// Set alone, each field changes its own slot and no other; the ones passed nowhere change nothing. This also
// tells apart the bool arguments, which all read "true" above.
TEST_F(UACreationTest, EachFieldAloneChangesOnlyItsOwnSlot) {
  // Expects the defaults with at most one slot changed, so a field that also leaks into a second
  // slot fails. The media count is a parameter because it depends on which message the field
  // belongs to.
  auto check = [&](const char* field, const char* slot, const std::string& value,
                   imsCommonStruc::Request& request, int mediaConfigCalls) {
    SCOPED_TRACE(field);
    Slots expected = Defaults(mediaConfigCalls);
    if (slot != nullptr) expected[slot] = value;
    std::unique_ptr<UAProfileData> record = Send(request);
    // Returns from the lambda only, so the loops below go on with the next field.
    ASSERT_TRUE(record);
    EXPECT_EQ(Differences(Read(*record), expected), "");
  };
  for (const auto& row : kCreationRows) {
    // A fresh request for each row, so that no value of an earlier row is still set.
    imsCommonStruc::Request request = Request102();
    row.set(*request.mutable_requestuacreation());
    // Setting a field of the creation message alone makes no MediaConfig, so SetMediaConfig must
    // not be called.
    check(row.field, row.slot, row.expected, request, 0);
  }
  for (const auto& row : kMediaRows) {
    imsCommonStruc::Request request = Request102();
    row.set(*request.mutable_requestuacreation()->mutable_mediaconfig());
    // Any media field brings the MediaConfig into being, so one call is expected even for the four
    // strength tags, which change no slot.
    check(row.field, row.slot, row.expected, request, 1);
  }
}

TEST_F(UACreationTest, AbsentFieldsGiveTheSchemaDefaults) {
  struct Case {
    const char* name;
    void (*fill)(imsCommonStruc::Request&);
    int mediaConfigCalls;
  };
  // The first two cases must give the same record: a missing sub-message is read as its default
  // instance, which holds the same values as an empty one.
  const Case cases[] = {
      {"no sub-message", [](imsCommonStruc::Request&) {}, 0},
      {"an empty sub-message", [](imsCommonStruc::Request& r) { r.mutable_requestuacreation(); }, 0},
      // Present but empty: its presence alone calls SetMediaConfig, with every media default.
      {"an empty MediaConfig",
       [](imsCommonStruc::Request& r) { r.mutable_requestuacreation()->mutable_mediaconfig(); }, 1},
  };
  // Raised before each use, so the cases run under 0x5eed0002, 0x5eed0003 and 0x5eed0004, and a
  // record from an earlier case would fail the token check.
  uint32_t token = 0x5eed0001;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    imsCommonStruc::Request request = Request102();
    c.fill(request);
    std::unique_ptr<UAProfileData> record = Send(request, ++token);
    ASSERT_TRUE(record);
    EXPECT_EQ(Differences(Read(*record), Defaults(c.mediaConfigCalls)), "");
    // The entry line must be the only one, whether or not there is anything to read.
    ExpectLog({{ANDROID_LOG_INFO, "DispatchUACreation()"}});
  }
}

// Real bytes of the sub-message, inside an envelope with Reqid 102, through intake.
TEST_F(UACreationTest, WireValuesReachTheStackUnchanged) {
  struct Case {
    const char* name;
    std::string body;
    Slots changes;
    int mediaConfigCalls;
  };
  // Zig-zag maps n to 2n for n >= 0 and to -2n - 1 below zero, so 1800 travels as 3600 and -1 as
  // 1. Enum values outside the schema are dropped by the parser: Mno 106 leaves the field absent,
  // and 35 disappears from the list while its neighbours keep their order. A repeated field must
  // be accepted in both forms, one tag for each element or packed behind a single tag.
  const Case cases[] = {
      {"SessionExpires -1 is the zig-zag varint 1", Var(30, 1), {{"ctor 23", "-1"}}, 0},
      {"SessionExpires 1800 is the zig-zag varint 3600", Var(30, 3600), {{"ctor 23", "1800"}}, 0},
      {"QParam 0xffffffff keeps its bits in an int", Var(7, 0xffffffffu), {{"ctor 11", "-1"}}, 0},
      {"MssSize 0x80000000 keeps its bits in an int", Var(52, 0x80000000u), {{"ctor 34", "-2147483648"}}, 0},
      {"TimerTs 0xfffffffe reaches its unsigned argument", Var(69, 0xfffffffeu), {{"timer 15", "4294967294"}}, 0},
      {"Mno 106 is outside MNO: the field stays absent", Var(32, 106), {}, 0},
      {"FeatureTagList keeps order and duplicates, drops 35 (outside FeatureTag)",
       Var(65, 3) + Var(65, 35) + Var(65, 3) + Var(65, 0), {{"ctor 52", "[3, 3, 0]"}}, 0},
      {"FeatureTagList packed", Len(65, Varint(34) + Varint(0) + Varint(34)), {{"ctor 52", "[34, 0, 34]"}}, 0},
      {"ServiceList keeps order and duplicates", Len(64, "z") + Len(64, "y") + Len(64, "z"),
       {{"ctor 51", "['z', 'y', 'z']"}}, 0},
      {"an empty MediaConfig on the wire", Len(58, ""), {}, 1},
      {"a strength tag outside StrengthTag changes nothing", Len(58, Var(34, 2)), {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Field 1 of the envelope is the request id and field 3 the creation message. The bytes are
    // put together by hand, so values that the generated setters are not meant to take can be sent
    // as well.
    DispatchWire(Var(1, 102) + Len(3, c.body), 0x0102c0de);
    std::unique_ptr<UAProfileData> record = Received(0x0102c0de);
    ASSERT_TRUE(record);
    Slots expected = Defaults(c.mediaConfigCalls);
    // Written over the defaults, so a case lists only what it changes. The two cases on
    // SessionExpires -1 and Mno 106 expect the same readings as an absent field.
    for (const auto& [slot, value] : c.changes) expected[slot] = value;
    EXPECT_EQ(Differences(Read(*record), expected), "");
  }
  // And the schema writes -1 back as the same single byte.
  Creation creation;
  creation.set_sessionexpires(-1);
  // The bytes are f0 01 for the tag and 01 for the value. With a plain int32 field, -1 would take
  // ten bytes, so this also guards the field's type in the schema.
  EXPECT_EQ(creation.SerializePartialAsString(), Var(30, 1));
}

TEST_F(UACreationTest, ThePasswordReachesTheStackButNoLogLine) {
  // Opens each line that depends on the log level, so a debug line that prints the profile cannot
  // stay hidden behind a lower setting.
  logLevel = INT_MAX;
  const std::string password = "pw-Qx7$creation-sentinel";
  imsCommonStruc::Request request = Request102();
  Creation& creation = *request.mutable_requestuacreation();
  // The other fields are filled too, so that a line which depends on one of them being set has its
  // chance to appear.
  for (const auto& row : kCreationRows) row.set(creation);
  for (const auto& row : kMediaRows) row.set(*creation.mutable_mediaconfig());
  // Must come after the loop, whose Password row would otherwise replace this value with its own.
  creation.set_password(password);
  std::unique_ptr<UAProfileData> record = Send(request);
  ASSERT_TRUE(record);
  // Without this check the test would also pass if the handler dropped the password, as it could
  // then not be logged either.
  EXPECT_EQ(record->password, password);
  EXPECT_FALSE(log_.AnyLineHolds(password));
  // Stricter than the search for the password: even at the highest level nothing but the entry
  // line may be written.
  ExpectLog({{ANDROID_LOG_INFO, "DispatchUACreation()"}});
}

// Sends a request that carries the given sentinel as its password and checks only that the
// sentinel arrived. The log is not looked at here, so that part is left to whoever calls the row.
const SecretRow kPassword("102 RequestUaCreation.Password", [](const std::string& sentinel) {
  imsCommonStruc::Request request;
  request.set_reqid(imsCommonStruc::ID_UA_CREATION);
  Creation& creation = *request.mutable_requestuacreation();
  // Two harmless strings go along, one in each message, so the password does not travel in an
  // otherwise empty profile.
  creation.set_impi("impi-secret-row");
  creation.set_password(sentinel);
  creation.mutable_mediaconfig()->set_audiocodec("codec-secret-row");
  // Called through the class name, as there is no fixture object inside this lambda.
  UACreationTest::Dispatch(request, 0x5ec0102u);
  // The sentinel did reach the stack, so the handler really carried it.
  std::vector<vyxtest::CapturedRequest> requests = vyxtest::TakeRequests();
  // Fatal, because the first element is read next; it returns from the lambda only.
  ASSERT_EQ(requests.size(), 1u);
  // The captured record is held by its base type, and the cast gives null if it is some other kind
  // of record. The vector keeps ownership, so the pointer is good until the lambda ends.
  auto* record = dynamic_cast<UAProfileData*>(requests[0].record.get());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->password, sentinel);
});

}  // namespace
