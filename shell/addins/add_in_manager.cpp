#include "shell/addins/add_in_manager.h"

#include "platform/registry/registry.h"
#include "platform/rtl/strings.h"
#include "shell/addins/add_in.h"
#include "shell/addins/add_in_exceptions.h"
#include "shell/addins/frame_window_add_in.h"
#include "shell/addins/morvane_add_in.h"

namespace {

// Whether the subkey registers a frame-window add-in; a subkey that cannot be read, or an
// IsFrameWindow that is no text, registers an ordinary one.
bool IsFrameWindowAddIn(const std::string& keyName)
{
    try {
        TRegistry registry(HKEY_LOCAL_MACHINE);
        if (!registry.OpenKeyReadOnly(std::string(PAddIn::AddInsKey) + "\\" + keyName)
            || !registry.ValueExists("IsFrameWindow")) {
            return false;
        }
        const std::string value = LowerCase(Trim(registry.ReadString("IsFrameWindow")));
        return value == "true" || value == "yes";
    } catch (const Exception&) {
        return false;
    }
}

// A subkey that holds nothing but IsActive registers nothing: it is what the program wrote
// back for an add-in whose installed registration has gone since. It is taken away where the
// program wrote it, and never loaded, so a removed add-in does not fail every later start.
bool IsLeftOverOfRemovedAddIn(const std::string& keyName)
{
    try {
        TRegistry registry(HKEY_LOCAL_MACHINE);
        const std::string path = std::string(PAddIn::AddInsKey) + "\\" + keyName;
        if (!registry.OpenKeyReadOnly(path) || registry.HasSubKeys()) {
            return false;
        }
        const std::vector<std::string> values = registry.GetValueNames();
        if (values.size() != 1 || !SameText(values.front(), "IsActive")) {
            return false;
        }
        registry.CloseKey();
        registry.DeleteWrittenKey(path);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

} // namespace

PAddInManager::PAddInManager(PAddInHost& host)
    : FHost(host)
{
}

PAddInManager::~PAddInManager()
{
    while (!FAddIns.empty()) {
        FAddIns.pop_back();
    }
}

PAddIn* PAddInManager::GetAddInAt(int index) const
{
    if (index < 0 || index >= GetAddInCount()) {
        return nullptr;
    }
    return FAddIns[static_cast<size_t>(index)].get();
}

void PAddInManager::Log(const std::string& text) const
{
    if (OnLog) {
        OnLog(text);
    }
}

void PAddInManager::LogFormat(TMessageKey key, std::initializer_list<FormatArg> args) const
{
    Log(FormatMessageText(key, args));
}

void PAddInManager::Initialize()
{
    LoadAddIns();
    ConfigureAddInMenus();
}

void PAddInManager::LoadAddIns()
{
    std::vector<std::string> names;
    try {
        TRegistry registry(HKEY_LOCAL_MACHINE);
        if (!registry.OpenKeyReadOnly(PAddIn::AddInsKey)) {
            LogFormat(TMessageKey::ERR_ADDIN_REGKEY, {});
            return;
        }
        names = registry.GetKeyNames();
    } catch (const Exception&) {
        LogFormat(TMessageKey::ERR_ADDIN_REGKEY, {});
        return;
    }
    for (const std::string& name : names) {
        if (!IsLeftOverOfRemovedAddIn(name)) {
            LoadAddIn(name);
        }
    }
}

void PAddInManager::LoadAddIn(const std::string& keyName)
{
    std::unique_ptr<PAddIn> addIn;
    if (IsFrameWindowAddIn(keyName)) {
        addIn = std::make_unique<PFrameWindowAddIn>(FHost);
    } else {
        addIn = std::make_unique<PMorvaneAddIn>(FHost);
    }
    addIn->OnLog = [this](const std::string& text) { Log(text); };
    try {
        addIn->Load(keyName);
    } catch (const Exception& error) {
        // Not only the add-in's own failures: a registry that cannot be read leaves this one
        // out as well, and the others load.
        LogFormat(TMessageKey::ERR_ADDIN_LOAD_FAILED, { keyName, error.Message() });
        return;
    }
    FAddIns.push_back(std::move(addIn));
    LogFormat(TMessageKey::MSG_ADDIN_LOADED, { keyName });
}

void PAddInManager::ConfigureAddInMenus()
{
    for (size_t index = 0; index < FAddIns.size();) {
        PAddIn& addIn = *FAddIns[index];
        try {
            addIn.LoadMenuFile();
            ++index;
        } catch (const Exception& error) {
            LogFormat(TMessageKey::ERR_ADDIN_MENU_CONFIG_FAILED, { addIn.GetAddInName(), error.Message() });
            // Freeing finalises an active add-in, writes IsActive back and takes away the
            // items already made.
            FAddIns.erase(FAddIns.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
}
