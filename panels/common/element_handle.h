#pragma once

#include <string>

class PElement;
class PMetaClass;

// Names an element without keeping it: Get answers it while it is a live instance of its
// meta class, and nil once it has been freed, taken out of the model (a deleted element kept
// by the undo history) or dropped with its project. Nothing of a gone element is touched: its
// address is only compared with the meta class's live instances, and it is read only once
// found among them.
class TElementHandle {
public:
    TElementHandle() = default;
    explicit TElementHandle(PElement* element) { Reset(element); }

    void Reset(PElement* element = nullptr);
    PElement* Get() const;
    template <class T> T* As() const { return dynamic_cast<T*>(Get()); }
    bool IsEmpty() const { return FElement == nullptr; }

private:
    PElement* FElement = nullptr;
    PMetaClass* FMetaClass = nullptr;
    std::string FGuid;
};
