// Any bytes as an XML document: the parse gives a tree or raises EXmlParseError, quickly
// whatever the input (floods and nesting are bounded), and what a parsed tree saves
// parses again into the same tree.

#include "platform/fuzz/fuzz_files.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_error.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Everything the adapter answers about the element and those below it.
void Describe(const XmlElement& element, std::string& out)
{
    out += "<" + element.QualifiedName() + "|" + std::string(element.NamespaceURI());
    for (const auto& [name, value] : element.Attributes())
        out += " " + name + "=" + value + "|" + element.AttributeOr(name, "?");
    if (const std::optional<std::string> text = element.Text())
        out += "[" + *text + "]";
    for (XmlElement child = element.FirstChild(); child; child = child.NextSibling()) {
        if (child.Parent() != element)
            std::abort();
        Describe(child, out);
    }
    out += ">";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    XmlDocument document;
    try {
        document = XmlDocument::LoadFromBuffer(FuzzBytes(data, size), "fuzz.xml");
    } catch (const EXmlParseError&) {
        return 0;
    }
    std::string before;
    Describe(document.DocumentElement(), before);
    const std::string saved = document.SaveToString(false);
    try {
        const XmlDocument again = XmlDocument::LoadFromBuffer(saved, "saved.xml");
        std::string after;
        Describe(again.DocumentElement(), after);
        if (after != before) {
            std::fprintf(stderr, "saved tree differs:\n%s\n%s\n", before.c_str(), after.c_str());
            std::abort();
        }
    } catch (const EXmlParseError& error) {
        std::fprintf(stderr, "saved text does not parse: %s\n%s\n", error.what(), saved.c_str());
        std::abort();
    }
    return 0;
}
