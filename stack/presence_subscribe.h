// Records of presence subscription: what the subscription handlers build for the stack and what the stack
// hands the presence notification builders.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ImsData.h"

// Requests 711 and 712: a subscription to start or to end. The daemon's own record; the stack reads it by
// layout. For 712 the URI list is empty and the flags and the expiry are constants.
class PresenceSubscribeData : public ImsData {
 public:
  PresenceSubscribeData(int recordId, int handle_, std::vector<std::string> uris_, bool anonymous_, bool list_,
                        const std::string& subscriptionId_, bool compression_, uint32_t expiry_)
      : ImsData(recordId), handle(handle_), uris(std::move(uris_)), anonymous(anonymous_), list(list_),
        subscriptionId(subscriptionId_), compression(compression_), expiry(expiry_) {}
  ~PresenceSubscribeData() override {}

  int handle;
  std::vector<std::string> uris;  // the contacts (or the list) to watch, in order
  bool anonymous;
  bool list;  // a resource-list subscription
  std::string subscriptionId;
  bool compression;  // compressed bodies accepted
  uint32_t expiry;
};

// One service of a contact.
class PresenceServiceData {
 public:
  PresenceServiceData(const std::string& serviceId, const std::string& version, const std::string& status,
                      const std::vector<std::string>& mediaCapabilities);

  std::string serviceId;
  std::string version;
  std::string status;
  std::vector<std::string> mediaCapabilities;
};

// One contact of a presence notification. Every pointer in its service list is valid and not null: the
// builder relies on the stack for that and does not test them. Owns its services, so it cannot be copied.
class PresenceContactData {
 public:
  PresenceContactData(const std::string& uri, const std::string& subscriptionState,
                      const std::string& failureReason, const std::vector<PresenceServiceData*>& services,
                      const std::string& rawPidf);
  ~PresenceContactData();
  PresenceContactData(const PresenceContactData&) = delete;
  PresenceContactData& operator=(const PresenceContactData&) = delete;

  std::string uri;
  std::string subscriptionState;
  std::string failureReason;
  std::vector<PresenceServiceData*> services;
  std::string rawPidf;  // the raw PIDF document
};

// Notification 13001: presence information received for a subscription, its contacts in the order to be
// reported (every pointer valid and not null, as for the services). Owns its contacts.
class PresenceInfoData : public ImsData {
 public:
  PresenceInfoData(int recordId, int handle, const std::string& subscriptionId,
                   const std::vector<PresenceContactData*>& contacts);
  ~PresenceInfoData() override;
  PresenceInfoData(const PresenceInfoData&) = delete;
  PresenceInfoData& operator=(const PresenceInfoData&) = delete;

  int handle;
  std::string subscriptionId;
  std::vector<PresenceContactData*> contacts;
};

// Notification 13004: the outcome of a subscription request.
class PresenceSubscribeStatusData : public ImsData {
 public:
  PresenceSubscribeStatusData(int recordId, int handle, bool success, int sipErrorCode,
                              const std::string& sipErrorPhrase, const std::string& subscriptionId,
                              int minExpires);
  ~PresenceSubscribeStatusData() override;

  int handle;
  bool success;
  int sipErrorCode;
  std::string sipErrorPhrase;
  std::string subscriptionId;
  int minExpires;  // the minimum expiry the server demands
};
