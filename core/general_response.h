// The general response: the answer of every request whose result is only an outcome.
#pragma once

#include <cstdint>

#include "imsCommonStruc.pb.h"
#include "stack/ImsData.h"

// Reads a GeneralResponseData record; the token is not used.
int ResponseGeneralResponse(uint32_t token, imsCommonStruc::Response& response, ImsData* record);
