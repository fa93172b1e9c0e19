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

} // namespace

PXMIAttribute::PXMIAttribute(PXMIArena& arena, std::string_view name)
    : FName(name.data())
    , FNameLength(static_cast<uint16_t>(name.size()))
{
    if (name.size() >= kLongName) {
        // Behind its length, as no node has room for it.
        const size_t length = name.size();
        auto* place = static_cast<char*>(arena.Allocate(sizeof length + length, alignof(size_t)));
        std::memcpy(place, &length, sizeof length);
        std::memcpy(place + sizeof length, name.data(), length);
        FName = place + sizeof length;
        FNameLength = kLongName;
    }
}

std::string_view PXMIAttribute::First() const
{
    switch (FKind) {
    case kInline:
        return { FValue, FInlineLength };
    case kText: {
        const char* text = nullptr;
        uint32_t length = 0;
        std::memcpy(&text, FValue, sizeof text);
        std::memcpy(&length, FValue + sizeof text, sizeof length);
        return { text, length };
    }
    case kMore:
        return More()->First;
    default:
        return {};
    }
}

int PXMIAttribute::GetValueCount() const
{
    switch (FKind) {
    case kNoValue:
        return 0;
    case kMore:
        return static_cast<int>(More()->Count);
    default:
        return 1;
    }
}

std::string_view PXMIAttribute::GetValueAt(int index) const
{
    if (index < 0 || index >= GetValueCount())
        throw std::out_of_range("PXMIAttribute::GetValueAt");
    if (index == 0)
        return First();
    const TMore* more = More()->FirstMore;
    while (--index > 0)
        more = more->Next;
    return more->Value;
}

// Its memory is the arena's, let go of with it: nothing is destroyed one by one.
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
    explicit TIndex(PXMIArena& arena)
        : Values(&arena)
    {
    }
    std::pmr::unordered_set<std::string_view, THash, TSame> Values;
};

void PXMIAttribute::Index(std::string_view value)
{
    TMoreValues& more = *More();
    if (more.Index) {
        more.Index->Values.insert(value);
        return;
    }
    // Few values are compared one by one.
    constexpr size_t kIndexFrom = 16;
    if (more.Count < kIndexFrom)
        return;
    PXMIArena& arena = Arena();
    more.Index = new (arena.Allocate(sizeof(TIndex), alignof(TIndex))) TIndex(arena);
    more.Index->Values.insert(more.First);
    for (const TMore* next = more.FirstMore; next; next = next->Next)
        more.Index->Values.insert(next->Value);
}

void PXMIAttribute::AddValue(std::string_view value)
{
    if (FKind == kNoValue) {
        SetValue(value);
        return;
    }
    TMoreValues* more = FKind == kMore ? More() : nullptr;
    if (more && more->Index) {
        if (more->Index->Values.contains(value))
            return;
    } else {
        if (SameText(First(), value))
            return;
        for (const TMore* next = more ? more->FirstMore : nullptr; next; next = next->Next)
            if (SameText(next->Value, value))
                return;
    }
    PXMIArena& arena = Arena();
    // Copied before the node changes: `value` may lie in it.
    auto* added = new (arena.Allocate(sizeof(TMore), alignof(TMore))) TMore { nullptr, arena.Keep(value) };
    if (!more) {
        more = new (arena.Allocate(sizeof(TMoreValues), alignof(TMoreValues)))
            TMoreValues { arena.Keep(First()), 1, nullptr, nullptr, nullptr };
        std::memcpy(FValue, &more, sizeof more);
        FKind = kMore;
    }
    if (more->LastMore)
        more->LastMore->Next = added;
    else
        more->FirstMore = added;
    more->LastMore = added;
    ++more->Count;
    Index(added->Value);
}

void PXMIAttribute::SetKeptValue(std::string_view value)
{
    PXMIArena& arena = Arena();
    const std::string_view kept = arena.Keep(value);
    if (kept.size() <= UINT32_MAX) {
        const char* text = kept.data();
        const auto length = static_cast<uint32_t>(kept.size());
        std::memcpy(FValue, &text, sizeof text);
        std::memcpy(FValue + sizeof text, &length, sizeof length);
        FKind = kText;
        return;
    }
    auto* more = new (arena.Allocate(sizeof(TMoreValues), alignof(TMoreValues)))
        TMoreValues { kept, 1, nullptr, nullptr, nullptr };
    std::memcpy(FValue, &more, sizeof more);
    FKind = kMore;
}

std::string PXMIAttribute::ToText() const
{
    std::string text;
    AppendText(text);
    return text.empty() ? text : text.substr(1);
}

void PXMIAttribute::AppendText(std::string& out) const
{
    if (FKind == kNoValue)
        return;
    out += ' ';
    out += GetName();
    out += "=\"";
    AppendValue(out, FKind == kInline ? std::string_view(FValue, FInlineLength) : First());
    if (FKind == kMore) {
        for (const TMore* more = More()->FirstMore; more; more = more->Next) {
            out += ' ';
            AppendValue(out, more->Value);
        }
    }
    out += '"';
}

PXMIElement::PXMIElement(std::string_view tag, std::string_view xmiId, MC::Element modelElement)
    : ModelElement(std::move(modelElement))
    , FArena(new PXMIArena)
    , FOwnsArena(1)
{
    // Made one by one: an exception leaves no arena behind.
    try {
        FTag = FArena->KeepOnce(tag);
        FXmiId = FArena->KeepCounted(xmiId);
        if (ModelElement)
            FModelGuid = FArena->KeepCounted(ModelElement.GetGuid());
    } catch (...) {
        delete FArena;
        throw;
    }
}

PXMIElement::PXMIElement(PXMIArena* arena, std::string_view tag, std::string_view xmiId,
    MC::Element modelElement, std::string_view modelGuid)
    : ModelElement(std::move(modelElement))
    , FArena(arena)
    , FTag(arena->KeepOnce(tag))
    , FXmiId(arena->KeepCounted(xmiId))
    , FModelGuid(arena->KeepCounted(modelGuid))
{
}

PXMIElement::~PXMIElement()
{
    // The children and attributes lie in the arena, which lets go of their memory; the
    // children's model handles are let go of here.
    PXMIElement* child = GetFirstChild();
    for (uint32_t i = 0; i < FChildCount; ++i) {
        PXMIElement* next = child->FNextSibling;
        child->~PXMIElement();
        child = next;
    }
    if (FOwnsArena)
        delete FArena;
}

PXMIAttribute* PXMIElement::GetAttributeAt(int index) const
{
    if (index < 0 || static_cast<uint32_t>(index) >= FAttributeCount)
        throw std::out_of_range("PXMIElement::GetAttributeAt");
    PXMIAttribute* attribute = FirstAttribute();
    while (index-- > 0)
        attribute = attribute->FNext;
    return attribute;
}

PXMIElement* PXMIElement::GetChildAt(int index) const
{
    if (index < 0 || static_cast<uint32_t>(index) >= FChildCount)
        throw std::out_of_range("PXMIElement::GetChildAt");
    PXMIElement* child = GetFirstChild();
    while (index-- > 0)
        child = child->FNextSibling;
    return child;
}

void PXMIElement::Link(PXMIElement* child)
{
    child->Parent = this;
    if (FLastChild) {
        child->FNextSibling = FLastChild->FNextSibling;
        FLastChild->FNextSibling = child;
    } else {
        child->FNextSibling = child;
    }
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
    auto* attribute = new (place) PXMIAttribute(*FArena, name);
    if (FLastAttribute) {
        attribute->FNext = FLastAttribute->FNext;
        FLastAttribute->FNext = attribute;
    } else {
        attribute->FNext = attribute;
    }
    FLastAttribute = attribute;
    ++FAttributeCount;
    return attribute;
}

PXMIAttribute* PXMIElement::FindAttribute(std::string_view name) const
{
    PXMIAttribute* const last = FLastAttribute;
    if (!last)
        return nullptr;
    PXMIAttribute* attribute = last;
    if (name.size() >= PXMIAttribute::kLongName) {
        do {
            attribute = attribute->FNext;
            if (attribute->GetName() == name)
                return attribute;
        } while (attribute != last);
        return nullptr;
    }
    // A shorter name is compared by the length in the node first.
    do {
        attribute = attribute->FNext;
        if (std::string_view(attribute->FName, attribute->FNameLength) == name)
            return attribute;
    } while (attribute != last);
    return nullptr;
}

PXMIElement* PXMIElement::FindChild(std::string_view tag) const
{
    PXMIElement* child = FLastChild;
    for (uint32_t i = 0; i < FChildCount; ++i) {
        child = child->FNextSibling;
        if (child->GetTag() == tag)
            return child;
    }
    return nullptr;
}

PXMIElement* PXMIElement::FindByModelElement(std::string_view guid)
{
    if (ModelElement && GetModelGuid() == guid)
        return this;
    PXMIElement* child = FLastChild;
    for (uint32_t i = 0; i < FChildCount; ++i) {
        child = child->FNextSibling;
        if (PXMIElement* found = child->FindByModelElement(guid))
            return found;
    }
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
    const std::string_view tag = GetTag();
    out.append(indent, ' ');
    out += '<';
    out += tag;
    if (const std::string_view id = GetXmiId(); !id.empty()) {
        out += " xmi.id=\"";
        out += id;
        out += '"';
    }
    const PXMIAttribute* attribute = FLastAttribute;
    for (uint32_t i = 0; i < FAttributeCount; ++i) {
        attribute = attribute->FNext;
        attribute->AppendText(out);
    }
    if (!FLastChild) {
        out += "/>";
        return;
    }
    out += '>';
    const PXMIElement* child = FLastChild;
    for (uint32_t i = 0; i < FChildCount; ++i) {
        child = child->FNextSibling;
        out += "\r\n";
        child->WriteText(level + 1, out, block, spill);
        if (spill && out.size() >= block)
            (*spill)(out);
    }
    out += "\r\n";
    out.append(indent, ' ');
    out += "</";
    out += tag;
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
