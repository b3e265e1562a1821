// Records of the registration and network services: what their request handlers build for the stack and
// what the stack hands their builders.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ImsData.h"

// User agent: creation with its profile, timers and media configuration.


// Registration and authentication.


// Common configuration, QAX configuration, access network, location, feature tags and bearer events.


// DNS queries, alarms, certificate checks, SIP dialogs and diagnostics reports.

