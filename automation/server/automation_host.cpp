/*
 * Keeps the pointer to the installed automation host and supplies the behaviour of a program
 * without a user interface. Each base method either raises an exception naming what is missing, or
 * answers with false, 0 or null or does nothing. AutomationHost falls back to such a base object,
 * so its callers need no null test.
 */
#include "automation/server/automation_host.h"

#include "nls/messages/message_table.h"
#include "platform/rtl/exceptions.h"

namespace {

// Whoever installs a host must set this back to null before destroying it, as Stop does in
// automation_program.cpp.
TAutomationHost* InstalledHost = nullptr;

// Being marked noreturn, it lets the methods that return a reference end with this call and no
// return statement.
[[noreturn]] void Unavailable(const char* what)
{
    throw Exception(std::string(what) + " is not available in this program");
}

} // namespace

bool TAutomationHost::IsMainWindowVisible() const
{
    // Makes RefusePickerWhileHidden refuse whenever no host is installed.
    return false;
}

void TAutomationHost::SetMainWindowVisible(bool)
{
    Unavailable("The main window");
}

int32_t TAutomationHost::GetHandle() const
{
    return 0;
}

void TAutomationHost::Exit()
{
    Unavailable("Closing the main window");
}

void TAutomationHost::GetOptionValue(const std::string&, const std::string&, VARIANT*)
{
    Unavailable("The option store");
}

void TAutomationHost::SetGeneralEditMenuEnabled(bool)
{
    Unavailable("The menu state");
}

void TAutomationHost::OpenDiagram(PDiagram&)
{
    Unavailable("The working area");
}

void TAutomationHost::CloseDiagram(PDiagram&)
{
    Unavailable("The working area");
}

void TAutomationHost::CloseActiveDiagram()
{
    Unavailable("The working area");
}

void TAutomationHost::CloseAllDiagrams()
{
    Unavailable("The working area");
}

void TAutomationHost::OpenDefaultDiagrams()
{
    // Without a working area there is nothing to open them in.
}

void TAutomationHost::DocumentsUpdated()
{
    // Without a window nothing shows the documents' states.
}

int TAutomationHost::GetOpenedDiagramCount() const
{
    return 0;
}

PDiagram* TAutomationHost::GetOpenedDiagramAt(int) const
{
    return nullptr;
}

void TAutomationHost::SelectInModelExplorer(PModel&)
{
    // Nothing while the main window is hidden, which it is without a user interface.
}

void TAutomationHost::ClearAllMessages()
{
    Unavailable("The information panel");
}

void TAutomationHost::ClearMessages(int)
{
    Unavailable("The information panel");
}

void TAutomationHost::AddMessageItem(int, const std::string&, PElement*)
{
    Unavailable("The information panel");
}

void TAutomationHost::NavigateWeb(const std::string&)
{
    Unavailable("The web browser");
}

PElementSelector& TAutomationHost::GetElementSelector()
{
    Unavailable("The element selector");
}

PElementListSelector& TAutomationHost::GetElementListSelector()
{
    Unavailable("The element list");
}

TAutomationHost& AutomationHost()
{
    // Built on first use and kept until the program ends, so the returned reference stays valid.
    static TAutomationHost nothing;
    return InstalledHost ? *InstalledHost : nothing;
}

void SetAutomationHost(TAutomationHost* host)
{
    InstalledHost = host;
}

void RefusePickerWhileHidden(const std::string& title)
{
    if (AutomationHost().IsMainWindowVisible())
        return;
    // An empty title is replaced by the pickers' default one. The hint on how to answer follows on
    // a line of its own.
    throw Exception(FormatMessageText(TMessageKey::ERR_QUESTION_WHILE_HIDDEN,
                        { title.empty() ? MessageText(TMessageKey::MSG_ELEMSELECTOR_DEFAULT_TITLE) : title })
        + "\r\n" + MessageText(TMessageKey::MSG_ANSWER_IN_SHOWN_WINDOW));
}
