#pragma once

#include "automation/generated/sdk/event_subscriber.h"

// The event kinds and the callback interface that automation clients implement, as the type
// library declares them, named here without the library's namespace.
using MORVANE::EventKind;
using MORVANE::IEventSubscriber;
using MORVANE::IID_IEventSubscriber;
using enum MORVANE::EventKind;
