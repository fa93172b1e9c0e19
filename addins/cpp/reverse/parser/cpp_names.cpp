/*
 * Fixed string tables and one scanner for names. The table functions compare the whole text and
 * fall through to a default, so they accept any input. NormalizedName walks the text once and
 * holds back each blank until the next character shows whether it is needed.
 */
#include "addins/cpp/reverse/parser/cpp_names.h"

#include <cctype>

namespace kestrum {

namespace {

bool IsWordCharacter(char c)
{
    // The cast keeps bytes above 0x7F from reaching isalnum as negative values. Such bytes count
    // as word characters, so a blank between two non-ASCII names survives.
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) || c == '_' || byte >= 0x80;
}

} // namespace

int AccessOf(std::string_view text)
{
    if (text == "public")
        return 3;
    if (text == "protected")
        return 2;
    if (text == "private")
        return 1;
    return 0;
}

int ClassKeyOf(std::string_view text)
{
    if (text == "struct")
        return 1;
    if (text == "union")
        return 2;
    if (text == "interface" || text == "_interface" || text == "__interface")
        return 3;
    // "class" and an unknown word both give 0, so a caller cannot tell them apart from the result.
    return 0;
}

int TypeParameterKeyOf(std::string_view text)
{
    return text == "class" ? 0 : 1;
}

std::string CppTypeOfUMLType(std::string_view name)
{
    if (name == "Integer")
        return "int";
    if (name == "Boolean")
        return "bool";
    if (name == "Real")
        return "float";
    if (name == "String")
        return "char*";
    if (name == "Package" || name == "Class" || name == "Interface")
        return "class";
    if (name == "Type")
        return "typename";
    return std::string(name);
}

std::string NormalizedName(std::string_view text)
{
    std::string name;
    bool blank = false;
    auto put = [&](char c) {
        // A pending blank is written only here, so leading and trailing ones vanish: "unsigned
        // int * p" becomes "unsigned int*p".
        if (blank && !name.empty()
            && ((IsWordCharacter(name.back()) && IsWordCharacter(c)) || name.back() == ','))
            name += ' ';
        blank = false;
        name += c;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
            const bool line = text[i + 1] == '/';
            const size_t end = text.find(line ? "\n" : "*/", i + 2);
            // The loop's own increment then steps past the newline or the closing slash; an
            // unclosed comment ends the scan.
            i = end == std::string_view::npos ? text.size() : end + (line ? 0 : 1);
            blank = true;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            blank = true;
        } else if (c == '\'' || c == '"') {
            // A literal as it is, comment marks and blanks inside it too.
            put(c);
            for (++i; i < text.size() && text[i] != c; ++i) {
                name += text[i];
                // The character after a backslash is copied unseen, so an escaped quote does not
                // end the literal.
                if (text[i] == '\\' && i + 1 < text.size())
                    name += text[++i];
            }
            if (i < text.size())
                name += c;
        } else {
            put(c);
        }
    }
    return name;
}

} // namespace kestrum
