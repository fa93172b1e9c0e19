// The view creators: node-like views in the first sub-pass, the views that join two others in
// the second, each drawing the element its petal model became.
#include "addins/petal_import/convert/rose_common.h"

namespace ilvaset {

namespace {

// Fetches the element that the view's petal model became and insists on its kind. An element that
// is missing or not a T gives an empty handle, which fails the view unless optional is true.
// Callers with a choice of kinds probe with optional set, then ask for the last kind without it so
// that the error is still raised.
template <class T> T ModelOf(const RPetalView& view, bool optional = false)
{
    const T model = ElementOf<T>(view.GetModel());
    if (!model && !optional)
        FailElement(M::ERR_MODEL_NOT_FOUND);
    return model;
}

// Same scheme as ModelOf, but for a view at the end of an edge: it finds the element already made
// for that view. The end must therefore have been created and stored before the edge that needs
// it. A wrong kind counts as missing, so EndOf<MC::UMLNoteView> also serves as a test for a note.
template <class T> T EndOf(const RPetalView* end, bool optional = false)
{
    const T view = ElementOf<T>(end);
    if (!view && !optional)
        FailElement(M::ERR_INVALID_PARAM);
    return view;
}

// The kind is checked by name, but the result has the general diagram type whatever name is
// passed. Cases whose creator wants a narrower diagram type test the kind themselves and call As
// with that type.
MC::UMLDiagramView DiagramAs(const MC::DiagramView& diagramView, std::string_view kind)
{
    if (!KindOf(diagramView, kind))
        FailElement(M::ERR_INVALID_PARAM);
    return diagramView.As<MC::UMLDiagramView>();
}

// A message view without a model of its own draws the model of its only label.
void TakeModelFromLabel(RPetalView& view)
{
    // With no label, or with two or more, there is no single model to take, so the view stays
    // without one and the caller's ModelOf reports it. A model the view already has is never
    // replaced.
    if (!view.GetModel() && view.LabelsCount() == 1)
        view.SetModel(view.GetLabels(0)->GetModel());
}

// Accepts both forms of sequence diagram, the one that shows objects and stimuli and the one that
// shows classifier roles and messages. Callers still have to tell the two apart before they choose
// a creator.
bool IsSequence(const MC::DiagramView& diagramView)
{
    return KindOf(diagramView, "UMLSequenceDiagramView") || KindOf(diagramView, "UMLSequenceRoleDiagramView");
}

bool IsCollaboration(const MC::DiagramView& diagramView)
{
    return KindOf(diagramView, "UMLCollaborationDiagramView")
        || KindOf(diagramView, "UMLCollaborationRoleDiagramView");
}

} // namespace

// Makes the element for one petal view and stores it against that view. A type that the requested
// sub-pass doesn't handle falls to the default and returns with nothing stored, so a view can be
// offered to both sub-passes. The first must be complete before the second starts, because edges
// look up the elements of their ends. Order also counts within the second: a message needs its
// link view, and an association class view needs its association view.
void RoseMorvaneAdapter::CreateView(const MC::DiagramView& diagramView, RPetalView& view, bool second)
{
    const TPetalType type = view.GetPetalType();
    // The cast happens only when the lambda is called, so cases for views that are not edges never
    // perform it. Call it only in cases whose petal type is an edge view.
    const auto edge = [&]() -> RPetalEdgeView& { return static_cast<RPetalEdgeView&>(view); };
    MC::Element made;
    if (!second) {
        switch (type) {
        case TPetalType::ActivityStateView: {
            if (!KindOf(diagramView, "UMLActivityDiagramView"))
                FailElement(M::ERR_INVALID_PARAM);
            made = FFactory.CreateActionStateView(
                diagramView.As<MC::UMLActivityDiagramView>(), ModelOf<MC::UMLActionState>(view));
            break;
        }
        case TPetalType::CategoryView:
            made = FFactory.CreatePackageView(
                DiagramAs(diagramView, "UMLDiagramView"), ModelOf<MC::UMLPackage>(view));
            break;
        case TPetalType::ClassInstanceView:
        case TPetalType::ObjectView: {
            if (!IsCollaboration(diagramView))
                FailElement(M::ERR_INVALID_PARAM);
            const MC::UMLDiagramView in = diagramView.As<MC::UMLDiagramView>();
            // The two types decide differently. A ClassInstanceView goes by the diagram: on a
            // UMLCollaborationRoleDiagramView it must have a classifier role as its model. An
            // ObjectView goes by its model: a UMLObject gives an object view, and anything else
            // must be a classifier role.
            const bool objects = type == TPetalType::ClassInstanceView
                ? KindOf(diagramView, "UMLCollaborationDiagramView")
                : static_cast<bool>(ModelOf<MC::UMLObject>(view, true));
            if (objects)
                made = FFactory.CreateObjectView(in, ModelOf<MC::UMLObject>(view));
            else
                made = FFactory.CreateClassifierRoleView(in, ModelOf<MC::UMLClassifierRole>(view));
            break;
        }
        case TPetalType::ClassView: {
            const MC::UMLDiagramView in = DiagramAs(diagramView, "UMLDiagramView");
            const MC::UMLClassifier model = ModelOf<MC::UMLClassifier>(view);
            // One petal type covers three kinds of classifier, each with its own creator. Any
            // other classifier passes ModelOf but has no view here, so it ends in the same error
            // as a missing model.
            if (model.IsKindOf("UMLClass"))
                made = FFactory.CreateClassView(in, model.As<MC::UMLClass>());
            else if (model.IsKindOf("UMLInterface"))
                made = FFactory.CreateInterfaceView(in, model.As<MC::UMLInterface>());
            else if (model.IsKindOf("UMLActor"))
                made = FFactory.CreateActorView(in, model.As<MC::UMLActor>());
            else
                FailElement(M::ERR_MODEL_NOT_FOUND);
            break;
        }
        // Decisions and synchronization bars both have a pseudostate as their model, so one
        // creator serves them.
        case TPetalType::DecisionView:
        case TPetalType::SynchronizationView:
            made = FFactory.CreatePseudostateView(
                DiagramAs(diagramView, "UMLDiagramView"), ModelOf<MC::UMLPseudostate>(view));
            break;
        case TPetalType::DeviceView:
        case TPetalType::ProcessorView:
            made = FFactory.CreateNodeView(
                DiagramAs(diagramView, "UMLDiagramView"), ModelOf<MC::UMLNode>(view));
            break;
        case TPetalType::InterfaceView:
            made = FFactory.CreateInterfaceView(
                DiagramAs(diagramView, "UMLDiagramView"), ModelOf<MC::UMLInterface>(view));
            break;
        case TPetalType::InterObjView: {
            if (!IsSequence(diagramView))
                FailElement(M::ERR_INVALID_PARAM);
            // The model picks the branch: an object is drawn on the object form of the diagram,
            // otherwise the model has to be a classifier role. The second ModelOf is not optional,
            // so a view with neither fails.
            if (const MC::UMLObject object = ModelOf<MC::UMLObject>(view, true))
                made = FFactory.CreateSeqObjectView(diagramView.As<MC::UMLSequenceDiagramView>(), object);
            else
                made = FFactory.CreateSeqClassifierRoleView(
                    diagramView.As<MC::UMLSequenceRoleDiagramView>(), ModelOf<MC::UMLClassifierRole>(view));
            break;
        }
        // Labels, like notes further down, are created without a model, so no ModelOf call guards
        // them.
        case TPetalType::Label:
            made = FFactory.CreateTextView(DiagramAs(diagramView, "UMLDiagramView"));
            break;
        case TPetalType::ModView:
            made = FFactory.CreateComponentView(
                DiagramAs(diagramView, "UMLDiagramView"), ModelOf<MC::UMLComponent>(view));
            break;
        case TPetalType::NoteView:
            made = FFactory.CreateNoteView(DiagramAs(diagramView, "UMLDiagramView"));
            break;
        case TPetalType::StateView: {
            const MC::UMLDiagramView in = DiagramAs(diagramView, "UMLDiagramView");
            const MC::UMLStateVertex model = ModelOf<MC::UMLStateVertex>(view);
            // Pseudostates and final states can be drawn on any UML diagram. What remains must be
            // a composite state on a statechart diagram, so a composite state on an activity
            // diagram fails with ERR_INVALID_PARAM.
            if (model.IsKindOf("UMLPseudostate"))
                made = FFactory.CreatePseudostateView(in, model.As<MC::UMLPseudostate>());
            else if (model.IsKindOf("UMLFinalState"))
                made = FFactory.CreateFinalStateView(in, model.As<MC::UMLFinalState>());
            else if (diagramView.IsKindOf("UMLStatechartDiagramView") && model.As<MC::UMLCompositeState>())
                made = FFactory.CreateStateView(
                    diagramView.As<MC::UMLStatechartDiagramView>(), model.As<MC::UMLCompositeState>());
            else
                FailElement(M::ERR_INVALID_PARAM);
            break;
        }
        case TPetalType::SubSysView:
            made = FFactory.CreateSubsystemView(
                DiagramAs(diagramView, "UMLDiagramView"), ModelOf<MC::UMLSubsystem>(view));
            break;
        case TPetalType::Swimlane: {
            // Swimlanes of diagrams that did not become activity diagrams are left out quietly.
            if (!KindOf(diagramView, "UMLActivityDiagramView"))
                return;
            // The lookup is optional so that a swimlane without a partition is dropped just as
            // quietly, instead of failing.
            const MC::UMLPartition partition = ModelOf<MC::UMLPartition>(view, true);
            if (!partition)
                return;
            made = FFactory.CreateSwimlaneView(diagramView.As<MC::UMLActivityDiagramView>(), partition);
            break;
        }
        case TPetalType::UseCaseView:
            made = FFactory.CreateUseCaseView(
                DiagramAs(diagramView, "UMLDiagramView"), ModelOf<MC::UMLUseCase>(view));
            break;
        // Edge types arrive here in the first sub-pass and wait for the second.
        default:
            return;
        }
        Store(view, made);
        return;
    }

    switch (type) {
    case TPetalType::AssocAttachView: {
        const MC::UMLDiagramView in = DiagramAs(diagramView, "UMLDiagramView");
        // The petal edge may run in either direction, so each wanted kind is sought at the client
        // first and then at the supplier. With a class view as client and an association view as
        // supplier, the first call below skips the client and returns the supplier, while the
        // second call takes the client. The argument is an empty handle that only names the type.
        // If neither end fits, the second EndOf fails.
        const auto either = [&](auto typed) {
            using T = decltype(typed);
            T found = EndOf<T>(edge().GetClient(), true);
            return found ? found : EndOf<T>(edge().GetSupplier());
        };
        const MC::UMLAssociationView associationView = either(MC::UMLAssociationView());
        const MC::UMLClassifierView classView = either(MC::UMLClassifierView());
        const MC::UMLAssociation association = associationView.GetModel().As<MC::UMLAssociation>();
        // An association view without an association yields an empty handle here, so the one test
        // below covers both a missing association and an association without a class.
        const MC::UMLAssociationClass associationClass
            = association ? association.GetAssociationClass() : MC::UMLAssociationClass();
        if (!associationClass)
            FailElement(M::ERR_MODEL_NOT_FOUND);
        made = FFactory.CreateAssociationClassView(in, associationClass, associationView, classView);
        break;
    }
    case TPetalType::AssociationViewNew: {
        const MC::UMLDiagramView in = DiagramAs(diagramView, "UMLDiagramView");
        const MC::UMLAssociation association = ModelOf<MC::UMLAssociation>(view);
        auto& associationView = static_cast<RAssociationViewNew&>(view);
        // The code below reads roles 0 and 1 by index, so any other number of roles is refused
        // first.
        if (associationView.RoleViewsCount() != 2)
            FailElement(M::ERR_INVALID_PARAM);
        RRoleView* role1 = associationView.GetRoleViews(0);
        RRoleView* role2 = associationView.GetRoleViews(1);
        // The ends are taken crosswise, end1 from the second role and end2 from the first. This is
        // only a starting guess, which the comparison below may turn round.
        MC::View end1 = EndOf<MC::View>(role2->GetSupplier());
        MC::View end2 = EndOf<MC::View>(role1->GetSupplier());
        // end1 has to show the participant of the association's first connection. If role2 leads
        // to Order, role1 to Customer and connection 0 belongs to Customer, the path names differ
        // and the ends are swapped. An end without a model, or a connection without a participant,
        // also causes a swap. When both roles lead to the same view a swap would change nothing,
        // so the check is skipped.
        if (role1->GetSupplier() != role2->GetSupplier()) {
            const MC::UMLClassifier first = association.GetConnectionAt(0).GetParticipant();
            const MC::Model shown = end1.GetModel();
            if (!shown || !first || shown.GetPathname() != first.GetPathname())
                std::swap(end1, end2);
        }
        const MC::UMLAssociationView created = FFactory.CreateAssociationView(in, association, end1, end2);
        // Three elements are stored here, the association view and a name label for each role
        // view, so the case returns instead of going on to the single Store at the end.
        Store(view, created);
        Store(*role2, created.GetHeadRoleNameLabel());
        Store(*role1, created.GetTailRoleNameLabel());
        return;
    }
    case TPetalType::AttachView: {
        const MC::UMLDiagramView in = DiagramAs(diagramView, "UMLDiagramView");
        MC::UMLNoteView note = EndOf<MC::UMLNoteView>(edge().GetClient(), true);
        MC::View linked;
        // The note may be at either end. If both ends are notes, the client is taken as the note
        // and the supplier as the view it is linked to. The lookups are optional so that one test
        // after them reports either missing end.
        if (note) {
            linked = EndOf<MC::View>(edge().GetSupplier(), true);
        } else {
            note = EndOf<MC::UMLNoteView>(edge().GetSupplier(), true);
            linked = EndOf<MC::View>(edge().GetClient(), true);
        }
        if (!note || !linked)
            FailElement(M::ERR_INVALID_PARAM);
        made = FFactory.CreateNoteLinkView(in, note, linked);
        break;
    }
    case TPetalType::ConnectionView: {
        const MC::UMLDiagramView in = DiagramAs(diagramView, "UMLDiagramView");
        const MC::UMLAssociation model = ModelOf<MC::UMLAssociation>(view);
        made = FFactory.CreateAssociationView(
            in, model, EndOf<MC::View>(edge().GetClient()), EndOf<MC::View>(edge().GetSupplier()));
        break;
    }
    // This type always fails. The case has no break and depends on FailElement not returning, as
    // control would otherwise run into the dependency case.
    case TPetalType::DataFlowView:
        FailElement(M::ERR_DATA_TOKEN_VIEW_NOT_SUPPORT);
    // Four petal relations become plain dependencies, with the client passed before the supplier.
    case TPetalType::DependencyView:
    case TPetalType::ImportView:
    case TPetalType::ModVisView:
    case TPetalType::UsesView: {
        const MC::UMLDiagramView in = DiagramAs(diagramView, "UMLDiagramView");
        const MC::UMLDependency model = ModelOf<MC::UMLDependency>(view);
        made = FFactory.CreateDependencyView(
            in, model, EndOf<MC::View>(edge().GetClient()), EndOf<MC::View>(edge().GetSupplier()));
        break;
    }
    case TPetalType::InheritView: {
        const MC::UMLDiagramView in = DiagramAs(diagramView, "UMLDiagramView");
        const MC::UMLGeneralization model = ModelOf<MC::UMLGeneralization>(view);
        // The argument order is the reverse of the other edges: the supplier, which is the parent,
        // goes first and the client, the child, second. Exchanging them would turn the arrow
        // round.
        const MC::View child = EndOf<MC::View>(edge().GetClient());
        made = FFactory.CreateGeneralizationView(in, model, EndOf<MC::View>(edge().GetSupplier()), child);
        break;
    }
    case TPetalType::InterMessView:
    case TPetalType::SelfMessView: {
        if (!IsSequence(diagramView))
            FailElement(M::ERR_INVALID_PARAM);
        const MC::View sender = EndOf<MC::View>(edge().GetClient());
        const MC::View receiver = EndOf<MC::View>(edge().GetSupplier());
        // This must come before the ModelOf calls below, which would fail for a message whose
        // model is known only through its label.
        TakeModelFromLabel(view);
        // The diagram decides which model is required: a stimulus between objects, or a message
        // between classifier roles.
        if (diagramView.IsKindOf("UMLSequenceDiagramView"))
            made = FFactory.CreateSeqStimulusView(diagramView.As<MC::UMLSequenceDiagramView>(),
                ModelOf<MC::UMLStimulus>(view), sender, receiver);
        else
            made = FFactory.CreateSeqMessageView(diagramView.As<MC::UMLSequenceRoleDiagramView>(),
                ModelOf<MC::UMLMessage>(view), sender, receiver);
        break;
    }
    case TPetalType::LinkView:
    case TPetalType::LinkSelfView: {
        const MC::UMLDiagramView in = DiagramAs(diagramView, "UMLDiagramView");
        const MC::View end1 = EndOf<MC::View>(edge().GetClient());
        const MC::View end2 = EndOf<MC::View>(edge().GetSupplier());
        // Here the model decides instead of the diagram: a link if there is one, otherwise an
        // association role, which is then required.
        if (const MC::UMLLink link = ModelOf<MC::UMLLink>(view, true))
            made = FFactory.CreateLinkView(in, link, end1, end2);
        else
            made = FFactory.CreateAssociationRoleView(in, ModelOf<MC::UMLAssociationRole>(view), end1, end2);
        break;
    }
    case TPetalType::MessView: {
        if (!IsCollaboration(diagramView))
            FailElement(M::ERR_INVALID_PARAM);
        const RLinkView* arc = static_cast<RMessView&>(view).GetObjectArc();
        // The message is attached to the view of the link it travels along. Links are made in this
        // same sub-pass, so a message handled before its link has no element to attach to and
        // fails here.
        if (!arc || !arc->GetElement())
            FailElement(M::ERR_INVALID_PARAM);
        TakeModelFromLabel(view);
        // The arc's element must match the diagram, a link view where objects are shown and an
        // association role view where roles are shown. EndOf enforces this although the arc is not
        // an end of the message.
        if (diagramView.IsKindOf("UMLCollaborationDiagramView")) {
            const MC::UMLStimulus stimulus = ModelOf<MC::UMLStimulus>(view);
            made = FFactory.CreateStimulusView(
                diagramView.As<MC::UMLCollaborationDiagramView>(), stimulus, EndOf<MC::UMLLinkView>(arc));
        } else {
            const MC::UMLMessage message = ModelOf<MC::UMLMessage>(view);
            made = FFactory.CreateMessageView(diagramView.As<MC::UMLCollaborationRoleDiagramView>(), message,
                EndOf<MC::UMLAssociationRoleView>(arc));
        }
        break;
    }
    case TPetalType::RealizeView: {
        const MC::UMLDiagramView in = DiagramAs(diagramView, "UMLDiagramView");
        const MC::UMLRealization model = ModelOf<MC::UMLRealization>(view);
        made = FFactory.CreateRealizationView(
            in, model, EndOf<MC::View>(edge().GetClient()), EndOf<MC::View>(edge().GetSupplier()));
        break;
    }
    // A self transition needs no special treatment, since its client and supplier are simply
    // looked up one after the other.
    case TPetalType::TransView:
    case TPetalType::SelfTransView: {
        const MC::UMLDiagramView in = DiagramAs(diagramView, "UMLDiagramView");
        const MC::UMLTransition model = ModelOf<MC::UMLTransition>(view);
        made = FFactory.CreateTransitionView(
            in, model, EndOf<MC::View>(edge().GetClient()), EndOf<MC::View>(edge().GetSupplier()));
        break;
    }
    // Node types were dealt with in the first sub-pass and are passed over here.
    default:
        return;
    }
    Store(view, made);
}

} // namespace ilvaset
