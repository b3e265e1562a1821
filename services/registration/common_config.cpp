/*
 * Hands the framework's configuration down to the stack. For the common configuration one record
 * is created with only its id, each sub-configuration present in the request is added by its own
 * setter, and the finished record is submitted once. The RCS values are first gathered into a
 * struct by ToRcsConfig, and the two map fields pass through BuildHeaderMap. The QAX setting
 * travels separately, in a small record of its own.
 */
#include "services/registration/common_config.h"

#include "core/convert.h"
#include "core/header_map.h"
#include "core/log.h"
#include "core/stack_request.h"
#include "stack/common_config.h"

namespace {

using CommonConfig = imsCommonStruc::Request_RequestUpdateCommonConfig;

ConfigData::RcsConfig ToRcsConfig(const imsCommonStruc::Request_RequestUpdateCommonConfig_RcsConfig& rcs) {
  // Copies field by field; a field added to the struct must be assigned here as well, or the
  // framework's value for it stops at the message.
  ConfigData::RcsConfig config;
  config.rcsFtChunkSize = rcs.rcsftchunksize();
  config.rcsIshChunkSize = rcs.rcsishchunksize();
  config.confUri = rcs.confuri();
  config.isMsrpCema = rcs.ismsrpcema();
  config.downloadsPath = rcs.downloadspath();
  config.isConfSubscribeEnabled = rcs.isconfsubscribeenabled();
  config.isClosedGroupChat = rcs.isclosedgroupchat();
  config.exploderUri = rcs.exploderuri();
  config.pagerModeSizeLimit = rcs.pagermodesizelimit();
  return config;
}

}  // namespace

void DispatchUpdateCommonConfig(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  // Nothing of the configuration is logged: it carries the XDM password.
  IMS_LOGI("%s()", "DispatchUpdateCommonConfig");
  auto* record = new ConfigData(imsCommonStruc::ID_UPDATE_COMMON_CONFIG);
  // If the request lacks this sub-message, the accessor yields the default instance: every has_
  // test below is false and the record goes down with its id alone.
  const CommonConfig& config = request.requestupdatecommonconfig();

  // The stack's order, not the field order: XDM before registration, SRVCC before RCS and features. A
  // sub-configuration that is present counts even when it is empty; its absent fields pass their defaults.
  if (config.has_xdmconfig()) {
    const auto& xdm = config.xdmconfig();
    // User name, password and server texts are told apart by position only, so keep this order in
    // step with the setter. The mno enum goes down as its schema number, without translation.
    record->SetXDMConfig(xdm.enabled(), xdm.httpusername(), xdm.httppasswd(), xdm.xcaprooturi(),
                         xdm.authproxyserver(), AsStackInt(xdm.authproxyport()), xdm.bsfserver(),
                         AsStackInt(xdm.bsfserverport()), xdm.useragent(), static_cast<int>(xdm.mno()),
                         xdm.impu(), xdm.impi(), xdm.enablegba());
  }
  if (config.has_regiconfig()) {
    const auto& regi = config.regiconfig();
    record->SetRegiConfig(regi.imei(), regi.supported(), regi.privacy());
  }
  if (config.has_ssconfig()) {
    const auto& ss = config.ssconfig();
    record->SetSSConfig(ss.callwaiting(), ss.supporttls(), ss.ssmode(), ss.sscbmode(),
                        AsStackInt(ss.mediatype()), AsStackInt(ss.ipversion()), ss.supportmultidns(),
                        ss.supportretry(), ss.supportcpelement(), ss.supportsselement(),
                        ss.supportsimservsretry(), BuildHeaderMap(ss.ruleid()));
  }
  // Each test stands alone: a request carrying only the SRVCC version leads to one SetSrvccConfig
  // call and no other setter.
  if (config.has_callconfig()) record->SetCallConfig(config.callconfig().ttysessionrequired());
  if (config.has_srvccconfig()) record->SetSrvccConfig(AsStackInt(config.srvccconfig().version()));
  if (config.has_rcsconfig()) record->SetRcsConfig(ToRcsConfig(config.rcsconfig()));
  if (config.has_featureconfig()) record->SetFeatureConfig(BuildHeaderMap(config.featureconfig().lmqfeature()));

  // Submitted after the last setter, so the stack receives the configuration complete and in one
  // piece.
  ImsSubmit(token, record);
}

void DispatchUpdateQaxConfig(uint32_t token, imsCommonStruc::Request& request, RequestInfo* /*info*/) {
  IMS_LOGI("%s()", "DispatchUpdateQaxConfig");
  // An envelope without the sub-message gets an empty one: handle 0, setting off.
  const imsCommonStruc::Request_RequestUpdateQaxConfig& qax = *request.mutable_requestupdateqaxconfig();
  // Built even when the sub-message was absent, so such a request still reaches the stack rather
  // than being dropped.
  auto* record = new QaxConfigData(imsCommonStruc::ID_UPDATE_QAX_CONFIG, AsStackInt(qax.handle()),
                                   qax.qaxconfig());
  ImsSubmit(token, record);
}
