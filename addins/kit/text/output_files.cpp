/*
 * Guards what a generator run puts on disk: it screens names taken from a model, makes folders,
 * remembers who owns each written file and syncs the result. The name checks share one test of
 * single bytes, so what is refused as a control character is also what gets escaped for messages.
 * Owners are looked up and claimed through one normalized key, and the lookup has to come before
 * the claim, since a claim does not replace a standing one. The sync goes through a replaceable
 * function held once for the whole program.
 */
#include "addins/kit/text/output_files.h"

#include "platform/files/atomic_file_writer.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/format.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <system_error>
#include <utility>

namespace kit {

namespace {

bool IsControl(char c)
{
    // A signed char would make the bytes of UTF-8 text from 0x80 up negative, and so less than
    // 0x20.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

TFileSystemFlush& RunFilesFlush()
{
    static TFileSystemFlush flush = [](const std::filesystem::path& path) { FlushFileSystem(path); };
    return flush;
}

std::string Key(const std::filesystem::path& path)
{
    // Worked out from the text alone, without a look at the disk: "out/a/../b.h" and "out/b.h"
    // give one key.
    return path.lexically_normal().string();
}

} // namespace

bool HasControlCharacter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), IsControl);
}

std::string VisibleText(std::string_view text)
{
    std::string visible;
    for (const char c : text) {
        if (!IsControl(c)) {
            visible += c;
            continue;
        }
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
        visible += escaped;
    }
    return visible;
}

bool IsUnsafePathName(std::string_view name)
{
    return name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string_view::npos
        || HasControlCharacter(name);
}

void MakeFolder(const std::filesystem::path& folder, const TFolderErrorTexts& texts)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::is_directory(folder, error))
        return;
    fs::create_directories(folder, error);
    if (!error && fs::is_directory(folder))
        return;
    // The nearest of the folder and those above it that is there at all: when it is no folder,
    // it is what stands in the way.
    std::string reason = error ? error.message() : std::string();
    for (fs::path at = folder; !at.empty(); at = at.parent_path()) {
        std::error_code statusError;
        const fs::file_status status = fs::status(at, statusError);
        if (status.type() == fs::file_type::not_found) {
            // A root is its own parent, so without this stop the walk would never end.
            if (at == at.parent_path())
                break;
            continue;
        }
        if (!statusError && status.type() != fs::file_type::directory)
            reason = FormatChecked(texts.FileInTheWay, "%s", { at.string() });
        // A folder that is there ends the search, and the system's reason stands.
        break;
    }
    const std::string name = folder.string();
    throw Exception(FormatMatches(texts.CannotCreate, { name, reason })
            ? Format(texts.CannotCreate, { name, reason })
            : name + ": " + reason);
}

std::optional<std::string> TRunFiles::OwnerOf(const std::filesystem::path& path) const
{
    const auto found = FOwners.find(Key(path));
    if (found == FOwners.end())
        return std::nullopt;
    return found->second;
}

void TRunFiles::Claim(const std::filesystem::path& path, std::string owner)
{
    FOwners.emplace(Key(path), std::move(owner));
}

// The worker gets its own copy of the flush function, taken before the thread starts, so a
// replacement made meanwhile does not touch it.
void FlushRunFiles(const std::filesystem::path& target, const std::function<void()>& whileWaiting)
{
    // The future of std::async waits for its thread when it goes, so a throwing `whileWaiting`
    // still leaves only after the sync.
    std::future<void> sync
        = std::async(std::launch::async, [flush = RunFilesFlush(), target] { flush(target); });
    if (whileWaiting)
        while (sync.wait_for(std::chrono::milliseconds(25)) != std::future_status::ready)
            whileWaiting();
    // Raises here what the flush threw on the worker thread.
    sync.get();
}

TFileSystemFlush ReplaceFileSystemFlush(TFileSystemFlush flush)
{
    return std::exchange(RunFilesFlush(), std::move(flush));
}

} // namespace kit
