#pragma once

#include "automation/generated/sdk/morvane_add_in.h"
#include "nls/messages/message_table.h"
#include "platform/mcom/com_ptr.h"

#include <QIcon>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PAddInHost;
class QAction;
class QMenu;
class QWidget;
class TRegistry;
class TdxBarGroup;
struct TAddInMenuEntry;
struct TAddInMenuFile;

// One registered add-in: its registry values, its menu entries in the main window, and whether
// it is active. PMorvaneAddIn and PFrameWindowAddIn add the object that does the work, which
// Connect makes and lets go of.
//
// It owns the menu items it made (main menu, context menus, Help menu) and its icon; freeing
// it writes IsActive back ("True" or "False") and takes its items out of the menus.
class PAddIn {
public:
    // The key that lists the add-ins, one subkey each, in the machine's hive.
    static constexpr std::string_view AddInsKey = "\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\AddIns";

    explicit PAddIn(PAddInHost& host);
    virtual ~PAddIn();
    PAddIn(const PAddIn&) = delete;
    PAddIn& operator=(const PAddIn&) = delete;

    // Reads subkey `keyName` of AddIns and, when active, connects the add-in's object. Raises
    // EAddInLoadingValuesException with the reason.
    void Load(const std::string& keyName);
    // Builds the entries of the menu file into the main window, shown when active. Raises
    // EAddInMenuFileInvalidException; the caller then frees the add-in with what was built.
    virtual void LoadMenuFile();
    // Switches the add-in on or off. A failed switch is logged and keeps the old state.
    void SetActive(bool on);
    // One of its entries was chosen: the entry's script is opened first, then its action ID
    // (when above 0) goes to the add-in's object.
    void MenuClick(QAction* sender);
    // The Help item was chosen: the help file by its kind, or an error box.
    void ShowHelp();

    const std::string& GetKeyName() const { return FKeyName; }
    const std::string& GetAddInName() const { return FAddInName; }
    const std::string& GetDisplayName() const { return FDisplayName; }
    const std::string& GetCompany() const { return FCompany; }
    const std::string& GetCopyright() const { return FCopyright; }
    const std::string& GetVersion() const { return FVersion; }
    const std::string& GetCOMObj() const { return FCOMObj; }
    const std::string& GetInstalledDir() const { return FInstalledDir; }
    const std::string& GetMenuFile() const { return FMenuFile; }
    const std::string& GetHelpFile() const { return FHelpFile; }
    const std::string& GetIconFile() const { return FIconFile; }
    bool IsActive() const { return FIsActive; }
    // Null when the add-in has none.
    const QIcon& GetIcon() const { return FIcon; }
    // The items made for the entries (separators included), in the order they were made.
    int GetMenuItemCount() const { return static_cast<int>(FMenuItems.size()); }
    QAction* GetMenuItemAt(int index) const;

    // Set by the manager to its own Log.
    std::function<void(const std::string& text)> OnLog;

protected:
    // Reads the values the add-in needs from its open subkey; `valueNames` are those present.
    virtual void ReadRegistryValues(TRegistry& key, const std::vector<std::string>& valueNames);
    // Makes (on) or lets go of (off) the add-in's object. Raises EAddInLoadingValuesException
    // when it cannot be made; the add-in then keeps its state.
    virtual void Connect(bool on) = 0;
    // The object that receives action IDs; empty for none.
    virtual ComPtr<MORVANE::IMorvaneAddIn> GetMenuActionTarget() const = 0;
    // The value as text when present and a text; "" otherwise.
    static std::string ReadValue(
        TRegistry& key, const std::vector<std::string>& valueNames, std::string_view name);
    // A file named by a value: relative names are taken in InstalledDir.
    std::string InstalledFile(std::string_view name) const;
    void Log(const std::string& text) const;
    void LogFormat(TMessageKey key, std::initializer_list<FormatArg> args) const;
    PAddInHost& GetHost() const { return FHost; }

    void SetInstalledDir(std::string dir) { FInstalledDir = std::move(dir); }
    void SetMenuFile(std::string file) { FMenuFile = std::move(file); }

private:
    struct TMenuItem {
        QPointer<QAction> Item;
        // For a sub-menu, the menu it opens (Item is its menu action).
        QPointer<QMenu> SubMenu;
        QPointer<TdxBarGroup> Group;
        int Tag = 0;
        std::string Script;
    };

    void LoadAddInIcon();
    void BuildMainMenu(const TAddInMenuFile& file);
    void BuildPopupMenus(const TAddInMenuFile& file);
    void AddMenuEntry(const TAddInMenuEntry& entry, QWidget* parent);
    void AddTopMenu(const TAddInMenuEntry& entry);
    // The item of one entry, with its sub-menu when it has children, placed in `container`;
    // answers that sub-menu or null.
    QMenu* MakeEntryItem(const TAddInMenuEntry& entry, QWidget* container, bool beginGroup);
    void AssignAvailability(TMenuItem& record, const std::string& availableWhen);
    void AddSeparatorRecord(QAction* separator);
    void AddHelpMenuItem();
    void SetMenuItemsVisible(bool on);
    void FreeMenuItems();
    void WriteIsActive() const;
    void SendMenuAction(int actionID);

    PAddInHost& FHost;
    std::string FKeyName;
    std::string FAddInName;
    std::string FDisplayName;
    std::string FCompany;
    std::string FCopyright;
    std::string FVersion;
    std::string FCOMObj;
    std::string FInstalledDir;
    std::string FMenuFile;
    std::string FHelpFile;
    std::string FIconFile;
    bool FIsActive = false;
    QIcon FIcon;
    std::vector<TMenuItem> FMenuItems;
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};
