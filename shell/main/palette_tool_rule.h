#pragma once

#include <string>
#include <string_view>

// The palette's rule: one tool button down at a time (Select or a creation tool) and a lock
// that keeps a creation tool after it has been used once. Plain state, so the main form only
// mirrors it on its buttons and hands the handler name to the diagram editors' action processor.
class TPaletteToolRule {
public:
    static constexpr std::string_view SelectHandler = "SelectHandler";

    // The tool whose button is down, as the name of the action processor's handler.
    const std::string& GetActiveHandler() const { return FActiveHandler; }
    bool IsLocked() const { return FLocked; }

    // The lock button: put back up while Select is down, else toggled.
    void ClickLock();
    // A tool button, by the handler it names: Select drops the lock; a new creation tool
    // becomes active with the lock up; the active one clicked again toggles the lock.
    void ClickTool(std::string_view handler);
    // The editor finished a creation or a tool action: true when the palette went back to
    // Select (the lock was up).
    bool ToolFinished();
    // Esc released anywhere in the form: the lock goes up, the tool stays until used.
    void EscapeReleased() { FLocked = false; }
    // Select down, lock up.
    void Reset();

private:
    std::string FActiveHandler { SelectHandler };
    bool FLocked = false;
};
