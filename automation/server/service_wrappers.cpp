/*
 * Makes each service wrapper on its first request and hands the same one out from then on.
 * HandOutService fills a cache slot through MakeService and queries it for the caller's interface;
 * ReleaseServiceWrappers drops the cache's references, after which a new request makes a new
 * wrapper.
 */
#include "automation/server/service_wrappers.h"

#include "automation/server/element_list_selector_auto.h"
#include "automation/server/element_selector_auto.h"
#include "automation/server/event_publisher_auto.h"
#include "automation/server/project_manager_auto.h"
#include "automation/server/selection_manager_auto.h"
#include "automation/server/uml_factory_auto.h"
#include "automation/wrappers/wrapper_class.h"

#include <array>

namespace {

// The caches, each holding one reference once made.
std::array<PAutoWrapper*, 6> Caches {};

PAutoWrapper* MakeService(TService service)
{
    switch (service) {
    case TService::svFactory:
        return new PUMLFactoryAuto(MORVANE::IID_IUMLFactory);
    case TService::svProjectManager:
        return new PProjectManagerAuto(MORVANE::IID_IProjectManager);
    case TService::svSelectionManager:
        return new PSelectionManagerAuto(MORVANE::IID_ISelectionManager);
    case TService::svElementSelector:
        return new PElementSelectorAuto(MORVANE::IID_IElementSelector);
    case TService::svElementListSelector:
        return new PElementListSelectorAuto(MORVANE::IID_IElementListSelector);
    case TService::svEventPublisher:
        return new PEventPublisherAuto(MORVANE::IID_IEventPublisher);
    }
    return nullptr;
}

} // namespace

void HandOutService(TService service, void** result)
{
    // The enum value is the slot: svFactory is 0 and svEventPublisher is 5, so a new service needs
    // a larger array as well as a case in MakeService.
    PAutoWrapper*& cache = Caches[static_cast<size_t>(service)];
    if (!cache) {
        cache = MakeService(service);
        cache->AddRef();
    }
    // QueryInterface adds the caller's reference, so the cache's own survives the client's
    // Release.
    cache->GetUnknown()->QueryInterface(cache->GetInterfaceID(), result);
}

void ReleaseServiceWrappers()
{
    for (PAutoWrapper*& cache : Caches) {
        if (cache)
            cache->Release();
        cache = nullptr;
    }
}
