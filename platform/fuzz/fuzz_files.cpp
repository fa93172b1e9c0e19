/*
 * Turns a fuzz input into text views and writes such views to files. The folder is named after the
 * process id, so fuzz processes running side by side do not overwrite each other's files. The
 * views point into the caller's buffer and copy nothing, so that buffer must outlive them.
 */
#include "platform/fuzz/fuzz_files.h"

#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

std::string_view FuzzBytes(const uint8_t* data, size_t size)
{
    return { reinterpret_cast<const char*>(data), size };
}

const fs::path& FuzzFolder()
{
    static const fs::path folder = [] {
        std::error_code error;
        const fs::path base
            = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path made = base / ("morvane-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(made);
        return made;
    }();
    return folder;
}

// Plainly, not atomically: the fuzz targets write the same few files many times a second.
fs::path WriteFuzzFile(const fs::path& relative, std::string_view bytes)
{
    const fs::path path = FuzzFolder() / relative;
    fs::create_directories(path.parent_path());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot write " + path.string());
    // One write may take fewer bytes than asked, so the loop drops what was taken and goes on with
    // the rest.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written <= 0) {
            ::close(fd);
            throw std::runtime_error("cannot write " + path.string());
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    ::close(fd);
    return path;
}

std::vector<std::string_view> SplitFuzzInput(std::string_view input, size_t count)
{
    static constexpr std::string_view Separator = "--8<--\n";
    std::vector<std::string_view> parts;
    // A separator counts only at the start of a line: "a\n--8<--\nb" with a count of 3 gives "a\n"
    // and "b", while "x--8<--\n" stays whole. Adding 1 on the left, not subtracting it on the
    // right, keeps a count of 0 from wrapping round.
    while (parts.size() + 1 < count) {
        size_t at = input.find(Separator);
        while (at != std::string_view::npos && at > 0 && input[at - 1] != '\n')
            at = input.find(Separator, at + 1);
        if (at == std::string_view::npos)
            break;
        parts.push_back(input.substr(0, at));
        input.remove_prefix(at + Separator.size());
    }
    if (count > 0)
        parts.push_back(input);
    return parts;
}
