// Results of methods as javac compares an overriding method's result with the overridden one's.
#include "addins/java/codegen/result_types.h"

#include <algorithm>
#include <array>

namespace wendrel {

namespace {

bool IsNameCharacter(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '_' || c == '$'
        || u >= 0x80;
}

// Blanks left out but one between two names ("? extends T"); "java.lang." left out before a
// class's name.
std::string CanonicalText(std::string_view text)
{
    std::string packed;
    bool blank = false;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) <= ' ') {
            blank = true;
            continue;
        }
        if (blank && !packed.empty() && IsNameCharacter(packed.back()) && IsNameCharacter(c))
            packed += ' ';
        blank = false;
        packed += c;
    }
    constexpr std::string_view Lang = "java.lang.";
    std::string canonical;
    for (size_t at = 0; at < packed.size();) {
        const bool starts = at == 0 || !(IsNameCharacter(packed[at - 1]) || packed[at - 1] == '.');
        if (starts && std::string_view(packed).substr(at).starts_with(Lang)
            && at + Lang.size() < packed.size() && packed[at + Lang.size()] >= 'A'
            && packed[at + Lang.size()] <= 'Z') {
            at += Lang.size();
            continue;
        }
        canonical += packed[at++];
    }
    return canonical;
}

bool IsPrimitive(std::string_view name)
{
    static constexpr std::array<std::string_view, 8> Names
        = { "boolean", "byte", "short", "char", "int", "long", "float", "double" };
    return std::find(Names.begin(), Names.end(), name) != Names.end();
}

// Final classes of java.lang: only the class itself stands in for one.
bool IsFinalLangClass(std::string_view name)
{
    static constexpr std::array<std::string_view, 13> Names = { "String", "Boolean", "Byte", "Short",
        "Character", "Integer", "Long", "Float", "Double", "Void", "Class", "StringBuilder", "StringBuffer" };
    return std::find(Names.begin(), Names.end(), name) != Names.end();
}

// Types of java.lang every file reaches by their short names.
bool IsLangType(std::string_view name)
{
    static constexpr std::array<std::string_view, 16> Names = { "Object", "Number", "CharSequence",
        "Comparable", "Iterable", "Runnable", "Cloneable", "AutoCloseable", "Throwable", "Exception",
        "RuntimeException", "Error", "Enum", "Record", "Thread", "Appendable" };
    return IsFinalLangClass(name) || std::find(Names.begin(), Names.end(), name) != Names.end();
}

bool IsPrimitiveResult(const TJavaResult& result)
{
    return result.Kind == TJavaResult::TKind::Text && !result.Opaque && IsPrimitive(result.Name);
}

// A type no type variable can be: one the model declares, a primitive, a qualified or
// parameterized name, a type of java.lang.
bool IsCertain(const TJavaResult& result)
{
    if (result.Kind != TJavaResult::TKind::Text)
        return true;
    return !result.Opaque
        && (IsPrimitive(result.Name) || result.Name.find('.') != std::string::npos
            || !result.Arguments.empty() || IsLangType(result.Name));
}

// The name a type bears in java.lang, or any name a text gives: a model that holds java.lang's
// own classes declares them there.
std::string_view LangName(const TJavaResult& result)
{
    if (result.Kind != TJavaResult::TKind::Element)
        return result.Name;
    constexpr std::string_view Lang = "java.lang.";
    const std::string_view name = result.Name;
    return name.starts_with(Lang) && name.find('.', Lang.size()) == std::string_view::npos
        ? name.substr(Lang.size())
        : std::string_view();
}

bool NamesMeetFrom(std::string_view longer, std::string_view shorter)
{
    return longer.size() > shorter.size() && longer.ends_with(shorter)
        && longer[longer.size() - shorter.size() - 1] == '.';
}

bool NamesElement(std::string_view name, std::string_view javaName, std::string_view simpleName)
{
    return name == simpleName || SameTypeName(name, javaName);
}

bool ArgumentsDiffer(const std::vector<std::string>& one, const std::vector<std::string>& other);

// Type arguments must be the same type: refused only where both are certain and differ.
bool ArgumentDiffers(const std::string& one, const std::string& other)
{
    if (one == other || one.find('?') != std::string::npos || other.find('?') != std::string::npos)
        return false;
    const TJavaResult a = JavaResultText(one);
    const TJavaResult b = JavaResultText(other);
    if (a.Opaque || b.Opaque || a.Kind != TJavaResult::TKind::Text || b.Kind != TJavaResult::TKind::Text)
        return false;
    if (SameTypeName(a.Name, b.Name))
        return (a.Dimensions != b.Dimensions && IsCertain(a) && IsCertain(b))
            || ArgumentsDiffer(a.Arguments, b.Arguments);
    const auto closed = [](const TJavaResult& type) {
        return type.Arguments.empty()
            && (IsLangType(type.Name) || (IsPrimitive(type.Name) && type.Dimensions > 0));
    };
    return closed(a) && closed(b);
}

bool ArgumentsDiffer(const std::vector<std::string>& one, const std::vector<std::string>& other)
{
    // A raw type converts to any parameterization of its class, with a warning.
    if (one.empty() || other.empty() || one.size() != other.size())
        return false;
    for (size_t i = 0; i < one.size(); ++i)
        if (ArgumentDiffers(one[i], other[i]))
            return true;
    return false;
}

// Two reference types without their dimensions: whether the first is certainly no subtype of
// the second.
bool ReferenceRefused(const TJavaResult& overriding, const TJavaResult& overridden)
{
    using TKind = TJavaResult::TKind;
    if (LangName(overridden) == "Object")
        return false;
    if (overriding.Kind == TKind::Element && overridden.Kind == TKind::Element)
        return overriding.Id != overridden.Id
            && std::none_of(overriding.Supertypes.begin(), overriding.Supertypes.end(),
                [&](const TJavaResult::TSupertype& above) { return above.Id == overridden.Id; });
    if (overriding.Kind == TKind::Element) {
        // Above a class of the model stand the types the model puts there and Object; above an
        // enumeration also the types Java gives every enum.
        if (overriding.Enumeration || NamesElement(overridden.Name, overriding.Name, overriding.SimpleName)
            || std::any_of(overriding.Supertypes.begin(), overriding.Supertypes.end(),
                [&](const TJavaResult::TSupertype& above) {
                    return NamesElement(overridden.Name, above.Name, above.SimpleName);
                }))
            return false;
        return IsCertain(overridden);
    }
    if (overridden.Kind == TKind::Element) {
        if (NamesElement(overriding.Name, overridden.Name, overridden.SimpleName))
            return false;
        // No class of java.lang stands below a class the model declares elsewhere, nor any
        // type but itself below a final one.
        const std::string_view lang = LangName(overridden);
        return lang.empty() ? IsLangType(overriding.Name) : IsFinalLangClass(lang) && IsCertain(overriding);
    }
    if (SameTypeName(overriding.Name, overridden.Name))
        return ArgumentsDiffer(overriding.Arguments, overridden.Arguments);
    if (overriding.Name == "Object" || IsFinalLangClass(overridden.Name))
        return IsCertain(overriding) && IsCertain(overridden);
    return false;
}

} // namespace

bool SameTypeName(std::string_view one, std::string_view other)
{
    return one == other || NamesMeetFrom(one, other) || NamesMeetFrom(other, one);
}

TJavaResult JavaResultText(std::string_view text, int dimensions)
{
    TJavaResult result;
    result.Kind = TJavaResult::TKind::Text;
    result.Shown = std::string(text);
    for (int i = 0; i < dimensions; ++i)
        result.Shown += "[]";
    std::string canonical = CanonicalText(text);
    result.Dimensions = dimensions;
    while (canonical.ends_with("[]")) {
        canonical.resize(canonical.size() - 2);
        ++result.Dimensions;
    }
    if (canonical == "void" && result.Dimensions == 0) {
        result.Kind = TJavaResult::TKind::Void;
        return result;
    }
    const size_t open = canonical.find('<');
    std::string_view name = std::string_view(canonical).substr(0, open);
    if (open != std::string::npos) {
        // The arguments run to the last character; split at the commas of their own level.
        int depth = 0;
        size_t start = open + 1;
        for (size_t at = open; at < canonical.size(); ++at) {
            const char c = canonical[at];
            if (c == '<') {
                ++depth;
            } else if (c == '>') {
                if (--depth == 0) {
                    if (at + 1 != canonical.size())
                        result.Opaque = true;
                    result.Arguments.push_back(canonical.substr(start, at - start));
                    break;
                }
            } else if (c == ',' && depth == 1) {
                result.Arguments.push_back(canonical.substr(start, at - start));
                start = at + 1;
            }
        }
        if (depth != 0)
            result.Opaque = true;
    }
    result.Name = std::string(name);
    if (result.Name.empty() || std::any_of(result.Name.begin(), result.Name.end(), [](char c) {
            return !IsNameCharacter(c) && c != '.';
        }))
        result.Opaque = true;
    return result;
}

bool ResultRefused(const TJavaResult& overriding, const TJavaResult& overridden)
{
    using TKind = TJavaResult::TKind;
    if (overriding.Kind == TKind::Void || overridden.Kind == TKind::Void)
        return overriding.Kind != overridden.Kind;
    if (overriding.Opaque || overridden.Opaque)
        return false;
    // Arrays are covariant: compare what is left when the dimensions both have are taken off.
    const int common = std::min(overriding.Dimensions, overridden.Dimensions);
    const int overridingLeft = overriding.Dimensions - common;
    const int overriddenLeft = overridden.Dimensions - common;
    const bool primitiveOverriding = IsPrimitiveResult(overriding);
    const bool primitiveOverridden = IsPrimitiveResult(overridden);
    if (overridingLeft == 0 && overriddenLeft == 0) {
        if (primitiveOverriding || primitiveOverridden)
            return !(primitiveOverriding && primitiveOverridden && overriding.Name == overridden.Name);
        return ReferenceRefused(overriding, overridden);
    }
    // No type variable nor class stands below an array type.
    if (overriddenLeft > 0)
        return true;
    // An array in place of a type that is no array: Object, Cloneable and Serializable take it.
    if (primitiveOverridden)
        return true;
    const std::string_view lang = LangName(overridden);
    if (lang == "Object" || lang == "Cloneable" || overridden.Name == "java.io.Serializable"
        || (overridden.Kind == TKind::Text && overridden.Name == "Serializable"))
        return false;
    return IsCertain(overridden);
}

} // namespace wendrel
