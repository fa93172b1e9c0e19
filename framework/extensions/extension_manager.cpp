/*
 * Builds the list of installed profiles from the registry, tracks which of them the project
 * includes, and answers look-ups from the included ones only. The available set owns the profiles;
 * the included set holds pointers to the same objects and must be emptied before they are freed.
 * Excluding a profile also destroys its tagged values, found through the meta-model's instance
 * list, and drops the undo histories before that. The single global instance is created and freed
 * by the functions at the end.
 */
#include "framework/extensions/extension_manager.h"

#include "framework/core/log_manager.h"
#include "framework/extensions/extensible_model.h"
#include "framework/extensions/extension_exceptions.h"
#include "framework/extensions/profile.h"
#include "framework/extensions/profile_reader.h"
#include "framework/extensions/tagged_value.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "framework/undo/undo_engine.h"
#include "nls/messages/message_table.h"
#include "platform/files/paths.h"
#include "platform/registry/registry.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <filesystem>
#include <vector>

MORVANE_DEFINE_CLASS_NO_FACTORY(PExtensionManager, PObject)

namespace {

namespace fs = std::filesystem;

// The comparison uses the profile's current name. If the registry key is "A" and the file names
// the profile "B", only "B" finds it.
PProfile* FindProfile(const POrderedSet& profiles, std::string_view name)
{
    for (PObject* object : profiles)
        if (auto* profile = static_cast<PProfile*>(object); profile->GetName() == name)
            return profile;
    return nullptr;
}

// Every tagged value alive, in instance-list order.
std::vector<PTaggedValue*> AllTaggedValues()
{
    std::vector<PTaggedValue*> values;
    // Without a meta-model or the class there is nothing to list and the result is empty. The
    // result is a separate vector, so callers can free values while they walk it.
    const PMetaModel* model = GlobalMetaModel();
    const PMetaClass* metaClass = model ? model->FindMetaClass("TaggedValue") : nullptr;
    if (!metaClass)
        return values;
    const int count = metaClass->GetInclusiveInstanceCount();
    values.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        if (auto* value = dynamic_cast<PTaggedValue*>(metaClass->GetInclusiveInstanceAt(i)))
            values.push_back(value);
    return values;
}

std::string WithName(TMessageKey key, std::string_view name)
{
    return MessageText(key) + " (" + std::string(name) + ")";
}

// The profile file read into a new profile; nil when it is missing or cannot be read.
PProfile* LoadProfileFile(const std::string& name, const fs::path& folder, const fs::path& file,
    const fs::path& icon, bool autoInclude)
{
    // With an error code the test answers false instead of throwing for a path it cannot examine.
    // The caller catches registry errors only, so a file system exception would stop the whole
    // load.
    std::error_code error;
    if (!fs::is_regular_file(file, error))
        return nullptr;
    PObjectPtr<PProfile> profile(new PProfile);
    // The key's name is set before the read, so it remains if the file gives none.
    profile->SetName(name);
    profile->SetPath(folder.string());
    profile->SetFileName(file.string());
    profile->SetIconFile(icon.string());
    profile->SetAutoInclude(autoInclude);
    PProfileReader reader;
    // Ownership is given up only after a successful read; otherwise the smart pointer destroys the
    // partly filled profile.
    return reader.ReadProfile(*profile) ? profile.release() : nullptr;
}

} // namespace

PExtensionManager::PExtensionManager() = default;

PExtensionManager::~PExtensionManager()
{
    FreeAvailableProfiles();
}

void PExtensionManager::FreeAvailableProfiles()
{
    // The included set points at the same objects without owning them, so it is emptied before
    // they are freed.
    FIncludedProfiles.Clear();
    for (int i = FAvailableProfiles.GetCount() - 1; i >= 0; --i) {
        PObject* profile = FAvailableProfiles.GetAt(i);
        // The entry leaves the set before its object is freed, so the set never holds a dangling
        // pointer.
        FAvailableProfiles.Delete(i);
        FreeObject(profile);
    }
}

void PExtensionManager::LoadProfiles()
{
    // The included profiles are only ever looked up by name, so a reload keeps them.
    std::vector<std::string> included;
    // Names are copied as strings because the profile objects themselves are about to be
    // destroyed.
    for (PObject* profile : FIncludedProfiles)
        included.push_back(static_cast<PProfile*>(profile)->GetName());
    FreeAvailableProfiles();

    TRegistry registry(HKEY_LOCAL_MACHINE);
    if (registry.OpenKeyReadOnly(ProfilesKey))
        for (const std::string& keyName : registry.GetKeyNames())
            LoadProfileKey(registry, keyName);
    registry.CloseKey();

    // The former order of inclusion is kept, which matters to FindFirstStereotype. A name that did
    // not load again drops out silently.
    for (const std::string& name : included)
        if (PProfile* profile = FindAvailableProfile(name))
            FIncludedProfiles.Add(profile);
}

void PExtensionManager::LoadProfileKey(TRegistry& registry, const std::string& keyName)
{
    // The path is given in full from the root, because the same registry object is reopened for
    // one subkey after another.
    if (!registry.OpenKeyReadOnly(std::string(ProfilesKey) + "\\" + keyName))
        return;
    PProfile* profile = nullptr;
    try {
        // These two values are required; the icon and the automatic inclusion are read without
        // such a check.
        if (!registry.ValueExists("Path") || !registry.ValueExists("FileName"))
            return;
        // A relative folder is taken beside the program, never in the current directory.
        const fs::path folder = ResolvePath(ProgramDir(), registry.ReadString("Path"));
        // The file is resolved against the profile's folder: with "Ext" and "a.xml" it is a.xml in
        // the Ext folder beside the program.
        const fs::path file = ResolvePath(folder, registry.ReadString("FileName"));
        const std::string iconName = registry.ReadString("IconFileName");
        // Appending an empty name leaves the folder with a trailing separator, which stands for
        // having no icon.
        const fs::path icon = iconName.empty() ? folder / "" : ResolvePath(folder, iconName);
        // Only the word "true" counts, in upper or lower case: "TRUE" includes the profile, "1" or
        // "yes" does not.
        const bool autoInclude = LowerCase(registry.ReadString("AutoInclude")) == "true";
        profile = LoadProfileFile(keyName, folder, file, icon, autoInclude);
    } catch (const ERegistryException& error) {
        // One badly registered profile must not keep the others from loading.
        GlobalLogManager().Log(
            FormatMessageText(TMessageKey::ERR_PROFILE_LOAD_FAILED, { keyName }) + " " + error.Message());
        return;
    }
    if (profile) {
        // From here the manager owns the profile and frees it in FreeAvailableProfiles.
        FAvailableProfiles.Add(profile);
        GlobalLogManager().Log(FormatMessageText(TMessageKey::MSG_PROFILE_LOADED, { keyName }));
    } else
        GlobalLogManager().Log(FormatMessageText(TMessageKey::ERR_PROFILE_LOAD_FAILED, { keyName }));
}

PProfile* PExtensionManager::GetAvailableProfileAt(int index) const
{
    return static_cast<PProfile*>(FAvailableProfiles.GetAt(index));
}

PProfile* PExtensionManager::GetIncludedProfileAt(int index) const
{
    return static_cast<PProfile*>(FIncludedProfiles.GetAt(index));
}

PProfile* PExtensionManager::FindAvailableProfile(std::string_view name) const
{
    return FindProfile(FAvailableProfiles, name);
}

PProfile* PExtensionManager::FindIncludedProfile(std::string_view name) const
{
    return FindProfile(FIncludedProfiles, name);
}

void PExtensionManager::IncludeProfile(std::string_view name)
{
    PProfile* profile = FindAvailableProfile(name);
    if (!profile)
        throw EProfileNotFound(WithName(TMessageKey::MSG_PROFILE_NOT_FOUND, name));
    // Only a profile from the available set gets in here, which keeps the included ones a subset
    // of it.
    FIncludedProfiles.Add(profile);
}

bool PExtensionManager::CanExcludeProfile(const PProfile* profile) const
{
    // No profile means nothing stands in the way of excluding it.
    if (!profile)
        return true;
    // A value that is attached to no element cannot block the exclusion, so it is passed over.
    for (const PTaggedValue* value : AllTaggedValues())
        if (value->GetProfileName() == profile->GetName() && value->GetTaggedModel()
            && value->GetTaggedModel()->IsReadOnly())
            return false;
    return true;
}

void PExtensionManager::DestroyTaggedValues(std::string_view profileName)
{
    auto ofProfile = [&](const PTaggedValue* value) { return value->GetProfileName() == profileName; };
    std::vector<PTaggedValue*> values = AllTaggedValues();
    // This early return spares the undo histories when the profile has no tagged values.
    if (std::none_of(values.begin(), values.end(), ofProfile))
        return;
    // Commands in a history may hold these values (a deleted element keeps its own until its
    // command goes, a memento lists them): undoing past their end would touch freed memory.
    // The histories go first; freeing their commands may free some of the values, so the
    // values are collected again.
    PEngine::DiscardEveryHistory();
    values = AllTaggedValues();
    // The walk uses the collected copy, so freeing a value does not shift the ones still to come.
    for (auto it = values.rbegin(); it != values.rend(); ++it)
        if ((*it)->GetProfileName() == profileName) {
            (*it)->Disconnect();
            FreeObject(*it);
        }
}

void PExtensionManager::ExcludeProfile(std::string_view name)
{
    // The search covers the available profiles, so one that is installed but not included is
    // accepted and its tagged values are destroyed as well.
    PProfile* profile = FindAvailableProfile(name);
    if (!profile)
        throw EProfileNotFound(WithName(TMessageKey::MSG_PROFILE_NOT_FOUND, name));
    // Both refusals come before the first change, so an exception leaves values, histories and
    // inclusion as they were.
    if (!CanExcludeProfile(profile))
        throw ECannotExcludeProfile(WithName(TMessageKey::MSG_PROFILE_CANNOT_EXCLUDE, name));
    DestroyTaggedValues(name);
    FIncludedProfiles.Remove(profile);
}

void PExtensionManager::ExcludeAllProfiles()
{
    // The name passed is a view into the profile itself. It stays valid throughout because
    // exclusion only takes the profile out of the included set and does not free it.
    for (int i = FIncludedProfiles.GetCount() - 1; i >= 0; --i)
        ExcludeProfile(static_cast<PProfile*>(FIncludedProfiles.GetAt(i))->GetName());
}

void PExtensionManager::ExcludeAllProfilesOnClose()
{
    for (int i = FIncludedProfiles.GetCount() - 1; i >= 0; --i) {
        auto* profile = static_cast<PProfile*>(FIncludedProfiles.GetAt(i));
        // The question is asked here because ExcludeProfile would raise on a refusal and end the
        // loop with profiles still included.
        if (CanExcludeProfile(profile))
            DestroyTaggedValues(profile->GetName());
        FIncludedProfiles.Remove(profile);
    }
}

PStereotype* PExtensionManager::FindStereotype(
    std::string_view profile, std::string_view name, std::string_view baseClass) const
{
    // A profile that is installed but not included gives nil, just like an unknown one.
    const PProfile* included = FindIncludedProfile(profile);
    return included ? included->FindStereotype(name, baseClass) : nullptr;
}

PStereotype* PExtensionManager::FindFirstStereotype(std::string_view name, std::string_view baseClass) const
{
    // Inclusion order decides: if A was included before B and both have a match, A's stereotype is
    // returned.
    for (PObject* profile : FIncludedProfiles)
        if (PStereotype* stereotype = static_cast<PProfile*>(profile)->FindStereotype(name, baseClass))
            return stereotype;
    return nullptr;
}

PTagDefinition* PExtensionManager::FindTagDefinition(
    std::string_view profile, std::string_view set, std::string_view name) const
{
    const PProfile* included = FindIncludedProfile(profile);
    return included ? included->FindTagDefinition(set, name) : nullptr;
}

PTagDefinitionSet* PExtensionManager::FindTagDefinitionSet(
    std::string_view profile, std::string_view set) const
{
    const PProfile* included = FindIncludedProfile(profile);
    return included ? included->FindTagDefinitionSet(set) : nullptr;
}

namespace {

// Returns a reference to the static pointer, so the functions below can assign it as well as read
// it.
PExtensionManager*& GlobalManager()
{
    static PExtensionManager* manager = nullptr;
    return manager;
}

} // namespace

PExtensionManager* GlobalExtensionManager()
{
    return GlobalManager();
}

PExtensionManager& CreateGlobalExtensionManager()
{
    if (!GlobalManager())
        GlobalManager() = new PExtensionManager;
    return *GlobalManager();
}

void FreeGlobalExtensionManager()
{
    PExtensionManager* manager = GlobalManager();
    // The global is cleared before the object is freed, so code that runs during the destruction
    // gets nil and not a half-destroyed manager.
    GlobalManager() = nullptr;
    FreeObject(manager);
}
