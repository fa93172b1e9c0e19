/*
 * Runs the create, paste, delete, move and reconnect operations of PCommandExecutor as commands.
 * An operation makes its command, sets it up with Initialize, hooks it with Connect and gives it
 * up to Run, whose bool tells the outcome. Some leave these steps to RunNew; the others spell them
 * out because they read a result, hand over ownership or set one more hook. Connect needs the
 * command in hand, so it comes before the move into Run.
 */
#include "appcore/application/command_executor_run.h"

#include "appcore/commands/change_model_reference_with_named_model_creating_command.h"
#include "appcore/commands/create_commands.h"
#include "appcore/commands/create_view_commands.h"
#include "appcore/commands/delete_elements_command.h"
#include "appcore/commands/move_views_chaning_container_view_command.h"
#include "appcore/commands/paste_model_command.h"
#include "appcore/commands/reconnect_edge_command.h"
#include "appcore/commands/relocate_models_command.h"
#include "framework/model/model.h"
#include "framework/views/view.h"
#include "umlmodel/generated/uml_diagram.h"

// The result of a creation is read while the command is still ours: once the engine has it,
// a listener may clear the history and free it.

namespace {

// Call it after Initialize, which fills the command's set. The cast is unchecked, so the first
// entry has to be a PModel.
PModel* FirstModel(const PAbstractCreateDeleteElementsCommand& command)
{
    return static_cast<PModel*>(command.GetModels().GetAt(0));
}

PView* FirstView(const PAbstractCreateDeleteElementsCommand& command)
{
    return static_cast<PView*>(command.GetViews().GetAt(0));
}

} // namespace

PModel* PCommandExecutor::CreateModel(PModel* owner, const std::string& kind, int code, PModel* first,
    PModel* second, int index, PModel* context)
{
    PObjectPtr<PCreateModelCommand> command(new PCreateModelCommand);
    command->Initialize(owner, kind, code, first, second, index, context);
    Connect(*command);
    // Only the pointer is copied out, and it is not followed again here: after the move this
    // function no longer holds the command. When Run returns false the pointer is dropped and the
    // caller gets null.
    PModel* model = FirstModel(*command);
    return Run(std::move(command)) ? model : nullptr;
}

PModel* PCommandExecutor::CreateModelWithName(PModel* owner, const std::string& kind, const std::string& name)
{
    PObjectPtr<PCreateModelWithNameCommand> command(new PCreateModelWithNameCommand);
    command->Initialize(owner, kind, name);
    Connect(*command);
    PModel* model = FirstModel(*command);
    return Run(std::move(command)) ? model : nullptr;
}

PView* PCommandExecutor::CreateView(
    PDiagramView* diagramView, PModel* model, const std::string& viewKind, PView* tailSide, PView* headSide)
{
    PObjectPtr<PCreateViewCommand> command(new PCreateViewCommand);
    command->Initialize(diagramView, model, viewKind, tailSide, headSide);
    Connect(*command);
    PView* view = FirstView(*command);
    return Run(std::move(command)) ? view : nullptr;
}

PUMLDiagram* PCommandExecutor::CreateDiagram(PModel* owner, const std::string& kind)
{
    PObjectPtr<PCreateDiagramCommand> command(new PCreateDiagramCommand);
    command->Initialize(owner, kind);
    Connect(*command);
    PUMLDiagram* diagram = command->GetDiagram();
    return Run(std::move(command)) ? diagram : nullptr;
}

PView* PCommandExecutor::CreateElement(PDiagramView* diagramView, int32_t x1, int32_t y1, int32_t x2,
    int32_t y2, const std::string& kind, int code)
{
    PObjectPtr<PCreateElementCommand> command(new PCreateElementCommand);
    command->Initialize(diagramView, x1, y1, x2, y2, kind, code);
    Connect(*command);
    PView* view = FirstView(*command);
    return Run(std::move(command)) ? view : nullptr;
}

PView* PCommandExecutor::CreateViewByDragDrop(PDiagramView* diagramView, PModel* model, int32_t x, int32_t y)
{
    PObjectPtr<PNewViewByDragDropCommand> command(new PNewViewByDragDropCommand);
    command->Initialize(diagramView, model, x, y);
    Connect(*command);
    PView* view = FirstView(*command);
    return Run(std::move(command)) ? view : nullptr;
}

bool PCommandExecutor::PasteViews(std::vector<PObjectPtr<PView>> views, PDiagramView* diagramView)
{
    // The set holds raw pointers; until Initialize has taken the views over, the list still owns
    // them.
    POrderedSet set;
    for (const PObjectPtr<PView>& view : views)
        set.Add(view.get());
    PObjectPtr<PNewViewsByCopyPasteCommand> command(new PNewViewsByCopyPasteCommand);
    // Example with three views: if Initialize throws once the first is among the command's views,
    // the handler releases that one from the list, and unwinding frees it through the command and
    // the other two through the list. Without this split a view would be freed twice or not at
    // all.
    try {
        command->Initialize(set, diagramView);
    } catch (...) {
        // Those it linked go with the command, the others with the list.
        for (PObjectPtr<PView>& view : views)
            if (command->GetViews().Contains(view.get()))
                static_cast<void>(view.release());
        throw;
    }
    // Set-up succeeded, so the command now owns the whole batch; letting go before Connect and Run
    // keeps an exception there from freeing the views twice.
    for (PObjectPtr<PView>& view : views)
        static_cast<void>(view.release());
    Connect(*command);
    return Run(std::move(command));
}

bool PCommandExecutor::DeleteElements(const POrderedSet& models, const POrderedSet& views)
{
    return RunNew<PDeleteElementsCommand>(models, views);
}

// Needs no sorting out after a failure as in PasteViews: there is a single model and it changes
// hands before Initialize does its work.
bool PCommandExecutor::PasteModel(PObjectPtr<PModel> model, PModel* owner)
{
    PObjectPtr<PNewModelByCopyPasteCommand> command(new PNewModelByCopyPasteCommand);
    // The command owns the copy from the first step of its set-up.
    command->Initialize(model.release(), owner);
    Connect(*command);
    return Run(std::move(command));
}

bool PCommandExecutor::RelocateModels(const POrderedSet& models, PModel* newOwner)
{
    return RunNew<PRelocateModelsCommand>(models, newOwner);
}

// Reports success alone; the model made for the name is not handed back, unlike in
// CreateModelWithName.
bool PCommandExecutor::ChangeReferenceWithNamedModel(PElement* element, const std::string& referenceName,
    PModel* owner, const std::string& kind, const std::string& name)
{
    return RunNew<PChangeModelReferenceWithNamedModelCreatingCommand>(
        element, referenceName, owner, kind, name);
}

bool PCommandExecutor::ReconnectEdge(
    PEdgeView* edgeView, const PPoints& points, PView* newEndView, bool tailEnd)
{
    return RunNew<PReconnectEdgeCommand>(edgeView, points, newEndView, tailEnd);
}

bool PCommandExecutor::MoveViewsChangingContainer(
    PDiagramView* diagramView, const POrderedSet& views, int32_t dx, int32_t dy, PView* newContainer)
{
    // Written out instead of using RunNew, because the extra hook has to be set on the concrete
    // command type before Run takes it away.
    PObjectPtr<PMoveViewsChaningContainerViewCommand> command(new PMoveViewsChaningContainerViewCommand);
    command->Initialize(diagramView, views, dx, dy, newContainer);
    Connect(*command);
    // Its views hook beside the create/delete ones: the moved views change.
    command->OnViewsChanged = ViewsRelay();
    return Run(std::move(command));
}
