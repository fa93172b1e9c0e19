#pragma once

#include "addins/xmi/xmi/xmi_tree.h"

#include <string>
#include <string_view>

namespace hulvern {

// Whether the element's name, prefix included, is exactly `name` ("UML:Model", "XMI.content").
// A prefix that the file never declared counts as part of the name all the same.
bool HasName(const TXmiElement& element, std::string_view name);
// The element's name with its prefix, as the file writes it.
std::string NodeName(const TXmiElement& element);

// Navigation and reading over the XMI document being read. Every operation answers a null
// element or "" where there is nothing (a null node included), so callers chain them freely.
// FindChild, FindSecondChild and GetAttribute start at the document element when given a null
// node; the others answer nothing for one.
class PXMLUtil {
public:
    // The one instance of the library.
    static PXMLUtil& Shared();

    void SetDocument(const TXmiDocument* document);
    const TXmiDocument* GetDocument() const { return FDocument; }
    TXmiElement GetDocumentElement() const;

    // The first direct child named `name`; with `recursive`, when none, the first match below
    // each child in turn (its direct children first, then deeper).
    TXmiElement FindChild(const TXmiElement& node, std::string_view name, bool recursive = false) const;
    TXmiElement FindSecondChild(const TXmiElement& node, std::string_view name) const;
    // The nearest ancestor (parent first) named `name`.
    static TXmiElement FindAncestor(const TXmiElement& node, std::string_view name);
    static TXmiElement GetParent(const TXmiElement& node);
    // The trimmed text of an element that holds nothing but text; "" otherwise.
    static std::string GetText(const TXmiElement& node);
    std::string GetAttribute(const TXmiElement& node, std::string_view name) const;
    // The trimmed value of the attribute on the first direct child that carries it.
    static std::string GetChildAttribute(const TXmiElement& node, std::string_view name);

private:
    TXmiElement Start(const TXmiElement& node) const { return node ? node : GetDocumentElement(); }

    const TXmiDocument* FDocument = nullptr;
};

} // namespace hulvern
