/*
 * Copies a body's MIME type and contents between the wire message and the stack's class, one
 * function for each direction.
 */
#include "services/call/call_contents.h"

std::unique_ptr<::AdditionalContents> ToStackContents(const imsCommonStruc::AdditionalContents& contents) {
  return std::make_unique<::AdditionalContents>(contents.mimetype(), contents.contents());
}

void FillWireContents(const ::AdditionalContents& contents, imsCommonStruc::AdditionalContents* message) {
  message->set_mimetype(contents.mimeType);
  message->set_contents(contents.contents);
}
