/*
 * Copies an element's stored slots into plain records and later writes them back through the
 * reflective setters. SaveState must run before the element is unlinked, since it asks the
 * neighbours where the element stands in their collections. RestoreState replays attributes, then
 * references, then collections, using those places to undo the appending that relinking causes.
 */
#include "framework/model/memento.h"

#include "framework/model/element.h"
#include "framework/model/meta_class.h"

void PMemento::SaveState(PElement& element)
{
    FMetaClass = element.GetMetaClass();
    FDocument = element.GetDocument();
    FAttributes.clear();
    FReferences.clear();
    FCollections.clear();
    // Without a meta class there are no slots to list, so restoring sets just the null meta class
    // and the document.
    if (!FMetaClass)
        return;
    // The class's stored slots are listed once for all its elements: a snapshot walks no class
    // chain per slot.
    const PSlotLists& slots = FMetaClass->GetSlotLists();
    FAttributes.reserve(slots.StoredAttributes.size());
    FReferences.reserve(slots.StoredReferences.size());
    FCollections.reserve(slots.StoredCollections.size());
    for (const PMetaAttribute* attribute : slots.StoredAttributes)
        FAttributes.push_back({ attribute, element.MOF_GetAttribute(attribute->GetName()) });
    for (const PMetaReference* reference : slots.StoredReferences) {
        PElement* target = element.MOF_GetReference(reference->GetName());
        const PMetaAssociationEnd* other = target ? reference->GetOtherSideEnd() : nullptr;
        int position = -1;
        // A place is worth keeping only if the opposite end is a stored collection; a null target
        // or a single-valued opposite end leaves -1.
        if (other && !other->IsDerived() && other->GetKind() == maeCollection)
            position = target->MOF_IndexOfCollectionItem(other->GetName(), &element);
        FReferences.push_back({ reference, target, position });
    }
    for (const PMetaCollection* collection : slots.StoredCollections) {
        const std::string& name = collection->GetName();
        CollectionState state { collection, {}, {} };
        const int count = element.MOF_GetCollectionCount(name);
        // The empty state is still recorded, so that restoring clears whatever the collection has
        // gained since.
        if (count == 0) {
            FCollections.push_back(std::move(state));
            continue;
        }
        const PMetaAssociationEnd* other = collection->GetOtherSideEnd();
        const bool manyToMany = other && !other->IsDerived() && other->GetKind() == maeCollection;
        state.Items.reserve(static_cast<size_t>(count));
        state.Positions.reserve(static_cast<size_t>(count));
        for (int k = 0; k < count; ++k) {
            PElement* item = element.MOF_GetCollectionItem(name, k);
            state.Items.push_back(item);
            // One entry is pushed per item, -1 included, to keep Positions parallel to Items.
            state.Positions.push_back(
                manyToMany && item ? item->MOF_IndexOfCollectionItem(other->GetName(), &element) : -1);
        }
        FCollections.push_back(std::move(state));
    }
}

void PMemento::RestoreState(PElement& element)
{
    element.SetMetaClass(FMetaClass);
    element.SetDocument(FDocument);
    for (const AttributeState& state : FAttributes)
        element.MOF_SetAttribute(state.Attribute->GetName(), state.Value);
    for (const ReferenceState& state : FReferences) {
        const PMetaAssociationEnd* other = state.Reference->GetOtherSideEnd();
        if (state.Target && other && !other->IsDerived() && other->GetKind() == maeCollection) {
            // Through the target's collection, so the element goes back to its old place
            // among its siblings; the target's setter sets the element's own end.
            const std::string& otherName = other->GetName();
            // With a saved position of 2, a collection now holding 1 item gets the element
            // appended, while one holding 2 takes it at index 2, its end.
            if (state.Position < 0 || state.Target->MOF_GetCollectionCount(otherName) < state.Position)
                state.Target->MOF_AddCollectionItem(otherName, &element);
            else
                state.Target->MOF_InsertCollectionItem(otherName, state.Position, &element);
        } else {
            element.MOF_SetReference(state.Reference->GetName(), state.Target);
        }
    }
    for (const CollectionState& state : FCollections) {
        const std::string& name = state.Collection->GetName();
        // Starting from empty makes the saved items come back in their saved order, without later
        // additions.
        element.MOF_ClearCollection(name);
        for (PElement* item : state.Items)
            element.MOF_AddCollectionItem(name, item);
        // Adding appends the element to each partner's list; it goes back to its old place
        // there, or stays last when that list has become shorter.
        const PMetaAssociationEnd* other = state.Collection->GetOtherSideEnd();
        if (!other)
            continue;
        const std::string& otherName = other->GetName();
        for (size_t k = 0; k < state.Items.size(); ++k) {
            PElement* item = state.Items[k];
            const int wanted = state.Positions[k];
            // Partners whose opposite end is not a collection were saved with -1 and have no order
            // to mend.
            if (!item || wanted < 0)
                continue;
            const int current = item->MOF_IndexOfCollectionItem(otherName, &element);
            // The wanted index must already exist in the partner's list: with 3 items, an element
            // at 2 moves back to 0, but a wanted 3 leaves it where it is.
            if (current >= 0 && current != wanted && wanted < item->MOF_GetCollectionCount(otherName))
                item->MOF_MoveCollectionItem(otherName, current, wanted);
        }
    }
}
