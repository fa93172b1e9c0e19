#pragma once

#include "shell/main/command_line.h"
#include "shell/main/program_dialogs.h"

#include <functional>
#include <memory>
#include <string>

class PAddInManager;
class POptionDepository;
class QAction;
class TApplicationEvents;
class TMainForm;
class TMainFormAddInHost;

// The mediator of the user interface: it owns no data, connects every event of the forms,
// frames and services to a handler of its own when it is made, and carries out the start-up,
// the first activation of the main window and the close sequence. It owns the add-in manager
// from the first activation to the close.
//
// Sources that have not joined the program yet keep their place in the connection order
// (the Connect... functions below) and are wired there when they arrive: the application
// object, the New Project dialog, the browser, inspector and information frames, the profile
// manager, the find dialog and the model verifier.
class PMain {
public:
    // Connects everything, in the fixed order of the connection groups.
    PMain(TMainForm& mainForm, TApplicationEvents& applicationEvents, POptionDepository& options,
        TCommandLine commandLine, TProgramDialogs dialogs = {});
    ~PMain();
    PMain(const PMain&) = delete;
    PMain& operator=(const PMain&) = delete;

    // Before the message loop: registered definitions, options, layout, texts of the bars.
    void Startup();
    // After the message loop.
    void Shutdown();

    TStartMode GetStartMode() const { return FCommandLine.GetStartMode(); }
    bool IsFirstActivationDone() const { return FFirstActivationDone; }
    // From the first activation to the close; null otherwise.
    PAddInManager* GetAddInManager() const { return FAddInManager.get(); }

    // Life cycle.
    void HandleFirstActivation();
    void OpenInitialProject();
    void HandleMainFormCloseQuery(bool& canClose);
    void HandleMainFormClose();
    void HandleApplicationActivate();
    void HandleApplicationDeactivate();
    void HandleApplicationMinimize();
    void HandleApplicationRestore();
    void HandleMainFormActivate();
    void HandleMainFormDeactivate();
    void HandleBrowserTitleBarClose();
    void HandleInspectorTitleBarClose();
    void HandleInformationTitleBarClose();

    // Menus (the commands join as their services do).
    void HandleFileMenu(QAction* item);
    void HandleViewCheckMenu(QAction* item, bool down);
    void HandleToolsMenu(QAction* item);
    void HandleHelpMenu(QAction* item);
    void AddInManagerCommand();
    void HandleRecentFileAdded(const std::string& fileName);
    // The inspector's attachments menu: the attachment editor's six commands.
    void HandleAttachmentMenu(QAction* item);
    // An attachment the user asked to open: an address in a browser, a file with the
    // desktop's application for it; never a command line.
    void HandleOpenAttachment(const std::string& location, bool isURL);

    // Log lines go to the output page of the information panel.
    void HandleLogLine(const std::string& line);
    // Add-in lines go through the log manager, which dates them.
    void HandleAddInLog(const std::string& text);

    // Tells the automation clients through the event publisher, once there is one.
    static void PublishEvent(int kind);

    // Runs a handler; an exception carrying a message is shown in an error box and the
    // program carries on.
    static void Guarded(const std::function<void()>& body);

private:
    void ConnectApplicationEvents();
    void ConnectMainFormEvents();
    void ConnectNewProjectFormEvents();
    void ConnectBrowserEvents();
    void ConnectInspectorEvents();
    void ConnectInformationEvents();
    void ConnectApplicationObjectEvents();
    void ConnectProfileManagerEvents();
    void ConnectLogEvents();
    void ConnectFindFormEvents();
    void ConnectVerifierEvents();
    void CreateAddInManager();
    void FreeAddInManager();

    TMainForm& FMainForm;
    TApplicationEvents& FApplicationEvents;
    POptionDepository& FOptions;
    TCommandLine FCommandLine;
    TProgramDialogs FDialogs;
    std::unique_ptr<TMainFormAddInHost> FAddInHost;
    std::unique_ptr<PAddInManager> FAddInManager;
    bool FFirstActivationDone = false;
};
