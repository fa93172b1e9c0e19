/*
 * Keeps row specifications in the order in which they are appended, until TakeAll moves them out.
 */
#include "panels/inspector/property.h"

#include <algorithm>
#include <utility>

PProperty& PPropertySpecifier::AddProperty(
    const std::string& key, const std::string& category, uint8_t kind, const std::string& caption)
{
    // Each property has its own allocation, so the reference returned here stays valid while later
    // calls grow the list.
    auto& property = *FProperties.emplace_back(std::make_unique<PProperty>());
    property.Key = key;
    property.Category = category;
    property.Kind = kind;
    property.Caption = caption;
    return property;
}

bool PPropertySpecifier::HasKey(const std::string& key) const
{
    return std::any_of(FProperties.begin(), FProperties.end(), [&](const auto& p) { return p->Key == key; });
}

std::vector<std::unique_ptr<PProperty>> PPropertySpecifier::TakeAll()
{
    // Leaves an empty list behind, so the same specifier can be filled again.
    return std::exchange(FProperties, {});
}
