#pragma once

#include "framework/model/meta_slot.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class PElement;

// A meta class's inclusive slots, in the inclusive order: those saved and loaded (the
// derived ones left out), and every end.
struct PSlotLists {
    std::vector<const PMetaAttribute*> StoredAttributes;
    std::vector<const PMetaReference*> StoredReferences;
    std::vector<const PMetaCollection*> StoredCollections;
    std::vector<const PMetaReference*> References;
    std::vector<const PMetaCollection*> Collections;
};

// The reflective description of one element class: its slots, its place in the class
// tree, the virtual constructor of its elements and the list of its live elements.
//
// Slot lists are inclusive (inherited slots first, the root class's first); look-ups by
// name search the own list, then up the chain, so a subclass's slot hides an inherited
// one. Names compare exactly.
class PMetaClass : public PMetaClassifier {
    MORVANE_DECLARE_CLASS_REFERENCE(PMetaClass)
public:
    // elementClass must derive from PElement and have a virtual constructor.
    PMetaClass(const PClassInfo& elementClass, std::string name, bool isAbstract);

    const PClassInfo& GetElementClass() const { return *FElementClass; }
    // Reported to clients; creation does not consult it.
    bool IsAbstract() const { return FIsAbstract; }

    PMetaClass* GetSuperclass() const { return FSuperclass; }
    // Leaves the old superclass's subclass list and joins the new one's.
    void SetSuperclass(PMetaClass* superclass);
    int GetSubclassCount() const { return static_cast<int>(FSubclasses.size()); }
    PMetaClass* GetSubclassAt(int index) const;
    bool IsKindOf(std::string_view name) const;

    // Inclusive; an index past the end raises the list-index error.
    int GetMetaAttributeCount() const;
    PMetaAttribute* GetMetaAttributeAt(int index) const;
    int GetMetaReferenceCount() const;
    PMetaReference* GetMetaReferenceAt(int index) const;
    int GetMetaCollectionCount() const;
    PMetaCollection* GetMetaCollectionAt(int index) const;
    int GetOwnMetaReferenceCount() const { return static_cast<int>(FReferences.size()); }
    PMetaReference* GetOwnMetaReferenceAt(int index) const;

    bool ExistsAttribute(std::string_view name) const { return GetAttributeByName(name) != nullptr; }
    bool ExistsReference(std::string_view name) const { return GetReferenceByName(name) != nullptr; }
    bool ExistsCollection(std::string_view name) const { return GetCollectionByName(name) != nullptr; }
    PMetaAttribute* GetAttributeByName(std::string_view name) const;
    PMetaReference* GetReferenceByName(std::string_view name) const;
    PMetaCollection* GetCollectionByName(std::string_view name) const;
    // Made on first use and again after any class gains a slot or changes its superclass,
    // so that loading, saving and freeing every element does not walk the chain for each slot.
    const PSlotLists& GetSlotLists() const;

    // The own live elements, in the order they got this meta class.
    int GetInstanceCount() const { return static_cast<int>(FInstances.size() - FHoles); }
    // Raises the list-index error out of range.
    PElement* GetInstanceAt(int index) const;
    // Own elements first, then each subclass's inclusive elements in subclass order.
    int GetInclusiveInstanceCount() const;
    // Nil past the end.
    PElement* GetInclusiveInstanceAt(int index) const;
    // Own elements only.
    PElement* FindInstanceByGuid(std::string_view guid) const;
    // Own elements, then each subclass's, depth first.
    PElement* FindInstanceByGuidRecurse(std::string_view guid) const;
    void ClearInstances();

    // The own reference through which a container of that class owns elements of this
    // class (its opposite end is composite and typed by an ancestor of the container's
    // class), else the superclass's; nil at the root.
    PMetaReference* GetContainerRelation(const PMetaClass* container) const;

    // A new element of this meta class from the element class's virtual constructor; a
    // non-empty guid replaces its fresh identity.
    PElement* CreateInstance(const std::string& guid = {});

    // Declaration, through PMetaModel.
    PMetaAttribute* AddOwnAttribute(PObjectPtr<PMetaAttribute> attribute);
    PMetaReference* AddOwnReference(PObjectPtr<PMetaReference> reference);
    PMetaCollection* AddOwnCollection(PObjectPtr<PMetaCollection> collection);

protected:
    ~PMetaClass() override;
    // Elements that outlive their meta class lose it, so they never reach freed memory.
    void BeforeDestruction() override;

private:
    friend class PElement;
    void AttachInstance(PElement* element);
    void DetachInstance(PElement* element);
    void Compact() const;

    const PClassInfo* FElementClass;
    bool FIsAbstract;
    PMetaClass* FSuperclass = nullptr;
    std::vector<PMetaClass*> FSubclasses;
    std::vector<PObjectPtr<PMetaAttribute>> FAttributes;
    std::vector<PObjectPtr<PMetaReference>> FReferences;
    std::vector<PObjectPtr<PMetaCollection>> FCollections;
    // Detached elements leave a hole, so removal is constant time and creation order
    // stays; holes are squeezed out before indexed access or when they pile up.
    mutable std::vector<PElement*> FInstances;
    mutable size_t FHoles = 0;
    mutable std::unique_ptr<PSlotLists> FSlotLists;
    mutable uint64_t FSlotListsShape = 0;
};
