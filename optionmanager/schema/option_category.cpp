/*
 * Fills a category from its schema element: caption and description first, then one classification
 * per OPTIONCLASSIFICATION child, each read completely before it is appended.
 */
#include "optionmanager/schema/option_category.h"

#include "optionmanager/schema/schema_xml_text.h"
#include "platform/xml/xml_element.h"

void POptionCategory::ReadFromXML(const XmlElement& element)
{
    SetCaption(SchemaCaption(element));
    SetDescription(SchemaDescription(element));
    ForEachSchemaChild(element, "OPTIONCLASSIFICATION", [this](const XmlElement& child) {
        auto classification = std::make_shared<POptionClassification>();
        classification->ReadFromXML(child);
        AddOptionClassification(std::move(classification));
    });
}
