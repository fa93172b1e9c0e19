#pragma once

#include "appcore/project/approach.h"
#include "appcore/project/registered_item_list.h"

#include <string>
#include <string_view>

// The approaches installed on the machine, read once at start-up from their registrations
// and owned until shut-down.
class PApproachManager {
public:
    // Under HKEY_LOCAL_MACHINE; one subkey per approach with the string values "Path" and
    // "FileName" (both needed) and "IconFileName".
    static constexpr std::string_view ApproachesKey = "\\Software\\MORVANE SOFTWARE\\MORVANE\\Approaches";

    // Adds every registered approach that reads, logging each one loaded or failed.
    // Approaches loaded before stay.
    void LoadApproaches();

    int GetAvailableApproachCount() const { return FApproaches.GetCount(); }
    // Raises the list-index error out of range.
    PApproach* GetAvailableApproachAt(int index) const { return FApproaches.GetAt(index); }
    // The first approach whose Name is exactly the text; nil if none.
    PApproach* FindApproach(std::string_view name) const { return FApproaches.Find(name); }

    // Reads one approach from its description file (full paths); true when it was kept.
    bool AddApproach(const std::string& registryName, const std::string& path,
        const std::string& iconFileName, const std::string& fileName);

private:
    PRegisteredItemList<PApproach> FApproaches;
};

// The program's one approach manager; nil before CreateGlobalApproachManager and after
// FreeGlobalApproachManager.
PApproachManager* GlobalApproachManager();
// Answers the existing one when it was made already.
PApproachManager& CreateGlobalApproachManager();
void FreeGlobalApproachManager();
