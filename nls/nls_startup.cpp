/*
 * Prepares the shared language manager at start-up and localises forms through it.
 * InitializeMessageTable calls InitializeNLS itself, so either may be called first.
 */
#include "nls/nls_startup.h"

#include "nls/control_localisers.h"
#include "nls/message_catalogue_loader.h"
#include "platform/files/paths.h"

void InitializeNLS()
{
    // The static's initialiser does the work, so it runs once; if it throws, the next call tries
    // again.
    static const bool done = [] {
        RegisterStandardControlClasses(NLSManager());
        return true;
    }();
    (void)done;
}

void InitializeMessageTable()
{
    static const bool done = [] {
        InitializeNLS(); // the standard classes come first in the registry
        TNLSManager& manager = NLSManager();
        manager.ResetWriteMode();
        RegisterMorvaneControlClasses(manager);
        LoadMessageTable(manager, ResolveProgramFile("NLS\\STRS.LNG"));
        return true;
    }();
    (void)done;
}

void LocalizeForm(QObject* form, std::string_view languageFile, const TNLSClassList& exclusions)
{
    TNLSManager& manager = NLSManager();
    // The manager is shared, so this file stays its current one after the form is done.
    manager.SetLanguageFile(ResolveProgramFile(languageFile));
    manager.LocalizeComponent(form, exclusions);
}
