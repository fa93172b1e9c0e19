/*
 * Reads and edits elements of a libxml2 tree through a bare node pointer. Readers answer a null
 * node as they would an empty element, while the editing methods pass it through Require, which
 * raises EXmlError. Name lookups share Split and Matches, so names with a declared prefix and
 * names with an undeclared one are compared alike. Edits resolve their names with Qualify, which
 * needs the prefix in scope, so DeclareNamespace must come before the elements and attributes that
 * use it.
 */
#include "platform/xml/xml_element.h"

#include "platform/xml/xml_error.h"

#include <libxml/tree.h>

#include <climits>

namespace {

// The pointer is good only while `s` lives unchanged. A temporary lasts to the end of the full
// expression, long enough for a libxml2 call that copies its argument.
const xmlChar* X(const std::string& s)
{
    return reinterpret_cast<const xmlChar*>(s.c_str());
}

// libxml2 uses null for an absent string, such as the prefix of a default namespace, and a
// string_view must not be built from null.
std::string_view View(const xmlChar* s)
{
    return s ? std::string_view(reinterpret_cast<const char*>(s)) : std::string_view();
}

// The search starts at `node` itself, so callers pass the first candidate (`children` or `next`),
// not the node they stand on.
xmlNode* ElementFrom(xmlNode* node)
{
    while (node && node->type != XML_ELEMENT_NODE)
        node = node->next;
    return node;
}

struct SplitName {
    std::string_view prefix;
    std::string_view local;
};

// Prefix and local name of an element or attribute. A prefix the document never
// declared stays in the parsed name ("KVR:OBJ" without a namespace): split it too.
SplitName Split(const xmlChar* name, const xmlNs* ns)
{
    const std::string_view full = View(name);
    // With a namespace bound, the node's name no longer holds the prefix; the prefix comes from
    // the declaration and is empty for a default namespace.
    if (ns)
        return { View(ns->prefix), full };
    const size_t colon = full.find(':');
    if (colon == std::string_view::npos)
        return { {}, full };
    return { full.substr(0, colon), full.substr(colon + 1) };
}

// Prefixes are compared as text, not by the namespace they stand for: "a:x" does not match "b:x"
// even when both are bound to the same URI. "x" matches both.
bool Matches(const xmlChar* nodeName, const xmlNs* ns, std::string_view name)
{
    const SplitName own = Split(nodeName, ns);
    const size_t colon = name.find(':');
    if (colon == std::string_view::npos)
        return own.local == name;
    return own.prefix == name.substr(0, colon) && own.local == name.substr(colon + 1);
}

// An unprefixed name prefers the attribute without a namespace ("id" over "xmi:id").
xmlAttr* FindAttribute(xmlNode* node, std::string_view name)
{
    xmlAttr* byLocalName = nullptr;
    for (xmlAttr* a = node ? node->properties : nullptr; a; a = a->next) {
        if (!Matches(a->name, a->ns, name))
            continue;
        // For "id" on an element with xmi:id and then id, the first is only remembered and the
        // second returned. A name with a colon has already matched its prefix, so it needs no
        // further search.
        if (Split(a->name, a->ns).prefix.empty() || name.find(':') != std::string_view::npos)
            return a;
        if (!byLocalName)
            byLocalName = a;
    }
    return byLocalName;
}

std::string AttributeValue(xmlAttr* a)
{
    // The value is a list of child nodes, which libxml2 joins into a new string that must be
    // released with xmlFree. Null, for a value without nodes, becomes "".
    xmlChar* value = xmlNodeListGetString(a->doc, a->children, 1);
    std::string result(View(value));
    xmlFree(value);
    return result;
}

bool IsBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Splits "p:name" and finds the namespace bound to "p" (or the default one) in scope.
std::pair<std::string, xmlNs*> Qualify(xmlNode* scope, std::string_view qualifiedName, bool isAttribute)
{
    const std::string name(qualifiedName);
    // Zero means valid. A name such as "a:b:c" is refused here, so the split below meets at most
    // one colon.
    if (xmlValidateQName(X(name), 0) != 0)
        throw EXmlError("'" + name + "' is not a valid XML name");
    const size_t colon = name.find(':');
    if (colon == std::string::npos) {
        // Unprefixed attributes belong to no namespace; elements take the default one.
        return { name, isAttribute ? nullptr : xmlSearchNs(scope->doc, scope, nullptr) };
    }
    const std::string prefix = name.substr(0, colon);
    // libxml2 keeps declarations apart from attributes, so setting "xmlns:p" as an attribute would
    // not bind the prefix.
    if (prefix == "xmlns")
        throw EXmlError("Namespace '" + name + "' must be declared with DeclareNamespace");
    // The built-in "xml" prefix is found without a declaration, so "xml:lang" works as it is.
    xmlNs* ns = xmlSearchNs(scope->doc, scope, X(prefix));
    if (!ns)
        throw EXmlError("Namespace prefix '" + prefix + "' of '" + name + "' is not declared");
    return { name.substr(colon + 1), ns };
}

xmlNode* Require(xmlNode* node)
{
    if (!node)
        throw EXmlError("Cannot change a missing XML element");
    return node;
}

} // namespace

std::string_view XmlElement::LocalName() const
{
    return FNode ? Split(FNode->name, FNode->ns).local : std::string_view();
}

std::string_view XmlElement::Prefix() const
{
    return FNode ? Split(FNode->name, FNode->ns).prefix : std::string_view();
}

// An undeclared prefix gives "" here although Prefix() answers it, because the node has no
// namespace bound.
std::string_view XmlElement::NamespaceURI() const
{
    return FNode && FNode->ns ? View(FNode->ns->href) : std::string_view();
}

std::string XmlElement::QualifiedName() const
{
    const std::string_view prefix = Prefix();
    return prefix.empty() ? std::string(LocalName()) : std::string(prefix) + ":" + std::string(LocalName());
}

bool XmlElement::IsNamed(std::string_view name) const
{
    return FNode && Matches(FNode->name, FNode->ns, name);
}

int XmlElement::Line() const
{
    return FNode ? static_cast<int>(xmlGetLineNo(FNode)) : 0;
}

XmlElement XmlElement::FirstChild() const
{
    return XmlElement(FNode ? ElementFrom(FNode->children) : nullptr);
}

XmlElement XmlElement::NextSibling() const
{
    return XmlElement(FNode ? ElementFrom(FNode->next) : nullptr);
}

// The root's parent is the document node, which is no element; the type check turns it into a null
// element.
XmlElement XmlElement::Parent() const
{
    return XmlElement(
        FNode && FNode->parent && FNode->parent->type == XML_ELEMENT_NODE ? FNode->parent : nullptr);
}

// The result is a snapshot: children appended later do not show up in it, so a caller may append
// while looping over it.
std::vector<XmlElement> XmlElement::Children() const
{
    std::vector<XmlElement> children;
    for (XmlElement child = FirstChild(); child; child = child.NextSibling())
        children.push_back(child);
    return children;
}

XmlElement XmlElement::FindChild(std::string_view name) const
{
    for (XmlElement child = FirstChild(); child; child = child.NextSibling())
        if (child.IsNamed(name))
            return child;
    return XmlElement();
}

std::optional<std::string> XmlElement::Attribute(std::string_view name) const
{
    xmlAttr* a = FindAttribute(FNode, name);
    if (!a)
        return std::nullopt;
    return AttributeValue(a);
}

bool XmlElement::HasAttribute(std::string_view name) const
{
    return FindAttribute(FNode, name) != nullptr;
}

// The default stands in only for a missing attribute; one that is present but empty still answers
// "".
std::string XmlElement::AttributeOr(std::string_view name, std::string_view defaultValue) const
{
    xmlAttr* a = FindAttribute(FNode, name);
    return a ? AttributeValue(a) : std::string(defaultValue);
}

std::vector<std::pair<std::string, std::string>> XmlElement::Attributes() const
{
    std::vector<std::pair<std::string, std::string>> result;
    for (xmlAttr* a = FNode ? FNode->properties : nullptr; a; a = a->next) {
        const SplitName split = Split(a->name, a->ns);
        std::string name(split.local);
        if (!split.prefix.empty())
            name = std::string(split.prefix) + ":" + name;
        result.emplace_back(std::move(name), AttributeValue(a));
    }
    return result;
}

std::optional<std::string> XmlElement::Text() const
{
    if (!FNode)
        return std::nullopt;
    // Kept optional so that an empty text node, which SetText("") leaves behind, answers "" and
    // not nullopt.
    std::optional<std::string> text;
    bool hasElements = false;
    for (xmlNode* child = FNode->children; child; child = child->next) {
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
            if (!text)
                text.emplace();
            text->append(View(child->content));
        } else if (child->type == XML_ELEMENT_NODE) {
            hasElements = true;
        }
    }
    // Blank text is dropped only next to child elements: "<a> <b/> </a>" has no text, "<a> </a>"
    // has " ", and "<a>x<b/>y</a>" has "xy".
    if (hasElements && text && IsBlank(*text))
        return std::nullopt;
    return text;
}

bool XmlElement::HoldsOnlyText() const
{
    for (xmlNode* child = FNode ? FNode->children : nullptr; child; child = child->next)
        if (child->type != XML_TEXT_NODE && child->type != XML_CDATA_SECTION_NODE)
            return false;
    return true;
}

// "<b/> <c/>x<d/>" gives b and c. Only plain text nodes count as layout, so a CDATA node ends the
// run even when it is blank.
std::vector<XmlElement> XmlElement::LeadingChildElements() const
{
    std::vector<XmlElement> elements;
    for (xmlNode* child = FNode ? FNode->children : nullptr; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE)
            elements.emplace_back(child);
        else if (child->type != XML_TEXT_NODE || !IsBlank(View(child->content)))
            break;
    }
    return elements;
}

XmlElement XmlElement::AppendElement(std::string_view qualifiedName)
{
    xmlNode* parent = Require(FNode);
    // The name is resolved in the parent's scope, as the child does not exist yet: its prefix must
    // be declared on the parent or above.
    const auto [local, ns] = Qualify(parent, qualifiedName, false);
    xmlNode* child = xmlNewDocNode(parent->doc, ns, X(local), nullptr);
    if (!child)
        throw std::bad_alloc();
    xmlAddChild(parent, child);
    return XmlElement(child);
}

void XmlElement::SetAttribute(
    std::string_view qualifiedName, std::string_view value, const XmlSubstitute& substitute)
{
    xmlNode* node = Require(FNode);
    // An attribute with the same local name and namespace has its value replaced, so setting it
    // twice leaves one attribute.
    const auto [local, ns] = Qualify(node, qualifiedName, true);
    // xmlSetNsProp stores the value as plain text: no entity references are interpreted.
    if (!xmlSetNsProp(node, ns, X(local), X(XmlSanitize(value, substitute))))
        throw std::bad_alloc();
}

void XmlElement::SetText(std::string_view text, const XmlSubstitute& substitute)
{
    xmlNode* node = Require(FNode);
    // This frees the old children, so an XmlElement that still views one of them must not be used
    // afterwards.
    xmlNodeSetContent(node, nullptr);
    const std::string clean = XmlSanitize(text, substitute);
    // libxml2 takes the length as an int, and the cast below would not keep a larger size.
    if (clean.size() > INT_MAX)
        throw EXmlError("Text too long for an XML element");
    // A text node takes the string literally, whereas xmlNodeSetContent would read "&" in it as
    // the start of an entity reference.
    xmlNode* textNode = xmlNewDocTextLen(node->doc, X(clean), static_cast<int>(clean.size()));
    if (!textNode)
        throw std::bad_alloc();
    xmlAddChild(node, textNode);
}

void XmlElement::DeclareNamespace(std::string_view prefix, std::string_view uri)
{
    xmlNode* node = Require(FNode);
    const std::string p(prefix), u(uri);
    if (!p.empty() && xmlValidateNCName(X(p), 0) != 0)
        throw EXmlError("'" + p + "' is not a valid namespace prefix");
    // xmlNewNs answers null when this element itself already declares the prefix. The same prefix
    // on an ancestor is no obstacle: the new binding hides it from here down.
    xmlNs* ns = xmlNewNs(node, X(u), p.empty() ? nullptr : X(p));
    if (!ns)
        throw EXmlError("Namespace prefix '" + p + "' is already declared here");
    // An element written with this prefix (or unprefixed, for the default namespace) joins it.
    if (!node->ns && p.empty())
        xmlSetNs(node, ns);
}
