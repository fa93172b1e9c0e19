#pragma once

#include "framework/core/ordered_set.h"
#include "framework/model/model.h"
#include "framework/model/model_exceptions.h"
#include "platform/rtl/exceptions.h"

#include <type_traits>

// The five ways the member operations of the model classes keep both ends of a two-ended
// association consistent. Each operation gets the element it runs on (`self`), the end's
// own field and the opposite end's field as member pointers, so one template serves every
// association of a kind:
//
//   one-to-many             SetManyToOne / AddOneToMany, InsertOneToMany, RemoveOneToMany
//   containment one-to-many SetContainer / AddPart, InsertPart, RemovePart
//   many-to-many            AddManyToMany, InsertManyToMany, RemoveManyToMany
//   one-to-one              SetOneToOne
//   containment one-to-one  SetOwnedPart / SetPartOwner
//
// FreeParts and FreeOwnedPart end the parts of a composite end.
//
// Collections hold their items without owning them. The containment kinds also keep the
// owner's owned-model list and the part's generic owner (PModel), and a part sits in at
// most one composite end: linking it anywhere moves it out of the end it was in.
// Insert checks its index before anything is unlinked; Remove of an item that is not
// there changes nothing.

namespace Upkeep {

// The part leaves the composite end it sits in, through that end's own operation, and so
// its owner's collection or reference and owned-model list.
void LeaveContainer(PModel* part);
// Raises EContainmentCycle when the part is the owner or an owner of it.
void CheckNoCycle(const PModel* owner, const PModel* part);
// Raises the list-index error unless 0 <= index <= count.
void CheckInsertIndex(int index, int count);

// One-to-many: a collection `items` on the owner and a reference `owner` back on each item.

// The reference side's Set.
template <class Owner, class Item>
void SetManyToOne(Item* self, Owner* Item::*owner, Owner* value, POrderedSet Owner::*items)
{
    Owner* old = self->*owner;
    if (old == value)
        return;
    if (old)
        (old->*items).Remove(self);
    self->*owner = value;
    if (value)
        (value->*items).Add(self);
}

// The item leaves its current owner's collection (this one's too, so it moves to the end).
template <class Owner, class Item>
void AddOneToMany(Owner* self, POrderedSet Owner::*items, Item* item, Owner* Item::*owner)
{
    if (!item)
        return;
    if (Owner* old = item->*owner)
        (old->*items).Remove(item);
    (self->*items).Add(item);
    item->*owner = self;
}

// An item already in this collection moves to the index, which counts without it.
template <class Owner, class Item>
void InsertOneToMany(Owner* self, POrderedSet Owner::*items, int index, Item* item, Owner* Item::*owner)
{
    if (!item)
        return;
    POrderedSet& set = self->*items;
    CheckInsertIndex(index, set.GetCount() - (set.Contains(item) ? 1 : 0));
    if (Owner* old = item->*owner)
        (old->*items).Remove(item);
    set.Insert(index, item);
    item->*owner = self;
}

template <class Owner, class Item>
void RemoveOneToMany(Owner* self, POrderedSet Owner::*items, Item* item, Owner* Item::*owner)
{
    if (!item || !(self->*items).Contains(item))
        return;
    (self->*items).Remove(item);
    if (item->*owner == self)
        item->*owner = nullptr;
}

// Containment, one-to-many: the owner's composite collection `parts` and each part's
// reference `container` back.

template <class Owner, class Part>
void InsertPart(Owner* self, POrderedSet Owner::*parts, int index, Part* part, Owner* Part::*container)
{
    static_assert(std::is_base_of_v<PModel, Owner> && std::is_base_of_v<PModel, Part>);
    if (!part)
        return;
    POrderedSet& set = self->*parts;
    CheckNoCycle(self, part);
    CheckInsertIndex(index, set.GetCount() - (set.Contains(part) ? 1 : 0));
    LeaveContainer(part);
    set.Insert(index, part);
    part->*container = self;
    // Where the part sits among all that the owner owns follows where it sits here.
    self->InsertOwnedModel(index < self->GetOwnedModelCount() ? index : self->GetOwnedModelCount(), part);
}

template <class Owner, class Part>
void AddPart(Owner* self, POrderedSet Owner::*parts, Part* part, Owner* Part::*container)
{
    static_assert(std::is_base_of_v<PModel, Owner> && std::is_base_of_v<PModel, Part>);
    if (!part)
        return;
    CheckNoCycle(self, part);
    LeaveContainer(part);
    (self->*parts).Add(part);
    part->*container = self;
    self->AddOwnedModel(part);
}

// Unlinks without freeing.
template <class Owner, class Part>
void RemovePart(Owner* self, POrderedSet Owner::*parts, Part* part, Owner* Part::*container)
{
    static_assert(std::is_base_of_v<PModel, Owner> && std::is_base_of_v<PModel, Part>);
    if (!part || !(self->*parts).Contains(part))
        return;
    (self->*parts).Remove(part);
    if (part->*container == self)
        part->*container = nullptr;
    self->RemoveOwnedModel(part);
}

// The part's side: Set (owner) is the owner's Add of self; Set (nil) its Remove.
template <class Owner, class Part>
void SetContainer(Part* self, Owner* Part::*container, Owner* value, POrderedSet Owner::*parts)
{
    Owner* old = self->*container;
    if (old == value)
        return;
    if (value) {
        AddPart(value, parts, self, container);
        return;
    }
    RemovePart(old, parts, self, container);
    self->*container = nullptr;
}

// Many-to-many: a collection on each side.

template <class Self, class Other>
void AddManyToMany(Self* self, POrderedSet Self::*mine, Other* item, POrderedSet Other::*theirs)
{
    if (!item)
        return;
    (self->*mine).Add(item);
    (item->*theirs).Add(self);
}

// An item already here stays where it is.
template <class Self, class Other>
void InsertManyToMany(Self* self, POrderedSet Self::*mine, int index, Other* item, POrderedSet Other::*theirs)
{
    if (!item)
        return;
    POrderedSet& set = self->*mine;
    if (!set.Contains(item)) {
        CheckInsertIndex(index, set.GetCount());
        set.Insert(index, item);
    }
    (item->*theirs).Add(self);
}

template <class Self, class Other>
void RemoveManyToMany(Self* self, POrderedSet Self::*mine, Other* item, POrderedSet Other::*theirs)
{
    if (!item || !(self->*mine).Contains(item))
        return;
    (self->*mine).Remove(item);
    (item->*theirs).Remove(self);
}

// One-to-one: a reference on each side. The new partner's old partner is let go first,
// as its own Set (nil) would do, then self's old partner.
template <class Self, class Other>
void SetOneToOne(Self* self, Other* Self::*mine, Other* value, Self* Other::*theirs)
{
    if (self->*mine == value)
        return;
    if (value) {
        Self* stolenFrom = value->*theirs;
        if (stolenFrom && stolenFrom != self) {
            value->*theirs = nullptr;
            stolenFrom->*mine = nullptr;
        }
    }
    if (Other* old = self->*mine)
        old->*theirs = nullptr;
    self->*mine = value;
    if (value)
        value->*theirs = self;
}

// Containment, one-to-one: the owner's composite reference `part` and the part's
// reference `container` back. The owner's side: the old part leaves the owner (it is not
// freed), the new one leaves wherever it was and joins the owner's owned-model list.
template <class Owner, class Part>
void SetOwnedPart(Owner* self, Part* Owner::*part, Part* value, Owner* Part::*container)
{
    static_assert(std::is_base_of_v<PModel, Owner> && std::is_base_of_v<PModel, Part>);
    Part* old = self->*part;
    if (old == value)
        return;
    if (value) {
        CheckNoCycle(self, value);
        LeaveContainer(value);
    }
    if (old) {
        self->*part = nullptr;
        if (old->*container == self)
            old->*container = nullptr;
        self->RemoveOwnedModel(old);
    }
    self->*part = value;
    if (value) {
        value->*container = self;
        self->AddOwnedModel(value);
    }
}

// The part's side: Set (owner) is the owner's Set of self; Set (nil) leaves the owner.
template <class Owner, class Part>
void SetPartOwner(Part* self, Owner* Part::*container, Owner* value, Part* Owner::*part)
{
    Owner* old = self->*container;
    if (old == value)
        return;
    if (value) {
        SetOwnedPart(value, part, self, container);
        return;
    }
    if (old->*part == self)
        SetOwnedPart<Owner, Part>(old, part, nullptr, container);
    self->*container = nullptr;
}

// Ending an owner: its parts are unlinked and freed, the last first.

template <class Owner, class Part>
void FreeParts(Owner* self, POrderedSet Owner::*parts, Owner* Part::*container)
{
    POrderedSet& set = self->*parts;
    while (!set.IsEmpty()) {
        auto* part = static_cast<Part*>(set.GetAt(set.GetCount() - 1));
        RemovePart(self, parts, part, container);
        FreeObject(part);
    }
}

template <class Owner, class Part>
void FreeOwnedPart(Owner* self, Part* Owner::*part, Owner* Part::*container)
{
    if (Part* old = self->*part) {
        SetOwnedPart<Owner, Part>(self, part, nullptr, container);
        FreeObject(old);
    }
}

} // namespace Upkeep
