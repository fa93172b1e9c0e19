#include "addins/xmi/xmi/xml_util.h"

#include "platform/rtl/strings.h"
#include "platform/xml/xml_document.h"

namespace hulvern {

bool HasName(const XmlElement& element, std::string_view name)
{
    if (!element)
        return false;
    const std::string_view prefix = element.Prefix();
    const std::string_view local = element.LocalName();
    if (prefix.empty())
        return local == name;
    return name.size() == prefix.size() + 1 + local.size() && name.substr(0, prefix.size()) == prefix
        && name[prefix.size()] == ':' && name.substr(prefix.size() + 1) == local;
}

std::string NodeName(const XmlElement& element)
{
    return element ? element.QualifiedName() : std::string();
}

PXMLUtil& PXMLUtil::Shared()
{
    static PXMLUtil instance;
    return instance;
}

void PXMLUtil::SetDocument(const XmlDocument* document)
{
    if (FDocument != document)
        FDocument = document;
}

XmlElement PXMLUtil::GetDocumentElement() const
{
    return FDocument ? FDocument->DocumentElement() : XmlElement();
}

namespace {

XmlElement FindBelow(const XmlElement& node, std::string_view name)
{
    for (XmlElement child = node.FirstChild(); child; child = child.NextSibling())
        if (HasName(child, name))
            return child;
    for (XmlElement child = node.FirstChild(); child; child = child.NextSibling())
        if (XmlElement found = FindBelow(child, name))
            return found;
    return {};
}

} // namespace

XmlElement PXMLUtil::FindChild(const XmlElement& node, std::string_view name, bool recursive) const
{
    const XmlElement start = Start(node);
    if (!start || name.empty())
        return {};
    if (recursive)
        return FindBelow(start, name);
    for (XmlElement child = start.FirstChild(); child; child = child.NextSibling())
        if (HasName(child, name))
            return child;
    return {};
}

XmlElement PXMLUtil::FindSecondChild(const XmlElement& node, std::string_view name) const
{
    bool first = true;
    for (XmlElement child = Start(node).FirstChild(); child; child = child.NextSibling()) {
        if (!HasName(child, name))
            continue;
        if (!first)
            return child;
        first = false;
    }
    return {};
}

XmlElement PXMLUtil::FindAncestor(const XmlElement& node, std::string_view name)
{
    for (XmlElement parent = node.Parent(); parent; parent = parent.Parent())
        if (HasName(parent, name))
            return parent;
    return {};
}

XmlElement PXMLUtil::GetParent(const XmlElement& node)
{
    return node.Parent();
}

std::string PXMLUtil::GetText(const XmlElement& node)
{
    if (!node || !node.HoldsOnlyText())
        return {};
    const std::optional<std::string> text = node.Text();
    return text ? Trim(*text) : std::string();
}

std::string PXMLUtil::GetAttribute(const XmlElement& node, std::string_view name) const
{
    if (name.empty())
        return {};
    const std::optional<std::string> value = Start(node).Attribute(name);
    return value ? Trim(*value) : std::string();
}

std::string PXMLUtil::GetChildAttribute(const XmlElement& node, std::string_view name)
{
    for (XmlElement child = node.FirstChild(); child; child = child.NextSibling())
        if (const std::optional<std::string> value = child.Attribute(name))
            return Trim(*value);
    return {};
}

} // namespace hulvern
