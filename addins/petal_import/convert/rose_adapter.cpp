// The run's passes, the placement of the Rose root views into the project's four view models,
// and the rules the element, view and property steps share.
#include "addins/petal_import/convert/rose_common.h"
#include "platform/rtl/strings.h"

#include <cstdio>

namespace ilvaset {

namespace {

// The order counts: ConvertRoots picks entries by index, 0 for the use case root up to 3 for the
// process structure, and FinishDefaultDiagram takes index 1. The texts are also the names looked
// up in the project; with a spelling the project lacks, FindViewModel returns an empty model.
constexpr const char* kViewModels[]
    = { "Use Case View", "Logical View", "Component View", "Deployment View" };

// The file name without folder and extension; petal files name Windows paths as often as ours.
std::string TitleOf(const std::string& path)
{
    // Cuts after the last separator of either kind, then at the last dot: "C:\models\shop.v2.mdl"
    // gives "shop.v2".
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    // A dot in first place is kept, so a file called ".mdl" gives the title ".mdl" and not an
    // empty one.
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

template <class L> void HandOn(const L& items, const std::function<void(RPetalObject*)>& convert)
{
    for (const auto& item : items)
        convert(RawOf(item));
}

} // namespace

RoseMorvaneAdapter::RoseMorvaneAdapter(MC::MorvaneApplication application)
    : FApplication(std::move(application))
{
    if (!FApplication)
        throw Exception(FormatMsg(M::ERR_NULL_OBJECT, { "MorvaneApplication" }));
}

void RoseMorvaneAdapter::DoLog(const std::string& text) const
{
    if (OnLog)
        OnLog(text);
}

void RoseMorvaneAdapter::DoProgress(int32_t position, int32_t maximum, const std::string& text) const
{
    if (OnProgress)
        OnProgress(position, maximum, text);
}

// --- driver ------------------------------------------------------------------------------------

void RoseMorvaneAdapter::ConvertPetalDocument(const std::string& fileName, RPetalDocument* document)
{
    FFileName = fileName;
    // Stands outside the try: when preparing fails, no diagram is opened. It also rejects a null
    // document, so the steps after it can dereference the pointer unchecked.
    Prepare(document);
    try {
        FDesign = document->GetDesign();
        RunCreationPasses(document);
        RunPropertyPass(FDesign);
    } catch (...) {
        // A run that broke off still gets its first diagram opened. FinishDefaultDiagram swallows
        // an Exception of its own, so the failure rethrown here is the one the caller sees.
        FinishDefaultDiagram();
        throw;
    }
    FinishDefaultDiagram();
}

void RoseMorvaneAdapter::Prepare(RPetalDocument* document)
{
    DoProgress(0, 0, Msg(M::MSG_PREPARE_PROCESS));
    if (!document)
        throw Exception(Msg(M::ERR_EMPTY_DOC));
    FFactory = FApplication.GetUMLFactory();
    SetUpProject(*document);
    // Has to run before the conversion adds diagrams, because a default diagram is recognised by
    // being the single one its view model owns.
    if (FMakeDiagramView)
        DeleteDefaultDiagrams();
    CountPetalObjects(document->GetDesign());
}

void RoseMorvaneAdapter::RunCreationPasses(RPetalDocument* document)
{
    RDesign* design = document->GetDesign();
    if (!design)
        throw Exception(Msg(M::ERR_EMPTY_DOC));
    FProgressCounter = 0;
    DoProgress(0, 2 * FModelCount, Msg(M::MSG_CONVERT_MODEL));
    ConvertRoots(*design, false);
    // The roots have all been through the first sub-pass before this one starts, so a relationship
    // in one view can end at an element of another.
    ConvertRoots(*design, true);
    // The contents of an element that could not be made are not visited, so the counter may stop
    // short of the maximum; this call fills the bar whatever was counted.
    DoProgress(100, 100, Msg(M::MSG_CONVERT_MODEL));
    if (FMakeDiagramView) {
        FProgressCounter = 0;
        DoProgress(0, 2 * FViewCount, Msg(M::MSG_CONVERT_VIEW));
        CreateDiagramViews(design, false);
        CreateDiagramViews(design, true);
        DoProgress(100, 100, Msg(M::MSG_CONVERT_VIEW));
    }
    FProgressCounter = 0;
}

void RoseMorvaneAdapter::CountPetalObjects(const RPetalObject* object)
{
    if (!object)
        return;
    for (const RPetalObject* child : object->Children()) {
        if (dynamic_cast<const RPetalModel*>(child))
            ++FModelCount;
        else if (dynamic_cast<const RPetalView*>(child))
            ++FViewCount;
        if (child->ChildCount() > 0)
            CountPetalObjects(child);
    }
}

void RoseMorvaneAdapter::SetUpProject(RPetalDocument& document)
{
    try {
        const MC::UMLProject project = FApplication.GetProject();
        if (!project)
            return;
        if (!FFileName.empty()) {
            project.SetTitle(TitleOf(FFileName));
            if (FAddToAttachment)
                project.AddAttachment(FFileName);
        }
        if (const RPetal* header = document.GetPetal()) {
            std::string text;
            if (!header->GetWritten().empty())
                text += FormatMsg(M::TXT_ORIGINAL_WRITTEN, { header->GetWritten() }) + "\r\n";
            if (header->GetVersion() > 0)
                text += FormatMsg(M::TXT_PETAL_VERSION, { std::to_string(header->GetVersion()) }) + "\r\n";
            // With neither a writer nor a version above 0, the documentation the project already
            // has is left as it is.
            if (!text.empty())
                project.SetDocumentation(text);
        }
    } catch (const Exception&) {
        // The title and the notes are a courtesy: the conversion goes on without them.
    }
}

void RoseMorvaneAdapter::DeleteDefaultDiagrams()
{
    for (const char* name : kViewModels) {
        const MC::UMLModel model = FindViewModel(name);
        // A view model with no diagram or with several is left alone, since nothing else here
        // marks a diagram as the default one.
        if (model && model.GetOwnedDiagramCount() == 1)
            FApplication.DeleteModel(model.GetOwnedDiagramAt(0));
    }
}

void RoseMorvaneAdapter::ConvertRoots(RDesign& design, bool second)
{
    const auto place = [&](RPetalModel* root, const char* modelName, const auto& handOn) {
        const MC::UMLModel model = FindViewModel(modelName);
        if (!root)
            return;
        if (!second) {
            // The root is tied to the existing view model and no package is made for it; later
            // passes reach the view model through ElementOf, as they do a made element.
            Store(*root, model);
            NoteUnloadedUnit(*root);
        }
        ++FProgressCounter;
        DoProgress(FProgressCounter, 2 * FModelCount, Msg(M::MSG_CONVERT_MODEL));
        handOn([&](RPetalObject* item) { ConvertElementByClass(model, item, second); });
    };
    // The inner lambda copies the root pointer because it is returned and runs after this call has
    // ended; captured by reference, the parameter would dangle.
    const auto category = [](RClass_Category* root) {
        return [root](const std::function<void(RPetalObject*)>& convert) {
            // Models go before presentations, so that a diagram finds what the models have stored.
            HandOn(root->LogicalModels(), convert);
            HandOn(root->LogicalPresentations(), convert);
            convert(root->GetStateMachine());
            HandOn(root->VisibleCategories(), convert);
            HandOn(root->VisibleModules(), convert);
        };
    };
    if (RClass_Category* root = design.GetRootUseCasePackage())
        place(root, kViewModels[0], category(root));
    if (RClass_Category* root = design.GetRootCategory())
        place(root, kViewModels[1], category(root));
    if (RSubSystem* root = design.GetRootSubsystem())
        place(root, kViewModels[2], [root](const std::function<void(RPetalObject*)>& convert) {
            HandOn(root->PhysicalModels(), convert);
            HandOn(root->PhysicalPresentations(), convert);
        });
    if (RProcesses* root = design.GetProcessStructure())
        place(root, kViewModels[3], [root](const std::function<void(RPetalObject*)>& convert) {
            HandOn(root->ProcsNDevs(), convert);
        });
}

void RoseMorvaneAdapter::FinishDefaultDiagram()
{
    try {
        const MC::UMLModel logical = FindViewModel(kViewModels[1]);
        if (!logical || logical.GetOwnedDiagramCount() == 0)
            return;
        // Only the first diagram the Logical View owns is looked at. When it is not a class
        // diagram nothing is opened, even if a later one would fit.
        const MC::Diagram diagram = logical.GetOwnedDiagramAt(0);
        if (!KindOf(diagram, "UMLClassDiagram"))
            return;
        diagram.SetDefaultDiagram(true);
        FApplication.OpenDiagram(diagram);
    } catch (const Exception&) {
        // Opening the first diagram is a courtesy; the model is complete without it.
    }
}

void RoseMorvaneAdapter::CreateDiagramViews(const RPetalObject* object, bool second)
{
    if (!object)
        return;
    for (RPetalObject* child : object->Children()) {
        // The walk stops at a diagram and handles its items directly; other children that have
        // contents are searched recursively.
        if (auto* diagram = dynamic_cast<RPetalDiagram*>(child)) {
            // Empty when the diagram was not made in the element sub-passes; its views are then
            // skipped without a log line of their own.
            const MC::UMLDiagram made = ElementOf<MC::UMLDiagram>(diagram);
            if (!made)
                continue;
            const MC::DiagramView diagramView = made.GetDiagramView();
            for (const auto& item : diagram->Items())
                ConvertViewByClass(diagramView, item, second);
        } else if (child->ChildCount() > 0) {
            CreateDiagramViews(child, second);
        }
    }
}

void RoseMorvaneAdapter::ConvertViewByClass(const MC::DiagramView& diagramView, RPetalView* view, bool second)
{
    if (!diagramView || !view)
        return;
    ++FProgressCounter;
    DoProgress(FProgressCounter, 2 * FViewCount, Msg(M::MSG_CONVERT_VIEW));
    try {
        CreateView(diagramView, *view, second);
    } catch (const Exception& failure) {
        std::string className;
        std::string diagramName;
        // Asking the diagram for its names can fail as well. Without this inner try the second
        // failure would leave the handler, pass the per-view isolation and end the whole run.
        try {
            const MC::Diagram diagram = diagramView.GetDiagram();
            className = diagram.GetClassName();
            diagramName = diagram.GetName();
        } catch (const Exception&) {
            // The message names what it can.
        }
        DoLog(FormatMsg(
            M::ERR_VIEW_CONVERSION, { className, diagramName, view->GetTypeName(), failure.Message() }));
    }
}

void RoseMorvaneAdapter::RunPropertyPass(const RPetalObject* object)
{
    if (!object)
        return;
    DoProgress(FProgressCounter, FModelCount + FViewCount, Msg(M::MSG_CONVERT_PROP));
    for (RPetalObject* child : object->Children()) {
        // An object's own properties are set before those of its children. Views are left out when
        // no diagram views were asked for, as none were made.
        if (auto* model = dynamic_cast<RPetalModel*>(child))
            ConvertElementProperties(*model);
        else if (auto* view = dynamic_cast<RPetalView*>(child); view && FMakeDiagramView)
            ConvertViewProperties(*view);
        if (child->ChildCount() > 0)
            RunPropertyPass(child);
    }
}

// --- shared rules ------------------------------------------------------------------------------

MC::UMLModel RoseMorvaneAdapter::FindViewModel(std::string_view name) const
{
    const MC::UMLProject project = FApplication.GetProject();
    if (!project || name.empty())
        return {};
    const MC::Model found = project.FindByName(name);
    return KindOf(found, "UMLModel") ? found.As<MC::UMLModel>() : MC::UMLModel();
}

bool RoseMorvaneAdapter::IsTopLevelModel(const Element& element) const
{
    if (!KindOf(element, "UMLModel"))
        return false;
    const MC::UMLModelElement modelElement = element.As<MC::UMLModelElement>();
    // True for the view models directly under the project; a UMLModel nested in another model has
    // a different namespace and gives false.
    return modelElement && KindOf(modelElement.GetNamespace(), "UMLProject");
}

bool RoseMorvaneAdapter::IsValidName(std::string_view text)
{
    // In UML "::" separates the parts of a qualified name, so "Sales::Order" is refused, while
    // "Sales:Order" and an empty text pass.
    return text.find("::") == std::string_view::npos;
}

std::string RoseMorvaneAdapter::UniqueName(const MC::Model& element, const std::string& name) const
{
    if (name.empty())
        return name;
    try {
        const MC::UMLModelElement modelElement = element.As<MC::UMLModelElement>();
        const MC::UMLNamespace owner = modelElement ? modelElement.GetNamespace() : MC::UMLNamespace();
        if (!owner)
            return name;
        // The element itself may already bear the name (a default name the program gave it).
        const auto taken = [&](const std::string& candidate) {
            if (!owner.ContainsName(candidate))
                return false;
            const MC::Model found = owner.FindByName(candidate);
            return !found || !found.IsSameObject(element);
        };
        std::string candidate = name;
        // If other elements hold "Order" and "Order_", the result is "Order__". The loop ends
        // because each round lengthens the candidate, so the distinguisher text must not be empty.
        while (taken(candidate))
            candidate += Msg(M::TXT_NAME_DISTINGUISHER);
        return candidate;
    } catch (const Exception&) {
        return name;
    }
}

bool RoseMorvaneAdapter::SubtreeHasType(const RPetalObject* object, std::string_view typeName)
{
    if (!object)
        return false;
    for (const RPetalObject* child : object->Children()) {
        if (SameText(child->GetTypeName(), typeName))
            return true;
        if (SubtreeHasType(child, typeName))
            return true;
    }
    return false;
}

RoseMorvaneAdapter::TBounds RoseMorvaneAdapter::NodeBounds(const RPetalNodeView& view)
{
    // A petal location is the centre of the node: the edges Rose draws meet it there.
    // A lifeline's height is its whole length, and its location the centre of its head; a
    // swimlane runs down from the top of its diagram. Both hang from their location.
    const int32_t width = view.GetWidth();
    const int32_t height = view.GetHeight();
    const bool hanging
        = view.GetPetalType() == TPetalType::InterObjView || view.GetPetalType() == TPetalType::Swimlane;
    const int32_t top = hanging ? view.GetLocation().Y : view.GetLocation().Y - height / 2;
    // Three petal units make one unit of the program. A node at (300, 300), 150 wide and 90 high,
    // gets left (300 - 75) / 3 = 75, top (300 - 45) / 3 = 85, width 50 and height 30; a hanging
    // one gets top 300 / 3 = 100. The divisions are integer ones and drop the remainder.
    return { (view.GetLocation().X - width / 2) / 3, top / 3, width / 3, height / 3 };
}

std::string RoseMorvaneAdapter::ColourText(int32_t colour)
{
    char text[16];
    // The cast to unsigned gives a negative colour its two's complement digits: -1 becomes
    // "$FFFFFFFF", and 255 becomes "$000000FF". The nine characters and the terminator fit the
    // buffer.
    std::snprintf(text, sizeof text, "$%08X", static_cast<uint32_t>(colour));
    return text;
}

} // namespace ilvaset
