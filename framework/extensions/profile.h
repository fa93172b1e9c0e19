#pragma once

#include "framework/core/name_index.h"
#include "framework/core/object.h"

#include <string>
#include <string_view>

class PDataType;
class PStereotype;
class PTagDefinition;
class PTagDefinitionSet;

// An installed package of UML extensions, read once from its file and read-only after.
// Owns its stereotypes, tag definition sets and data types, in file order.
class PProfile : public PObject {
    MORVANE_DECLARE_CLASS_REFERENCE(PProfile)
public:
    PProfile();

    // The registry key's name until the file's own NAME replaces it.
    const std::string& GetName() const { return FName; }
    void SetName(std::string name) { FName = std::move(name); }
    const std::string& GetDisplayName() const { return FDisplayName; }
    void SetDisplayName(std::string name) { FDisplayName = std::move(name); }
    // The profile's folder.
    const std::string& GetPath() const { return FPath; }
    void SetPath(std::string path) { FPath = std::move(path); }
    // The full name of the profile file.
    const std::string& GetFileName() const { return FFileName; }
    void SetFileName(std::string fileName) { FFileName = std::move(fileName); }
    // The full name of the profile's icon file (the folder itself when it has none).
    const std::string& GetIconFile() const { return FIconFile; }
    void SetIconFile(std::string iconFile) { FIconFile = std::move(iconFile); }
    const std::string& GetDescription() const { return FDescription; }
    void SetDescription(std::string description) { FDescription = std::move(description); }
    // Included in every new project.
    bool GetAutoInclude() const { return FAutoInclude; }
    void SetAutoInclude(bool autoInclude) { FAutoInclude = autoInclude; }

    // Indexes are 0-based; nil out of range.
    int GetStereotypeCount() const { return FStereotypes.GetCount(); }
    PStereotype* GetStereotypeAt(int index) const { return FStereotypes.GetAt(index); }
    int GetTagDefinitionSetCount() const { return FTagDefinitionSets.GetCount(); }
    PTagDefinitionSet* GetTagDefinitionSetAt(int index) const { return FTagDefinitionSets.GetAt(index); }
    int GetDataTypeCount() const { return FDataTypes.GetCount(); }
    PDataType* GetDataTypeAt(int index) const { return FDataTypes.GetAt(index); }

    // Take the item over and link it back to this profile.
    PStereotype* AddStereotype(PObjectPtr<PStereotype> stereotype);
    PTagDefinitionSet* AddTagDefinitionSet(PObjectPtr<PTagDefinitionSet> set);
    PDataType* AddDataType(PObjectPtr<PDataType> dataType);

    // Exact names; nil if none.
    PTagDefinitionSet* FindTagDefinitionSet(std::string_view name) const
    {
        return FTagDefinitionSets.Find(name);
    }
    PTagDefinition* FindTagDefinition(std::string_view setName, std::string_view name) const;
    PDataType* FindDataType(std::string_view name) const { return FDataTypes.Find(name); }
    // The first stereotype of that name that, for a non-empty base class, applies to it.
    // A base class that is no meta class raises EMetaClassifierNotExist.
    PStereotype* FindStereotype(std::string_view name, std::string_view baseClass = {}) const;

protected:
    ~PProfile() override;

private:
    // Frees the contents: stereotypes, then sets, then data types, each the last first.
    void Clear();

    std::string FName;
    std::string FDisplayName;
    std::string FPath;
    std::string FFileName;
    std::string FIconFile;
    std::string FDescription;
    bool FAutoInclude = false;
    PNameIndex<PStereotype, PObjectPtr<PStereotype>> FStereotypes;
    PNameIndex<PTagDefinitionSet, PObjectPtr<PTagDefinitionSet>> FTagDefinitionSets;
    PNameIndex<PDataType, PObjectPtr<PDataType>> FDataTypes;
};
