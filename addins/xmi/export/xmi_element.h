#pragma once

#include "addins/xmi/xmi/xmi_arena.h"
#include "automation/generated/client/element.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hulvern {

class PXMIElement;

// One attribute of an XMI element: a name and its values, written blank-separated. A value
// equal to one already held (ignoring letter case) is not added again. The name and the values
// are kept in the element's arena: a large document has millions of them.
class PXMIAttribute {
public:
    PXMIAttribute(const PXMIAttribute&) = delete;
    PXMIAttribute& operator=(const PXMIAttribute&) = delete;

    std::string_view GetName() const { return { FName, FNameLength }; }
    void ClearValues();
    int GetValueCount() const { return static_cast<int>(FCount); }
    std::string_view GetValueAt(int index) const;
    void AddValue(std::string_view value);
    // The value alone, in place of those held.
    void SetValue(std::string_view value);
    // name="escaped values"; empty when there is no value at all.
    std::string ToText() const;
    // The same appended to `out`, after a blank; nothing when there is no value.
    void AppendText(std::string& out) const;

private:
    friend class PXMIElement;
    // `name` is kept as it is: the caller keeps it for as long as the arena.
    PXMIAttribute(PXMIArena* arena, std::string_view name);

    // Values after the first, which most attributes do without.
    struct TMore {
        TMore* Next;
        std::string_view Value;
    };
    // The values by text ignoring letter case, once there are many (a stereotype may extend
    // thousands of elements): adding stays one lookup instead of a comparison with each.
    struct TIndex;
    struct TMoreValues {
        TMore* First;
        TMore* Last;
        TIndex* Index;
    };
    std::string_view First() const { return { FFirst, FFirstLength }; }
    void Index(std::string_view value);
    void DropMore();

    // A document has millions of attributes: the node is kept small, its rare parts apart.
    PXMIArena* FArena;
    // The element's next attribute: an element's attributes are a chain of nodes that never move.
    PXMIAttribute* FNext = nullptr;
    const char* FName;
    const char* FFirst = nullptr;
    TMoreValues* FMore = nullptr;
    uint32_t FNameLength;
    uint32_t FFirstLength = 0;
    uint32_t FCount = 0;
};

// One element of the document being written. No element carries text content: all data is in
// attributes and child elements. The model element is kept with its identity text, read once,
// since lookups compare identities. An element, its children, attributes and texts all lie in
// one arena, let go of at once with the tree; a top element made alone has an arena of its own.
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
    std::string_view GetTag() const { return FTag; }
    std::string_view GetXmiId() const { return FXmiId; }
    std::string_view GetModelGuid() const { return FModelGuid; }
    MORVANE::Client::Element ModelElement;
    PXMIElement* Parent = nullptr;

    int GetChildCount() const { return FChildCount; }
    // In order, walking from the first: loops go by GetFirstChild and GetNextSibling.
    PXMIElement* GetChildAt(int index) const;
    PXMIElement* GetFirstChild() const { return FFirstChild; }
    PXMIElement* GetNextSibling() const { return FNextSibling; }
    int GetAttributeCount() const { return FAttributeCount; }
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
    void WriteText(
        int level, std::string& out, size_t block, const std::function<void(std::string&)>* spill) const;

    std::unique_ptr<PXMIArena> FOwnArena;
    PXMIArena* FArena;
    std::string_view FTag;
    std::string_view FXmiId;
    std::string_view FModelGuid;
    PXMIElement* FFirstChild = nullptr;
    PXMIElement* FLastChild = nullptr;
    PXMIElement* FNextSibling = nullptr;
    int FChildCount = 0;
    // The attributes in order; most elements of a document are containers without any.
    int FAttributeCount = 0;
    PXMIAttribute* FFirstAttribute = nullptr;
    PXMIAttribute* FLastAttribute = nullptr;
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
