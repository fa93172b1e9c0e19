#include "addins/petal_import/petal/petal_syntax_tree.h"

#include "platform/rtl/exceptions.h"

#include <algorithm>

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

} // namespace ilvaset
