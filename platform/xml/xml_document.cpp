#include "platform/xml/xml_document.h"

#include "platform/files/file_io.h"
#include "platform/xml/xml_error.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <mutex>
#include <utility>

namespace {

void InitLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        // Files of Korean origin name the Windows code page in several ways; CP949 is
        // the superset of EUC-KR that they really hold.
        xmlAddEncodingAlias("CP949", "KS_C_5601-1987");
        xmlAddEncodingAlias("CP949", "EUC-KR");
    });
}

// Deeper nesting is refused: readers walk the tree recursively.
constexpr int kMaxDepth = 256;

struct ParseState {
    bool entityDeclared = false;
    int entityLine = 0;
    int depth = 0;
    bool tooDeep = false;
    int tooDeepLine = 0;
    // The first fatal error, else the first error (an undeclared prefix is one).
    int errorLevel = 0;
    int errorLine = 0;
    std::string errorMessage;
};

ParseState& StateOf(void* ctx)
{
    return *static_cast<ParseState*>(static_cast<xmlParserCtxtPtr>(ctx)->_private);
}

// Any entity declaration stops the parse before an expansion can cost anything.
void RefuseEntity(void* ctx)
{
    ParseState& state = StateOf(ctx);
    if (!state.entityDeclared) {
        state.entityDeclared = true;
        state.entityLine = xmlSAX2GetLineNumber(ctx);
    }
    xmlStopParser(static_cast<xmlParserCtxtPtr>(ctx));
}

void OnEntityDecl(void* ctx, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*)
{
    RefuseEntity(ctx);
}

void OnUnparsedEntityDecl(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*, const xmlChar*)
{
    RefuseEntity(ctx);
}

// The depth limit is ours: libxml2 drops its own together with its 10 MB cap on one text
// or attribute value, which files that we wrote ourselves may exceed.
void OnStartElement(void* ctx, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
    int namespaceCount, const xmlChar** namespaces, int attributeCount, int defaultedCount,
    const xmlChar** attributes)
{
    ParseState& state = StateOf(ctx);
    if (++state.depth > kMaxDepth) {
        state.tooDeep = true;
        state.tooDeepLine = xmlSAX2GetLineNumber(ctx);
        xmlStopParser(static_cast<xmlParserCtxtPtr>(ctx));
        return;
    }
    xmlSAX2StartElementNs(
        ctx, localName, prefix, uri, namespaceCount, namespaces, attributeCount, defaultedCount, attributes);
}

void OnEndElement(void* ctx, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri)
{
    --StateOf(ctx).depth;
    xmlSAX2EndElementNs(ctx, localName, prefix, uri);
}

void OnError(void* ctx, xmlErrorPtr error)
{
    ParseState& state = StateOf(ctx);
    if (!error || error->level < XML_ERR_ERROR || error->level <= state.errorLevel)
        return;
    state.errorLevel = error->level;
    state.errorLine = error->line;
    std::string message = error->message ? error->message : "";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    std::replace(message.begin(), message.end(), '\n', ' ');
    state.errorMessage = std::move(message);
}

struct ContextDeleter {
    void operator()(xmlParserCtxtPtr ctxt) const { xmlFreeParserCtxt(ctxt); }
};

constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_BIG_LINES | XML_PARSE_NOERROR
    | XML_PARSE_NOWARNING | XML_PARSE_HUGE;

} // namespace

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

XmlDocument::XmlDocument(XmlDocument&& other) noexcept
    : FDoc(std::exchange(other.FDoc, nullptr))
    , FSourceName(std::move(other.FSourceName))
{
}

XmlDocument& XmlDocument::operator=(XmlDocument&& other) noexcept
{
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
    return LoadFromBuffer(ReadFileBytes(path), path.string());
}

XmlDocument XmlDocument::LoadFromBuffer(std::string_view bytes, std::string_view sourceName)
{
    InitLibrary();
    const std::string name(sourceName);
    if (bytes.size() > INT_MAX)
        throw EXmlParseError(name, 0, "Document too large");

    std::unique_ptr<xmlParserCtxt, ContextDeleter> ctxt(xmlNewParserCtxt());
    if (!ctxt)
        throw std::bad_alloc();
    ParseState state;
    ctxt->_private = &state;
    ctxt->sax->entityDecl = OnEntityDecl;
    ctxt->sax->unparsedEntityDecl = OnUnparsedEntityDecl;
    ctxt->sax->serror = OnError;
    ctxt->sax->startElementNs = OnStartElement;
    ctxt->sax->endElementNs = OnEndElement;

    xmlDocPtr doc = xmlCtxtReadMemory(
        ctxt.get(), bytes.data(), static_cast<int>(bytes.size()), name.c_str(), nullptr, kParseOptions);
    if (state.entityDeclared) {
        if (doc)
            xmlFreeDoc(doc);
        throw EXmlParseError(name, state.entityLine, "Entity declarations are not allowed");
    }
    if (state.tooDeep) {
        if (doc)
            xmlFreeDoc(doc);
        throw EXmlParseError(name, state.tooDeepLine,
            "Excessive depth in document: more than " + std::to_string(kMaxDepth) + " levels");
    }
    if (!doc) {
        if (state.errorLevel != 0)
            throw EXmlParseError(name, state.errorLine, state.errorMessage);
        throw EXmlParseError(name, 0, "Document is not well-formed");
    }
    XmlDocument result(doc, name);
    if (!result.DocumentElement())
        throw EXmlParseError(name, 0, "Document has no root element");
    return result;
}

XmlDocument XmlDocument::Create(std::string_view rootName, std::string_view namespaceURI)
{
    InitLibrary();
    const std::string name(rootName);
    if (xmlValidateQName(reinterpret_cast<const xmlChar*>(name.c_str()), 0) != 0)
        throw EXmlError("'" + name + "' is not a valid XML name");
    xmlDocPtr doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    if (!doc)
        throw std::bad_alloc();
    XmlDocument result(doc, {});
    const size_t colon = name.find(':');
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
        xmlSetNs(root, root->nsDef);
    } else if (!namespaceURI.empty()) {
        element.DeclareNamespace("", namespaceURI);
    }
    return result;
}

XmlElement XmlDocument::DocumentElement() const
{
    return XmlElement(FDoc ? xmlDocGetRootElement(FDoc) : nullptr);
}

std::string XmlDocument::SaveToString(bool indent) const
{
    if (!FDoc)
        return {};
    xmlChar* memory = nullptr;
    int size = 0;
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
