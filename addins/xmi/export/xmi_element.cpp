#include "addins/xmi/export/xmi_element.h"

#include "addins/xmi/xmi/xmi_text.h"
#include "platform/rtl/strings.h"

#include <array>
#include <cstring>
#include <new>
#include <stdexcept>
#include <unordered_set>

namespace hulvern {

namespace MC = MORVANE::Client;

namespace {

// The bytes a value may hold to go over as it is: printable ASCII but the markup characters.
constexpr std::array<bool, 256> kPlainValueBytes = [] {
    std::array<bool, 256> plain {};
    for (int c = 0x20; c < 0x7F; ++c)
        plain[static_cast<size_t>(c)] = c != '&' && c != '<' && c != '>' && c != '"';
    return plain;
}();

// Most values need no escaping: they go over as they are. Anything beyond printable ASCII may
// hold what XML cannot carry and is looked at closely.
void AppendValue(std::string& out, std::string_view value)
{
    for (const char c : value) {
        if (!kPlainValueBytes[static_cast<unsigned char>(c)]) {
            out += PUtility::EncodeXmlText(value);
            return;
        }
    }
    out += value;
}

// Item `index` of a chain of `count` linked through `next`; out_of_range (named `what`) outside.
template <class T> T* NthOfChain(T* first, T* T::*next, int index, int count, const char* what)
{
    if (index < 0 || index >= count)
        throw std::out_of_range(what);
    while (index-- > 0)
        first = first->*next;
    return first;
}

} // namespace

PXMIAttribute::PXMIAttribute(PXMIArena* arena, std::string_view name)
    : FArena(arena)
    , FName(name.data())
    , FNameLength(static_cast<uint32_t>(name.size()))
{
}

std::string_view PXMIAttribute::GetValueAt(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= FCount)
        throw std::out_of_range("PXMIAttribute::GetValueAt");
    if (index == 0)
        return First();
    const TMore* more = FMore->First;
    while (--index > 0)
        more = more->Next;
    return more->Value;
}

struct PXMIAttribute::TIndex {
    struct THash {
        size_t operator()(std::string_view text) const
        {
            size_t hash = 14695981039346656037ull;
            for (const char c : text) {
                hash ^= static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
                hash *= 1099511628211ull;
            }
            return hash;
        }
    };
    struct TSame {
        bool operator()(std::string_view a, std::string_view b) const { return SameText(a, b); }
    };
    std::unordered_set<std::string_view, THash, TSame> Values;
};

void PXMIAttribute::Index(std::string_view value)
{
    if (FMore->Index) {
        FMore->Index->Values.insert(value);
        return;
    }
    // Few values are compared one by one.
    constexpr uint32_t kIndexFrom = 16;
    if (FCount < kIndexFrom)
        return;
    FMore->Index = new TIndex;
    FMore->Index->Values.insert(First());
    for (const TMore* more = FMore->First; more; more = more->Next)
        FMore->Index->Values.insert(more->Value);
}

void PXMIAttribute::DropMore()
{
    if (FMore)
        delete FMore->Index;
    FMore = nullptr;
}

void PXMIAttribute::ClearValues()
{
    DropMore();
    FCount = 0;
}

void PXMIAttribute::AddValue(std::string_view value)
{
    if (FCount == 0) {
        SetValue(value);
        return;
    }
    if (FMore && FMore->Index) {
        if (FMore->Index->Values.contains(value))
            return;
    } else {
        if (SameText(First(), value))
            return;
        for (const TMore* more = FMore ? FMore->First : nullptr; more; more = more->Next)
            if (SameText(more->Value, value))
                return;
    }
    if (!FMore)
        FMore = new (FArena->Allocate(sizeof(TMoreValues), alignof(TMoreValues))) TMoreValues {};
    auto* added
        = new (FArena->Allocate(sizeof(TMore), alignof(TMore))) TMore { nullptr, FArena->Keep(value) };
    if (FMore->Last)
        FMore->Last->Next = added;
    else
        FMore->First = added;
    FMore->Last = added;
    ++FCount;
    Index(added->Value);
}

void PXMIAttribute::SetValue(std::string_view value)
{
    // Copied before the old value is let go of: `value` may be one of them.
    const std::string_view kept = FArena->Keep(value);
    DropMore();
    FFirst = kept.data();
    FFirstLength = static_cast<uint32_t>(kept.size());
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
    out.append(FName, FNameLength);
    out += "=\"";
    AppendValue(out, First());
    for (const TMore* more = FMore ? FMore->First : nullptr; more; more = more->Next) {
        out += ' ';
        AppendValue(out, more->Value);
    }
    out += '"';
}

PXMIElement::PXMIElement(std::string_view tag, std::string_view xmiId, MC::Element modelElement)
    : ModelElement(std::move(modelElement))
    , FOwnArena(std::make_unique<PXMIArena>())
    , FArena(FOwnArena.get())
    , FTag(FArena->Keep(tag))
    , FXmiId(FArena->Keep(xmiId))
{
    if (ModelElement)
        FModelGuid = FArena->Keep(ModelElement.GetGuid());
}

PXMIElement::PXMIElement(PXMIArena* arena, std::string_view tag, std::string_view xmiId,
    MC::Element modelElement, std::string_view modelGuid)
    : ModelElement(std::move(modelElement))
    , FArena(arena)
    , FTag(arena->Keep(tag))
    , FXmiId(arena->Keep(xmiId))
    , FModelGuid(arena->Keep(modelGuid))
{
}

PXMIElement::~PXMIElement()
{
    // The children and attributes lie in the arena, which lets go of their memory; their
    // model handles and value indexes are let go of here.
    for (PXMIAttribute* attribute = FFirstAttribute; attribute; attribute = attribute->FNext)
        attribute->DropMore();
    for (PXMIElement* child = FFirstChild; child;) {
        PXMIElement* next = child->FNextSibling;
        child->~PXMIElement();
        child = next;
    }
}

PXMIAttribute* PXMIElement::GetAttributeAt(int index) const
{
    return NthOfChain(
        FFirstAttribute, &PXMIAttribute::FNext, index, FAttributeCount, "PXMIElement::GetAttributeAt");
}

PXMIElement* PXMIElement::GetChildAt(int index) const
{
    return NthOfChain(FFirstChild, &PXMIElement::FNextSibling, index, FChildCount, "PXMIElement::GetChildAt");
}

void PXMIElement::Link(PXMIElement* child)
{
    child->Parent = this;
    if (FLastChild)
        FLastChild->FNextSibling = child;
    else
        FFirstChild = child;
    FLastChild = child;
    ++FChildCount;
}

PXMIAttribute* PXMIElement::AddAttribute(std::string_view name)
{
    return AddKeptAttribute(FArena->Keep(name));
}

PXMIAttribute* PXMIElement::AddKeptAttribute(std::string_view name)
{
    void* place = FArena->Allocate(sizeof(PXMIAttribute), alignof(PXMIAttribute));
    auto* attribute = new (place) PXMIAttribute(FArena, name);
    if (FLastAttribute)
        FLastAttribute->FNext = attribute;
    else
        FFirstAttribute = attribute;
    FLastAttribute = attribute;
    ++FAttributeCount;
    return attribute;
}

PXMIAttribute* PXMIElement::FindAttribute(std::string_view name) const
{
    for (PXMIAttribute* attribute = FFirstAttribute; attribute; attribute = attribute->FNext)
        if (attribute->GetName() == name)
            return attribute;
    return nullptr;
}

PXMIElement* PXMIElement::FindChild(std::string_view tag) const
{
    for (PXMIElement* child = FFirstChild; child; child = child->FNextSibling)
        if (child->FTag == tag)
            return child;
    return nullptr;
}

PXMIElement* PXMIElement::FindByModelElement(std::string_view guid)
{
    if (ModelElement && FModelGuid == guid)
        return this;
    for (PXMIElement* child = FFirstChild; child; child = child->FNextSibling)
        if (PXMIElement* found = child->FindByModelElement(guid))
            return found;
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
    out += FTag;
    if (!FXmiId.empty()) {
        out += " xmi.id=\"";
        out += FXmiId;
        out += '"';
    }
    for (const PXMIAttribute* attribute = FFirstAttribute; attribute; attribute = attribute->FNext)
        attribute->AppendText(out);
    if (!FFirstChild) {
        out += "/>";
        return;
    }
    out += '>';
    for (const PXMIElement* child = FFirstChild; child; child = child->FNextSibling) {
        out += "\r\n";
        child->WriteText(level + 1, out, block, spill);
        if (spill && out.size() >= block)
            (*spill)(out);
    }
    out += "\r\n";
    out.append(indent, ' ');
    out += "</";
    out += FTag;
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

void PXMIElementExt::AddExtraElement(const MC::Element& element, std::string_view guid)
{
    for (const TExtra& extra : FExtras)
        if (extra.Guid == guid)
            return;
    FExtras.push_back({ element, Arena().Keep(guid) });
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
