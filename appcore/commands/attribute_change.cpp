/*
 * Records one attribute's old text for a set of elements and writes the new or old values back.
 * The recorded lists are matched to elements by index, so Apply needs the same set in the same
 * order as Record.
 */
#include "appcore/commands/attribute_change.h"

#include "framework/model/element.h"
#include "framework/model/meta_class.h"

void TAttributeChange::Record(const POrderedSet& elements, const std::string& name, const std::string& value)
{
    FName = name;
    FValue = value;
    FOldValues.clear();
    FHasAttribute.clear();
    for (PObject* object : elements) {
        auto* element = static_cast<PElement*>(object);
        const bool has = element->GetMetaClass() && element->GetMetaClass()->ExistsAttribute(name);
        FHasAttribute.push_back(has);
        FOldValues.push_back(has ? element->MOF_GetAttribute(name) : std::string());
    }
}

void TAttributeChange::Apply(const POrderedSet& elements, bool newValues) const
{
    auto elementAt
        = [&elements](size_t i) { return static_cast<PElement*>(elements.GetAt(static_cast<int>(i))); };
    // Declared outside the try so the handler knows how far the loop came: a failure at index 2
    // rolls back 1, then 0.
    size_t i = 0;
    try {
        for (; i < FHasAttribute.size(); ++i)
            if (FHasAttribute[i])
                elementAt(i)->MOF_SetAttribute(FName, newValues ? FValue : FOldValues[i]);
    } catch (...) {
        // The values read from the elements were accepted by them before: they go back.
        while (i-- > 0)
            if (FHasAttribute[i])
                elementAt(i)->MOF_SetAttribute(FName, FOldValues[i]);
        throw;
    }
}
