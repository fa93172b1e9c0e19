/*
 * Sorts legacy files by their signature and answers which diagram version a signature has, so that
 * readers know which fields to expect. The version tests all rest on DiagramVersion, whose 0 for
 * foreign text makes each of them false. ResolvePath turns the file names inside a project into
 * full paths.
 */
#include "addins/legacy_import/legacy/legacy_file_kind.h"

#include <array>

namespace nuvrek {

namespace {

constexpr std::string_view kDiagramPrefix = "MORVANE3DIAGRAMV";

// The diagram version 1 to 6 of a signature; 0 for any other text.
int DiagramVersion(std::string_view signature)
{
    // The exact length keeps out "MORVANE3DIAGRAMV12" and makes the last character the one digit
    // to test.
    if (signature.size() != kDiagramPrefix.size() + 1
        || signature.substr(0, kDiagramPrefix.size()) != kDiagramPrefix)
        return 0;
    const char digit = signature.back();
    return digit >= '1' && digit <= '6' ? digit - '0' : 0;
}

// "Morvane2ClassBeta3" is one the older class-diagram reader takes as well, so it is offered.
constexpr std::array<std::string_view, 4> kClassDiagramSignatures
    = { "Morvane2ClassBeta2", "Morvane2ClassBeta3", "Morvane2ClassDiagram1", "Morvane2ClassDiagramV1" };

} // namespace

TLegacyFileKind DetectFileKind(std::string_view signature)
{
    if (signature == "MORVANE3PROJECTV1" || signature == "MORVANE3PROJECTV2")
        return TLegacyFileKind::Project;
    if (DiagramVersion(signature) > 0)
        return TLegacyFileKind::Diagram;
    for (const std::string_view known : kClassDiagramSignatures)
        if (signature == known)
            return TLegacyFileKind::ClassDiagram;
    return TLegacyFileKind::Unsupported;
}

bool IsDiagramV6(std::string_view signature)
{
    return DiagramVersion(signature) >= 6;
}
bool IsDiagramV5OrLater(std::string_view signature)
{
    return DiagramVersion(signature) >= 5;
}
bool IsDiagramV4OrLater(std::string_view signature)
{
    return DiagramVersion(signature) >= 4;
}
bool IsDiagramV3OrLater(std::string_view signature)
{
    return DiagramVersion(signature) >= 3;
}
bool IsDiagramV2OrLater(std::string_view signature)
{
    return DiagramVersion(signature) >= 2;
}

std::filesystem::path ResolvePath(const std::filesystem::path& base, const std::filesystem::path& name)
{
    if (name.is_absolute())
        return name;
    std::filesystem::path folder = base.parent_path();
    if (folder.is_relative())
        folder = std::filesystem::absolute(folder);
    // Dots are folded by text alone, so the file need not exist: "/a/b" with "../c.mdg" gives
    // "/a/c.mdg".
    return (folder / name).lexically_normal();
}

} // namespace nuvrek
