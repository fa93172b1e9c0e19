/*
 * Fills the program's list of frameworks from the registry and holds the one global manager.
 * LoadFrameworks sends each registration through AddFramework, which gives the list a callback
 * that reads the description file and decides whether the framework is kept.
 */
#include "appcore/project/framework_manager.h"

#include "appcore/project/description_file.h"
#include "appcore/project/framework_reader.h"
#include "nls/messages/message_table.h"

namespace {

PFrameworkManager* TheFrameworkManager = nullptr;

} // namespace

void PFrameworkManager::LoadFrameworks()
{
    LoadRegisteredItems(FrameworksKey, TMessageKey::MSG_FRAMEWORK_LOADED,
        TMessageKey::ERR_FRAMEWORK_LOAD_FAILED,
        [this](const std::string& registryName, const std::string& path, const std::string& iconFileName,
            const std::string& fileName) {
            return AddFramework(registryName, path, iconFileName, fileName);
        });
}

bool PFrameworkManager::AddFramework(const std::string& registryName, const std::string& path,
    const std::string& iconFileName, const std::string& fileName)
{
    // The reader holds no state, so a fresh one for each framework is enough.
    return FFrameworks.AddRead(registryName, path, iconFileName, fileName,
        [](PFramework& framework) { return PFrameworkReader().ReadFrameworkFile(framework); });
}

PFrameworkManager* GlobalFrameworkManager()
{
    return TheFrameworkManager;
}

PFrameworkManager& CreateGlobalFrameworkManager()
{
    if (!TheFrameworkManager)
        TheFrameworkManager = new PFrameworkManager;
    return *TheFrameworkManager;
}

void FreeGlobalFrameworkManager()
{
    // Pointers to its frameworks end with the manager. Clearing the variable lets a later create
    // make a new one.
    delete TheFrameworkManager;
    TheFrameworkManager = nullptr;
}
