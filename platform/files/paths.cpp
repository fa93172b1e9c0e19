/*
 * Turns file names written with either slash and in any letter case into paths on this system, and
 * splits such names as text. ProgramDir picks the folder that ResolveProgramFile hands to
 * ResolvePath, which walks the text segment by segment and looks on disk for each name. The
 * splitting functions work on the characters alone, sharing LastSeparator and ExtensionDot. The
 * folder set by SetProgramDir is shared state, read and written under a mutex.
 */
#include "platform/files/paths.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace fs = std::filesystem;

namespace {

std::mutex gProgramDirLock;
std::optional<fs::path> gProgramDir;

// The entry of `dir` whose name equals `name` ignoring ASCII case; the first in byte
// order when there are several.
std::optional<fs::path> FindIgnoringCase(const fs::path& dir, const std::string& name)
{
    std::optional<fs::path> best;
    std::error_code ec;
    // A missing or unreadable folder sets `ec` and ends the loop instead of raising, so the caller
    // simply gets no match.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        // Directory order is unspecified, so the comparison keeps the result stable: of "STRS.LNG"
        // and "strs.lng" the first wins, 'S' being below 's'.
        if (SameText(candidate, name) && (!best || CompareStr(candidate, best->string()) < 0))
            best = candidate;
    }
    return best;
}

size_t LastSeparator(std::string_view text)
{
    return text.find_last_of("/\\");
}

// Position of the extension's dot, or npos.
size_t ExtensionDot(std::string_view text)
{
    const size_t dot = text.find_last_of('.');
    const size_t separator = LastSeparator(text);
    // A dot before the last separator belongs to a folder: "a.b/c" has no extension.
    if (dot == std::string_view::npos || (separator != std::string_view::npos && dot < separator))
        return std::string_view::npos;
    return dot;
}

} // namespace

fs::path ProgramDir()
{
    {
        std::lock_guard lock(gProgramDirLock);
        if (gProgramDir)
            return *gProgramDir;
    }
    // Read at each call while no folder is set; an empty value counts as unset.
    if (const char* env = std::getenv("MORVANE_PROGRAM_DIR"); env && *env)
        return fs::path(env);
    // Worked out once per process; a failed read is kept as an empty path.
    static const fs::path executableDir = [] {
        std::error_code ec;
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        return ec ? fs::path() : exe.parent_path();
    }();
    return executableDir;
}

void SetProgramDir(const fs::path& dir)
{
    std::lock_guard lock(gProgramDirLock);
    if (dir.empty())
        gProgramDir.reset();
    else
        gProgramDir = dir;
}

std::string ToNativeSeparators(std::string_view text)
{
    return ReplaceAll(text, "\\", "/");
}

fs::path ResolvePath(const fs::path& base, std::string_view text)
{
    const fs::path written(ToNativeSeparators(text));
    fs::path result = written.is_absolute() ? written.root_path() : base;
    bool resolving = true;
    for (const fs::path& part : written.relative_path()) {
        const std::string segment = part.string();
        if (segment.empty() || segment == ".")
            continue;
        // ".." is appended as written, since folding it away textually could name another folder
        // when the segment before it is a link.
        if (resolving && segment != "..") {
            std::error_code ec;
            // The link itself is checked, not its target, so a dangling link still counts as an
            // exact match.
            if (fs::exists(fs::symlink_status(result / part, ec))) {
                result /= part;
                continue;
            }
            if (const auto match = FindIgnoringCase(result, segment)) {
                result /= *match;
                continue;
            }
            // With only "/p/NLS" on disk, "nls\New\a.txt" against "/p" gives "/p/NLS/New/a.txt":
            // "New" matches nothing, so "a.txt" is not looked up.
            resolving = false;
        }
        result /= part;
    }
    return result;
}

fs::path ResolveProgramFile(std::string_view text)
{
    return ResolvePath(ProgramDir(), text);
}

fs::path RelativePath(const fs::path& path, const fs::path& base)
{
    if (path.is_relative())
        return path;
    // Purely textual, links are not followed: "/a/b/c" against "/a/d" gives "../b/c".
    const fs::path relative = path.lexically_normal().lexically_relative(base.lexically_normal());
    return relative.empty() ? path : relative;
}

std::string ExtractFileName(std::string_view text)
{
    const size_t separator = LastSeparator(text);
    return std::string(separator == std::string_view::npos ? text : text.substr(separator + 1));
}

std::string ExtractFileDir(std::string_view text)
{
    size_t separator = LastSeparator(text);
    if (separator == std::string_view::npos)
        return "";
    // A separator that follows another one (or starts the text) belongs to the folder.
    const auto isSeparator = [](char c) { return c == '/' || c == '\\'; };
    // "a/b" gives "a", while "/b" gives "/" and "a//b" gives "a//".
    if (separator > 0 && !isSeparator(text[separator - 1]))
        return std::string(text.substr(0, separator));
    return std::string(text.substr(0, separator + 1));
}

std::string ExtractFileExt(std::string_view text)
{
    const size_t dot = ExtensionDot(text);
    return dot == std::string_view::npos ? std::string() : std::string(text.substr(dot));
}

std::string ChangeFileExt(std::string_view text, std::string_view ext)
{
    const size_t dot = ExtensionDot(text);
    return std::string(text.substr(0, dot == std::string_view::npos ? text.size() : dot)) + std::string(ext);
}

bool IsPlainFileName(std::string_view name)
{
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, UTF-8 bytes above 0x7F would be negative and count as control
        // characters without the cast.
        const auto code = static_cast<unsigned char>(c);
        return code < 0x20 || code == 0x7F;
    });
}

void CheckNoNulInFileName(const fs::path& path, const char* action)
{
    const std::string& name = path.native();
    if (name.find('\0') == std::string::npos)
        return;
    std::string shown;
    for (const char c : name)
        shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    throw EInOutError(
        std::string("Cannot ") + action + " file \"" + shown + "\". The name holds a NUL character");
}
