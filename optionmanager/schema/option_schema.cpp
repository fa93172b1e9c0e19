/*
 * Builds a schema's categories from its root element and walks the items below them. Lookup and
 * the walk over all items use the same nesting, so they agree on which item comes first.
 */
#include "optionmanager/schema/option_schema.h"

#include "optionmanager/schema/schema_xml_text.h"
#include "platform/xml/xml_element.h"

bool POptionSchema::ReadFromXML(const XmlElement& root)
{
    const XmlElement header = root.FindChild("HEADER");
    const XmlElement body = root.FindChild("BODY");
    std::optional<std::string> id = root.Attribute("id");
    // Tested before any member is set, so a root without an ID leaves the schema as it was.
    if (!id)
        return false;
    FID = std::move(*id);
    SetCaption(SchemaCaption(header));
    SetDescription(SchemaDescription(header));
    ForEachSchemaChild(body, "OPTIONCATEGORY", [this](const XmlElement& child) {
        auto category = std::make_shared<POptionCategory>();
        // An exception from here leaves the schema partly filled; LoadOptionSchema discards it.
        category->ReadFromXML(child);
        AddOptionCategory(std::move(category));
    });
    return true;
}

std::shared_ptr<POptionItem> POptionSchema::FindOptionItem(std::string_view key) const
{
    for (const auto& category : Children())
        for (const auto& classification : category->Children())
            for (const auto& item : classification->Children())
                if (item->GetKey() == key)
                    return item;
    return nullptr;
}

void POptionSchema::ForEachOptionItem(const std::function<void(POptionItem&)>& action) const
{
    for (const auto& category : Children())
        for (const auto& classification : category->Children())
            for (const auto& item : classification->Children())
                action(*item);
}
