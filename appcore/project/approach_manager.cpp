/*
 * Fills the approach list and holds the program's global manager. LoadApproaches passes the shared
 * loader a callback into AddApproach, which has PApproachReader read the approach's file.
 */
#include "appcore/project/approach_manager.h"

#include "appcore/project/approach_reader.h"
#include "appcore/project/description_file.h"
#include "nls/messages/message_table.h"

namespace {

PApproachManager* TheApproachManager = nullptr;

} // namespace

void PApproachManager::LoadApproaches()
{
    LoadRegisteredItems(ApproachesKey, TMessageKey::MSG_APPROACH_LOADED,
        TMessageKey::ERR_APPROACH_LOAD_FAILED,
        [this](const std::string& registryName, const std::string& path, const std::string& iconFileName,
            const std::string& fileName) { return AddApproach(registryName, path, iconFileName, fileName); });
}

bool PApproachManager::AddApproach(const std::string& registryName, const std::string& path,
    const std::string& iconFileName, const std::string& fileName)
{
    return FApproaches.AddRead(registryName, path, iconFileName, fileName,
        [](PApproach& approach) { return PApproachReader().ReadApproachFile(approach); });
}

PApproachManager* GlobalApproachManager()
{
    return TheApproachManager;
}

PApproachManager& CreateGlobalApproachManager()
{
    // A second call returns the existing manager, so references handed out earlier stay good.
    if (!TheApproachManager)
        TheApproachManager = new PApproachManager;
    return *TheApproachManager;
}

void FreeGlobalApproachManager()
{
    delete TheApproachManager;
    // Without the reset the getter would return a dangling pointer, and a later create would not
    // build a new manager.
    TheApproachManager = nullptr;
}
