#pragma once

#include "platform/xml/xml_escape.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct _xmlNode;

// A view of one element of an XmlDocument, valid while the document lives; copy it
// freely. A null element (what a missing child gives) reads as an empty one: no name,
// attributes, children or text. Names passed in are local names (the prefix ignored)
// unless they contain a ":", which then must match the qualified name.
class XmlElement {
public:
    XmlElement() = default;
    explicit XmlElement(_xmlNode* node)
        : FNode(node)
    {
    }

    explicit operator bool() const { return FNode != nullptr; }
    bool IsNull() const { return FNode == nullptr; }
    bool operator==(const XmlElement&) const = default;

    // Views into the document: valid while it lives.
    std::string_view LocalName() const;
    std::string_view Prefix() const; // "" without one
    std::string_view NamespaceURI() const; // "" outside any namespace
    std::string QualifiedName() const; // "KVR:OBJ"
    bool IsNamed(std::string_view name) const;
    // Line of the start tag in the parsed text; 0 when unknown.
    int Line() const;

    // Child elements in document order; text, comments and processing instructions are skipped.
    XmlElement FirstChild() const;
    XmlElement NextSibling() const;
    XmlElement Parent() const;
    std::vector<XmlElement> Children() const;
    // The first child of that name, or a null element.
    XmlElement FindChild(std::string_view name) const;
    // For readers that take a missing child as an empty one: the same null element,
    // which answers no attributes, children or text.
    XmlElement ChildOrEmpty(std::string_view name) const { return FindChild(name); }

    // A missing attribute is nullopt; a present one may be "".
    std::optional<std::string> Attribute(std::string_view name) const;
    bool HasAttribute(std::string_view name) const;
    std::string AttributeOr(std::string_view name, std::string_view defaultValue) const;
    // Qualified name and value of each attribute, in document order (namespace
    // declarations are not attributes).
    std::vector<std::pair<std::string, std::string>> Attributes() const;

    // The element's own text (text and CDATA children joined), nullopt when it has
    // none: <a/> and <a></a> have no text. Whitespace between child elements is
    // layout, not text.
    std::optional<std::string> Text() const;
    // Whether every child is text (CDATA included): no element, comment or processing
    // instruction among them. An empty element holds only text.
    bool HoldsOnlyText() const;
    // The child elements that come before the first child that is neither an element nor
    // layout whitespace (a comment, a processing instruction, other text): readers that stop
    // at the first node they do not know.
    std::vector<XmlElement> LeadingChildElements() const;

    // Building. Names are checked; a prefix must be declared on this element or an
    // ancestor (DeclareNamespace). Texts and values are stored as given, except that
    // characters XML cannot carry go through `substitute`. Raise EXmlError.
    XmlElement AppendElement(std::string_view qualifiedName);
    void SetAttribute(std::string_view qualifiedName, std::string_view value,
        const XmlSubstitute& substitute = XmlReplaceInvalid);
    // Replaces the element's whole content with the text.
    void SetText(std::string_view text, const XmlSubstitute& substitute = XmlReplaceInvalid);
    // Binds a prefix ("" for the default namespace) on this element.
    void DeclareNamespace(std::string_view prefix, std::string_view uri);

private:
    _xmlNode* FNode = nullptr;
};
