// Records of the dialog event package: publishing the user's dialog state (228) and the stack's dialog
// documents and subscription states (20005, 20008). Notification 10020 comes as a plain ImsData: only its id
// is read. CallPublishData is the daemon's own, defined here in full; the event records are the stack's.
#pragma once

#include <string>
#include <utility>

#include "ImsData.h"
#include "call_session.h"

// Request 228: a dialog-info document to publish, as opaque text.
class CallPublishData : public ImsData {
 public:
  CallPublishData(int recordId, int handle_, std::string origUri_, std::string dispName_, std::string xmlBody_,
                  int expiry_)
      : ImsData(recordId), handle(handle_), origUri(std::move(origUri_)), dispName(std::move(dispName_)),
        xmlBody(std::move(xmlBody_)), expiry(expiry_) {}
  ~CallPublishData() override {}

  int handle;
  std::string origUri;
  std::string dispName;
  std::string xmlBody;
  int expiry;  // 0 when the request gives none
};

// Notification 20005: a received dialog-info document. Owns the document, which is null when the stack has
// none.
class DialogEventData : public ImsData {
 public:
  DialogEventData(int recordId, int handle, AdditionalContents* contents);
  ~DialogEventData() override;
  DialogEventData(const DialogEventData&) = delete;
  DialogEventData& operator=(const DialogEventData&) = delete;

  int handle;
  AdditionalContents* contents;
};

// Notification 20008: the state of the dialog-event subscription.
class DialogSubscribeStatusData : public ImsData {
 public:
  DialogSubscribeStatusData(int recordId, int handle, int statusCode, const std::string& reasonPhrase);
  ~DialogSubscribeStatusData() override;

  int handle;
  int statusCode;
  std::string reasonPhrase;
};
