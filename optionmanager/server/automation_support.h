#pragma once

#include "optionmanager/interfaces/gavrum_interfaces.h"
#include "platform/mcom/com_guard.h"
#include "platform/mcom/error_info.h"
#include "platform/mcom/mcom_exceptions.h"
#include "platform/mcom/wide_string.h"

#include <string_view>

// What every automation object of the server does at its interface: run each member so
// that failures become error results (with the server's ProgID as their source), and
// check out-parameters.

template <class Body> HRESULT GavrumGuard(REFIID iid, Body&& body) noexcept
{
    return ComGuard(iid, body, kOptionManagerProgId);
}

template <class T> void CheckOut(T* out)
{
    if (!out)
        throw EOleSysError("No place for the result", E_POINTER);
}

inline void PutText(BSTR* out, std::string_view text)
{
    CheckOut(out);
    *out = nullptr;
    *out = WideString(text).Detach();
}
