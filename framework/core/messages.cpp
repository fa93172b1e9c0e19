/*
 * Answers a message key from the installed provider first and the built-in table second. The
 * provider is shared by the whole program, so setting one affects every later look-up.
 */
#include "framework/core/messages.h"

#include <cstring>
#include <utility>

namespace {

struct BuiltinMessage {
    const char* Key;
    const char* Text;
};

// The message table's own definitions: plain text, no GUI library needed to read them.
constexpr BuiltinMessage BuiltinMessages[] = {
#define MORVANE_MESSAGE(key, text) { #key, text },
#include "nls/message_table.def"
#undef MORVANE_MESSAGE
};

const char* BuiltinText(const char* key)
{
    for (const BuiltinMessage& message : BuiltinMessages)
        if (std::strcmp(message.Key, key) == 0)
            return message.Text;
    // This is the caller's own pointer, valid only as long as the key is.
    return key;
}

PMessageProvider& Provider()
{
    static PMessageProvider provider;
    return provider;
}

} // namespace

void SetMessageProvider(PMessageProvider provider)
{
    Provider() = std::move(provider);
}

std::string FrameworkMessage(const char* key)
{
    const char* builtin = BuiltinText(key);
    if (const PMessageProvider& provider = Provider()) {
        std::string text = provider(key, builtin);
        if (!text.empty())
            return text;
    }
    return builtin;
}

std::string FrameworkMessage(const char* key, std::initializer_list<FormatArg> args)
{
    // The built-in text goes along as the fallback for a provided text whose placeholders do not
    // match the arguments.
    return FormatChecked(FrameworkMessage(key), BuiltinText(key), args);
}
