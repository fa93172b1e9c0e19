/*
 * Runs the exporter and importer against an in-process application and turns models and diagrams
 * into lines of text that tests can compare. The fixture holds the host and the handles into it;
 * Export and ImportInto carry a document out of the open project and back into a new model.
 * ModelStructure walks the composition through the metamodel, so it needs no list of element
 * classes, while DiagramLines gathers the diagrams first and then describes the lines drawn on
 * them. Both return plain strings, which stay usable after the handles are gone.
 */
#include "addins/xmi/tests/xmi_export_support.h"

#include "addins/kit/client/update_bracket.h"
#include "addins/xmi/convert/app_util.h"
#include "addins/xmi/convert/xmi_to_morvane_adapter.h"
#include "addins/xmi/xmi/xmi_document.h"
#include "addins/xmi/xmi/xmi_tree.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace MC = MORVANE::Client;

// The counter is raised before use, so the first identifier ends in 000000000001. It belongs to
// the writer, and Export makes a new writer for each call, so numbering starts over with each
// document.
std::string TFixedExporter::NewUuid()
{
    char text[64];
    std::snprintf(text, sizeof text, "DCE:00000000-0000-0000-0000-%012d", ++FUuids);
    return text;
}

// The order follows the dependencies: the host makes the application, and the factory and project
// come from the application. Detach hands the new application's reference over to the adopting
// handle. The shared PAppUtil is pointed at this application too, which TearDown has to undo.
void XmiExportTest::SetUp()
{
    Host = std::make_unique<TAutomationTestHost>();
    App = MC::MorvaneApplication::Adopt(Host->NewApplication().Detach());
    Factory = App.GetUMLFactory();
    Project = App.GetProject();
    hulvern::PAppUtil::Shared().SetApplication(App);
}

// Undoes SetUp in reverse. The shared utility and the client handles let go before the host is
// destroyed, so none of them outlives it.
void XmiExportTest::TearDown()
{
    hulvern::PAppUtil::Shared().SetApplication({});
    Project = {};
    Factory = {};
    App = {};
    Host.reset();
}

void XmiExportTest::OpenSample()
{
    // Lets go of the old project before the host opens another one; the member is then fetched
    // again, since the earlier handle does not stand for the sample.
    Project = {};
    Host->OpenProject(std::filesystem::path(HULVERN_SAMPLES_DIR) / "OnlineShop.mvj");
    Project = App.GetProject();
}

// The options are set before Build, which makes the document that DocumentText then returns.
std::string XmiExportTest::Export(bool rose, bool views, bool uuid, bool timestamp)
{
    TFixedExporter writer;
    writer.App = App;
    writer.RoseExtended = rose;
    writer.ExportViews = views;
    writer.WithUuid = uuid;
    writer.WithTimestamp = timestamp;
    writer.Build();
    return writer.DocumentText();
}

// The target model is created and named before the bracket opens, so only the import itself runs
// inside it.
MC::UMLModel ImportInto(const MC::MorvaneApplication& app, const MC::UMLProject& project,
    const std::string& text, const std::string& name, hulvern::PXMIToMorvaneAdapter::TLosses* losses)
{
    const MC::UMLModel target = app.GetUMLFactory().CreateModel(project);
    target.SetName(name);
    hulvern::TXmiDocument document = hulvern::LoadXmiBuffer(text, "sample.xmi");
    hulvern::PXMIToMorvaneAdapter adapter;
    adapter.SetApplication(app);
    // The adapter gets a pointer, so the document has to stay alive until ImportXmi has returned.
    adapter.SetDocument(&document);
    adapter.SetCreateDiagrams(true);
    kit::TUpdateBracket bracket(app);
    adapter.ImportXmi(target);
    // Closed by hand so that the update has ended before the losses are read and the model is
    // handed back.
    bracket.Close();
    if (losses)
        *losses = adapter.GetLosses();
    return target;
}

namespace {

// Keeps a reference to the list of skipped names, so the caller's vector has to outlive the
// writer.
class TStructureWriter {
public:
    TStructureWriter(const MC::Element& root, const std::vector<std::string>& skipped)
        : FSkipped(skipped)
    {
        const MC::Model model = root.As<MC::Model>();
        const std::string path = model ? model.GetPathname() : std::string();
        // Keeps everything up to the root's own name: a root at "A::B::Shop" gives the prefix
        // "A::B::", and an element at "A::B::Shop::Order" is later shown as "Shop::Order". A path
        // without "::" gives an empty prefix.
        const size_t cut = path.rfind("::");
        FPrefix = cut == std::string::npos ? std::string() : path.substr(0, cut + 2);
    }

    // Builds one line from the metaclass's attributes, references and collections, and sets owned
    // parts aside. They are walked after the line is stored, so an owner's line precedes those of
    // its parts. The skip list drops entries from a line but does not keep owned parts from being
    // walked.
    void Walk(const MC::Element& element, const std::string& where)
    {
        const std::string className = element.GetClassName();
        std::string line = className + " " + where;
        const MC::MetaClass c = element.GetMetaClass();
        std::vector<std::pair<std::string, MC::Element>> composites;
        for (int32_t i = 0, n = c.GetMetaAttributeCount(); i < n; ++i) {
            const std::string name = c.GetMetaAttributeAt(i).GetName();
            if (!Skipped(className, name))
                line += " " + name + "=" + element.MOF_GetAttribute(name);
        }
        for (int32_t i = 0, n = c.GetMetaReferenceCount(); i < n; ++i) {
            const MC::MetaReference reference = c.GetMetaReferenceAt(i);
            const std::string name = reference.GetName();
            const MC::Element target = element.MOF_GetReference(name);
            if (reference.GetAggregate() == MORVANE::makComposite) {
                // An owned view is not walked as a part; views are written through their diagram
                // below.
                if (target && !target.IsKindOf("View"))
                    composites.emplace_back(where + "/" + name, target);
            } else if (!Skipped(className, name)) {
                line += " " + name + "->" + PathOf(target);
            }
        }
        for (int32_t i = 0, n = c.GetMetaCollectionCount(); i < n; ++i) {
            const MC::MetaCollection collection = c.GetMetaCollectionAt(i);
            const std::string name = collection.GetName();
            const int32_t count = element.MOF_GetCollectionCount(name);
            for (int32_t j = 0; j < count; ++j) {
                const MC::Element item = element.MOF_GetCollectionItem(name, j);
                // The index is part of the text in both cases, so a changed order of items shows
                // up as a difference.
                if (collection.GetAggregate() == MORVANE::makComposite)
                    composites.emplace_back(where + "/" + name + "[" + std::to_string(j) + "]", item);
                else if (!Skipped(className, name))
                    line += " " + name + "[" + std::to_string(j) + "]->" + PathOf(item);
            }
        }
        // Views adds its lines at once, so a diagram's view lines stand before the diagram's own
        // line.
        if (const MC::Diagram diagram = element.As<MC::Diagram>())
            if (const MC::DiagramView view = diagram.GetDiagramView())
                for (int32_t i = 0, n = view.GetOwnedViewCount(); i < n; ++i)
                    Views(view.GetOwnedViewAt(i), where);
        Lines.push_back(line);
        for (const auto& [path, child] : composites) {
            const MC::Model model = child.As<MC::Model>();
            // A named model element goes by its path name. Others go by their place in the owner,
            // such as "Shop::Order/Parts[2]" for the third item of a collection named Parts.
            Walk(child, model && !model.GetName().empty() ? PathOf(child) : path);
        }
    }

    std::vector<std::string> Lines;

private:
    // The views XMI carries: their kind, what they show and where they are.
    void Views(const MC::View& view, const std::string& diagram)
    {
        const std::string className = view.GetClassName();
        // A view has no single member to skip, so "*" stands in for the name: an entry like
        // "UMLTextView.*" drops the line of that class. Views contained in it are still visited.
        if (!Skipped(className, "*")) {
            std::string line = "  " + className + " in " + diagram + " of " + PathOf(view.GetModel());
            if (const MC::NodeView node = view.As<MC::NodeView>())
                line += " at " + std::to_string(node.GetLeft()) + "," + std::to_string(node.GetTop())
                    + " size " + std::to_string(node.GetWidth()) + "x" + std::to_string(node.GetHeight());
            if (const MC::EdgeView edge = view.As<MC::EdgeView>()) {
                const MC::Points points = edge.GetPoints();
                line += " through";
                for (int32_t i = 0, n = points.GetPointCount(); i < n; ++i)
                    line += " " + std::to_string(points.GetPointX(i)) + ","
                        + std::to_string(points.GetPointY(i));
            }
            Lines.push_back(line);
        }
        for (int32_t i = 0, n = view.GetContainedViewCount(); i < n; ++i)
            Views(view.GetContainedViewAt(i), diagram);
    }

    // Compares whole strings: ".Guid" matches in each class, "UMLClass.Guid" only where the class
    // name is exactly UMLClass, not in classes derived from it.
    bool Skipped(const std::string& className, const std::string& name) const
    {
        for (const std::string& entry : FSkipped)
            if (entry == "." + name || entry == className + "." + name)
                return true;
        return false;
    }

    // An empty handle gives "-", and an element that is not a model element gives its class name.
    // A path outside the prefix stays whole, so references leaving the root's owner remain
    // visible.
    std::string PathOf(const MC::Element& element) const
    {
        if (!element)
            return "-";
        const MC::Model model = element.As<MC::Model>();
        if (!model)
            return element.GetClassName();
        const std::string path = model.GetPathname();
        return path.starts_with(FPrefix) ? path.substr(FPrefix.size()) : path;
    }

    const std::vector<std::string>& FSkipped;
    std::string FPrefix;
};

} // namespace

std::vector<std::string> ModelStructure(const MC::Element& root, const std::vector<std::string>& skipped)
{
    TStructureWriter writer(root, skipped);
    writer.Walk(root, "");
    return writer.Lines;
}

namespace {

std::string LineKind(const std::string& className)
{
    if (className == "UMLLinkView" || className == "UMLAssociationRoleView")
        return "link";
    if (className.ends_with("StimulusView") || className.ends_with("MessageView"))
        return "message";
    return className;
}

// Edges are described by their tail and head through recursion, giving for example "link(A@10,20
// -> B@200,20)"; an end that is itself an edge nests in the same form.
std::string DescribeView(const MC::View& view)
{
    if (!view)
        return "(none)";
    if (const MC::EdgeView edge = view.As<MC::EdgeView>()) {
        std::string ends[] = { DescribeView(edge.GetTail()), DescribeView(edge.GetHead()) };
        // A note's link is drawn without direction; the program makes it from the note.
        if (view.As<MC::UMLNoteLinkView>())
            std::sort(std::begin(ends), std::end(ends));
        return LineKind(view.GetClassName()) + "(" + ends[0] + " -> " + ends[1] + ")";
    }
    std::string text;
    if (const MC::UMLNoteView note = view.As<MC::UMLNoteView>())
        text = "note \"" + note.GetText() + "\"";
    else if (const MC::Model model = view.GetModel())
        text = model.GetName();
    // A lifeline is placed only when drawn: its object's view tells where it is.
    if (const MC::UMLLifeLineView lifeline = view.As<MC::UMLLifeLineView>()) {
        // Looks through the diagram's own views for the object that has this lifeline, comparing
        // identity because two handles may stand for one view. If none is found, the lifeline's
        // model name is used without a position.
        const MC::DiagramView diagramView = view.GetDiagramView();
        for (int32_t i = 0, n = diagramView ? diagramView.GetOwnedViewCount() : 0; i < n; ++i)
            if (const MC::UMLCustomSeqObjectView object
                = diagramView.GetOwnedViewAt(i).As<MC::UMLCustomSeqObjectView>();
                object && object.GetLifeLine().IsSameObject(lifeline))
                return DescribeView(object) + "'s lifeline";
        return text + "'s lifeline";
    }
    // The position tells apart two views of the same element on one diagram.
    if (const MC::NodeView node = view.As<MC::NodeView>())
        text += "@" + std::to_string(node.GetLeft()) + "," + std::to_string(node.GetTop());
    return text;
}

// Stops at a diagram or a view and otherwise descends through owned collections and references
// only. Following plain references as well could lead out of the root or round in circles.
void CollectDiagrams(const MC::Element& element, std::vector<MC::Diagram>& diagrams)
{
    if (const MC::Diagram diagram = element.As<MC::Diagram>()) {
        diagrams.push_back(diagram);
        return;
    }
    if (element.IsKindOf("View"))
        return;
    const MC::MetaClass meta = element.GetMetaClass();
    for (int32_t i = 0, n = meta.GetMetaCollectionCount(); i < n; ++i) {
        const MC::MetaCollection collection = meta.GetMetaCollectionAt(i);
        if (collection.GetAggregate() != MORVANE::makComposite)
            continue;
        const std::string name = collection.GetName();
        for (int32_t j = 0, count = element.MOF_GetCollectionCount(name); j < count; ++j)
            CollectDiagrams(element.MOF_GetCollectionItem(name, j), diagrams);
    }
    for (int32_t i = 0, n = meta.GetMetaReferenceCount(); i < n; ++i) {
        const MC::MetaReference reference = meta.GetMetaReferenceAt(i);
        if (reference.GetAggregate() == MORVANE::makComposite)
            if (const MC::Element target = element.MOF_GetReference(reference.GetName()))
                CollectDiagrams(target, diagrams);
    }
}

// A message view that is not an edge is described by the edge it is drawn along. Contained views
// are searched whatever the outer view is, so nested lines are found too.
void CollectLines(const MC::View& view, const std::string& diagram, std::vector<std::string>& lines)
{
    if (view.As<MC::EdgeView>())
        lines.push_back(diagram + ": " + DescribeView(view));
    else if (const MC::UMLCustomColMessageView message = view.As<MC::UMLCustomColMessageView>())
        lines.push_back(diagram + ": message " + (view.GetModel() ? view.GetModel().GetName() : "")
            + " along " + DescribeView(message.GetHostEdge()));
    for (int32_t i = 0, n = view.GetContainedViewCount(); i < n; ++i)
        CollectLines(view.GetContainedViewAt(i), diagram, lines);
}

} // namespace

std::vector<std::string> DiagramLines(const MC::Element& root)
{
    std::vector<MC::Diagram> diagrams;
    CollectDiagrams(root, diagrams);
    std::vector<std::string> lines;
    for (const MC::Diagram& diagram : diagrams)
        if (const MC::DiagramView view = diagram.GetDiagramView())
            for (int32_t i = 0, n = view.GetOwnedViewCount(); i < n; ++i)
                CollectLines(view.GetOwnedViewAt(i), diagram.GetName(), lines);
    // Sorting makes the result independent of the order of diagrams and views. Equal lines are all
    // kept, so a line drawn twice still counts twice.
    std::sort(lines.begin(), lines.end());
    return lines;
}
