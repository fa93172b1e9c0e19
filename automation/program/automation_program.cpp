#include "automation/program/automation_program.h"

#include "automation/bridge/automation_bridge.h"
#include "automation/program/main_form_automation_host.h"
#include "automation/server/automation_server.h"
#include "automation/server/morvane_application_auto.h"
#include "framework/core/log_manager.h"
#include "platform/files/paths.h"
#include "shell/main/com_server.h"
#include "shell/main/command_line.h"
#include "shell/main/main_form.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdint>
#include <filesystem>
#include <memory>

namespace {

// A program started for automation that no client reaches in this time ends.
constexpr int FirstClientWaitMs = 60000;

std::unique_ptr<TMainFormAutomationHost> Host;
std::unique_ptr<TAutomationBridge> Bridge;
// The user, asked on closing the window, let the program go on for its clients: it ends once
// the last of them has let go, but for the one whose Exit closed the window.
bool EndingWithLastClient = false;
uint64_t EndingExcept = 0;
TMainForm* ServedForm = nullptr;

int ClientCount(uint64_t except)
{
    return Bridge ? Bridge->GetClientCount(except) : 0;
}

// Looked at from the event loop, not from where a client let go (inside a call, say). A window
// shown again meanwhile is the user's once more.
void EndIfNoClientIsLeft()
{
    QTimer::singleShot(0, [] {
        if (EndingWithLastClient && ServedForm && !ServedForm->isVisible() && ClientCount(EndingExcept) == 0)
            QCoreApplication::quit();
    });
}

std::filesystem::path ProgramFile()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? ProgramDir() / "morvane" : self;
}

bool Start(PMain& main, TMainForm& mainForm, POptionDepository& options, TStartMode mode)
{
    ServedForm = &mainForm;
    Host = std::make_unique<TMainFormAutomationHost>(main, mainForm, options);
    SetAutomationHost(Host.get());
    if (mode == TStartMode::smAutomation) {
        // Ends without the close sequence: no save question, options and layout not saved. So
        // only while hidden: a window a client showed is the user's, with work the user may not
        // have saved, and the program ends when the user closes it.
        PMorvaneApplicationAuto::OnLastReleased() = [&mainForm] {
            if (!mainForm.isVisible())
                QCoreApplication::quit();
        };
        QTimer::singleShot(FirstClientWaitMs, &mainForm, [&mainForm] {
            if (PMorvaneApplicationAuto::GetInstanceCount() == 0 && !mainForm.isVisible())
                QCoreApplication::quit();
        });
    }
    try {
        TAutomationServer::RegisterClassFactory();
        Bridge = std::make_unique<TAutomationBridge>();
        if (Bridge->Listen()) {
            Bridge->SetUserActionProbe([&mainForm] { return mainForm.IsUserActing(); });
            Bridge->OnClientLetGo = [] { EndIfNoClientIsLeft(); };
            if (mode == TStartMode::smAutomation) {
                // The add-ins the window loaded when it was first shown hold application objects
                // of their own: hidden again, the program ends all the same once its last
                // client has gone.
                Bridge->OnConnectionClosed = [&mainForm] {
                    if (Bridge && Bridge->GetConnectionCount() == 0 && mainForm.WasShown()
                        && !mainForm.isVisible())
                        QCoreApplication::quit();
                };
            }
            return true;
        }
        // Another running program of this user serves the clients.
        Bridge.reset();
    } catch (const std::exception& error) {
        Bridge.reset();
        GlobalLogManager().Log(error.what());
    }
    return false;
}

void Stop()
{
    Bridge.reset();
    PMorvaneApplicationAuto::OnLastReleased() = nullptr;
    SetAutomationHost(nullptr);
    Host.reset();
    EndingWithLastClient = false;
    ServedForm = nullptr;
}

} // namespace

void InstallAutomationServer()
{
    TComServer::AddRegistration([](bool install) {
        if (install)
            TAutomationServer::RegisterServer(ProgramFile(), ProgramDir() / "morvane_type_library.json");
        else
            TAutomationServer::UnregisterServer();
    });
    TComServer::TServing serving { &TAutomationServer::Initialize, &Start, &Stop, [] {
                                      Stop();
                                      TAutomationServer::Finalize();
                                  } };
    // A client that asked for the end itself is not asked about.
    serving.ClientCount = [] { return ClientCount(Host ? Host->GetExitCaller() : 0); };
    serving.EndWithLastClient = [] {
        EndingWithLastClient = true;
        EndingExcept = Host ? Host->GetExitCaller() : 0;
        EndIfNoClientIsLeft();
    };
    TComServer::SetServing(std::move(serving));
}
