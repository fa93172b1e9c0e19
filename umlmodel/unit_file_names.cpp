/*
 * Turns unit paths into the text a listing file stores and back, and reduces paths to comparable
 * keys. UnitFileText compares folder names only, so neither file need exist. SameFileName does
 * consult the disk, to follow links.
 */
#include "umlmodel/unit_file_names.h"

#include "platform/files/paths.h"

#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> FolderNames(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::path& part : folder.relative_path()) {
        std::string name = part.string();
        // An empty or "." part counted as a folder would add a surplus "..\" to the text.
        if (!name.empty() && name != ".")
            names.push_back(std::move(name));
    }
    return names;
}

} // namespace

std::string UnitFileText(const fs::path& listingFile, const fs::path& unitFile)
{
    const fs::path listing = fs::absolute(listingFile).lexically_normal();
    const fs::path folder = listing.parent_path();
    const fs::path unit = (unitFile.is_relative() ? folder / unitFile : unitFile).lexically_normal();

    const std::vector<std::string> from = FolderNames(folder);
    const std::vector<std::string> to = FolderNames(unit.parent_path());
    // A listing file directly in the root has no folders, so zero shared ones still give a
    // relative text: /main and /a/part yield "a\part".
    size_t common = 0;
    while (common < from.size() && common < to.size() && from[common] == to[common])
        ++common;
    // Nothing in common below the root: the Linux counterpart of another drive.
    if (common == 0 && !from.empty())
        return unit.string();

    // For /a/b/main and /a/c/part, common is 1: b gives "..\", c gives "c\", so the text is
    // "..\c\part".
    std::string text;
    for (size_t i = common; i < from.size(); ++i)
        text += "..\\";
    for (size_t i = common; i < to.size(); ++i)
        text += to[i] + "\\";
    return text + unit.filename().string();
}

fs::path ResolveUnitFileText(const fs::path& listingFolder, std::string_view text)
{
    return ResolvePath(listingFolder, text).lexically_normal();
}

fs::path SameFileName(const fs::path& file)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(file, error).lexically_normal();
    if (error)
        return file.lexically_normal();
    const fs::path canonical = fs::weakly_canonical(absolute, error);
    // When the disk lookup fails, the key stays absolute but its links are unresolved.
    return error ? absolute : canonical;
}
