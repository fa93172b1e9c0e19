#include "platform/files/file_reader.h"

#include "platform/files/paths.h"
#include "platform/rtl/exceptions.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Raise(
    const char* action, const std::filesystem::path& path, const std::string& reason, int error = 0)
{
    throw EInOutError(
        std::string("Cannot ") + action + " file \"" + path.string() + "\". " + reason, path.string(), error);
}

} // namespace

TFileReader::TFileReader(const std::filesystem::path& path, std::uintmax_t maxBytes)
    : FPath(path)
    , FMaxBytes(maxBytes)
{
    CheckNoNulInFileName(path, "open");
    // Looked at before opening too: opening some devices already does something.
    struct stat st { };
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        Raise("read", path, "It is not a regular file");
    // Without blocking, so that a pipe put in the file's place cannot make us wait.
    FFd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (FFd < 0) {
        const int error = errno;
        Raise("open", path, std::strerror(error), error);
    }
    // The destructor does not run for an object whose constructor raised.
    const auto fail = [&](const std::string& reason) {
        ::close(FFd);
        Raise("read", path, reason);
    };
    if (::fstat(FFd, &st) != 0)
        fail(std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        fail("It is not a regular file");
    FSize = static_cast<std::uintmax_t>(st.st_size);
    if (FSize > FMaxBytes)
        fail("The file is too large");
}

TFileReader::~TFileReader()
{
    if (FFd >= 0)
        ::close(FFd);
}

size_t TFileReader::Read(char* buffer, size_t length)
{
    for (;;) {
        const ssize_t count = ::read(FFd, buffer, length);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            const int error = errno;
            Raise("read", FPath, std::strerror(error), error);
        }
        // A file that grows while it is read still ends at the bound.
        FRead += static_cast<std::uintmax_t>(count);
        if (FRead > FMaxBytes)
            Raise("read", FPath, "The file is too large");
        return static_cast<size_t>(count);
    }
}
