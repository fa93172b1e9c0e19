/*
 * Builds the one message catalogue of the process from the entries of message_table.def and passes
 * lookups, formatting, replacements and resets on to it. All the free functions share that object,
 * so a text changed through one is changed for the others.
 */
#include "nls/messages/message_table.h"

#include <iterator>
#include <utility>

namespace {

constexpr TMessageDefinition kDefinitions[] = {
#define MORVANE_MESSAGE_FILE "nls/messages/message_table.def"
#include "nls/messages/message_definitions.inc"
};
// The count and the array come from separate expansions of the same .def file; the build stops if
// their lengths differ.
static_assert(std::size(kDefinitions) == kMessageKeyCount);

} // namespace

TMessageCatalogue<TMessageKey>& MessageTable()
{
    static TMessageCatalogue<TMessageKey> table(kDefinitions);
    return table;
}

const std::string& MessageText(TMessageKey key)
{
    return MessageTable().Text(key);
}

std::string FormatMessageText(TMessageKey key, std::initializer_list<FormatArg> args)
{
    return MessageTable().Format(key, args);
}

const char* MessageKeyName(TMessageKey key)
{
    return MessageTable().KeyName(key);
}

const std::string& MessageDefault(TMessageKey key)
{
    return MessageTable().Default(key);
}

bool FindMessageKey(std::string_view name, TMessageKey& key)
{
    return MessageTable().Find(name, key);
}

void SetMessageText(TMessageKey key, std::string text)
{
    MessageTable().SetText(key, std::move(text));
}

void ResetMessageTable()
{
    MessageTable().Reset();
}
