#pragma once

#include "appcore/application/application_exceptions.h"
#include "framework/core/object_handle.h"

// What an operation made, held while the subscribers are told of the change: they may take it
// back and free it (an undo, a delete) before the operation returns. Handed back, such an
// element is a failure for the caller, not "nothing made", which means the making was refused.
template <class T> class PMadeElement {
public:
    explicit PMadeElement(T* made)
        : FHandle(made)
        , FMade(made != nullptr)
    {
    }

    T* Get() const { return FHandle.Get(); }
    explicit operator bool() const { return static_cast<bool>(FHandle); }
    // Raises EMadeElementTakenBack when what was made is gone.
    T* HandBack() const
    {
        if (FMade && !FHandle)
            throw EMadeElementTakenBack();
        return FHandle.Get();
    }

private:
    PObjectHandle<T> FHandle;
    bool FMade;
};
