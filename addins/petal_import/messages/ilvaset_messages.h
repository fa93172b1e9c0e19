#pragma once

#include "nls/messages/message_catalogue.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace ilvaset {

enum class TIlvasetMessage : uint8_t {
#define MORVANE_MESSAGE_FILE "addins/petal_import/messages/ilvaset_messages.def"
#include "nls/messages/message_keys.inc"
};

// The library's message table (NLS_Ilvaset): built-in texts until the add-in object's module
// fills it from "ILVASET.LNG" when the library is loaded; read, never written, afterwards.
TMessageCatalogue<TIlvasetMessage>& IlvasetMessages();

inline const std::string& MessageText(TIlvasetMessage key)
{
    return IlvasetMessages().Text(key);
}
inline std::string FormatMessage(TIlvasetMessage key, std::initializer_list<FormatArg> args)
{
    return IlvasetMessages().Format(key, args);
}

} // namespace ilvaset
