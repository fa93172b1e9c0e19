/*
 * Brings one registered add-in into the main window and takes it out again. Load comes first: it
 * fills the fields from the registry and calls Connect, and LoadMenuFile then builds the menu
 * items from those fields. FMenuItems ties the rest together: MenuClick finds the chosen item in
 * it, SetActive shows or hides its items, and FreeMenuItems takes them apart. A click runs from
 * the item's triggered signal through its record to a script, to the add-in's object, or to both.
 */
#include "shell/addins/add_in.h"

#include "framework/core/html_help.h"
#include "platform/files/paths.h"
#include "platform/qt/controls/dx_bar_group.h"
#include "platform/qt/images/image_list.h"
#include "platform/registry/registry.h"
#include "platform/rtl/strings.h"
#include "platform/ui/document_opener.h"
#include "platform/ui/message_port.h"
#include "shell/addins/add_in_call.h"
#include "shell/addins/add_in_exceptions.h"
#include "shell/addins/add_in_host.h"
#include "shell/addins/add_in_icon.h"
#include "shell/addins/add_in_menu_file.h"
#include "shell/addins/menu_link.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <system_error>

namespace {

QString Q(std::string_view text)
{
    // The length is passed because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool IsTrueText(std::string_view text)
{
    // Letter case does not matter, but other spellings such as "1" or "on" count as false, and so
    // does an empty text.
    const std::string lower = LowerCase(text);
    return lower == "true" || lower == "yes";
}

// The add-in's subkey below AddIns.
std::string SubkeyPath(std::string_view keyName)
{
    return std::string(PAddIn::AddInsKey) + "\\" + std::string(keyName);
}

} // namespace

PAddIn::PAddIn(PAddInHost& host)
    : FHost(host)
{
}

PAddIn::~PAddIn()
{
    // Connect is not called here: the derived part is already gone, and a pure virtual call could
    // not reach it. Letting go of the object is up to the derived class.
    FIcon = QIcon();
    WriteIsActive();
    FreeMenuItems();
}

QAction* PAddIn::GetMenuItemAt(int index) const
{
    if (index < 0 || index >= GetMenuItemCount()) {
        return nullptr;
    }
    // Null is possible for a valid index too, since the QPointer empties itself when the item is
    // destroyed elsewhere.
    return FMenuItems[static_cast<size_t>(index)].Item.data();
}

void PAddIn::Log(const std::string& text) const
{
    // Without a receiver the text is dropped, so OnLog must be set before Load if the messages of
    // Load are to be seen.
    if (OnLog) {
        OnLog(text);
    }
}

void PAddIn::LogFormat(TMessageKey key, std::initializer_list<FormatArg> args) const
{
    Log(FormatMessageText(key, args));
}

std::string PAddIn::InstalledFile(std::string_view name) const
{
    // An add-in's folder is absolute; a relative one is taken beside the program, never in
    // the current folder.
    const std::filesystem::path dir = ResolveProgramFile(FInstalledDir);
    return ResolvePath(dir, name).string();
}

// ---- registration ---------------------------------------------------------------------------

void PAddIn::Load(const std::string& keyName)
{
    // Set before anything can fail, so the add-in can be named even when Load raises. The subkey
    // name serves as the add-in's name until an AddInName value replaces it.
    FKeyName = keyName;
    FAddInName = keyName;
    TRegistry registry(HKEY_LOCAL_MACHINE);
    if (!registry.OpenKey(SubkeyPath(keyName), false)) {
        throw EAddInLoadingValuesException(MessageText(TMessageKey::ERR_ADDIN_ITEM_REGKEY));
    }
    ReadRegistryValues(registry, registry.GetValueNames());
    LoadAddInIcon();
    try {
        registry.CloseKey();
    } catch (const Exception& error) {
        // "False" written for a missing IsActive could not be saved; the add-in loads anyway.
        Log(error.Message());
    }
    // Runs last, when the registry values are in place. An inactive add-in gets Connect(false)
    // here, so an override must accept "off" without an earlier "on". If Connect raises, FIsActive
    // keeps the value read and the destructor writes that one back.
    Connect(FIsActive);
}

std::string PAddIn::ReadValue(
    TRegistry& key, const std::vector<std::string>& valueNames, std::string_view name)
{
    // Callers cannot tell a missing value from an empty one; ReadRegistryValues counts on this to
    // apply its defaults to both.
    const bool present = std::any_of(valueNames.begin(), valueNames.end(),
        [name](const std::string& each) { return SameText(each, name); });
    if (!present) {
        return {};
    }
    try {
        return key.ReadString(name);
    } catch (const Exception&) {
        return {};
    }
}

void PAddIn::ReadRegistryValues(TRegistry& key, const std::vector<std::string>& valueNames)
{
    auto read = [&](std::string_view name) { return ReadValue(key, valueNames, name); };
    // Must precede DisplayName, which falls back on it. For a subkey "Demo" with AddInName
    // "Charts" and no DisplayName, both names become "Charts"; without either value both are
    // "Demo".
    if (std::string name = read("AddInName"); !name.empty()) {
        FAddInName = std::move(name);
    }
    FDisplayName = read("DisplayName");
    if (FDisplayName.empty()) {
        FDisplayName = FAddInName;
    }
    FCompany = read("Company");
    FCopyright = read("Copyright");
    FVersion = read("Version");
    FHelpFile = read("HelpFile");
    FIconFile = read("IconFile");
    FCOMObj = read("COMObj");
    const std::string active = read("IsActive");
    // Only an empty value is filled in here. Another text stays in the registry until
    // WriteIsActive replaces it: "yes" then becomes "True", and "maybe", which reads as false,
    // becomes "False".
    if (active.empty()) {
        key.WriteString("IsActive", "False");
    }
    FIsActive = IsTrueText(active);
}

void PAddIn::LoadAddInIcon()
{
    if (!FIconFile.empty()) {
        // The leading :: picks the free function; without it the name would find this member,
        // which takes no argument.
        FIcon = ::LoadAddInIcon(InstalledFile(FIconFile));
    }
    std::error_code error;
    // Clearing the name keeps AddHelpMenuItem from making an item for a file that is not there.
    // With the error code, a failed check does not raise but counts as missing.
    if (!FHelpFile.empty() && !std::filesystem::exists(InstalledFile(FHelpFile), error)) {
        FHelpFile.clear();
    }
}

void PAddIn::WriteIsActive() const
{
    // No key name means that Load never ran, so there is no subkey to write to.
    if (FKeyName.empty()) {
        return;
    }
    try {
        TRegistry registry(HKEY_LOCAL_MACHINE);
        // An add-in uninstalled meanwhile gets no key back.
        if (registry.OpenKey(SubkeyPath(FKeyName), false)) {
            registry.WriteString("IsActive", FIsActive ? "True" : "False");
            registry.CloseKey();
        }
    } catch (const std::exception& error) {
        // Written as the add-in goes (its destructor): nothing may leave here.
        Log(error.what());
    }
}

// ---- switching --------------------------------------------------------------------------------

void PAddIn::SetActive(bool on)
{
    if (on == FIsActive) {
        return;
    }
    try {
        // Connect goes first because it may refuse by raising; the state and the menus change only
        // once it has succeeded.
        Connect(on);
        FIsActive = on;
        SetMenuItemsVisible(on);
        LogFormat(on ? TMessageKey::MSG_ADDIN_ACTIVATED : TMessageKey::MSG_ADDIN_DEACTIVATED, { FAddInName });
    } catch (const Exception& error) {
        LogFormat(TMessageKey::ERR_ADDIN_MENU_CONFIG_FAILED, { FAddInName, error.Message() });
    }
}

void PAddIn::SetMenuItemsVisible(bool on)
{
    // Separators have records of their own and so vanish with the entries. Hidden items stay in
    // the menus, which lets a later switch show them again without a rebuild.
    for (const TMenuItem& record : FMenuItems) {
        if (record.Item) {
            record.Item->setVisible(on);
        }
    }
}

// ---- choosing an entry ----------------------------------------------------------------------

void PAddIn::MenuClick(QAction* sender)
{
    // A null sender is ruled out explicitly: it would otherwise equal the emptied pointer of an
    // item that has been destroyed.
    const auto record = std::find_if(FMenuItems.begin(), FMenuItems.end(),
        [sender](const TMenuItem& each) { return sender && each.Item == sender; });
    if (record == FMenuItems.end()) {
        return;
    }
    const int actionID = record->Tag;
    // The desktop opens the file with its application; no shell ever reads the text.
    if (!record->Script.empty() && !OpenDocument(InstalledFile(record->Script))) {
        LogFormat(TMessageKey::ERR_ADDIN_SCRIPT_EXECUTION, { record->Script });
    }
    // A script that failed to open does not hold the action back. With an ID of 0 or below the
    // entry does no more than open its script.
    if (actionID > 0) {
        SendMenuAction(actionID);
    }
}

void PAddIn::SendMenuAction(int actionID)
{
    ComPtr<MORVANE::IMorvaneAddIn> target = GetMenuActionTarget();
    if (!target) {
        return;
    }
    // The call may run a message loop in which the add-in is switched off or freed: the
    // reference is held for the call, and nothing of the add-in is touched after it unless
    // it still exists.
    const std::weak_ptr<bool> alive = FAlive;
    const HRESULT result = CallAddIn([&] { return target->DoMenuAction(actionID); });
    // Released by hand, before any member is touched again, because Release also runs the add-in's
    // own code and may throw.
    ReleaseAddInObject(target);
    // FAlive belongs to this object, so the weak pointer expires when the add-in is freed. Any
    // result but S_OK is logged, S_FALSE included.
    if (result != S_OK && !alive.expired()) {
        LogFormat(TMessageKey::ERR_ADDIN_COMOBJ_MSG_SENDING, { FCOMObj });
    }
}

void PAddIn::ShowHelp()
{
    const std::string path = InstalledFile(FHelpFile);
    std::error_code error;
    // Load checked the file just once; it may have been removed since.
    if (FHelpFile.empty() || !std::filesystem::exists(path, error)) {
        ShowErrorBox(FormatMessageText(TMessageKey::ERR_FILE_NOT_FOUND, { FHelpFile }));
        return;
    }
    const std::string ext = LowerCase(ExtractFileExt(FHelpFile));
    if (ext == ".chm") {
        ShowHelpFile(path);
    } else if (ext == ".htm" || ext == ".html") {
        if (!OpenDocument(path)) {
            ShowErrorBox(FormatMessageText(TMessageKey::ERR_ADDIN_HELPFILE_CANNOT_OPEN, { FHelpFile }));
        }
    } else if (ext == ".hlp") {
        // No viewer of that old format exists here.
        ShowErrorBox(FormatMessageText(TMessageKey::ERR_ADDIN_HELPFILE_CANNOT_OPEN, { FHelpFile }));
    } else {
        ShowErrorBox(FormatMessageText(TMessageKey::ERR_ADDIN_HELPFILE_INVALID, { FHelpFile }));
    }
}

// ---- menus --------------------------------------------------------------------------------------

void PAddIn::LoadMenuFile()
{
    // Reading comes before building, so a file refused here leaves no items behind. Call this once
    // per add-in: a second call would append a second set to FMenuItems.
    const TAddInMenuFile file = ReadAddInMenuFile(InstalledFile(FMenuFile), FMenuFile);
    BuildMainMenu(file);
    BuildPopupMenus(file);
    AddHelpMenuItem();
    // New actions start out visible, so those of an inactive add-in are hidden here, after the
    // last one has been made.
    SetMenuItemsVisible(FIsActive);
    if (FIsActive) {
        LogFormat(TMessageKey::MSG_ADDIN_MENU_CONFIGURED, { FAddInName });
    }
}

void PAddIn::BuildMainMenu(const TAddInMenuFile& file)
{
    for (const TAddInMenuEntry& entry : file.MainItems) {
        if (IsNewTopMenuBase(entry.Base)) {
            AddTopMenu(entry);
            continue;
        }
        QMenu* menu = FHost.GetMenu(BaseMenuName(entry.Base));
        // An entry whose menu the host does not have lands in ToolsMenu; if that is missing too,
        // the entry is left out.
        if (!menu) {
            menu = FHost.GetMenu("ToolsMenu");
        }
        if (menu) {
            AddMenuEntry(entry, menu);
        }
    }
}

void PAddIn::BuildPopupMenus(const TAddInMenuFile& file)
{
    // Each copy has its own action and record. A BOTH entry with two children makes 2 x 3 = 6
    // items, separators not counted.
    const struct {
        const char* Popup;
        const char* Location;
    } passes[] = { { "ModelExplorerPopupMenu", "EXPLORER" }, { "DiagramEditorPopupMenu", "DIAGRAM" } };
    for (const auto& pass : passes) {
        QMenu* popup = FHost.GetMenu(pass.Popup);
        for (const TAddInMenuEntry& entry : file.PopupItems) {
            // One copy in each popup for BOTH. The reader has taken the POPUPITEM children as
            // the entry's children already.
            if (popup && (entry.Location == pass.Location || entry.Location == "BOTH")) {
                AddMenuEntry(entry, popup);
            }
        }
    }
}

void PAddIn::AddMenuEntry(const TAddInMenuEntry& entry, QWidget* parent)
{
    // A null answer means an entry without a sub-menu, which ends the recursion.
    if (QMenu* subMenu = MakeEntryItem(entry, parent, entry.BeginGroup)) {
        for (const TAddInMenuEntry& child : entry.Children) {
            AddMenuEntry(child, subMenu);
        }
    }
}

void PAddIn::AddTopMenu(const TAddInMenuEntry& entry)
{
    QMenuBar* bar = FHost.GetMainMenuBar();
    if (!bar) {
        return;
    }
    // BeginGroup of the entry is not used on the bar.
    QMenu* subMenu = MakeEntryItem(entry, bar, false);
    for (const TAddInMenuEntry& child : entry.Children) {
        AddMenuEntry(child, subMenu);
    }
}

QMenu* PAddIn::MakeEntryItem(const TAddInMenuEntry& entry, QWidget* container, bool beginGroup)
{
    QWidget* owner = FHost.GetOwner();
    TMenuItem record;
    record.Tag = entry.ActionID;
    record.Script = entry.Script;
    if (entry.IsSubMenu()) {
        record.SubMenu = new QMenu(owner);
        record.SubMenu->setTitle(Q(entry.Caption));
        record.Item = record.SubMenu->menuAction();
    } else {
        record.Item = new QAction(Q(entry.Caption), owner);
    }
    QAction* item = record.Item.data();
    // Items start disabled. AssignAvailability enables those marked ALWAYS and hands items to
    // their group; one without a group name stays disabled.
    item->setEnabled(false);
    if (!entry.IconFile.empty()) {
        item->setIcon(::LoadAddInIcon(InstalledFile(entry.IconFile)));
    }
    QObject::connect(item, &QAction::triggered, item, [this, item] { MenuClick(item); });
    // The separator's record is stored ahead of the item's own, which keeps FMenuItems in
    // menu-building order.
    if (QAction* separator = InsertMenuLink(container, item, entry.Index, beginGroup, owner)) {
        AddSeparatorRecord(separator);
    }
    FMenuItems.push_back(std::move(record));
    // Works on the stored record, since the local one has been moved from and Group must be where
    // FreeMenuItems will look for it.
    AssignAvailability(FMenuItems.back(), entry.AvailableWhen);
    return FMenuItems.back().SubMenu.data();
}

void PAddIn::AddSeparatorRecord(QAction* separator)
{
    TMenuItem record;
    // Tag stays 0 and Script empty; the record is there for showing, hiding and freeing.
    record.Item = separator;
    FMenuItems.push_back(std::move(record));
}

void PAddIn::AssignAvailability(TMenuItem& record, const std::string& availableWhen)
{
    const std::string groupName = AvailabilityGroupName(availableWhen);
    if (groupName.empty()) {
        return;
    }
    // Enabled directly, so the item works even when the host has no such group.
    if (availableWhen == "ALWAYS") {
        record.Item->setEnabled(true);
    }
    if (TdxBarGroup* group = FHost.GetItemGroup(groupName)) {
        group->Add(record.Item);
        record.Group = group;
    }
}

void PAddIn::AddHelpMenuItem()
{
    QMenu* helpMenu = FHost.GetMenu("HelpMenu");
    if (FHelpFile.empty() || !helpMenu) {
        return;
    }
    TMenuItem record;
    record.Item
        = new QAction(Q(FormatMessageText(TMessageKey::TXT_ADDIN_HELPFILE_DISPLAYNAME, { FDisplayName })),
            FHost.GetOwner());
    QAction* item = record.Item.data();
    item->setIcon(CommandIcon("HelpContents"));
    QObject::connect(item, &QAction::triggered, item, [this] { ShowHelp(); });
    const QAction* anchor = FHost.GetItem("HelpMorvaneOnTheWeb");
    InsertMenuLink(helpMenu, item, anchor ? MenuLinkPosition(helpMenu, anchor) : -1, false, nullptr);
    FMenuItems.push_back(std::move(record));
    AssignAvailability(FMenuItems.back(), "ALWAYS");
}

void PAddIn::FreeMenuItems()
{
    // A menu's record is stored before those of its children, so going backwards takes the
    // children apart first.
    for (auto record = FMenuItems.rbegin(); record != FMenuItems.rend(); ++record) {
        QAction* item = record->Item.data();
        if (!item) {
            continue;
        }
        if (record->Group) {
            record->Group->Remove(item);
        }
        // The item outlives this call, while the add-in may be gone right after it. A late click
        // would otherwise run a lambda holding a dead this.
        item->disconnect();
        // The list is a copy, so removeAction can change the action's own list during the loop.
        for (QObject* shown : item->associatedObjects()) {
            if (auto* widget = qobject_cast<QWidget*>(shown)) {
                widget->removeAction(item);
            }
        }
        // Later, not now: the item may be the one whose click is still being delivered.
        if (record->SubMenu) {
            // The menu owns its menu action, so deleting the menu takes the item along.
            record->SubMenu->deleteLater();
        } else {
            item->deleteLater();
        }
    }
    FMenuItems.clear();
}
