#pragma once

#include <string>
#include <vector>

// What frameworks and approaches share: installed with the program, registered in the
// machine hive under a key of their own, and described by an XML file whose HEADER gives
// NAME, DISPLAYNAME and DESCRIPTION and whose BODY may list profiles to import.
class PRegisteredItem {
public:
    PRegisteredItem(
        std::string registryName, std::string path, std::string iconFileName, std::string fileName);
    virtual ~PRegisteredItem();
    PRegisteredItem(const PRegisteredItem&) = delete;
    PRegisteredItem& operator=(const PRegisteredItem&) = delete;

    // The identifier: the registry name until the description file's NAME replaces it.
    const std::string& GetName() const { return FName; }
    void SetName(std::string name) { FName = std::move(name); }
    // The name of the registry key; the New Project dialog remembers approaches by it.
    const std::string& GetRegistryName() const { return FRegistryName; }
    const std::string& GetDisplayName() const { return FDisplayName; }
    void SetDisplayName(std::string name) { FDisplayName = std::move(name); }
    const std::string& GetDescription() const { return FDescription; }
    void SetDescription(std::string description) { FDescription = std::move(description); }
    // The registered folder, as a full path.
    const std::string& GetPath() const { return FPath; }
    // Full paths; the icon's is the folder with a trailing separator when none is registered.
    const std::string& GetFileName() const { return FFileName; }
    const std::string& GetIconFileName() const { return FIconFileName; }
    // In file order.
    const std::vector<std::string>& GetProfileNames() const { return FProfileNames; }
    void SetProfileNames(std::vector<std::string> names) { FProfileNames = std::move(names); }

private:
    std::string FName;
    std::string FRegistryName;
    std::string FDisplayName;
    std::string FDescription;
    std::string FPath;
    std::string FFileName;
    std::string FIconFileName;
    std::vector<std::string> FProfileNames;
};
