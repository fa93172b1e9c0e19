#pragma once

#include "automation/generated/client/element.h"

#include <functional>
#include <memory>
#include <memory_resource>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hulvern {

// One attribute of an XMI element: a name and its values, written blank-separated. A value
// equal to one already held (ignoring letter case) is not added again.
class PXMIAttribute {
public:
    explicit PXMIAttribute(std::string name)
        : Name(std::move(name))
    {
    }

    std::string Name;

    void ClearValues()
    {
        FCount = 0;
        FMore.clear();
    }
    int GetValueCount() const { return static_cast<int>(FCount); }
    const std::string& GetValueAt(int index) const;
    void AddValue(std::string_view value);
    // The value alone, in place of those held.
    void SetValue(std::string_view value);
    // name="escaped values"; empty when there is no value at all.
    std::string ToText() const;
    // The same appended to `out`, after a blank; nothing when there is no value.
    void AppendText(std::string& out) const;

private:
    // Most attributes hold one value: it is kept in place, the others in a list.
    std::string FFirst;
    std::vector<std::string> FMore;
    size_t FCount = 0;
    // The element's next attribute: an element's attributes are a chain of nodes that never move.
    PXMIAttribute* FNext = nullptr;
    friend class PXMIElement;
};

// One element of the document being written. No element carries text content: all data is in
// attributes and child elements. The model element is kept with its identity text, read once,
// since lookups compare identities.
class PXMIElement {
public:
    PXMIElement(std::string tag, std::string xmiId, MORVANE::Client::Element modelElement);
    // The same with the model element's identity text read already.
    PXMIElement(
        std::string tag, std::string xmiId, MORVANE::Client::Element modelElement, std::string modelGuid);
    virtual ~PXMIElement();
    PXMIElement(const PXMIElement&) = delete;
    PXMIElement& operator=(const PXMIElement&) = delete;

    std::string Tag;
    std::string XmiId;
    MORVANE::Client::Element ModelElement;
    std::string ModelGuid;
    PXMIElement* Parent = nullptr;

    int GetChildCount() const { return static_cast<int>(FChildren.size()); }
    PXMIElement* GetChildAt(int index) const { return FChildren.at(static_cast<size_t>(index)).get(); }
    int GetAttributeCount() const { return FAttributeCount; }
    PXMIAttribute* GetAttributeAt(int index) const;
    // Where the attributes are placed; the heap unless set. A writer passes the arena it lets
    // go of at once, with the whole tree. Set before the first attribute.
    void SetArena(std::pmr::memory_resource* arena);

    // Takes the child over and makes this element its parent.
    PXMIElement* AddChild(std::unique_ptr<PXMIElement> child);
    // A new attribute of this name, without values; it stays in place as more are added.
    PXMIAttribute* AddAttribute(std::string name);
    // The attribute made by the caller, moved in.
    PXMIAttribute* AddAttribute(std::unique_ptr<PXMIAttribute> attribute);
    PXMIAttribute* FindAttribute(std::string_view name) const;
    PXMIElement* FindChild(std::string_view tag) const;
    // This element or the first of its subtree, depth first, that stands for the element of
    // this identity text.
    virtual PXMIElement* FindByModelElement(std::string_view guid);
    // The nearest ancestor whose model element is of the meta class; null at the top.
    PXMIElement* FindAncestorOfKind(std::string_view metaClass) const;

    // The element and its subtree at `level` (two blanks each), lines joined by CR LF.
    virtual void ToText(int level, std::string& out) const;
    std::string ToText(int level) const;
    // The same, `spill` given the text whenever it has grown to `block` bytes, to take it
    // away (and empty it): a large document is never held whole.
    void ToText(
        int level, std::string& out, size_t block, const std::function<void(std::string&)>& spill) const;

private:
    void WriteText(
        int level, std::string& out, size_t block, const std::function<void(std::string&)>* spill) const;

    PXMIAttribute* NewAttribute(PXMIAttribute&& made);

    std::vector<std::unique_ptr<PXMIElement>> FChildren;
    // The attributes in order; most elements of a document are containers without any.
    PXMIAttribute* FFirstAttribute = nullptr;
    PXMIAttribute* FLastAttribute = nullptr;
    int FAttributeCount = 0;
    std::pmr::memory_resource* FArena = std::pmr::new_delete_resource();
};

// An element that also stands for further model elements, and may remember one object that
// has no element of its own (a stereotype or a tagged value), compared by identity.
class PXMIElementExt : public PXMIElement {
public:
    using PXMIElement::PXMIElement;

    void AddExtraElement(const MORVANE::Client::Element& element);
    void AddExtraElement(const MORVANE::Client::Element& element, const std::string& guid);
    int GetExtraElementCount() const { return static_cast<int>(FExtras.size()); }
    const MORVANE::Client::Element& GetExtraElementAt(int index) const
    {
        return FExtras.at(static_cast<size_t>(index)).Element;
    }
    const std::string& GetExtraGuidAt(int index) const { return FExtras.at(static_cast<size_t>(index)).Guid; }
    void SetKeyObject(MORVANE::Client::Object object) { KeyObject = std::move(object); }

    MORVANE::Client::Object KeyObject;

    PXMIElement* FindByModelElement(std::string_view guid) override;

private:
    struct TExtra {
        MORVANE::Client::Element Element;
        std::string Guid;
    };
    std::vector<TExtra> FExtras;
};

} // namespace hulvern
