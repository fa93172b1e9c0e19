#pragma once

#include <functional>
#include <string>
#include <vector>

class PMain;
class POptionDepository;
class TMainForm;
enum class TStartMode;

// The program's side of the component layer: the registrations of the automation server that
// "-RegServer" writes and "-UnregServer" removes, and the automation server's part in the
// program's life. The program installs both before it runs (the automation layer sits above
// the shell).
class TComServer {
public:
    // Writes (true) or removes (false) one registration; raises on failure.
    using TRegistration = std::function<void(bool install)>;

    // Each step may be empty.
    struct TServing {
        // After the units have started: the wrapper classes are registered.
        std::function<void()> Initialize;
        // Before the message loop: the class factory and the connections for clients. Answers
        // whether clients are served; a program started for automation that serves nobody ends.
        std::function<bool(PMain& main, TMainForm& mainForm, POptionDepository& options, TStartMode mode)>
            Start;
        // After the message loop, while the forms still exist.
        std::function<void()> Stop;
        // Before the units end.
        std::function<void()> Finalize;
        // The clients that would fail were the program to end now: those connected that hold
        // objects of it, but for one whose own Exit closed the window.
        std::function<int()> ClientCount;
        // The program goes on for those clients and ends, asking nothing more, once the last of
        // them has let go.
        std::function<void()> EndWithLastClient;
    };

    static void AddRegistration(TRegistration registration);
    // Every registration in order; the first failure raises.
    static void RegisterServer();
    static void UnregisterServer();
    // A normal start refreshes the registrations; a failure is ignored.
    static void RefreshRegistration();

    static void SetServing(TServing serving);
    static void InitializeServing();
    static bool StartServing(PMain& main, TMainForm& mainForm, POptionDepository& options, TStartMode mode);
    static void StopServing();
    // The main window has closed while on the screen, and no other window is left. Without
    // clients the program ends (`quit`). While clients still hold objects the user is asked
    // first, in a box of its own (QUERY_END_WITH_AUTOMATION_CLIENTS, Yes and No): Yes ends it,
    // No keeps it running for them until the last has let go. Called again while the question
    // is up (its own box closing), it does nothing.
    static void LastWindowClosed(const std::function<void()>& quit);
    static void FinalizeServing();

private:
    static std::vector<TRegistration>& Registrations();
    static TServing& Serving();
    static bool& Asking();
};
