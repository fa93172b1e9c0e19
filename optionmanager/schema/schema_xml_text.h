#pragma once

#include <optional>
#include <string>
#include <string_view>

class XmlElement;

// Text children of schema elements: one that is absent or empty counts as absent.
std::optional<std::string> SchemaChildText(const XmlElement& element, std::string_view name);
// CAPTION, or the "(not defined)" text when it is absent.
std::string SchemaCaption(const XmlElement& element);
// DESCRIPTION, or "" when it is absent.
std::string SchemaDescription(const XmlElement& element);
