// Records of access network information, location and the bearer and route events. (Request 109 carries a
// generic record.)
#pragma once

#include <string>

#include "ImsData.h"

// Request 600: the access network information value and the one before it.
class PaniData : public ImsData {
 public:
  PaniData(int recordId, int handle, const std::string& pani, const std::string& lastPani);
  ~PaniData() override;

  int handle;
  std::string pani;
  std::string lastPani;
};

// Request 601: the device's location, every element as text, in the order of the constructor.
class GeolocationData : public ImsData {
 public:
  GeolocationData(int recordId, int handle, std::string latitude, std::string longitude, std::string altitude,
                  std::string accuracy, std::string providerType, std::string retentionExpires,
                  std::string srsName, std::string radiusUom, std::string os, std::string deviceId,
                  std::string country, std::string a1, std::string a3, std::string a6, std::string hno,
                  std::string pc, std::string locationTime);
  ~GeolocationData() override;

  int handle;
  std::string latitude;
  std::string longitude;
  std::string altitude;
  std::string accuracy;
  std::string providerType;
  std::string retentionExpires;
  std::string srsName;
  std::string radiusUom;
  std::string os;
  std::string deviceId;
  std::string country;
  std::string a1;
  std::string a3;
  std::string a6;
  std::string hno;
  std::string pc;
  std::string locationTime;
};

// Notification 10010: a change of the route table. The member order differs from the message's.
class RouteTableData : public ImsData {
 public:
  RouteTableData(int recordId, int handle, int operation, const std::string& address);
  ~RouteTableData() override;

  int handle;
  int operation;
  std::string address;
};

// Notification 10016: an event of a dedicated bearer.
class DedicatedBearerData : public ImsData {
 public:
  DedicatedBearerData(int recordId, int handle, int session, int qci, int bearerState);
  ~DedicatedBearerData() override;

  int handle;
  int session;
  int qci;
  int bearerState;
};

// Notification 10017: an event of the RRC connection.
class RrcConnectionData : public ImsData {
 public:
  RrcConnectionData(int recordId, int event);
  ~RrcConnectionData() override;

  int event;
};
