#include "addins/kit/server/library_folder.h"

#include <dlfcn.h>
#include <filesystem>

namespace kit {

std::string GetLibraryFolder()
{
    Dl_info info {};
    // The address of this function lies in the module that holds this copy of the kit.
    if (::dladdr(reinterpret_cast<void*>(&GetLibraryFolder), &info) == 0 || !info.dli_fname)
        return {};
    std::error_code error;
    std::filesystem::path module = std::filesystem::weakly_canonical(info.dli_fname, error);
    if (error)
        module = info.dli_fname;
    return module.parent_path().string();
}

} // namespace kit
