/*
 * Swaps the action of a message or stimulus for one of another kind. Initialize finds the old
 * action and makes the new one, BeforeExecute takes a snapshot of each, and Swap disconnects one
 * closure and restores the other in either direction. The snapshots must exist before the first
 * swap.
 */
#include "appcore/commands/change_action_kind_command.h"

#include "framework/model/meta_model.h"
#include "umlmodel/generated/uml_action.h"
#include "umlmodel/generated/uml_message.h"
#include "umlmodel/generated/uml_stimulus.h"

#include <array>
#include <string_view>
#include <utility>

MORVANE_DEFINE_CLASS_NO_FACTORY(PChangeActionKindCommand, PAbstractCreateDeleteElementsCommand)

namespace {

constexpr std::array<std::pair<std::string_view, const char*>, 5> ActionKinds { {
    { "CALL", "UMLCallAction" },
    { "SEND", "UMLSendAction" },
    { "RETURN", "UMLReturnAction" },
    { "CREATE", "UMLCreateAction" },
    { "DESTROY", "UMLDestroyAction" },
} };

PUMLAction* ActionOf(PModel* element)
{
    if (auto* message = dynamic_cast<PUMLMessage*>(element))
        return message->GetAction();
    if (auto* stimulus = dynamic_cast<PUMLStimulus*>(element))
        return stimulus->GetAction();
    return nullptr;
}

} // namespace

PChangeActionKindCommand::~PChangeActionKindCommand()
{
    // While executed, the old action and what was collected with it are outside the model and are
    // freed together.
    if (IsExecuted()) {
        FOldClosure.FreeAll();
        return;
    }
    // Never linked, or unlinked by undo.
    FNewClosure.Clear();
    FreeObject(FNewAction);
}

void PChangeActionKindCommand::Initialize(PModel* element, const std::string& kindText)
{
    FElement = element;
    FOldAction = ActionOf(element);
    // The match is exact, case included. An unknown kind leaves FNewAction null, which CanExecute
    // refuses.
    for (const auto& [kind, metaClass] : ActionKinds)
        if (kindText == kind)
            FNewAction = dynamic_cast<PUMLAction*>(GlobalMetaModel()->CreateInstance(metaClass));
}

bool PChangeActionKindCommand::CanExecute()
{
    return (dynamic_cast<PUMLMessage*>(FElement) || dynamic_cast<PUMLStimulus*>(FElement)) && FOldAction
        && FNewAction;
}

void PChangeActionKindCommand::BeforeExecute()
{
    // Both closures are emptied first, so nothing from an earlier collection stays in them.
    FOldClosure.Clear();
    FOldClosure.Collect(FOldAction, PElementClosure::TFilter::NoViews);
    FOldClosure.TakeMementos();
    FNewClosure.Clear();
    FNewClosure.Collect(FNewAction, PElementClosure::TFilter::NoViews);
    FNewClosure.TakeMementos();
}

void PChangeActionKindCommand::Swap(
    PElementClosure& from, PElementClosure& to, PUMLAction* gone, PUMLAction* come)
{
    // The models set names the leaving action during both deletion events, which are sent before
    // its links are cut. It then names the arriving one, ready for the caller's NotifyCreated.
    Models().Clear();
    Models().Add(gone);
    NotifyDeleting();
    NotifyDeleted();
    from.DisconnectAll();
    to.RestoreAll();
    Models().Clear();
    Models().Add(come);
}

void PChangeActionKindCommand::Reexecute()
{
    Swap(FOldClosure, FNewClosure, FOldAction, FNewAction);
    // The new action's snapshot was taken before it had any link to the element, so the link is
    // set by hand. The cast in the else branch holds because CanExecute admits only messages and
    // stimuli.
    if (auto* message = dynamic_cast<PUMLMessage*>(FElement))
        message->SetAction(FNewAction);
    else
        static_cast<PUMLStimulus*>(FElement)->SetAction(FNewAction);
    NotifyCreated();
}

void PChangeActionKindCommand::Unexecute()
{
    // The old action's snapshot links it to the element again.
    Swap(FNewClosure, FOldClosure, FNewAction, FOldAction);
    NotifyCreated();
}
