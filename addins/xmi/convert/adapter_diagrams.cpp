// Diagrams of the Rose diagram extension, and their node, line and note views.
#include "addins/xmi/convert/adapter_common.h"
#include "addins/xmi/convert/xmi_to_morvane_adapter.h"

namespace hulvern {

namespace {

// ConvertNoteViews compares this text exactly, case included, with the name of a comment, and
// gives a comment that carries it no note view.
constexpr std::string_view kLameRepositoryDummy = "Dummy element for lame repository";

} // namespace

// The diagram type picks the factory member and the owner's kind decides whether it may be used.
// Class, use case, component and deployment diagrams need a Model; the others need the
// interaction, state machine or activity graph they draw. A refusal found here is logged, counted
// in FLosses.Diagrams and answered with an empty element, which ConvertDiagrams does not register.
// An exception is counted by ConvertDiagrams instead, so one diagram is not counted twice.
MC::Element PXMIToMorvaneAdapter::CreateDiagram(const TXmiElement& diagramNode)
{
    const std::string typeText = ReadDiagramType(diagramNode);
    const std::string id = XmiId(diagramNode);
    if (typeText.empty()) {
        Log(FormatMsg(
            M::MSG_DIAGRAM_CONVERSION_FAILED2, { NodeName(diagramNode), id, Msg(M::MSG_DIAGRAM_NO_TYPE) }));
        ++FLosses.Diagrams;
        return {};
    }
    // The lookup asks for the broad UMLModelElement because the fitting kind of owner depends on
    // the type; the tests below narrow it.
    const MC::Element owner = Resolve(diagramNode, "owner", "UML:Diagram.owner", "UMLModelElement", false);
    if (!owner) {
        Log(FormatMsg(M::MSG_DIAGRAM_CONVERSION_FAILED, { typeText, id, Msg(M::ERR_CREATE_ELEM_NO_OWNER) }));
        ++FLosses.Diagrams;
        return {};
    }
    // Types are compared in lower case, so "ClassDiagram" and "classdiagram" take the same branch.
    // typeText keeps the file's spelling for the messages.
    const std::string type = LowerCase(typeText);
    const bool isModel = owner.IsKindOf("Model");
    if (isModel) {
        const MC::Model model = owner.As<MC::Model>();
        if (type == "classdiagram")
            return FFactory.CreateClassDiagram(model);
        if (type == "usecasediagram")
            return FFactory.CreateUseCaseDiagram(model);
        if (type == "componentdiagram" || type == "modulediagram")
            return FFactory.CreateComponentDiagram(model);
        if (type == "deploymentdiagram") {
            // With the Rational approach the diagram goes into the project's "Deployment View",
            // where MapRationalNode also puts the nodes. If that view is absent or is no
            // namespace, the model that owns the diagram in the file is used.
            MC::Model target = model;
            if (FUseRationalApproach)
                if (const MC::Model deployment = FProject.FindByName("Deployment View");
                    deployment && deployment.IsKindOf("UMLNamespace"))
                    target = deployment;
            return FFactory.CreateDeploymentDiagram(target);
        }
    }
    if (type == "sequencediagram" && owner.IsKindOf("UMLInteraction"))
        return FFactory.CreateSequenceRoleDiagram(owner.As<MC::UMLInteraction>());
    if (type == "collaborationdiagram" && owner.IsKindOf("UMLInteraction"))
        return FFactory.CreateCollaborationRoleDiagram(owner.As<MC::UMLInteraction>());
    if (type == "statediagram" && owner.IsKindOf("UMLStateMachine"))
        return FFactory.CreateStatechartDiagram(owner.As<MC::UMLStateMachine>());
    if (type == "activitydiagram" && owner.IsKindOf("UMLActivityGraph"))
        return FFactory.CreateActivityDiagram(owner.As<MC::UMLActivityGraph>());
    // An unknown type ends here, and so does a known type under the wrong kind of owner, such as
    // "StateDiagram" owned by a Model.
    Log(FormatMsg(M::MSG_DIAGRAM_NOT_SUPPORT, { typeText }));
    ++FLosses.Diagrams;
    return {};
}

// First of the three passes that ConvertViews makes over the same children. A failure inside the
// try block costs one view, and the loop goes on with the next child.
void PXMIToMorvaneAdapter::ConvertNodeViews(const TXmiElement& elementsNode, const MC::UMLDiagram& diagram)
{
    const MC::DiagramView diagramView = diagram.GetDiagramView();
    for (TXmiElement child = elementsNode.FirstChild(); child; child = child.NextSibling()) {
        if (!HasName(child, "UML:DiagramElement"))
            continue;
        // A child without a subject is not a loss here, since it may be a note, which
        // ConvertNoteViews looks for among just these children.
        const MC::Model subject = ResolveViewSubject(child);
        if (!subject)
            continue;
        // Declared outside the try block so that the handler can name the class; it is still empty
        // if GetClassName is what failed.
        std::string className;
        try {
            className = subject.GetClassName();
            // Subjects of other kinds are passed over without a message, because ConvertEdgeViews
            // goes through the same children and tests them with IsEdgeViewKind.
            if (IsNodeViewKind(subject))
                if (const MC::View view = CreateNodeViewByKind(diagramView, subject))
                    RegisterView(view, child);
        } catch (const std::exception& failure) {
            Log(FormatMsg(M::MSG_VIEW_CONVERSION_FAILED, { className, XmiId(child), FailureText(failure) }));
            ++FLosses.Views;
        }
    }
}

void PXMIToMorvaneAdapter::ConvertEdgeViews(const TXmiElement& elementsNode, const MC::UMLDiagram& diagram)
{
    const MC::DiagramView diagramView = diagram.GetDiagramView();
    // Both loops below use this, so a line and a postponed message are registered, logged and
    // counted in the same way.
    const auto convert = [&](const TXmiElement& child, const MC::Model& subject) {
        std::string className;
        try {
            className = subject.GetClassName();
            if (const MC::View view = CreateEdgeViewByKind(diagramView, subject, child))
                RegisterView(view, child);
        } catch (const std::exception& failure) {
            Log(FormatMsg(M::MSG_VIEW_CONVERSION_FAILED, { className, XmiId(child), FailureText(failure) }));
            ++FLosses.Views;
        }
    };
    // Messages last: a collaboration message is drawn along a line, which the file may give
    // after it.
    std::vector<std::pair<TXmiElement, MC::Model>> messages;
    for (TXmiElement child = elementsNode.FirstChild(); child; child = child.NextSibling()) {
        if (!HasName(child, "UML:DiagramElement"))
            continue;
        const MC::Model subject = ResolveViewSubject(child);
        if (!subject || !IsEdgeViewKind(subject))
            continue;
        // Children given as message A, link B, message C are converted as B, A, C: messages move
        // behind the lines but keep their own order.
        if (subject.IsKindOf("UMLMessage"))
            messages.emplace_back(child, subject);
        else
            convert(child, subject);
    }
    for (const auto& [child, subject] : messages)
        convert(child, subject);
}

// A note is a child whose subject does not resolve but whose comment is found in FComments, which
// the creation pass filled from the "UML:Comment" nodes. This pass runs after those for nodes and
// lines, so the views that a note may be linked to have been made by then.
void PXMIToMorvaneAdapter::ConvertNoteViews(const TXmiElement& elementsNode, const MC::UMLDiagram& diagram)
{
    const MC::DiagramView diagramView = diagram.GetDiagramView();
    // A note our writer drew its links for: those lines say which views they reach, where the
    // comment names elements only.
    const auto listsLinks = [&](const std::string& id) {
        // An empty id counts as not listed; otherwise a child without an id would match a line
        // that has an empty end.
        return !id.empty() && std::any_of(FOwnLines.begin(), FOwnLines.end(), [&](const TOwnLine& line) {
            return line.Tail == id || line.Head == id;
        });
    };
    for (TXmiElement child = elementsNode.FirstChild(); child; child = child.NextSibling()) {
        if (!HasName(child, "UML:DiagramElement"))
            continue;
        try {
            if (ResolveViewSubject(child))
                continue;
            const int index = FindCommentIndex(child);
            if (index < 0)
                continue;
            const PXMIElementWrapper& comment = FComments.GetAt(static_cast<size_t>(index));
            const std::string text = ReadName(comment.Node);
            if (text == kLameRepositoryDummy)
                continue;
            const MC::UMLNoteView note = FFactory.CreateNoteView(diagramView.As<MC::UMLDiagramView>());
            if (!note)
                continue;
            RegisterView(note, child);
            note.SetText(text);
            // Links come from one source per note: from the comment here, or from the listed lines
            // after the loop. Using both would draw the same link twice.
            if (!listsLinks(XmiId(child)))
                MakeNoteLinkViews(diagramView, note, comment);
        } catch (const std::exception& failure) {
            Log(FormatMsg(M::MSG_VIEW_CONVERSION_FAILED, { "Note", XmiId(child), FailureText(failure) }));
            ++FLosses.Views;
        }
    }
    // This waits for the end of the loop because a line may reach a note that stands later in the
    // file.
    MakeListedNoteLinks(diagramView);
}

void PXMIToMorvaneAdapter::MakeListedNoteLinks(const MC::DiagramView& diagramView)
{
    for (const TOwnLine& line : FOwnLines) {
        try {
            const MC::View tail = ViewInDiagram(diagramView, line.Tail);
            const MC::View head = ViewInDiagram(diagramView, line.Head);
            // The note is the head of a link the factory draws; either end may be one.
            const MC::UMLNoteView note
                = head.As<MC::UMLNoteView>() ? head.As<MC::UMLNoteView>() : tail.As<MC::UMLNoteView>();
            // A line with no note at either end is not a note link and is passed over without a
            // loss.
            if (!note)
                continue;
            // When both ends are notes, the head serves as the note and the tail as the other end.
            const MC::View other = note.IsSameObject(head) ? tail : head;
            if (!other)
                Fail(M::ERR_CREATE_ELEM_NO_CONN);
            if (const MC::View link
                = FFactory.CreateNoteLinkView(diagramView.As<MC::UMLDiagramView>(), note, other))
                RegisterView(link, line.Node);
        } catch (const std::exception& failure) {
            Log(FormatMsg(
                M::MSG_VIEW_CONVERSION_FAILED, { "NoteLink", XmiId(line.Node), FailureText(failure) }));
            ++FLosses.Views;
        }
    }
}

} // namespace hulvern
