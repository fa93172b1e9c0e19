/*
 * Builds a whole running program for each test and takes it down again. SetUp registers the
 * framework and the UML model, creates the global application object and its event publisher, then
 * the forms and dialogs, and last the controller, which gets references to what came before it.
 * Once the controller has started, a subscriber begins to log published events. Tests then call
 * one of the activation helpers, put elements on a diagram and read back menu states and message
 * texts. TearDown releases the controller first and the globals last, because the objects hold
 * plain pointers and references to one another.
 */
#include "shell/tests/main_controller_fixture.h"

#include "nls/messages/message_table.h"

#include <fstream>

#include "appcore/application/morvane_application.h"
#include "appcore/events/event_publisher.h"
#include "appcore/factory/uml_factory.h"
#include "appcore/options/option_depository.h"
#include "appcore/project/approach_manager.h"
#include "appcore/project/framework_manager.h"
#include "diagrams/views/uml_view_unit.h"
#include "framework/declarations/framework_startup.h"
#include "framework/views/diagram_view.h"
#include "platform/mcom/com_object.h"
#include "platform/qt/controls/open_dialog.h"
#include "shell/dialogs/new_project_form.h"
#include "shell/main/application_events.h"
#include "shell/main/command_line.h"
#include "shell/main/main_controller.h"
#include "shell/main/main_form.h"
#include "shell/printing/page_setup_form.h"
#include "shell/printing/print_form.h"
#include "shell/printing/print_preview_form.h"
#include "shell/printing/printer_port.h"
#include "umlmodel/generated/uml_diagram.h"
#include "umlmodel/generated/uml_project.h"
#include "umlmodel/uml_aux_unit.h"
#include "umlmodel/uml_unit.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Records each kind with whether the Format menu showed at that moment.
class TRecordingSubscriber final : public ComObject<IEventSubscriber> {
public:
    // Log and form are held by reference, so both must outlive the last event this subscriber
    // receives.
    TRecordingSubscriber(std::vector<std::string>& log, const TMainForm& form)
        : FLog(log)
        , FForm(form)
    {
    }

    // The entry is the kind's number, with " format" added while the menu is visible: kind 3 gives
    // "3" or "3 format". The menu is read during the call, so the entry shows the window as it was
    // at that event and not after it.
    HRESULT NotifyEvent(EventKind kind) override
    {
        const QAction* format = FForm.Item("FormatMenu");
        FLog.push_back(std::to_string(static_cast<int>(kind)) + (format->isVisible() ? " format" : ""));
        return S_OK;
    }

private:
    // Private, so the object can be neither placed on the stack nor deleted from outside. Its life
    // is left to the reference count.
    ~TRecordingSubscriber() override = default;

    std::vector<std::string>& FLog;
    const TMainForm& FForm;
};

} // namespace

void MainControllerTest::SetUp()
{
    // The desktop's clipboard outlives a test: what an earlier one copied must not decide what
    // Paste offers here.
    QGuiApplication::clipboard()->clear();
    // What the build registers beside the program, as a fresh installation has it.
    fs::copy(fs::path(MORVANE_PROGRAM_DIR) / "registry" / "machine.d", Registry.Path() / "machine.d",
        fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    InitializeFramework();
    InitializeUMLModel();
    InitializeUMLViews();
    InitializeUMLAux();
    CreateGlobalApproachManager();
    CreateGlobalFrameworkManager();
    // The factory is global while the canvas belongs to this fixture, so TearDown has to take the
    // canvas away again before the fixture goes.
    UMLFactory().SetMeasuringCanvas(&Canvas);
    // App only points at the global object. TearDown frees it through its own function, not
    // through this pointer.
    App = &CreateGlobalMorvaneApplication();
    CreateGlobalEventPublisher(*App);
    Options = std::make_unique<POptionDepository>();
    Form = std::make_unique<TMainForm>();
    AppEvents = std::make_unique<TApplicationEvents>(Form.get());
    NewProjectForm = std::make_unique<TNewProjectForm>();
    // The struct carries plain pointers. The fixture's unique_ptr members own the dialogs and must
    // keep them until the controller is gone.
    TProgramDialogs dialogs;
    dialogs.NewProjectForm = NewProjectForm.get();
    Printers = std::make_unique<TPrinterPort>();
    PageSetupForm = std::make_unique<TPageSetupForm>(*Printers);
    PrintPreviewForm = std::make_unique<TPrintPreviewForm>();
    PrintForm = std::make_unique<TPrintForm>(*Printers, *PageSetupForm, *PrintPreviewForm);
    dialogs.PageSetupForm = PageSetupForm.get();
    dialogs.PrintPreviewForm = PrintPreviewForm.get();
    dialogs.PrintForm = PrintForm.get();
    // Called before the controller is constructed, so that dialogs added by a derived fixture are
    // already in the struct handed to it.
    AddDialogs(dialogs);
    Main = std::make_unique<PMain>(*Form, *AppEvents, *Options, TCommandLine(), dialogs);
    // The proposed name is recorded first, even when no answer is scripted. With the answers
    // "a.txt" and "" the first dialog is accepted, the second takes the empty name and is
    // cancelled, and a third is cancelled because the queue is empty.
    Main->GetDialogRunners().RunFileDialog = [this](TOpenDialog& dialog) {
        Proposed.push_back(dialog.FileName().toStdString());
        if (FileAnswers.empty()) {
            return false;
        }
        const TFileAnswer answer = FileAnswers.front();
        FileAnswers.pop_front();
        dialog.SetFileName(QString::fromStdString(answer.FileName));
        dialog.SetFilterIndex(answer.FilterIndex);
        return !answer.FileName.empty();
    };
    Main->Startup();
    ComPtr<TRecordingSubscriber> subscriber = MakeComObject<TRecordingSubscriber>(Published, *Form);
    GlobalEventPublisher()->SubscribeAll(subscriber.Get());
    // The subscriber joins after Startup and the log is emptied once more, so a test sees only the
    // events that follow SetUp.
    Published.clear();
}

// Defined here and not in the header, where the types held by the unique_ptr members are only
// declared. Their deletion needs the complete types.
MainControllerTest::MainControllerTest() = default;
MainControllerTest::~MainControllerTest() = default;

void MainControllerTest::TearDown()
{
    // Removed before CloseProject below, so that no handler is asked whether the project may
    // close.
    App->OnProjectCloseQuery = nullptr;
    // A test that stops at a failed assertion can leave an update open. Each pass closes one level
    // until the count is zero.
    while (App->GetUpdateCount() > 0) {
        App->EndUpdate(false, false);
    }
    // The controller refers to the form, the events, the options and the dialogs, so it goes
    // before all of them. The rest follows so that a user goes before what it uses: the print form
    // before the page setup form, and that before the printers.
    Main.reset();
    App->CloseProject();
    PrintForm.reset();
    PrintPreviewForm.reset();
    PageSetupForm.reset();
    Printers.reset();
    NewProjectForm.reset();
    AppEvents.reset();
    Form.reset();
    Options.reset();
    FreeGlobalEventPublisher();
    FreeGlobalMorvaneApplication();
    UMLFactory().SetMeasuringCanvas(nullptr);
    FreeGlobalFrameworkManager();
    FreeGlobalApproachManager();
    FinalizeFramework();
}

void MainControllerTest::Activate()
{
    Options->SetShowNewDialog(false);
    // Stands in for the window's own first activation, which a modal dialog's loop would
    // otherwise deliver once more.
    Form->OnFirstActivate = nullptr;
    Main->HandleFirstActivation();
}

// Activation arrives as a window event, so the event queue has to run before the result is
// checked. A failed assertion here leaves only this helper; the calling test goes on.
void MainControllerTest::ActivateShown()
{
    Options->SetShowNewDialog(false);
    Form->show();
    Form->activateWindow();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Main->IsFirstActivationDone());
}

PDiagramView* MainControllerTest::ActiveClassDiagram()
{
    PUMLDiagram* diagram = App->CreateDiagram(App->GetProject(), "ClassDiagram", false);
    PDiagramView* diagramView = diagram->GetDiagramView();
    App->SetActiveDiagram(diagramView);
    return diagramView;
}

// The same point is passed as start and end, which amounts to a click without a drag.
PView* MainControllerTest::PlaceClass(PDiagramView* diagramView, int x, int y)
{
    return App->CreateElement(diagramView, x, y, x, y, "Class", 0);
}

bool MainControllerTest::Enabled(const char* item) const
{
    return Form->Item(item)->isEnabled();
}

bool MainControllerTest::Visible(const char* item) const
{
    return Form->Item(item)->isVisible();
}

// The requests are cleared but the scripted answers stay, so reading the messages in the middle of
// a test does not disturb replies still waiting in the queue.
std::vector<std::string> MainControllerTest::TakeMessages()
{
    std::vector<std::string> texts;
    for (const TMessageRequest& request : Messages.Requests) {
        texts.push_back(request.Text);
    }
    Messages.Requests.clear();
    return texts;
}

std::string Text(TMessageKey key)
{
    return MessageText(key);
}

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// when the function returns. The folder must already exist, since a stream does not create one.
void WriteText(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file) << text;
}
