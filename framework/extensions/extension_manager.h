#pragma once

#include "framework/core/object.h"
#include "framework/core/ordered_set.h"

#include <string>
#include <string_view>

class PProfile;
class PStereotype;
class PTagDefinition;
class PTagDefinitionSet;
class PTaggedValue;
class TRegistry;

// The profiles installed on the machine (owned) and, among them, those included in the
// open project. Look-ups by model elements see only the included profiles.
class PExtensionManager : public PObject {
    MORVANE_DECLARE_CLASS_REFERENCE(PExtensionManager)
public:
    // Under HKEY_LOCAL_MACHINE; one subkey per installed profile with the values "Path",
    // "FileName", "IconFileName" and "AutoInclude".
    static constexpr std::string_view ProfilesKey = "\\Software\\MORVANE SOFTWARE\\MORVANE\\Profiles";

    PExtensionManager();

    // (Re)builds the available profiles from the registry, logging each one loaded or
    // failed. A subkey with an unreadable value or file is logged and skipped; the others
    // still load. Profiles included before stay included when they load again.
    void LoadProfiles();

    // 0-based; nil out of range.
    int GetAvailableProfileCount() const { return FAvailableProfiles.GetCount(); }
    PProfile* GetAvailableProfileAt(int index) const;
    int GetIncludedProfileCount() const { return FIncludedProfiles.GetCount(); }
    PProfile* GetIncludedProfileAt(int index) const;
    // The first profile with exactly that Name; nil if none.
    PProfile* FindAvailableProfile(std::string_view name) const;
    PProfile* FindIncludedProfile(std::string_view name) const;

    // Raises EProfileNotFound for a name no available profile has; a second inclusion
    // changes nothing.
    void IncludeProfile(std::string_view name);
    // False when a tagged value of the profile sits on a read-only element.
    bool CanExcludeProfile(const PProfile* profile) const;
    // Destroys every tagged value of the profile (not undoable) and leaves the included
    // profiles without it. Raises EProfileNotFound, or ECannotExcludeProfile with
    // nothing changed. Stereotype names that elements carry stay. When there are tagged
    // values to destroy, every undo history is discarded first (PEngine::DiscardEveryHistory),
    // since its commands may hold them.
    void ExcludeProfile(std::string_view name);
    // ExcludeProfile of every included profile, the last first; a refusal raises and ends
    // the loop (the profiles excluded before it stay excluded, the others included).
    void ExcludeAllProfiles();
    void ClearIncludedProfiles() { ExcludeAllProfiles(); }
    // For closing a project: every profile leaves the included ones, also one that cannot be
    // excluded (its tagged values are kept, and go with the project's elements).
    void ExcludeAllProfilesOnClose();

    // In the included profile of that name; nil when it is not included.
    PStereotype* FindStereotype(
        std::string_view profile, std::string_view name, std::string_view baseClass) const;
    // The first found over the included profiles in their order; nil if none.
    PStereotype* FindFirstStereotype(std::string_view name, std::string_view baseClass) const;
    PTagDefinition* FindTagDefinition(
        std::string_view profile, std::string_view set, std::string_view name) const;
    PTagDefinitionSet* FindTagDefinitionSet(std::string_view profile, std::string_view set) const;

protected:
    ~PExtensionManager() override;

private:
    void LoadProfileKey(TRegistry& registry, const std::string& keyName);
    void FreeAvailableProfiles();
    void DestroyTaggedValues(std::string_view profileName);

    POrderedSet FAvailableProfiles;
    POrderedSet FIncludedProfiles;
};

// The program's one extension manager; nil before CreateGlobalExtensionManager and after
// FreeGlobalExtensionManager.
PExtensionManager* GlobalExtensionManager();
// Answers the existing one when it was made already.
PExtensionManager& CreateGlobalExtensionManager();
void FreeGlobalExtensionManager();
