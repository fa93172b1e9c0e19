#pragma once

#include "automation/server/automation_host.h"

#include <cstdint>

class PMain;
class POptionDepository;
class TMainForm;

// What the application object's automation face reaches of the program's window: the main
// window's visibility, handle and close, the working area's editors, the model explorer, the
// information panel's messages and web page, the inspector's element pickers, the edit menu's
// state and the option store.
class TMainFormAutomationHost : public TAutomationHost {
public:
    TMainFormAutomationHost(PMain& main, TMainForm& mainForm, POptionDepository& options)
        : FMain(main)
        , FMainForm(mainForm)
        , FOptions(options)
    {
    }

    bool IsMainWindowVisible() const override;
    void SetMainWindowVisible(bool visible) override;
    int32_t GetHandle() const override;
    void Exit() override;
    void GetOptionValue(const std::string& schemaID, const std::string& key, VARIANT* value) override;
    void SetGeneralEditMenuEnabled(bool enabled) override;
    void OpenDiagram(PDiagram& diagram) override;
    void CloseDiagram(PDiagram& diagram) override;
    void CloseActiveDiagram() override;
    void CloseAllDiagrams() override;
    void OpenDefaultDiagrams() override;
    void DocumentsUpdated() override;
    int GetOpenedDiagramCount() const override;
    PDiagram* GetOpenedDiagramAt(int index) const override;
    void SelectInModelExplorer(PModel& model) override;
    void ClearAllMessages() override;
    void ClearMessages(int kind) override;
    void AddMessageItem(int kind, const std::string& text, PElement* link) override;
    void NavigateWeb(const std::string& url) override;
    PElementSelector& GetElementSelector() override;
    PElementListSelector& GetElementListSelector() override;

    // While the close a client's Exit posted runs, that client (the caller its requests are
    // served as); 0 otherwise.
    uint64_t GetExitCaller() const { return FExitCaller; }

private:
    PMain& FMain;
    TMainForm& FMainForm;
    POptionDepository& FOptions;
    uint64_t FExitCaller = 0;
};
