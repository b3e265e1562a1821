// Records of image share and video share. Requests 1002 and 1003 carry a TupleData<int, std::string>, 1102
// and 1103 a PrimitiveData<int> (core/generic_records.h).
#pragma once

#include <cstdint>
#include <string>

#include "ImsData.h"

// Request 1001: share an image. The daemon's own record; the stack reads it by layout.
class StartIshSession : public ImsData {
 public:
  StartIshSession(int recordId, int handle_, const std::string& remoteUri_, const std::string& filePath_,
                  uint32_t size_, const std::string& contentType_)
      : ImsData(recordId), handle(handle_), remoteUri(remoteUri_), filePath(filePath_), size(size_),
        contentType(contentType_) {}
  ~StartIshSession() override {}

  int handle;
  std::string remoteUri;
  std::string filePath;
  uint32_t size;
  std::string contentType;
};

// Request 1101: share video. The daemon's own record; the stack reads it by layout.
class StartVshSession : public ImsData {
 public:
  StartVshSession(int recordId, int handle_, const std::string& remoteUri_)
      : ImsData(recordId), handle(handle_), remoteUri(remoteUri_) {}
  ~StartVshSession() override {}

  int handle;
  std::string remoteUri;
};

// The result of every content-share request: the session concerned and the outcome.
class CshGeneralResponseData : public ImsData {
 public:
  CshGeneralResponseData(int recordId, int session, int error);
  ~CshGeneralResponseData() override;

  int session;
  int error;
};

// Notification 16001: an image-share offer (the member order of StartIshSession, with a signed size).
class IshIncomingSessionData : public ImsData {
 public:
  IshIncomingSessionData(int recordId, int session, const std::string& remoteUri, const std::string& fileName,
                         int size, const std::string& contentType);
  ~IshIncomingSessionData() override;

  int session;
  std::string remoteUri;
  std::string fileName;
  int size;
  std::string contentType;
};

// Notifications 16002, 16003, 17002 and 17003: a session and one code, which is the error, the reason or
// the resolution as the notification says.
class CshSessionEventData : public ImsData {
 public:
  CshSessionEventData(int recordId, int session, int code);
  ~CshSessionEventData() override;

  int session;
  int code;
};

// Notification 16004: how far an image has been transferred.
class IshTransferProgressData : public ImsData {
 public:
  IshTransferProgressData(int recordId, int session, int total, int transferred);
  ~IshTransferProgressData() override;

  int session;
  int total;
  int transferred;
};

// Notification 17001: a video-share offer.
class VshIncomingSessionData : public ImsData {
 public:
  VshIncomingSessionData(int recordId, int session, const std::string& remoteUri);
  ~VshIncomingSessionData() override;

  int session;
  std::string remoteUri;
};
