// Records of presence publication: the stack's presence document classes, which the publish handler builds
// from the framework's document, the request record that carries a document (or none) to the stack, and the
// stack's report on a publication.
//
// Ownership: every document object owns what the lists given to its constructor point to, and an Element
// owns what is appended to its two lists; deleting the Presentity deletes the whole document. The daemon
// creates document objects with new and never deletes them itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ImsData.h"

// One element of a document: a name, a text value, a namespace, attributes and child elements in document
// order.
class Element {
 public:
  class Attribute {
   public:
    Attribute(const std::string& name, const std::string& value, const std::string& nameSpace);
    ~Attribute();

    std::string name;
    std::string value;
    std::string nameSpace;
  };

  Element(const std::string& name, const std::string& value, const std::string& nameSpace);
  ~Element();
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  std::string name;
  std::string value;
  std::string nameSpace;
  // Appended to by the daemon after construction; owned.
  std::vector<Attribute*> attributes;
  std::vector<Element*> elements;
};

class PersonTuple {
 public:
  PersonTuple(const std::string& statusIcon, std::vector<Element*>& extensions, std::vector<Element*>& notes,
              const std::string& timestamp);
  ~PersonTuple();
  PersonTuple(const PersonTuple&) = delete;
  PersonTuple& operator=(const PersonTuple&) = delete;

  std::string statusIcon;
  std::vector<Element*> extensions;
  std::vector<Element*> notes;
  std::string timestamp;
};

class ServiceTuple {
 public:
  // The status of a service tuple. Compiled into the daemon, which constructs one on its own stack for each
  // tuple and destroys it once the tuple's constructor has returned.
  class Status {
   public:
    explicit Status(const std::string& basic_) : basic(basic_) {}
    virtual ~Status() {}

    std::string basic;
  };

  // The tuple id comes second, before the version.
  ServiceTuple(const std::string& serviceId, const std::string& tupleId, const std::string& version,
               const std::string& description, Status& status, std::vector<Element*>& mediaCapabilities,
               std::vector<Element*>& contacts, std::vector<Element*>& extensions, std::vector<Element*>& notes,
               const std::string& timestamp);
  ~ServiceTuple();
  ServiceTuple(const ServiceTuple&) = delete;
  ServiceTuple& operator=(const ServiceTuple&) = delete;

  std::string serviceId;
  std::string tupleId;
  std::string version;
  std::string description;
  Status status;  // a copy: the one passed in does not outlive the constructor
  std::vector<Element*> mediaCapabilities;
  std::vector<Element*> contacts;
  std::vector<Element*> extensions;
  std::vector<Element*> notes;
  std::string timestamp;
};

class DeviceTuple {
 public:
  DeviceTuple(const std::string& deviceId, std::vector<Element*>& deviceCapabilities,
              std::vector<Element*>& descriptions, std::vector<Element*>& extensions, std::vector<Element*>& notes,
              const std::string& timestamp);
  ~DeviceTuple();
  DeviceTuple(const DeviceTuple&) = delete;
  DeviceTuple& operator=(const DeviceTuple&) = delete;

  std::string deviceId;
  std::vector<Element*> deviceCapabilities;
  std::vector<Element*> descriptions;
  std::vector<Element*> extensions;
  std::vector<Element*> notes;
  std::string timestamp;
};

// The whole document.
class Presentity {
 public:
  Presentity(const std::string& uri, std::vector<PersonTuple*>& persons, std::vector<ServiceTuple*>& services,
             std::vector<DeviceTuple*>& devices, std::vector<Element*>& notes, const std::string& timestamp);
  virtual ~Presentity();
  Presentity(const Presentity&) = delete;
  Presentity& operator=(const Presentity&) = delete;

  std::string uri;
  std::vector<PersonTuple*> persons;
  std::vector<ServiceTuple*> services;
  std::vector<DeviceTuple*> devices;
  std::vector<Element*> notes;
  std::string timestamp;
};

// Requests 701 (with a document) and 702 (without: a null Presentity, expiry 0, no ETag). The daemon's own
// record; it owns its Presentity.
class PresencePublishData : public ImsData {
 public:
  PresencePublishData(int recordId, int handle_, Presentity* presentity_, uint32_t expireTime_,
                      const std::string& eTag_)
      : ImsData(recordId), handle(handle_), presentity(presentity_), expireTime(expireTime_), eTag(eTag_) {}
  ~PresencePublishData() override {
    if (presentity != nullptr) delete presentity;
  }
  PresencePublishData(const PresencePublishData&) = delete;
  PresencePublishData& operator=(const PresencePublishData&) = delete;

  int handle;
  Presentity* presentity;
  uint32_t expireTime;
  std::string eTag;
};

// Notifications 13002 and 13003: the outcome of a publication.
class PresencePublishStatusData : public ImsData {
 public:
  PresencePublishStatusData(int recordId, int handle, bool success, int sipErrorCode,
                            const std::string& sipErrorPhrase, const std::string& eTag, int remoteExpires,
                            int minExpires, bool refresh, int retryAfter);
  ~PresencePublishStatusData() override;

  int handle;
  bool success;
  int sipErrorCode;
  std::string sipErrorPhrase;
  std::string eTag;
  int remoteExpires;
  int minExpires;
  bool refresh;
  int retryAfter;
};
