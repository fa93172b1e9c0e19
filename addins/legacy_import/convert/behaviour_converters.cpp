// The converters of statechart and activity diagrams: states, pseudo-states and transitions in a
// new state machine or activity graph of the owner.
#include "addins/legacy_import/convert/convert_util.h"
#include "addins/legacy_import/convert/diagram_converter.h"
#include "addins/legacy_import/convert/kelmora_converter.h"
#include "addins/legacy_import/legacy/legacy_model.h"
#include "addins/legacy_import/legacy/legacy_views.h"
#include "addins/legacy_import/messages/nuvrek_messages.h"
#include "automation/generated/client/morvane_client.h"

#include <algorithm>
#include <cctype>

namespace nuvrek {

namespace MC = MORVANE::Client;

namespace {

// Blank means space, tab, CR or LF here. An empty or all-blank text comes back empty and so
// matches none of the event words that ConvertInternalTransition compares with; " Entry\t" comes
// back as "entry".
std::string TrimmedLower(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    std::string result = text.substr(first, last - first + 1);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    std::transform(
        result.begin(), result.end(), result.begin(), [](unsigned char c) { return std::tolower(c); });
    return result;
}

// Serves both diagram kinds; FActivity decides which graph and diagram are made and which view
// classes are recognised. Convert has to run first, since it fills FStateMachine and FTop, which
// the private converters use as owners and as the elements their messages point to.
class PBehaviourConverter final : public PDiagramConverter {
public:
    PBehaviourConverter(PKelmoraTo2003Converter& main, bool activity)
        : PDiagramConverter(main)
        , FActivity(activity)
    {
    }

    // Makes the graph, then the diagram on it, and leaves the rest to Frame, which calls back into
    // ConvertView for each view. Nothing is caught here: an owner that is no UMLModelElement ends
    // in EDiagramConversion for the caller.
    void Convert(PDiagram& legacy, const MC::Model& owner) override
    {
        const MC::UMLFactory factory = FMain.GetApplication().GetUMLFactory();
        const auto context = Require<MC::UMLModelElement>(owner);
        MC::Diagram diagram;
        if (FActivity) {
            const MC::UMLActivityGraph graph = factory.CreateActivityGraph(context);
            FStateMachine = graph;
            diagram = factory.CreateActivityDiagram(graph);
        } else {
            FStateMachine = factory.CreateStateMachine(context);
            diagram = factory.CreateStatechartDiagram(FStateMachine);
        }
        // Has to be set before Frame runs, because the views converted inside it are created under
        // this state. Require stops the whole diagram when the top is missing or is not composite.
        FTop = Require<MC::UMLCompositeState>(FStateMachine.GetTop());
        Frame(legacy, owner, diagram);
    }

protected:
    // The first matching test wins, and dynamic_cast also accepts derived classes, so the order of
    // the tests is part of the result. Views that match nothing here go on to the base class,
    // whose calls for packages and relationships come back to the reporting overrides below.
    void ConvertView(PView& view) override
    {
        // The same legacy state view becomes a composite state in a statechart but an action state
        // in an activity diagram, so the diagram kind is tested together with the class.
        if (!FActivity && dynamic_cast<PVUMLStaState*>(&view)) {
            ConvertState(view);
            return;
        }
        // Signals and swimlanes are recognised for activity diagrams only, since their views need
        // an activity diagram view to be created on.
        if (FActivity) {
            if (dynamic_cast<PVUMLActionState*>(&view) || dynamic_cast<PVUMLStaState*>(&view)) {
                ConvertActionState(view);
                return;
            }
            if (dynamic_cast<PVUMLSignalReceipt*>(&view)) {
                ConvertSignal(view, "SignalReceipt", "signalReceipt");
                return;
            }
            if (dynamic_cast<PVUMLSignalSending*>(&view)) {
                ConvertSignal(view, "SignalSending", "signalSending");
                return;
            }
            if (dynamic_cast<PVUMLSwimLane*>(&view)) {
                ConvertSwimlane(view);
                return;
            }
        }
        // These nodes and transitions are shared by both diagram kinds. Internal transitions and
        // transition texts return without a message because they are no elements of their own:
        // ConvertState reads the internal transitions from the state's model, and
        // ConvertTransition takes the label from the link.
        if (dynamic_cast<PVUMLStaEndState*>(&view))
            ConvertFinalState(view);
        else if (dynamic_cast<PVUMLStaPseudoState*>(&view))
            ConvertPseudoStateView(view);
        else if (dynamic_cast<PVUMLStaStartState*>(&view))
            ConvertPseudostate(view, MORVANE::pkInitial);
        else if (dynamic_cast<PVUMLStaHistoryIndicator*>(&view))
            ConvertHistory(view);
        else if (dynamic_cast<PVUMLStaDecision*>(&view))
            ConvertPseudostate(view, MORVANE::pkDecision);
        else if (dynamic_cast<PVUMLStaSyncBar*>(&view))
            ConvertPseudostate(view, MORVANE::pkSynchronization);
        else if (dynamic_cast<PVUMLStaStateTransition*>(&view))
            ConvertTransition(view);
        else if (dynamic_cast<PVUMLInternalTransition*>(&view)
            || dynamic_cast<PVUMLStaStateTransitionText*>(&view))
            return;
        else
            PDiagramConverter::ConvertView(view);
    }

    // The message points to the state machine because no element was made. No counterpart is
    // recorded either, so a transition that ends at such a view fails in CounterpartView and gets
    // its own message.
    void ReportNotConverted(TNuvrekMessage key, const PView& view) const
    {
        const PModel* element = view.GetModel();
        Report(FormatMsg(key, { NameOrNone(element ? element->GetName() : "") }), FStateMachine);
    }
    // This override and the six after it take the place of the base class's creating methods, so
    // its dispatch ends in a message and no package or relationship is put into the state machine.
    void ConvertPackage(PView& view) override
    {
        ReportNotConverted(TNuvrekMessage::MSG_STATE_ACT_DGM_PACK_NOT_CONVERT, view);
    }
    void ConvertInterface(PView& view) override
    {
        ReportNotConverted(TNuvrekMessage::MSG_STATE_ACT_DGM_INTF_NOT_CONVERT, view);
    }
    void ConvertInterfaceLink(PView& view) override
    {
        ReportNotConverted(TNuvrekMessage::MSG_STATE_ACT_DGM_INTFLINK_NOT_CONVERT, view);
    }
    void ConvertAssociation(PView& view) override
    {
        ReportNotConverted(TNuvrekMessage::MSG_STATE_ACT_DGM_ASSOC_NOT_CONVERT, view);
    }
    void ConvertGeneralization(PView& view) override
    {
        ReportNotConverted(TNuvrekMessage::MSG_STATE_ACT_DGM_GEN_NOT_CONVERT, view);
    }
    void ConvertDependency(PView& view) override
    {
        ReportNotConverted(TNuvrekMessage::MSG_STATE_ACT_DGM_DEPEND_NOT_CONVERT, view);
    }
    void ConvertRealization(PView& view) override
    {
        ReportNotConverted(TNuvrekMessage::MSG_STATE_ACT_DGM_REAL_NOT_CONVERT, view);
    }

private:
    // The state drawn around a view, or the top state.
    MC::UMLCompositeState OwnerState(const PView& view) const
    {
        // A parent counts only once it has a counterpart. A nested view that stands before its
        // parent in the diagram's list is therefore created in the top state.
        if (HasConvertedParent(view)) {
            // An exception during the lookup is swallowed so that the view is still converted,
            // only one level higher, and not reported as failed.
            try {
                const MC::View parent = FMain.Counterpart(view.GetParent()).As<MC::View>();
                // Both the view and its model are checked, because the parent may have become
                // something that cannot hold states, such as a swimlane or a final state.
                if (parent && parent.As<MC::UMLStateView>()) {
                    if (const auto state = parent.GetModel().As<MC::UMLCompositeState>())
                        return state;
                }
            } catch (const Exception&) {
                // The top state.
            }
        }
        return FTop;
    }

    // Last steps shared by the node converters. Counterparts are recorded at the end, so an
    // exception while copying the look or the attachments leaves none behind for later transitions
    // to attach to. A legacy view that is no PVRect throws, and the calling converter handles it.
    void FinishNode(const MC::View& created, const MC::Model& made, PView& view)
    {
        CopyNodeLook(created, RequireLegacy<PVRect>(&view));
        CopyAttachments(made, view);
        SetCounterparts(view, created);
    }

    // The pattern of the converters below: the new element is declared outside the try so that the
    // handler can delete it half-built. If the failure came before its creation the handle is
    // still empty, and the handler just writes the message.
    void ConvertFinalState(PView& view)
    {
        MC::UMLFinalState made;
        try {
            const auto& legacy = RequireLegacy<PMUMLStaEndState>(view.GetModel());
            const MC::UMLFactory factory = FMain.GetApplication().GetUMLFactory();
            made = factory.CreateFinalState(OwnerState(view));
            AssignName(made, legacy);
            CopyExtensions(made, legacy);
            FinishNode(factory.CreateFinalStateView(DiagramView(), made), made, view);
        } catch (const Exception&) {
            ReportModelFailure(made, "FinalState", FTop, view.GetModel());
        }
    }

    // Accepts a model of any PMUMLElement class, because start states, decisions, synchronization
    // bars and histories all arrive here; the caller has already settled the kind from the view or
    // its model.
    void ConvertPseudostate(PView& view, MORVANE::UMLPseudostateKind kind)
    {
        MC::UMLPseudostate made;
        try {
            const auto& legacy = RequireLegacy<PMUMLElement>(view.GetModel());
            const MC::UMLFactory factory = FMain.GetApplication().GetUMLFactory();
            made = factory.CreatePseudostate(OwnerState(view));
            made.SetName("");
            made.SetPseudostateKind(kind);
            AssignName(made, legacy);
            CopyExtensions(made, legacy);
            FinishNode(factory.CreatePseudostateView(DiagramView(), made), made, view);
        } catch (const Exception&) {
            ReportModelFailure(made, "PseudoState", FTop, view.GetModel());
        }
    }

    // The view's class does not tell the kind, so it is read from the model. Kind 2, for example,
    // is passed on as pkDeepHistory, the same call ConvertHistory makes for a set Flag.
    void ConvertPseudoStateView(PView& view)
    {
        const auto* legacy = dynamic_cast<const PMUMLStaPseudoState*>(view.GetModel());
        if (!legacy) {
            ReportPseudoFailure(view, FTop);
            return;
        }
        switch (legacy->Kind) {
        case 0:
            ConvertPseudostate(view, MORVANE::pkInitial);
            break;
        case 1:
            ConvertPseudostate(view, MORVANE::pkShallowHistory);
            break;
        case 2:
            ConvertPseudostate(view, MORVANE::pkDeepHistory);
            break;
        default:
            break;
        }
    }

    // History indicators have a view class and a model class of their own, where Flag alone
    // separates deep from shallow history.
    void ConvertHistory(PView& view)
    {
        const auto* legacy = dynamic_cast<const PMUMLStaHistoryIndicator*>(view.GetModel());
        if (!legacy) {
            ReportPseudoFailure(view, FStateMachine);
            return;
        }
        ConvertPseudostate(view, legacy->Flag ? MORVANE::pkDeepHistory : MORVANE::pkShallowHistory);
    }

    // Used before anything has been created, so unlike ReportModelFailure it has nothing to
    // delete. A view without a model is named by the placeholder of NameOrNone.
    void ReportPseudoFailure(const PView& view, const MC::Element& link) const
    {
        const PModel* element = view.GetModel();
        Report(FormatMsg(TNuvrekMessage::MSG_PSEUDO_CONVERT_FAILED,
                   { NameOrNone(element ? element->GetName() : "") }),
            link);
    }

    // Both ends must have been converted earlier. CounterpartView throws for a missing end before
    // CreateTransition is reached, so no transition with one end comes into being.
    void ConvertTransition(PView& view)
    {
        MC::UMLTransition made;
        try {
            const auto& legacy = RequireLegacy<PMUMLStaStateTransition>(view.GetModel());
            const auto& link = RequireLegacy<PVLinkTextLink>(&view);
            const MC::View tail = CounterpartView(link.Tail);
            const MC::View head = CounterpartView(link.Head);
            const MC::UMLFactory factory = FMain.GetApplication().GetUMLFactory();
            // Tail stands before head here and in CreateTransitionView below; the two calls have
            // to agree, or the drawn arrow and the modelled transition would run in opposite
            // directions.
            made = factory.CreateTransition(FStateMachine, Require<MC::UMLStateVertex>(tail.GetModel()),
                Require<MC::UMLStateVertex>(head.GetModel()));
            AssignName(made, legacy);
            CopyExtensions(made, legacy);
            // Event, guard and action are created for non-empty texts only, so a bare transition
            // gets no nameless event or effect.
            if (!legacy.Event.empty())
                factory.CreateCallEvent(made).SetName(legacy.Event);
            if (!legacy.GuardCondition.empty())
                made.SetGuardCondition(legacy.GuardCondition);
            if (!legacy.Action.empty())
                factory.CreateEffect(made).SetName(legacy.Action);
            // These four texts are not carried over. One message covers them all: a transition
            // with both Arguments and SendMessage filled is reported once.
            if (!legacy.Arguments.empty() || !legacy.SendMessage.empty() || !legacy.SendArguments.empty()
                || !legacy.SendDestination.empty())
                Report(
                    FormatMsg(TNuvrekMessage::MSG_TRANSI_NOT_CONVERT, { NameOrNone(made.GetName()) }), made);
            const MC::UMLTransitionView created
                = factory.CreateTransitionView(DiagramView(), made, tail, head);
            CopyEdgeLook(created, link);
            CopyAttachments(made, view);
            // The legacy link has one label for everything, so the name and stereotype labels both
            // take its place. Without a label they stay where the new view put them.
            if (link.Label) {
                PlaceLabel(created.GetNameLabel(), *link.Label, link.Label->Angle, link.Label->Distance);
                PlaceLabel(
                    created.GetStereotypeLabel(), *link.Label, link.Label->Angle, link.Label->Distance);
            }
            SetCounterparts(view, created);
        } catch (const Exception&) {
            ReportModelFailure(made, "Transition", FTop, view.GetModel());
        }
    }

    // Each state is made composite, even without nested states, because OwnerState accepts nothing
    // else as the parent of the views that follow.
    void ConvertState(PView& view)
    {
        MC::UMLCompositeState made;
        try {
            const auto& legacy = RequireLegacy<PMUMLStaState>(view.GetModel());
            const MC::UMLFactory factory = FMain.GetApplication().GetUMLFactory();
            made = factory.CreateCompositeState(OwnerState(view));
            AssignName(made, legacy);
            CopyExtensions(made, legacy);
            if (!legacy.EntryAction.empty())
                factory.CreateEntryAction(made).SetName(legacy.EntryAction);
            if (!legacy.DoActivity.empty())
                factory.CreateDoAction(made).SetName(legacy.DoActivity);
            if (!legacy.ExitAction.empty())
                factory.CreateExitAction(made).SetName(legacy.ExitAction);
            // A failing internal transition is handled inside ConvertInternalTransition, so it
            // costs one action and not the whole state. Items of another class are passed over.
            for (PObject* item : legacy.InternalTransitions.Items())
                if (const auto* transition = dynamic_cast<const PMUMLInternalTransition*>(item))
                    ConvertInternalTransition(made, *transition);
            FinishNode(factory.CreateStateView(Require<MC::UMLStatechartDiagramView>(DiagramView()), made),
                made, view);
        } catch (const Exception&) {
            ReportModelFailure(made, "State", FTop, view.GetModel());
        }
    }

    // The event name chooses the sort of action and the legacy action text becomes its name. "
    // Entry " gives an entry action, while "keyPress" fits none of the three words and is reported
    // as failed.
    void ConvertInternalTransition(const MC::UMLCompositeState& state, const PMUMLInternalTransition& legacy)
    {
        MC::UMLUninterpretedAction made;
        try {
            const MC::UMLFactory factory = FMain.GetApplication().GetUMLFactory();
            const std::string event = TrimmedLower(legacy.EventName);
            if (event == "entry")
                made = factory.CreateEntryAction(state);
            else if (event == "do")
                made = factory.CreateDoAction(state);
            else if (event == "exit")
                made = factory.CreateExitAction(state);
            else
                throw EDiagramConversion();
            made.SetName(legacy.Action);
            // Success is reported too, because the internal transition has changed into an action
            // of the state.
            Report(
                FormatMsg(TNuvrekMessage::MSG_INTER_TRANSI_CONVERT_TO_ACTION, { NameOrNone(made.GetName()) }),
                state);
        } catch (const Exception&) {
            // For an unknown event nothing was created and nothing is deleted. The inner try keeps
            // a failed deletion from skipping the message below or from reaching ConvertState,
            // whose handler would delete the whole state.
            try {
                if (made)
                    FMain.GetApplication().DeleteModel(made);
            } catch (const Exception&) {
                // Reported all the same.
            }
            Report(
                FormatMsg(TNuvrekMessage::MSG_ACTION_CONVERT_FAILED, { NameOrNone(legacy.Action) }), state);
        }
    }

    void ConvertActionState(PView& view)
    {
        MC::UMLActionState made;
        try {
            const auto& legacy = RequireLegacy<PMUMLElement>(view.GetModel());
            // Two unrelated view classes lead here, so either model class is accepted. The check
            // comes before the creation, leaving nothing to undo on a mismatch.
            if (!dynamic_cast<const PMUMLActionState*>(&legacy)
                && !dynamic_cast<const PMUMLStaState*>(&legacy))
                throw EDiagramConversion();
            const MC::UMLFactory factory = FMain.GetApplication().GetUMLFactory();
            // Placed directly under the top state, without the parent lookup that OwnerState does
            // for states.
            made = factory.CreateActionState(FTop);
            AssignName(made, legacy);
            CopyExtensions(made, legacy);
            FinishNode(
                factory.CreateActionStateView(Require<MC::UMLActivityDiagramView>(DiagramView()), made), made,
                view);
        } catch (const Exception&) {
            ReportModelFailure(made, "ActionState", FTop, view.GetModel());
        }
    }

    // A signal has no element of its own here: it becomes an action state marked by the given
    // stereotype, such as "signalReceipt". The kind is just the word used in the failure message.
    void ConvertSignal(PView& view, const char* kind, const char* stereotype)
    {
        MC::UMLActionState made;
        try {
            const auto& legacy = RequireLegacy<PMUMLSignal>(view.GetModel());
            const MC::UMLFactory factory = FMain.GetApplication().GetUMLFactory();
            made = factory.CreateActionState(FTop);
            AssignName(made, legacy);
            // The signal mark set below takes the stereotype's place, so a legacy stereotype is
            // reported and not copied. This is why CopyExtensions is not used here and its other
            // steps are repeated one by one.
            if (legacy.Stereotype)
                Report(FormatMsg(
                           TNuvrekMessage::MSG_SIGNAL_STEREOTYPE_NOT_CONVERT, { NameOrNone(made.GetName()) }),
                    made);
            if (legacy.Constraint)
                ReportConstraint(made, legacy);
            if (legacy.TaggedValues.Count() > 0)
                ReportProperties(made);
            made.SetDocumentation(JoinLines(legacy.Documentation.Lines()));
            FinishNode(
                factory.CreateActionStateView(Require<MC::UMLActivityDiagramView>(DiagramView()), made), made,
                view);
            made.SetStereotype(stereotype);
        } catch (const Exception&) {
            ReportModelFailure(made, kind, FTop, view.GetModel());
        }
    }

    // The lane becomes a partition of the activity graph. Require holds for FStateMachine because
    // swimlanes are dispatched for activity diagrams only, where Convert has stored an activity
    // graph in it.
    void ConvertSwimlane(PView& view)
    {
        MC::UMLPartition made;
        try {
            const auto& legacy = RequireLegacy<PMUMLSwimLane>(view.GetModel());
            const auto& lane = RequireLegacy<PVUMLSwimLane>(&view);
            const MC::UMLFactory factory = FMain.GetApplication().GetUMLFactory();
            made = factory.CreatePartition(Require<MC::UMLActivityGraph>(FStateMachine));
            AssignName(made, legacy);
            CopyExtensions(made, legacy);
            const MC::UMLSwimlaneView created
                = factory.CreateSwimlaneView(Require<MC::UMLActivityDiagramView>(DiagramView()), made);
            // Just the line colour, the font and the left edge are carried over, so FinishNode
            // with its full rectangle is not used; the attachments and counterparts it would
            // handle follow by hand.
            created.SetLineColor(ColorText(lane.GetLineColor()));
            const TLegacyFont& font = lane.GetFontAt(0);
            created.SetFontFace(font.Name);
            created.SetFontColor(ColorText(font.Color));
            // A size of zero or less leaves the new view's own font size in place.
            if (font.Size > 0)
                created.SetFontSize(font.Size);
            created.SetLeft(lane.LeftPosition);
            CopyAttachments(made, view);
            SetCounterparts(view, created);
        } catch (const Exception&) {
            ReportModelFailure(made, "Swimlane", FTop, view.GetModel());
        }
    }

    // Fixed at construction; it must match the kind of diagram later given to Convert.
    bool FActivity;
    // Holds the activity graph as well, as its base type, when FActivity is set.
    MC::UMLStateMachine FStateMachine;
    // The owner used when no converted state surrounds a view, and the element most failure
    // messages here point to.
    MC::UMLCompositeState FTop;
};

} // namespace

// Gives null for a kind that belongs to neither diagram, including numbers outside the
// enumeration, so the result has to be tested before use.
std::unique_ptr<PDiagramConverter> MakeBehaviourConverter(PKelmoraTo2003Converter& main, int32_t kind)
{
    switch (static_cast<TLegacyDiagramKind>(kind)) {
    case TLegacyDiagramKind::Statechart:
        return std::make_unique<PBehaviourConverter>(main, false);
    case TLegacyDiagramKind::Activity:
        return std::make_unique<PBehaviourConverter>(main, true);
    default:
        return nullptr;
    }
}

} // namespace nuvrek
