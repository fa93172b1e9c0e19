#pragma once

class PObject;

// One that names objects it does not own (a selection, an editor's diagram, a tree node)
// and must forget each of them before it is freed.
class PFreeNotificationListener {
public:
    // The object is being freed: its destruction step is over, its memory not yet given back.
    virtual void ObjectFreed(PObject* object) noexcept = 0;

protected:
    ~PFreeNotificationListener() = default;
};

// FreeObject of the object calls the listener's ObjectFreed once, then forgets the request.
// A repeated request is one; nil is ignored. Requests are kept per thread, and a listener
// removes its own before it goes.
void AddFreeNotification(PObject* object, PFreeNotificationListener* listener);
void RemoveFreeNotification(PObject* object, PFreeNotificationListener* listener);
// For FreeObject.
void NotifyObjectFreed(PObject* object);
