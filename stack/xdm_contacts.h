// Records of XDM contact lists: the stack's own form of a contact, what the contact-list handlers build for
// the stack and what the stack hands the contact-list builder. The contact types share names with schema
// messages (imsCommonStruc::Contact and its nested entries): code that uses both qualifies the schema's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ImsData.h"

// The entries of a stack contact: plain values, every member a string, constructed in member order.
struct ContactName {
  ContactName(const std::string& title_, const std::string& givenName_, const std::string& middleName_,
              const std::string& familyName_, const std::string& generationId_, const std::string& displayName_)
      : title(title_), givenName(givenName_), middleName(middleName_), familyName(familyName_),
        generationId(generationId_), displayName(displayName_) {}

  std::string title;
  std::string givenName;
  std::string middleName;
  std::string familyName;
  std::string generationId;
  std::string displayName;
};

struct ContactAddress {
  ContactAddress(const std::string& type_, const std::string& label_, const std::string& addrStr_,
                 const std::string& country_, const std::string& region_, const std::string& locality_,
                 const std::string& street_, const std::string& postCode_)
      : type(type_), label(label_), addrStr(addrStr_), country(country_), region(region_), locality(locality_),
        street(street_), postCode(postCode_) {}

  std::string type;
  std::string label;
  std::string addrStr;  // the address as one text
  std::string country;
  std::string region;
  std::string locality;
  std::string street;
  std::string postCode;
};

struct ContactNumber {
  ContactNumber(const std::string& number_, const std::string& type_, const std::string& label_)
      : number(number_), type(type_), label(label_) {}

  std::string number;
  std::string type;
  std::string label;
};

struct ContactUri {
  ContactUri(const std::string& uri_, const std::string& type_, const std::string& label_)
      : uri(uri_), type(type_), label(label_) {}

  std::string uri;
  std::string type;
  std::string label;
};

struct ContactOrg {
  ContactOrg(const std::string& displayName_, const std::string& entity_, const std::string& unit_)
      : displayName(displayName_), entity(entity_), unit(unit_) {}

  std::string displayName;
  std::string entity;
  std::string unit;
};

// One contact of the list: its identifier and its entries, each kind in order. Copyable.
struct Contact {
  explicit Contact(const std::string& contactId_) : contactId(contactId_) {}

  std::string contactId;
  std::vector<ContactName> names;
  std::vector<ContactAddress> addresses;
  std::vector<ContactNumber> numbers;
  std::vector<ContactUri> uris;
  std::vector<ContactOrg> orgs;
};

// Request 806: the whole contact list. The stack may take contacts out of the vector it is given; the
// caller releases whatever the vector still owns afterwards.
class XdmContactData : public ImsData {
 public:
  XdmContactData(int recordId, int rid, const std::string& impu, std::vector<std::unique_ptr<Contact>>& contacts,
                 const std::string& uuid, const std::string& etag, int mtc);
  ~XdmContactData() override;

  int rid;
  std::string impu;
  std::vector<std::unique_ptr<Contact>> contacts;
  std::string uuid;
  std::string etag;
  int mtc;
};

// Requests 807 (change a contact: the new contact) and 808 (delete a contact: no contact). Owns its contact.
class XdmModifyContactData : public ImsData {
 public:
  XdmModifyContactData(int recordId, int rid, const std::string& impu, const std::string& contactId,
                       const std::string& uuid, const std::string& etag, Contact* contact);
  ~XdmModifyContactData() override;
  XdmModifyContactData(const XdmModifyContactData&) = delete;
  XdmModifyContactData& operator=(const XdmModifyContactData&) = delete;

  int rid;
  std::string impu;
  std::string contactId;
  std::string uuid;
  std::string etag;
  Contact* contact;  // null for 808
};

// Notifications 14004 and 14005: the stack's contact list. Owns its list, which may be null (an empty list).
class XdmContactListData : public ImsData {
 public:
  XdmContactListData(int recordId, int rid, std::vector<Contact>* contacts);
  ~XdmContactListData() override;
  XdmContactListData(const XdmContactListData&) = delete;
  XdmContactListData& operator=(const XdmContactListData&) = delete;

  int rid;
  std::vector<Contact>* contacts;
};
