/*
 * Turns an element's tagged values into one braced list such as "{ordered, Persistent, size = 3}".
 * GetPropertyText collects the extras, then the text ItemOf makes of each tagged value, and joins
 * them last, so separators fall only between real items. ItemOf chooses the form by tag type and
 * returns an empty string for a value that adds nothing.
 */
#include "diagrams/views/property_text.h"

#include "framework/extensions/extensible_model.h"
#include "framework/extensions/tag_definition.h"
#include "framework/extensions/tagged_value.h"
#include "platform/rtl/strings.h"

#include <vector>

namespace {

constexpr size_t ShownCharacters = 20;

// isPersistent shows as Persistent; "is" and "isx" keep their names.
std::string BooleanTagName(const std::string& name)
{
    // The size test must come first, since name[2] is read only after it.
    if (name.size() > 2 && (name.starts_with("is") || name.starts_with("Is")) && name[2] >= 'A'
        && name[2] <= 'Z')
        return name.substr(2);
    return name;
}

// The first line, cut to 20 characters; "..." when anything was left out. A line break at
// the very end starts no further line.
std::string Abbreviated(std::string_view value)
{
    const size_t lineEnd = value.find_first_of("\r\n");
    // Without a line break lineEnd is npos, and substr then takes the whole value.
    std::string_view line = value.substr(0, lineEnd);
    bool cut = false;
    if (lineEnd != std::string_view::npos) {
        std::string_view rest = value.substr(lineEnd);
        // A CR LF pair is one break: "a" followed by it shows as "a", while "a", two line feeds
        // and "b" show as "a...".
        rest.remove_prefix(rest.starts_with("\r\n") ? 2 : 1);
        cut = !rest.empty();
    }
    // Exactly 20 characters pass uncut; 21 become the first 20 and the dots.
    if (Utf8Length(line) > ShownCharacters) {
        line = Utf8Prefix(line, ShownCharacters);
        cut = true;
    }
    return std::string(line) + (cut ? "..." : "");
}

std::string Named(const std::string& name, const std::string& value)
{
    return name + " = " + value;
}

// The item of one tagged value; empty when it contributes nothing.
std::string ItemOf(const PTaggedValue& value)
{
    const PTagDefinition* definition = value.GetTagDefinition();
    if (!definition)
        return {};
    const std::string& name = value.GetName();
    switch (definition->GetTagType()) {
    case tkBoolean: {
        const std::string shown = BooleanTagName(name);
        // Text other than exactly "True" is written out, so isRoot with "False" gives "Root =
        // False".
        return value.GetDataValue() == "True" ? shown : Named(shown, value.GetDataValue());
    }
    case tkString:
        return Named(name, Abbreviated(value.GetDataValue()));
    case tkReference: {
        // No reference, several of them or a single nil one drops the item.
        const PExtensibleModel* target
            = value.GetReferenceValueCount() == 1 ? value.GetReferenceValueAt(0) : nullptr;
        return target ? Named(name, target->GetName()) : std::string();
    }
    case tkCollection: {
        std::string names;
        // Nil targets are skipped without a separator, so A, nil and B give "A; B".
        for (int i = 0; i < value.GetReferenceValueCount(); ++i)
            if (const PExtensibleModel* target = value.GetReferenceValueAt(i))
                names += (names.empty() ? "" : "; ") + target->GetName();
        return value.GetReferenceValueCount() > 0 ? Named(name, names) : std::string();
    }
    // With no default label, a compiler that checks enum switches can point out a newly added tag
    // type here.
    case tkInteger:
    case tkReal:
    case tkEnumeration:
        break;
    }
    return Named(name, value.GetDataValue());
}

} // namespace

std::string GetPropertyText(
    const PExtensibleModel* element, std::initializer_list<std::string_view> extraItems)
{
    std::vector<std::string> items;
    for (std::string_view extra : extraItems)
        if (!extra.empty())
            items.emplace_back(extra);
    // A nil element still shows the extra items.
    if (element)
        for (int i = 0; i < element->GetTaggedValueCount(); ++i)
            if (const PTaggedValue* value = element->GetTaggedValueAt(i))
                if (std::string item = ItemOf(*value); !item.empty())
                    items.push_back(std::move(item));
    if (items.empty())
        return {};
    std::string text = "{";
    for (size_t i = 0; i < items.size(); ++i)
        text += (i ? ", " : "") + items[i];
    return text + "}";
}
