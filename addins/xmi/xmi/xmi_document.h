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

} // namespace hulvern
