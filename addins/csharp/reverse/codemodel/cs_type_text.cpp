#include "addins/csharp/reverse/codemodel/cs_type_text.h"

#include <cctype>

namespace dellaq {

std::string LastTypeArguments(std::string_view text)
{
    int depth = 0;
    size_t open = std::string_view::npos;
    std::string_view found;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '<') {
            if (depth++ == 0)
                open = at;
        } else if (c == '>') {
            if (depth > 0 && --depth == 0)
                found = text.substr(open + 1, at - open - 1);
        } else if (depth == 0 && c == '.')
            found = {};
        else if (depth == 0 && (c == '[' || c == '?' || c == '*'))
            break;
    }
    const auto word = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '@'
            || static_cast<unsigned char>(c) >= 0x80;
    };
    std::string result;
    bool blank = false;
    for (const char c : found) {
        if (static_cast<unsigned char>(c) <= ' ') {
            blank = true;
            continue;
        }
        // A blank stays only where it separates two words ("(int a, string b)").
        if (blank && !result.empty() && word(result.back()) && word(c))
            result += ' ';
        blank = false;
        result += c;
        if (c == ',')
            result += ' ';
    }
    return result;
}

std::vector<std::string> SplitTypeArguments(std::string_view arguments)
{
    std::vector<std::string> result;
    const auto add = [&](std::string_view argument) {
        const size_t begin = argument.find_first_not_of(" \t\r\n");
        const size_t end = argument.find_last_not_of(" \t\r\n");
        result.emplace_back(
            begin == std::string_view::npos ? std::string_view() : argument.substr(begin, end - begin + 1));
    };
    if (arguments.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return result;
    int depth = 0;
    size_t from = 0;
    for (size_t at = 0; at < arguments.size(); ++at) {
        const char c = arguments[at];
        if (c == '<' || c == '(' || c == '[')
            ++depth;
        else if ((c == '>' || c == ')' || c == ']') && depth > 0)
            --depth;
        else if (c == ',' && depth == 0) {
            add(arguments.substr(from, at - from));
            from = at + 1;
        }
    }
    add(arguments.substr(from));
    return result;
}

} // namespace dellaq
