/*
 * Lets fuzz targets run the program without a user or an installed registry, and check for leaked
 * elements. A target calls StartFuzzedProgram first, since the counts come from the global
 * meta-model that start-up prepares, then compares counts around an import or demands zero after
 * closing.
 */
#include "appcore/fuzz/project_fuzz_support.h"

#include "diagrams/views/uml_view_unit.h"
#include "framework/core/log_manager.h"
#include "framework/declarations/framework_startup.h"
#include "framework/extensions/extension_manager.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "platform/fuzz/fuzz_files.h"
#include "platform/ui/message_port.h"
#include "umlmodel/uml_aux_unit.h"
#include "umlmodel/uml_unit.h"

#include <cstdio>
#include <cstdlib>

namespace {

class TSilentPort : public PMessagePort {
public:
    TModalResult ShowMessage(const TMessageRequest& request) override { return DefaultResultOf(request); }
};

} // namespace

void StartFuzzedProgram()
{
    // The initializer of a static local runs once, so later inputs in the same process skip the
    // start-up.
    static const bool started = [] {
        // The profile the shipped framework and approaches include is installed.
        const std::filesystem::path profiles
            = std::filesystem::path(MORVANE_SOURCE_DIR) / "data" / "profiles";
        WriteFuzzFile("registry/machine.reg",
            "MORVANE REGISTRY 1\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE "
            "SOFTWARE\\MORVANE\\Profiles\\UMLStandard]\n"
            "\"Path\"=\""
                + profiles.string() + "\"\n\"FileName\"=\"UMLStandard.xml\"\n");
        // Set before the framework starts and profiles load, so lookups from then on can find the
        // file written above.
        setenv("MORVANE_REGISTRY_DIR", (FuzzFolder() / "registry").c_str(), 1);
        // Static because SetMessagePort receives its address, which must outlive this lambda.
        static TSilentPort port;
        SetMessagePort(&port);
        InitializeFramework();
        InitializeUMLModel();
        InitializeUMLAux();
        InitializeUMLViews();
        GlobalExtensionManager()->LoadProfiles();
        GlobalLogManager().OnLog = [](PLogManager&, const std::string&) {};
        return true;
    }();
    (void)started;
}

int LiveElementCount()
{
    int count = 0;
    const PMetaModel* metaModel = GlobalMetaModel();
    for (int c = 0; c < metaModel->GetMetaClassCount(); ++c)
        count += metaModel->GetMetaClassAt(c)->GetInstanceCount();
    return count;
}

// The text completes the message, as in "3 elements alive after closing the project".
void RequireNothingAlive(const std::string& when)
{
    if (const int count = LiveElementCount(); count != 0) {
        std::fprintf(stderr, "%d elements alive %s\n", count, when.c_str());
        std::abort();
    }
}
