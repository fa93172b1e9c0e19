#pragma once

#include <cstdint>
#include <string>

class PDiagram;
class PElement;
class PElementListSelector;
class PElementSelector;
class PModel;
struct VARIANT;

// What the application object's automation face needs of the user interface: the main
// window, the working area's editors, the model explorer, the information panel, the menus
// and the option store. The program installs one; each member it does not offer (and every
// member while none is installed) raises an error naming what is missing, which reaches the
// client as a failure with that text, unless the member says otherwise.
class TAutomationHost {
public:
    virtual ~TAutomationHost() = default;

    virtual bool IsMainWindowVisible() const;
    virtual void SetMainWindowVisible(bool visible);
    // The window handle of the program's application window.
    virtual int32_t GetHandle() const;
    // Closes the main window as its own close command does.
    virtual void Exit();
    // `value` is empty on entry.
    virtual void GetOptionValue(const std::string& schemaID, const std::string& key, VARIANT* value);
    virtual void SetGeneralEditMenuEnabled(bool enabled);
    virtual void OpenDiagram(PDiagram& diagram);
    virtual void CloseDiagram(PDiagram& diagram);
    virtual void CloseActiveDiagram();
    virtual void CloseAllDiagrams();
    // After a project was opened; nothing without a working area.
    virtual void OpenDefaultDiagrams();
    // After the documents' states were read again from their files: the question about files
    // changed on disk, the window's document states and the edit menu. Nothing without a window.
    virtual void DocumentsUpdated();
    virtual int GetOpenedDiagramCount() const;
    // Null past the end.
    virtual PDiagram* GetOpenedDiagramAt(int index) const;
    // Only while the main window and its browser pane are visible.
    virtual void SelectInModelExplorer(PModel& model);
    virtual void ClearAllMessages();
    virtual void ClearMessages(int kind);
    virtual void AddMessageItem(int kind, const std::string& text, PElement* link);
    virtual void NavigateWeb(const std::string& url);
    // The program's single element pickers, shared with the user interface's own uses.
    virtual PElementSelector& GetElementSelector();
    virtual PElementListSelector& GetElementListSelector();
};

// The installed host; a host that offers nothing when none is installed. Not owned.
TAutomationHost& AutomationHost();
// A picker a client's call would run while the main window is hidden waits for nobody: refused,
// saying so with its title (empty: the pickers' own) and how a user could answer.
void RefusePickerWhileHidden(const std::string& title);
void SetAutomationHost(TAutomationHost* host);
