#include "framework/core/free_notification.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

using ListenerMap = std::unordered_map<const PObject*, std::vector<PFreeNotificationListener*>>;

// Most objects are freed while nobody watches them: then a free costs one look at an empty map.
ListenerMap& Listeners()
{
    thread_local ListenerMap listeners;
    return listeners;
}

} // namespace

void AddFreeNotification(PObject* object, PFreeNotificationListener* listener)
{
    if (!object || !listener)
        return;
    std::vector<PFreeNotificationListener*>& list = Listeners()[object];
    if (std::find(list.begin(), list.end(), listener) == list.end())
        list.push_back(listener);
}

void RemoveFreeNotification(PObject* object, PFreeNotificationListener* listener)
{
    ListenerMap& listeners = Listeners();
    const auto it = listeners.find(object);
    if (it == listeners.end())
        return;
    std::erase(it->second, listener);
    if (it->second.empty())
        listeners.erase(it);
}

void NotifyObjectFreed(PObject* object)
{
    ListenerMap& listeners = Listeners();
    if (listeners.empty())
        return;
    const auto it = listeners.find(object);
    if (it == listeners.end())
        return;
    // Taken out first: a listener may add or remove requests while it is told.
    const std::vector<PFreeNotificationListener*> list = std::move(it->second);
    listeners.erase(it);
    for (PFreeNotificationListener* listener : list)
        listener->ObjectFreed(object);
}
