// Any bytes as a project file and three unit files (split at "--8<--" lines; the project
// lists them as "Units\U1.mvu" and so on): the project opens, or the open fails and leaves
// nothing behind. A project that opens saves under another name and opens again from what
// it saved, and closing it leaves no element alive.

#include "appcore/fuzz/project_fuzz_support.h"
#include "appcore/project/project_manager.h"
#include "platform/fuzz/fuzz_files.h"
#include "platform/rtl/exceptions.h"

#include <cstdio>
#include <cstdlib>

namespace fs = std::filesystem;

namespace {

bool Open(PProjectManager& manager, const fs::path& file)
{
    try {
        manager.OpenProject(file.string());
        return manager.GetProject() != nullptr;
    } catch (const Exception&) {
        return false; // a clear failure is a right answer to a bad file
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StartFuzzedProgram();
    const std::vector<std::string_view> parts = SplitFuzzInput(FuzzBytes(data, size), 4);
    const char* const names[] = { "Project.mvj", "Units/U1.mvu", "Units/U2.mvu", "Units/U3.mvu" };
    fs::remove_all(FuzzFolder() / "project");
    for (size_t i = 0; i < parts.size(); ++i)
        WriteFuzzFile(fs::path("project") / names[i], parts[i]);

    PProjectManager manager;
    manager.SetBackupEnabled(false);
    if (!Open(manager, FuzzFolder() / "project" / names[0])) {
        RequireNothingAlive("after a failed open");
        return 0;
    }
    const fs::path saved = FuzzFolder() / "project" / "Saved.mvj";
    const bool wasSaved = manager.SaveProjectAs(saved.string());
    manager.CloseProject();
    RequireNothingAlive("after closing the project");
    if (!wasSaved)
        return 0;
    if (!Open(manager, saved)) {
        std::fprintf(stderr, "a saved project does not open again\n");
        std::abort();
    }
    manager.CloseProject();
    RequireNothingAlive("after closing the saved project");
    return 0;
}
