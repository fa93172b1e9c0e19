/*
 * Reads and writes three texts of a wizard page through one shared path: ReadPage and WritePage
 * differ only in the flag they hand to PageTexts, so both directions use the same keys.
 */
#include "addins/kit/forms/wizard_page_localiser.h"

#include "addins/kit/forms/kit_wizard.h"
#include "nls/control_properties.h"
#include "nls/nls_manager.h"
#include "nls/nls_property_helpers.h"

namespace kit {

namespace {

bool IsWizardPage(const QObject& object)
{
    return dynamic_cast<const TWizardPage*>(&object) != nullptr;
}

// The current text is the default: a key the file lacks leaves the page's own text.
template <class Apply>
void Text(
    TNLSValues& values, TWizardPage& page, const char* key, const QString& current, bool write, Apply apply)
{
    // Writing stores the page's present text and returns before apply, so the page itself is not
    // changed.
    if (write) {
        WriteTextProperty(values, &page, key, current.toStdString());
        return;
    }
    std::string text;
    ReadTextProperty(values, &page, key, text, current.toStdString());
    apply(QString::fromStdString(text));
}

// The reference cast throws std::bad_cast for an object that is not a TWizardPage, the same test
// IsWizardPage makes for the registration.
void PageTexts(TNLSValues& values, QObject* component, bool write)
{
    auto& page = dynamic_cast<TWizardPage&>(*component);
    Text(values, page, "Hint", ControlHint(page), write,
        [&](const QString& text) { SetControlHint(page, text); });
    Text(values, page, "Header.Title.Text", page.GetTitle(), write,
        [&](const QString& text) { page.SetTitle(text); });
    Text(values, page, "Header.SubTitle.Text", page.GetSubtitle(), write,
        [&](const QString& text) { page.SetSubtitle(text); });
}

void ReadPage(TNLSValues& values, QObject* component)
{
    PageTexts(values, component, false);
}

void WritePage(TNLSValues& values, QObject* component)
{
    PageTexts(values, component, true);
}

} // namespace

void RegisterWizardPageClass(TNLSManager& manager)
{
    manager.RegisterComponentClass(
        TNLSComponentClass("TKWizardInteriorPage", { &QWidget::staticMetaObject }, {}, &IsWizardPage), true,
        &ReadPage, &WritePage);
}

} // namespace kit
