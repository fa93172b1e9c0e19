#pragma once

#include "addins/xmi/xmi/xmi_arena.h"
#include "automation/generated/client/element.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hulvern {

class PXMIElement;
// The text of elements written through a pointer with room made ahead: the pieces are many and
// small, and a string's append checks and calls for each.
class PXMITextOut;

// The first and the last word of `n` bytes, at least a word's and at most two.
template <class TWord> void XMICopyEnds(char* to, const char* from, size_t n)
{
    TWord head = 0;
    TWord tail = 0;
    std::memcpy(&head, from, sizeof head);
    std::memcpy(&tail, from + n - sizeof tail, sizeof tail);
    std::memcpy(to, &head, sizeof head);
    std::memcpy(to + n - sizeof tail, &tail, sizeof tail);
}

// The bytes of a text of at most 16 to `to`, in words that may overlap: no call for a few bytes.
inline void XMICopyShort(char* to, std::string_view text)
{
    const size_t n = text.size();
    if (n >= 16)
        std::memcpy(to, text.data(), 16);
    else if (n >= 8)
        XMICopyEnds<uint64_t>(to, text.data(), n);
    else if (n >= 4)
        XMICopyEnds<uint32_t>(to, text.data(), n);
    else
        for (size_t i = 0; i < n; ++i)
            to[i] = text[i];
}

// One attribute of an XMI element: a name and its values, written blank-separated. A value
// equal to one already held (ignoring letter case) is not added again. The node lies in its
// element's arena (a large document has millions of them), 32 bytes: a short value lies in the
// node itself, a longer one in the arena, several values and their index apart.
class PXMIAttribute {
public:
    PXMIAttribute(const PXMIAttribute&) = delete;
    PXMIAttribute& operator=(const PXMIAttribute&) = delete;

    std::string_view GetName() const
    {
        if (FNameLength != kLongName)
            return { FName, FNameLength };
        size_t length = 0;
        std::memcpy(&length, FName - sizeof length, sizeof length);
        return { FName, length };
    }
    void ClearValues() { FKind = kNoValue; }
    int GetValueCount() const;
    std::string_view GetValueAt(int index) const;
    void AddValue(std::string_view value);
    // The value alone, in place of those held.
    void SetValue(std::string_view value)
    {
        if (value.size() > kInlineBytes) {
            SetKeptValue(value);
            return;
        }
        // Through a copy: `value` may be the text held.
        char text[kInlineBytes] = {};
        XMICopyShort(text, value);
        std::memcpy(FValue, text, kInlineBytes);
        FInlineLength = static_cast<uint8_t>(value.size());
        FKind = kInline;
    }
    // name="escaped values"; empty when there is no value at all.
    std::string ToText() const;
    // The same appended to `out`, after a blank; nothing when there is no value.
    void AppendText(std::string& out) const;

private:
    friend class PXMIElement;
    // The text of elements written through a pointer with room made ahead: the pieces are many and
    // small, and a string's append checks and calls for each.
    class PXMITextOut;
    // In a block of `arena`. `name` is kept as it is: the caller keeps it for as long as the arena.
    PXMIAttribute(PXMIArena& arena, std::string_view name);

    // Values after the first.
    struct TMore {
        TMore* Next;
        std::string_view Value;
    };
    // The values by text ignoring letter case, once there are many (a stereotype may extend
    // thousands of elements): adding stays one lookup instead of a comparison with each.
    struct TIndex;
    // Two values or more (or one of 4 GiB or more), in the arena.
    struct TMoreValues {
        std::string_view First;
        size_t Count;
        TMore* FirstMore;
        TMore* LastMore;
        TIndex* Index;
    };
    enum TKind : uint8_t { kNoValue, kInline, kText, kMore };
    static constexpr size_t kInlineBytes = 12;
    // A name of this length or more lies behind its length in the arena.
    static constexpr uint16_t kLongName = UINT16_MAX;

    PXMIArena& Arena() const { return PXMIArena::OwnerOf(this); }
    // A value too long for the node, copied to the arena.
    void SetKeptValue(std::string_view value);
    std::string_view First() const;
    TMoreValues* More() const
    {
        TMoreValues* more = nullptr;
        std::memcpy(&more, FValue, sizeof more);
        return more;
    }
    void Index(std::string_view value);

    // The element's attributes are a ring of nodes that never move, the last linked to the first.
    PXMIAttribute* FNext = nullptr;
    const char* FName;
    uint16_t FNameLength;
    TKind FKind = kNoValue;
    uint8_t FInlineLength = 0;
    // kInline: the text; kText: its address and 32-bit length; kMore: the address of the values.
    char FValue[kInlineBytes];
};

// One element of the document being written. No element carries text content: all data is in
// attributes and child elements. The model element is kept with its identity text, read once,
// since lookups compare identities. An element, its children, attributes and texts all lie in
// one arena, let go of at once with the tree; a top element made alone has an arena of its own.
// A document has hundreds of thousands of elements: the node is kept small (88 bytes), its
// texts one word each, its children and attributes rings reached through the last.
class PXMIElement {
public:
    // A top element with an arena of its own; the model element's identity is read from it.
    PXMIElement(std::string_view tag, std::string_view xmiId, MORVANE::Client::Element modelElement);
    // The same in `arena`, which outlives it, with the identity text read already.
    PXMIElement(PXMIArena* arena, std::string_view tag, std::string_view xmiId,
        MORVANE::Client::Element modelElement, std::string_view modelGuid);
    virtual ~PXMIElement();
    PXMIElement(const PXMIElement&) = delete;
    PXMIElement& operator=(const PXMIElement&) = delete;

    // The texts lie in the arena and do not change once the element is made.
    std::string_view GetTag() const { return FTag.View(); }
    std::string_view GetXmiId() const { return FXmiId.View(); }
    std::string_view GetModelGuid() const { return FModelGuid.View(); }
    MORVANE::Client::Element ModelElement;
    PXMIElement* Parent = nullptr;

    int GetChildCount() const { return static_cast<int>(FChildCount); }
    // In order, walking from the first: loops go by GetFirstChild and GetNextSibling.
    PXMIElement* GetChildAt(int index) const;
    PXMIElement* GetFirstChild() const { return FLastChild ? FLastChild->FNextSibling : nullptr; }
    PXMIElement* GetNextSibling() const
    {
        return Parent && this != Parent->FLastChild ? FNextSibling : nullptr;
    }
    int GetAttributeCount() const { return static_cast<int>(FAttributeCount); }
    PXMIAttribute* GetAttributeAt(int index) const;

    // A new last child of this element, made in its arena (a T is a PXMIElement or derives from it).
    template <class T = PXMIElement>
    T* AddChild(std::string_view tag, std::string_view xmiId, MORVANE::Client::Element modelElement,
        std::string_view modelGuid = {})
    {
        void* place = FArena->Allocate(sizeof(T), alignof(T));
        T* child = new (place) T(FArena, tag, xmiId, std::move(modelElement), modelGuid);
        Link(child);
        return child;
    }
    // A new attribute of this name, without values; it stays in place as more are added.
    PXMIAttribute* AddAttribute(std::string_view name);
    // The same with a name that lives at least as long as the arena, kept without a copy.
    PXMIAttribute* AddKeptAttribute(std::string_view name);
    PXMIAttribute* FindAttribute(std::string_view name) const;
    PXMIElement* FindChild(std::string_view tag) const;
    // This element or the first of its subtree, depth first, that stands for the element of
    // this identity text.
    virtual PXMIElement* FindByModelElement(std::string_view guid);

    // The element and its subtree at `level` (two blanks each), lines joined by CR LF.
    virtual void ToText(int level, std::string& out) const;
    std::string ToText(int level) const;
    // The same, `spill` given the text whenever it has grown to `block` bytes, to take it
    // away (and empty it): a large document is never held whole.
    void ToText(
        int level, std::string& out, size_t block, const std::function<void(std::string&)>& spill) const;

protected:
    PXMIArena& Arena() const { return *FArena; }

private:
    void Link(PXMIElement* child);
    PXMIAttribute* FirstAttribute() const { return FLastAttribute ? FLastAttribute->FNext : nullptr; }
    void WriteText(
        int level, PXMITextOut& out, size_t block, const std::function<void(std::string&)>* spill) const;
    void WriteAttributes(PXMITextOut& out) const;

    // The arena of its own of a top element made alone, else the arena it was made in.
    PXMIArena* FArena;
    // Tags are the writer's few literals, kept once per arena.
    PXMIKeptText FTag;
    PXMIKeptText FXmiId;
    PXMIKeptText FModelGuid;
    PXMIElement* FLastChild = nullptr;
    // The next in the parent's ring of children: the first child after the last.
    PXMIElement* FNextSibling = nullptr;
    // The attributes in order; most elements of a document are containers without any.
    PXMIAttribute* FLastAttribute = nullptr;
    uint32_t FChildCount : 31 = 0;
    uint32_t FOwnsArena : 1 = 0;
    uint32_t FAttributeCount = 0;
};

// An element that also stands for further model elements, and may remember one object that
// has no element of its own (a stereotype or a tagged value), compared by identity.
class PXMIElementExt : public PXMIElement {
public:
    using PXMIElement::PXMIElement;

    void AddExtraElement(const MORVANE::Client::Element& element);
    void AddExtraElement(const MORVANE::Client::Element& element, std::string_view guid);
    int GetExtraElementCount() const { return static_cast<int>(FExtras.size()); }
    const MORVANE::Client::Element& GetExtraElementAt(int index) const
    {
        return FExtras.at(static_cast<size_t>(index)).Element;
    }
    std::string_view GetExtraGuidAt(int index) const { return FExtras.at(static_cast<size_t>(index)).Guid; }
    void SetKeyObject(MORVANE::Client::Object object) { KeyObject = std::move(object); }

    MORVANE::Client::Object KeyObject;

    PXMIElement* FindByModelElement(std::string_view guid) override;

private:
    struct TExtra {
        MORVANE::Client::Element Element;
        std::string_view Guid;
    };
    std::vector<TExtra> FExtras;
};

} // namespace hulvern
