/*
 * Sets up a private language manager over one add-in's file and uses it to fill a message
 * catalogue or translate a form. The constructor registers the control classes and then names the
 * file. LoadMessages sets the read mode again and Localize the file, as the manager can be changed
 * through GetManager in between. LocalizeOrKeep makes such an object for a single form and drops
 * it again.
 */
#include "addins/kit/forms/add_in_language.h"

#include "addins/kit/forms/wizard_page_localiser.h"
#include "addins/kit/server/library_folder.h"
#include "nls/message_catalogue_loader.h"
#include "nls/nls_manager.h"
#include "platform/files/paths.h"

#include <exception>

namespace kit {

TAddInLanguage::TAddInLanguage(TNLSDeliverable deliverable, std::string_view fileName)
    : TAddInLanguage(deliverable, fileName, GetLibraryFolder())
{
}

TAddInLanguage::TAddInLanguage(
    TNLSDeliverable deliverable, std::string_view fileName, const std::filesystem::path& folder)
    : FManager(std::make_unique<TNLSManager>())
    , FLanguageFile(ResolvePath(folder, fileName))
{
    RegisterDeliverableControlClasses(*FManager, deliverable);
    if (deliverable == TNLSDeliverable::Kestrum || deliverable == TNLSDeliverable::Dellaq
        || deliverable == TNLSDeliverable::Wendrel)
        RegisterWizardPageClass(*FManager);
    FManager->ResetWriteMode();
    FManager->SetLanguageFile(FLanguageFile);
}

// Defined here, where TNLSManager is complete: the header only declares it, and unique_ptr must be
// able to delete it.
TAddInLanguage::~TAddInLanguage() = default;

void TAddInLanguage::LoadMessages(TMessageTexts& catalogue) const
{
    FManager->ResetWriteMode();
    LoadMessageCatalogue(*FManager, FLanguageFile, catalogue, TBuiltInTexts::Whole);
}

void TAddInLanguage::Localize(QObject* form) const
{
    FManager->SetLanguageFile(FLanguageFile);
    FManager->LocalizeComponent(form);
}

void LocalizeOrKeep(TNLSDeliverable deliverable, std::string_view fileName, QObject* form)
{
    LocalizeOrKeep(deliverable, fileName, GetLibraryFolder(), form);
}

void LocalizeOrKeep(TNLSDeliverable deliverable, std::string_view fileName,
    const std::filesystem::path& folder, QObject* form)
{
    try {
        TAddInLanguage(deliverable, fileName, folder).Localize(form);
    } catch (const std::exception&) {
        // The built-in captions stay.
    }
}

} // namespace kit
