#pragma once

#include "nls/control_localisers.h"

#include <filesystem>
#include <memory>
#include <string_view>

class QObject;
class TMessageTexts;
class TNLSManager;

namespace kit {

// An add-in's own localisation: a language manager of its own (nothing is shared with the
// program), in read mode over the add-in's language file ("KESTRUM.LNG") in the folder of the
// add-in's library, with the control classes of its deliverable registered (and the wizard
// pages, for the code engineering add-ins). The message table is read once from section
// "Strings"; each form applies the file to itself when it is made (section = the form's
// objectName). A missing file or key leaves the built-in texts.
class TAddInLanguage {
public:
    TAddInLanguage(TNLSDeliverable deliverable, std::string_view fileName);
    // The file in another folder than the library's (tests).
    TAddInLanguage(
        TNLSDeliverable deliverable, std::string_view fileName, const std::filesystem::path& folder);
    ~TAddInLanguage();
    TAddInLanguage(const TAddInLanguage&) = delete;
    TAddInLanguage& operator=(const TAddInLanguage&) = delete;

    const std::filesystem::path& GetLanguageFile() const { return FLanguageFile; }
    TNLSManager& GetManager() const { return *FManager; }

    // Every text of the catalogue, in its order, from section "Strings".
    void LoadMessages(TMessageTexts& catalogue) const;
    // The language file applied to a form and what it holds.
    void Localize(QObject* form) const;

private:
    std::unique_ptr<TNLSManager> FManager;
    std::filesystem::path FLanguageFile;
};

} // namespace kit
