#pragma once

#include "nls/messages/message_table.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PAddIn;
class PAddInHost;

// Turns the add-in registrations into live add-ins at the first activation of the main window:
// one PAddIn per subkey of AddIns, in the order the registry lists them, connected when active,
// with their menu entries built into `host`. Owns the add-ins; freeing the manager frees them
// from the last to the first, which finalises the active ones and writes IsActive back.
//
// One faulty add-in never stops the others: a registration that lacks a value, an object that
// cannot be created, a library that does not load and a menu file that cannot be used are
// logged, and that add-in is left out.
class PAddInManager {
public:
    explicit PAddInManager(PAddInHost& host);
    ~PAddInManager();
    PAddInManager(const PAddInManager&) = delete;
    PAddInManager& operator=(const PAddInManager&) = delete;

    // Loads the add-ins, then builds their menus. Call once.
    void Initialize();

    int GetAddInCount() const { return static_cast<int>(FAddIns.size()); }
    // Null for an index out of range.
    PAddIn* GetAddInAt(int index) const;

    void Log(const std::string& text) const;
    void LogFormat(TMessageKey key, std::initializer_list<FormatArg> args) const;

    std::function<void(const std::string& text)> OnLog;

private:
    void LoadAddIns();
    void LoadAddIn(const std::string& keyName);
    void ConfigureAddInMenus();

    PAddInHost& FHost;
    std::vector<std::unique_ptr<PAddIn>> FAddIns;
};
