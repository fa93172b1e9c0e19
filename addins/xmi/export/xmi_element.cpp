#include "addins/xmi/export/xmi_element.h"

#include "addins/xmi/xmi/xmi_text.h"
#include "platform/rtl/strings.h"

#include <stdexcept>

namespace hulvern {

namespace MC = MORVANE::Client;

namespace {

// Most values need no escaping: they go over as they are.
void AppendValue(std::string& out, const std::string& value)
{
    for (const char c : value) {
        if (c == '&' || c == '<' || c == '>' || c == '"' || c == '\t' || c == '\n' || c == '\r') {
            out += PUtility::EncodeXmlText(value);
            return;
        }
    }
    out += value;
}

} // namespace

const std::string& PXMIAttribute::GetValueAt(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= FCount)
        throw std::out_of_range("PXMIAttribute::GetValueAt");
    return index == 0 ? FFirst : FMore[static_cast<size_t>(index) - 1];
}

void PXMIAttribute::AddValue(std::string_view value)
{
    if (FCount == 0) {
        SetValue(value);
        return;
    }
    if (SameText(FFirst, value))
        return;
    for (const std::string& held : FMore)
        if (SameText(held, value))
            return;
    FMore.emplace_back(value);
    ++FCount;
}

void PXMIAttribute::SetValue(std::string_view value)
{
    FFirst.assign(value);
    FMore.clear();
    FCount = 1;
}

std::string PXMIAttribute::ToText() const
{
    std::string text;
    AppendText(text);
    return text.empty() ? text : text.substr(1);
}

void PXMIAttribute::AppendText(std::string& out) const
{
    if (FCount == 0)
        return;
    out += ' ';
    out += Name;
    out += "=\"";
    AppendValue(out, FFirst);
    for (const std::string& value : FMore) {
        out += ' ';
        AppendValue(out, value);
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

PXMIElement::PXMIElement(std::string tag, std::string xmiId, MC::Element modelElement, std::string modelGuid)
    : Tag(std::move(tag))
    , XmiId(std::move(xmiId))
    , ModelElement(std::move(modelElement))
    , ModelGuid(std::move(modelGuid))
{
}

PXMIElement::~PXMIElement()
{
    // Owned parts go last first.
    while (!FChildren.empty())
        FChildren.pop_back();
    while (FFirstAttribute) {
        PXMIAttribute* attribute = FFirstAttribute;
        FFirstAttribute = attribute->FNext;
        attribute->~PXMIAttribute();
        FArena->deallocate(attribute, sizeof(PXMIAttribute), alignof(PXMIAttribute));
    }
}

void PXMIElement::SetArena(std::pmr::memory_resource* arena)
{
    if (FFirstAttribute)
        throw std::logic_error("PXMIElement::SetArena after the first attribute");
    FArena = arena;
}

PXMIAttribute* PXMIElement::GetAttributeAt(int index) const
{
    if (index < 0 || index >= FAttributeCount)
        throw std::out_of_range("PXMIElement::GetAttributeAt");
    PXMIAttribute* attribute = FFirstAttribute;
    while (index-- > 0)
        attribute = attribute->FNext;
    return attribute;
}

PXMIAttribute* PXMIElement::NewAttribute(PXMIAttribute&& made)
{
    void* place = FArena->allocate(sizeof(PXMIAttribute), alignof(PXMIAttribute));
    auto* attribute = new (place) PXMIAttribute(std::move(made));
    attribute->FNext = nullptr;
    if (FLastAttribute)
        FLastAttribute->FNext = attribute;
    else
        FFirstAttribute = attribute;
    FLastAttribute = attribute;
    ++FAttributeCount;
    return attribute;
}

PXMIElement* PXMIElement::AddChild(std::unique_ptr<PXMIElement> child)
{
    // Only a child of this element already can be held here: no search for any other.
    if (child->Parent == this)
        for (const auto& held : FChildren)
            if (held.get() == child.get())
                return child.release();
    child->Parent = this;
    FChildren.push_back(std::move(child));
    return FChildren.back().get();
}

PXMIAttribute* PXMIElement::AddAttribute(std::string name)
{
    return NewAttribute(PXMIAttribute(std::move(name)));
}

PXMIAttribute* PXMIElement::AddAttribute(std::unique_ptr<PXMIAttribute> attribute)
{
    return NewAttribute(std::move(*attribute));
}

PXMIAttribute* PXMIElement::FindAttribute(std::string_view name) const
{
    for (PXMIAttribute* attribute = FFirstAttribute; attribute; attribute = attribute->FNext)
        if (attribute->Name == name)
            return attribute;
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
    WriteText(level, out, 0, nullptr);
}

void PXMIElement::ToText(
    int level, std::string& out, size_t block, const std::function<void(std::string&)>& spill) const
{
    WriteText(level, out, block, &spill);
}

void PXMIElement::WriteText(
    int level, std::string& out, size_t block, const std::function<void(std::string&)>* spill) const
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
    for (const PXMIAttribute* attribute = FFirstAttribute; attribute; attribute = attribute->FNext)
        attribute->AppendText(out);
    if (FChildren.empty()) {
        out += "/>";
        return;
    }
    out += '>';
    for (const auto& child : FChildren) {
        out += "\r\n";
        child->WriteText(level + 1, out, block, spill);
        if (spill && out.size() >= block)
            (*spill)(out);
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
    AddExtraElement(element, element.GetGuid());
}

void PXMIElementExt::AddExtraElement(const MC::Element& element, const std::string& guid)
{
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
