#pragma once

#include "optionmanager/schema/option_classification.h"
#include "optionmanager/schema/option_container.h"

class XmlElement;

// One page of a schema: its classifications in document order.
class POptionCategory : public POptionContainer<POptionClassification> {
public:
    int GetOptionClassificationCount() const { return GetChildCount(); }
    const std::shared_ptr<POptionClassification>& GetOptionClassificationAt(int index) const
    {
        return GetChildAt(index);
    }
    void AddOptionClassification(std::shared_ptr<POptionClassification> classification)
    {
        AddChild(std::move(classification));
    }

    // Caption, description and every OPTIONCLASSIFICATION child; never rejected.
    void ReadFromXML(const XmlElement& element);
};
