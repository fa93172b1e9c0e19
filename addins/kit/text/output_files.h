#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kit {

// A control character (below a blank, or DEL) has no place in a file name a generator makes
// from a model name; NUL would even cut the name where the system reads it.
bool HasControlCharacter(std::string_view text);
// The text with each control character written "\xNN", for messages.
std::string VisibleText(std::string_view text);
// A name from the model that cannot be one folder or file name below the target folder: empty,
// "." or "..", holding "/" or "\\", or a control character.
bool IsUnsafePathName(std::string_view name);

// What a generator tells of a folder it cannot make, from the add-in's message table.
struct TFolderErrorTexts {
    // The folder and the reason, "%s" each (ERR_CANNOT_CREATE_DIRECTORY).
    std::string CannotCreate = "%s: %s";
    // The reason when a file stands where the folder, or one above it, must go; "%s" the file.
    std::string FileInTheWay = "%s";
};

// Makes the folder with its missing parents. When that fails, raises Exception with the one
// text of the texts, naming the folder and why: the file standing in the way, or the system's
// reason. A text a language file spoilt gives way to the folder and the reason alone.
void MakeFolder(const std::filesystem::path& folder, const TFolderErrorTexts& texts);

// The files one run of a generator has written, each with the element it was written for:
// a second element whose file is one of them is refused instead of silently replacing the
// first one's file (two classes of one name from two packages in one folder).
class TRunFiles {
public:
    void Clear() { FOwners.clear(); }
    // Who the run wrote the file for; none when it has not written it.
    std::optional<std::string> OwnerOf(const std::filesystem::path& path) const;
    void Claim(const std::filesystem::path& path, std::string owner);

private:
    // By the normalized path; found without comparing the long common head of the run's paths
    // again and again, as an ordered map of thousands of files did.
    std::unordered_map<std::string, std::string> FOwners;
};

// Flushes to disk what a run wrote below `target` (FlushFileSystem) on a worker thread, and
// returns when it is done. Meanwhile `whileWaiting`, if given, is called in the calling thread
// every few tens of milliseconds: a window keeps serving its events through a sync that may
// take a good part of a second.
void FlushRunFiles(const std::filesystem::path& target, const std::function<void()>& whileWaiting);

// What FlushRunFiles runs on its worker thread; tests put in one that waits for the window.
// Returns the one it replaces.
using TFileSystemFlush = std::function<void(const std::filesystem::path&)>;
TFileSystemFlush ReplaceFileSystemFlush(TFileSystemFlush flush);

} // namespace kit
