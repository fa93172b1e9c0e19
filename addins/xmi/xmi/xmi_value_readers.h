#pragma once

#include "addins/xmi/xmi/xmi_text.h"

#include <string>
#include <string_view>
#include <vector>

namespace hulvern {

class TXmiElement;

// XMI 1.1 writes a simple property either as an attribute or as a property child element named
// after the meta-attribute, holding the value as text or in "xmi.value". These readers accept
// both (the child first, except for the diagram type), never raise, and answer "" (or an empty
// list) when the value is absent.

std::string ReadValueProperty(const TXmiElement& node, std::string_view attribute, std::string_view childTag);
std::string ReadTextProperty(const TXmiElement& node, std::string_view attribute, std::string_view childTag);
std::string ReadName(const TXmiElement& node);
std::string ReadDiagramType(const TXmiElement& diagram);
std::string ReadDiagramStyle(const TXmiElement& diagram);
std::string ReadElementStyle(const TXmiElement& diagramElement);
// The value after "key=" up to the next comma, or to the end of the style text when no comma
// follows (the last pair of a text the export did not end with a comma).
std::string ReadStyleValue(const TXmiElement& diagramElement, std::string_view key);
TGeometry ReadGeometry(const TXmiElement& diagramElement);
// The body of the first expression element directly inside `node`.
std::string ReadExpressionBody(const TXmiElement& node);
// Each range "lower..upper", or one bound when both are equal, -1 read "*"; the ranges joined
// by commas ("2,4..6").
std::string ReadMultiplicity(const TXmiElement& node);

// The identifiers a reference names, in file order: the attribute split at blanks, or, when the
// attribute is empty, the text of the reference child split at blanks together with the
// "xmi.idref" of every element inside that child. An empty child tag reads the attribute only.
std::vector<std::string> ReadReferenceIds(
    const TXmiElement& node, std::string_view attribute, std::string_view childTag);

} // namespace hulvern
