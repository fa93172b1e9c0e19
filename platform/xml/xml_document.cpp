#include "platform/xml/xml_document.h"

#include "platform/files/file_io.h"
#include "platform/xml/xml_error.h"
#include "platform/xml/xml_escape.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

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

// Limits that no file of ours comes near. Readers walk the tree recursively, and
// libxml2 compares each attribute and namespace declaration of an element with all
// those before it, and looks prefixes up through every declaration in scope: without
// bounds a small file could keep the parser busy for minutes.
constexpr int kMaxDepth = 256;
constexpr int kMaxAttributes = 256;
constexpr int kMaxNamespacesInScope = 256;

struct ParseState {
    xmlParserCtxtPtr ctxt = nullptr;
    // The first reason to refuse the document, which the parser may not see as an error.
    bool refused = false;
    int refusalLine = 0;
    std::string refusal;
    int depth = 0;
    std::vector<int> namespaceCounts; // declared by each open element
    int namespacesInScope = 0;
    // The first fatal error, else the first error (an undeclared prefix is one).
    int errorLevel = 0;
    int errorLine = 0;
    std::string errorMessage;
    // The bytes not yet handed to the parser.
    std::string_view unread;

    void Refuse(int line, std::string message)
    {
        if (refused)
            return;
        refused = true;
        refusalLine = line;
        refusal = std::move(message);
    }
};

ParseState& StateOf(void* ctx)
{
    return *static_cast<ParseState*>(static_cast<xmlParserCtxtPtr>(ctx)->_private);
}

std::string TooMany(const char* what, int limit)
{
    return std::string("Too many ") + what + ": more than " + std::to_string(limit);
}

// The parser reads the text a piece at a time. It checks for duplicates only once a
// start tag is complete, so a tag with a million attributes is cut off here, as soon
// as the room the parser made for them shows more than the limit: what it holds by
// then costs little to check.
int ReadPiece(void* context, char* buffer, int length)
{
    ParseState& state = *static_cast<ParseState*>(context);
    // Room for the attributes of one tag: five slots each, grown to twice what is used.
    if (state.ctxt->maxatts > 10 * kMaxAttributes + 20)
        state.Refuse(xmlSAX2GetLineNumber(state.ctxt), TooMany("attributes on one element", kMaxAttributes));
    if (state.ctxt->nsNr > 2 * kMaxNamespacesInScope)
        state.Refuse(xmlSAX2GetLineNumber(state.ctxt),
            TooMany("namespace declarations in scope", kMaxNamespacesInScope));
    if (state.refused || length <= 0)
        return 0;
    const size_t count = std::min(state.unread.size(), static_cast<size_t>(length));
    std::memcpy(buffer, state.unread.data(), count);
    state.unread.remove_prefix(count);
    return static_cast<int>(count);
}

int ClosePieces(void*)
{
    return 0;
}

// Any entity declaration stops the parse before an expansion can cost anything.
void RefuseEntity(void* ctx)
{
    StateOf(ctx).Refuse(xmlSAX2GetLineNumber(ctx), "Entity declarations are not allowed");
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

// Without entity replacement libxml2 keeps each "&" of an attribute value as "&#38;" for
// a later pass, which namespace names never get; no other "&" can be in such a value.
void DecodeAmpersands(xmlNodePtr element)
{
    static constexpr std::string_view Kept = "&#38;";
    for (xmlNsPtr ns = element ? element->nsDef : nullptr; ns; ns = ns->next) {
        if (!ns->href)
            continue;
        std::string name(reinterpret_cast<const char*>(ns->href));
        if (name.find(Kept) == std::string::npos)
            continue;
        for (size_t at = 0; (at = name.find(Kept, at)) != std::string::npos; ++at)
            name.replace(at, Kept.size(), "&");
        xmlChar* decoded = xmlStrdup(reinterpret_cast<const xmlChar*>(name.c_str()));
        if (!decoded)
            continue;
        xmlFree(const_cast<xmlChar*>(ns->href));
        ns->href = decoded;
    }
}

// The depth limit is ours: libxml2 drops its own together with its 10 MB cap on one text
// or attribute value, which files that we wrote ourselves may exceed.
void OnStartElement(void* ctx, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
    int namespaceCount, const xmlChar** namespaces, int attributeCount, int defaultedCount,
    const xmlChar** attributes)
{
    ParseState& state = StateOf(ctx);
    if (state.depth + 1 > kMaxDepth)
        state.Refuse(xmlSAX2GetLineNumber(ctx),
            "Excessive depth in document: more than " + std::to_string(kMaxDepth) + " levels");
    else if (attributeCount > kMaxAttributes)
        state.Refuse(xmlSAX2GetLineNumber(ctx), TooMany("attributes on one element", kMaxAttributes));
    else if (state.namespacesInScope + namespaceCount > kMaxNamespacesInScope)
        state.Refuse(
            xmlSAX2GetLineNumber(ctx), TooMany("namespace declarations in scope", kMaxNamespacesInScope));
    if (state.refused) {
        xmlStopParser(static_cast<xmlParserCtxtPtr>(ctx));
        return;
    }
    ++state.depth;
    state.namespaceCounts.push_back(namespaceCount);
    state.namespacesInScope += namespaceCount;
    xmlSAX2StartElementNs(
        ctx, localName, prefix, uri, namespaceCount, namespaces, attributeCount, defaultedCount, attributes);
    if (namespaceCount > 0)
        DecodeAmpersands(static_cast<xmlParserCtxtPtr>(ctx)->node);
}

void OnEndElement(void* ctx, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri)
{
    ParseState& state = StateOf(ctx);
    --state.depth;
    if (!state.namespaceCounts.empty()) {
        state.namespacesInScope -= state.namespaceCounts.back();
        state.namespaceCounts.pop_back();
    }
    xmlSAX2EndElementNs(ctx, localName, prefix, uri);
}

void OnError(void* ctx, xmlErrorPtr error)
{
    ParseState& state = StateOf(ctx);
    if (!error)
        return;
    std::string message = error->message ? error->message : "";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    std::replace(message.begin(), message.end(), '\n', ' ');
    // With an external DTD, which is never read, libxml2 passes over a reference to an
    // entity it does not know and the text around it loses it: refuse rather than change data.
    if (error->code == XML_WAR_UNDECLARED_ENTITY) {
        state.Refuse(error->line, message);
        return;
    }
    if (error->level < XML_ERR_ERROR || error->level <= state.errorLevel)
        return;
    state.errorLevel = error->level;
    state.errorLine = error->line;
    state.errorMessage = std::move(message);
}

void IgnoreGenericError(void*, const char*, ...) { }

// libxml2 reports some failures (of encoding conversions) through its generic handler,
// which prints them; the parse itself reports what matters, so that handler is quiet
// while the parse runs.
class QuietGenericErrors {
public:
    QuietGenericErrors()
        : FPrevious(xmlGenericError)
        , FContext(xmlGenericErrorContext)
    {
        xmlSetGenericErrorFunc(nullptr, IgnoreGenericError);
    }
    ~QuietGenericErrors() { xmlSetGenericErrorFunc(FContext, FPrevious); }
    QuietGenericErrors(const QuietGenericErrors&) = delete;
    QuietGenericErrors& operator=(const QuietGenericErrors&) = delete;

private:
    xmlGenericErrorFunc FPrevious;
    void* FContext;
};

struct ContextDeleter {
    void operator()(xmlParserCtxtPtr ctxt) const { xmlFreeParserCtxt(ctxt); }
};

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
        for (; node && node->type == XML_ELEMENT_NODE; node = node->parent)
            for (xmlNodePtr next = node->next; next; next = next->next)
                if (next->type == XML_ELEMENT_NODE)
                    return next;
        return nullptr;
    }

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
    state.ctxt = ctxt.get();
    state.unread = bytes;
    ctxt->_private = &state;
    ctxt->sax->entityDecl = OnEntityDecl;
    ctxt->sax->unparsedEntityDecl = OnUnparsedEntityDecl;
    ctxt->sax->serror = OnError;
    ctxt->sax->startElementNs = OnStartElement;
    ctxt->sax->endElementNs = OnEndElement;

    const QuietGenericErrors quiet;
    xmlDocPtr doc
        = xmlCtxtReadIO(ctxt.get(), ReadPiece, ClosePieces, &state, name.c_str(), nullptr, kParseOptions);
    if (state.refused) {
        if (doc)
            xmlFreeDoc(doc);
        throw EXmlParseError(name, state.refusalLine, state.refusal);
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
