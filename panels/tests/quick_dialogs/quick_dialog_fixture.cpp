/*
 * Sets up the world the quick dialog tests run in: an application object with a project, a canvas
 * shared by the UML factory and the diagram views, and helpers that create elements, place views
 * and find points to click. SetUp must have run before the helpers are called, since they work
 * through App, Project and Canvas. Click points come from the layout, so a diagram is redrawn
 * after a view is added and before a centre is asked for. Connect joins a dialog manager to the
 * application, so that what a dialog raises becomes an application command that UndoCount can
 * show.
 */
#include "panels/tests/quick_dialogs/quick_dialog_fixture.h"

#include "appcore/application/command_executor.h"
#include "appcore/application/morvane_application.h"
#include "appcore/factory/uml_factory.h"
#include "diagrams/views/generated/uml_list_compartment_view.h"
#include "diagrams/views/uml_view_unit.h"
#include "framework/undo/undo_engine.h"
#include "framework/views/diagram_view.h"
#include "panels/quick_dialogs/abstract_quick_dialog.h"
#include "panels/quick_dialogs/quick_dialog_manager.h"
#include "umlmodel/generated/uml_classes.h"
#include "umlmodel/uml_aux_unit.h"

#include <QPlainTextEdit>

#include <functional>

namespace {

// Depth first: a model's own diagrams come before those of its nested models. The vector is
// appended to, not cleared, so the recursion can share it.
void CollectDiagrams(PModel& model, std::vector<PDiagram*>& diagrams)
{
    for (int i = 0; i < model.GetOwnedDiagramCount(); ++i)
        diagrams.push_back(model.GetOwnedDiagramAt(i));
    for (int i = 0; i < model.GetOwnedModelCount(); ++i)
        CollectDiagrams(*model.GetOwnedModelAt(i), diagrams);
}

// Searches in pre-order: the view itself, then its sub views, then its contained views, and stops
// at the first match. The class name is compared exactly, so a view of a derived class does not
// match.
PView* FindView(PView& view, const std::string& metaClass, const std::function<bool(const PView&)>& wanted)
{
    // An empty wanted accepts the view. It is tested first because calling an empty std::function
    // throws.
    if (view.GetClassName() == metaClass && (!wanted || wanted(view)))
        return &view;
    for (int i = 0; i < view.GetSubViewCount(); ++i)
        if (PView* found = FindView(*view.GetSubViewAt(i), metaClass, wanted))
            return found;
    for (int i = 0; i < view.GetContainedViewCount(); ++i)
        if (PView* found = FindView(*view.GetContainedViewAt(i), metaClass, wanted))
            return found;
    return nullptr;
}

} // namespace

void QuickDialogTest::SetUp()
{
    UMLModelTest::SetUp();
    InitializeUMLViews();
    InitializeUMLAux();
    Port = std::make_unique<TRecordingMessagePort>();
    // The factory keeps a pointer to a member of this fixture, so TearDown has to take it back
    // before the members are destroyed.
    UMLFactory().SetMeasuringCanvas(&Canvas);
    App = std::make_unique<PMorvaneApplication>();
    App->NewProject("");
    Project = App->GetProject();
    ASSERT_NE(Project, nullptr);
}

void QuickDialogTest::TearDown()
{
    // GoogleTest runs TearDown even after a fatal failure in SetUp, so App may still be null here.
    if (App) {
        App->OnProjectCloseQuery = nullptr;
        App->CloseProject();
        App.reset();
    }
    // Cleared after the application is gone, so the canvas stays set while the project closes.
    UMLFactory().SetMeasuringCanvas(nullptr);
    Port.reset();
    UMLModelTest::TearDown();
}

void QuickDialogTest::OpenSample()
{
    // The project from SetUp is still open, so a question about closing it is answered with yes
    // through the reference parameter.
    App->OnProjectCloseQuery = [](PMorvaneApplication&, bool& canClose) { canClose = true; };
    App->OpenProject(MORVANE_SAMPLE_FILE);
    // Opening replaces the project, so the pointer stored by SetUp is fetched again.
    Project = App->GetProject();
    ASSERT_NE(Project, nullptr);
    std::vector<PDiagram*> diagrams;
    CollectDiagrams(*Project, diagrams);
    for (PDiagram* diagram : diagrams)
        if (PDiagramView* view = diagram->GetDiagramView()) {
            view->Update();
            Redraw(view);
        }
}

PView* QuickDialogTest::FirstView(
    const std::string& metaClass, const std::function<bool(const PView&)>& wanted)
{
    std::vector<PDiagram*> diagrams;
    CollectDiagrams(*Project, diagrams);
    for (PDiagram* diagram : diagrams)
        if (PDiagramView* diagramView = diagram->GetDiagramView())
            for (int i = 0; i < diagramView->GetOwnedViewCount(); ++i)
                if (PView* found = FindView(*diagramView->GetOwnedViewAt(i), metaClass, wanted))
                    return found;
    // ADD_FAILURE does not end the test. The caller goes on with a null pointer and has to check
    // for it.
    ADD_FAILURE() << "no " << metaClass;
    return nullptr;
}

void QuickDialogTest::Redraw(PDiagramView* diagramView)
{
    diagramView->SetCanvas(&Canvas);
    diagramView->DrawDiagram(Canvas);
}

// Returns null when no diagram was created or it has no view. Nothing is drawn yet; Show does that
// once a view is placed.
PDiagramView* QuickDialogTest::NewDiagram(const std::string& kind)
{
    PUMLDiagram* diagram = App->CreateDiagram(Project, kind, false);
    PDiagramView* diagramView = diagram ? diagram->GetDiagramView() : nullptr;
    if (diagramView)
        diagramView->SetCanvas(&Canvas);
    return diagramView;
}

// The whole diagram is redrawn after the view is created, so that Centre and ItemCentre find an
// arranged box.
PView* QuickDialogTest::Show(PDiagramView* diagramView, PModel* model, int x, int y)
{
    PView* view = App->CreateViewOf(diagramView, model, x, y);
    Redraw(diagramView);
    return view;
}

// A null owner stands for the project.
PModel* QuickDialogTest::Create(PModel* owner, const std::string& kind, const std::string& name)
{
    return App->CreateModelWithName(owner ? owner : Project, kind, name);
}

// Integer midpoint: a row from Top 20 to Bottom 35 gives 27, which is still inside the row.
TPoint QuickDialogTest::ItemCentre(PUMLListCompartmentView* compartment, int index)
{
    const TRect item = compartment->GetItemRect(Canvas, index);
    return { (item.Left + item.Right) / 2, (item.Top + item.Bottom) / 2 };
}

TPoint QuickDialogTest::Centre(PView* view)
{
    const TRect box = view->GetBoundingBox(Canvas);
    return { (box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2 };
}

QPlainTextEdit* QuickDialogTest::EditOf(PAbstractQuickDialog* dialog)
{
    return dialog->findChild<QPlainTextEdit*>(QStringLiteral("NameEdit"));
}

// Creating the test's own elements adds undo steps too, so tests compare this count before and
// after an action.
int QuickDialogTest::UndoCount() const
{
    return App->GetCommandExecutor().GetEngine().GetUndoCount();
}

// The handlers hold the application by reference, so the manager must not raise events after App
// is reset.
void QuickDialogTest::Connect(PQuickDialogManager& manager)
{
    PMorvaneApplication& app = *App;
    manager.OnApplyNameExpression
        = [&app](PModel* e, const std::string& t) { app.ApplyNameExpression(e, t); };
    manager.OnApplyClassifierRoleExpression
        = [&app](PModel* e, const std::string& t) { app.ApplyClassifierRoleExpression(e, t); };
    manager.OnApplyObjectExpression
        = [&app](PModel* e, const std::string& t) { app.ApplyObjectExpression(e, t); };
    manager.OnApplyAttributeExpression
        = [&app](PModel* e, const std::string& t) { app.ApplyAttributeExpression(e, t); };
    manager.OnApplyOperationExpression
        = [&app](PModel* e, const std::string& t) { app.ApplyOperationExpression(e, t); };
    manager.OnApplyMessageExpression
        = [&app](PModel* e, const std::string& t) { app.ApplyMessageExpression(e, t); };
    manager.OnCreateFeature = [&app](PModel* owner, const std::string& kind, int index, int code) {
        app.CreateModel(owner, kind, code, nullptr, nullptr, index, nullptr);
    };
    manager.OnDeleteFeature = [&app](PModel* e) { app.DeleteModel(e); };
    // The event passes the index before the collection name, the application call takes them the
    // other way round.
    manager.OnMoveFeature = [&app](PModel* owner, PModel* e, int index, const std::string& collection) {
        app.ChangeCollectionItemOrder(owner, e, collection, index);
    };
    manager.OnChangeVisibility = [&app](PModel* e, int v) {
        // Indexed by the dialog's visibility number, which must be 0 to 3; 2 gives "vkPrivate".
        static const char* const texts[] = { "vkPublic", "vkProtected", "vkPrivate", "vkPackage" };
        app.ChangeModelAttribute(e, "Visibility", texts[v]);
    };
    manager.OnChangeMultiplicity
        = [&app](PModel* e, const std::string& t) { app.ChangeModelAttribute(e, "Multiplicity", t); };
    manager.OnChangeNoteText = [&app](PView* v, const std::string& t) { app.SetNoteText(v, t); };
    // An object refers to its class through "Classifier"; other elements that come here, such as a
    // classifier role, through "Base".
    manager.OnSetClassifierWithNewClass = [&app](PModel* ns, PModel* element, const std::string& name) {
        app.SetReferenceWithNewModel(
            element, dynamic_cast<PUMLObject*>(element) ? "Classifier" : "Base", ns, "Class", true, name);
    };
}
