#pragma once

#include "nls/messages/message_catalogue.h"

#include <filesystem>
#include <initializer_list>
#include <string>

// The message face of an add-in, declared the same way by each in its messages/ header, in its
// namespace, after the key enumeration of its definition file:
//
//   enum class TKestrumMessage : uint8_t {
//   #define MORVANE_MESSAGE_FILE "addins/cpp/messages/kestrum_messages.def"
//   #include "nls/messages/message_keys.inc"
//   };
//   MORVANE_ADDIN_MESSAGES(Kestrum, TKestrumMessage, "KESTRUM.LNG")
//
// which declares
//
//   KestrumMessages()              the table: the built-in texts until the language file is read
//   KestrumLanguageFileName        "KESTRUM.LNG", looked for beside the add-in's library
//   LoadKestrumMessages()          every text read again from that file (the module entry does
//                                  this once, when the library is loaded); a missing file or key
//                                  keeps the built-in text, whole
//   LoadKestrumMessages(folder)    the same from the file in another folder (tests)
//   Msg(key), FormatMsg(key, args) a text, and a text with its placeholders filled
//
// and its source defines them with MORVANE_ADDIN_MESSAGES_DEFINITIONS
// (addins/kit/forms/add_in_language.h).
#define MORVANE_ADDIN_MESSAGES(Deliverable, Key, FileName)                                                   \
    TMessageCatalogue<Key>& Deliverable##Messages();                                                         \
    inline constexpr const char* Deliverable##LanguageFileName = FileName;                                   \
    void Load##Deliverable##Messages();                                                                      \
    void Load##Deliverable##Messages(const std::filesystem::path& folder);                                   \
    inline const std::string& Msg(Key key)                                                                   \
    {                                                                                                        \
        return Deliverable##Messages().Text(key);                                                            \
    }                                                                                                        \
    inline std::string FormatMsg(Key key, std::initializer_list<FormatArg> args)                             \
    {                                                                                                        \
        return Deliverable##Messages().Format(key, args);                                                    \
    }
