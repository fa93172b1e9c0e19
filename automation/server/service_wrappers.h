#pragma once

#include "platform/mcom/unknown.h"

// The single wrappers of the application's services, shared by every application object and
// every client, each made on first request; they wrap no object of their own.
enum class TService {
    svFactory,
    svProjectManager,
    svSelectionManager,
    svElementSelector,
    svElementListSelector,
    svEventPublisher
};

// The service's wrapper through its interface, with one reference for the caller.
void HandOutService(TService service, void** result);
// Releases the cached wrappers, factory first, event publisher last.
void ReleaseServiceWrappers();
