/*
 * Finds elements by their full name in the XMI tree and reads their trimmed text and attributes.
 * One shared instance keeps a pointer to the current document, which SetDocument must set before a
 * lookup with a null node can start at the document element; with no document set, such a lookup
 * finds nothing. The static operations use only the node they are given and never fall back on the
 * document.
 */
#include "addins/xmi/xmi/xml_util.h"

#include "addins/xmi/xmi/xmi_text.h"

#include "addins/xmi/xmi/xmi_tree.h"
#include "platform/rtl/strings.h"

namespace hulvern {

bool HasName(const TXmiElement& element, std::string_view name)
{
    if (!element)
        return false;
    const std::string_view prefix = element.Prefix();
    const std::string_view local = element.LocalName();
    if (prefix.empty())
        return local == name;
    // The length is compared first, so indexing the colon stays in range: "UML:Model" needs 3 + 1
    // + 5 = 9 characters. A bare "Model" does not match it, unlike a name given to
    // TXmiElement::FindChild.
    return name.size() == prefix.size() + 1 + local.size() && name.substr(0, prefix.size()) == prefix
        && name[prefix.size()] == ':' && name.substr(prefix.size() + 1) == local;
}

std::string NodeName(const TXmiElement& element)
{
    return element ? element.QualifiedName() : std::string();
}

PXMLUtil& PXMLUtil::Shared()
{
    static PXMLUtil instance;
    return instance;
}

// The document is not owned: it must outlive its use here, or be replaced or set to null before it
// goes. All users of the shared instance see the change.
void PXMLUtil::SetDocument(const TXmiDocument* document)
{
    if (FDocument != document)
        FDocument = document;
}

TXmiElement PXMLUtil::GetDocumentElement() const
{
    return FDocument ? FDocument->DocumentElement() : TXmiElement();
}

namespace {

TXmiElement FindBelow(const TXmiElement& node, std::string_view name)
{
    for (TXmiElement child = node.FirstChild(); child; child = child.NextSibling())
        if (HasName(child, name))
            return child;
    // Each child's whole subtree is searched before the next child's, so a deep match under the
    // first child comes before a shallower one under the second.
    for (TXmiElement child = node.FirstChild(); child; child = child.NextSibling())
        if (TXmiElement found = FindBelow(child, name))
            return found;
    return {};
}

} // namespace

TXmiElement PXMLUtil::FindChild(const TXmiElement& node, std::string_view name, bool recursive) const
{
    // The starting element itself is never a match, only what lies below it.
    const TXmiElement start = Start(node);
    if (!start || name.empty())
        return {};
    if (recursive)
        return FindBelow(start, name);
    for (TXmiElement child = start.FirstChild(); child; child = child.NextSibling())
        if (HasName(child, name))
            return child;
    return {};
}

TXmiElement PXMLUtil::FindSecondChild(const TXmiElement& node, std::string_view name) const
{
    bool first = true;
    for (TXmiElement child = Start(node).FirstChild(); child; child = child.NextSibling()) {
        if (!HasName(child, name))
            continue;
        if (!first)
            return child;
        first = false;
    }
    return {};
}

// The search begins at the parent, so a node that bears the name itself is not returned.
TXmiElement PXMLUtil::FindAncestor(const TXmiElement& node, std::string_view name)
{
    for (TXmiElement parent = node.Parent(); parent; parent = parent.Parent())
        if (HasName(parent, name))
            return parent;
    return {};
}

TXmiElement PXMLUtil::GetParent(const TXmiElement& node)
{
    return node.Parent();
}

std::string PXMLUtil::GetText(const TXmiElement& node)
{
    // A comment inside the element is enough to make its text read as "", just as a child element
    // is.
    if (!node || !node.HoldsOnlyText())
        return {};
    const std::optional<std::string> text = node.Text();
    return text ? Trim(*text) : std::string();
}

std::string PXMLUtil::GetAttribute(const TXmiElement& node, std::string_view name) const
{
    if (name.empty())
        return {};
    const std::optional<std::string_view> value = Start(node).AttributeView(name);
    return value ? std::string(TrimmedView(*value)) : std::string();
}

std::string PXMLUtil::GetChildAttribute(const TXmiElement& node, std::string_view name)
{
    // The first child carrying the attribute ends the search even when its value is blank; the
    // result is then "".
    for (TXmiElement child = node.FirstChild(); child; child = child.NextSibling())
        if (const std::optional<std::string_view> value = child.AttributeView(name))
            return std::string(TrimmedView(*value));
    return {};
}

} // namespace hulvern
