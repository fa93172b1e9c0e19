// The element pass: an element for every exported model element, placed in the containers
// UML 1.3 defines, and the count that scales the progress.
#include "addins/xmi/export/export_exceptions.h"
#include "addins/xmi/export/xmi_exporter13.h"
#include "addins/xmi/messages/hulvern_messages.h"

#include <array>

namespace hulvern {

namespace MC = MORVANE::Client;
using M = THulvernMessage;

namespace {

// Classes whose tag is "UML:" and the class name without its "UML".
constexpr std::string_view kPlainClasses[]
    = { "UMLActionState", "UMLActivityGraph", "UMLActor", "UMLAssociationEnd", "UMLAssociationEndRole",
          "UMLAssociationRole", "UMLAttribute", "UMLCallAction", "UMLCallEvent", "UMLChangeEvent",
          "UMLClassifierRole", "UMLCollaboration", "UMLComponent", "UMLComponentInstance", "UMLCreateAction",
          "UMLDependency", "UMLDestroyAction", "UMLExtend", "UMLFinalState", "UMLGeneralization",
          "UMLInclude", "UMLInteraction", "UMLInterface", "UMLMessage", "UMLNode", "UMLNodeInstance",
          "UMLOperation", "UMLPackage", "UMLParameter", "UMLPartition", "UMLReturnAction", "UMLSendAction",
          "UMLSignalEvent", "UMLStateMachine", "UMLSubactivityState", "UMLSubsystem", "UMLTemplateParameter",
          "UMLTimeEvent", "UMLTransition", "UMLUninterpretedAction", "UMLUseCase" };

// The kinds the passes ask every element about, one bit each of a class's mask.
constexpr std::array<std::string_view, 29> kKinds = { "Model", "Diagram", "View", "UMLActivityGraph",
    "UMLAssociation", "UMLAssociationEnd", "UMLBehavioralFeature", "UMLClassifier", "UMLOperation",
    "UMLCollaboration", "UMLCollaborationInstanceSet", "UMLCompositeState", "UMLEnumeration",
    "UMLInteraction", "UMLInteractionInstanceSet", "UMLLink", "UMLModelElement", "UMLNamespace", "UMLState",
    "UMLStateMachine", "UMLTransition", "UMLAssociationClass", "UMLMessage", "UMLProject", "UMLStimulus",
    "UMLDependency", "UMLGeneralization", "UMLInclude", "UMLExtend" };

// The bit is the name's place in kKinds: "Model" gives 1, "Diagram" 2, "UMLActivityGraph", the
// fourth, 8. It holds only for masks that KindMaskOf made from this same array. A 64-bit mask has
// room for 64 kinds.
consteval uint64_t Kind(std::string_view name)
{
    for (size_t i = 0; i < kKinds.size(); ++i)
        if (kKinds[i] == name)
            return uint64_t(1) << i;
    // Evaluated while compiling, so a misspelt kind stops the build here instead of giving a test
    // that never matches.
    throw "not a listed kind";
}

// The kinds whose element joins others: written without one of them, it would be half of itself.
constexpr uint64_t kJoiningKinds = Kind("UMLDependency") | Kind("UMLGeneralization") | Kind("UMLInclude")
    | Kind("UMLExtend") | Kind("UMLAssociation") | Kind("UMLLink") | Kind("UMLTransition");

// Compared as views: their lengths are known, so most items are passed over without reading them.
template <size_t N> bool Listed(const std::string_view (&list)[N], std::string_view name)
{
    for (const std::string_view item : list)
        if (name == item)
            return true;
    return false;
}

} // namespace

// Looks up the names the passes use over and over once, so that later reads go through a pointer
// in FNames and not through a search by text. The macro turns each listed name into an assignment
// such as FNames.Type_ = &NameOf("Type_"). FRowNames gets one place for each row of the slot
// table.
PXMIExporter13::PXMIExporter13()
{
    XmiVersion = "1.1";
    MetamodelVersion = "1.3";
    UmlNamespace = Uml13Namespace;
#define HULVERN_XMI13_NAME_FOUND(name) FNames.name = &NameOf(#name);
    HULVERN_XMI13_NAMES(HULVERN_XMI13_NAME_FOUND)
#undef HULVERN_XMI13_NAME_FOUND
    FRowNames.resize(std::size(uml13::kSlots));
}

// Asks for a kind, not for the exact class: a subsystem answers to UMLPackage as well. Where only
// one class is meant, the code compares ClassNameOf instead.
bool PXMIExporter13::Is(const MC::Element& element, std::string_view kind)
{
    return KindOf(element, kind);
}

std::span<const MC::Element> PXMIExporter13::Items(const MC::Element& element, std::string_view name)
{
    return ItemsOf(element, name);
}

// Runs the export in order: count, element pass, attribute pass. The element pass is repeated
// until nothing more has to be left out. Attributes come last because references are written as
// ids, and only a final set of elements shows which ids exist.
void PXMIExporter13::BuildElements()
{
    if (!App)
        throw EXmiAssertionFailed("PXMIExporter.App is not set");
    ReportProgress(0, 100, Msg(M::TXT_PREPARE_EXPORT));
    FProject = App.GetProject();
    if (!FProject)
        throw EXmiAssertionFailed(Msg(M::ERR_PROJECT_NOT_FOUND));
    // The data type map is keyed by the addresses of elements, which mean nothing in a new export.
    // It is emptied once and not in each round, as data types are made only in the attribute pass.
    FDataTypes.clear();
    FStereotypesByName.clear();
    FStereotypesByObject.clear();
    // CountElements uses the same counter to space its progress messages, so it is set to 0 before
    // the count and again before each pass.
    FCounter = 0;
    FTotal = CountElements(FProject);
    // These two sets carry what one round learned into the next, so they are emptied here and not
    // inside the loop. Emptied there, each round would make the same elements again and the loop
    // would not end.
    FEndsMissing.clear();
    FViewsLeftOut.clear();
    // Tells the messages of the last round and lets go of the model elements the lists hold.
    // Shared by the normal way out and the failing one, so a message is told once in either case.
    const auto tellHeld = [this] {
        for (const auto& [message, element] : FHeldMessages)
            AddMessage(message, element);
        FHeldMessages.clear();
        FJoining.clear();
        FViews.clear();
    };
    try {
        for (;;) {
            // What a round gathers starts empty, or the messages of the earlier rounds would be
            // told again along with this one's.
            FHeldMessages.clear();
            FJoining.clear();
            FViews.clear();
            ExpectPlacedElements(static_cast<size_t>(FTotal));
            FCounter = 0;
            CreateXmiElements(FProject, nullptr);
            // An element that joins another the file lacks (one left out further on, or of a
            // kind never written) is known only now: the pass begins again and leaves it out in
            // its turn, with what names it. So are the views of what the file lacks, once the
            // elements are final. Rare, and each round leaves out more, so it ends.
            if (!FindJoiningWithoutEnds() && !FindViewsOfWhatIsMissing())
                break;
            // Reached when the round found something more to leave out. Views are examined only in
            // a round where no joining element lacks an end, because leaving one of those out
            // takes the ground from its views too. The elements made so far are dropped before the
            // next round.
            Clear();
        }
    } catch (...) {
        // A failed export still tells what it had left out by then.
        tellHeld();
        throw;
    }
    tellHeld();
    ReportProgress(100, 100, Msg(M::TXT_CREATE_XMI_ELEMENT));
    FCounter = 0;
    // Walks the model again, not the elements made, so WriteAttributes has to find the element
    // that belongs to each.
    WalkModel(FProject, [this](const MC::Element& element) { WriteAttributes(element); });
    ReportProgress(100, 100, Msg(M::TXT_FILLOUT_XMI_ATTRIBUTE));
    ReportProgress(100, 100, Msg(M::TXT_EXPORT_SUCCEEDE));
}

// Counts x and what lies below it. The total scales the progress and is the size given to
// ExpectPlacedElements; it need not be exact, as elements that are later left out are counted too.
// A collection added to CreateContents should be added here as well, or the progress runs past its
// end.
int PXMIExporter13::CountElements(const MC::Element& x)
{
    // The count reports nothing of its own; the phase's message again every so many elements
    // lets a window show the run and serve its events while the count goes on.
    if (++FCounter % 256 == 0)
        ReportProgress(0, 100, Msg(M::TXT_PREPARE_EXPORT));
    // The tests that follow are separate and not a chain, since an element is of several kinds at
    // once: a class is a classifier, a namespace and a model element, and each brings collections
    // of its own.
    const uint64_t k = KindMaskOf(x, kKinds);
    int count = 1;
    const auto add = [&](const MC::Element& owner, TXMIName& collection) {
        for (const MC::Element& item : WalkItems(owner, collection))
            count += CountElements(item);
    };
    // Diagrams are reached only through here, so with views switched off neither they nor their
    // views are counted.
    if ((k & Kind("Model")) && Views())
        add(x, *FNames.OwnedDiagrams);
    if (k & Kind("Diagram"))
        if (const MC::DiagramView view = x.As<MC::Diagram>().GetDiagramView())
            for (int32_t i = 0, n = view.GetOwnedViewCount(); i < n; ++i)
                count += CountElements(view.GetOwnedViewAt(i));
    if (k & Kind("View")) {
        const MC::View view = x.As<MC::View>();
        for (int32_t i = 0, n = view.GetContainedViewCount(); i < n; ++i)
            count += CountElements(view.GetContainedViewAt(i));
    }
    if (k & Kind("UMLActivityGraph"))
        add(x, *FNames.Partitions);
    if (k & Kind("UMLAssociation"))
        add(x, *FNames.Connections);
    if (k & Kind("UMLAssociationEnd"))
        add(x, *FNames.Qualifiers);
    if (k & Kind("UMLBehavioralFeature"))
        add(x, *FNames.Parameters);
    if (k & Kind("UMLClassifier")) {
        add(x, *FNames.Attributes);
        add(x, *FNames.Operations);
        add(x, *FNames.OwnedCollaborations);
        add(x, *FNames.OwnedCollaborationInstanceSets);
    }
    // Counted at the operation that owns them, although ClassifierStep writes them below the
    // classifier; the sum is the same.
    if (k & Kind("UMLOperation")) {
        add(x, *FNames.OwnedCollaborations);
        add(x, *FNames.OwnedCollaborationInstanceSets);
    }
    if (k & Kind("UMLCollaboration"))
        add(x, *FNames.Interactions);
    if (k & Kind("UMLCollaborationInstanceSet")) {
        add(x, *FNames.InteractionInstanceSets);
        add(x, *FNames.ParticipatingInstances);
        add(x, *FNames.ParticipatingLinks);
    }
    if (k & Kind("UMLCompositeState"))
        add(x, *FNames.Subvertices);
    if (k & Kind("UMLEnumeration"))
        add(x, *FNames.Literals);
    if (k & Kind("UMLInteraction"))
        add(x, *FNames.Messages);
    if (k & Kind("UMLInteractionInstanceSet"))
        add(x, *FNames.ParticipatingStimuli);
    if (k & Kind("UMLLink"))
        add(x, *FNames.Connections);
    if (k & Kind("UMLModelElement")) {
        add(x, *FNames.TemplateParameters);
        add(x, *FNames.Behaviors);
    }
    if (k & Kind("UMLNamespace"))
        add(x, *FNames.OwnedElements);
    if (k & Kind("UMLState")) {
        add(x, *FNames.EntryActions);
        add(x, *FNames.DoActivities);
        add(x, *FNames.ExitActions);
    }
    if (k & Kind("UMLStateMachine")) {
        if (const MC::Element top = ReadReference(x, "Top"))
            count += 1 + CountElements(top);
        add(x, *FNames.Transitions);
    }
    if (k & Kind("UMLTransition")) {
        add(x, *FNames.Effects);
        add(x, *FNames.Triggers);
    }
    return count;
}

// Looks only at what the package owns directly and takes the first match. With no match it gives
// an empty element, which callers test as false.
MC::Element PXMIExporter13::FindOwnedModel(const MC::Element& package, std::string_view name)
{
    for (const MC::Element& owned : Items(package, "OwnedElements"))
        if (Is(owned, "UMLModel") && ReadAttribute(owned, "Name") == name)
            return owned;
    return {};
}

// With an empty reference the element itself is asked, otherwise the one it refers to: a link end
// asks through "Link". A missing holder counts as not being in a set. The answer picks between
// role tags and instance tags, so it must come out the same for a link's tag and for its
// container.
bool PXMIExporter13::InCollaborationInstanceSet(const MC::Element& element, std::string_view reference)
{
    const MC::Element holder = reference.empty() ? element : ReadReference(element, reference);
    return holder && static_cast<bool>(ReadReference(holder, "CollaborationInstanceSet"));
}

// Notes not only the element but what the walk reaches from it, so that a relationship ending at
// something inside a part left out is recognised and goes as well.
void PXMIExporter13::LeaveOut(const MC::Element& element, const std::string& message)
{
    // Told once the element pass is final: a pass begun again tells its own.
    FHeldMessages.emplace_back(message, element);
    WalkModel(element, [this](const MC::Element& item) { LeftOut.emplace(GuidOf(item)); });
}

// Collects the ends that are set; an empty reference is passed over, so a dependency with no
// client is not taken for one whose client was left out. The vector is emptied first and can be
// used again from call to call. Only the first matching kind of the chain is followed.
void PXMIExporter13::JoinedEnds(const MC::Element& x, uint64_t kinds, std::vector<MC::Element>& ends)
{
    ends.clear();
    const auto add = [&](std::string_view reference) {
        if (const MC::Element& end = ReferenceOf(x, reference))
            ends.push_back(end);
    };
    if (kinds & Kind("UMLDependency")) {
        add("Client");
        add("Supplier");
    } else if (kinds & Kind("UMLGeneralization")) {
        add("Child");
        add("Parent");
    } else if (kinds & Kind("UMLInclude")) {
        add("Base");
        add("Addition");
    } else if (kinds & Kind("UMLExtend")) {
        add("Base");
        add("Extension");
    } else if (kinds & Kind("UMLTransition")) {
        add("Source");
        add("Target");
    } else if (kinds & (Kind("UMLAssociation") | Kind("UMLLink"))) {
        // Associations and links hold their ends one step away: each connection names a
        // participant or an instance, and that is what must be in the file.
        const std::string_view role = (kinds & Kind("UMLLink")) ? "Instance" : "Participant";
        for (const MC::Element& connection : WalkItems(x, *FNames.Connections))
            if (const MC::Element& end = ReferenceOf(connection, role))
                ends.push_back(end);
    }
}

// Cutting three characters drops the "UML" of the class name, so UMLDependency is told as
// "Dependency".
std::string PXMIExporter13::EndLeftOutMessage(const MC::Element& x, uint64_t kinds)
{
    if (kinds & Kind("UMLTransition"))
        return Msg(M::MSG_XMI_TRANSITION_END_LEFT_OUT);
    return FormatMsg(M::MSG_XMI_RELATIONSHIP_END_LEFT_OUT, { std::string(ClassNameOf(x)).substr(3) });
}

// Runs after a round, when it is settled what has an id. Say a transition was made before its
// target, and the target was then left out: the transition is noted here, and the next round
// leaves it out with its message. A true result asks for that round.
bool PXMIExporter13::FindJoiningWithoutEnds()
{
    bool found = false;
    std::vector<MC::Element> ends;
    // Goes through the whole list rather than stop at the first find, so one new round deals with
    // as many as possible. For a single element one missing end is enough.
    for (const MC::Element& x : FJoining) {
        JoinedEnds(x, KindMaskOf(x, kKinds), ends);
        for (const MC::Element& end : ends)
            if (!XmiIdFor(end)) {
                FEndsMissing.emplace(GuidOf(x));
                found = true;
                break;
            }
    }
    return found;
}

// A view just noted still has its id until the next round begins, so the id alone does not tell;
// the set of noted views is asked too. Both questions are put to the view that WrittenViewOf gives
// for this one.
bool PXMIExporter13::IsWrittenView(const MC::View& view)
{
    const MC::View written = WrittenViewOf(view);
    return XmiIdFor(written) && (FViewsLeftOut.empty() || !FViewsLeftOut.contains(GuidOf(written)));
}

// Asks in turn whether the model element shown is in the file, whether the edge a message is drawn
// along is written, and whether both ends of an edge are. A reference that is not set is no reason
// to leave a view out.
bool PXMIExporter13::ShowsWhatIsWritten(const MC::View& view)
{
    // A note shows the comment made with it; the association class's dashed line shows no
    // element (WriteViewAttributes); free text and note links have none.
    if (!view.As<MC::UMLNoteView>() && !view.As<MC::UMLAssociationClassView>())
        if (const MC::Model model = view.GetModel(); model && !XmiIdFor(model))
            return false;
    // This kind of view depends on its host edge alone and is answered here, before the test of
    // edge ends.
    if (const MC::UMLCustomColMessageView message = view.As<MC::UMLCustomColMessageView>()) {
        const MC::EdgeView host = message.GetHostEdge();
        return !host || IsWrittenView(host);
    }
    if (const MC::EdgeView edge = view.As<MC::EdgeView>())
        for (const MC::View& end : { edge.GetTail(), edge.GetHead() })
            if (end && !IsWrittenView(end))
                return false;
    return true;
}

// Repeats until a run finds nothing new, because one loss causes the next: a box goes, then the
// line that ends at it, then the message along that line. If the list holds them in the opposite
// order, that takes three runs and a fourth to see that it is over. The set only grows and the
// list is fixed, so it ends.
bool PXMIExporter13::FindViewsOfWhatIsMissing()
{
    // Said by the element's own leave-out message: a view adds nothing to it. Looked at again
    // while one goes, for the lines ending at it and what is drawn along those.
    bool found = false;
    for (bool more = true; more;) {
        more = false;
        for (const MC::View& view : FViews) {
            const std::string_view guid = GuidOf(view);
            if (FViewsLeftOut.contains(guid) || ShowsWhatIsWritten(view))
                continue;
            FViewsLeftOut.emplace(guid);
            more = found = true;
        }
    }
    return found;
}

// Handles one element: the reasons to leave it out come first, then the making, then its contents.
// Returning early also drops what lies below, as contents are only reached from the end of this
// method. The counter goes up before the tests, so elements left out move the progress too.
void PXMIExporter13::CreateXmiElements(const MC::Element& x, PXMIElement* parent)
{
    ++FCounter;
    ReportProgress(FCounter, FTotal, Msg(M::TXT_CREATE_XMI_ELEMENT));
    const std::string_view className = ClassNameOf(x);
    const uint64_t kinds = KindMaskOf(x, kKinds);
    // Free text has no place in the file: it is no view of an element, and its text would not
    // be written. Left out and said, in every round of the pass.
    if (className == "UMLTextView") {
        FViewsLeftOut.emplace(GuidOf(x));
        const MC::Diagram diagram = x.As<MC::View>().GetDiagramView().GetDiagram();
        FHeldMessages.emplace_back(FormatMsg(M::MSG_XMI_TEXT_VIEW_LEFT_OUT, { diagram.GetName() }), diagram);
        return;
    }
    // Noted by an earlier round. The empty test comes first to spare reading the guid in the usual
    // case, where nothing was noted.
    if ((kinds & Kind("View")) && !FViewsLeftOut.empty() && FViewsLeftOut.contains(GuidOf(x)))
        return;

    // Leave-outs that say so in the output window.
    if (className == "UMLAssociation") {
        const std::span<const MC::Element> ends = Items(x, "Connections");
        // An association with one end or with three is left out whole.
        if (ends.size() != 2) {
            LeaveOut(x, Msg(M::MSG_XMI_INVALID_ASSOCIATION_ENDS));
            return;
        }
        for (const MC::Element& end : ends) {
            const MC::Element participant = ReadReference(end, "Participant");
            // In UML 1.3 a subsystem is a classifier besides being a package, and so may take part
            // in an association where a plain package may not.
            if (participant && Is(participant, "UMLPackage") && !Is(participant, "UMLSubsystem")) {
                LeaveOut(x, Msg(M::MSG_XMI_INVALID_PACKAGE_ASSOCIATION));
                return;
            }
        }
    }
    if (className == "UMLPseudostate" && ReadAttribute(x, "PseudostateKind") == "pkSynchronization") {
        const int32_t incoming = ReadCount(x, "Incomings");
        const int32_t outgoing = ReadCount(x, "Outgoings");
        const bool fork = incoming == 1 && outgoing >= 2;
        const bool join = incoming >= 2 && outgoing == 1;
        // One in and two out is a fork, two in and one out a join; two in and two out is neither
        // and goes. The attribute pass counts on this test, as it writes no kind for other counts.
        if (!fork && !join) {
            LeaveOut(x, Msg(M::MSG_XMI_INVALID_SYNCHRONIZATION));
            return;
        }
    }
    // A transition or relationship whose end was left out would be written with that end
    // missing, which no reader takes: it goes too, with what it holds. An end left out before
    // it is known here; one left out after it, or never written, when the pass is over.
    if (kinds & kJoiningKinds) {
        // Two sources are asked: the ends found missing after earlier rounds, and what this round
        // has left out so far.
        bool whole = FEndsMissing.empty() || !FEndsMissing.contains(GuidOf(x));
        if (whole && !LeftOut.empty()) {
            // FEnds is a member so that its memory is used again. It is read to the end before
            // contents are made, so the nested calls of this method may overwrite it.
            JoinedEnds(x, kinds, FEnds);
            for (const MC::Element& end : FEnds)
                whole = whole && !LeftOut.contains(GuidOf(end));
        }
        if (!whole) {
            LeaveOut(x, EndLeftOutMessage(x, kinds));
            return;
        }
    }

    PXMIElement* made = MakeElementFor(x, className, parent);
    // Kept only once made: FindJoiningWithoutEnds is to check what is in the file, not what was
    // already left out.
    if (made && (kinds & kJoiningKinds))
        FJoining.push_back(x);
    if (made && (kinds & Kind("View")))
        FViews.push_back(x.As<MC::View>());
    // Without an element there is nothing to hang contents under. For the parts written by way of
    // another element, CreateContents adds the contents when it handles that other one.
    if (made)
        CreateContents(x, made);
}

// Picks the tag, makes the element below parent and ties it to x. Null means that the class has no
// place in the file, that views are switched off, or that x is written as part of another element;
// the caller then skips the contents as well.
PXMIElement* PXMIExporter13::MakeElementFor(
    const MC::Element& x, std::string_view className, PXMIElement* parent)
{
    const uint64_t k = KindMaskOf(x, kKinds);
    // Diagrams are given no parent: they stand beside the model tree, not within the element that
    // owns them.
    if (k & Kind("Diagram"))
        return Views() ? AddElement("UML:Diagram", x, true, nullptr) : nullptr;
    if (k & Kind("View")) {
        if (!Views())
            return nullptr;
        return AddElement("UML:DiagramElement", x, true, parent);
    }
    // The tag is the class name without its first three characters: UMLActor becomes UML:Actor.
    if (Listed(kPlainClasses, className))
        return AddElement("UML:" + std::string(className.substr(3)), x, true, parent);
    if (className == "UMLAssociation")
        return ReferenceOf(x, *FNames.AssociationClass) ? nullptr
                                                        : AddElement("UML:Association", x, true, parent);
    if (className == "UMLAssociationClass") {
        // One element stands for three model elements. Tying both sides to it lets a reference to
        // the class or to the association find the same id, while the sides get no element of
        // their own.
        PXMIElementExt* made = AddElementExt("UML:AssociationClass", x, true, parent);
        if (const MC::Element side = ReadReference(x, "ClassSide"))
            AddExtraElement(made, side);
        if (const MC::Element side = ReadReference(x, "AssociationSide"))
            AddExtraElement(made, side);
        return made;
    }
    if (className == "UMLClass")
        return ReferenceOf(x, *FNames.AssociationClass) ? nullptr : AddElement("UML:Class", x, true, parent);
    if (className == "UMLCollaborationInstanceSet")
        return AddElement("UML:Collaboration", x, true, parent);
    // A state with nothing inside is written as a simple state. WriteByClass reads the tag chosen
    // here to find the matching slots.
    if (className == "UMLCompositeState")
        return AddElement(
            ReadCount(x, "Subvertices") == 0 ? "UML:SimpleState" : "UML:CompositeState", x, true, parent);
    // An enumeration becomes a class and its literals become attributes, which is why
    // CreateContents puts them among the class's features.
    if (className == "UMLEnumeration")
        return AddElement("UML:Class", x, true, parent);
    if (className == "UMLEnumerationLiteral")
        return AddElement("UML:Attribute", x, true, parent);
    if (className == "UMLException" || className == "UMLSignal")
        return AddElement(
            RoseExtended ? "UML:Class" : "UML:" + std::string(className.substr(3)), x, true, parent);
    if (className == "UMLInteractionInstanceSet")
        return AddElement("UML:Interaction", x, true, parent);
    // Inside a collaboration instance set, links, link ends and objects are written as roles, to
    // fit the UML:Collaboration the set itself becomes.
    if (className == "UMLLink")
        return AddElement(
            InCollaborationInstanceSet(x, "") ? "UML:AssociationRole" : "UML:Link", x, true, parent);
    if (className == "UMLLinkEnd")
        return AddElement(InCollaborationInstanceSet(x, "Link") ? "UML:AssociationEndRole" : "UML:LinkEnd", x,
            true, parent);
    if (className == "UMLObject")
        return AddElement(
            InCollaborationInstanceSet(x, "") ? "UML:ClassifierRole" : "UML:Object", x, true, parent);
    if (className == "UMLModel") {
        if (RoseExtended) {
            const MC::Element owner = ReadReference(x, "Namespace");
            if (owner && ClassNameOf(owner) == "UMLProject") {
                const std::string name = ReadAttribute(x, "Name");
                // Not lost: the project's element stands for these two views, and CreateContents
                // hangs their contents there.
                if (name == "Logical View" || name == "Deployment View")
                    return nullptr;
                if (name == "Component View")
                    return AddElement("UML:Subsystem", x, true, parent);
            }
        }
        return AddElement("UML:Model", x, true, parent);
    }
    if (className == "UMLProject") {
        if (RoseExtended) {
            // The element is made for the logical view, and the project and the deployment view
            // are tied to it, so references to any of the three meet in one id. Without a logical
            // view the project becomes an ordinary model.
            if (const MC::Element logical = FindOwnedModel(x, "Logical View")) {
                PXMIElementExt* made = AddElementExt("UML:Model", logical, true, parent);
                AddExtraElement(made, x);
                if (const MC::Element deployment = FindOwnedModel(x, "Deployment View"))
                    AddExtraElement(made, deployment);
                return made;
            }
        }
        return AddElement("UML:Model", x, true, parent);
    }
    if (className == "UMLPseudostate")
        return AddElement("UML:Pseudostate", x, true, parent);
    if (className == "UMLRealization")
        return AddElement("UML:Abstraction", x, true, parent);
    if (className == "UMLStimulus")
        return AddElement("UML:Message", x, true, parent);
    if (className == "UMLSubmachineState" || className == "UMLSubmachineSate")
        return AddElement("UML:SubmachineState", x, true, parent);
    return nullptr;
}

// Makes the items of one collection inside a container. Pass shared as true where several
// collections go into the same container, as with UML:Namespace.ownedElement: the one already
// there is then used. With false a new one is made at each call. An empty collection makes no
// container.
void PXMIExporter13::ItemsInto(
    const MC::Element& x, TXMIName& collection, PXMIElement* made, std::string_view tag, bool shared)
{
    const PXMIAnswerCache::TListWalk items = WalkItems(x, collection);
    if (items.empty())
        return;
    PXMIElement* container = shared ? GetOrAddChild(made, tag, false) : AddElement(tag, {}, false, made);
    for (const MC::Element& item : items)
        CreateXmiElements(item, container);
}

// Lays the tree of views out flat: contained views are put next to the view that holds them, which
// comes first. CreateContents does nothing for a view, so this is the only way down to contained
// ones.
void PXMIExporter13::AddViewsOf(const MC::View& view, PXMIElement* container)
{
    CreateXmiElements(view, container);
    for (int32_t i = 0, count = view.GetContainedViewCount(); i < count; ++i)
        AddViewsOf(view.GetContainedViewAt(i), container);
}

// Takes the second parameter only to match the other steps; diagrams are placed without a parent.
// It is a method of its own because the merged Rose views need it too.
void PXMIExporter13::ModelStep(const MC::Element& x, PXMIElement*)
{
    if (!Views())
        return;
    for (const MC::Element& diagram : WalkItems(x, *FNames.OwnedDiagrams))
        CreateXmiElements(diagram, nullptr);
}

// x holds the connections and made receives them. The two need not belong together: for an
// association class, x is its association side and made the shared element. That side is not put
// through the two-end test of CreateXmiElements, so having no connections is caught here.
void PXMIExporter13::AssociationStep(const MC::Element& x, PXMIElement* made)
{
    if (ReadCount(x, "Connections") == 0)
        throw EXmiAssertionFailed("UMLAssociation without ends");
    ItemsInto(x, *FNames.Connections, made, "UML:Association.connection", false);
}

// Attributes and operations share one feature container, attributes first. It is made only if
// there is one of either, and an enumeration's literals may join it later.
void PXMIExporter13::ClassifierStep(const MC::Element& x, PXMIElement* made)
{
    const PXMIAnswerCache::TListWalk attributes = WalkItems(x, *FNames.Attributes);
    const PXMIAnswerCache::TListWalk operations = WalkItems(x, *FNames.Operations);
    if (!attributes.empty() || !operations.empty()) {
        PXMIElement* features = GetOrAddChild(made, "UML:Classifier.feature", false);
        for (const MC::Element& attribute : attributes)
            CreateXmiElements(attribute, features);
        for (const MC::Element& operation : operations)
            CreateXmiElements(operation, features);
    }
    ItemsInto(x, *FNames.OwnedCollaborations, made, "UML:Namespace.ownedElement", true);
    ItemsInto(x, *FNames.OwnedCollaborationInstanceSets, made, "UML:Namespace.ownedElement", true);
    // In UML 1.3 an operation is no namespace and can own no elements, so its collaborations are
    // placed below the classifier that has the operation.
    for (const MC::Element& operation : operations) {
        ItemsInto(operation, *FNames.OwnedCollaborations, made, "UML:Namespace.ownedElement", true);
        ItemsInto(
            operation, *FNames.OwnedCollaborationInstanceSets, made, "UML:Namespace.ownedElement", true);
    }
}

void PXMIExporter13::ModelElementStep(const MC::Element& x, PXMIElement* made)
{
    const uint64_t k = KindMaskOf(x, kKinds);
    ItemsInto(x, *FNames.TemplateParameters, made, "UML:ModelElement.templateParameter", false);
    // Only a namespace has a container that can take behaviors. In other elements they are left
    // out, each with a message that gives its name in brackets.
    if (k & Kind("UMLNamespace")) {
        ItemsInto(x, *FNames.Behaviors, made, "UML:Namespace.ownedElement", true);
        return;
    }
    for (const MC::Element& behavior : WalkItems(x, *FNames.Behaviors))
        LeaveOut(
            behavior, Msg(M::MSG_XMI_INVALID_STATEMACHINE) + "(" + ReadAttribute(behavior, "Name") + ")");
}

void PXMIExporter13::NamespaceStep(const MC::Element& x, PXMIElement* made)
{
    ItemsInto(x, *FNames.OwnedElements, made, "UML:Namespace.ownedElement", true);
}

// Adds what belongs to each kind x is of, one kind after the other, so an element of several kinds
// passes through several branches. Their order is the order of the containers in the file. A
// container filled from more than one branch has to be a shared one.
void PXMIExporter13::CreateContents(const MC::Element& x, PXMIElement* made)
{
    const uint64_t k = KindMaskOf(x, kKinds);
    if (k & Kind("Model"))
        ModelStep(x, made);
    if (k & Kind("Diagram")) {
        const MC::DiagramView diagramView = x.As<MC::Diagram>().GetDiagramView();
        // A diagram without a view, or with an empty one, gets no container.
        if (diagramView && diagramView.GetOwnedViewCount() > 0) {
            PXMIElement* container = AddElement("UML:Diagram.element", {}, false, made);
            for (int32_t i = 0, count = diagramView.GetOwnedViewCount(); i < count; ++i)
                AddViewsOf(diagramView.GetOwnedViewAt(i), container);
        }
    }
    if (k & Kind("UMLActivityGraph"))
        ItemsInto(x, *FNames.Partitions, made, "UML:ActivityGraph.partition", false);
    if (k & Kind("UMLAssociation"))
        AssociationStep(x, made);
    // The sides are not made as elements, so their contents would be missed; they are added here
    // under the shared element.
    if (k & Kind("UMLAssociationClass")) {
        if (const MC::Element side = ReadReference(x, "AssociationSide"))
            AssociationStep(side, made);
        if (const MC::Element side = ReadReference(x, "ClassSide")) {
            NamespaceStep(side, made);
            ClassifierStep(side, made);
        }
    }
    if (k & Kind("UMLAssociationEnd"))
        ItemsInto(x, *FNames.Qualifiers, made, "UML:AssociationEnd.qualifier", false);
    if (k & Kind("UMLBehavioralFeature"))
        ItemsInto(x, *FNames.Parameters, made, "UML:BehavioralFeature.parameter", false);
    if (k & Kind("UMLClassifier"))
        ClassifierStep(x, made);
    if (k & Kind("UMLCollaboration"))
        ItemsInto(x, *FNames.Interactions, made, "UML:Collaboration.interaction", false);
    if (k & Kind("UMLCollaborationInstanceSet")) {
        ItemsInto(x, *FNames.InteractionInstanceSets, made, "UML:Collaboration.interaction", false);
        ItemsInto(x, *FNames.ParticipatingInstances, made, "UML:Namespace.ownedElement", true);
        ItemsInto(x, *FNames.ParticipatingLinks, made, "UML:Namespace.ownedElement", true);
    }
    if (k & Kind("UMLCompositeState"))
        ItemsInto(x, *FNames.Subvertices, made, "UML:CompositeState.subvertex", false);
    // Shared, as ClassifierStep may already have made the feature container for attributes or
    // operations.
    if (k & Kind("UMLEnumeration"))
        ItemsInto(x, *FNames.Literals, made, "UML:Classifier.feature", true);
    if (k & Kind("UMLInteraction"))
        ItemsInto(x, *FNames.Messages, made, "UML:Interaction.message", false);
    if (k & Kind("UMLInteractionInstanceSet"))
        ItemsInto(x, *FNames.ParticipatingStimuli, made, "UML:Interaction.message", false);
    if (k & Kind("UMLLink")) {
        if (ReadCount(x, "Connections") == 0)
            throw EXmiAssertionFailed("UMLLink without ends");
        // The container has to match the tag MakeElementFor chose, so both put the same question
        // about the link.
        ItemsInto(x, *FNames.Connections, made,
            InCollaborationInstanceSet(x, "") ? "UML:AssociationRole.connection" : "UML:Link.connection",
            false);
    }
    if (k & Kind("UMLMessage"))
        if (const MC::Element action = ReadReference(x, "Action"))
            CreateXmiElements(action, AddElement("UML:Message.action", {}, false, made));
    if (k & Kind("UMLModelElement"))
        ModelElementStep(x, made);
    if (k & Kind("UMLNamespace"))
        NamespaceStep(x, made);
    // NamespaceStep has met these two views among the project's owned elements, but they got no
    // element and so no contents. The steps are run for them here, with the project's element as
    // the parent. A view that does not exist is skipped.
    if ((k & Kind("UMLProject")) && RoseExtended) {
        for (const char* name : { "Logical View", "Deployment View" }) {
            if (const MC::Element model = FindOwnedModel(x, name)) {
                ModelStep(model, made);
                ModelElementStep(model, made);
                NamespaceStep(model, made);
                ClassifierStep(model, made);
            }
        }
    }
    if (k & Kind("UMLState")) {
        ItemsInto(x, *FNames.EntryActions, made, "UML:State.entry", false);
        ItemsInto(x, *FNames.ExitActions, made, "UML:State.exit", false);
        ItemsInto(x, *FNames.DoActivities, made, "UML:State.doActivity", false);
    }
    if (k & Kind("UMLStateMachine")) {
        // The top state is a single reference, not a collection, so the container is made by hand,
        // and only when there is a state to put in it.
        if (const MC::Element top = ReadReference(x, "Top"))
            CreateXmiElements(top, AddElement("UML:StateMachine.top", {}, false, made));
        ItemsInto(x, *FNames.Transitions, made, "UML:StateMachine.transitions", false);
    }
    if (k & Kind("UMLStimulus"))
        if (const MC::Element action = ReadReference(x, "Action"))
            CreateXmiElements(action, AddElement("UML:Message.action", {}, false, made));
    if (k & Kind("UMLTransition")) {
        const PXMIAnswerCache::TListWalk effects = WalkItems(x, *FNames.Effects);
        // UML 1.3 gives a transition a single effect, so several actions are wrapped in one
        // UML:ActionSequence. The sequence is made even for one action and stands for no model
        // element of its own.
        if (!effects.empty()) {
            PXMIElement* effect = AddElement("UML:Transition.effect", {}, false, made);
            PXMIElement* sequence = AddElement("UML:ActionSequence", {}, true, effect);
            PXMIElement* actions = AddElement("UML:ActionSequence.action", {}, false, sequence);
            for (const MC::Element& item : effects)
                CreateXmiElements(item, actions);
        }
        ItemsInto(x, *FNames.Triggers, made, "UML:Transition.trigger", false);
    }
}

} // namespace hulvern
