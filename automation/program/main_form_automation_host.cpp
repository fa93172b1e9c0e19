#include "automation/program/main_form_automation_host.h"

#include "appcore/options/option_depository.h"
#include "platform/mcom/ole_variant.h"
#include "shell/main/main_form.h"

#include <QTimer>

bool TMainFormAutomationHost::IsMainWindowVisible() const
{
    return FMainForm.isVisible();
}

void TMainFormAutomationHost::SetMainWindowVisible(bool visible)
{
    if (!visible) {
        FMainForm.hide();
        return;
    }
    FMainForm.show();
    // The first activation (add-ins, placement) follows, as for a window the user opened.
    FMainForm.activateWindow();
}

int32_t TMainFormAutomationHost::GetHandle() const
{
    return static_cast<int32_t>(FMainForm.winId());
}

void TMainFormAutomationHost::Exit()
{
    // After the call has returned: the close may end the program and its objects.
    QTimer::singleShot(0, &FMainForm, [form = &FMainForm] { form->close(); });
}

void TMainFormAutomationHost::GetOptionValue(
    const std::string& schemaID, const std::string& key, VARIANT* value)
{
    OleVariant option = FOptions.GetOptionValue(schemaID, key);
    *value = option.Detach();
}
