#pragma once

#include "automation/generated/client/element.h"

#include <memory>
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

    void ClearValues() { FValues.clear(); }
    int GetValueCount() const { return static_cast<int>(FValues.size()); }
    const std::string& GetValueAt(int index) const { return FValues.at(static_cast<size_t>(index)); }
    void AddValue(std::string_view value);
    // name="escaped values"; empty when there is no value at all.
    std::string ToText() const;
    // The same appended to `out`, after a blank; nothing when there is no value.
    void AppendText(std::string& out) const;

private:
    std::vector<std::string> FValues;
};

// One element of the document being written. No element carries text content: all data is in
// attributes and child elements. The model element is kept with its identity text, read once,
// since lookups compare identities.
class PXMIElement {
public:
    PXMIElement(std::string tag, std::string xmiId, MORVANE::Client::Element modelElement);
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
    int GetAttributeCount() const { return static_cast<int>(FAttributes.size()); }
    PXMIAttribute* GetAttributeAt(int index) const
    {
        return FAttributes.at(static_cast<size_t>(index)).get();
    }

    // Takes the child over and makes this element its parent.
    PXMIElement* AddChild(std::unique_ptr<PXMIElement> child);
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

private:
    std::vector<std::unique_ptr<PXMIElement>> FChildren;
    std::vector<std::unique_ptr<PXMIAttribute>> FAttributes;
};

// An element that also stands for further model elements, and may remember one object that
// has no element of its own (a stereotype or a tagged value), compared by identity.
class PXMIElementExt : public PXMIElement {
public:
    using PXMIElement::PXMIElement;

    void AddExtraElement(const MORVANE::Client::Element& element);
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
