/*
 * Holds the out-of-line parts of the object model: index checks, parent and child links, and the
 * release of a document's trees.
 */
#include "addins/petal_import/petal/petal_objects.h"

#include "platform/rtl/exceptions.h"

#include <string>

namespace ilvaset {

void CheckPetalIndex(int index, size_t count)
{
    if (index < 0 || static_cast<size_t>(index) >= count)
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

RPetalObject::~RPetalObject() = default;

RPetalObject* RPetalObject::GetChild(int index) const
{
    CheckPetalIndex(index, FChildren.size());
    return FChildren[static_cast<size_t>(index)];
}

// Does not remove the child from a former parent's list, so it suits newly created objects.
void RPetalObject::AddChild(RPetalObject* child)
{
    // A child is added only here, so its parent says whether it is already among the children.
    if (!child || child->FParent == this)
        return;
    FChildren.push_back(child);
    child->FParent = this;
}

std::unique_ptr<RPoint> NewPoint(int32_t x, int32_t y)
{
    return std::make_unique<RPoint>(RPoint { x, y });
}

RPetalDocument::RPetalDocument() = default;
RPetalDocument::~RPetalDocument() = default;

// Pointers obtained earlier from GetPetal or GetDesign dangle after this.
void RPetalDocument::Clear()
{
    FPetal.reset();
    FDesign.reset();
}

} // namespace ilvaset
