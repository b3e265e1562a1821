// The stand-in's side of the access network requests and bearer events: the records, the general answers of
// requests 600, 601 and 109, and a sample of each event with a distinct value in every member.
#include "host/vyx-ims/sample_source.h"
#include "host/vyx-ims/stand_in.h"
#include "stack/access_network.h"
#include "vyx_test.h"

// Keeps the data records of network access and bearer events, and fills the vyxtest registries
// with what a test needs to answer or raise them. Constructors pass the record id to ImsData and
// store the rest. Registration runs once at load time; a sample builder runs later, when
// MakeNotifySample asks for its id, and gives the caller a new record to own.
PaniData::PaniData(int recordId, int handle_, const std::string& pani_, const std::string& lastPani_)
    : ImsData(recordId), handle(handle_), pani(pani_), lastPani(lastPani_) {}

PaniData::~PaniData() {}

// All seventeen text parameters have the same type, so the compiler accepts two swapped arguments;
// their order here is the contract with callers. They are taken by value and moved, so a temporary
// is not copied.
GeolocationData::GeolocationData(int recordId, int handle_, std::string latitude_, std::string longitude_,
                                 std::string altitude_, std::string accuracy_, std::string providerType_,
                                 std::string retentionExpires_, std::string srsName_, std::string radiusUom_,
                                 std::string os_, std::string deviceId_, std::string country_, std::string a1_,
                                 std::string a3_, std::string a6_, std::string hno_, std::string pc_,
                                 std::string locationTime_)
    : ImsData(recordId), handle(handle_), latitude(std::move(latitude_)), longitude(std::move(longitude_)),
      altitude(std::move(altitude_)), accuracy(std::move(accuracy_)), providerType(std::move(providerType_)),
      retentionExpires(std::move(retentionExpires_)), srsName(std::move(srsName_)),
      radiusUom(std::move(radiusUom_)), os(std::move(os_)), deviceId(std::move(deviceId_)),
      country(std::move(country_)), a1(std::move(a1_)), a3(std::move(a3_)), a6(std::move(a6_)),
      hno(std::move(hno_)), pc(std::move(pc_)), locationTime(std::move(locationTime_)) {}

GeolocationData::~GeolocationData() {}

RouteTableData::RouteTableData(int recordId, int handle_, int operation_, const std::string& address_)
    : ImsData(recordId), handle(handle_), operation(operation_), address(address_) {}

RouteTableData::~RouteTableData() {}

DedicatedBearerData::DedicatedBearerData(int recordId, int handle_, int session_, int qci_, int bearerState_)
    : ImsData(recordId), handle(handle_), session(session_), qci(qci_), bearerState(bearerState_) {}

DedicatedBearerData::~DedicatedBearerData() {}

RrcConnectionData::RrcConnectionData(int recordId, int event_) : ImsData(recordId), event(event_) {}

RrcConnectionData::~RrcConnectionData() {}

namespace {

using vyxsample::Number;
using vyxsample::Text;

// The variable exists for the side effects of its initializer, hence maybe_unused; the lambda is
// called on the spot by the trailing parentheses.
[[maybe_unused]] const bool g_registered = [] {
  vyxstandin::RegisterGeneralAnswers({600, 601, 109});
  // Operation 2 (UPDATE) after handle 0x51 in the record; the message has them the other way round.
  vyxtest::RegisterNotifySample(10010, [](const std::vector<std::string>&) {
    return std::make_unique<RouteTableData>(10010, Number(0x51), Number(2), Text("2001:db8::7"));
  });
  // The four integers land by position: handle 0x61, session 17, qci 5, bearerState 2. All differ,
  // so a reader that mixes up two members shows a wrong value.
  vyxtest::RegisterNotifySample(10016, [](const std::vector<std::string>&) {
    return std::make_unique<DedicatedBearerData>(10016, Number(0x61), Number(17), Number(5), Number(2));
  });
  vyxtest::RegisterNotifySample(10017, [](const std::vector<std::string>&) {
    return std::make_unique<RrcConnectionData>(10017, Number(2));
  });
  return true;
}();

}  // namespace
