// Any bytes as a framework file and a unit file beside it (split at a "--8<--" line; the
// framework lists it as "Unit.mvu"): the framework reads or is refused, never raises, and
// one that reads imports into a new project or fails leaving nothing behind; closing the
// project leaves no element alive.

#include "appcore/fuzz/project_fuzz_support.h"
#include "appcore/project/framework_manager.h"
#include "appcore/project/project_manager.h"
#include "platform/fuzz/fuzz_files.h"
#include "platform/rtl/exceptions.h"
#include "umlmodel/generated/uml_project.h"

#include <cstdio>
#include <cstdlib>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StartFuzzedProgram();
    const std::vector<std::string_view> parts = SplitFuzzInput(FuzzBytes(data, size), 2);
    fs::remove_all(FuzzFolder() / "frameworks");
    const fs::path file = WriteFuzzFile("frameworks/Fuzz.xml", parts[0]);
    if (parts.size() > 1)
        WriteFuzzFile("frameworks/Unit.mvu", parts[1]);
    PFrameworkManager frameworks;
    if (!frameworks.AddFramework("Fuzz", file.parent_path().string(), "", file.string()))
        return 0;
    PProjectManager manager;
    manager.SetFrameworkManager(&frameworks);
    manager.NewProject("");
    const int before = LiveElementCount();
    try {
        manager.ImportFramework(manager.GetProject(), frameworks.GetAvailableFrameworkAt(0)->GetName());
    } catch (const Exception&) {
        if (LiveElementCount() != before) {
            std::fprintf(stderr, "a failed framework import left %d elements\n", LiveElementCount() - before);
            std::abort();
        }
    }
    manager.CloseProject();
    RequireNothingAlive("after closing the project");
    return 0;
}
