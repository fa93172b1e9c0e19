#include "nls/messages/message_table.h"

#include <array>
#include <utility>
#include <vector>

namespace {

struct TMessageDefinition {
    const char* Key;
    std::string Default;
};

const std::array<TMessageDefinition, kMessageKeyCount>& Definitions()
{
    static const std::array<TMessageDefinition, kMessageKeyCount> definitions = { {
#define MORVANE_MESSAGE(key, text) { #key, text },
#include "nls/messages/message_table.def"
#undef MORVANE_MESSAGE
    } };
    return definitions;
}

std::vector<std::string>& Texts()
{
    static std::vector<std::string> texts = [] {
        std::vector<std::string> initial;
        initial.reserve(kMessageKeyCount);
        for (const TMessageDefinition& definition : Definitions())
            initial.push_back(definition.Default);
        return initial;
    }();
    return texts;
}

size_t IndexOf(TMessageKey key)
{
    return static_cast<size_t>(key);
}

} // namespace

const std::string& MessageText(TMessageKey key)
{
    return Texts()[IndexOf(key)];
}

std::string FormatMessageText(TMessageKey key, std::initializer_list<FormatArg> args)
{
    return FormatChecked(MessageText(key), MessageDefault(key), args);
}

const char* MessageKeyName(TMessageKey key)
{
    return Definitions()[IndexOf(key)].Key;
}

const std::string& MessageDefault(TMessageKey key)
{
    return Definitions()[IndexOf(key)].Default;
}

bool FindMessageKey(std::string_view name, TMessageKey& key)
{
    const auto& definitions = Definitions();
    for (size_t i = 0; i < definitions.size(); ++i) {
        if (name == definitions[i].Key) {
            key = static_cast<TMessageKey>(i);
            return true;
        }
    }
    return false;
}

void SetMessageText(TMessageKey key, std::string text)
{
    Texts()[IndexOf(key)] = std::move(text);
}

void ResetMessageTable()
{
    std::vector<std::string>& texts = Texts();
    const auto& definitions = Definitions();
    for (size_t i = 0; i < definitions.size(); ++i)
        texts[i] = definitions[i].Default;
}
