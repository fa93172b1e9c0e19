#pragma once

#include <string>
#include <vector>

class PDocument;
class PElement;
class PMetaAttribute;
class PMetaClass;
class PMetaCollection;
class PMetaReference;

// A snapshot of one element's meta class, document and non-derived slots, with the
// element's position in each opposite collection, so that restoring it puts the element
// back where it was among its siblings. Never owns elements.
//
// Made in two phases (construct, then SaveState), because the state is taken through
// overridable operations: see PElement::CreateMemento.
class PMemento {
public:
    PMemento() = default;
    PMemento(const PMemento&) = delete;
    PMemento& operator=(const PMemento&) = delete;
    virtual ~PMemento() = default;

    virtual void SaveState(PElement& element);
    virtual void RestoreState(PElement& element);

    PMetaClass* GetMetaClass() const { return FMetaClass; }
    PDocument* GetDocument() const { return FDocument; }

private:
    struct AttributeState {
        const PMetaAttribute* Attribute;
        std::string Value;
    };
    struct ReferenceState {
        const PMetaReference* Reference;
        PElement* Target;
        // In the target's opposite collection; -1 when there is none.
        int Position;
    };
    struct CollectionState {
        const PMetaCollection* Collection;
        std::vector<PElement*> Items;
        // Per item, the element's place in the item's opposite collection (many-to-many
        // ends); -1 when there is none.
        std::vector<int> Positions;
    };

    PMetaClass* FMetaClass = nullptr;
    PDocument* FDocument = nullptr;
    std::vector<AttributeState> FAttributes;
    std::vector<ReferenceState> FReferences;
    std::vector<CollectionState> FCollections;
};
