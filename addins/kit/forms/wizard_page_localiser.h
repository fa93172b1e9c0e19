#pragma once

class TNLSManager;

namespace kit {

// The wizard pages as the language files know them ("TKWizardInteriorPage"): each page's hint
// and its header's title and subtitle, under the page's name
// ("SelectRootElemPage.Header.Title.Text"). Registered by the add-ins whose forms are wizards.
void RegisterWizardPageClass(TNLSManager& manager);

} // namespace kit
