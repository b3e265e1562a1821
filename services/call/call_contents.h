// The MIME body of a call, an INFO or a dialog event, between the schema's AdditionalContents and the
// stack's: a stack body is a class of the global namespace, the schema's one is imsCommonStruc's.
#pragma once

#include <memory>

#include "imsCommonStruc.pb.h"
#include "stack/call_session.h"

// A new stack body of the message's MimeType and Contents (each empty when absent). RawContents never goes
// to the stack.
std::unique_ptr<::AdditionalContents> ToStackContents(const imsCommonStruc::AdditionalContents& contents);

// Sets MimeType and Contents of the message from the stack's body, contents byte for byte.
void FillWireContents(const ::AdditionalContents& contents, imsCommonStruc::AdditionalContents* message);
