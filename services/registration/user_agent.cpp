/*
 * Turns the framework's user-agent requests into records for the stack. Creation works on one
 * record in stages: the constructor takes the profile, SetTimer adds the timers, PassMediaConfig
 * adds the media settings if the request has them, and ImsSubmit hands the result over. The order
 * matters, since the record has to be complete before it leaves. Deletion needs only a handle and
 * uses a generic record. Neither handler validates what it passes on.
 */
#include "services/registration/user_agent.h"

#include <string>
#include <vector>

#include "core/convert.h"
#include "core/generic_records.h"
#include "core/log.h"
#include "core/stack_request.h"
#include "stack/user_agent.h"

namespace {

// Every field is read without a presence test: an absent one gives 0, false or the empty string. The four
// strength tags are not the stack's business and are not read.
void PassMediaConfig(UAProfileData* record,
                     const imsCommonStruc::Request_RequestUACreation_MediaConfig& media) {
  // More than fifty arguments are matched by position, and neighbours often share a type, so a
  // misplaced one compiles silently. The EVS group is the easiest to get wrong: the send and
  // receive values put bitrate before bandwidth, while the two defaults after the payload put
  // bandwidth before bitrate. Adding a setting means changing this call and SetMediaConfig in
  // step.
  record->SetMediaConfig(
      media.audioport(), media.isamroctecalign(), media.audiocodec(), media.dtmfmode(), media.audioas(),
      media.audiors(), media.audiorr(), media.amrmodechangecapability(), media.amrmaxred(), media.amrmode(),
      media.amrwbmode(), media.amrpayload(), media.amrbepayload(), media.amrwbpayload(),
      media.amrbewbpayload(), media.amropenpayload(), media.dtmfpayload(), media.dtmfwbpayload(),
      media.ptime(), media.maxtime(), media.videocodec(), media.videoport(), media.framerate(),
      media.displayformat(), media.packetizationmode(), media.h264vgapayload(), media.h264vgalpayload(),
      media.h264qvgapayload(), media.h264qvgalpayload(), media.h264cifpayload(), media.h264ciflpayload(),
      media.h263qcifpayload(), media.videoas(), media.videors(), media.videorr(), media.audioavpf(),
      media.audiosrtp(), media.videoavpf(), media.videosrtp(), media.videocapabilities(), media.enablescr(),
      AsStackInt(media.rtptimeout()), AsStackInt(media.rtcptimeout()), media.audiortcpxr(),
      media.videortcpxr(), media.enableevscodec(), media.evsdiscontinuoustransmission(), media.evsdtxrecv(),
      media.evsheaderfull(), media.evsmodeswitch(), media.evschannelsend(), media.evschannelrecv(),
      media.evschannelawarereceive(), media.evscodecmoderequest(), media.evsbitratesend(),
      media.evsbitratereceive(), media.evsbandwidthsend(), media.evsbandwidthreceive(),
      AsStackInt(media.evspayload()), media.evsdefaultbandwidth(), media.evsdefaultbitrate(),
      media.enablertcponactivecall(), media.enableavsync());
}

}  // namespace

// A request yields one record and one submission, however little of the profile it fills in. The
// token is used only for the submission and is not stored in the record by this handler.
void DispatchUACreation(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchUACreation");
  // An absent sub-message reads as the default instance, so the record gets the schema's defaults (true, -1
  // and 90 among them) for every field the request leaves out. Nothing here is logged: the profile carries
  // the password.
  const imsCommonStruc::Request_RequestUACreation& creation = request.requestuacreation();

  // Copies the services in the message's order, duplicates included; no services gives an empty
  // vector.
  std::vector<std::string> serviceList(creation.servicelist().begin(), creation.servicelist().end());
  std::vector<unsigned int> featureTagList;
  // Reserves capacity without changing the size, so push_back still starts at index 0. With resize
  // instead, three tags would end up as six elements, the first three of them zero.
  featureTagList.reserve(creation.featuretaglist_size());
  for (int tag : creation.featuretaglist()) featureTagList.push_back(static_cast<unsigned int>(tag));

  // The unsigned fields that land in int parameters keep their 32 bits.
  auto* record = new UAProfileData(
      imsCommonStruc::ID_UA_CREATION, AsStackInt(creation.profileid()), creation.interface(),
      AsStackInt(creation.netid()), creation.pdn(), creation.impu(), creation.impi(),
      creation.password(), creation.domain(), creation.issipoutbound(), AsStackInt(creation.qparam()),
      creation.transtype(), creation.isemergencysupport(), creation.isipsec(), creation.issipcompactheader(),
      creation.encralg(), creation.authalg(), creation.registeralgo(), creation.prefid(),
      creation.remoteuritype(), creation.isprecondenabled(), creation.isprecondinitialsendrecv(),
      creation.sessionexpires(), AsStackInt(creation.minse()), creation.sessionrefresher(),
      static_cast<unsigned int>(creation.mno()), creation.useragent(), creation.displayname(),
      creation.contactdisplayname(), creation.instanceid(), creation.realm(), creation.immsgtech(),
      creation.issoftphoneenabled(), AsStackInt(creation.msssize()),
      AsStackInt(creation.ringbacktimer()), AsStackInt(creation.ringingtimer()),
      AsStackInt(creation.sipmobility()), creation.isenablegruu(),
      AsStackInt(creation.audioenginetype()), creation.curpani(), creation.isqaxconfigenabled(),
      creation.isgcfconfigenabled(), creation.isvqtrserviceenabled(), creation.wifipreconditionenabled(),
      creation.ismsrpbearerused(), AsStackInt(creation.subscribertimer()), creation.issubscribereg(),
      creation.usekeepalive(), creation.msrptranstype(), creation.hostname(), serviceList, featureTagList);

  // The order is the numbered timers 1, 2 and 4, then A to K, then TS: fifteen values that only
  // their position tells apart. They are set without a presence test, so a timer missing from the
  // request overwrites whatever the constructor left with the schema's default.
  record->SetTimer(creation.timer1(), creation.timer2(), creation.timer4(), creation.timera(),
                   creation.timerb(), creation.timerc(), creation.timerd(), creation.timere(),
                   creation.timerf(), creation.timerg(), creation.timerh(), creation.timeri(),
                   creation.timerj(), creation.timerk(), creation.timerts());

  // The only presence test: a present MediaConfig, even an empty one, is passed on.
  if (creation.has_mediaconfig()) PassMediaConfig(record, creation.mediaconfig());

  // Nothing may be added to the record after this point: the stack's OnRequest takes it over, so a
  // later setter call could touch a record that is already in use or gone.
  ImsSubmit(token, record);
}

void DispatchUADeletion(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchUADeletion");
  const imsCommonStruc::Request_RequestUADeletion& deletion = request.requestuadeletion();
  // The record holds the handle and nothing else, so the request id is what marks the number as a
  // user agent to delete. The same generic type with another id would mean another request.
  auto* record = new PrimitiveData<int>(imsCommonStruc::ID_UA_DELETION, AsStackInt(deletion.handle()));
  ImsSubmit(token, record);
}
