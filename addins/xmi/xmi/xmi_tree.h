#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hulvern {

class TXmiDocument;
class TXmiTreeBuilder;

// An element or attribute name of a document, kept once per document.
struct TXmiName {
    std::string_view Qualified; // "UML:Class"
    std::string_view Prefix; // "" without one
    std::string_view Local;
};

struct TXmiAttribute {
    const TXmiName* Name;
    const char* Value;
    size_t Size;
};

// What the document keeps of one element: its place in the tree, its attributes in document
// order, and its own text (the character data directly inside it, joined) unless that is only
// layout between child elements.
struct TXmiNode {
    const TXmiName* Name = nullptr;
    const TXmiNode* Parent = nullptr;
    const TXmiNode* FirstChild = nullptr;
    const TXmiNode* NextSibling = nullptr;
    const TXmiAttribute* Attributes = nullptr;
    const char* Text = nullptr; // null: no text
    uint32_t TextSize = 0;
    uint32_t AttributeCount = 0;
    uint32_t Line = 0;
    // No child element, comment or processing instruction: only text, or nothing.
    bool OnlyText = true;
};

// A view of one element of a TXmiDocument, valid while the document lives; copy it freely. It
// reads as the XML adapter's elements do: a null element (what a missing child gives) reads as
// an empty one, with no name, attributes, children or text; a name asked for is a local name
// unless it holds a ":", which must then match the prefix and the local name. A prefix that the
// file never declared is split off all the same.
class TXmiElement {
public:
    TXmiElement() = default;

    explicit operator bool() const { return FNode != nullptr; }
    bool IsNull() const { return FNode == nullptr; }
    bool operator==(const TXmiElement&) const = default;

    std::string_view LocalName() const { return FNode ? FNode->Name->Local : std::string_view(); }
    std::string_view Prefix() const { return FNode ? FNode->Name->Prefix : std::string_view(); }
    // The name with its prefix, as the file writes it ("UML:Class").
    std::string_view QualifiedNameView() const { return FNode ? FNode->Name->Qualified : std::string_view(); }
    std::string QualifiedName() const { return std::string(QualifiedNameView()); }
    bool IsNamed(std::string_view name) const;
    // Line of the start tag; 0 for a null element.
    int Line() const { return FNode ? static_cast<int>(FNode->Line) : 0; }

    // Child elements in document order.
    TXmiElement FirstChild() const { return TXmiElement(FNode ? FNode->FirstChild : nullptr); }
    TXmiElement NextSibling() const { return TXmiElement(FNode ? FNode->NextSibling : nullptr); }
    TXmiElement Parent() const { return TXmiElement(FNode ? FNode->Parent : nullptr); }
    // The first child of that name, or a null element.
    TXmiElement FindChild(std::string_view name) const;

    // A missing attribute is nullopt; a present one may be "". The view lives as the document does.
    std::optional<std::string_view> AttributeView(std::string_view name) const;
    std::optional<std::string> Attribute(std::string_view name) const;
    bool HasAttribute(std::string_view name) const { return Find(name) != nullptr; }
    std::string AttributeOr(std::string_view name, std::string_view defaultValue) const;
    // Qualified name and value of each attribute, in document order (namespace declarations
    // are not attributes).
    std::vector<std::pair<std::string, std::string>> Attributes() const;

    // The element's own text (its character data joined), nullopt when it has none: <a/> and
    // <a></a> have no text. Whitespace between child elements is layout, not text.
    std::optional<std::string> Text() const;
    // Whether every child is text: no element, comment or processing instruction among them.
    // An empty element holds only text.
    bool HoldsOnlyText() const { return !FNode || FNode->OnlyText; }

private:
    friend class TXmiDocument;
    friend class TXmiTreeBuilder;
    explicit TXmiElement(const TXmiNode* node)
        : FNode(node)
    {
    }
    // An unprefixed name prefers the attribute without a prefix ("id" over "xmi:id").
    const TXmiAttribute* Find(std::string_view name) const;

    const TXmiNode* FNode = nullptr;
};

// The bounds a tree is built within: what the builder refuses as soon as it meets it.
struct TXmiTreeBounds {
    size_t MaxValueBytes = 0; // one attribute value or one element's text
    size_t MaxElements = 0;
};

// An XMI file read into a tree of the add-in's own: elements, their names, attributes and
// texts, and nothing else (no comments, no namespace table). It costs a small part of what a
// whole XML document tree costs, and is filled from the parser's stream, so the bytes of the
// file and the tree are never held twice over. Move-only; its elements are views into it.
class TXmiDocument {
public:
    TXmiDocument();
    ~TXmiDocument();
    TXmiDocument(TXmiDocument&& other) noexcept;
    TXmiDocument& operator=(TXmiDocument&& other) noexcept;
    TXmiDocument(const TXmiDocument&) = delete;
    TXmiDocument& operator=(const TXmiDocument&) = delete;

    explicit operator bool() const { return DocumentElement().FNode != nullptr; }
    // The root element; a null element for an empty document.
    TXmiElement DocumentElement() const;
    // The file name or buffer name the document was read from.
    const std::string& SourceName() const { return FSourceName; }

private:
    friend class TXmiTreeBuilder;
    friend TXmiDocument ReadXmiTree(std::string_view, std::string_view, const TXmiTreeBounds&);
    struct TStorage;

    std::unique_ptr<TStorage> FStorage;
    std::string FSourceName;
};

// Reads the bytes under the XML adapter's rules (no DTD, no entities, no network, bounded depth,
// attributes and namespaces) into a document, refusing a value, a text or an element count beyond
// the bounds there and then. Raises EXmlParseError for what the parser refuses, EXmiFormatError
// for the bounds (the source name, the element's line and the reason).
TXmiDocument ReadXmiTree(std::string_view bytes, std::string_view sourceName, const TXmiTreeBounds& bounds);

} // namespace hulvern
