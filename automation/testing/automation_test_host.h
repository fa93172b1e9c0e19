#pragma once

#include "automation/generated/sdk/diagram.h"
#include "automation/generated/sdk/morvane_application.h"
#include "automation/generated/sdk/uml_project.h"
#include "platform/mcom/com_ptr.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The program without its window, in this process: the model's services, the application
// object with its event publisher, and the automation server with the class factory of
// MorvaneApplication in the running class table, holding a new empty project. Tests of add-ins
// drive the real model through the real interfaces with it, as an add-in loaded into the
// program does; nothing of the program's own classes shows in this header.
//
// - One host at a time in a process; it lives on the thread that made it (the apartment).
// - Every registry hive reads a fresh folder of its own while the host lives: drop-ins
//   written into GetRegistryDir()/machine.d/ are seen by the lookups that follow.
// - The application's events reach the event publisher's subscribers as the window publishes
//   them.
// - What needs the window answers as in a program without one: Handle is 0, the option store,
//   the working area and the element pickers fail with a message saying so. The information
//   panel's message list is kept for the test (GetMessageItems).
// - Failures of the helpers below raise EOleException (or EOleSysError) with the program's
//   message, so a test that does not expect them fails with that text.
class TAutomationTestHost {
public:
    TAutomationTestHost();
    // Closes the open project unasked and stops everything in reverse order; application
    // objects still held by the test must be released before.
    ~TAutomationTestHost();
    TAutomationTestHost(const TAutomationTestHost&) = delete;
    TAutomationTestHost& operator=(const TAutomationTestHost&) = delete;

    // A new application object, made by class ID through the running class table as an
    // add-in binds the program that loaded it.
    ComPtr<MORVANE::IMorvaneApplication> NewApplication() const;
    // The open project, through a new application object.
    ComPtr<MORVANE::IUMLProject> GetProject() const;
    // Opens the project file in place of the open one (IProjectManager.OpenProject).
    ComPtr<MORVANE::IUMLProject> OpenProject(const std::filesystem::path& file) const;

    // Runs `calls` as the program serves a client of another process (numbered from 1): the
    // changes and group brackets they make are that client's, not the program's own, as when
    // a script changes the model while an add-in's group is open.
    void AsClient(int client, const std::function<void()>& calls) const;

    // Makes `diagram` the active diagram, as opening it in the working area would (null: none),
    // for tests of commands that work on the active diagram.
    void SetActiveDiagram(MORVANE::IDiagram* diagram) const;

    // What the window does before the open project closes (it may ask about saving): false
    // keeps the project. Null, as without a window: the project closes unasked.
    void SetProjectCloseQuery(std::function<bool()> canClose) const;

    // The information panel's messages (IMorvaneApplication.AddMessageItem), oldest first,
    // with the path name of the model element each links to ("" for none or a view).
    struct TMessageItem {
        int Kind;
        std::string Text;
        std::string LinkPathname;
    };
    const std::vector<TMessageItem>& GetMessageItems() const;

    // The lines the program logged (IMorvaneApplication.Log among them), each time-stamped as
    // the output panel shows it, oldest first; TakeLog empties the list.
    const std::vector<std::string>& GetLog() const;
    std::vector<std::string> TakeLog();

    const std::filesystem::path& GetRegistryDir() const;
    // Reads the installed profiles again, as the program does when its window first shows:
    // for tests that registered profiles by drop-ins in GetRegistryDir()/machine.d/.
    void LoadProfiles() const;
    // Reads the installed approaches again, for tests that registered approaches by drop-ins.
    void LoadApproaches() const;

private:
    struct TState;
    std::unique_ptr<TState> F;
};
