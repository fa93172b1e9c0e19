#include "addins/xmi/xmi/xmi_document.h"

#include "addins/xmi/xmi/xmi_exceptions.h"
#include "addins/xmi/xmi/xml_util.h"
#include "platform/files/file_io.h"
#include "platform/rtl/strings.h"
#include "platform/xml/xml_error.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace hulvern {

namespace {

[[noreturn]] void Refuse(const TXmiDocument& document, int line, const std::string& what)
{
    std::string message = document.SourceName();
    if (line > 0)
        message += ":" + std::to_string(line);
    throw EXmiFormatError(message + ": " + what);
}

// Measures every attribute value and every text of the bytes before the parser reads them: a
// file under the size cap may hold one value of hundreds of megabytes, which the parser would
// build whole (and the tree keep) before the checks after the parse see it. A value is counted
// as the parser hands it on, or shorter: a reference counts one byte, a carriage return none (it
// either joins the line feed after it or becomes one). Only markup in single bytes is read this
// way (UTF-8, ASCII, code pages like 949); other files are left to the checks after the parse.
// Most values are short enough by their bytes alone, found as fast as the library finds a byte.
class TValueScan {
public:
    TValueScan(std::string_view bytes, std::string_view sourceName, size_t limit)
        : FBytes(bytes)
        , FSourceName(sourceName)
        , FLimit(limit)
    {
    }

    void Run()
    {
        size_t i = FBytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
        if (!SingleByteMarkup(i))
            return;
        while (i < FBytes.size()) {
            const size_t markup = Find('<', i, FBytes.size());
            if (Length(i, markup, '<') > FLimit)
                RefuseText(i);
            i = markup < FBytes.size() ? Markup(markup) : markup;
        }
    }

private:
    // A document begins with "<", after blanks at most: UTF-16 and UTF-32 put zero bytes beside
    // it (or begin with their mark), EBCDIC writes it otherwise.
    bool SingleByteMarkup(size_t i) const
    {
        while (i < FBytes.size() && IsBlank(FBytes[i]))
            ++i;
        return i + 1 < FBytes.size() && FBytes[i] == '<' && FBytes[i + 1] != '\0';
    }

    // The first `c` in [from, to), or `to`.
    size_t Find(char c, size_t from, size_t to) const
    {
        const void* found = std::memchr(FBytes.data() + from, c, to - from);
        return found ? static_cast<size_t>(static_cast<const char*>(found) - FBytes.data()) : to;
    }

    // The length of [from, to) as the parser hands it on, at least; counted closely only
    // where the bytes alone are too many.
    size_t Length(size_t from, size_t to, char end) const
    {
        if (to - from <= FLimit)
            return to - from;
        size_t length = 0;
        for (size_t j = from; j < to && length <= FLimit;) {
            const char c = FBytes[j];
            j = c == '&' ? SkipReference(j, to, end) : j + 1;
            if (c != '\r')
                ++length;
        }
        return length;
    }

    // Past a reference that starts at `i` ("&amp;", "&#x000a;").
    size_t SkipReference(size_t i, size_t to, char end) const
    {
        for (size_t j = i + 1; j < std::min(to, i + 32); ++j) {
            const char c = FBytes[j];
            if (c == ';')
                return j + 1;
            if (c == end || c == '&')
                return j;
        }
        return i + 1;
    }

    size_t SkipPast(size_t i, std::string_view end) const
    {
        const size_t found = FBytes.find(end, i);
        return found == std::string_view::npos ? FBytes.size() : found + end.size();
    }

    // The markup that starts at `i`; answers where the text after it starts.
    size_t Markup(size_t i)
    {
        const std::string_view rest = FBytes.substr(i);
        if (rest.starts_with("<![CDATA[")) {
            const size_t end = std::min(FBytes.find("]]>", i + 9), FBytes.size());
            // Taken alone, which is no more than the text it joins.
            if (Length(i + 9, end, '\0') > FLimit)
                RefuseText(i + 9);
            return std::min(end + 3, FBytes.size());
        }
        if (rest.starts_with("<!--"))
            return SkipPast(i + 4, "-->");
        if (rest.starts_with("<?"))
            return SkipPast(i + 2, "?>");
        if (rest.starts_with("<!"))
            return SkipPast(i + 2, ">");
        if (rest.starts_with("</")) {
            if (FDepth > 0 && --FDepth < FOpen.size())
                FOpen.pop_back();
            return SkipPast(i + 2, ">");
        }
        return StartTag(i);
    }

    size_t StartTag(size_t i)
    {
        size_t j = i + 1;
        while (j < FBytes.size() && !IsNameEnd(FBytes[j]))
            ++j;
        const std::string_view name = FBytes.substr(i + 1, j - i - 1);
        while (j < FBytes.size()) {
            const char c = FBytes[j];
            if (c == '"' || c == '\'') {
                j = Value(j);
            } else if (c == '>') {
                if (FBytes[j - 1] != '/' && FDepth++ < kMaxNames)
                    FOpen.push_back(name);
                return j + 1;
            } else if (c == '<') {
                // An error the parser reports; the scan goes on from there.
                return j;
            } else {
                ++j;
            }
        }
        return j;
    }

    // The value whose opening quote is at `quote`; answers where its tag goes on.
    size_t Value(size_t quote)
    {
        const char mark = FBytes[quote];
        const size_t close = Find(mark, quote + 1, FBytes.size());
        const size_t end = Find('<', quote + 1, close);
        if (Length(quote + 1, end, mark) > FLimit)
            Refuse(quote + 1,
                "the value of attribute \"" + std::string(AttributeNameBefore(quote)) + "\" is longer than "
                    + std::to_string(FLimit) + " bytes");
        return end < close ? end : std::min(close + 1, FBytes.size());
    }

    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    static bool IsNameEnd(char c) { return IsBlank(c) || c == '>' || c == '/' || c == '<'; }

    std::string_view AttributeNameBefore(size_t quote) const
    {
        size_t end = quote;
        while (end > 0 && (IsBlank(FBytes[end - 1]) || FBytes[end - 1] == '='))
            --end;
        size_t start = end;
        while (start > 0 && !IsNameEnd(FBytes[start - 1]) && FBytes[start - 1] != '"'
            && FBytes[start - 1] != '\'')
            --start;
        return FBytes.substr(start, end - start);
    }

    [[noreturn]] void RefuseText(size_t start) const
    {
        const std::string_view element = FOpen.empty() || FDepth > FOpen.size() ? "" : FOpen.back();
        Refuse(start,
            "the text of element \"" + std::string(element) + "\" is longer than " + std::to_string(FLimit)
                + " bytes");
    }

    [[noreturn]] void Refuse(size_t at, const std::string& what) const
    {
        const auto line
            = std::count(FBytes.begin(), FBytes.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
        throw EXmiFormatError(std::string(FSourceName) + ":" + std::to_string(line) + ": " + what);
    }

    // Deeper than any parse goes: the parser refuses the file there.
    static constexpr size_t kMaxNames = 1024;

    std::string_view FBytes;
    std::string_view FSourceName;
    size_t FLimit;
    // The names of the open elements, the innermost last, as far as kMaxNames deep.
    std::vector<std::string_view> FOpen;
    size_t FDepth = 0;
};

// The length of the well-formed UTF-8 sequence at `at`, or 0 when the bytes there are none.
size_t Utf8SequenceAt(std::string_view bytes, size_t at)
{
    const auto byte = [&](size_t i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u; };
    const unsigned lead = byte(at);
    const auto trail = [&](size_t i, unsigned low = 0x80, unsigned high = 0xBF) {
        return byte(at + i) >= low && byte(at + i) <= high;
    };
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return trail(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const bool second = lead == 0xE0 ? trail(1, 0xA0) : lead == 0xED ? trail(1, 0x80, 0x9F) : trail(1);
        return second && trail(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const bool second = lead == 0xF0 ? trail(1, 0x90) : lead == 0xF4 ? trail(1, 0x80, 0x8F) : trail(1);
        return second && trail(2) && trail(3) ? 4 : 0;
    }
    return 0;
}

// Whether the document's bytes are UTF-8 by its declaration: none, or one naming UTF-8.
bool DeclaredUtf8(std::string_view bytes)
{
    if (!bytes.starts_with("<?xml"))
        return true;
    const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
    const size_t at = declaration.find("encoding");
    if (at == std::string_view::npos)
        return true;
    const size_t quote = declaration.find_first_of("\"'", at);
    const size_t end
        = quote == std::string_view::npos ? quote : declaration.find(declaration[quote], quote + 1);
    if (end == std::string_view::npos)
        return true;
    const std::string name = UpperCase(std::string(declaration.substr(quote + 1, end - quote - 1)));
    return name == "UTF-8" || name == "UTF8";
}

// The parser names the line of bytes that are no UTF-8, which says little in a file written on
// one line (as some writers do): the message then tells the byte as well.
std::string ParseErrorMessage(std::string_view bytes, const EXmlParseError& error)
{
    if (error.Line() <= 0 || error.ParserMessage().find("UTF-8") == std::string::npos || !DeclaredUtf8(bytes))
        return error.Message();
    size_t at = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    for (int line = 1; line < error.Line() && at < bytes.size(); ++line) {
        const size_t end = bytes.find('\n', at);
        at = end == std::string_view::npos ? bytes.size() : end + 1;
    }
    for (size_t length; at < bytes.size() && bytes[at] != '\n'; at += length)
        if ((length = Utf8SequenceAt(bytes, at)) == 0)
            return error.SourceName() + ", line " + std::to_string(error.Line()) + ", byte "
                + std::to_string(at + 1) + ": " + error.ParserMessage();
    return error.Message();
}

TXmiDocument Parse(std::string_view bytes, std::string_view sourceName, const TXmiLimits& limits)
{
    try {
        return ReadXmiTree(bytes, sourceName, { limits.MaxValueBytes, limits.MaxElements });
    } catch (const EXmlParseError& error) {
        throw EXmiFormatError(ParseErrorMessage(bytes, error));
    } catch (const EXmlError& error) {
        throw EXmiFormatError(error.Message());
    }
}

} // namespace

void CheckXmiDocument(const TXmiDocument& document)
{
    const TXmiElement root = document.DocumentElement();
    if (!HasName(root, "XMI") && root.LocalName() == "XMI")
        Refuse(document, root.Line(),
            "an XMI 2 file (root element \"" + NodeName(root) + "\", version \""
                + root.AttributeOr("xmi:version", "") + "\"); only XMI 1.x files are read");
    if (!HasName(root, "XMI"))
        Refuse(document, root.Line(),
            "not an XMI file: the root element is \"" + NodeName(root) + "\", not \"XMI\"");
    TXmiElement content;
    for (TXmiElement child = root.FirstChild(); child && !content; child = child.NextSibling())
        if (HasName(child, "XMI.content"))
            content = child;
    if (!content)
        Refuse(document, root.Line(), "the XMI file has no \"XMI.content\" element");
}

namespace {

TXmiDocument ParseWithinLimits(std::string_view bytes, std::string_view sourceName, const TXmiLimits& limits)
{
    if (bytes.size() > limits.MaxFileBytes)
        throw EXmiFormatError(std::string(sourceName) + ": the file is larger than "
            + std::to_string(limits.MaxFileBytes) + " bytes");
    TValueScan(bytes, sourceName, limits.MaxValueBytes).Run();
    return Parse(bytes, sourceName, limits);
}

} // namespace

TXmiDocument LoadXmiBuffer(std::string_view bytes, std::string_view sourceName, const TXmiLimits& limits)
{
    TXmiDocument document = ParseWithinLimits(bytes, sourceName, limits);
    CheckXmiDocument(document);
    return document;
}

TXmiDocument ReadXmlWithinLimits(const std::filesystem::path& file, const TXmiLimits& limits)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        throw EXmiFormatError(file.string() + ": " + error.message());
    if (size > limits.MaxFileBytes)
        throw EXmiFormatError(
            file.string() + ": the file is larger than " + std::to_string(limits.MaxFileBytes) + " bytes");
    std::string bytes;
    try {
        bytes = ReadFileBytes(file, limits.MaxFileBytes);
    } catch (const Exception& failure) {
        throw EXmiFormatError(failure.Message());
    }
    return ParseWithinLimits(bytes, file.string(), limits);
}

TXmiDocument LoadXmiDocument(const std::filesystem::path& file, const TXmiLimits& limits)
{
    TXmiDocument document = ReadXmlWithinLimits(file, limits);
    CheckXmiDocument(document);
    return document;
}

TXmiElement FindXmiModel(const TXmiDocument& document)
{
    const TXmiElement root = document.DocumentElement();
    for (TXmiElement content = root.FirstChild(); content; content = content.NextSibling())
        if (HasName(content, "XMI.content")) {
            for (TXmiElement child = content.FirstChild(); child; child = child.NextSibling())
                if (HasName(child, "UML:Model"))
                    return child;
            return {};
        }
    return {};
}

bool IsOwnXmiDocument(const TXmiDocument& document)
{
    const TXmiElement header = document.DocumentElement().FindChild("XMI.header");
    const TXmiElement exporter = header.FindChild("XMI.documentation").FindChild("XMI.exporter");
    return exporter && PXMLUtil::GetText(exporter) == HulvernExporter;
}

bool FoldsRootViews(const TXmiDocument& document)
{
    const TXmiElement model = FindXmiModel(document);
    return model && IsOwnXmiDocument(document) && model.AttributeOr("xmi.id", "").starts_with("UMLModel.");
}

} // namespace hulvern
