#include "panels/editors/constraint_rules.h"

#include "nls/messages/message_table.h"

#include <vector>

namespace {

// Lines split at CR LF, CR or LF; a final line break adds no empty line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

} // namespace

std::string ConstraintBodySummary(const std::string& body)
{
    const std::vector<std::string> lines = Lines(body);
    if (lines.empty())
        return {};
    if (lines.size() == 1)
        return lines.front();
    return MessageText(TMessageKey::TXT_CONSTREDIT_MULTILINE) + " " + lines.front() + "...";
}

bool CanAcceptConstraint(const std::string& initialName, const std::string& initialBody,
    const std::string& name, const std::string& body)
{
    // A body read with CR LF and shown by a memo with line feeds only is unchanged.
    auto withoutCR = [](std::string text) {
        std::erase(text, '\r');
        return text;
    };
    return !name.empty() && (name != initialName || withoutCR(body) != withoutCR(initialBody));
}
