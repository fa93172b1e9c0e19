/*
 * Fills a classification from its schema element, letting each child's local name pick the class
 * of the item that reads it.
 */
#include "optionmanager/schema/option_classification.h"

#include "optionmanager/schema/option_items.h"
#include "optionmanager/schema/schema_xml_text.h"
#include "platform/xml/xml_element.h"

void POptionClassification::ReadFromXML(const XmlElement& element)
{
    SetCaption(SchemaCaption(element));
    SetDescription(SchemaDescription(element));
    for (XmlElement child = element.FirstChild(); child; child = child.NextSibling()) {
        std::unique_ptr<POptionItem> item = CreateOptionItem(child.LocalName());
        // An unknown element or a failed read drops that child alone.
        if (item && item->ReadFromXML(child))
            AddOptionItem(std::move(item));
    }
}
