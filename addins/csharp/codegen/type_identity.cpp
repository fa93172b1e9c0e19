/*
 * Reduces the written form of a C# type to a key that is the same for its different spellings, and
 * compares two type texts. The text is cut into tokens, each name is rewritten to one spelling,
 * "Nullable<T>" is folded to "T?", and the tokens are joined again. Names must be rewritten before
 * the folding, which looks for the plain name "Nullable". The comparison cuts its texts the same
 * way but rewrites nothing, so "Int32" and "int" differ there unless they were turned into keys
 * first.
 */
#include "addins/csharp/codegen/type_identity.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <utility>

namespace dellaq {

namespace {

// The keywords C# has for types of the System namespace: one type, whichever is written.
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> kTypeKeywords { {
    { "Boolean", "bool" },
    { "Byte", "byte" },
    { "Char", "char" },
    { "Decimal", "decimal" },
    { "Double", "double" },
    { "Int16", "short" },
    { "Int32", "int" },
    { "Int64", "long" },
    { "Object", "object" },
    { "SByte", "sbyte" },
    { "Single", "float" },
    { "String", "string" },
    { "UInt16", "ushort" },
    { "UInt32", "uint" },
    { "UInt64", "ulong" },
} };

struct TToken {
    std::string Text;
    bool Name = false;
};

bool IsTypeNameCharacter(char c)
{
    // The backtick keeps a key's "``0" whole when it is cut up again; bytes from 0x80 up keep
    // UTF-8 names whole.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '@'
        || c == '`' || static_cast<unsigned char>(c) >= 0x80;
}

bool IsBlank(char c)
{
    // Without the cast, a signed char would make every UTF-8 byte negative and so a blank.
    return static_cast<unsigned char>(c) <= ' ';
}

// Names (with their dots and "::", "global::System.Int32" whole) and single other characters;
// blanks separate them.
std::vector<TToken> Tokens(std::string_view text)
{
    std::vector<TToken> tokens;
    const auto rootAt = [&](size_t at) {
        // A "::" with no name after it is no root; its colons become single tokens.
        return at + 2 < text.size() && text[at] == ':' && text[at + 1] == ':'
            && IsTypeNameCharacter(text[at + 2]);
    };
    for (size_t at = 0; at < text.size();) {
        if (IsBlank(text[at])) {
            ++at;
            continue;
        }
        if (!IsTypeNameCharacter(text[at]) && !rootAt(at)) {
            tokens.push_back({ std::string(1, text[at]), false });
            ++at;
            continue;
        }
        size_t end = rootAt(at) ? at + 2 : at;
        while (end < text.size()) {
            // A dot that ends the text stays out of the name and becomes a token of its own.
            if (IsTypeNameCharacter(text[end]) || (text[end] == '.' && end + 1 < text.size()))
                ++end;
            else if (rootAt(end))
                end += 2;
            else
                break;
        }
        tokens.push_back({ std::string(text.substr(at, end - at)), true });
        at = end;
    }
    return tokens;
}

std::string Keyword(std::string_view systemName)
{
    for (const auto& [system, keyword] : kTypeKeywords)
        if (systemName == system)
            return std::string(keyword);
    return {};
}

// A method's type parameter becomes its position, so renaming it leaves the key alone: with { "K",
// "T" }, "T" gives "``1". This is tried before the keywords. "global::System.Int32" and "Int32"
// both give "int", while "::Int32" keeps its root, being a type outside System.
std::string NameKey(std::string_view name, const std::vector<std::string_view>& method)
{
    bool rooted = false;
    for (const std::string_view root : { "global::", "::" })
        if (name.starts_with(root)) {
            name.remove_prefix(root.size());
            rooted = true;
            break;
        }
    const bool bare = name.find_first_of(".:") == std::string_view::npos;
    if (bare && !rooted)
        for (size_t i = 0; i < method.size(); ++i)
            if (name == method[i])
                return "``" + std::to_string(i);
    if (name.starts_with("System.")) {
        const std::string_view system = name.substr(7);
        if (std::string keyword = Keyword(system); !keyword.empty())
            return keyword;
        // Drops any root as well, so that NullableMarked finds the name by its exact text.
        if (system == "Nullable")
            return std::string(system);
    } else if (bare && !rooted) {
        if (std::string keyword = Keyword(name); !keyword.empty())
            return keyword;
    }
    return (rooted ? "::" : "") + std::string(name);
}

// "Nullable<T>" as "T?", however deep.
std::vector<TToken> NullableMarked(const std::vector<TToken>& tokens)
{
    std::vector<TToken> marked;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].Name && tokens[i].Text == "Nullable" && i + 1 < tokens.size()
            && tokens[i + 1].Text == "<") {
            int depth = 0;
            size_t close = i + 1;
            for (; close < tokens.size(); ++close) {
                if (tokens[close].Text == "<")
                    ++depth;
                else if (tokens[close].Text == ">" && --depth == 0)
                    break;
            }
            // With no matching ">", the tokens are copied unchanged.
            if (close < tokens.size()) {
                std::vector<TToken> inner = NullableMarked({ tokens.begin() + static_cast<ptrdiff_t>(i) + 2,
                    tokens.begin() + static_cast<ptrdiff_t>(close) });
                std::move(inner.begin(), inner.end(), std::back_inserter(marked));
                marked.push_back({ "?", false });
                // The loop's own increment then steps past the ">".
                i = close;
                continue;
            }
        }
        marked.push_back(tokens[i]);
    }
    return marked;
}

// A name and its parts, and whether it starts at the top.
struct TNameParts {
    bool Rooted = false;
    std::vector<std::string_view> Parts;
};

// The parts are views into the caller's text, which must outlive them. An empty name gives one
// empty part.
TNameParts PartsOf(std::string_view name)
{
    TNameParts split;
    if (name.starts_with("::")) {
        split.Rooted = true;
        name.remove_prefix(2);
    }
    for (size_t from = 0; from <= name.size();) {
        const size_t dot = std::min(name.find('.', from), name.size());
        split.Parts.push_back(name.substr(from, dot - from));
        from = dot + 1;
    }
    return split;
}

// "List" matches "System.Collections.Generic.List", but "::List" does not. The relation is not
// transitive: "A.List" and "B.List" both match "List" but not each other, so it cannot serve for
// grouping or sorting.
bool SameName(std::string_view a, std::string_view b)
{
    if (a == b)
        return true;
    TNameParts x = PartsOf(a), y = PartsOf(b);
    if (x.Parts == y.Parts)
        return true;
    // The tail comparison walks the whole of x, so x must be the shorter.
    if (x.Parts.size() > y.Parts.size())
        std::swap(x, y);
    // The shorter name, written from where the code stands, may reach the longer one's type.
    return !x.Rooted && std::equal(x.Parts.rbegin(), x.Parts.rend(), y.Parts.rbegin());
}

} // namespace

// "Dictionary<K, System.Int32>" with method { "K" } gives "Dictionary<``0,int>". With modelHead, a
// name at the start is kept as written, so "Int32" stays "Int32".
std::string CSharpTypeKey(std::string_view text, const std::vector<std::string_view>& method, bool modelHead)
{
    std::vector<TToken> tokens = Tokens(text);
    for (size_t i = 0; i < tokens.size(); ++i) {
        TToken& token = tokens[i];
        if (!token.Name)
            continue;
        if (i == 0 && modelHead) {
            if (token.Text.starts_with("global::"))
                token.Text.erase(0, 6);
            continue;
        }
        token.Text = NameKey(token.Text, method);
    }
    std::string key;
    bool afterName = false;
    for (const TToken& token : NullableMarked(tokens)) {
        // Two names in a row need the blank, or "ref int" would become "refint"; other blanks are
        // dropped.
        if (token.Name && afterName)
            key += ' ';
        key += token.Text;
        afterName = token.Name;
    }
    return key;
}

bool SameCSharpType(std::string_view a, std::string_view b)
{
    if (a == b)
        return true;
    const std::vector<TToken> x = Tokens(a), y = Tokens(b);
    if (x.size() != y.size())
        return false;
    for (size_t i = 0; i < x.size(); ++i) {
        if (x[i].Name != y[i].Name)
            return false;
        if (x[i].Name ? !SameName(x[i].Text, y[i].Text) : x[i].Text != y[i].Text)
            return false;
    }
    return true;
}

} // namespace dellaq
