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

    TNLSManager& GetManager() const { return *FManager; }

    // Every text of the catalogue, in its order, from section "Strings".
    void LoadMessages(TMessageTexts& catalogue) const;
    // The language file applied to a form and what it holds.
    void Localize(QObject* form) const;

private:
    std::unique_ptr<TNLSManager> FManager;
    std::filesystem::path FLanguageFile;
};

// The add-in's language file applied to a form once its controls exist. Whatever fails on the
// way leaves the form's built-in captions: a form always opens.
void LocalizeOrKeep(TNLSDeliverable deliverable, std::string_view fileName, QObject* form);
// The file in another folder than the library's (tests).
void LocalizeOrKeep(TNLSDeliverable deliverable, std::string_view fileName,
    const std::filesystem::path& folder, QObject* form);

} // namespace kit

// Defines the message face that MORVANE_ADDIN_MESSAGES (addins/kit/server/add_in_messages.h)
// declares, in the add-in's namespace, over the definitions of its definition file:
//
//   constexpr TMessageDefinition kDefinitions[] = {
//   #define MORVANE_MESSAGE_FILE "addins/cpp/messages/kestrum_messages.def"
//   #include "nls/messages/message_definitions.inc"
//   };
//   MORVANE_ADDIN_MESSAGES_DEFINITIONS(Kestrum, TKestrumMessage, kDefinitions)
//
// The language file is read through a language manager of the add-in's own
// (TNLSDeliverable::<Deliverable>).
#define MORVANE_ADDIN_MESSAGES_DEFINITIONS(Deliverable, Key, Definitions)                                    \
    TMessageCatalogue<Key>& Deliverable##Messages()                                                          \
    {                                                                                                        \
        static TMessageCatalogue<Key> catalogue(Definitions);                                                \
        return catalogue;                                                                                    \
    }                                                                                                        \
    void Load##Deliverable##Messages()                                                                       \
    {                                                                                                        \
        kit::TAddInLanguage(TNLSDeliverable::Deliverable, Deliverable##LanguageFileName)                     \
            .LoadMessages(Deliverable##Messages());                                                          \
    }                                                                                                        \
    void Load##Deliverable##Messages(const std::filesystem::path& folder)                                    \
    {                                                                                                        \
        kit::TAddInLanguage(TNLSDeliverable::Deliverable, Deliverable##LanguageFileName, folder)             \
            .LoadMessages(Deliverable##Messages());                                                          \
    }
