#pragma once

#include <span>
#include <string>

class PElement;
class PMetaAssociationEnd;
class PMetaAttribute;
class PMetaCollection;
struct PClassInfo;

// A generated class's own slots by position, so that loading, linking and freeing reach a slot
// without comparing its name along the class chain. Each list names the own slots of one
// kind in the order the functions number them; a function is nil when the class has no
// slot of its kind.
struct PSlotAccess {
    const PClassInfo* Class;
    std::span<const char* const> Attributes;
    std::span<const char* const> References;
    std::span<const char* const> Collections;
    void (*SetAttribute)(PElement& element, int slot, const std::string& value);
    void (*SetReference)(PElement& element, int slot, PElement* value);
    void (*AddCollectionItem)(PElement& element, int slot, PElement* item);
    void (*ClearCollection)(PElement& element, int slot);
};

// The functions a generated class's access holds: T's own slot operations.
template <class T> void SlotSetAttribute(PElement& element, int slot, const std::string& value)
{
    static_cast<T&>(element).MOF_SetOwnAttribute(slot, value);
}
template <class T> void SlotSetReference(PElement& element, int slot, PElement* value)
{
    static_cast<T&>(element).MOF_SetOwnReference(slot, value);
}
template <class T> void SlotAddCollectionItem(PElement& element, int slot, PElement* item)
{
    static_cast<T&>(element).MOF_AddOwnCollectionItem(slot, item);
}
template <class T> void SlotClearCollection(PElement& element, int slot)
{
    static_cast<T&>(element).MOF_ClearOwnCollection(slot);
}

// The reflective operations for one declared slot: through its class's access where the
// element is of that class, else by name (hand-written classes answer their slots
// themselves). Raise as the named operations do.
void SetSlotAttribute(PElement& element, const PMetaAttribute& attribute, const std::string& value);
void SetSlotReference(PElement& element, const PMetaAssociationEnd& reference, PElement* value);
void AddSlotItem(PElement& element, const PMetaAssociationEnd& collection, PElement* item);
void ClearSlot(PElement& element, const PMetaCollection& collection);
