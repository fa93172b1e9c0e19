/*
 * Makes a uniquely named folder, writes files below it and deletes the tree on destruction.
 */
#include "platform/testing/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

TempDir::TempDir()
{
    // mkdtemp replaces the X characters in place, so this must be a writable array.
    char templ[] = "/tmp/morvane-test-XXXXXX";
    if (!mkdtemp(templ))
        throw std::runtime_error("mkdtemp failed");
    FPath = templ;
}

TempDir::~TempDir()
{
    // Keeps remove_all from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(FPath, ec);
}

std::filesystem::path TempDir::Write(std::string_view relative, std::string_view content) const
{
    const std::filesystem::path path = FPath / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path;
}
