#pragma once

#include "platform/xml/xml_element.h"

#include <string>
#include <string_view>

class XmlDocument;

namespace hulvern {

// Whether the element's name, prefix included, is exactly `name` ("UML:Model", "XMI.content").
// A prefix that the file never declared counts as part of the name all the same.
bool HasName(const XmlElement& element, std::string_view name);
// The element's name with its prefix, as the file writes it.
std::string NodeName(const XmlElement& element);

// Navigation and reading over the XMI document being read. Every operation answers a null
// element or "" where there is nothing (a null node included), so callers chain them freely.
// FindChild, FindSecondChild and GetAttribute start at the document element when given a null
// node; the others answer nothing for one.
class PXMLUtil {
public:
    // The one instance of the library.
    static PXMLUtil& Shared();

    void SetDocument(const XmlDocument* document);
    const XmlDocument* GetDocument() const { return FDocument; }
    XmlElement GetDocumentElement() const;

    // The first direct child named `name`; with `recursive`, when none, the first match below
    // each child in turn (its direct children first, then deeper).
    XmlElement FindChild(const XmlElement& node, std::string_view name, bool recursive = false) const;
    XmlElement FindSecondChild(const XmlElement& node, std::string_view name) const;
    // The nearest ancestor (parent first) named `name`.
    static XmlElement FindAncestor(const XmlElement& node, std::string_view name);
    static XmlElement GetParent(const XmlElement& node);
    // The trimmed text of an element that holds nothing but text; "" otherwise.
    static std::string GetText(const XmlElement& node);
    std::string GetAttribute(const XmlElement& node, std::string_view name) const;
    // The trimmed value of the attribute on the first direct child that carries it.
    static std::string GetChildAttribute(const XmlElement& node, std::string_view name);

private:
    XmlElement Start(const XmlElement& node) const { return node ? node : GetDocumentElement(); }

    const XmlDocument* FDocument = nullptr;
};

} // namespace hulvern
