#pragma once

#include "platform/rtl/format.h"

#include <functional>
#include <initializer_list>
#include <string>

// Where the framework's user-visible texts come from. The message table lives above the
// framework, with the GUI libraries, so the program installs a provider at start-up that
// looks the key up there. Without one, or when it answers an empty text, the table's
// built-in text is used.
using PMessageProvider = std::function<std::string(const char* key, const char* builtinDefault)>;

// An empty provider restores the built-in texts.
void SetMessageProvider(PMessageProvider provider);

// The text of a message-table key ("ERR_READONLY"); the key itself when the table has no
// such key, so a mistake shows instead of an empty message.
std::string FrameworkMessage(const char* key);
// With "%s"-style placeholders filled; a provided text that does not take these
// arguments falls back to the built-in one, so a bad translation cannot garble it.
std::string FrameworkMessage(const char* key, std::initializer_list<FormatArg> args);
