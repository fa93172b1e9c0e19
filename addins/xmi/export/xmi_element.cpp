#include "addins/xmi/export/xmi_element.h"

#include "addins/xmi/xmi/xmi_text.h"
#include "platform/rtl/strings.h"

namespace hulvern {

namespace MC = MORVANE::Client;

void PXMIAttribute::AddValue(std::string_view value)
{
    for (const std::string& held : FValues)
        if (SameText(held, value))
            return;
    FValues.emplace_back(value);
}

std::string PXMIAttribute::ToText() const
{
    std::string text;
    AppendText(text);
    return text.empty() ? text : text.substr(1);
}

void PXMIAttribute::AppendText(std::string& out) const
{
    if (FValues.empty())
        return;
    out += ' ';
    out += Name;
    out += "=\"";
    for (size_t i = 0; i < FValues.size(); ++i) {
        if (i > 0)
            out += ' ';
        // Most values need no escaping: they go over as they are.
        const std::string& value = FValues[i];
        if (value.find_first_of("&<>\"\t\n\r") == std::string::npos)
            out += value;
        else
            out += PUtility::EncodeXmlText(value);
    }
    out += '"';
}

PXMIElement::PXMIElement(std::string tag, std::string xmiId, MC::Element modelElement)
    : Tag(std::move(tag))
    , XmiId(std::move(xmiId))
    , ModelElement(std::move(modelElement))
{
    if (ModelElement)
        ModelGuid = ModelElement.GetGuid();
}

PXMIElement::~PXMIElement()
{
    // Owned parts go last first.
    while (!FChildren.empty())
        FChildren.pop_back();
    while (!FAttributes.empty())
        FAttributes.pop_back();
}

PXMIElement* PXMIElement::AddChild(std::unique_ptr<PXMIElement> child)
{
    for (const auto& held : FChildren)
        if (held.get() == child.get())
            return child.release();
    child->Parent = this;
    FChildren.push_back(std::move(child));
    return FChildren.back().get();
}

PXMIAttribute* PXMIElement::AddAttribute(std::unique_ptr<PXMIAttribute> attribute)
{
    for (const auto& held : FAttributes)
        if (held.get() == attribute.get())
            return attribute.release();
    FAttributes.push_back(std::move(attribute));
    return FAttributes.back().get();
}

PXMIAttribute* PXMIElement::FindAttribute(std::string_view name) const
{
    for (const auto& attribute : FAttributes)
        if (attribute->Name == name)
            return attribute.get();
    return nullptr;
}

PXMIElement* PXMIElement::FindChild(std::string_view tag) const
{
    for (const auto& child : FChildren)
        if (child->Tag == tag)
            return child.get();
    return nullptr;
}

PXMIElement* PXMIElement::FindByModelElement(std::string_view guid)
{
    if (ModelElement && ModelGuid == guid)
        return this;
    for (const auto& child : FChildren)
        if (PXMIElement* found = child->FindByModelElement(guid))
            return found;
    return nullptr;
}

PXMIElement* PXMIElement::FindAncestorOfKind(std::string_view metaClass) const
{
    for (PXMIElement* ancestor = Parent; ancestor; ancestor = ancestor->Parent)
        if (ancestor->ModelElement && ancestor->ModelElement.IsKindOf(metaClass))
            return ancestor;
    return nullptr;
}

void PXMIElement::ToText(int level, std::string& out) const
{
    const size_t indent = static_cast<size_t>(level) * 2;
    out.append(indent, ' ');
    out += '<';
    out += Tag;
    if (!XmiId.empty()) {
        out += " xmi.id=\"";
        out += XmiId;
        out += '"';
    }
    for (const auto& attribute : FAttributes)
        attribute->AppendText(out);
    if (FChildren.empty()) {
        out += "/>";
        return;
    }
    out += '>';
    for (const auto& child : FChildren) {
        out += "\r\n";
        child->ToText(level + 1, out);
    }
    out += "\r\n";
    out.append(indent, ' ');
    out += "</";
    out += Tag;
    out += '>';
}

std::string PXMIElement::ToText(int level) const
{
    std::string out;
    ToText(level, out);
    return out;
}

void PXMIElementExt::AddExtraElement(const MC::Element& element)
{
    const std::string guid = element.GetGuid();
    for (const TExtra& extra : FExtras)
        if (extra.Guid == guid)
            return;
    FExtras.push_back({ element, guid });
}

PXMIElement* PXMIElementExt::FindByModelElement(std::string_view guid)
{
    if (PXMIElement* found = PXMIElement::FindByModelElement(guid))
        return found;
    for (const TExtra& extra : FExtras)
        if (extra.Guid == guid)
            return this;
    return nullptr;
}

} // namespace hulvern
