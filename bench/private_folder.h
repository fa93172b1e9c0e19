#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// A fresh folder only this user can enter, under the temporary folder: a fixed name there
// could be a link planted by someone else that redirects the benchmark's writes.
inline std::filesystem::path MakePrivateFolder(const std::string& stem)
{
    std::string name = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
    if (!mkdtemp(name.data()))
        throw std::filesystem::filesystem_error(
            "cannot create a temporary folder", name, std::error_code(errno, std::generic_category()));
    return name;
}
