// The stand-in's side of registration and authentication: the records, the answers to the requests, and a
// sample of each notification for the control socket.
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/vyx-ims/sample_source.h"
#include "host/vyx-ims/stand_in.h"
#include "stack/registration.h"
#include "vyx_test.h"

// Defines the registration and authentication records and registers general answers and
// notification samples for them. The records store what their constructors receive; contacts are
// held as values and not through pointers, so no destructor here has anything to delete by hand.
// Most samples are fixed sets of values, whereas 10007 parses an optional count with ContactCount
// and generates its contacts in a loop. Everything is hooked up while g_registered is initialized.
RegiSetupData::RegiSetupData(int recordId, int handle_, const std::list<std::string>& pcscfAddrList_,
                             int pcscfPort_, const std::vector<std::string>& serviceList_, int regExp_,
                             const std::vector<std::string>& impuList_,
                             const std::vector<unsigned int>& featureTagList_, bool isExplicitDeregi_,
                             const std::vector<std::string>& thirdpartyFeatureList_, std::string accessToken_)
    : ImsData(recordId), handle(handle_), pcscfAddrList(pcscfAddrList_), pcscfPort(pcscfPort_),
      serviceList(serviceList_), regExp(regExp_), impuList(impuList_), featureTagList(featureTagList_),
      isExplicitDeregi(isExplicitDeregi_), thirdpartyFeatureList(thirdpartyFeatureList_),
      accessToken(std::move(accessToken_)) {}
RegiSetupData::~RegiSetupData() {}

// The manager is an AKA_RESP_RECV_MANAGER here but a plain int in RegiChallengeData, so carrying
// it from a challenge into this record takes a conversion.
RegiAuth::RegiAuth(int recordId, AKA_RESP_RECV_MANAGER recvMng_, int handle_, const std::string& auxiliary_,
                   const std::string& akaResp_)
    : ImsData(recordId), recvMng(recvMng_), handle(handle_), auxiliary(auxiliary_), akaResp(akaResp_) {}
RegiAuth::~RegiAuth() {}

UpdatePreferredImpu::UpdatePreferredImpu(int recordId, int handle_, const std::string& impu_)
    : ImsData(recordId), handle(handle_), impu(impu_) {}
UpdatePreferredImpu::~UpdatePreferredImpu() {}

NetworkSuspended::NetworkSuspended(int recordId, int handle_, bool state_)
    : ImsData(recordId), handle(handle_), state(state_) {}
NetworkSuspended::~NetworkSuspended() {}

DeleteTcpClientSocket::DeleteTcpClientSocket(int recordId, int handle_) : ImsData(recordId), handle(handle_) {}
DeleteTcpClientSocket::~DeleteTcpClientSocket() {}

// The type sits between the two string lists, and the response code between the second list and
// the reason. The lists have the same type, so swapping services and identities would still
// compile.
RegiStatusData::RegiStatusData(int recordId, int handle_, const std::vector<std::string>& serviceList_,
                               int regiType_, const std::vector<std::string>& impuList_, int respCode_,
                               const std::string& respReason_, int retryAfter_, int ecmpMode_)
    : ImsData(recordId), handle(handle_), serviceList(serviceList_), regiType(regiType_), impuList(impuList_),
      respCode(respCode_), respReason(respReason_), retryAfter(retryAfter_), ecmpMode(ecmpMode_) {}
RegiStatusData::~RegiStatusData() {}

RegiChallengeData::RegiChallengeData(int recordId, int recvMng_, int handle_, const std::string& nonce_)
    : ImsData(recordId), recvMng(recvMng_), handle(handle_), nonce(nonce_) {}
RegiChallengeData::~RegiChallengeData() {}

SubscribeStatusData::SubscribeStatusData(int recordId, int handle_, int respCode_, const std::string& respReason_)
    : ImsData(recordId), handle(handle_), respCode(respCode_), respReason(respReason_) {}
SubscribeStatusData::~SubscribeStatusData() {}

// Leading and trailing enclose the other members in the argument order, and the four ints are
// interchangeable to the compiler, so callers have to keep to that order.
RegInfoContactData::RegInfoContactData(int leading_, const std::string& uri_, const std::string& displayName_,
                                       int state_, int event_, int trailing_)
    : leading(leading_), uri(uri_), displayName(displayName_), state(state_), event(event_), trailing(trailing_) {}

// The contacts are complete objects, so an empty list is as valid as a long one and no ownership
// passes with it.
RegInfoData::RegInfoData(int recordId, int handle_, const std::vector<RegInfoContactData>& contacts_)
    : ImsData(recordId), handle(handle_), contacts(contacts_) {}
RegInfoData::~RegInfoData() {}

namespace {

using vyxsample::Number;
using vyxsample::Text;

// The registration status sample, the same for 10001 and 10023 but for the id.
std::unique_ptr<ImsData> RegiStatusSample(int notifyId) {
  // The handle is negative, so a reader that treats it as unsigned shows a huge number instead of
  // -17. After the identities come code 403 with its reason, retryAfter 600 and ecmpMode 3.
  return std::make_unique<RegiStatusData>(
      notifyId, Number(-17), vyxsample::Texts(std::vector<std::string>{"mmtel", "smsip"}), Number(1),
      vyxsample::Texts(std::vector<std::string>{"sip:alice@ims.example", "tel:+15550100"}), Number(403),
      Text("Forbidden"), Number(600), Number(3));
}

// The optional first argument of the 10007 sample: how many contacts (0 to 1000, default 3).
bool ContactCount(const std::vector<std::string>& args, long* count) {
  *count = 3;
  // Without an argument the default of 3 stands and no parsing takes place.
  if (args.empty()) return true;
  char* end = nullptr;
  // Cleared beforehand because the test below reads errno, and strtol leaves an earlier error in
  // place when it succeeds.
  errno = 0;
  *count = strtol(args[0].c_str(), &end, 10);
  // The whole argument has to be one decimal number: "12" passes, while "", "12a" and "1001" fail.
  // Leading blanks and a plus sign pass as well, since strtol accepts them.
  return errno == 0 && end != args[0].c_str() && *end == '\0' && *count >= 0 && *count <= 1000;
}

[[maybe_unused]] const bool g_registered = [] {
  // These requests are registered by number alone; the record types defined above play no part in
  // it.
  vyxstandin::RegisterGeneralAnswers({104, 105, 107, 108, 1300});

  // The function registered is given just the arguments and not the notification number, so a
  // small lambda supplies the id to the shared builder.
  vyxtest::RegisterNotifySample(10001, [](const std::vector<std::string>&) { return RegiStatusSample(10001); });
  vyxtest::RegisterNotifySample(10023, [](const std::vector<std::string>&) { return RegiStatusSample(10023); });
  vyxtest::RegisterNotifySample(10002, [](const std::vector<std::string>&) {
    // Manager 41 and handle 42 are adjacent ints of the same type, and their different values tell
    // them apart.
    return std::make_unique<RegiChallengeData>(10002, Number(41), Number(42), Text("bm9uY2Utc2FtcGxl"));
  });
  vyxtest::RegisterNotifySample(10013, [](const std::vector<std::string>&) {
    // 489 and "Bad Event" belong together as a SIP status and its reason phrase; 51 is the handle.
    return std::make_unique<SubscribeStatusData>(10013, Number(51), Number(489), Text("Bad Event"));
  });
  // Contact n: URI "sip:contact<n>@ims.example", display name "Contact <n>", state n % 3, event (n + 1) % 7.
  vyxtest::RegisterNotifySample(10007, [](const std::vector<std::string>& args) -> std::unique_ptr<ImsData> {
    long count;
    // A bad argument ends in a null pointer instead of a record, which is why this lambda names
    // its return type.
    if (!ContactCount(args, &count)) return nullptr;
    // The count is known to be between 0 and 1000 here, so the conversion to size_t cannot wrap.
    count = static_cast<long>(vyxsample::Count(static_cast<size_t>(count), 1000));
    std::vector<RegInfoContactData> contacts;
    for (long n = 0; n < count; ++n) {
      std::string number = std::to_string(n);
      // Contact 8 gets leading 1008, state 8 % 3 = 2, event 9 % 7 = 2 and trailing 2008. For n
      // below 1000 the leading samples stay within 1000 to 1999 and the trailing ones within 2000
      // to 2999, so the two never share a value. State and event repeat as a pair after 21
      // contacts.
      contacts.emplace_back(Number(1000 + static_cast<int>(n)), Text("sip:contact" + number + "@ims.example"),
                            Text("Contact " + number), Number(static_cast<int>(n % 3)),
                            Number(static_cast<int>((n + 1) % 7)), Number(2000 + static_cast<int>(n)));
    }
    // With a count of 0 the loop adds nothing and the record carries handle 71 with an empty list.
    return std::make_unique<RegInfoData>(10007, Number(71), contacts);
  });
  return true;
}();

}  // namespace
