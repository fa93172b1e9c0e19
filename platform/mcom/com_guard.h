#pragma once

#include "platform/mcom/error_info.h"
#include "platform/mcom/mcom_exceptions.h"

#include <exception>
#include <new>
#include <string_view>
#include <type_traits>

// Runs the body of an interface member so that no exception leaves it:
//   HRESULT Foo::Bar(BSTR* out) { return ComGuard(IID_IFoo, [&] { ... }); }
// The body returns an HRESULT or nothing (S_OK). The thread's error information is
// cleared first; an exception becomes the member's result with new error information
// (GUID `iid`, the message as description, `source`):
// - EOleSysError: its code when it is a failure code, else E_UNEXPECTED; an
//   EOleException also passes its help file and context;
// - std::bad_alloc: E_OUTOFMEMORY; any other exception: E_UNEXPECTED.
// The result and error information of ComGuard for the exception being handled; called only
// inside a catch block, so that a guard may ask for the interface and source on failure alone.
inline HRESULT HandledExceptionResult(REFIID iid, std::string_view source) noexcept
{
    try {
        throw;
    } catch (const EOleException& e) {
        return ErrorResult(FAILED(e.GetErrorCode()) ? e.GetErrorCode() : E_UNEXPECTED, iid, e.Message(),
            source, e.GetHelpContext(), e.GetHelpFile());
    } catch (const EOleSysError& e) {
        return ErrorResult(
            FAILED(e.GetErrorCode()) ? e.GetErrorCode() : E_UNEXPECTED, iid, e.Message(), source);
    } catch (const std::bad_alloc&) {
        return ErrorResult(E_OUTOFMEMORY, iid, "Not enough memory", source);
    } catch (const std::exception& e) {
        return ErrorResult(E_UNEXPECTED, iid, e.what(), source);
    } catch (...) {
        return ErrorResult(E_UNEXPECTED, iid, "An unknown failure", source);
    }
}

template <class Body> HRESULT ComGuard(REFIID iid, Body&& body, std::string_view source = {}) noexcept
{
    ClearErrorInfo();
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Body&>>) {
            body();
            return S_OK;
        } else {
            return body();
        }
    } catch (...) {
        return HandledExceptionResult(iid, source);
    }
}
