/*
 * Gives each test a running application with an empty project and a log of the events it raises.
 * SetUp builds the application, opens the project and only then attaches the recorders, so the log
 * starts without the opening's own events. The creation helpers go through the application, so
 * what they make lands in the undo history and the event log like a user's edit. TearDown takes
 * everything apart in the reverse order.
 */
#include "appcore/tests/application_fixture.h"

#include "appcore/application/command_executor.h"
#include "appcore/factory/uml_factory.h"
#include "framework/views/diagram_view.h"
#include "umlmodel/generated/uml_class.h"
#include "umlmodel/generated/uml_diagram.h"
#include "umlmodel/generated/uml_project.h"

void ApplicationTest::SetUp()
{
    ProjectTest::SetUp();
    // The factory outlives the test while the canvas belongs to this fixture, so TearDown has to
    // clear the pointer again.
    UMLFactory().SetMeasuringCanvas(&Canvas);
    App = std::make_unique<PMorvaneApplication>();
    App->NewProject("");
    Project = App->GetProject();
    ASSERT_NE(Project, nullptr);
    RecordEvents();
}

void ApplicationTest::TearDown()
{
    // App is null if the set-up stopped before making it.
    if (App) {
        // The query's handler gets a flag by reference, so one set by a test could otherwise hold
        // up the closing.
        App->OnProjectCloseQuery = nullptr;
        // A test that stops early, for instance at a failed ASSERT, can leave updates open; they
        // are ended before the project is closed.
        while (App->GetUpdateCount() > 0)
            App->EndUpdate(false, false);
        App->CloseProject();
        // Destroyed while the canvas is still set and the base fixture is still intact.
        App.reset();
    }
    UMLFactory().SetMeasuringCanvas(nullptr);
    ProjectTest::TearDown();
}

void ApplicationTest::RecordEvents()
{
    PMorvaneApplication& app = *App;
    // Builds a handler for events whose only argument is the application. The name is kept as a
    // bare pointer, so it must be a string literal.
    const auto notify
        = [this](const char* name) { return [this, name](PMorvaneApplication&) { Events.push_back(name); }; };
    app.OnSelectionChanged = notify("SelectionChanged");
    app.OnActiveDiagramChanged = notify("ActiveDiagramChanged");
    app.OnElementsCreated = [this](PMorvaneApplication&, const POrderedSet&, const POrderedSet&) {
        Events.push_back("ElementsCreated");
    };
    app.OnElementsDeleting = [this](PMorvaneApplication&, const POrderedSet&, const POrderedSet&) {
        Events.push_back("ElementsDeleting");
    };
    app.OnElementsDeleted = notify("ElementsDeleted");
    app.OnModelsChanged
        = [this](PMorvaneApplication&, const POrderedSet&) { Events.push_back("ModelsChanged"); };
    app.OnViewsChanged
        = [this](PMorvaneApplication&, const POrderedSet&) { Events.push_back("ViewsChanged"); };
    app.OnDocumentModified
        = [this](PMorvaneApplication&, PDocument&) { Events.push_back("DocumentModified"); };
    app.OnDocumentSaved = [this](PMorvaneApplication&, PDocument&) { Events.push_back("DocumentSaved"); };
    app.OnProjectOpened = notify("ProjectOpened");
    app.OnProjectSaved = notify("ProjectSaved");
    app.OnProjectClosing = notify("ProjectClosing");
    app.OnProjectClosed = notify("ProjectClosed");
    // Leaves the flag as the application set it, so recording the query does not influence the
    // answer.
    app.OnProjectCloseQuery = [this](PMorvaneApplication&, bool&) { Events.push_back("ProjectCloseQuery"); };
    app.OnUnitSeparated = [this](PMorvaneApplication&, PUMLPackage&) { Events.push_back("UnitSeparated"); };
    app.OnUnitMerged = [this](PMorvaneApplication&, PUMLPackage&) { Events.push_back("UnitMerged"); };
    app.OnUnitOpened = [this](PMorvaneApplication&, PUMLPackage&) { Events.push_back("UnitOpened"); };
    app.OnOpenDiagramRequest
        = [this](PMorvaneApplication&, PDiagram*) { Events.push_back("OpenDiagramRequest"); };
    app.OnShowInExplorerRequest
        = [this](PMorvaneApplication&, PModel*) { Events.push_back("ShowInExplorerRequest"); };
    app.OnClipboardChanged
        = [this](int kind) { Events.push_back("ClipboardChanged " + std::to_string(kind)); };
    app.OnHistoryChanged = notify("HistoryChanged");
    app.OnBeginUpdate = notify("BeginUpdate");
    // Writes the two flags as digits, rebuild first: rebuild without lock is logged as "EndUpdate
    // 10".
    app.OnEndUpdate = [this](PMorvaneApplication&, bool rebuild, bool lock) {
        Events.push_back(std::string("EndUpdate ") + (rebuild ? "1" : "0") + (lock ? "1" : "0"));
    };
}

// A null owner stands for the project, here and in the other creation helpers.
PModel* ApplicationTest::Create(PModel* owner, const std::string& kind, PModel* first, PModel* second)
{
    return App->CreateModel(owner ? owner : Project, kind, 0, first, second, -1, nullptr);
}

PUMLClass* ApplicationTest::CreateClass(const std::string& name, PModel* owner)
{
    return static_cast<PUMLClass*>(App->CreateModelWithName(owner ? owner : Project, "Class", name));
}

PDiagramView* ApplicationTest::CreateDiagramView(PModel* owner, const std::string& kind)
{
    // Passing false keeps the diagram from being opened, so no OpenDiagramRequest is logged.
    PUMLDiagram* diagram = App->CreateDiagram(owner ? owner : Project, kind, false);
    return diagram ? diagram->GetDiagramView() : nullptr;
}

PDiagramView* ApplicationTest::ShowOnDiagram(PModel* owner, const std::vector<PModel*>& models)
{
    PDiagramView* diagramView = CreateDiagramView(owner, "ClassDiagram");
    int x = 0;
    for (PModel* model : models) {
        App->CreateViewOf(diagramView, model, x, 0);
        // Sets the views side by side: three models land at x 0, 200 and 400.
        x += 200;
    }
    return diagramView;
}

int ApplicationTest::UndoCount() const
{
    return App->GetCommandExecutor().GetEngine().GetUndoCount();
}

int ApplicationTest::RedoCount() const
{
    return App->GetCommandExecutor().GetEngine().GetRedoCount();
}

std::vector<std::string> ApplicationTest::TakeEvents()
{
    std::vector<std::string> taken;
    // The swap leaves Events empty, so each call returns only what has been logged since the last
    // one. Tests call it once just to drop earlier events.
    taken.swap(Events);
    return taken;
}
