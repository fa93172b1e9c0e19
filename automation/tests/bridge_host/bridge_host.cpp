// A program for the bridge's tests: the model core, the application object with its event
// publisher (application events relayed as the main window relays them), the automation
// server and the bridge, without windows, with a clipboard in memory. Started with -Automation like the
// program, it ends when its last application object is released.
#include "appcore/application/morvane_application.h"
#include "appcore/events/event_publisher.h"
#include "automation/bridge/automation_bridge.h"
#include "automation/bridge/bridge_connection.h"
#include "automation/server/automation_server.h"
#include "automation/server/morvane_application_auto.h"
#include "automation/testing/event_relays.h"
#include "diagrams/views/uml_view_unit.h"
#include "framework/declarations/framework_startup.h"
#include "platform/mcom/activation.h"
#include "platform/ui/memory_clipboard.h"
#include "umlmodel/uml_aux_unit.h"
#include "umlmodel/uml_unit.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    QCoreApplication loop(argc, argv);
    CoInitialize(nullptr);
    InitializeFramework();
    InitializeUMLModel();
    InitializeUMLViews();
    InitializeUMLAux();
    TAutomationServer::Initialize();
    PMorvaneApplication& application = CreateGlobalMorvaneApplication();
    CreateGlobalEventPublisher(application);
    RelayApplicationEvents(application);
    application.OnEndUpdate
        = [&](PMorvaneApplication&, bool, bool) { std::cout << "refreshed" << std::endl; };
    application.NewProject("");
    // Copy and paste as the window's clipboard serves them, with the program's own content.
    TMemoryClipboard clipboard;
    application.InitializeClipboard(&clipboard);

    // Tests of silent clients shorten the time a notification's answer is awaited.
    if (const char* answerTime = std::getenv("MORVANE_TEST_ANSWER_MS"))
        TBridgeConnection::SetAnswerTime(std::chrono::milliseconds(std::atoi(answerTime)));
    int status = EXIT_SUCCESS;
    {
        TAutomationBridge bridge;
        TAutomationServer::RegisterClassFactory();
        PMorvaneApplicationAuto::OnLastReleased() = [] { QCoreApplication::quit(); };
        if (bridge.Listen()) {
            // Nobody to serve when no client comes.
            QTimer::singleShot(60000, &loop, [] {
                if (PMorvaneApplicationAuto::GetInstanceCount() == 0)
                    QCoreApplication::quit();
            });
            status = QCoreApplication::exec();
        }
        PMorvaneApplicationAuto::OnLastReleased() = nullptr;
        TAutomationServer::Finalize();
    }
    std::cout << "undo " << (application.CanUndo() ? "possible" : "impossible") << ", "
              << (application.IsUpdating() ? "updating" : "not updating") << std::endl;
    FreeGlobalEventPublisher();
    application.FinalizeClipboard();
    application.OnProjectCloseQuery = nullptr;
    application.CloseProject();
    FreeGlobalMorvaneApplication();
    FinalizeFramework();
    CoUninitialize();
    return status;
}
