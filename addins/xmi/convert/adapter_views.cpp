// Which view draws which element, and the end views a line is drawn between.
#include "addins/xmi/convert/adapter_common.h"
#include "addins/xmi/convert/xmi_to_morvane_adapter.h"
#include "addins/xmi/xmi/xmi_document.h"

#include <algorithm>

namespace hulvern {

namespace {

// Names are compared whole, so a class has to be listed itself to count. Each name here has a
// branch in CreateNodeViewByKind; one added without a branch would pass IsNodeViewKind and then
// yield a null view.
constexpr std::string_view kNodeKinds[] = { "UMLModel", "UMLSubsystem", "UMLPackage", "UMLClass",
    "UMLInterface", "UMLEnumeration", "UMLSignal", "UMLException", "UMLComponent", "UMLComponentInstance",
    "UMLNode", "UMLNodeInstance", "UMLActor", "UMLUseCase", "UMLCollaboration", "UMLObject",
    "UMLClassifierRole", "UMLCompositeState", "UMLSubmachineState", "UMLPseudostate", "UMLFinalState",
    "UMLActionState", "UMLSubactivityState", "UMLPartition" };

// CreateEdgeViewByKind has a branch for each of these, and the two must be kept in step.
// "UMLAssociationClass" stands here and not among the node kinds because its view starts from an
// association's line; its class half is a plain "UMLClass".
constexpr std::string_view kEdgeKinds[]
    = { "UMLGeneralization", "UMLAssociation", "UMLAssociationClass", "UMLDependency", "UMLRealization",
          "UMLInclude", "UMLExtend", "UMLLink", "UMLAssociationRole", "UMLMessage", "UMLTransition" };

// Compares the exact class name instead of asking IsKindOf, so a derived class does not slip in
// through its base, such as an association role through "UMLAssociation".
bool ClassIn(const MC::Element& element, std::span<const std::string_view> kinds)
{
    const std::string name = element.GetClassName();
    return std::find(kinds.begin(), kinds.end(), name) != kinds.end();
}

// The id can be held as a plain property or as an "xmi.idref" on a child, tried in that order.
// Empty means that no subject is named, which CollectOwnLines uses to pick out our writer's extra
// lines.
std::string SubjectId(const TXmiElement& diagramElement)
{
    std::string id = ReadTextProperty(diagramElement, "subject", "UML:PresentationElement.subject");
    if (id.empty())
        id = PXMLUtil::GetChildAttribute(
            Child(diagramElement, "UML:PresentationElement.subject"), "xmi.idref");
    return id;
}

// The child `tag` of our writer's "XMI.extension" of a diagram element; null when it has none.
TXmiElement OwnExtensionChild(const TXmiElement& diagramElement, std::string_view tag)
{
    // The extender has to match because another tool's extension may hold a child of the same tag.
    // The search goes on past an extension of ours that lacks the tag.
    for (TXmiElement extension = diagramElement.FirstChild(); extension; extension = extension.NextSibling())
        if (HasName(extension, "XMI.extension") && Attr(extension, "xmi.extender") == HulvernExporter)
            if (const TXmiElement found = Child(extension, tag))
                return found;
    return {};
}

bool OwnsView(const MC::DiagramView& diagramView, const MC::View& view)
{
    const int count = diagramView.GetOwnedViewCount();
    for (int i = 0; i < count; ++i)
        if (diagramView.GetOwnedViewAt(i).IsSameObject(view))
            return true;
    return false;
}

} // namespace

// One id can stand for several entries, so the first whose element is of the wanted kind is taken.
// Null when the id is unknown or no entry fits.
MC::Model PXMIToMorvaneAdapter::ResolveViewSubject(const TXmiElement& diagramElement) const
{
    const std::string id = SubjectId(diagramElement);
    for (const size_t at : FElements.PositionsOf(id)) {
        const PXMIElementWrapper& entry = FElements.GetAt(at);
        std::string_view kind = "Model";
        // An association class is one node in the file but more than one element here, so the
        // diagram element's style decides: a style text containing "Association" asks for the
        // line, any other for the class box. With "Model" as the kind the two could not be told
        // apart.
        if (HasName(entry.Node, "UML:AssociationClass"))
            kind = ReadElementStyle(diagramElement).find("Association") == std::string::npos
                ? "UMLClass"
                : "UMLAssociationClass";
        if (entry.Element.IsKindOf(kind))
            return entry.Element.As<MC::Model>();
    }
    return {};
}

bool PXMIToMorvaneAdapter::IsNodeViewKind(const MC::Element& element)
{
    return ClassIn(element, kNodeKinds);
}

bool PXMIToMorvaneAdapter::IsEdgeViewKind(const MC::Element& element)
{
    return ClassIn(element, kEdgeKinds);
}

// Picks the factory call by exact class name. Classifier roles and several state kinds also depend
// on the diagram, so its type is asked as well. A null view means that the element cannot be drawn
// as a node in this diagram.
MC::View PXMIToMorvaneAdapter::CreateNodeViewByKind(
    const MC::DiagramView& diagramView, const MC::Model& element) const
{
    const MC::UMLDiagramView view = diagramView.As<MC::UMLDiagramView>();
    const std::string name = element.GetClassName();
    if (name == "UMLModel")
        return FFactory.CreateModelView(view, element.As<MC::UMLModel>());
    if (name == "UMLSubsystem")
        return FFactory.CreateSubsystemView(view, element.As<MC::UMLSubsystem>());
    if (name == "UMLPackage")
        return FFactory.CreatePackageView(view, element.As<MC::UMLPackage>());
    if (name == "UMLClass")
        return FFactory.CreateClassView(view, element.As<MC::UMLClass>());
    if (name == "UMLInterface")
        return FFactory.CreateInterfaceView(view, element.As<MC::UMLInterface>());
    if (name == "UMLEnumeration")
        return FFactory.CreateEnumerationView(view, element.As<MC::UMLEnumeration>());
    if (name == "UMLSignal")
        return FFactory.CreateSignalView(view, element.As<MC::UMLSignal>());
    if (name == "UMLException")
        return FFactory.CreateExceptionView(view, element.As<MC::UMLException>());
    if (name == "UMLComponent")
        return FFactory.CreateComponentView(view, element.As<MC::UMLComponent>());
    if (name == "UMLComponentInstance")
        return FFactory.CreateComponentInstanceView(view, element.As<MC::UMLComponentInstance>());
    if (name == "UMLNode")
        return FFactory.CreateNodeView(view, element.As<MC::UMLNode>());
    if (name == "UMLNodeInstance")
        return FFactory.CreateNodeInstanceView(view, element.As<MC::UMLNodeInstance>());
    if (name == "UMLActor")
        return FFactory.CreateActorView(view, element.As<MC::UMLActor>());
    if (name == "UMLUseCase")
        return FFactory.CreateUseCaseView(view, element.As<MC::UMLUseCase>());
    if (name == "UMLCollaboration")
        return FFactory.CreateCollaborationView(view, element.As<MC::UMLCollaboration>());
    if (name == "UMLObject")
        return FFactory.CreateObjectView(view, element.As<MC::UMLObject>());
    if (name == "UMLClassifierRole") {
        if (view.IsKindOf("UMLSequenceRoleDiagramView"))
            return FFactory.CreateSeqClassifierRoleView(
                view.As<MC::UMLSequenceRoleDiagramView>(), element.As<MC::UMLClassifierRole>());
        return FFactory.CreateClassifierRoleView(view, element.As<MC::UMLClassifierRole>());
    }
    // Pseudostates and final states come before the diagram tests because their factory calls take
    // the general diagram view; the states below need a statechart or an activity diagram.
    if (name == "UMLPseudostate")
        return FFactory.CreatePseudostateView(view, element.As<MC::UMLPseudostate>());
    if (name == "UMLFinalState")
        return FFactory.CreateFinalStateView(view, element.As<MC::UMLFinalState>());
    if (view.IsKindOf("UMLStatechartDiagramView")) {
        const MC::UMLStatechartDiagramView statechart = view.As<MC::UMLStatechartDiagramView>();
        if (name == "UMLCompositeState")
            return FFactory.CreateStateView(statechart, element.As<MC::UMLCompositeState>());
        if (name == "UMLSubmachineState")
            return FFactory.CreateSubmachineStateView(statechart, element.As<MC::UMLSubmachineState>());
    }
    if (view.IsKindOf("UMLActivityDiagramView")) {
        const MC::UMLActivityDiagramView activity = view.As<MC::UMLActivityDiagramView>();
        if (name == "UMLActionState")
            return FFactory.CreateActionStateView(activity, element.As<MC::UMLActionState>());
        if (name == "UMLSubactivityState")
            return FFactory.CreateSubactivityStateView(activity, element.As<MC::UMLSubactivityState>());
        if (name == "UMLPartition")
            return FFactory.CreateSwimlaneView(activity, element.As<MC::UMLPartition>());
    }
    // Also reached by a state in the wrong sort of diagram, for example a "UMLActionState" on a
    // statechart.
    return {};
}

// Stops counting at two, so the result is 0, 1 or 2, with 2 meaning two or more: an element with
// five views here still gives 2. Callers need to know just whether the view is missing, unique or
// ambiguous.
int PXMIToMorvaneAdapter::CountViewsInDiagram(const MC::DiagramView& diagramView, const MC::Model& element)
{
    int count = 0;
    const int views = element.GetViewCount();
    for (int i = 0; i < views && count < 2; ++i)
        if (OwnsView(diagramView, element.GetViewAt(i)))
            ++count;
    return count;
}

// Returns the first view found and does not check that it is the only one; callers that need it
// unique ask CountViewsInDiagram for 1 first. Null when the element has no view here.
MC::View PXMIToMorvaneAdapter::FindOnlyViewInDiagram(
    const MC::DiagramView& diagramView, const MC::Model& element)
{
    const int views = element.GetViewCount();
    for (int i = 0; i < views; ++i) {
        const MC::View view = element.GetViewAt(i);
        if (OwnsView(diagramView, view))
            return view;
    }
    return {};
}

// Settles which of several views a line touches: the first registered view of the element whose
// box overlaps the line's box wins. Null when none overlaps, which makes EndView fail.
MC::View PXMIToMorvaneAdapter::FindViewByGeometry(
    const MC::DiagramView& diagramView, const TXmiElement& lineNode, const MC::Model& element) const
{
    const TGeometry line = ReadGeometry(lineNode);
    const std::string pathname = element.GetPathname();
    const std::string className = element.GetClassName();
    for (size_t i = 0; i < FViews.GetCount(); ++i) {
        const PXMIElementWrapper& entry = FViews.GetAt(i);
        const MC::View view = entry.Element.As<MC::View>();
        if (!view || !view.GetOwnerDiagramView().IsSameObject(diagramView))
            continue;
        const MC::Model model = view.GetModel();
        if (!model || model.GetPathname() != pathname || model.GetClassName() != className)
            continue;
        if (GeometryOverlaps(ReadGeometry(entry.Node), line))
            return view;
    }
    return {};
}

// A listed id counts only if its view lies in this diagram and draws `end` itself. Null when the
// line has no list or neither side fits, and EndView then goes by geometry.
MC::View PXMIToMorvaneAdapter::ListedEndView(const MC::DiagramView& diagramView, const MC::Model& end,
    const TXmiElement& lineNode, TLineEnd which) const
{
    // The views our writer says the line joins, tail first: the one on the end's own side
    // first, so that a line between two views of one element keeps its direction.
    const TXmiElement ends = OwnExtensionChild(lineNode, EdgeEndsTag);
    if (!ends)
        return {};
    const std::string listed[] = { Attr(ends, "tail"), Attr(ends, "head") };
    const size_t own = which == TLineEnd::Tail ? 0 : 1;
    // For Head, own is 1 and the sides are tried as 1, 0; for Tail as 0, 1. The second try finds
    // the element when the listed tail and head run the other way round from the order the caller
    // asks in.
    for (const size_t side : { own, 1 - own })
        for (const size_t at : FViews.PositionsOf(listed[side])) {
            const MC::View view = FViews.GetAt(at).Element.As<MC::View>();
            if (view && view.GetOwnerDiagramView().IsSameObject(diagramView) && view.GetModel()
                && view.GetModel().IsSameObject(end))
                return view;
        }
    return {};
}

// Takes the id of a diagram element, looked up in FViews, while FindViewInDiagram takes the id of
// a model element. A view is found here once it has been registered, so a line that names another
// view depends on that one being made first.
MC::View PXMIToMorvaneAdapter::ViewInDiagram(const MC::DiagramView& diagramView, std::string_view xmiId) const
{
    for (const size_t at : FViews.PositionsOf(xmiId)) {
        const MC::View view = FViews.GetAt(at).Element.As<MC::View>();
        if (view && view.GetOwnerDiagramView().IsSameObject(diagramView))
            return view;
    }
    return {};
}

void PXMIToMorvaneAdapter::CollectOwnLines(const TXmiElement& elementsNode)
{
    // MakeAssociationClassView reads this list. Clearing it first keeps lines collected by an
    // earlier call from being matched against this diagram's.
    FOwnLines.clear();
    for (TXmiElement child = elementsNode.FirstChild(); child; child = child.NextSibling()) {
        if (!HasName(child, "UML:DiagramElement") || !SubjectId(child).empty())
            continue;
        if (const TXmiElement ends = OwnExtensionChild(child, EdgeEndsTag))
            FOwnLines.push_back({ child, Attr(ends, "tail"), Attr(ends, "head") });
    }
}

// Chooses by the number of views of `end` in the diagram: one is taken as it is, several are
// settled by our writer's list and then by geometry. With none, or with no way to choose, it ends
// in Fail instead of returning null.
MC::View PXMIToMorvaneAdapter::EndView(const MC::DiagramView& diagramView, const MC::Model& end,
    const TXmiElement& lineNode, TLineEnd which) const
{
    MC::View view;
    const int count = end ? CountViewsInDiagram(diagramView, end) : 0;
    if (count == 1)
        view = FindOnlyViewInDiagram(diagramView, end);
    else if (count == 2)
        view = ListedEndView(diagramView, end, lineNode, which);
    if (count == 2 && !view)
        view = FindViewByGeometry(diagramView, lineNode, end);
    if (!view)
        Fail(M::ERR_CREATE_ELEM_NO_CONN);
    return view;
}

// The usual branch finds two end models, turns them into views through EndView and gives both to
// the matching factory call. End views therefore have to exist in the diagram before its lines are
// made. A kind without a branch, or a message in another sort of diagram, gives null, while a
// missing end goes to Fail.
MC::View PXMIToMorvaneAdapter::CreateEdgeViewByKind(
    const MC::DiagramView& diagramView, const MC::Model& element, const TXmiElement& lineNode)
{
    const MC::UMLDiagramView view = diagramView.As<MC::UMLDiagramView>();
    const std::string name = element.GetClassName();
    // The first model is looked up as the tail and the second as the head, which decides the side
    // ListedEndView tries first. A generalization thus looks for its parent at the tail and its
    // child at the head.
    const auto ends = [&](const MC::Model& first, const MC::Model& second) {
        if (!first || !second)
            Fail(M::ERR_CREATE_ELEM_NO_CONN);
        MC::View firstView = EndView(diagramView, first, lineNode, TLineEnd::Tail);
        return std::pair(firstView, EndView(diagramView, second, lineNode, TLineEnd::Head));
    };
    // A line needs two connections; those beyond the second are not drawn. Association roles use
    // this too, being associations themselves.
    const auto participants = [&](const MC::UMLAssociation& association) {
        if (association.GetConnectionCount() < 2)
            Fail(M::ERR_CREATE_ELEM_NO_CONN);
        return ends(
            association.GetConnectionAt(0).GetParticipant(), association.GetConnectionAt(1).GetParticipant());
    };
    if (name == "UMLGeneralization") {
        const MC::UMLGeneralization generalization = element.As<MC::UMLGeneralization>();
        const auto [parent, child] = ends(generalization.GetParent(), generalization.GetChild());
        return FFactory.CreateGeneralizationView(view, generalization, parent, child);
    }
    if (name == "UMLAssociation") {
        const MC::UMLAssociation association = element.As<MC::UMLAssociation>();
        const auto [first, second] = participants(association);
        return FFactory.CreateAssociationView(view, association, first, second);
    }
    if (name == "UMLAssociationClass")
        return MakeAssociationClassView(diagramView, element, lineNode);
    // A realization can be read as a dependency, so both take client and supplier the same way and
    // part only at the factory call.
    if (name == "UMLDependency" || name == "UMLRealization") {
        const MC::UMLDependency dependency = element.As<MC::UMLDependency>();
        const auto [client, supplier] = ends(dependency.GetClient(), dependency.GetSupplier());
        if (name == "UMLRealization")
            return FFactory.CreateRealizationView(view, element.As<MC::UMLRealization>(), client, supplier);
        return FFactory.CreateDependencyView(view, dependency, client, supplier);
    }
    if (name == "UMLInclude") {
        const MC::UMLInclude include = element.As<MC::UMLInclude>();
        const auto [base, addition] = ends(include.GetBase(), include.GetAddition());
        return FFactory.CreateIncludeView(view, include, base, addition);
    }
    if (name == "UMLExtend") {
        const MC::UMLExtend extend = element.As<MC::UMLExtend>();
        const auto [base, extension] = ends(extend.GetBase(), extend.GetExtension());
        return FFactory.CreateExtendView(view, extend, base, extension);
    }
    if (name == "UMLAssociationRole") {
        const MC::UMLAssociationRole role = element.As<MC::UMLAssociationRole>();
        const auto [first, second] = participants(role);
        return FFactory.CreateAssociationRoleView(view, role, first, second);
    }
    // A link's ends hold instances and not participants, so it cannot go through the helper above
    // and checks the count itself.
    if (name == "UMLLink") {
        const MC::UMLLink link = element.As<MC::UMLLink>();
        if (link.GetConnectionCount() < 2)
            Fail(M::ERR_CREATE_ELEM_NO_CONN);
        const auto [first, second]
            = ends(link.GetConnectionAt(0).GetInstance(), link.GetConnectionAt(1).GetInstance());
        return FFactory.CreateLinkView(view, link, first, second);
    }
    if (name == "UMLMessage") {
        if (view.IsKindOf("UMLCollaborationRoleDiagramView"))
            return MakeCollaborationMessageView(diagramView, element, lineNode);
        if (view.IsKindOf("UMLSequenceRoleDiagramView"))
            return MakeSequenceMessageView(diagramView, element, lineNode);
        return {};
    }
    if (name == "UMLTransition") {
        const MC::UMLTransition transition = element.As<MC::UMLTransition>();
        const auto [source, target] = ends(transition.GetSource(), transition.GetTarget());
        return FFactory.CreateTransitionView(view, transition, source, target);
    }
    return {};
}

// Makes two views: the association's line between its participants, then the association class
// view that ties this line to the class box. The participants' views and the class box must
// already be in the diagram. The association is found by the line's own subject id, asked for by
// kind.
MC::View PXMIToMorvaneAdapter::MakeAssociationClassView(
    const MC::DiagramView& diagramView, const MC::Model& element, const TXmiElement& lineNode)
{
    const MC::Element found = FindElementOfKind(SubjectId(lineNode), "UMLAssociation");
    if (!found)
        Fail(M::ERR_CREATE_ELEM_NO_CONN);
    const MC::UMLAssociation association = found.As<MC::UMLAssociation>();
    if (association.GetConnectionCount() < 2)
        Fail(M::ERR_CREATE_ELEM_NO_CONN);
    const MC::View first
        = EndView(diagramView, association.GetConnectionAt(0).GetParticipant(), lineNode, TLineEnd::Tail);
    const MC::View second
        = EndView(diagramView, association.GetConnectionAt(1).GetParticipant(), lineNode, TLineEnd::Head);
    const MC::UMLDiagramView view = diagramView.As<MC::UMLDiagramView>();
    const MC::View associationView = FFactory.CreateAssociationView(view, association, first, second);
    if (!associationView)
        return {};
    // The caller gets just the association class view back, so the line is registered here under
    // its node. This comes before the search for the class box, so the line can be found even when
    // that search fails.
    RegisterView(associationView, lineNode);
    const MC::UMLAssociationClass associationClass = element.As<MC::UMLAssociationClass>();
    const MC::UMLClass classSide = associationClass.GetClassSide();
    if (!classSide)
        Fail(M::ERR_CREATE_ELEM_NO_CONN);
    // The class view our writer's dashed line names, from the association's line; else the
    // class's only view here.
    MC::View classView;
    const std::string lineId = XmiId(lineNode);
    // With a line id of "L1", an own line with tail "L1" and head "C2" picks view "C2", if that
    // view draws the class side. The first match wins. The empty test keeps a line without an id
    // from matching own lines that have no tail.
    for (const TOwnLine& line : FOwnLines)
        if (!classView && !lineId.empty() && line.Tail == lineId)
            if (const MC::View named = ViewInDiagram(diagramView, line.Head);
                named && named.GetModel() && named.GetModel().IsSameObject(classSide))
                classView = named;
    if (!classView && CountViewsInDiagram(diagramView, classSide) == 1)
        classView = FindOnlyViewInDiagram(diagramView, classSide);
    if (!classView)
        Fail(M::ERR_CREATE_ELEM_NO_CONN);
    return FFactory.CreateAssociationClassView(view, associationClass, associationView, classView);
}

// A message on a collaboration diagram sits on the line of an association role. That line is
// sought in three ways: the one our writer names, the only one here, or a new one drawn when there
// is none. Two or more lines with none named end in Fail.
MC::View PXMIToMorvaneAdapter::MakeCollaborationMessageView(
    const MC::DiagramView& diagramView, const MC::Model& element, const TXmiElement& lineNode) const
{
    const MC::UMLMessage message = element.As<MC::UMLMessage>();
    const MC::UMLAssociationRole role = message.GetCommunicationConnection();
    if (!role)
        Fail(M::ERR_CREATE_ELEM_NO_CONN);
    MC::View roleView;
    // The line our writer says the message is drawn along, where the role has two here.
    if (const TXmiElement host = OwnExtensionChild(lineNode, HostEdgeTag))
        if (const MC::View named = ViewInDiagram(diagramView, Attr(host, "view"));
            named && named.GetModel() && named.GetModel().IsSameObject(role))
            roleView = named;
    const int count = roleView ? 1 : CountViewsInDiagram(diagramView, role);
    if (!roleView && count == 1)
        roleView = FindOnlyViewInDiagram(diagramView, role);
    if (count == 0) {
        // The line the message runs along was not drawn: draw it when its ends are there.
        try {
            if (role.GetConnectionCount() >= 2) {
                const MC::UMLClassifier first = role.GetConnectionAt(0).GetParticipant();
                const MC::UMLClassifier second = role.GetConnectionAt(1).GetParticipant();
                // Each end must have exactly one box here, since `lineNode` describes the message
                // and is not used to choose between two boxes for the role's line.
                if (first && second && CountViewsInDiagram(diagramView, first) == 1
                    && CountViewsInDiagram(diagramView, second) == 1)
                    roleView = FFactory.CreateAssociationRoleView(diagramView.As<MC::UMLDiagramView>(), role,
                        FindOnlyViewInDiagram(diagramView, first),
                        FindOnlyViewInDiagram(diagramView, second));
            }
        } catch (const std::exception&) {
            // A refused line is treated like one that could not be drawn, so both reach the same
            // Fail below.
            roleView = {};
        }
    }
    if (!roleView)
        Fail(M::ERR_CREATE_ELEM_NO_CONN);
    return FFactory.CreateMessageView(
        diagramView.As<MC::UMLCollaborationRoleDiagramView>(), message, roleView);
}

// The sender is the tail and the receiver the head. A role with one view that sends to itself gets
// that view at both ends. The height is not set here; SetViewProperties puts in the points from
// the geometry.
MC::View PXMIToMorvaneAdapter::MakeSequenceMessageView(
    const MC::DiagramView& diagramView, const MC::Model& element, const TXmiElement& lineNode) const
{
    const MC::UMLMessage message = element.As<MC::UMLMessage>();
    const MC::UMLClassifierRole sender = message.GetSender();
    const MC::UMLClassifierRole receiver = message.GetReceiver();
    if (!sender || !receiver)
        Fail(M::ERR_CREATE_ELEM_NO_CONN);
    const MC::View senderView = EndView(diagramView, sender, lineNode, TLineEnd::Tail);
    const MC::View receiverView = EndView(diagramView, receiver, lineNode, TLineEnd::Head);
    return FFactory.CreateSeqMessageView(
        diagramView.As<MC::UMLSequenceRoleDiagramView>(), message, senderView, receiverView);
}

// Resolves the id to a model element and returns the first of its views that this diagram owns,
// without looking for a second. Null when the id names no model element or the element is not
// drawn here.
MC::View PXMIToMorvaneAdapter::FindViewInDiagram(
    const MC::DiagramView& diagramView, std::string_view xmiId) const
{
    const MC::Element found = FindElementOfKind(xmiId, "Model");
    if (!found)
        return {};
    const MC::Model model = found.As<MC::Model>();
    const int views = model.GetViewCount();
    for (int i = 0; i < views; ++i) {
        const MC::View view = model.GetViewAt(i);
        if (view.GetOwnerDiagramView().IsSameObject(diagramView))
            return view;
    }
    return {};
}

// Draws a link for each annotated element that has a view in this diagram and passes over the
// rest. Links made before the last stay in the diagram but are not returned; null means that none
// was made.
MC::View PXMIToMorvaneAdapter::MakeNoteLinkViews(
    const MC::DiagramView& diagramView, const MC::View& note, const PXMIElementWrapper& comment) const
{
    MC::View last;
    const MC::UMLNoteView noteView = note.As<MC::UMLNoteView>();
    for (const std::string& id :
        ReadReferenceIds(comment.Node, "annotatedElement", "UML:Comment.annotatedElement"))
        if (const MC::View target = FindViewInDiagram(diagramView, id))
            last = FFactory.CreateNoteLinkView(diagramView.As<MC::UMLDiagramView>(), noteView, target);
    return last;
}

} // namespace hulvern
