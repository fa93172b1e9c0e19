#pragma once

#include "platform/mcom/unknown.h"

#include <cstdint>

// What the event publisher uses of the automation type library: the event kinds and the
// callback interface that clients implement, declared here with the library's IID, slot and
// values until its generated declaration can be included in their place.

// The notifications sent to automation clients, values as in the type library.
enum EventKind : int32_t {
    EVK_APPLICATION_ACTIVATE = 0,
    EVK_APPLICATION_DEACTIVATE = 1,
    EVK_APPLICATION_MINIMIZE = 2,
    EVK_APPLICATION_RESTORE = 3,
    EVK_OPTIONS_APPLIED = 4,
    EVK_PROJECT_OPENED = 5,
    EVK_PROJECT_SAVED = 6,
    EVK_PROJECT_CLOSING = 7,
    EVK_PROJECT_CLOSED = 8,
    EVK_DOCUMENT_MODIFIED = 9,
    EVK_DOCUMENT_SAVED = 10,
    EVK_UNIT_SEPARATED = 11,
    EVK_UNIT_MERGED = 12,
    EVK_UNIT_OPENED = 13,
    EVK_SELECTION_CHANGED = 14,
    EVK_DIAGRAM_ACTIVATED = 15,
    EVK_ELEMENTS_ADDED = 16,
    EVK_ELEMENTS_DELETING = 17,
    EVK_ELEMENTS_DELETED = 18,
    EVK_MODELS_CHANGED = 19,
    EVK_VIEWS_CHANGED = 20,
};

inline constexpr IID IID_IEventSubscriber { 0xCF0852B3, 0x22FF, 0x4EE9,
    { 0xA3, 0xE0, 0x8F, 0xA2, 0x99, 0xC6, 0x89, 0xDA } };

// Implemented by a client that wants to hear of events; not dual. During NotifyEvent the
// client reads the event's elements from the event publisher.
struct IEventSubscriber : IUnknown {
    virtual HRESULT NotifyEvent(EventKind event) = 0;

protected:
    ~IEventSubscriber() = default;
};
MCOM_INTERFACE(IEventSubscriber, IUnknown, IID_IEventSubscriber);
