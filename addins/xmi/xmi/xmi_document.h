#pragma once

#include "addins/xmi/xmi/xmi_tree.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace hulvern {

// Bounds of an XMI file. A file from elsewhere beyond them is refused before anything of it is
// imported; a model ten times the largest we know stays well inside.
struct TXmiLimits {
    std::uintmax_t MaxFileBytes = 512u * 1024u * 1024u;
    size_t MaxValueBytes = 4u * 1024u * 1024u; // one attribute value or one text
    size_t MaxElements = 8u * 1000u * 1000u;
};

// An XMI document read under the XML adapter's rules (no DTD, no entities, no network, bounded
// depth) within the limits, and checked: an "XMI" root element with a direct child
// "XMI.content". Raises EXmiFormatError with a message naming the file and, for a parse error or
// a value too long, the line. A value too long is refused before the parser reads it, a count of
// elements beyond the limit as soon as the reading meets it.
TXmiDocument LoadXmiDocument(const std::filesystem::path& file, const TXmiLimits& limits = {});
TXmiDocument LoadXmiBuffer(
    std::string_view bytes, std::string_view sourceName, const TXmiLimits& limits = {});
// The file read as LoadXmiDocument reads it, within the limits, without the checks of its XMI
// structure, for a caller that reports those itself.
TXmiDocument ReadXmlWithinLimits(const std::filesystem::path& file, const TXmiLimits& limits = {});
// The checks of LoadXmiDocument's XMI structure on a document already read.
void CheckXmiDocument(const TXmiDocument& document);

// The file's model, the direct child "UML:Model" of "XMI.content"; null when it has none, and
// then nothing of the file can be imported.
TXmiElement FindXmiModel(const TXmiDocument& document);

// The name our writer gives itself in "XMI.exporter", and as the extender of what it adds in
// "XMI.extension" elements.
inline constexpr std::string_view HulvernExporter = "MORVANE.Hulvern";
// Inside our writer's "XMI.extension" of a line's "UML:DiagramElement": the identifiers of the
// views the line joins, as its attributes "tail" and "head".
inline constexpr std::string_view EdgeEndsTag = "Hulvern.edgeEnds";
// The same for a collaboration message's "UML:DiagramElement": the identifier of the line it is
// drawn along, as its attribute "view".
inline constexpr std::string_view HostEdgeTag = "Hulvern.hostEdge";

// Whether our writer wrote the document: then its model stands for a whole project.
bool IsOwnXmiDocument(const TXmiDocument& document);
// Whether our writer folded a project's "Logical View" (and "Deployment View") into the file's
// model, as its Rose extended form does: the model is then made of that view, as its identifier
// tells, and its other top-level views are models or subsystems inside it.
bool FoldsRootViews(const TXmiDocument& document);

} // namespace hulvern
