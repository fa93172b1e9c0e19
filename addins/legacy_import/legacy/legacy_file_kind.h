#pragma once

#include <filesystem>
#include <string_view>

namespace nuvrek {

// What a legacy file holds, by its first token.
enum class TLegacyFileKind { Project = 0, Diagram = 1, ClassDiagram = 2, Unsupported = 3 };

// Signatures compare exactly, letter case included.
TLegacyFileKind DetectFileKind(std::string_view signature);

// The version tests of a diagram signature; false for anything but "MORVANE3DIAGRAMV<n>".
bool IsDiagramV6(std::string_view signature);
bool IsDiagramV5OrLater(std::string_view signature);
bool IsDiagramV4OrLater(std::string_view signature);
bool IsDiagramV3OrLater(std::string_view signature);
bool IsDiagramV2OrLater(std::string_view signature);

// `name` as a full path, a relative one taken from the folder of `base`; the process's current
// folder is neither used nor changed.
std::filesystem::path ResolvePath(const std::filesystem::path& base, const std::filesystem::path& name);

} // namespace nuvrek
