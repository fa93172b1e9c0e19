// Any bytes as an approach file: the approach reads or is refused, never raises, and one
// that reads builds a new project that closes leaving no element alive.

#include "appcore/fuzz/project_fuzz_support.h"
#include "appcore/project/approach_manager.h"
#include "appcore/project/framework_manager.h"
#include "appcore/project/project_manager.h"
#include "platform/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StartFuzzedProgram();
    const std::filesystem::path file = WriteFuzzFile("approaches/Fuzz.xml", FuzzBytes(data, size));
    PApproachManager approaches;
    if (!approaches.AddApproach("Fuzz", file.parent_path().string(), "", file.string()))
        return 0;
    PFrameworkManager frameworks;
    PProjectManager manager;
    manager.SetApproachManager(&approaches);
    manager.SetFrameworkManager(&frameworks);
    manager.NewProject(approaches.GetAvailableApproachAt(0)->GetName());
    manager.CloseProject();
    RequireNothingAlive("after closing a project built from the approach");
    return 0;
}
