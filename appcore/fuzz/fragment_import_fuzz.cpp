// Any bytes as a model-fragment file, imported into a new project: the import gives a
// package or fails and leaves nothing behind. An imported package exports to a fragment
// that imports again, and closing the project leaves no element alive.

#include "appcore/fuzz/project_fuzz_support.h"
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
    const fs::path file = WriteFuzzFile("fragment/Imported.mvf", FuzzBytes(data, size));
    PProjectManager manager;
    manager.NewProject("");
    PUMLProject* project = manager.GetProject();
    const int before = LiveElementCount();
    PUMLPackage* imported = nullptr;
    try {
        imported = manager.ImportModelFragment(project, file.string());
    } catch (const Exception&) {
        if (LiveElementCount() != before) {
            std::fprintf(stderr, "a failed import left %d elements\n", LiveElementCount() - before);
            std::abort();
        }
    }
    if (imported) {
        const fs::path exported = FuzzFolder() / "fragment" / "Exported.mvf";
        manager.ExportModelFragment(imported, exported.string());
        try {
            manager.ImportModelFragment(project, exported.string());
        } catch (const Exception& error) {
            std::fprintf(stderr, "an exported fragment does not import again: %s\n", error.what());
            std::abort();
        }
    }
    manager.CloseProject();
    RequireNothingAlive("after closing the project");
    return 0;
}
