/*
 * Passes what add-ins ask for on to the main form, which it holds by reference, so the form must
 * outlive this object.
 */
#include "shell/main/main_form_add_in_host.h"

#include "shell/main/main_form.h"

QWidget* TMainFormAddInHost::GetOwner()
{
    return &FForm;
}

QMenu* TMainFormAddInHost::GetMenu(std::string_view name)
{
    // A string_view does not turn into a std::string by itself, hence the explicit copy.
    return FForm.Menu(std::string(name));
}

QMenuBar* TMainFormAddInHost::GetMainMenuBar()
{
    return FForm.GetMainMenuBar();
}

QAction* TMainFormAddInHost::GetItem(std::string_view name)
{
    return FForm.Item(std::string(name));
}

TdxBarGroup* TMainFormAddInHost::GetItemGroup(std::string_view name)
{
    return FForm.ItemGroup(std::string(name));
}

QTabWidget* TMainFormAddInHost::GetPanePageControl(TFrameWindowPlace place)
{
    switch (place) {
    case TFrameWindowPlace::Browser:
        return FForm.PanelPageControl(TMainForm::apBrowser);
    case TFrameWindowPlace::Inspector:
        return FForm.PanelPageControl(TMainForm::apInspector);
    case TFrameWindowPlace::Information:
        return FForm.PanelPageControl(TMainForm::apInformation);
    // None leads to the null result below, so callers must be ready for null.
    case TFrameWindowPlace::None:
        break;
    }
    return nullptr;
}
