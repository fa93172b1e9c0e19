#pragma once

#include <string_view>

#include "nls/nls_manager.h"

// Start-up of the localisation code in the main program. Each step runs once; a
// second call does nothing.

// Registers the standard control classes with NLSManager().
void InitializeNLS();
// Read mode, the program's own control classes (after the standard ones), then every
// message text from "NLS\STRS.LNG" beside the program.
void InitializeMessageTable();

// What every form does in its constructor: sets its language file (a text such as
// "NLS\ABOUT.LNG", beside the program) and localises itself.
void LocalizeForm(QObject* form, std::string_view languageFile, const TNLSClassList& exclusions = {});
