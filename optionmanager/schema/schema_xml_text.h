#pragma once

#include "platform/xml/xml_element.h"

#include <optional>
#include <string>
#include <string_view>

// Text children of schema elements: one that is absent or empty counts as absent.
std::optional<std::string> SchemaChildText(const XmlElement& element, std::string_view name);
// CAPTION, or the "(not defined)" text when it is absent.
std::string SchemaCaption(const XmlElement& element);
// DESCRIPTION, or "" when it is absent.
std::string SchemaDescription(const XmlElement& element);

// Calls `action` with each child named `name`, in document order; other children are ignored.
template <class Action>
void ForEachSchemaChild(const XmlElement& element, std::string_view name, Action&& action)
{
    for (XmlElement child = element.FirstChild(); child; child = child.NextSibling())
        if (child.LocalName() == name)
            action(child);
}
