#pragma once

#include "framework/core/object_handle.h"

class PElement;
class PMetaClass;

// Names an element without keeping it: Get answers it while it is a live instance of its
// meta class, and nil once it has been freed, taken out of the model (a deleted element kept
// by the undo history) or dropped with its project. Nothing of a freed element is touched: its
// freeing is heard, and until then it is only asked for its meta class, which it loses when
// it leaves the model. Get costs the same however many elements the class has.
class TElementHandle {
public:
    TElementHandle() = default;
    explicit TElementHandle(PElement* element) { Reset(element); }
    TElementHandle(const TElementHandle& other) { *this = other; }
    TElementHandle& operator=(const TElementHandle& other);

    void Reset(PElement* element = nullptr);
    PElement* Get() const;
    template <class T> T* As() const { return dynamic_cast<T*>(Get()); }
    bool IsEmpty() const { return !FNamed; }

private:
    // Cleared when the element is freed.
    PObjectHandle<PElement> FElement;
    PMetaClass* FMetaClass = nullptr;
    bool FNamed = false;
};
