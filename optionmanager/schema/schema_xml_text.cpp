/*
 * Gives the CAPTION and DESCRIPTION readers one shared notion of a missing text, so each of them
 * only has to supply its own fallback.
 */
#include "optionmanager/schema/schema_xml_text.h"

#include "optionmanager/schema/gavrum_messages.h"
#include "platform/xml/xml_element.h"

std::optional<std::string> SchemaChildText(const XmlElement& element, std::string_view name)
{
    std::optional<std::string> text = element.FindChild(name).Text();
    if (text && text->empty())
        return std::nullopt;
    return text;
}

std::string SchemaCaption(const XmlElement& element)
{
    // The fallback text is looked up even when a caption exists.
    return SchemaChildText(element, "CAPTION").value_or(GavrumText(TGavrumMessage::TXT_UNSPECIFIED));
}

std::string SchemaDescription(const XmlElement& element)
{
    return SchemaChildText(element, "DESCRIPTION").value_or(std::string());
}
