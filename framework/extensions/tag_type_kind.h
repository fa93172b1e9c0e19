#pragma once

#include <string>
#include <string_view>

// The type of a tag definition. Value kinds keep a tagged value's value as text,
// reference kinds as references to elements.
enum TagTypeKind { tkInteger, tkBoolean, tkString, tkReal, tkEnumeration, tkReference, tkCollection };

// True exactly for the seven names "Integer" ... "Collection" (case-sensitive).
bool IsTagTypeName(std::string_view text);
// The kind of that name; tkString for any other text.
TagTypeKind StrToTagTypeKind(std::string_view text);
// The name of the kind; "String" for a value outside the seven kinds.
std::string TagTypeKindToStr(int kind);
bool IsValueTagType(TagTypeKind kind);
bool IsReferenceTagType(TagTypeKind kind);
// The default value of a tag that the profile gives none: "0", "False", "0.0" or empty.
std::string DefaultTagValue(TagTypeKind kind);
