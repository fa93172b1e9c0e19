/*
 * Sends each write to a slot either to a numbered function of the class that declares it or,
 * failing that, to the element's operation by name. All four functions choose alike: AccessFor
 * checks that the table fits the element, then the caller checks that it has a function for this
 * kind of slot.
 */
#include "framework/model/slot_access.h"

#include "framework/core/class_info.h"
#include "framework/model/element.h"
#include "framework/model/meta_slot.h"

namespace {

// The access the slot's class gives for this element, nil when the element is not of that
// class (a meta class given to an element of another class) or the class has none.
const PSlotAccess* AccessFor(const PElement& element, const PMetaSlot& slot)
{
    const PSlotAccess* access = slot.GetAccess();
    // The table's functions cast the element to their class with no check of their own, so only
    // that class and its descendants may pass.
    return access && element.GetClass().InheritsFrom(*access->Class) ? access : nullptr;
}

} // namespace

void SetSlotAttribute(PElement& element, const PMetaAttribute& attribute, const std::string& value)
{
    if (const PSlotAccess* access = AccessFor(element, attribute); access && access->SetAttribute)
        access->SetAttribute(element, attribute.GetAccessIndex(), value);
    else
        element.MOF_SetAttribute(attribute.GetName(), value);
}

void SetSlotReference(PElement& element, const PMetaAssociationEnd& reference, PElement* value)
{
    if (const PSlotAccess* access = AccessFor(element, reference); access && access->SetReference)
        access->SetReference(element, reference.GetAccessIndex(), value);
    else
        element.MOF_SetReference(reference.GetName(), value);
}

void AddSlotItem(PElement& element, const PMetaAssociationEnd& collection, PElement* item)
{
    if (const PSlotAccess* access = AccessFor(element, collection); access && access->AddCollectionItem)
        access->AddCollectionItem(element, collection.GetAccessIndex(), item);
    else
        element.MOF_AddCollectionItem(collection.GetName(), item);
}

void ClearSlot(PElement& element, const PMetaCollection& collection)
{
    // Indexes count within one kind: collection 0 and reference 0 of a class are different slots.
    if (const PSlotAccess* access = AccessFor(element, collection); access && access->ClearCollection)
        access->ClearCollection(element, collection.GetAccessIndex());
    else
        element.MOF_ClearCollection(collection.GetName());
}
