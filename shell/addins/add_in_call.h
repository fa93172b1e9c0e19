#pragma once

#include "platform/mcom/com_ptr.h"

#include <exception>
#include <string>

// Calls into an add-in's object. A well-made object never lets an exception out of a member,
// but a faulty one must not end the program: whatever escapes becomes E_UNEXPECTED and its
// text goes to `reason` when one is given.
template <class Call> HRESULT CallAddIn(Call&& call, std::string* reason = nullptr) noexcept
{
    try {
        try {
            return call();
        } catch (const std::exception& error) {
            if (reason) {
                *reason = error.what();
            }
        } catch (...) {
            if (reason) {
                *reason = "An unknown failure";
            }
        }
    } catch (...) {
        // Not even the reason could be kept.
    }
    return E_UNEXPECTED;
}

// Lets go of a reference on an add-in's object, whatever its Release does.
template <class T> void ReleaseAddInObject(ComPtr<T>& object) noexcept
{
    try {
        object.Reset();
    } catch (...) {
        // Reset emptied the pointer before Release ran.
    }
}

// Asks an add-in's object for another interface; empty when it lacks it or the call fails.
template <class T> ComPtr<T> QueryAddInObject(IUnknown* object) noexcept
{
    ComPtr<T> result;
    if (object) {
        void** slot = result.ReceiveVoid();
        if (FAILED(CallAddIn([&] { return object->QueryInterface(IidOf<T>, slot); }))) {
            // A failing object may still have written its slot; what it wrote is no reference.
            *slot = nullptr;
        }
    }
    return result;
}
