/*
 * Out-of-line parts of the syntax tree: indexed access, filling of the containers, and the two
 * ways a tree goes. Properties and list items sit in vectors of owning pointers, and an index is
 * checked before it reaches a vector. Destroying a node frees its subtree recursively, while
 * FreeInSteps first moves nested objects and lists onto a stack of its own, so that each one goes
 * alone and the caller gets control in between.
 */
#include "addins/petal_import/petal/petal_syntax_tree.h"

#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <cstdlib>

namespace ilvaset {

namespace {

template <class T> void FreeBackwards(std::vector<std::unique_ptr<T>>& items)
{
    while (!items.empty())
        items.pop_back();
}

void CheckIndex(int index, size_t count)
{
    if (index < 0 || static_cast<size_t>(index) >= count)
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

// glibc merges the small blocks freed so far at the next large request: made after each step,
// that merge goes in steps too, instead of all at once wherever the next large block is asked
// for (a window's paint). Elsewhere it is one allocation more per step.
void MergeFreedBlocks()
{
    // The volatile pointer keeps the compiler from dropping the malloc and free as a pair without
    // effect.
    void* volatile block = std::malloc(64 * 1024);
    std::free(block);
}

} // namespace

void NProperty::SetValue(std::unique_ptr<NNode> value)
{
    FValue = std::move(value);
}

NObject::~NObject()
{
    FreeBackwards(FProperties);
}

const std::string& NObject::GetName(int index) const
{
    CheckIndex(index, FNames.size());
    return FNames[static_cast<size_t>(index)];
}

void NObject::AddProperty(std::unique_ptr<NProperty> property)
{
    if (property)
        FProperties.push_back(std::move(property));
}

void NObject::SetPropertiesInFileOrder(std::vector<std::unique_ptr<NProperty>> properties)
{
    // Nones go first, so indexes count real properties only. File order A, B, C is then stored as
    // C, B, A, which puts the property written last at index 0.
    std::erase(properties, nullptr);
    std::reverse(properties.begin(), properties.end());
    FreeBackwards(FProperties);
    FProperties = std::move(properties);
}

NProperty* NObject::GetProperty(int index) const
{
    CheckIndex(index, FProperties.size());
    return FProperties[static_cast<size_t>(index)].get();
}

NList::~NList()
{
    FreeBackwards(FItems);
}

void NList::InsertItem(int index, std::unique_ptr<NNode> node)
{
    if (!node)
        return;
    // An index equal to the size is valid here and appends, which CheckIndex would refuse.
    if (index < 0 || static_cast<size_t>(index) > FItems.size())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    FItems.insert(FItems.begin() + index, std::move(node));
}

void NList::AddItem(std::unique_ptr<NNode> node)
{
    if (node)
        FItems.push_back(std::move(node));
}

NNode* NList::GetItem(int index) const
{
    CheckIndex(index, FItems.size());
    return FItems[static_cast<size_t>(index)].get();
}

TPetalValueKind ValueKindOf(const NProperty& property)
{
    const NNode* value = property.GetValue();
    if (!value || !value->GetChild())
        return TPetalValueKind::None;
    return value->GetChild()->GetKind();
}

void FreeInSteps(std::unique_ptr<NObject> root, int every, const std::function<void()>& step)
{
    std::vector<std::unique_ptr<NNodeChild>> pending;
    // Takes only objects and lists out of their node. Literals stay and go with the object or list
    // that owns them, uncounted.
    const auto detach = [&pending](NNode* node) {
        if (node && node->GetChild()
            && (node->GetChild()->GetKind() == TPetalValueKind::Object
                || node->GetChild()->GetKind() == TPetalValueKind::List))
            pending.push_back(node->TakeChild());
    };
    if (root)
        pending.push_back(std::move(root));
    int freed = 0;
    while (!pending.empty()) {
        std::unique_ptr<NNodeChild> next = std::move(pending.back());
        pending.pop_back();
        if (next->GetKind() == TPetalValueKind::Object) {
            for (const std::unique_ptr<NProperty>& property : static_cast<NObject&>(*next).GetProperties())
                detach(property->GetValue());
        } else {
            const auto& list = static_cast<NList&>(*next);
            for (int i = 0; i < list.Count(); ++i)
                detach(list.GetItem(i));
        }
        // Its nested objects and lists are on the stack by now, so this frees one level and does
        // not recurse down the tree.
        next.reset();
        // `every` must not be zero. With 300 and 650 objects and lists, the step runs after 300
        // and 600, and not for the last 50.
        if (++freed % every == 0) {
            MergeFreedBlocks();
            if (step)
                step();
        }
    }
}

} // namespace ilvaset
