// The import driver: the passes in order and their progress.
#include "addins/kit/client/group_bracket.h"
#include "addins/xmi/convert/adapter_common.h"
#include "addins/xmi/convert/xmi_to_morvane_adapter.h"
#include "addins/xmi/xmi/xmi_tree.h"

namespace hulvern {

namespace {

// A node with one of these tags is filed in FActions by CollectModelNodes.
constexpr std::string_view kActionTags[] = { "UML:CallAction", "UML:SendAction", "UML:CreateAction",
    "UML:DestroyAction", "UML:ReturnAction", "UML:TerminateAction", "UML:UninterpretedAction" };

// TidyRootView leaves a root element alone unless its name equals one of these exactly, case
// included.
constexpr std::string_view kRootViews[]
    = { "Logical View", "Use Case View", "Component View", "Deployment View" };

bool IsActionTag(const TXmiElement& node)
{
    for (const std::string_view tag : kActionTags)
        if (HasName(node, tag))
            return true;
    return false;
}

} // namespace

PXMIToMorvaneAdapter::PXMIToMorvaneAdapter() = default;

PXMIToMorvaneAdapter::~PXMIToMorvaneAdapter() = default;

// The handler is optional, and without one the import runs silently. A total of 0 is passed while
// the amount of work is still unknown.
void PXMIToMorvaneAdapter::ReportProgress(int current, int total, const std::string& text) const
{
    if (OnProgress)
        OnProgress(current, total, text);
}

// The four phases depend on their order. PrepareImport fills the registries and the progress
// total, CreateElements makes the elements, ConvertProperties adds relationships, properties,
// diagrams and views to them, and FinishImport tidies the root views. Without an application, a
// document, a target or an "XMI.content" node the call returns before any of them starts.
void PXMIToMorvaneAdapter::ImportXmi(const MC::Model& target)
{
    if (!FApplication || !FDocument || !target)
        return;
    FTarget = target;
    FProject = FApplication.GetProjectManager().GetProject();
    FFactory = FApplication.GetUMLFactory();
    PXMLUtil::Shared().SetDocument(FDocument);
    const TXmiElement content = Child(FDocument->DocumentElement(), "XMI.content");
    if (!content)
        return;
    // The whole import is one step of the program's history, so one Undo takes all of it back,
    // also an import that stopped half way (what it made stays, and the dialog says why).
    kit::TGroupBracket step(FApplication, kit::TGroupBracket::TOnError::Keep);
    // The returns for missing input all lie above the bracket, so a call that has nothing to
    // import opens no step in the history.
    PrepareImport(content);
    CreateElements(content);
    ConvertProperties(content);
    FinishImport();
    step.End();
}

// This phase creates no model elements: it fills registries and, for a new project, the project's
// own details. An exception therefore ends the collecting but not the import.
void PXMIToMorvaneAdapter::PrepareImport(const TXmiElement& content)
{
    FCurrentCount = 0;
    FTotalCount = 0;
    ReportProgress(0, 0, Msg(M::TXT_PREPARE_IMPORT));
    const TXmiElement modelNode = Child(content, "UML:Model");
    try {
        // A document without a "UML:Model" still goes on, as the tagged values directly under the
        // content are collected below.
        if (modelNode)
            CollectModelNodes(modelNode);
        ReportUnreadExtensions();
        CollectContentTaggedValues(content);
        // The nodes were counted once, but the creation pass and the relationship pass both walk
        // them. With 500 nodes the total becomes 1000, and creation takes up about the first half.
        FTotalCount *= 2;
        if (FNewProject && modelNode)
            ReadProjectInformation(modelNode);
    } catch (const std::exception&) {
        // What was collected so far serves the later passes.
    }
}

// Walks the tree from the parent down, counts each node for the progress total and files the kinds
// that later passes look up. FExtendedBy is the reverse of the stereotypes' own lists: it leads
// from an element's id to the positions in FStereotypes that extend it.
void PXMIToMorvaneAdapter::CollectModelNodes(const TXmiElement& node)
{
    ++FTotalCount;
    if (HasName(node, "UML:Stereotype")) {
        // A stereotype without an id is not filed.
        if (!XmiId(node).empty()) {
            const PXMIStereotypeWrapper& stereotype
                = FStereotypes.Add(std::make_unique<PXMIStereotypeWrapper>(node));
            for (const std::string& id : stereotype.ExtendedElements) {
                std::vector<size_t>& positions = FExtendedBy[id];
                // One stereotype's ids are all handled before the next stereotype is added, so a
                // repeated id can only repeat the last position, and comparing with back() is
                // enough. If the stereotype at position 4 lists a, b, a, then a gets [4] and not
                // [4, 4].
                if (positions.empty() || positions.back() != FStereotypes.GetCount() - 1)
                    positions.push_back(FStereotypes.GetCount() - 1);
            }
        }
    } else if (HasName(node, "UML:Constraint"))
        RegisterNode(FConstraints, node);
    else if (HasName(node, "UML:DataType"))
        RegisterNode(FDataTypes, node);
    else if (HasName(node, "UML:Parameter"))
        RegisterNode(FParameters, node);
    else if (IsActionTag(node))
        RegisterNode(FActions, node);
    CollectExtensionReferences(node);
    for (TXmiElement child = node.FirstChild(); child; child = child.NextSibling())
        CollectModelNodes(child);
}

void PXMIToMorvaneAdapter::CollectExtensionReferences(const TXmiElement& node)
{
    // UML 1.4 names an element's stereotypes on the element and nests its tagged values in it;
    // UML 1.3 (what this import reads) lists the elements on the stereotype and writes tagged
    // values under "XMI.content". A stereotype also written the 1.3 way is read all the same.
    if (HasName(node, "UML:TaggedValue")) {
        // Tagged values met on this walk are inside the model and are just counted for the report.
        // Those directly under the content are gathered by CollectContentTaggedValues and applied
        // later.
        ++FUnreadTaggedValues;
        return;
    }
    const std::string id = XmiId(node);
    if (id.empty())
        return;
    // The reference is noted and not checked yet, because the stereotype it names may stand
    // further on in the document.
    for (std::string& stereotype : ReadReferenceIds(node, "stereotype", "UML:ModelElement.stereotype"))
        FStereotypeReferences.emplace_back(id, std::move(stereotype));
}

// Runs after the whole model was walked, when the stereotypes are known. A reference counts as
// unread if its stereotype was not filed or does not list the element itself; one that is written
// both ways is not counted. One message carries both totals.
void PXMIToMorvaneAdapter::ReportUnreadExtensions()
{
    for (const auto& [element, stereotype] : FStereotypeReferences) {
        const PXMIStereotypeWrapper* found = FStereotypes.FindFirst(stereotype);
        if (!found || !found->Extends(element))
            ++FUnreadStereotypes;
    }
    FStereotypeReferences.clear();
    if (FUnreadStereotypes > 0 || FUnreadTaggedValues > 0)
        Log(FormatMsg(M::MSG_UML14_EXTENSIONS_NOT_READ, { FUnreadStereotypes, FUnreadTaggedValues }));
}

void PXMIToMorvaneAdapter::CollectContentTaggedValues(const TXmiElement& content)
{
    // A tagged value is applied by what it names, so one without an identifier of its own counts too.
    for (TXmiElement child = content.FirstChild(); child; child = child.NextSibling())
        if (HasName(child, "UML:TaggedValue"))
            FContentTaggedValues.Add(
                std::make_unique<PXMIElementWrapper>(PXMIElementWrapper { child, {}, XmiId(child), false }));
}

// The title comes from the model node and the rest from the header, so a file without
// documentation can still set the title. An empty value leaves what the project has.
void PXMIToMorvaneAdapter::ReadProjectInformation(const TXmiElement& modelNode)
{
    const std::string name = ReadName(modelNode);
    if (!name.empty() && IsValidName(name))
        FProject.SetTitle(name);
    const TXmiElement documentation
        = Child(Child(FDocument->DocumentElement(), "XMI.header"), "XMI.documentation");
    if (!documentation)
        return;
    if (const std::string owner = PXMLUtil::GetText(Child(documentation, "XMI.owner")); !owner.empty())
        FProject.SetCompany(owner);
    if (const std::string contact = PXMLUtil::GetText(Child(documentation, "XMI.contact")); !contact.empty())
        FProject.SetAuthor(contact);
    if (const std::string notice = PXMLUtil::GetText(Child(documentation, "XMI.notice")); !notice.empty())
        FProject.SetCopyright(notice);
}

void PXMIToMorvaneAdapter::CreateElements(const TXmiElement& content)
{
    ReportProgress(FCurrentCount, FTotalCount, Msg(M::TXT_CONVERT_ELEMENT));
    const TXmiElement modelNode = Child(content, "UML:Model");
    // The target stands for the file's root model, so it is registered under that node's id
    // instead of a new model being created. References to the root then lead to the target.
    RegisterElement(FTarget, modelNode, true);
    // This is the root's own step: CollectModelNodes counted the root, while CreateElementByTag
    // starts with its children.
    ++FCurrentCount;
    ReportProgress(FCurrentCount, FTotalCount);
    if (modelNode)
        CreateElementByTag(modelNode);
}

// Relationships come first, then properties, stereotypes and tagged values, then diagrams, and
// views last. Each step works on what the earlier ones registered, so the blocks cannot be
// exchanged freely.
void PXMIToMorvaneAdapter::ConvertProperties(const TXmiElement& content)
{
    const TXmiElement modelNode = Child(content, "UML:Model");
    if (modelNode)
        CreateRelationshipByTag(modelNode);
    ReportProgress(FTotalCount, FTotalCount);

    // The count is taken after the relationship pass, so whatever that pass registered gets its
    // properties too.
    const int elements = static_cast<int>(FElements.GetCount());
    const int stereotypes = static_cast<int>(FStereotypes.GetCount());
    FCurrentCount = 0;
    // The scale starts anew for this part: 120 elements, 8 stereotypes and 30 tagged values give a
    // total of 158.
    FTotalCount = elements + stereotypes + static_cast<int>(FContentTaggedValues.GetCount());
    ReportProgress(0, FTotalCount, Msg(M::TXT_CONVERT_PROPERTY));
    // Entries are only appended, and none are added in these steps.
    for (int i = 0; i < elements; ++i) {
        ReportProgress(++FCurrentCount, FTotalCount);
        SetElementProperties(FElements.GetAt(static_cast<size_t>(i)));
    }
    FCurrentCount = elements;
    ReportProgress(FCurrentCount, FTotalCount);
    for (int i = 0; i < stereotypes; ++i) {
        ReportProgress(++FCurrentCount, FTotalCount);
        ApplyStereotypes(FStereotypes.GetAt(static_cast<size_t>(i)));
    }
    FCurrentCount = elements + stereotypes;
    ReportProgress(FCurrentCount, FTotalCount);
    for (size_t i = 0; i < FContentTaggedValues.GetCount(); ++i) {
        ReportProgress(++FCurrentCount, FTotalCount);
        ApplyTaggedValues(FContentTaggedValues.GetAt(i));
    }
    ReportProgress(FTotalCount, FTotalCount);

    if (FCreateDiagrams) {
        FCurrentCount = 0;
        FTotalCount = 0;
        ReportProgress(0, 0, Msg(M::TXT_PREPARE_IMPORT_DIAGRAM));
        // Each diagram takes three steps: creation, properties and views. Four diagrams give a
        // total of 12, with creation at 1 to 4, properties from 5 and views from 9.
        FTotalCount = CountDiagrams(content) * 3;
        ReportProgress(FCurrentCount, FTotalCount, Msg(M::TXT_CONVERT_DIAGRAM));
        ConvertDiagrams(content);

        // The position is set and not carried on, because diagrams that failed are missing from
        // FDiagrams. If one of four was lost, the properties end at 7, and the views still start
        // from 8.
        FCurrentCount = FTotalCount / 3;
        ReportProgress(FCurrentCount, FTotalCount, Msg(M::TXT_CONVERT_DIAGRAM_PROPERTY));
        for (size_t i = 0; i < FDiagrams.GetCount(); ++i) {
            ReportProgress(++FCurrentCount, FTotalCount);
            SetElementProperties(FDiagrams.GetAt(i));
        }
        FCurrentCount = FTotalCount / 3 * 2;
        ReportProgress(FCurrentCount, FTotalCount, Msg(M::TXT_CONVERT_VIEW));
        ConvertViews(content);
        ReportProgress(FTotalCount, FTotalCount);

        FCurrentCount = 0;
        // The number of views is known only now, after ConvertViews has registered them, so their
        // properties get a scale of their own.
        FTotalCount = static_cast<int>(FViews.GetCount());
        ReportProgress(0, FTotalCount, Msg(M::TXT_CONVERT_VIEW_PROPERTY));
        for (size_t i = 0; i < FViews.GetCount(); ++i) {
            ReportProgress(++FCurrentCount, FTotalCount);
            SetViewProperties(FViews.GetAt(i));
        }
    }
    ReportProgress(FTotalCount, FTotalCount);
}

// Looks at direct children alone, as ConvertDiagrams and ConvertViews do; the three must agree or
// the progress total would not fit.
int PXMIToMorvaneAdapter::CountDiagrams(const TXmiElement& content) const
{
    int count = 0;
    for (TXmiElement child = content.FirstChild(); child; child = child.NextSibling())
        if (HasName(child, "UML:Diagram"))
            ++count;
    return count;
}

void PXMIToMorvaneAdapter::ConvertDiagrams(const TXmiElement& content)
{
    for (TXmiElement child = content.FirstChild(); child; child = child.NextSibling()) {
        if (!HasName(child, "UML:Diagram"))
            continue;
        ReportProgress(++FCurrentCount, FTotalCount);
        // A diagram the program refuses costs that diagram only.
        try {
            // An empty result needs no message here, since CreateDiagram has logged and counted
            // it.
            if (const MC::Element diagram = CreateDiagram(child))
                RegisterDiagram(diagram, child);
        } catch (const std::exception& failure) {
            Log(FormatMsg(M::MSG_DIAGRAM_CONVERSION_FAILED,
                { ReadDiagramType(child), XmiId(child), FailureText(failure) }));
            ++FLosses.Diagrams;
        }
    }
}

// A second walk over the diagram nodes, which finds the diagrams made by ConvertDiagrams again by
// their ids.
void PXMIToMorvaneAdapter::ConvertViews(const TXmiElement& content)
{
    for (TXmiElement child = content.FirstChild(); child; child = child.NextSibling()) {
        if (!HasName(child, "UML:Diagram"))
            continue;
        ReportProgress(++FCurrentCount, FTotalCount);
        // A diagram that was not made has no entry, so its views are passed over without being
        // counted as further losses.
        const MC::UMLDiagram diagram = FindDiagram(XmiId(child));
        const TXmiElement elements = Child(child, "UML:Diagram.element");
        if (!diagram || !elements)
            continue;
        // The lines must be gathered before the notes are converted, because ConvertNoteViews
        // reads FOwnLines to decide where a note's links come from.
        CollectOwnLines(elements);
        ConvertNodeViews(elements, diagram);
        ConvertEdgeViews(elements, diagram);
        ConvertNoteViews(elements, diagram);
    }
    FOwnLines.clear();
}

// Nothing that fails here undoes the import. For an existing project, or without the Rational
// approach, the count stays 0 and no root view is touched.
void PXMIToMorvaneAdapter::FinishImport()
{
    ReportProgress(100, 100, Msg(M::TXT_IMPORT_FINALIZE));
    int count = 0;
    try {
        if (FNewProject && FUseRationalApproach)
            count = FProject.GetOwnedElementCount();
    } catch (const std::exception&) {
    }
    // Each root view on its own: one the program will not tidy (or a diagram it cannot open
    // without its window) leaves the others to be tidied.
    for (int i = 0; i < count; ++i) {
        try {
            // TidyRootView may delete a diagram inside a root view but not the root view itself,
            // so the index and the count of this loop stay right.
            TidyRootView(FProject.GetOwnedElementAt(i));
        } catch (const std::exception&) {
            // The import is complete without it.
        }
    }
    ReportProgress(100, 100, Msg(M::TXT_IMPORT_SUCCEEDE));
}

// Removes an empty "Main" that the imported diagrams have made superfluous, and opens the "Main"
// of the "Logical View".
void PXMIToMorvaneAdapter::TidyRootView(const MC::UMLModelElement& element)
{
    const std::string name = element.GetName();
    if (std::find(std::begin(kRootViews), std::end(kRootViews), name) == std::end(kRootViews))
        return;
    if (name == "Use Case View" && SameText(element.GetStereotypeName(), "useCaseModel"))
        element.SetStereotype("");
    const int diagrams = element.GetOwnedDiagramCount();
    int mains = 0;
    for (int d = 0; d < diagrams; ++d)
        if (SameText(element.GetOwnedDiagramAt(d).GetName(), "Main"))
            ++mains;
    for (int d = 0; d < diagrams; ++d) {
        const MC::Diagram diagram = element.GetOwnedDiagramAt(d);
        if (!SameText(diagram.GetName(), "Main"))
            continue;
        // The approach's own "Main" is the one whose drawing holds no view.
        const bool empty = diagram.GetDiagramView().GetOwnedViewCount() == 0;
        // In the "Logical View" an empty "Main" goes if a second "Main" exists; a single one
        // stays. In the "Deployment View" one other diagram of any name is enough, so an empty
        // "Main" beside a diagram "Servers" is deleted.
        if (empty && (mains >= 2 || (name == "Deployment View" && diagrams > 1))) {
            FApplication.DeleteModel(diagram);
            // The loop must stop here, since the deletion makes the count and the following
            // indexes out of date. It also means that of two empty "Main" diagrams one remains.
            break;
        }
    }
    // This comes after the deletion, so the diagram that is opened is one that stays.
    if (name == "Logical View")
        for (const MC::Diagram& diagram : element.OwnedDiagrams())
            if (SameText(diagram.GetName(), "Main")) {
                diagram.SetDefaultDiagram(true);
                FApplication.OpenDiagram(diagram);
            }
}

} // namespace hulvern
