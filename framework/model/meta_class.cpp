/*
 * Keeps the tree of meta classes, the slots each one declares and the elements that currently
 * belong to it. Inclusive slot queries walk the superclass chain, while GetSlotLists caches the
 * flattened result and rebuilds it when a counter shared by all meta classes has moved. Each
 * listed element stores its own index in the instance list, so detaching needs no search; anything
 * that moves entries must rewrite those indices. Inclusive instance queries go the other way, down
 * through the subclasses.
 */
#include "framework/model/meta_class.h"

#include "framework/model/element.h"
#include "platform/rtl/exceptions.h"

#include <algorithm>

MORVANE_DEFINE_CLASS_NO_FACTORY(PMetaClass, PMetaClassifier)

namespace {

// Counts the changes to any class's slots or superclass: a class's stored slots made under
// another count are stale.
uint64_t MetaModelShape = 1;

// A pointer to member lets the same templates serve the attribute, reference and collection lists.
template <class T> using OwnSlots = std::vector<PObjectPtr<T>> PMetaClass::*;

template <class T> int InclusiveCount(const PMetaClass* cls, OwnSlots<T> own)
{
    size_t count = 0;
    for (const PMetaClass* c = cls; c; c = c->GetSuperclass())
        count += (c->*own).size();
    return static_cast<int>(count);
}

// Walks up from the class itself: each class's own slots end the range before them.
template <class T> T* InclusiveAt(const PMetaClass* cls, int index, OwnSlots<T> own)
{
    // Take a superclass with 3 slots and a subclass with 2, so end starts at 5. Index 3 falls in
    // the subclass's range 3 to 4 and gives its slot 0; index 1 misses it, end drops to 3, and the
    // superclass's slot 1 answers.
    if (index >= 0) {
        size_t end = static_cast<size_t>(InclusiveCount(cls, own));
        for (const PMetaClass* c = cls; c; c = c->GetSuperclass()) {
            const auto& slots = c->*own;
            const size_t start = end - slots.size();
            if (static_cast<size_t>(index) >= start && static_cast<size_t>(index) < end)
                return slots[static_cast<size_t>(index) - start].get();
            end = start;
        }
    }
    // Reached for a negative index or one at or past the inclusive count.
    RaiseListIndexError(index);
}

template <class T> T* ByName(const PMetaClass* cls, std::string_view name, OwnSlots<T> own)
{
    for (const PMetaClass* c = cls; c; c = c->GetSuperclass())
        for (const auto& slot : c->*own)
            if (slot->GetName() == name)
                return slot.get();
    return nullptr;
}

} // namespace

PMetaClass::PMetaClass(const PClassInfo& elementClass, std::string name, bool isAbstract)
    : PMetaClassifier(std::move(name))
    , FElementClass(&elementClass)
    , FIsAbstract(isAbstract)
{
}

PMetaClass::~PMetaClass() = default;

void PMetaClass::BeforeDestruction()
{
    // Subclasses may have cached lists pointing at the slots that die with this class.
    // SetSuperclass below changes the count only if there is a superclass, so a root class needs
    // this step.
    ++MetaModelShape;
    for (PElement* element : FInstances)
        if (element) {
            element->FMetaClass = nullptr;
            element->FInstanceSlot = PElement::NotListed;
        }
    FInstances.clear();
    FHoles = 0;
    SetSuperclass(nullptr);
    // The field is written directly because SetSuperclass would erase from FSubclasses while this
    // loop runs over it. The subclasses become roots.
    for (PMetaClass* subclass : FSubclasses)
        subclass->FSuperclass = nullptr;
    FSubclasses.clear();
}

void PMetaClass::SetSuperclass(PMetaClass* superclass)
{
    // Setting the same superclass again keeps the place among the siblings and the cached lists.
    if (superclass == FSuperclass)
        return;
    ++MetaModelShape;
    if (FSuperclass) {
        auto& siblings = FSuperclass->FSubclasses;
        // A class is in its superclass's list exactly while FSuperclass points there, so the
        // search finds it.
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    FSuperclass = superclass;
    if (superclass)
        superclass->FSubclasses.push_back(this);
}

PMetaClass* PMetaClass::GetSubclassAt(int index) const
{
    if (index < 0 || index >= GetSubclassCount())
        RaiseListIndexError(index);
    return FSubclasses[static_cast<size_t>(index)];
}

bool PMetaClass::IsKindOf(std::string_view name) const
{
    for (const PMetaClass* c = this; c; c = c->FSuperclass)
        if (c->GetName() == name)
            return true;
    return false;
}

int PMetaClass::GetMetaAttributeCount() const
{
    return InclusiveCount(this, &PMetaClass::FAttributes);
}
PMetaAttribute* PMetaClass::GetMetaAttributeAt(int index) const
{
    return InclusiveAt(this, index, &PMetaClass::FAttributes);
}
int PMetaClass::GetMetaReferenceCount() const
{
    return InclusiveCount(this, &PMetaClass::FReferences);
}
PMetaReference* PMetaClass::GetMetaReferenceAt(int index) const
{
    return InclusiveAt(this, index, &PMetaClass::FReferences);
}
int PMetaClass::GetMetaCollectionCount() const
{
    return InclusiveCount(this, &PMetaClass::FCollections);
}
PMetaCollection* PMetaClass::GetMetaCollectionAt(int index) const
{
    return InclusiveAt(this, index, &PMetaClass::FCollections);
}

const PSlotLists& PMetaClass::GetSlotLists() const
{
    // The saved shape starts at 0 and the global count at 1. A rebuild frees the previous lists,
    // so a returned reference should not be held across changes to the meta-model.
    if (!FSlotLists || FSlotListsShape != MetaModelShape) {
        auto lists = std::make_unique<PSlotLists>();
        std::vector<const PMetaClass*> chain;
        for (const PMetaClass* c = this; c; c = c->FSuperclass)
            chain.push_back(c);
        // The chain was gathered from this class upwards; reading it backwards puts the root's
        // slots first, matching the indexed accessors.
        for (auto c = chain.rbegin(); c != chain.rend(); ++c) {
            for (const auto& attribute : (*c)->FAttributes)
                if (!attribute->IsDerived())
                    lists->StoredAttributes.push_back(attribute.get());
            for (const auto& reference : (*c)->FReferences) {
                lists->References.push_back(reference.get());
                if (!reference->IsDerived())
                    lists->StoredReferences.push_back(reference.get());
            }
            for (const auto& collection : (*c)->FCollections) {
                lists->Collections.push_back(collection.get());
                if (!collection->IsDerived())
                    lists->StoredCollections.push_back(collection.get());
            }
        }
        FSlotLists = std::move(lists);
        FSlotListsShape = MetaModelShape;
    }
    return *FSlotLists;
}

PMetaReference* PMetaClass::GetOwnMetaReferenceAt(int index) const
{
    if (index < 0 || index >= GetOwnMetaReferenceCount())
        RaiseListIndexError(index);
    return FReferences[static_cast<size_t>(index)].get();
}

PMetaAttribute* PMetaClass::GetAttributeByName(std::string_view name) const
{
    return ByName(this, name, &PMetaClass::FAttributes);
}
PMetaReference* PMetaClass::GetReferenceByName(std::string_view name) const
{
    return ByName(this, name, &PMetaClass::FReferences);
}
PMetaCollection* PMetaClass::GetCollectionByName(std::string_view name) const
{
    return ByName(this, name, &PMetaClass::FCollections);
}

PMetaAttribute* PMetaClass::AddOwnAttribute(PObjectPtr<PMetaAttribute> attribute)
{
    // The count is global, so this makes the cached lists of all classes stale, including the
    // subclasses that inherit the slot.
    ++MetaModelShape;
    FAttributes.push_back(std::move(attribute));
    return FAttributes.back().get();
}

PMetaReference* PMetaClass::AddOwnReference(PObjectPtr<PMetaReference> reference)
{
    ++MetaModelShape;
    FReferences.push_back(std::move(reference));
    return FReferences.back().get();
}

PMetaCollection* PMetaClass::AddOwnCollection(PObjectPtr<PMetaCollection> collection)
{
    ++MetaModelShape;
    FCollections.push_back(std::move(collection));
    return FCollections.back().get();
}

void PMetaClass::AttachInstance(PElement* element)
{
    // The size before the push is the index the element is about to get.
    element->FInstanceSlot = FInstances.size();
    FInstances.push_back(element);
}

void PMetaClass::DetachInstance(PElement* element)
{
    const size_t slot = element->FInstanceSlot;
    // ClearInstances and BeforeDestruction leave elements unlisted, and a second detach ends here
    // too.
    if (slot == PElement::NotListed)
        return;
    element->FInstanceSlot = PElement::NotListed;
    FInstances[slot] = nullptr;
    ++FHoles;
    // Holes at the end are dropped at once, so the last entry is a live element. From A, B, C,
    // removing B leaves a hole in the middle; removing C then pops both empty entries and leaves A
    // with FHoles back at 0.
    while (!FInstances.empty() && !FInstances.back()) {
        FInstances.pop_back();
        --FHoles;
    }
    // Squeezing only when holes are the majority keeps each removal amortised constant.
    if (FHoles > 64 && FHoles * 2 > FInstances.size())
        Compact();
}

// Squeezes in place and keeps the order. The write index never passes the read position, so no
// entry is overwritten before it has been read. It is const because indexed reading needs it; the
// list and the hole count are mutable.
void PMetaClass::Compact() const
{
    size_t kept = 0;
    for (PElement* element : FInstances)
        if (element) {
            element->FInstanceSlot = kept;
            FInstances[kept++] = element;
        }
    FInstances.resize(kept);
    FHoles = 0;
}

PElement* PMetaClass::GetInstanceAt(int index) const
{
    if (index < 0 || index >= GetInstanceCount())
        RaiseListIndexError(index);
    // The index counts live elements, so it matches a vector position only once the holes are
    // gone.
    if (FHoles)
        Compact();
    return FInstances[static_cast<size_t>(index)];
}

int PMetaClass::GetInclusiveInstanceCount() const
{
    int count = GetInstanceCount();
    for (const PMetaClass* subclass : FSubclasses)
        count += subclass->GetInclusiveInstanceCount();
    return count;
}

PElement* PMetaClass::GetInclusiveInstanceAt(int index) const
{
    if (index < 0)
        return nullptr;
    const int own = GetInstanceCount();
    if (index < own)
        return GetInstanceAt(index);
    // With 2 own elements and subclasses holding 3 and 4, index 6 becomes 4 here, then 1 after the
    // first subclass, and the second subclass answers for its index 1.
    index -= own;
    for (const PMetaClass* subclass : FSubclasses) {
        const int count = subclass->GetInclusiveInstanceCount();
        if (index < count)
            return subclass->GetInclusiveInstanceAt(index);
        index -= count;
    }
    return nullptr;
}

PElement* PMetaClass::FindInstanceByGuid(std::string_view guid) const
{
    // Reads the raw list without compacting, hence the test for holes. The cost grows with the
    // number of elements.
    for (PElement* element : FInstances)
        if (element && element->GetGuid() == guid)
            return element;
    return nullptr;
}

PElement* PMetaClass::FindInstanceByGuidRecurse(std::string_view guid) const
{
    if (PElement* element = FindInstanceByGuid(guid))
        return element;
    for (const PMetaClass* subclass : FSubclasses)
        if (PElement* element = subclass->FindInstanceByGuidRecurse(guid))
            return element;
    return nullptr;
}

void PMetaClass::ClearInstances()
{
    // Marking the elements unlisted makes a later DetachInstance return early instead of indexing
    // the emptied list.
    for (PElement* element : FInstances)
        if (element)
            element->FInstanceSlot = PElement::NotListed;
    FInstances.clear();
    FHoles = 0;
}

PMetaReference* PMetaClass::GetContainerRelation(const PMetaClass* container) const
{
    // References are tried in declaration order and the first match wins. IsKindOf walks the
    // container's ancestors, so a reference typed by a base class also accepts containers of its
    // subclasses. A null container matches nothing at any level and ends as nil.
    if (container)
        for (const auto& reference : FReferences) {
            const PMetaAssociationEnd* other = reference->GetOtherSideEnd();
            if (other && other->IsComposite() && reference->GetTypeRef()
                && container->IsKindOf(reference->GetTypeRef()->GetName()))
                return reference.get();
        }
    return FSuperclass ? FSuperclass->GetContainerRelation(container) : nullptr;
}

PElement* PMetaClass::CreateInstance(const std::string& guid)
{
    // The meta-model accepts only element classes with a virtual constructor.
    auto* element = static_cast<PElement*>(FElementClass->Create());
    // The guid is replaced before the meta class is set, so the element already carries its final
    // identity when SetMetaClass runs.
    if (!guid.empty())
        element->SetGuid(guid);
    element->SetMetaClass(this);
    return element;
}
