/*
 * Links stereotypes into trees, keeping each parent pointer in step with the parent's child list.
 */
#include "framework/extensions/stereotype.h"

#include <algorithm>

MORVANE_DEFINE_CLASS_NO_FACTORY(PStereotype, PObject)

bool PStereotype::SetParent(PStereotype* parent)
{
    if (parent == FParent)
        return true;
    // Climbing from the new parent to its root meets this object exactly when the move would close
    // a loop.
    for (const PStereotype* s = parent; s; s = s->FParent)
        if (s == this)
            return false;
    if (FParent)
        std::erase(FParent->FChildren, this);
    FParent = parent;
    if (parent)
        parent->FChildren.push_back(this);
    return true;
}

PStereotype* PStereotype::GetChildAt(int index) const
{
    return index >= 0 && index < GetChildCount() ? FChildren[static_cast<size_t>(index)] : nullptr;
}
