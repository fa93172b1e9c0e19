#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

// A regular file open for reading a piece at a time. Only regular files are opened (a
// pipe or a device in the file's place is refused, never waited for or read without end),
// and never more than `maxBytes` bytes are read. Failures raise EInOutError naming the file.
class TFileReader {
public:
    TFileReader(const std::filesystem::path& path, std::uintmax_t maxBytes);
    ~TFileReader();
    TFileReader(const TFileReader&) = delete;
    TFileReader& operator=(const TFileReader&) = delete;

    // The size when the file was opened.
    std::uintmax_t Size() const { return FSize; }
    // Up to `length` bytes; 0 at the end of the file.
    size_t Read(char* buffer, size_t length);

private:
    std::filesystem::path FPath;
    int FFd = -1;
    std::uintmax_t FSize = 0;
    std::uintmax_t FMaxBytes;
    std::uintmax_t FRead = 0;
};
