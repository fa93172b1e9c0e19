#pragma once

#include "automation/server/automation_host.h"

class POptionDepository;
class TMainForm;

// What the application object's automation face reaches of the program's window: the main
// window's visibility, handle and close, and the option store. The working area, the
// explorer's selection, the information panel, the menu state and the clipboard commands are
// not part of the window yet and answer as the base does.
class TMainFormAutomationHost : public TAutomationHost {
public:
    TMainFormAutomationHost(TMainForm& mainForm, POptionDepository& options)
        : FMainForm(mainForm)
        , FOptions(options)
    {
    }

    bool IsMainWindowVisible() const override;
    void SetMainWindowVisible(bool visible) override;
    int32_t GetHandle() const override;
    void Exit() override;
    void GetOptionValue(const std::string& schemaID, const std::string& key, VARIANT* value) override;

private:
    TMainForm& FMainForm;
    POptionDepository& FOptions;
};
