#include "addins/xmi/xmi/xmi_document.h"

#include "addins/xmi/xmi/xmi_exceptions.h"
#include "addins/xmi/xmi/xml_util.h"
#include "platform/files/file_io.h"
#include "platform/xml/xml_error.h"

#include <string>
#include <system_error>
#include <vector>

namespace hulvern {

namespace {

[[noreturn]] void Refuse(const XmlDocument& document, int line, const std::string& what)
{
    std::string message = document.SourceName();
    if (line > 0)
        message += ":" + std::to_string(line);
    throw EXmiFormatError(message + ": " + what);
}

// Iterative, so the check never depends on the depth the parser allowed.
void CheckBounds(const XmlDocument& document, const TXmiLimits& limits)
{
    size_t elements = 0;
    std::vector<XmlElement> pending { document.DocumentElement() };
    while (!pending.empty()) {
        const XmlElement element = pending.back();
        pending.pop_back();
        if (++elements > limits.MaxElements)
            Refuse(document, element.Line(),
                "the file holds more than " + std::to_string(limits.MaxElements) + " elements");
        for (const auto& [name, value] : element.Attributes())
            if (value.size() > limits.MaxValueBytes)
                Refuse(document, element.Line(),
                    "the value of attribute \"" + name + "\" is longer than "
                        + std::to_string(limits.MaxValueBytes) + " bytes");
        if (element.HoldsOnlyText()) {
            const std::optional<std::string> text = element.Text();
            if (text && text->size() > limits.MaxValueBytes)
                Refuse(document, element.Line(),
                    "the text of element \"" + NodeName(element) + "\" is longer than "
                        + std::to_string(limits.MaxValueBytes) + " bytes");
        }
        for (XmlElement child = element.FirstChild(); child; child = child.NextSibling())
            pending.push_back(child);
    }
}

XmlDocument Parse(std::string_view bytes, std::string_view sourceName)
{
    try {
        return XmlDocument::LoadFromBuffer(bytes, sourceName);
    } catch (const EXmlError& error) {
        throw EXmiFormatError(error.Message());
    }
}

} // namespace

void CheckXmiDocument(const XmlDocument& document, const TXmiLimits& limits)
{
    const XmlElement root = document.DocumentElement();
    if (!HasName(root, "XMI"))
        Refuse(document, root.Line(),
            "not an XMI file: the root element is \"" + NodeName(root) + "\", not \"XMI\"");
    XmlElement content;
    for (XmlElement child = root.FirstChild(); child && !content; child = child.NextSibling())
        if (HasName(child, "XMI.content"))
            content = child;
    if (!content)
        Refuse(document, root.Line(), "the XMI file has no \"XMI.content\" element");
    CheckBounds(document, limits);
}

XmlDocument LoadXmiBuffer(std::string_view bytes, std::string_view sourceName, const TXmiLimits& limits)
{
    if (bytes.size() > limits.MaxFileBytes)
        throw EXmiFormatError(std::string(sourceName) + ": the file is larger than "
            + std::to_string(limits.MaxFileBytes) + " bytes");
    XmlDocument document = Parse(bytes, sourceName);
    CheckXmiDocument(document, limits);
    return document;
}

XmlDocument LoadXmiDocument(const std::filesystem::path& file, const TXmiLimits& limits)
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
    return LoadXmiBuffer(bytes, file.string(), limits);
}

} // namespace hulvern
