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

#include <filesystem>
#include <memory>

namespace {

// A program started for automation that no client reaches in this time ends.
constexpr int FirstClientWaitMs = 60000;

std::unique_ptr<TMainFormAutomationHost> Host;
std::unique_ptr<TAutomationBridge> Bridge;

std::filesystem::path ProgramFile()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? ProgramDir() / "morvane" : self;
}

bool Start(PMain& main, TMainForm& mainForm, POptionDepository& options, TStartMode mode)
{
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
    serving.ClientCount = [] { return PMorvaneApplicationAuto::GetInstanceCount(); };
    serving.EndWithLastClient = [] {
        PMorvaneApplicationAuto::OnLastReleased() = [] { QCoreApplication::quit(); };
        if (PMorvaneApplicationAuto::GetInstanceCount() == 0)
            QCoreApplication::quit();
    };
    TComServer::SetServing(std::move(serving));
}
