#pragma once

#include "appcore/project/framework.h"
#include "appcore/project/registered_item_list.h"

#include <string>
#include <string_view>

// The frameworks installed on the machine, read once at start-up from their registrations
// and owned until shut-down.
class PFrameworkManager {
public:
    // Under HKEY_LOCAL_MACHINE; one subkey per framework with the string values "Path" and
    // "FileName" (both needed) and "IconFileName".
    static constexpr std::string_view FrameworksKey = "\\Software\\MORVANE SOFTWARE\\MORVANE\\Frameworks";

    // Adds every registered framework that reads, logging each one loaded or failed.
    // Frameworks loaded before stay.
    void LoadFrameworks();

    int GetAvailableFrameworkCount() const { return FFrameworks.GetCount(); }
    // Raises the list-index error out of range.
    PFramework* GetAvailableFrameworkAt(int index) const { return FFrameworks.GetAt(index); }
    // The first framework whose Name is exactly the text; nil if none.
    PFramework* FindFramework(std::string_view name) const { return FFrameworks.Find(name); }
    // The framework an import names: by its Name (as the list answers it), else by the key it is
    // registered under (as the import dialog gives it); nil if none.
    PFramework* FindImportedFramework(std::string_view name) const
    {
        PFramework* framework = FFrameworks.Find(name);
        return framework ? framework : FFrameworks.FindByRegistryName(name);
    }

    // Reads one framework from its description file (full paths); true when it was kept.
    bool AddFramework(const std::string& registryName, const std::string& path,
        const std::string& iconFileName, const std::string& fileName);

private:
    PRegisteredItemList<PFramework> FFrameworks;
};

// The program's one framework manager; nil before CreateGlobalFrameworkManager and after
// FreeGlobalFrameworkManager.
PFrameworkManager* GlobalFrameworkManager();
// Answers the existing one when it was made already.
PFrameworkManager& CreateGlobalFrameworkManager();
void FreeGlobalFrameworkManager();
