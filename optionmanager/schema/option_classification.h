#pragma once

#include "optionmanager/schema/option_container.h"
#include "optionmanager/schema/option_item.h"

class XmlElement;

// A heading within a category: its option items in document order.
class POptionClassification : public POptionContainer<POptionItem> {
public:
    int GetOptionItemCount() const { return GetChildCount(); }
    const std::shared_ptr<POptionItem>& GetOptionItemAt(int index) const { return GetChildAt(index); }
    void AddOptionItem(std::shared_ptr<POptionItem> item) { AddChild(std::move(item)); }

    // Caption, description and every item element that reads; never rejected.
    void ReadFromXML(const XmlElement& element);
};
