/*
 * Converts tag types to and from their names, groups them into value and reference kinds, and
 * supplies default texts.
 */
#include "framework/extensions/tag_type_kind.h"

#include <array>

namespace {

// Must keep the order of TagTypeKind, because a position is cast to a kind and back: "Real" at
// index 3 is tkReal.
constexpr std::array<std::string_view, 7> TagTypeNames { "Integer", "Boolean", "String", "Real",
    "Enumeration", "Reference", "Collection" };

} // namespace

bool IsTagTypeName(std::string_view text)
{
    for (std::string_view name : TagTypeNames)
        if (name == text)
            return true;
    return false;
}

TagTypeKind StrToTagTypeKind(std::string_view text)
{
    for (size_t i = 0; i < TagTypeNames.size(); ++i)
        if (TagTypeNames[i] == text)
            return static_cast<TagTypeKind>(i);
    return tkString;
}

std::string TagTypeKindToStr(int kind)
{
    if (kind < 0 || kind >= static_cast<int>(TagTypeNames.size()))
        kind = tkString;
    return std::string(TagTypeNames[static_cast<size_t>(kind)]);
}

bool IsValueTagType(TagTypeKind kind)
{
    // Relies on the value kinds standing together in the enum, 0 to 4; a new one placed after
    // tkCollection would be missed.
    return kind >= tkInteger && kind <= tkEnumeration;
}

bool IsReferenceTagType(TagTypeKind kind)
{
    return kind == tkReference || kind == tkCollection;
}

std::string DefaultTagValue(TagTypeKind kind)
{
    switch (kind) {
    case tkInteger:
        return "0";
    case tkBoolean:
        return "False";
    case tkReal:
        return "0.0";
    default:
        return {};
    }
}
