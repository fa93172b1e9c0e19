#pragma once

#include "optionmanager/schema/option_category.h"
#include "optionmanager/schema/option_container.h"

#include <functional>
#include <string>
#include <string_view>

class XmlElement;

// One option schema file: its ID, header texts and categories in document order.
class POptionSchema : public POptionContainer<POptionCategory> {
public:
    const std::string& GetID() const { return FID; }

    int GetOptionCategoryCount() const { return GetChildCount(); }
    const std::shared_ptr<POptionCategory>& GetOptionCategoryAt(int index) const { return GetChildAt(index); }
    void AddOptionCategory(std::shared_ptr<POptionCategory> category) { AddChild(std::move(category)); }

    // Reads the root element; false when it has no "id". Raises EConvertError for a range
    // bound that is no integer.
    bool ReadFromXML(const XmlElement& root);

    // The first item, walking categories, classifications and items in order, whose key
    // equals `key` exactly; null when none.
    std::shared_ptr<POptionItem> FindOptionItem(std::string_view key) const;
    // Every item in that order.
    void ForEachOptionItem(const std::function<void(POptionItem&)>& action) const;

private:
    std::string FID;
};
