#pragma once

#include "addins/kit/parse/parse_poll.h"
#include "platform/files/file_reader.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace kit {

// A source file's bytes, as ReadFileBytes reads them (a regular file of at most `maxBytes`,
// else EInOutError), a block at a time with the poll stepped between blocks: the first touch
// of tens of megabytes of memory takes long on some machines, and the window is served the
// while. Header only, as the poll.
inline std::string ReadSourceFile(
    const std::filesystem::path& path, std::uintmax_t maxBytes, TParsePoll& poll)
{
    TFileReader reader(path, maxBytes);
    std::string bytes;
    bytes.reserve(static_cast<size_t>(reader.Size()));
    constexpr size_t Block = 1u << 16;
    char buffer[Block];
    while (const size_t count = reader.Read(buffer, Block)) {
        bytes.append(buffer, count);
        // A block is worth about as much reading as a thousand tokens.
        poll.Steps(1024);
    }
    return bytes;
}

} // namespace kit
