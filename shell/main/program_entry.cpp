#include "shell/main/program_entry.h"

#include "appcore/application/morvane_application.h"
#include "appcore/events/event_publisher.h"
#include "appcore/factory/uml_factory.h"
#include "appcore/options/option_depository.h"
#include "appcore/project/approach_manager.h"
#include "appcore/project/framework_manager.h"
#include "appcore/verifier/uml_verifier.h"
#include "diagrams/pictures/stereotype_icon_loader.h"
#include "diagrams/views/diagram_pictures.h"
#include "diagrams/views/stereotype_icons.h"
#include "diagrams/views/uml_view_unit.h"
#include "framework/core/html_help.h"
#include "framework/declarations/framework_startup.h"
#include "nls/nls_startup.h"
#include "platform/qt/controls/dx_bar.h"
#include "platform/qt/device/qt_text_metrics.h"
#include "platform/qt/ports/qt_document_opener.h"
#include "platform/qt/ports/qt_message_port.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/document_opener.h"
#include "platform/ui/message_port.h"
#include "shell/dialogs/about_form.h"
#include "shell/dialogs/add_in_mgr_form.h"
#include "shell/dialogs/find_form.h"
#include "shell/dialogs/import_framework_form.h"
#include "shell/dialogs/model_verifier_form.h"
#include "shell/dialogs/new_project_form.h"
#include "shell/dialogs/profile_manager_form.h"
#include "shell/main/application_events.h"
#include "shell/main/com_server.h"
#include "shell/main/command_line.h"
#include "shell/main/hidden_window_message_port.h"
#include "shell/main/main_controller.h"
#include "shell/main/main_form.h"
#include "shell/main/qt_diagram_raster_writer.h"
#include "shell/main/splash_form.h"
#include "shell/printing/page_setup_form.h"
#include "shell/printing/print_form.h"
#include "shell/printing/print_preview_form.h"
#include "shell/printing/printer_port.h"
#include "umlmodel/uml_aux_unit.h"
#include "umlmodel/uml_unit.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>

namespace {

// The process-wide services, in the order the rest of the program relies on. The option store
// is the program's one; without its option-manager server the program does not start.
std::unique_ptr<POptionDepository> InitializeUnits()
{
    InitializeNLS();
    InitializeMessageTable();
    InitializeFramework();
    InitializeUMLModel();
    InitializeUMLViews();
    InitializeUMLAux();
    auto options = std::make_unique<POptionDepository>();
    CreateGlobalFrameworkManager();
    CreateGlobalApproachManager();
    CreateGlobalUMLVerifier();
    CreateGlobalEventPublisher(CreateGlobalMorvaneApplication());
    TComServer::InitializeServing();
    return options;
}

// Closes the project without the save question: whatever would ask it has gone with the window.
void CloseProjectUnasked()
{
    if (PMorvaneApplication* application = GlobalMorvaneApplication()) {
        application->OnProjectCloseQuery = nullptr;
        application->CloseProject();
    }
}

void FinalizeUnits()
{
    TComServer::FinalizeServing();
    FreeGlobalEventPublisher();
    CloseProjectUnasked();
    FreeGlobalMorvaneApplication();
    FreeGlobalUMLVerifier();
    FreeGlobalApproachManager();
    FreeGlobalFrameworkManager();
    FinalizeFramework();
}

int RunRegistration(TStartMode mode)
{
    try {
        if (mode == TStartMode::smRegServer) {
            TComServer::RegisterServer();
        } else {
            TComServer::UnregisterServer();
        }
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}

// Developers' aid for looking at the real window: MORVANE_SCREENSHOT=<file.png> saves a
// picture of the screen a moment after start (of the main window alone where the platform
// has no screen), then closes the window as a user would. MORVANE_SCREENSHOT_MENU=<menu>
// opens that menu first.
void ScheduleScreenshot(TMainForm& form)
{
    const char* file = std::getenv("MORVANE_SCREENSHOT");
    if (!file || !*file) {
        return;
    }
    const QString target = QString::fromLocal8Bit(file);
    const QString menuName = QString::fromLocal8Bit(std::getenv("MORVANE_SCREENSHOT_MENU"));
    QTimer::singleShot(2500, &form, [&form, target, menuName] {
        if (QMenu* menu = form.Menu(menuName.toStdString())) {
            const QMenuBar* menuBar = form.GetMainMenuBar();
            const QRect item = menuBar->actionGeometry(form.Item(menuName.toStdString()));
            menu->popup(menuBar->mapToGlobal(item.bottomLeft()));
        }
        QTimer::singleShot(500, &form, [&form, target] {
            QScreen* screen = QGuiApplication::primaryScreen();
            QPixmap picture = screen ? screen->grabWindow(0) : QPixmap();
            if (picture.isNull() || QGuiApplication::platformName() == QLatin1String("offscreen")) {
                picture = form.grab();
            }
            picture.save(target);
            // A modal dialog (the New Project dialog at start) is cancelled first.
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
            }
            QTimer::singleShot(0, &form, [&form] { form.close(); });
        });
    });
}

int RunInteractiveOrAutomation(int argc, char** argv, const TCommandLine& commandLine,
    POptionDepository& options, const TProgramDriver& driver)
{
    const TStartMode mode = commandLine.GetStartMode();
    QApplication application(argc, argv);
    // Qt's own dialog texts in the program's language.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Korean), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTexts);
    }
    TQtMessagePort messagePort;
    SetMessagePort(&messagePort);
    TQtDocumentOpener documentOpener;
    SetDocumentOpener(&documentOpener);
    TComServer::RefreshRegistration();
    // Texts are measured as the editors draw them, so views of diagrams that no editor shows
    // (new views, pictures, printing, layout) get the sizes they have on screen. The factory and
    // the pictures share one measuring canvas.
    TQtTextMetrics textMetrics;
    SetDiagramTextMetrics(&textMetrics);
    UMLFactory().SetMeasuringCanvas(&MeasuringCanvas());
    TQtStereotypeIconLoader stereotypeIcons;
    SetStereotypeIconLoader(&stereotypeIcons);
    TQtDiagramRasterWriter rasterWriter;
    SetDiagramRasterWriter(&rasterWriter);

    std::unique_ptr<TSplashForm> splash;
    if (mode == TStartMode::smInteractive) {
        splash = std::make_unique<TSplashForm>();
        splash->ShowNow();
    }
    SetHelpFileName("help/index.htm");

    // The program's forms, each the one instance of its class; the main form first. The
    // dialogs join in their order (about, stereotype selector, ..., print) as they are built.
    auto mainForm = std::make_unique<TMainForm>();
    THiddenWindowMessagePort boxes(messagePort, [form = mainForm.get()] { return form->isVisible(); });
    SetMessagePort(&boxes);
    TProgramDialogs dialogs;
    auto aboutForm = std::make_unique<TAboutForm>();
    dialogs.AboutForm = aboutForm.get();
    auto profileManagerForm = std::make_unique<TProfileManagerForm>();
    dialogs.ProfileManagerForm = profileManagerForm.get();
    auto newProjectForm = std::make_unique<TNewProjectForm>();
    dialogs.NewProjectForm = newProjectForm.get();
    auto importFrameworkForm = std::make_unique<TImportFrameworkForm>();
    dialogs.ImportFrameworkForm = importFrameworkForm.get();
    auto findForm = std::make_unique<TFindForm>();
    dialogs.FindForm = findForm.get();
    auto addInMgrForm = std::make_unique<TAddInMgrForm>();
    dialogs.AddInMgrForm = addInMgrForm.get();
    auto modelVerifierForm = std::make_unique<TModelVerifierForm>();
    dialogs.ModelVerifierForm = modelVerifierForm.get();
    // The print dialog uses the page setup and the preview, so it comes after them.
    TPrinterPort printers;
    auto pageSetupForm = std::make_unique<TPageSetupForm>(printers);
    dialogs.PageSetupForm = pageSetupForm.get();
    auto printPreviewForm = std::make_unique<TPrintPreviewForm>();
    dialogs.PrintPreviewForm = printPreviewForm.get();
    auto printForm = std::make_unique<TPrintForm>(printers, *pageSetupForm, *printPreviewForm);
    dialogs.PrintForm = printForm.get();
    TApplicationEvents applicationEvents(mainForm.get());

    int status = EXIT_SUCCESS;
    try {
        PMain main(*mainForm, applicationEvents, options, commandLine, dialogs);
        // However the loop is left (an error escaping it too), clients are served no longer
        // before the controller and the forms they reach go.
        struct TServingEnd {
            ~TServingEnd() { TComServer::StopServing(); }
        } servingEnd;
        main.Startup();
        if (mode == TStartMode::smInteractive) {
            mainForm->show();
            // Without a window manager nothing else activates it, and the first activation
            // is where the window takes its place and the project its start.
            QTimer::singleShot(0, mainForm.get(), [form = mainForm.get()] { form->activateWindow(); });
            ScheduleScreenshot(*mainForm);
            if (driver) {
                QTimer::singleShot(0, mainForm.get(), [&] { driver(*mainForm, main); });
            }
        }
        // Clients are served from here on; hidden until a client asks for the window, a
        // program started for automation ends when its last client has gone, or at once when
        // it cannot serve.
        if (!TComServer::StartServing(main, *mainForm, options, mode) && mode == TStartMode::smAutomation) {
            QTimer::singleShot(0, &application, [] { QCoreApplication::quit(); });
        }
        // Closing the window may leave clients that still hold the program's objects: they are
        // asked about first. Only the main window's own close counts, once: not a box closing
        // after it (the question's own), nor one while it is hidden.
        QApplication::setQuitOnLastWindowClosed(false);
        QObject::connect(
            &application, &QGuiApplication::lastWindowClosed, &application, [form = mainForm.get()] {
                if (!form->isVisible() && form->TakeClosed())
                    TComServer::LastWindowClosed([] { QCoreApplication::quit(); });
            });
        status = QApplication::exec();
        TComServer::StopServing();
        main.Shutdown();
    } catch (const std::exception& error) {
        // A start that fails ends the process with the error's text.
        splash.reset();
        ShowErrorBox(error.what());
        status = EXIT_FAILURE;
    }
    // The project goes before the windows that show it.
    CloseProjectUnasked();
    printForm.reset();
    printPreviewForm.reset();
    pageSetupForm.reset();
    modelVerifierForm.reset();
    addInMgrForm.reset();
    findForm.reset();
    importFrameworkForm.reset();
    newProjectForm.reset();
    profileManagerForm.reset();
    aboutForm.reset();
    SetMessagePort(&messagePort);
    mainForm.reset();
    splash.reset();
    SetDiagramRasterWriter(nullptr);
    SetStereotypeIconLoader(nullptr);
    UMLFactory().SetMeasuringCanvas(nullptr);
    SetDiagramTextMetrics(nullptr);
    SetDocumentOpener(nullptr);
    SetMessagePort(nullptr);
    return status;
}

} // namespace

int RunMorvane(int argc, char** argv, const TProgramDriver& driver)
{
    // A save that grows a file past the size limit (ulimit -f) would end the program by
    // SIGXFSZ and lose the user's work; ignored, the write fails with EFBIG and the save
    // reports it as it reports a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    const TCommandLine commandLine(argc, argv);
    std::unique_ptr<POptionDepository> options;
    try {
        options = InitializeUnits();
    } catch (const std::exception& error) {
        std::cerr << "morvane: " << error.what() << '\n';
        FinalizeUnits();
        return EXIT_FAILURE;
    }
    const TStartMode mode = commandLine.GetStartMode();
    int status = EXIT_SUCCESS;
    if (mode == TStartMode::smRegServer || mode == TStartMode::smUnregServer) {
        status = RunRegistration(mode);
    } else {
        status = RunInteractiveOrAutomation(argc, argv, commandLine, *options, driver);
    }
    options.reset();
    FinalizeUnits();
    return status;
}
