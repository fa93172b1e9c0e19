#pragma once

#include "addins/kit/server/add_in_object.h"
#include "platform/mcom/server_module.h"

#include <exception>
#include <string_view>

namespace kit {

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (either letter case) as a class ID, read while
// compiling: any other text does not compile.
consteval CLSID ClassIdOf(std::string_view text)
{
    if (text.size() != 38 || text[0] != '{' || text[37] != '}')
        throw "a class ID is written {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
    size_t at = 1;
    const auto hex = [&](int digits) {
        uint32_t value = 0;
        for (int i = 0; i < digits; ++i, ++at) {
            const char c = text[at];
            const int digit = c >= '0' && c <= '9' ? c - '0'
                : c >= 'A' && c <= 'F'             ? c - 'A' + 10
                : c >= 'a' && c <= 'f'             ? c - 'a' + 10
                                                   : -1;
            if (digit < 0)
                throw "a class ID holds hexadecimal digits";
            value = value * 16 + static_cast<uint32_t>(digit);
        }
        return value;
    };
    const auto dash = [&] {
        if (text[at++] != '-')
            throw "the groups of a class ID are joined by '-'";
    };
    CLSID id {};
    id.D1 = hex(8);
    dash();
    id.D2 = static_cast<uint16_t>(hex(4));
    dash();
    id.D3 = static_cast<uint16_t>(hex(4));
    dash();
    for (int i = 0; i < 8; ++i) {
        if (i == 2)
            dash();
        id.D4[i] = static_cast<uint8_t>(hex(2));
    }
    return id;
}

// Runs the add-in's message loader when its library is loaded; a language file that cannot
// be read leaves the built-in texts.
inline bool LoadMessagesOnce(void (*load)()) noexcept
{
    try {
        load();
    } catch (const std::exception&) {
    }
    return true;
}

} // namespace kit

// The module entry of an add-in, the one line of its addin/ folder, at file scope:
//
//   MORVANE_ADDIN_MODULE(kestrum, Kestrum, TKestrumObj)
//
// The library's one class, the add-in object `Namespace::ObjectClass` made by
// kit::CreateAddInObject, under the class ID, ProgID and description that morvane_addin()
// registers and gives the module (MORVANE_ADDIN_CLSID, MORVANE_ADDIN_PROGID,
// MORVANE_ADDIN_DESCRIPTION); and the message table read again from the language file beside
// the library when the library is loaded (Load<Deliverable>Messages, the message face of
// addins/kit/server/add_in_messages.h).
#define MORVANE_ADDIN_MODULE(Namespace, Deliverable, ObjectClass)                                            \
    namespace Namespace {                                                                                    \
    namespace {                                                                                              \
    HRESULT CreateAddIn(REFIID iid, void** object);                                                          \
    const MComServerClass kAddInClasses[] = {                                                                \
        { kit::ClassIdOf(MORVANE_ADDIN_CLSID), MORVANE_ADDIN_PROGID, MORVANE_ADDIN_DESCRIPTION,              \
            &CreateAddIn },                                                                                  \
    };                                                                                                       \
    MComServerModule AddInModule(kAddInClasses);                                                             \
    HRESULT CreateAddIn(REFIID iid, void** object)                                                           \
    {                                                                                                        \
        return kit::CreateAddInObject<ObjectClass>(AddInModule, iid, object);                                \
    }                                                                                                        \
    [[maybe_unused]] const bool gAddInMessagesLoaded = kit::LoadMessagesOnce(&Load##Deliverable##Messages);  \
    }                                                                                                        \
    }                                                                                                        \
    MCOM_SERVER_LIBRARY(Namespace::AddInModule)
