/*
 * Splits the raw text of a JavaDoc comment into a description and its tags. Read checks the
 * delimiters, then walks the body line by line: lines before the first tag line form the
 * description, later ones gather in a buffer. FinishTag parses that buffer when the next tag line
 * or the end of the body arrives.
 */
#include "addins/java/reverse/parser/java_doc_reader.h"

namespace wendrel {

namespace {

std::string_view TrimLeft(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= 32)
        ++i;
    return text.substr(i);
}

// Drops the leading blanks and the whole run of stars, so " ** Text" gives " Text"; a line without
// a star keeps its indentation.
std::string_view CleanLine(std::string_view line)
{
    std::string_view trimmed = TrimLeft(line);
    if (trimmed.empty() || trimmed.front() != '*')
        return line;
    size_t stars = 0;
    while (stars < trimmed.size() && trimmed[stars] == '*')
        ++stars;
    return trimmed.substr(stars);
}

bool IsTagLine(std::string_view line)
{
    const std::string_view trimmed = TrimLeft(line);
    return !trimmed.empty() && trimmed.front() == '@';
}

std::string_view FirstWord(std::string_view line)
{
    const size_t blank = line.find_first_of(" \t");
    return blank == std::string_view::npos ? line : line.substr(0, blank);
}

// Only @param and @return are kept; another tag, such as @throws, is dropped together with its
// continuation lines.
void FinishTag(PJavaDocComment& comment, std::string_view text)
{
    text = TrimLeft(text);
    const std::string_view word = FirstWord(text);
    if (word == "@param") {
        auto tag = std::make_unique<PParamTag>();
        // Six is the length of "@param": "@param x The width" gives the name "x" and the
        // description "The width".
        const std::string_view rest = TrimLeft(text.substr(6));
        tag->ParamName = FirstWord(rest);
        if (!tag->ParamName.empty())
            tag->Description = TrimLeft(rest.substr(tag->ParamName.size()));
        comment.AddTag(std::move(tag));
    } else if (word == "@return") {
        auto tag = std::make_unique<PReturnTag>();
        tag->Description = TrimLeft(text.substr(7));
        comment.AddTag(std::move(tag));
    }
}

} // namespace

void PJavaDocComment::AddTag(std::unique_ptr<PJavaDocTag> tag)
{
    for (const std::unique_ptr<PJavaDocTag>& held : FTags)
        if (held.get() == tag.get())
            return;
    FTags.push_back(std::move(tag));
}

bool PJavaDocReader::IsJavaDoc(std::string_view text)
{
    return text.size() >= 4 && text.substr(0, 3) == "/**" && text.substr(text.size() - 2) == "*/";
}

std::unique_ptr<PJavaDocComment> PJavaDocReader::Read(std::string_view text)
{
    if (!IsJavaDoc(text))
        return nullptr;
    auto comment = std::make_unique<PJavaDocComment>();
    const std::string_view body = text.substr(2, text.size() - 4);
    std::string description;
    std::string tagText;
    bool tagOpen = false;
    size_t pos = 0;
    // Lines as a string list splits them: none in an empty body, no empty line after a final break.
    while (pos < body.size()) {
        const size_t end = body.find_first_of("\r\n", pos);
        const std::string_view line
            = CleanLine(body.substr(pos, end == std::string_view::npos ? end : end - pos));
        if (IsTagLine(line)) {
            if (tagOpen)
                FinishTag(*comment, tagText);
            tagText.assign(line);
            tagOpen = true;
        } else if (tagOpen) {
            tagText.append(line).append("\r\n");
        } else {
            description.append(line).append("\r\n");
        }
        if (end == std::string_view::npos)
            break;
        // A "\r\n" pair counts as one break, so it adds no empty line.
        pos = end + (body[end] == '\r' && end + 1 < body.size() && body[end + 1] == '\n' ? 2 : 1);
    }
    // No further tag line follows the last tag, so it is closed here.
    if (tagOpen)
        FinishTag(*comment, tagText);
    comment->Description = std::move(description);
    return comment;
}

std::string JavaDocDescription(std::string_view text)
{
    const std::unique_ptr<PJavaDocComment> comment = PJavaDocReader::Read(text);
    return comment ? comment->Description : std::string();
}

} // namespace wendrel
