#pragma once

#include "platform/mcom/hresult.h"
#include "platform/mcom/server_module.h"

namespace kit {

// The component module of the add-in objects a test makes itself, outside their library
// (kit::CreateAddInObject<T>(TestServerModule(), ...), MakeComObject<T>(TestServerModule())):
// it counts them as the library's module would. Its one class is never asked for.
inline MComServerModule& TestServerModule()
{
    static const MComServerClass classes[] = {
        { CLSID {}, "AddInTest.Obj", "", [](REFIID, void**) -> HRESULT { return E_NOTIMPL; } },
    };
    static MComServerModule module(classes);
    return module;
}

} // namespace kit
