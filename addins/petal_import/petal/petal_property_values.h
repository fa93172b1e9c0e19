/*
 * Typed lookups of single properties on a syntax-tree object, built on RPetalReader::FindProperty.
 * A lookup passes the kind it wants, and the match on that kind is what justifies the unchecked
 * casts to the node class. A missing property, or one present under another kind, gives null or an
 * empty optional instead of an exception. Returned pointers lead into the syntax tree and are
 * valid only as long as its nodes exist.
 */
#pragma once

#include "addins/petal_import/petal/petal_objects.h"
#include "addins/petal_import/petal/petal_reader.h"
#include "addins/petal_import/petal/petal_syntax_tree.h"

#include <optional>
#include <string>
#include <string_view>

namespace ilvaset {

// The value of the property of that name and kind that the readers use (the one written last
// in the file), or nothing when the object has none of that kind.

template <class T> const T* PetalLiteralOf(const NObject& node, std::string_view name, TPetalValueKind kind)
{
    // T has to be the node class that belongs to kind, because nothing below tests it again.
    const NProperty* property = RPetalReader::FindProperty(node, name, kind);
    if (!property)
        return nullptr;
    // A literal sits two levels down: the value holds an NLiteral, and that holds the typed node.
    return static_cast<const T*>(static_cast<const NLiteral*>(property->GetValue()->GetChild())->GetChild());
}

// Points at the text inside the node, so copy it if it must outlive the tree.
inline const std::string* PetalStringOf(const NObject& node, std::string_view name)
{
    const NStringLiteral* literal = PetalLiteralOf<NStringLiteral>(node, name, TPetalValueKind::String);
    return literal ? &literal->GetText() : nullptr;
}

inline const std::string* PetalValueTextOf(const NObject& node, std::string_view name)
{
    const NValue* literal = PetalLiteralOf<NValue>(node, name, TPetalValueKind::Value);
    return literal ? &literal->GetText() : nullptr;
}

inline std::optional<int32_t> PetalIntegerOf(const NObject& node, std::string_view name)
{
    const NInteger* literal = PetalLiteralOf<NInteger>(node, name, TPetalValueKind::Integer);
    return literal ? std::optional<int32_t>(literal->GetValue()) : std::nullopt;
}

inline std::optional<double> PetalFloatOf(const NObject& node, std::string_view name)
{
    const NFloat* literal = PetalLiteralOf<NFloat>(node, name, TPetalValueKind::Float);
    return literal ? std::optional<double>(literal->GetValue()) : std::nullopt;
}

inline std::optional<bool> PetalBooleanOf(const NObject& node, std::string_view name)
{
    const NBoolean* literal = PetalLiteralOf<NBoolean>(node, name, TPetalValueKind::Boolean);
    return literal ? std::optional<bool>(literal->GetValue()) : std::nullopt;
}

inline std::optional<RPoint> PetalLocationOf(const NObject& node, std::string_view name)
{
    const NLocation* literal = PetalLiteralOf<NLocation>(node, name, TPetalValueKind::Location);
    return literal ? std::optional<RPoint>(RPoint { literal->GetX(), literal->GetY() }) : std::nullopt;
}

// Objects and lists hang directly under the value with no NLiteral between, so PetalLiteralOf does
// not fit them.
inline NObject* PetalObjectOf(const NObject& node, std::string_view name)
{
    const NProperty* property = RPetalReader::FindProperty(node, name, TPetalValueKind::Object);
    return property ? static_cast<NObject*>(property->GetValue()->GetChild()) : nullptr;
}

inline NList* PetalListOf(const NObject& node, std::string_view name)
{
    const NProperty* property = RPetalReader::FindProperty(node, name, TPetalValueKind::List);
    return property ? static_cast<NList*>(property->GetValue()->GetChild()) : nullptr;
}

// The object an item of a list holds; null for an item of another kind.
inline NObject* PetalItemObject(const NNode* item)
{
    if (!item || !item->GetChild() || item->GetChild()->GetKind() != TPetalValueKind::Object)
        return nullptr;
    return static_cast<NObject*>(item->GetChild());
}

} // namespace ilvaset
