/*
 * Carries out the extension manager's profile changes through the application object, with errors
 * handled by Guard.
 */
#include "automation/wrappers/profile_specials.h"

#include "appcore/application/morvane_application.h"

HRESULT TProfileMembers::IncludeProfile(PAutoWrapper& self, BSTR name, bool include)
{
    return self.Guard([&] {
        // The reference is unused; the call runs so that a failure it raises stops the change
        // before the application is asked.
        TargetOf<PExtensionManager>(self);
        if (include)
            AutoApplication().IncludeProfile(BstrToUtf8(name));
        else
            AutoApplication().ExcludeProfile(BstrToUtf8(name));
    });
}

HRESULT TProfileMembers::ClearIncludedProfiles(PAutoWrapper& self)
{
    return self.Guard([&] {
        // Counting down keeps the remaining indexes valid as profiles leave: three are excluded as
        // 2, 1, 0.
        const PExtensionManager& manager = TargetOf<PExtensionManager>(self);
        // A refusal ends the loop; the profiles excluded before it stay excluded.
        for (int index = manager.GetIncludedProfileCount() - 1; index >= 0; --index)
            AutoApplication().ExcludeProfile(manager.GetIncludedProfileAt(index)->GetName());
    });
}
