#include "platform/xml/xml_parser.h"

#include "platform/rtl/strings.h"
#include "platform/xml/xml_error.h"
#include "platform/xml/xml_stream_reader.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <climits>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

// Tells a handler where the start tag it is handed lies.
struct XmlStreamPosition {
    static void SetLine(XmlStreamHandler& handler, int line) { handler.FLine = line; }
};

namespace {

// Limits that no file of ours comes near. Readers walk the tree recursively, and
// libxml2 compares each attribute and namespace declaration of an element with all
// those before it, and looks prefixes up through every declaration in scope: without
// bounds a small file could keep the parser busy for minutes.
constexpr int kMaxDepth = 256;
constexpr int kMaxAttributes = 256;
constexpr int kMaxNamespacesInScope = 256;

constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_BIG_LINES | XML_PARSE_NOERROR
    | XML_PARSE_NOWARNING | XML_PARSE_HUGE;

// Without entity replacement libxml2 keeps each "&" of an attribute value as "&#38;" for a
// later pass (the tree builder's), which namespace names and streamed values never get; no
// other "&" can be in such a value.
constexpr std::string_view KeptAmpersand = "&#38;";

// In one pass: replacing each in place would move the rest of the value every time.
std::string DecodeAmpersands(std::string_view value)
{
    return ReplaceAll(value, KeptAmpersand, "&");
}

struct ParseState {
    xmlParserCtxtPtr ctxt = nullptr;
    const XmlPieceSource* source = nullptr;
    XmlStreamHandler* handler = nullptr;
    // A failure of the source or the handler, passed on once the parser has stopped.
    std::exception_ptr failure;
    // The first reason to refuse the document, which the parser may not see as an error.
    bool refused = false;
    int refusalLine = 0;
    std::string refusal;
    bool sawElement = false;
    int depth = 0;
    std::vector<int> namespaceCounts; // declared by each open element
    int namespacesInScope = 0;
    // The first fatal error, else the first error (an undeclared prefix is one).
    int errorLevel = 0;
    int errorLine = 0;
    std::string errorMessage;
    // Reused for every start tag the handler gets.
    std::vector<XmlStreamAttribute> attributes;
    std::deque<std::string> decodedValues;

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

std::string_view TextView(const xmlChar* text)
{
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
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
    if (state.refused || state.failure || length <= 0)
        return 0;
    try {
        return static_cast<int>((*state.source)(buffer, static_cast<size_t>(length)));
    } catch (...) {
        state.failure = std::current_exception();
        return 0;
    }
}

int ClosePieces(void*)
{
    return 0;
}

void Stop(ParseState& state)
{
    xmlStopParser(state.ctxt);
}

// Any entity declaration stops the parse before an expansion can cost anything.
void RefuseEntity(void* ctx)
{
    StateOf(ctx).Refuse(xmlSAX2GetLineNumber(ctx), "Entity declarations are not allowed");
    Stop(StateOf(ctx));
}

void OnEntityDecl(void* ctx, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*)
{
    RefuseEntity(ctx);
}

void OnUnparsedEntityDecl(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*, const xmlChar*)
{
    RefuseEntity(ctx);
}

void DecodeNamespaceNames(xmlNodePtr element)
{
    for (xmlNsPtr ns = element ? element->nsDef : nullptr; ns; ns = ns->next) {
        if (TextView(ns->href).find(KeptAmpersand) == std::string_view::npos)
            continue;
        xmlChar* decoded
            = xmlStrdup(reinterpret_cast<const xmlChar*>(DecodeAmpersands(TextView(ns->href)).c_str()));
        if (!decoded)
            continue;
        xmlFree(const_cast<xmlChar*>(ns->href));
        ns->href = decoded;
    }
}

// A name the parser could not split by a declared prefix stays whole ("KVR:OBJ", ":type");
// it is split at its first colon, as the tree's elements answer such names.
void SplitName(std::string_view& localName, std::string_view& prefix)
{
    const size_t colon = localName.find(':');
    if (!prefix.empty() || colon == std::string_view::npos)
        return;
    prefix = localName.substr(0, colon);
    localName = localName.substr(colon + 1);
}

void PassStartElement(ParseState& state, const xmlChar* localName, const xmlChar* prefix, int attributeCount,
    const xmlChar** attributes)
{
    state.attributes.clear();
    state.decodedValues.clear();
    for (int i = 0; i < attributeCount; ++i) {
        const xmlChar** attribute = attributes + 5 * i;
        std::string_view value(
            reinterpret_cast<const char*>(attribute[3]), static_cast<size_t>(attribute[4] - attribute[3]));
        if (value.find(KeptAmpersand) != std::string_view::npos)
            value = state.decodedValues.emplace_back(DecodeAmpersands(value));
        std::string_view name = TextView(attribute[0]), namePrefix = TextView(attribute[1]);
        SplitName(name, namePrefix);
        state.attributes.push_back({ name, namePrefix, value });
    }
    std::string_view name = TextView(localName), namePrefix = TextView(prefix);
    SplitName(name, namePrefix);
    XmlStreamPosition::SetLine(*state.handler, xmlSAX2GetLineNumber(state.ctxt));
    state.handler->StartElement(name, namePrefix, state.attributes);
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
        Stop(state);
        return;
    }
    state.sawElement = true;
    ++state.depth;
    state.namespaceCounts.push_back(namespaceCount);
    state.namespacesInScope += namespaceCount;
    if (!state.handler) {
        xmlSAX2StartElementNs(ctx, localName, prefix, uri, namespaceCount, namespaces, attributeCount,
            defaultedCount, attributes);
        if (namespaceCount > 0)
            DecodeNamespaceNames(static_cast<xmlParserCtxtPtr>(ctx)->node);
        return;
    }
    try {
        PassStartElement(state, localName, prefix, attributeCount, attributes);
    } catch (...) {
        state.failure = std::current_exception();
        Stop(state);
    }
}

void OnEndElement(void* ctx, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri)
{
    ParseState& state = StateOf(ctx);
    --state.depth;
    if (!state.namespaceCounts.empty()) {
        state.namespacesInScope -= state.namespaceCounts.back();
        state.namespaceCounts.pop_back();
    }
    if (!state.handler) {
        xmlSAX2EndElementNs(ctx, localName, prefix, uri);
        return;
    }
    if (state.failure)
        return;
    try {
        state.handler->EndElement();
    } catch (...) {
        state.failure = std::current_exception();
        Stop(state);
    }
}

void OnCharacters(void* ctx, const xmlChar* text, int length)
{
    ParseState& state = StateOf(ctx);
    if (state.failure || length <= 0)
        return;
    try {
        state.handler->Characters(
            std::string_view(reinterpret_cast<const char*>(text), static_cast<size_t>(length)));
    } catch (...) {
        state.failure = std::current_exception();
        Stop(state);
    }
}

void OnOtherContent(void* ctx)
{
    ParseState& state = StateOf(ctx);
    if (state.failure || state.depth == 0)
        return;
    try {
        state.handler->OtherContent();
    } catch (...) {
        state.failure = std::current_exception();
        Stop(state);
    }
}

void OnComment(void* ctx, const xmlChar*)
{
    OnOtherContent(ctx);
}

void OnProcessingInstruction(void* ctx, const xmlChar*, const xmlChar*)
{
    OnOtherContent(ctx);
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
    void operator()(xmlParserCtxtPtr ctxt) const
    {
        // A streamed parse leaves the empty document it began with.
        if (ctxt->myDoc)
            xmlFreeDoc(ctxt->myDoc);
        ctxt->myDoc = nullptr;
        xmlFreeParserCtxt(ctxt);
    }
};

} // namespace

void InitXmlLibrary()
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

XmlPieceSource XmlBufferSource(std::string_view bytes)
{
    return [bytes](char* buffer, size_t length) mutable {
        const size_t count = std::min(bytes.size(), length);
        std::copy_n(bytes.data(), count, buffer);
        bytes.remove_prefix(count);
        return count;
    };
}

xmlDocPtr RunXmlParser(const XmlPieceSource& source, const std::string& sourceName, XmlStreamHandler* handler)
{
    InitXmlLibrary();
    std::unique_ptr<xmlParserCtxt, ContextDeleter> ctxt(xmlNewParserCtxt());
    if (!ctxt)
        throw std::bad_alloc();
    ParseState state;
    state.ctxt = ctxt.get();
    state.source = &source;
    state.handler = handler;
    ctxt->_private = &state;
    xmlSAXHandler& sax = *ctxt->sax;
    sax.entityDecl = OnEntityDecl;
    sax.unparsedEntityDecl = OnUnparsedEntityDecl;
    sax.serror = OnError;
    sax.startElementNs = OnStartElement;
    sax.endElementNs = OnEndElement;
    if (handler) {
        sax.characters = OnCharacters;
        sax.cdataBlock = OnCharacters;
        sax.ignorableWhitespace = OnCharacters;
        sax.comment = OnComment;
        sax.processingInstruction = OnProcessingInstruction;
        sax.reference = nullptr;
    }

    const QuietGenericErrors quiet;
    xmlDocPtr doc = xmlCtxtReadIO(
        ctxt.get(), ReadPiece, ClosePieces, &state, sourceName.c_str(), nullptr, kParseOptions);
    // A streamed parse answers the empty document it began with; the context frees it.
    if (handler && doc) {
        ctxt->myDoc = doc;
        doc = nullptr;
    }
    const auto refuse = [&](int line, const std::string& message) {
        if (doc)
            xmlFreeDoc(doc);
        throw EXmlParseError(sourceName, line, message);
    };
    if (state.failure) {
        if (doc)
            xmlFreeDoc(doc);
        std::rethrow_exception(state.failure);
    }
    if (state.refused)
        refuse(state.refusalLine, state.refusal);
    if (!ctxt->wellFormed || (!handler && !doc)) {
        if (state.errorLevel != 0)
            refuse(state.errorLine, state.errorMessage);
        refuse(0, "Document is not well-formed");
    }
    if (!state.sawElement)
        refuse(0, "Document has no root element");
    return doc;
}
