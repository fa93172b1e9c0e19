/*
 * Owns a libxml2 tree: it is parsed from a file or a buffer, or built anew with a single root, and
 * written back as UTF-8. Both loaders wrap the tree that RunXmlParser returns. Elements are made
 * from bare node pointers into that tree, so they must not be used once the document is destroyed
 * or assigned over. Saving to a file goes through saving to a string, which swaps namespace names
 * inside the tree and puts them back; even a const save must therefore not run alongside other use
 * of the same document.
 */
#include "platform/xml/xml_document.h"

#include "platform/files/file_io.h"
#include "platform/files/file_reader.h"
#include "platform/xml/xml_error.h"
#include "platform/xml/xml_escape.h"
#include "platform/xml/xml_parser.h"

#include <libxml/tree.h>

#include <climits>
#include <utility>
#include <vector>

namespace {

// libxml2 writes namespace names as they are: one holding "<", "&" or a quote would
// make a file that does not parse, and a line break one that reads back as a blank. For
// the time of writing, each such name is replaced by its escaped form.
class EscapedNamespaceNames {
public:
    explicit EscapedNamespaceNames(xmlDocPtr doc)
    {
        try {
            for (xmlNodePtr node = xmlDocGetRootElement(doc); node; node = NextElement(node))
                for (xmlNsPtr ns = node->nsDef; ns; ns = ns->next)
                    Escape(ns);
        } catch (...) {
            // A constructor that throws gets no destructor call, so names already swapped have to
            // be put back here.
            Restore();
            throw;
        }
    }
    ~EscapedNamespaceNames() { Restore(); }
    EscapedNamespaceNames(const EscapedNamespaceNames&) = delete;
    EscapedNamespaceNames& operator=(const EscapedNamespaceNames&) = delete;

private:
    // Document order without recursion: built trees have no depth limit.
    static xmlNodePtr NextElement(xmlNodePtr node)
    {
        for (xmlNodePtr child = node->children; child; child = child->next)
            if (child->type == XML_ELEMENT_NODE)
                return child;
        // With no child element, looks for a later sibling of the node, then of each ancestor. In
        // <a><b><c/></b><d/></a>, c has none, so the search climbs to b and finds d. It ends at
        // the document node, which is not an element.
        for (; node && node->type == XML_ELEMENT_NODE; node = node->parent)
            for (xmlNodePtr next = node->next; next; next = next->next)
                if (next->type == XML_ELEMENT_NODE)
                    return next;
        return nullptr;
    }

    // Frees the escaped copy and hands the original pointer back to the tree, which owns it.
    // Clearing the list makes a second call harmless.
    void Restore()
    {
        for (const auto& [ns, name] : FOriginals) {
            xmlFree(const_cast<xmlChar*>(ns->href));
            ns->href = name;
        }
        FOriginals.clear();
    }

    void Escape(xmlNsPtr ns)
    {
        if (!ns->href)
            return;
        const std::string_view name(reinterpret_cast<const char*>(ns->href));
        const std::string escaped = XmlEscapeAttribute(name);
        // A name that needs no escaping stays in place and out of the list, so Restore frees only
        // copies made here. "urn:k&x" would be swapped for "urn:k&amp;x".
        if (escaped == name)
            return;
        xmlChar* copy = xmlStrdup(reinterpret_cast<const xmlChar*>(escaped.c_str()));
        if (!copy)
            throw std::bad_alloc();
        FOriginals.emplace_back(ns, ns->href);
        ns->href = copy;
    }

    std::vector<std::pair<xmlNsPtr, const xmlChar*>> FOriginals;
};

} // namespace

// The base class is built first and copies both strings into the message; only then are they moved
// into the fields.
EXmlParseError::EXmlParseError(std::string sourceName, int line, std::string parserMessage)
    : EXmlError(sourceName + ", line " + std::to_string(line) + ": " + parserMessage)
    , FSourceName(std::move(sourceName))
    , FLine(line)
    , FParserMessage(std::move(parserMessage))
{
}

XmlDocument::XmlDocument(_xmlDoc* doc, std::string sourceName)
    : FDoc(doc)
    , FSourceName(std::move(sourceName))
{
}

XmlDocument::~XmlDocument()
{
    if (FDoc)
        xmlFreeDoc(FDoc);
}

// The source is left with a null tree: its destructor frees nothing, and saving it gives an empty
// string.
XmlDocument::XmlDocument(XmlDocument&& other) noexcept
    : FDoc(std::exchange(other.FDoc, nullptr))
    , FSourceName(std::move(other.FSourceName))
{
}

XmlDocument& XmlDocument::operator=(XmlDocument&& other) noexcept
{
    // Without this check, assigning a document to itself would free the tree and keep a pointer to
    // it.
    if (this != &other) {
        if (FDoc)
            xmlFreeDoc(FDoc);
        FDoc = std::exchange(other.FDoc, nullptr);
        FSourceName = std::move(other.FSourceName);
    }
    return *this;
}

XmlDocument XmlDocument::LoadFromFile(const std::filesystem::path& path)
{
    TFileReader reader(path, kMaxReadFileBytes);
    const std::string name = path.string();
    return XmlDocument(
        RunXmlParser([&](char* buffer, size_t length) { return reader.Read(buffer, length); }, name, nullptr),
        name);
}

XmlDocument XmlDocument::LoadFromBuffer(std::string_view bytes, std::string_view sourceName)
{
    const std::string name(sourceName);
    if (bytes.size() > INT_MAX)
        throw EXmlParseError(name, 0, "Document too large");
    return XmlDocument(RunXmlParser(XmlBufferSource(bytes), name, nullptr), name);
}

XmlDocument XmlDocument::Create(std::string_view rootName, std::string_view namespaceURI)
{
    InitXmlLibrary();
    const std::string name(rootName);
    // Zero means valid. A valid name has at most one colon with a part on either side, which the
    // split below relies on.
    if (xmlValidateQName(reinterpret_cast<const xmlChar*>(name.c_str()), 0) != 0)
        throw EXmlError("'" + name + "' is not a valid XML name");
    xmlDocPtr doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    if (!doc)
        throw std::bad_alloc();
    // Takes ownership at once, so the tree is freed if a later step throws.
    XmlDocument result(doc, {});
    const size_t colon = name.find(':');
    // "K:R" gives the local name "R" and, further down, the prefix "K".
    const std::string local = colon == std::string::npos ? name : name.substr(colon + 1);
    xmlNodePtr root = xmlNewDocNode(doc, nullptr, reinterpret_cast<const xmlChar*>(local.c_str()), nullptr);
    if (!root)
        throw std::bad_alloc();
    xmlDocSetRootElement(doc, root);
    XmlElement element(root);
    if (colon != std::string::npos) {
        if (namespaceURI.empty())
            throw EXmlError("Namespace prefix of '" + name + "' needs a namespace");
        element.DeclareNamespace(name.substr(0, colon), namespaceURI);
        // Declaring a prefix does not by itself put the root under it. The root is new, so the
        // first entry of nsDef is the declaration just made.
        xmlSetNs(root, root->nsDef);
    } else if (!namespaceURI.empty()) {
        element.DeclareNamespace("", namespaceURI);
    }
    return result;
}

XmlElement XmlDocument::DocumentElement() const
{
    // A moved-from document gives an element around a null node.
    return XmlElement(FDoc ? xmlDocGetRootElement(FDoc) : nullptr);
}

std::string XmlDocument::SaveToString(bool indent) const
{
    if (!FDoc)
        return {};
    xmlChar* memory = nullptr;
    int size = 0;
    // Must be created before the dump and live past it. Its destructor restores the names on the
    // throw below as well as on return.
    const EscapedNamespaceNames escaped(FDoc);
    xmlDocDumpFormatMemoryEnc(FDoc, &memory, &size, "UTF-8", indent ? 1 : 0);
    if (!memory)
        throw EXmlError("The XML document could not be written");
    std::string text(reinterpret_cast<const char*>(memory), static_cast<size_t>(size));
    xmlFree(memory);
    return text;
}

void XmlDocument::SaveToFile(const std::filesystem::path& path, bool indent, bool crlf) const
{
    // The serializer writes a carriage return inside a text as a character reference,
    // and a raw CR LF reads back as LF, so converting line ends never changes a text.
    WriteTextFileAtomic(path, SaveToString(indent), crlf);
}
