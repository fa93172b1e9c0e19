// Diagrams and views in the Rose vocabulary, and UML 1.3's extension mechanisms: stereotypes and
// constraints in the nearest package, tagged values at the top of the content.
#include "addins/xmi/export/export_exceptions.h"
#include "addins/xmi/export/xmi_exporter13.h"
#include "addins/xmi/xmi/xmi_document.h"
#include "addins/xmi/xmi/xmi_text.h"
#include "platform/rtl/colors.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <cstdio>

namespace hulvern {

namespace MC = MORVANE::Client;

namespace {

// Bits that say which style items a view class carries; kViewStyles combines them and
// MakeStyleString tests them one by one. Each value is a separate power of two, so kBase |
// sfAttributes | sfOperations is 15 + 16 + 64 = 95 and still splits back into its parts.
enum TStyleFeature : unsigned {
    sfLineColor = 1,
    sfFillColor = 2,
    sfFont = 4,
    sfNoAutoResize = 8,
    sfAttributes = 16,
    sfLiterals = 32,
    sfOperations = 64,
    sfSequenceNumber = 128,
    sfSynchronization = 256,
};
constexpr unsigned kBase = sfLineColor | sfFillColor | sfFont | sfNoAutoResize;

// One row ties a view class to the object type put before the colon in its style text and to the
// items that follow it. An empty ObjectType means the text has no type and no colon.
struct TViewStyle {
    const char* ViewClass;
    const char* ObjectType;
    unsigned Features;
};

// Rows are matched by exact class name. A row with a type and no features, such as
// UMLGeneralizationView, yields just "Inheritance"; a row with neither yields the same empty text
// as a class that is absent. Give sfSynchronization only to views of pseudostates, because
// MakeStyleString throws for any other model.
constexpr TViewStyle kViewStyles[] = {
    { "UMLActionStateView", "", kBase },
    { "UMLActorView", "", kBase | sfAttributes | sfOperations },
    { "UMLAssociationRoleView", "", 0 },
    { "UMLAssociationView", "Association", sfLineColor | sfFont },
    { "UMLClassView", "", kBase | sfAttributes | sfOperations },
    { "UMLColClassifierRoleView", "", kBase },
    { "UMLColMessageView", "", sfSequenceNumber },
    { "UMLColObjectView", "", kBase },
    { "UMLColStimulusView", "", sfSequenceNumber },
    { "UMLComponentView", "Module", kBase },
    { "UMLDependencyView", "DependencyRelation", 0 },
    { "UMLEnumerationView", "", kBase | sfLiterals | sfOperations },
    { "UMLExceptionView", "", kBase | sfAttributes | sfOperations },
    { "UMLExtendView", "DependencyRelation", 0 },
    { "UMLFinalStateView", "", kBase },
    { "UMLGeneralizationView", "Inheritance", 0 },
    { "UMLIncludeView", "DependencyRelation", 0 },
    { "UMLInterfaceView", "", kBase | sfAttributes | sfOperations },
    { "UMLNodeView", "", kBase },
    { "UMLNoteView", "Note", kBase },
    { "UMLPackageView", "Category", 0 },
    { "UMLPseudostateView", "", kBase | sfSynchronization },
    { "UMLRealizationView", "RealizeRelation", 0 },
    { "UMLSeqClassifierRoleView", "", kBase },
    { "UMLSeqMessageView", "", sfSequenceNumber },
    { "UMLSeqObjectView", "", kBase },
    { "UMLSeqStimulusView", "", sfSequenceNumber },
    { "UMLSignalView", "", kBase | sfAttributes | sfOperations },
    { "UMLStateView", "", kBase },
    { "UMLSubactivityStateView", "", kBase },
    { "UMLSubmachineStateView", "", kBase },
    { "UMLSwimlaneView", "SwimLane", 0 },
    { "UMLTransitionView", "Transition", 0 },
    { "UMLUseCaseView", "", kBase | sfAttributes | sfOperations },
};

// Gives a pointer into the constant table, or null for a class without a row, which
// MakeStyleString treats as no type and no features.
const TViewStyle* StyleOf(std::string_view viewClass)
{
    for (const TViewStyle& style : kViewStyles)
        if (viewClass == style.ViewClass)
            return &style;
    return nullptr;
}

struct TDiagramType {
    const char* DiagramClass;
    const char* Type;
};

// Several classes may share one type: both sequence classes become SequenceDiagram and both
// collaboration classes CollaborationDiagram, so the type alone does not lead back to the class.
constexpr TDiagramType kDiagramTypes[] = {
    { "UMLClassDiagram", "ClassDiagram" },
    { "UMLUseCaseDiagram", "UseCaseDiagram" },
    { "UMLSequenceDiagram", "SequenceDiagram" },
    { "UMLSequenceRoleDiagram", "SequenceDiagram" },
    { "UMLCollaborationDiagram", "CollaborationDiagram" },
    { "UMLCollaborationRoleDiagram", "CollaborationDiagram" },
    { "UMLStatechartDiagram", "StateDiagram" },
    { "UMLActivityDiagram", "ActivityDiagram" },
    { "UMLComponentDiagram", "ModuleDiagram" },
    { "UMLDeploymentDiagram", "DeploymentDiagram" },
};

// Spells a colour as three items under one prefix, with no comma at the end: "Font" and the
// components 255, 128, 0 give "Font.Red=255,Font.Green=128,Font.Blue=0". Append or the caller
// supplies whatever separator follows.
std::string RgbItems(const char* name, const std::string& colorText)
{
    int red = 0;
    int green = 0;
    int blue = 0;
    PUtility::ColorToRgb(static_cast<int32_t>(StringToColor(colorText)), red, green, blue);
    return std::string(name) + ".Red=" + std::to_string(red) + "," + name + ".Green=" + std::to_string(green)
        + "," + name + ".Blue=" + std::to_string(blue);
}

// Puts the comma before an item only when something is already there, so features that are left
// out never leave a leading or doubled comma.
void Append(std::string& text, const std::string& item)
{
    if (!text.empty())
        text += ',';
    text += item;
}

// 1 plus the place of `item` among the items of `owner`'s list; 0 when it is not there.
int SequenceNumber(const MC::Element& item, const MC::Element& owner, std::string_view collection)
{
    if (!owner)
        return 0;
    // Items are compared by GUID, since the list hands out its own wrapper for the element. The
    // third item is found at i = 2 and numbered 3, which keeps 0 free to mean absent.
    const std::string guid = item.GetGuid();
    for (int32_t i = 0, count = owner.MOF_GetCollectionCount(collection); i < count; ++i)
        if (owner.MOF_GetCollectionItem(collection, i).GetGuid() == guid)
            return i + 1;
    return 0;
}

} // namespace

// Gives centre x, centre y, width and height in units three times as fine as the view's own.
// Scaling comes before halving to lose less in integer division: a node at left 10, top 20, 101
// wide and 50 high gives x = 30 + 303 / 2 = 181 and y = 60 + 75 = 135, so the text is "181, 135,
// 303, 150,". The comma at the end belongs to the format.
std::string PXMIExporter13::MakeGeometryString(const MC::View& view)
{
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    // Swimlanes are tried first, so that the lane rule below wins over the plain node and edge
    // rules.
    if (const MC::UMLSwimlaneView swimlane = view.As<MC::UMLSwimlaneView>()) {
        const int left = swimlane.GetLeft();
        // -1 stands for no lane further left. Real positions are raised to at least 0 before they
        // are stored, so a neighbour left of the diagram's edge is not mistaken for a missing one.
        int previous = -1;
        if (const MC::DiagramView diagramView = view.GetDiagramView()) {
            for (int32_t i = 0, count = diagramView.GetOwnedViewCount(); i < count; ++i) {
                const MC::UMLSwimlaneView other = diagramView.GetOwnedViewAt(i).As<MC::UMLSwimlaneView>();
                if (!other || other.IsSameObject(swimlane))
                    continue;
                const int otherLeft = other.GetLeft();
                // Keeps the nearest line strictly to the left; lanes on the same line do not count
                // as neighbours and get the same box.
                if (otherLeft < left)
                    previous = std::max(previous, std::max(otherLeft, 0));
            }
        }
        // The lane is the gap from the lane on its left (or the diagram's edge) to its own line,
        // written as a box whose right edge is that line: the import reads the line back from the
        // box's right edge. A line left of the edge is a lane without width, never a negative one.
        const int a = std::max(0, previous < 0 ? left : left - previous);
        // With lanes at 100, 250 and 400, the last has previous = 250 and a = 150, so x = 750 +
        // 225 = 975 and w = 450; the right edge is 975 + 225 = 1200, three times 400. The first
        // lane has no neighbour, so a = 100, x = 150 and w = 300.
        x = 3 * (left - a) + (3 * a) / 2;
        y = 3 * swimlane.GetTop() + (3 * swimlane.GetHeight()) / 2;
        w = 3 * a;
        h = 3 * swimlane.GetHeight();
    } else if (const MC::NodeView node = view.As<MC::NodeView>()) {
        x = 3 * node.GetLeft() + (3 * node.GetWidth()) / 2;
        y = 3 * node.GetTop() + (3 * node.GetHeight()) / 2;
        w = 3 * node.GetWidth();
        h = 3 * node.GetHeight();
    } else if (const MC::EdgeView edge = view.As<MC::EdgeView>()) {
        const MC::Points points = edge.GetPoints();
        const int32_t count = points.GetPointCount();
        TRect box;
        // The box starts at the first point and not at the origin, which would otherwise be drawn
        // into every line's box. Points (10,10), (10,40) and (60,40) span 10 to 60 and 10 to 40,
        // which gives "105, 75, 150, 90,".
        if (count > 0)
            box = { points.GetPointX(0), points.GetPointY(0), points.GetPointX(0), points.GetPointY(0) };
        for (int32_t i = 1; i < count; ++i)
            box = PUtility::ExtendRect(box, points.GetPointX(i), points.GetPointY(i));
        x = 3 * box.Left + (3 * (box.Right - box.Left)) / 2;
        y = 3 * box.Top + (3 * (box.Bottom - box.Top)) / 2;
        w = 3 * (box.Right - box.Left);
        h = 3 * (box.Bottom - box.Top);
    } else {
        // A view that is neither swimlane, node nor edge has no box, and gets empty text rather
        // than four zeros.
        return {};
    }
    // Four 32-bit numbers of at most 11 characters each, plus 7 characters of separators, take 51
    // characters and a terminator, so the text is not cut short.
    char text[96];
    std::snprintf(text, sizeof text, "%d, %d, %d, %d,", x, y, w, h);
    return text;
}

// Builds the text as type, colon, then items in the fixed order of the tests below, with a comma
// after the last one. A note view gives "Note:LineColor.Red=...,AutomaticResize=0,", while a class
// view, which has no type, starts straight with its items.
std::string PXMIExporter13::MakeStyleString(const MC::View& view)
{
    const TViewStyle* style = StyleOf(view.GetClassName());
    const unsigned features = style ? style->Features : 0;
    const std::string objectType = style ? style->ObjectType : "";
    std::string text;
    if (features & sfLineColor)
        Append(text, RgbItems("LineColor", view.GetLineColor()));
    if (features & sfFillColor)
        Append(text, RgbItems("FillColor", view.GetFillColor()));
    if (features & sfFont) {
        // The font style is a set of bits: 1 bold, 2 italic, 4 underline, 8 strikethrough. A value
        // of 5 therefore writes Bold=1, Italic=0, Underline=1 and Strikethrough=0.
        const int32_t fontStyle = view.GetFontStyle();
        Append(text,
            RgbItems("Font", view.GetFontColor()) + ",Font.FaceName=" + view.GetFontFace() + ",Font.Size="
                + std::to_string(view.GetFontSize()) + ",Font.Bold=" + ((fontStyle & 1) ? "1" : "0")
                + ",Font.Italic=" + ((fontStyle & 2) ? "1" : "0") + ",Font.Underline="
                + ((fontStyle & 4) ? "1" : "0") + ",Font.Strikethrough=" + ((fontStyle & 8) ? "1" : "0"));
    }
    // A constant for the view classes that have this bit; nothing is read from the view.
    if (features & sfNoAutoResize)
        Append(text, "AutomaticResize=0");
    // Only the exact text "True" counts as set; any other value, an empty one included, is written
    // as 0.
    if (features & sfAttributes)
        Append(text,
            std::string("ShowAllAttributes=1,SuppressAttributes=")
                + (view.MOF_GetAttribute("SuppressAttributes") == "True" ? "1" : "0"));
    // Literals go out under the attribute keys, as the format here has no keys of their own for
    // them. No row of the table has both sfAttributes and sfLiterals, and none should, or the same
    // keys would appear twice in one text.
    if (features & sfLiterals)
        Append(text,
            std::string("ShowAllAttributes=1,SuppressAttributes=")
                + (view.MOF_GetAttribute("SuppressLiterals") == "True" ? "1" : "0"));
    if (features & sfOperations)
        Append(text,
            std::string("ShowAllOperations=1,SuppressOperations=")
                + (view.MOF_GetAttribute("SuppressOperations") == "True" ? "1" : "0")
                + ",ShowOperationSignature="
                + (view.MOF_GetAttribute("ShowOperationSignature") == "True" ? "1" : "0"));
    // The number is the place in the owner's list, not anything stored in the view. A message or
    // stimulus missing from that list, or without an owner, is written as SQN=0; a view without a
    // model, or with a model of another kind, gets no item at all.
    if (features & sfSequenceNumber) {
        if (const MC::Model model = view.GetModel()) {
            if (model.As<MC::UMLMessage>())
                Append(text,
                    "Message,SQN="
                        + std::to_string(
                            SequenceNumber(model, model.MOF_GetReference("Interaction"), "Messages")));
            else if (model.As<MC::UMLStimulus>())
                Append(text,
                    "Message,SQN="
                        + std::to_string(SequenceNumber(model,
                            model.MOF_GetReference("InteractionInstanceSet"), "ParticipatingStimuli")));
        }
    }
    if (features & sfSynchronization) {
        const MC::Model model = view.GetModel();
        // This view class cannot be styled without knowing its pseudostate's kind, so a missing or
        // different model stops the export with an exception instead of producing a partial style.
        if (!model || !model.As<MC::UMLPseudostate>())
            throw EXmiAssertionFailed("a pseudostate view without its pseudostate");
        // The other kinds of pseudostate get only the base items.
        if (model.MOF_GetAttribute("PseudostateKind") == "pkSynchronization") {
            const MC::NodeView node = view.As<MC::NodeView>();
            // The bar's direction is read from its proportions: 5 wide and 80 high gives
            // Horizontal=0. A square bar, or a view that is no node, counts as horizontal.
            Append(text,
                node && node.GetWidth() < node.GetHeight() ? "SyncItem,Horizontal=0"
                                                           : "SyncItem,Horizontal=1");
        }
    }
    // Ends the last item with a comma too, but leaves a text without items empty, which the return
    // below relies on.
    if (!text.empty())
        text += ',';
    if (objectType.empty())
        return text;
    // The colon is written only when items follow it: "Association:LineColor.Red=..." but plain
    // "Inheritance".
    return text.empty() ? objectType : objectType + ":" + text;
}

// Fills in the diagram's own element; its views are handled by WriteViewAttributes.
void PXMIExporter13::WriteDiagrams(const MC::Element& diagram, PXMIElement* e)
{
    const std::string documentation = diagram.MOF_GetAttribute("Documentation");
    if (!documentation.empty())
        AddTaggedValue(e, "documentation", documentation);
    SetAttributeFromModel(e, diagram, "Name", "name");
    // Class names in the table are distinct, so at most one row matches. A diagram class without a
    // row gets no diagramType.
    const std::string className = diagram.GetClassName();
    for (const TDiagramType& type : kDiagramTypes)
        if (className == type.DiagramClass)
            SetAttribute(e, "diagramType", type.Type);
    SetAttribute(e, "toolName", "Rational Rose 98");
    SetReferenceAttribute(e, diagram, "DiagramOwner", "owner");
}

// Sets position, style and subject, then the line's ends. The subject is the id of the view's
// model, except for a note, whose subject is the comment WriteNoteComment makes for it. A model
// without an id leaves the subject out.
void PXMIExporter13::WriteViewAttributes(const MC::Element& element, PXMIElement* e)
{
    const MC::View view = element.As<MC::View>();
    SetAttribute(e, "geometry", MakeGeometryString(view));
    SetAttribute(e, "style", MakeStyleString(view));
    if (const MC::UMLNoteView note = view.As<MC::UMLNoteView>()) {
        WriteNoteComment(note, e);
    } else if (!view.As<MC::UMLAssociationClassView>()) {
        // The dashed line of an association class shows the element its association's line
        // shows already: with that subject a reader would draw the class a second time.
        if (const MC::Model model = view.GetModel())
            if (const std::optional<std::string_view> subject = XmiIdFor(model))
                SetAttribute(e, "subject", *subject);
    }
    WriteEdgeEnds(view, e);
}

// Finds the view whose id may be written as a line's end. Any view but a lifeline is its own
// answer.
MC::View PXMIExporter13::WrittenViewOf(const MC::View& view)
{
    // A sequence message ends at a lifeline, which has no element of its own: its object's view
    // stands for it.
    if (const MC::UMLLifeLineView lifeline = view.As<MC::UMLLifeLineView>())
        if (const MC::DiagramView diagramView = view.GetDiagramView())
            for (int32_t i = 0, count = diagramView.GetOwnedViewCount(); i < count; ++i)
                if (const MC::UMLCustomSeqObjectView object
                    = diagramView.GetOwnedViewAt(i).As<MC::UMLCustomSeqObjectView>())
                    if (object.GetLifeLine().IsSameObject(lifeline))
                        return object;
    // Also reached by a lifeline that no object view in the diagram claims; WriteEdgeEnds then
    // writes no ends if it has no id.
    return view;
}

void PXMIExporter13::WriteEdgeEnds(const MC::View& view, PXMIElement* e)
{
    // A line's ends are its model's ends, and a reader finds their views by those; but an
    // element drawn twice in the diagram leaves it to guess. The views the line joins (and the
    // line a collaboration message is drawn along) are named in an extension of our own, which
    // other readers pass over.
    if (const MC::UMLCustomColMessageView message = view.As<MC::UMLCustomColMessageView>()) {
        if (const MC::EdgeView host = message.GetHostEdge())
            if (const std::optional<std::string_view> hostId = XmiIdFor(host)) {
                // XmiIdFor gives a view of text held elsewhere. The copy is taken before elements
                // are added, so it does not depend on that text staying in place.
                const std::string hostText(*hostId);
                PXMIElement* extension = AddElement("XMI.extension", {}, false, e);
                SetAttribute(extension, "xmi.extender", HulvernExporter);
                SetAttribute(AddElement(HostEdgeTag, {}, false, extension), "view", hostText);
            }
        // A collaboration message names only its host line, so it stops here even when the host or
        // its id is missing, and never gets tail and head.
        return;
    }
    const MC::EdgeView edge = view.As<MC::EdgeView>();
    if (!edge)
        return;
    // Both ends must exist and have ids before the extension is made, so a line gets either both
    // ends or no extension at all, never an empty or half-filled one.
    const MC::View tail = edge.GetTail();
    const MC::View head = edge.GetHead();
    if (!tail || !head)
        return;
    const std::optional<std::string_view> tailId = XmiIdFor(WrittenViewOf(tail));
    if (!tailId)
        return;
    // Copied before XmiIdFor is called again, so the tail's text does not depend on what the
    // second call does.
    const std::string tailText(*tailId);
    const std::optional<std::string_view> headId = XmiIdFor(WrittenViewOf(head));
    if (!headId)
        return;
    PXMIElement* extension = AddElement("XMI.extension", {}, false, e);
    SetAttribute(extension, "xmi.extender", HulvernExporter);
    PXMIElement* ends = AddElement(EdgeEndsTag, {}, false, extension);
    SetAttribute(ends, "tail", tailText);
    SetAttribute(ends, "head", *headId);
}

// Makes the comment element and then points the note's view at it. When no owner element or no
// package around it is found, it returns early: no comment is made and the view has no subject.
void PXMIExporter13::WriteNoteComment(const MC::UMLNoteView& note, PXMIElement* e)
{
    // A note is a comment in the vocabulary, in the package of what the diagram belongs to,
    // naming the elements its links reach; the links themselves are lines of their own.
    const MC::DiagramView diagramView = note.GetDiagramView();
    const MC::Diagram diagram = diagramView ? diagramView.GetDiagram() : MC::Diagram();
    PXMIElement* owner = diagram ? FindElementFor(diagram.GetDiagramOwner()) : nullptr;
    if (!owner)
        return;
    // The owner may itself be the package; the ancestors are searched only when it is not.
    PXMIElement* package = owner->ModelElement && Is(owner->ModelElement, "UMLPackage")
        ? owner
        : AncestorOfKind(owner, "UMLPackage");
    if (!package)
        return;
    PXMIElement* comment
        = AddElement("UML:Comment", {}, true, GetOrAddChild(package, "UML:Namespace.ownedElement", false));
    SetAttribute(comment, "name", note.GetText());
    SetAttribute(comment, "visibility", "public");
    SetAttribute(comment, "isSpecification", "false");
    for (int32_t i = 0, count = diagramView.GetOwnedViewCount(); i < count; ++i) {
        const MC::UMLNoteLinkView link = diagramView.GetOwnedViewAt(i).As<MC::UMLNoteLinkView>();
        if (!link)
            continue;
        // The annotated view is whichever end of the link is not this note. Links that touch the
        // note at neither end give an empty view and add nothing, since the loop runs over all the
        // views of the diagram.
        const MC::View other = link.GetHead().IsSameObject(note) ? link.GetTail()
            : link.GetTail().IsSameObject(note)                  ? link.GetHead()
                                                                 : MC::View();
        // Ends without a model, or with a model that has no id, are passed over; the rest gather
        // in one annotatedElement attribute.
        if (const MC::Model annotated = other ? other.GetModel() : MC::Model())
            if (const std::optional<std::string_view> id = XmiIdFor(annotated))
                AddAttributeValue(comment, "annotatedElement", *id);
    }
    // Set last because it needs the id of the comment made above.
    SetAttribute(e, "subject", comment->GetXmiId());
}

// Writes documentation and attachments as tagged values, then the stereotype, the model's own
// tagged values and the constraints.
void PXMIExporter13::WriteElementExtensions(const MC::Element& m, PXMIElement* e)
{
    // One interface query serves the four writers.
    const MC::ExtensibleModel extensible = m.As<MC::ExtensibleModel>();
    // Reuses the extensible interface where there is one, and asks for the plain model only
    // otherwise.
    const MC::Model model = extensible ? MC::Model(extensible) : m.As<MC::Model>();
    if (model) {
        const std::string documentation = model.GetDocumentation();
        if (!documentation.empty())
            AddTaggedValue(e, "documentation", documentation);
        for (int32_t i = 0, count = model.GetAttachmentCount(); i < count; ++i) {
            const std::string attachment = model.GetAttachmentAt(i);
            // Without RoseExtended all attachments share one tag; with it, URLs and file paths get
            // separate tags.
            const char* tag = !RoseExtended   ? "attachment"
                : PUtility::IsUrl(attachment) ? "RationalRose:externalURL"
                                              : "RationalRose:externalFile";
            AddTaggedValue(e, tag, attachment);
        }
    }
    WriteStereotype(extensible, e);
    WriteTaggedValues(m, extensible, e);
    WriteConstraints(m, extensible, e);
}

// The link runs from the stereotype to the element: one stereotype element gathers the ids of all
// the elements it extends in its package.
void PXMIExporter13::WriteStereotype(const MC::ExtensibleModel& model, PXMIElement* e)
{
    if (!model)
        return;
    // The name first: a profile's stereotypes all have names, so an element without a
    // stereotype name has no stereotype object either, and most elements have neither.
    const std::string name = model.GetStereotypeName();
    if (name.empty())
        return;
    const MC::Stereotype object = model.GetStereotype();
    // A stereotype object is found by its identity, a bare name by its text. Both ways look only
    // in the package nearest to e.
    PXMIElement* stereotype = object ? FindOrCreateStereotype(object, e) : FindOrCreateStereotype(name, e);
    AddAttributeValue(stereotype, "extendedElement", e->GetXmiId());
}

void PXMIExporter13::WriteTaggedValues(const MC::Element& m, const MC::ExtensibleModel& model, PXMIElement* e)
{
    // Unlike the stereotype and constraint writers, which return quietly, this one throws, so an
    // element that is not extensible cannot pass through WriteElementExtensions.
    if (!model)
        throw EXmiAssertionFailed(m.GetClassName() + " is no extensible model");
    // The model walk asks for the same list next: one reading serves both.
    for (const MC::Element& item : ItemsOf(m, *FNames.TaggedValues)) {
        const MC::TaggedValue tagged = item.As<MC::TaggedValue>();
        if (!tagged)
            throw EXmiAssertionFailed("a tagged value of another kind");
        const MC::TagDefinition definition = tagged.GetTagDefinition();
        // The definition decides how the value is written, so a tagged value without one is left
        // out, element and all.
        if (!definition)
            continue;
        // No parent is given, since tagged values stand at the top of the content; modelElement,
        // set at the end of the loop, is what ties the value to its element.
        PXMIElementExt* made = AddElementExt("UML:TaggedValue", {}, true, nullptr);
        made->SetKeyObject(tagged);
        SetAttribute(made, "tag", tagged.GetName());
        switch (definition.GetTagType()) {
        case MORVANE::tkInteger:
        case MORVANE::tkString:
        case MORVANE::tkReal:
        case MORVANE::tkEnumeration:
            SetAttribute(made, "value", tagged.GetDataValue());
            break;
        case MORVANE::tkBoolean:
            // Booleans are written in lower case, so "True" becomes "true".
            SetAttribute(made, "value", LowerCase(tagged.GetDataValue()));
            break;
        case MORVANE::tkReference:
            // A reference is written as the GUID of its first target, not as an XMI id. With no
            // target the value attribute is left out.
            if (tagged.GetReferenceValueCount() > 0)
                SetAttribute(made, "value", tagged.GetReferenceValueAt(0).GetGuid());
            break;
        case MORVANE::tkCollection:
            // A collection gathers the GUIDs of all its targets in list order.
            for (int32_t j = 0, references = tagged.GetReferenceValueCount(); j < references; ++j)
                AddAttributeValue(made, "value", tagged.GetReferenceValueAt(j).GetGuid());
            break;
        default:
            break;
        }
        SetAttribute(made, "modelElement", e->GetXmiId());
    }
}

void PXMIExporter13::WriteConstraints(const MC::Element& m, const MC::ExtensibleModel& model, PXMIElement* e)
{
    if (!model)
        return;
    const std::span<const MC::Element> items = ItemsOf(m, *FNames.Constraints);
    // Returning here keeps an element without constraints from adding an empty ownedElement to its
    // package.
    if (items.empty())
        return;
    PXMIElement* container = GetOrAddChild(PackageElementOf(e), "UML:Namespace.ownedElement", false);
    for (const MC::Element& item : items) {
        const MC::Constraint constraint = item.As<MC::Constraint>();
        if (!constraint)
            throw EXmiAssertionFailed("a constraint of another kind");
        PXMIElement* made = AddElement("UML:Constraint", {}, true, container);
        SetAttribute(made, "name", constraint.GetName());
        SetAttribute(made, "visibility", "public");
        SetAttribute(made, "isSpecification", "false");
        // The link is written both ways: the constraint names the element here, and the element's
        // constraint attribute gathers the constraint's id at the end of the loop.
        SetAttribute(made, "constrainedElement", e->GetXmiId());
        PXMIElement* body = AddElement("UML:Constraint.body", {}, false, made);
        PXMIElement* expression = AddElement("UML:BooleanExpression", {}, true, body);
        SetAttribute(expression, "body", constraint.GetBody());
        AddAttributeValue(e, "constraint", made->GetXmiId());
    }
}

// For values that have no tagged value object behind them, such as documentation and attachments;
// hence a plain element without a key object. An empty value is not filtered here, so callers test
// for it where it matters.
void PXMIExporter13::AddTaggedValue(PXMIElement* e, std::string_view tag, std::string_view value)
{
    PXMIElement* made = AddElement("UML:TaggedValue", {}, true, nullptr);
    SetAttribute(made, "tag", tag);
    SetAttribute(made, "value", value);
    SetAttribute(made, "modelElement", e->GetXmiId());
}

// Applies a stereotype known only by name, sharing the element with others of that name in the
// same package. Callers must pass a name, as an empty one throws.
void PXMIExporter13::AddStereotype(PXMIElement* e, std::string_view name)
{
    if (name.empty())
        throw EXmiAssertionFailed("a stereotype without name");
    AddAttributeValue(FindOrCreateStereotype(name, e), "extendedElement", e->GetXmiId());
}

// The key is container plus name, so a name used in two packages gets one stereotype element in
// each.
PXMIElement* PXMIExporter13::FindOrCreateStereotype(std::string_view name, PXMIElement* e)
{
    PXMIElement* container = GetOrAddChild(PackageElementOf(e), "UML:Namespace.ownedElement", false);
    // The first stereotype of the name made in the container answers, whichever way it was made.
    const auto found = FStereotypesByName.find(std::pair(static_cast<const PXMIElement*>(container), name));
    if (found != FStereotypesByName.end())
        return found->second;
    PXMIElement* made = AddElementExt("UML:Stereotype", {}, true, container);
    SetAttribute(made, "name", name);
    // The map keeps its own copy of the name, since the caller's text need not outlive this call.
    FStereotypesByName.emplace(std::pair(container, std::string(name)), made);
    return made;
}

PXMIElement* PXMIExporter13::FindOrCreateStereotype(const MC::Stereotype& stereotype, PXMIElement* e)
{
    PXMIElement* container = GetOrAddChild(PackageElementOf(e), "UML:Namespace.ownedElement", false);
    // The object is told by its identity (its IUnknown), which the element made for it keeps
    // alive by holding the object.
    IUnknown* identity = nullptr;
    // COM promises the same IUnknown pointer for one object whichever interface is asked, so two
    // wrappers of one stereotype lead to the same key. Other interface pointers carry no such
    // promise.
    if (FAILED(stereotype.GetInterface()->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity))))
        throw EXmiAssertionFailed("a stereotype without identity");
    // The pointer serves only as a key to compare and is never called through, so the reference is
    // given back at once.
    identity->Release();
    const auto key
        = std::pair(static_cast<const PXMIElement*>(container), static_cast<const void*>(identity));
    if (const auto found = FStereotypesByObject.find(key); found != FStereotypesByObject.end())
        return found->second;
    PXMIElementExt* made = AddElementExt("UML:Stereotype", {}, true, container);
    // Holding the object keeps its address from being reused by another stereotype, which would
    // otherwise match this entry in the map.
    made->SetKeyObject(stereotype);
    const std::string name = stereotype.GetName();
    SetAttribute(made, "name", name);
    FStereotypesByObject.emplace(key, made);
    // emplace leaves an existing entry alone. If two objects named "table" are used in one
    // package, each gets its own element, and a later search by that name still finds the first.
    FStereotypesByName.emplace(std::pair(static_cast<const PXMIElement*>(container), name), made);
    return made;
}

} // namespace hulvern
