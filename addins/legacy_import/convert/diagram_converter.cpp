/*
 * Turns the views of one legacy diagram into elements and views of the running application. Frame
 * sets the owner and the new diagram that the other methods read, then passes each child view to
 * the virtual ConvertView, which picks a converter by class. A converter typically creates the
 * model, copies name, extensions and look, and records the new view as counterpart. Links find
 * their ends through these counterparts, so the ends must come earlier in the child list. A
 * failure caught in a converter deletes the half-made element, writes a message and lets the next
 * view go on.
 */
#include "addins/legacy_import/convert/diagram_converter.h"

#include "addins/legacy_import/convert/convert_util.h"
#include "addins/legacy_import/convert/kelmora_converter.h"
#include "addins/legacy_import/legacy/legacy_model.h"
#include "addins/legacy_import/legacy/legacy_views.h"
#include "addins/legacy_import/messages/nuvrek_messages.h"
#include "automation/generated/client/morvane_client.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace nuvrek {

namespace MC = MORVANE::Client;

namespace {

// Cuts blanks at both ends and keeps inner ones: " long int\r\n" gives "long int". An all-blank
// text gives an empty string, since substr must not be called with npos as its start.
std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Works on its own copy, byte by byte. The unsigned char parameter keeps bytes above 127 from
// reaching std::tolower as negative values, which would be undefined.
std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

// --- value maps --------------------------------------------------------------------------------

int32_t PDiagramConverter::MapVisibility(int32_t code)
{
    // Code 0 and unknown codes end as package visibility. The callers in this file test for 0
    // first and then leave the element's visibility untouched.
    switch (code) {
    case 1:
        return MORVANE::vkPrivate;
    case 2:
        return MORVANE::vkProtected;
    case 3:
        return MORVANE::vkPublic;
    default:
        return MORVANE::vkPackage;
    }
}

int32_t PDiagramConverter::MapScope(int32_t code)
{
    // Code 1 alone means classifier scope; 0 and unknown codes count as instance scope.
    return code == 1 ? MORVANE::skClassifier : MORVANE::skInstance;
}

int32_t PDiagramConverter::MapDirection(int32_t code)
{
    // Code 1, 0 and anything unknown fall to an in parameter, so a damaged direction still gives a
    // usable one.
    switch (code) {
    case 2:
        return MORVANE::pdkOut;
    case 3:
        return MORVANE::pdkInout;
    case 4:
        return MORVANE::pdkReturn;
    default:
        return MORVANE::pdkIn;
    }
}

int32_t PDiagramConverter::MapFontStyle(int32_t style)
{
    // The four known bits pass through unchanged; any other bit in the legacy style is dropped
    // before it reaches SetFontStyle.
    return style & (fsBold | fsItalic | fsUnderline | fsStrikeOut);
}

int32_t PDiagramConverter::MapLineStyle(bool oblique)
{
    return oblique ? MORVANE::lsOblique : MORVANE::lsRectilinear;
}

// Compares whole names without regard to case or outer blanks: " Integer" matches, "TInteger" does
// not. The array size has to follow the list: a size larger than the number of names would leave
// null pointers at the end, which must not be compared with a string.
bool PDiagramConverter::IsBuiltinTypeName(const std::string& text)
{
    // "uniqueidentifier" is matched like the others (the list once carried it with a blank).
    static const std::array<const char*, 37> kNames = { "integer", "int", "int32", "int64", "short",
        "shortint", "shortinteger", "smallint", "long", "longint", "longinteger", "word", "longword",
        "cardinal", "boolean", "bool", "string", "str", "real", "single", "float", "double", "byte",
        "extended", "currency", "char", "widestring", "widechar", "ansistring", "shortstring", "variant",
        "array", "decimal", "numeric", "timestamp", "uniqueidentifier", "text" };
    const std::string name = Lowered(Trimmed(text));
    return std::any_of(kNames.begin(), kNames.end(), [&](const char* builtin) { return name == builtin; });
}

// Gives "$" and eight hexadecimal digits: 255 becomes "$000000FF" and -1 becomes "$FFFFFFFF". The
// cast is needed because %X expects an unsigned value; the nine characters and the terminator fit
// the buffer.
std::string PDiagramConverter::ColorText(int32_t color)
{
    char text[16];
    std::snprintf(text, sizeof text, "$%08X", static_cast<uint32_t>(color));
    return text;
}

// --- frame ------------------------------------------------------------------------------------

PDiagramConverter::PDiagramConverter(PKelmoraTo2003Converter& main)
    : FMain(main)
{
}

// Asks the diagram anew at each call, so it works only after Frame has set FDiagram. A diagram
// without a UML view throws, which inside a converter's try ends as that view's failure message.
MC::UMLDiagramView PDiagramConverter::DiagramView() const
{
    return Require<MC::UMLDiagramView>(FDiagram.GetDiagramView());
}

// Prepares the new diagram and then drives the conversion of all children. Derived classes create
// the diagram and call this last, since ConvertView is called from here and may use whatever they
// have set up.
void PDiagramConverter::Frame(PDiagram& legacy, const MC::Model& owner, const MC::Diagram& diagram)
{
    // The three fields are set before anything else because the converters called from the loop
    // read the owner and the diagram from them.
    FOwner = owner;
    FLegacyDiagram = &legacy;
    FDiagram = diagram;
    // Emptied first, so that the name the diagram was created with is out of the way when
    // NameCheck looks at the wanted one.
    FDiagram.SetName("");
    // A copy, because NameCheck takes the name by reference and may change it; the message below
    // needs both the legacy name and the one really used.
    std::string name = legacy.GetName();
    const bool kept = FMain.NameCheck(FDiagram, name);
    FDiagram.SetName(name);
    if (!kept)
        Report(FormatMsg(TNuvrekMessage::MSG_CONFLICT_NAME_CHANGED, { legacy.GetName(), name }), FDiagram);
    FDiagram.SetDocumentation(JoinLines(legacy.GetDocumentation().Lines()));
    FDiagram.AddAttachment(legacy.GetFileName());
    // Shows the diagram's name at the start. The calls in the loop pass an empty text and count
    // the children: with four of them, 1 of 4 up to 4 of 4.
    FMain.Progress().SetConvertingProgress(1, 10, legacy.GetName());
    const int count = legacy.GetChildren().Count();
    for (int i = 0; i < count; ++i) {
        // A child that is no PView is passed over but still counts in the progress, so the bar
        // reaches its end.
        if (auto* view = dynamic_cast<PView*>(legacy.GetChildren().ElementAt(i)))
            ConvertView(*view);
        FMain.Progress().SetConvertingProgress(i + 1, count, {});
    }
}

// The first matching class wins, so a class derived from another one in this chain has to be
// tested before it. Derived converters handle their own view classes first and call this for the
// rest; the methods called here can be overridden, so the same view may be converted in one
// diagram kind and merely reported in another.
void PDiagramConverter::ConvertView(PView& view)
{
    if (dynamic_cast<PVUMLNote*>(&view))
        ConvertNote(view);
    else if (dynamic_cast<PVUMLNoteLink*>(&view))
        ConvertNoteLink(view);
    else if (dynamic_cast<PVUMLText*>(&view))
        ConvertText(view);
    else if (dynamic_cast<PVUMLPackage*>(&view))
        ConvertPackage(view);
    else if (dynamic_cast<PVUMLInterface*>(&view))
        ConvertInterface(view);
    else if (dynamic_cast<PVUMLInterfaceLink*>(&view))
        ConvertInterfaceLink(view);
    else if (dynamic_cast<PVUMLAssociation*>(&view))
        ConvertAssociation(view);
    else if (dynamic_cast<PVUMLGeneralization*>(&view))
        ConvertGeneralization(view);
    else if (dynamic_cast<PVUMLDependency*>(&view))
        ConvertDependency(view);
    else if (dynamic_cast<PVUMLRealization*>(&view))
        ConvertRealization(view);
}

// --- shared steps ------------------------------------------------------------------------------

bool PDiagramConverter::HasConvertedParent(const PView& view) const
{
    // The pointer is tested first, as a view directly on the diagram may have no parent. A parent
    // that comes later in the list, or whose conversion failed, has no counterpart and counts as
    // none.
    return view.GetParent() && FMain.Counterpart(view.GetParent());
}

// Finds where a new element belongs: an interface drawn inside a converted package is created in
// that package. Without such a parent, or when the parent's model is no namespace, the element
// goes to the diagram's owner.
MC::UMLNamespace PDiagramConverter::OwnerFor(const PView& view) const
{
    if (HasConvertedParent(view)) {
        try {
            const MC::View parent = FMain.Counterpart(view.GetParent()).As<MC::View>();
            if (parent) {
                // The counterpart is a view, so the namespace has to be taken from the model
                // behind it.
                const MC::UMLNamespace space = parent.GetModel().As<MC::UMLNamespace>();
                if (space)
                    return space;
            }
        } catch (const Exception&) {
            // Falls back to the owner.
        }
    }
    return FOwner.As<MC::UMLNamespace>();
}

// Empties the name, lets NameCheck adjust the wanted one and reports a change. Call it before
// CopyExtensions, whose messages quote the element's name and would otherwise show the one it was
// created with.
void PDiagramConverter::AssignName(const MC::Model& element, const PModel& legacy) const
{
    element.SetName("");
    std::string name = legacy.GetName();
    const bool kept = FMain.NameCheck(element, name);
    element.SetName(name);
    if (!kept)
        Report(FormatMsg(TNuvrekMessage::MSG_CONFLICT_NAME_CHANGED, { legacy.GetName(), name }), element);
}

// Constraints are not carried over, only reported. The test for an empty text is made here, so
// callers may pass an element whose constraint is present but blank.
void PDiagramConverter::ReportConstraint(const MC::Model& element, const PMUMLElement& legacy) const
{
    if (legacy.Constraint && !legacy.Constraint->Text.empty())
        Report(FormatMsg(TNuvrekMessage::MSG_CONSTRAINT_NOT_CONVERT, { NameOrNone(element.GetName()) }),
            element);
}

// One message for the element, however many tagged values it has; the callers check the count
// first.
void PDiagramConverter::ReportProperties(const MC::Model& element) const
{
    Report(FormatMsg(TNuvrekMessage::MSG_PROPERTIES_NOT_CONVERT, { NameOrNone(element.GetName()) }), element);
}

// Copies stereotype and documentation and reports what cannot be copied.
void PDiagramConverter::CopyExtensions(const MC::Model& element, const PMUMLElement& legacy) const
{
    // The narrowing to ExtensibleModel happens only for a non-empty stereotype, so an element
    // without one does not fail for being of another kind.
    if (legacy.Stereotype && !legacy.Stereotype->Text.empty())
        Require<MC::ExtensibleModel>(element).SetStereotype(legacy.Stereotype->Text);
    if (legacy.Constraint)
        ReportConstraint(element, legacy);
    if (legacy.TaggedValues.Count() > 0)
        ReportProperties(element);
    // An empty legacy documentation leaves the element's own text alone instead of overwriting it.
    const std::string documentation = JoinLines(legacy.Documentation.Lines());
    if (!documentation.empty())
        element.SetDocumentation(documentation);
}

void PDiagramConverter::CopyNodeLook(const MC::View& view, const PVRect& legacy) const
{
    // Position and size apply to node views; other views take just colours and font. The legacy
    // rectangle stores its edges, so Left 40 and Right 140 give a width of 100.
    if (const auto node = view.As<MC::NodeView>()) {
        node.SetLeft(legacy.Left);
        node.SetTop(legacy.Top);
        node.SetWidth(legacy.Right - legacy.Left);
        node.SetHeight(legacy.Bottom - legacy.Top);
    }
    view.SetLineColor(ColorText(legacy.GetLineColor()));
    view.SetFillColor(ColorText(legacy.GetFillColor()));
    // Nodes read font 3 while CopyEdgeLook reads font 0; labels placed by PlaceLabel come through
    // here and so use font 3 as well.
    const TLegacyFont& font = legacy.GetFontAt(3);
    view.SetFontFace(font.Name);
    view.SetFontColor(ColorText(font.Color));
    // A size of zero or less is not passed on, and the view keeps the size it was created with.
    if (font.Size > 0)
        view.SetFontSize(font.Size);
    view.SetFontStyle(MapFontStyle(font.Style));
}

void PDiagramConverter::CopyEdgeLook(const MC::View& view, const PVGeneralLink& legacy) const
{
    view.SetLineColor(ColorText(legacy.GetLineColor()));
    // A view that is no edge throws here, and the calling converter then removes the element and
    // reports it.
    const MC::EdgeView edge = Require<MC::EdgeView>(view);
    edge.SetLineStyle(static_cast<MORVANE::LineStyleKind>(MapLineStyle(legacy.Oblique)));
    const TLegacyFont& font = legacy.GetFontAt(0);
    view.SetFontFace(font.Name);
    view.SetFontColor(ColorText(font.Color));
    if (font.Size > 0)
        view.SetFontSize(font.Size);
    view.SetFontStyle(MapFontStyle(font.Style));
    // Without stored points the edge keeps the route it got when it was created; calling
    // CopyPoints would clear that route and put nothing in its place.
    if (legacy.Points.Count() > 0)
        CopyPoints(legacy.Points, edge);
}

// Replaces the whole route of the edge inside one update.
void PDiagramConverter::CopyPoints(const PPoints& points, const MC::EdgeView& view) const
{
    const MC::Points target = view.GetPoints();
    target.BeginUpdate();
    target.ClearPoints();
    try {
        // Points keep their order and are tested one by one: of (0, 50), (30, 50) and (80, 50) the
        // first is dropped, because its X is not above 0, and the other two remain.
        for (int i = 0; i < points.Count(); ++i) {
            const PPoints::TPoint point = points.GetPoint(i);
            // Points on or beyond the origin's lines were never drawn.
            if (point.X > 0 && point.Y > 0)
                target.AddPoint(point.X, point.Y);
        }
    } catch (const Exception&) {
        // The points after a refused one are skipped.
    }
    // Also reached after an exception caught above, so the update begun before the loop is closed
    // again.
    target.EndUpdate();
}

// Attachments hang on the legacy view but are added to the new model element, one for each line.
void PDiagramConverter::CopyAttachments(const MC::Model& element, const PView& legacy) const
{
    for (const std::string& line : legacy.GetAttachments().Lines())
        element.AddAttachment(line);
}

// Copies colours, font and, for a node view, the rectangle, then sets angle and distance. A label
// that is no ParasiticView throws, which in the link converters fails the whole link.
void PDiagramConverter::PlaceLabel(
    const MC::View& label, const PVRect& legacy, double angle, double distance) const
{
    CopyNodeLook(label, legacy);
    const MC::ParasiticView placed = Require<MC::ParasiticView>(label);
    placed.SetAlpha(angle);
    placed.SetDistance(distance);
}

// Has three outcomes: an empty or built-in type is stored as text, a classifier found by name is
// linked, and anything else is stored as text with a message. FOwner must be set, as the search
// starts there.
void PDiagramConverter::SetTypeReference(
    const MC::Model& element, const std::string& type, bool attribute) const
{
    // Attributes are structural features; whatever is not one has to be a parameter, otherwise
    // Require throws.
    auto setExpression = [&] {
        if (const auto feature = element.As<MC::UMLStructuralFeature>())
            feature.SetTypeExpression(type);
        else
            Require<MC::UMLParameter>(element).SetTypeExpression(type);
    };
    // Written as text without a message, because there is no classifier to look for.
    if (type.empty() || IsBuiltinTypeName(type)) {
        setExpression();
        return;
    }
    // The name is searched as written, while the built-in test above ignores case and outer
    // blanks. A find of another kind, such as a package of that name, is not linked.
    const MC::Model found = FOwner.FindByName(type);
    if (found && found.IsKindOf("UMLClassifier")) {
        const MC::UMLClassifier classifier = found.As<MC::UMLClassifier>();
        if (const auto feature = element.As<MC::UMLStructuralFeature>())
            feature.SetType_(classifier);
        else
            Require<MC::UMLParameter>(element).SetType_(classifier);
        // The link rests on the name alone, so the message gives the path of the classifier that
        // was taken and the user can check it.
        Report(FormatMsg(attribute ? TNuvrekMessage::MSG_ATTR_TYPE_REF_LINKED
                                   : TNuvrekMessage::MSG_PARAM_TYPE_REF_LINKED,
                   { NameOrNone(element.GetName()), type, found.GetPathname() }),
            element);
        return;
    }
    // The text is kept so that the type is not lost, and the message tells that it points to no
    // classifier.
    setExpression();
    Report(FormatMsg(attribute ? TNuvrekMessage::MSG_ATTR_TYPE_REF_NOT_LINKED
                               : TNuvrekMessage::MSG_PARAM_TYPE_REF_NOT_LINKED,
               { NameOrNone(element.GetName()), type }),
        element);
}

void PDiagramConverter::Report(const std::string& text, const MC::Element& element) const
{
    FMain.ReportMessage(text, element);
}

// Keeps messages readable for nameless elements by putting a fixed text in place of the empty
// name.
std::string PDiagramConverter::NameOrNone(const std::string& name)
{
    return name.empty() ? Msg(TNuvrekMessage::MSG_ELEM_NO_NAME) : name;
}

// For notes, texts and note links, which are views without a model of their own. The handle is
// empty when the failure came before the creation, and then nothing is deleted.
void PDiagramConverter::ReportViewFailure(
    const MC::View& created, const std::string& kind, const MC::Element& link, const PModel* legacy) const
{
    // A separate try, so that a failed deletion cannot suppress the message or leave the converter
    // as an exception.
    try {
        if (created)
            FMain.GetApplication().DeleteView(created);
    } catch (const Exception&) {
        // Reported below all the same.
    }
    Report(FormatMsg(TNuvrekMessage::MSG_ELEM_CONVERT_FAILED,
               { kind, NameOrNone(legacy ? legacy->GetName() : "") }),
        link);
}

// The counterpart of ReportViewFailure for elements with a model: here the model is deleted. The
// legacy model may be null, and the message then carries the placeholder name.
void PDiagramConverter::ReportModelFailure(
    const MC::Model& created, const std::string& kind, const MC::Element& link, const PModel* legacy) const
{
    try {
        if (created)
            FMain.GetApplication().DeleteModel(created);
    } catch (const Exception&) {
        // Reported below all the same.
    }
    Report(FormatMsg(TNuvrekMessage::MSG_ELEM_CONVERT_FAILED,
               { kind, NameOrNone(legacy ? legacy->GetName() : "") }),
        link);
}

// Link converters use this for their ends before they create anything. A null end, an end without
// a counterpart and a counterpart that is no view all throw, so such a link is reported and not
// half-made.
MC::View PDiagramConverter::CounterpartView(const PView* view) const
{
    if (!view)
        throw EDiagramConversion();
    return Require<MC::View>(FMain.Counterpart(view));
}

// The legacy view and its model are both tied to the same new element. The node and link
// converters pass the new view, so code that wants the model goes on through GetModel.
void PDiagramConverter::SetCounterparts(const PView& view, const MC::Element& made)
{
    FMain.SetCounterpart(&view, made);
    if (view.GetModel())
        FMain.SetCounterpart(view.GetModel(), made);
}

// --- notes and texts ---------------------------------------------------------------------------

void PDiagramConverter::ConvertNote(PView& view)
{
    // A note has no model element in the new diagram, just a view with text. The handle stands
    // outside the try so that the handler can delete a view that was created but not finished.
    MC::UMLNoteView made;
    try {
        // Checked before the creation, so a view with the wrong model leaves nothing to delete.
        const auto& note = RequireLegacy<PMUMLNote>(view.GetModel());
        made = FMain.GetApplication().GetUMLFactory().CreateNoteView(DiagramView());
        made.SetText(JoinLines(note.Text.Lines()));
        CopyNodeLook(made, RequireLegacy<PVRect>(&view));
        // Recorded last, as note links should find finished notes only.
        SetCounterparts(view, made);
    } catch (const Exception&) {
        ReportViewFailure(made, "Note", FDiagram, nullptr);
    }
}

// Works like ConvertNote, with a text view as the result.
void PDiagramConverter::ConvertText(PView& view)
{
    MC::UMLTextView made;
    try {
        const auto& text = RequireLegacy<PMUMLText>(view.GetModel());
        made = FMain.GetApplication().GetUMLFactory().CreateTextView(DiagramView());
        made.SetText(JoinLines(text.Text.Lines()));
        CopyNodeLook(made, RequireLegacy<PVRect>(&view));
        SetCounterparts(view, made);
    } catch (const Exception&) {
        ReportViewFailure(made, "Text", FDiagram, nullptr);
    }
}

void PDiagramConverter::ConvertNoteLink(PView& view)
{
    MC::UMLNoteLinkView made;
    try {
        const auto& link = RequireLegacy<PVGeneralLink>(&view);
        // The head is looked at first. With notes at both ends the head counts as the note and the
        // tail as the other end; with none, the tail is taken as the note and the Require below
        // throws.
        const bool headIsNote = dynamic_cast<const PVUMLNote*>(link.Head) != nullptr;
        const PView* noteEnd = headIsNote ? link.Head : link.Tail;
        const PView* otherEnd = headIsNote ? link.Tail : link.Head;
        const MC::UMLNoteView note = Require<MC::UMLNoteView>(CounterpartView(noteEnd));
        if (!otherEnd)
            throw EDiagramConversion();
        // No CounterpartView here, because a missing counterpart is not yet a failure: the parent
        // gets a try below.
        MC::View other = FMain.Counterpart(otherEnd).As<MC::View>();
        // A note on a compartment row links to the row's node.
        if (!other && otherEnd->GetParent())
            other = FMain.Counterpart(otherEnd->GetParent()).As<MC::View>();
        if (!other)
            throw EDiagramConversion();
        made = FMain.GetApplication().GetUMLFactory().CreateNoteLinkView(DiagramView(), note, other);
        CopyEdgeLook(made, link);
        // Just the view is tied to the new link. No name, extensions or attachments are copied, as
        // the link's model is not looked at.
        FMain.SetCounterpart(&view, made);
    } catch (const Exception&) {
        ReportViewFailure(made, "NoteLink", FDiagram, nullptr);
    }
}

// --- packages, interfaces and relationships -----------------------------------------------------

void PDiagramConverter::ConvertPackage(PView& view)
{
    // Determined outside the try because the handler also needs it, as the element its message
    // points to. The converters below do the same.
    const MC::UMLNamespace owner = OwnerFor(view);
    MC::UMLPackage made;
    try {
        const auto& legacy = RequireLegacy<PMUMLPackage>(view.GetModel());
        made = FMain.GetApplication().GetUMLFactory().CreatePackage(owner);
        AssignName(made, legacy);
        CopyExtensions(made, legacy);
        // A visibility of 0 leaves the package as it was created; 2, for instance, goes through
        // MapVisibility and makes it protected.
        if (legacy.Visibility != 0)
            made.SetVisibility(static_cast<MORVANE::UMLVisibilityKind>(MapVisibility(legacy.Visibility)));
        const MC::UMLPackageView created
            = FMain.GetApplication().GetUMLFactory().CreatePackageView(DiagramView(), made);
        CopyNodeLook(created, RequireLegacy<PVRect>(&view));
        CopyAttachments(made, view);
        SetCounterparts(view, created);
    } catch (const Exception&) {
        ReportModelFailure(made, "Package", owner, view.GetModel());
    }
}

void PDiagramConverter::ConvertInterface(PView& view)
{
    const MC::UMLNamespace owner = OwnerFor(view);
    MC::UMLInterface made;
    try {
        // Any PMUMLElement is accepted as the model, since nothing beyond name and extensions is
        // read from it.
        const auto& legacy = RequireLegacy<PMUMLElement>(view.GetModel());
        made = FMain.GetApplication().GetUMLFactory().CreateInterface(owner);
        AssignName(made, legacy);
        CopyExtensions(made, legacy);
        const MC::UMLInterfaceView created
            = FMain.GetApplication().GetUMLFactory().CreateInterfaceView(DiagramView(), made);
        CopyNodeLook(created, RequireLegacy<PVRect>(&view));
        CopyAttachments(made, view);
        SetCounterparts(view, created);
    } catch (const Exception&) {
        ReportModelFailure(made, "Interface", owner, view.GetModel());
    }
}

// Makes a realization from a link that may be drawn in either direction: the end that shows an
// interface becomes the target and the other one the client.
void PDiagramConverter::ConvertInterfaceLink(PView& view)
{
    const MC::UMLNamespace owner = OwnerFor(view);
    MC::UMLRealization made;
    try {
        const auto& link = RequireLegacy<PVGeneralLink>(&view);
        // Interfaces appear under three legacy view classes, and any of them may be the interface
        // end. A null end matches none.
        auto isInterface = [](const PView* end) {
            return dynamic_cast<const PVUMLInterface*>(end) || dynamic_cast<const PVUMLComInterface*>(end)
                || dynamic_cast<const PVUMLDepInterface*>(end);
        };
        // The tail is asked first, so with interfaces at both ends the head becomes the client.
        const PView* interfaceEnd = isInterface(link.Tail) ? link.Tail
            : isInterface(link.Head)                       ? link.Head
                                                           : nullptr;
        if (!interfaceEnd)
            throw EDiagramConversion();
        // If the interface is at the head, the tail is the client, and the other way round.
        // CounterpartView below rejects a null end.
        const PView* otherEnd = interfaceEnd == link.Tail ? link.Head : link.Tail;
        const MC::UMLInterfaceView interfaceView
            = Require<MC::UMLInterfaceView>(CounterpartView(interfaceEnd));
        const MC::View otherView = CounterpartView(otherEnd);
        const MC::UMLInterface target = Require<MC::UMLInterface>(interfaceView.GetModel());
        const MC::UMLModelElement client = Require<MC::UMLModelElement>(otherView.GetModel());
        made = FMain.GetApplication().GetUMLFactory().CreateRealization(owner, client, target);
        const MC::UMLRealizationView created = FMain.GetApplication().GetUMLFactory().CreateRealizationView(
            DiagramView(), made, otherView, interfaceView);
        CopyEdgeLook(created, link);
        // The link's model is not used: no name or extensions are copied, the view alone is
        // recorded, and the failure message goes without a name.
        FMain.SetCounterpart(&view, created);
    } catch (const Exception&) {
        ReportModelFailure(made, "InterfaceLink|InterfaceRealization", owner, nullptr);
    }
}

void PDiagramConverter::ConvertGeneralization(PView& view)
{
    const MC::UMLNamespace owner = OwnerFor(view);
    MC::UMLGeneralization made;
    try {
        const auto& legacy = RequireLegacy<PMUMLGeneralization>(view.GetModel());
        const auto& link = RequireLegacy<PVLinkTextLink>(&view);
        const MC::View tail = CounterpartView(link.Tail);
        const MC::View head = CounterpartView(link.Head);
        // The legacy arrow runs from the child at the tail to the parent at the head.
        const auto child = Require<MC::UMLGeneralizableElement>(tail.GetModel());
        const auto parent = Require<MC::UMLGeneralizableElement>(head.GetModel());
        // The factory takes the parent before the child, and the view below takes head before tail
        // to match. The other relationships pass the tail first, so the order must not be copied
        // from them.
        made = FMain.GetApplication().GetUMLFactory().CreateGeneralization(owner, parent, child);
        AssignName(made, legacy);
        CopyExtensions(made, legacy);
        const MC::UMLGeneralizationView created
            = FMain.GetApplication().GetUMLFactory().CreateGeneralizationView(
                DiagramView(), made, head, tail);
        CopyEdgeLook(created, link);
        CopyAttachments(made, view);
        // One legacy label stands for name and stereotype, so both new labels get its place, angle
        // and distance.
        if (link.Label) {
            PlaceLabel(created.GetNameLabel(), *link.Label, link.Label->Angle, link.Label->Distance);
            PlaceLabel(created.GetStereotypeLabel(), *link.Label, link.Label->Angle, link.Label->Distance);
        }
        SetCounterparts(view, created);
    } catch (const Exception&) {
        ReportModelFailure(made, "Generalization", owner, view.GetModel());
    }
}

void PDiagramConverter::ConvertDependency(PView& view)
{
    const MC::UMLNamespace owner = OwnerFor(view);
    MC::UMLDependency made;
    try {
        const auto& legacy = RequireLegacy<PMUMLElement>(view.GetModel());
        // Dependencies come with three model classes. They are tested by hand because the shared
        // steps below need nothing more than the common PMUMLElement.
        if (!dynamic_cast<const PMUMLDependency*>(&legacy)
            && !dynamic_cast<const PMUMLComDependency*>(&legacy)
            && !dynamic_cast<const PMUMLDepDependency*>(&legacy))
            throw EDiagramConversion();
        const auto& link = RequireLegacy<PVLinkTextLink>(&view);
        const MC::View tail = CounterpartView(link.Tail);
        const MC::View head = CounterpartView(link.Head);
        // The tail depends on the head. Model and view both get tail before head, so that the
        // drawn direction agrees with the modelled one.
        const auto client = Require<MC::UMLModelElement>(tail.GetModel());
        const auto supplier = Require<MC::UMLModelElement>(head.GetModel());
        made = FMain.GetApplication().GetUMLFactory().CreateDependency(owner, client, supplier);
        AssignName(made, legacy);
        CopyExtensions(made, legacy);
        const MC::UMLDependencyView created
            = FMain.GetApplication().GetUMLFactory().CreateDependencyView(DiagramView(), made, tail, head);
        CopyEdgeLook(created, link);
        CopyAttachments(made, view);
        if (link.Label) {
            PlaceLabel(created.GetNameLabel(), *link.Label, link.Label->Angle, link.Label->Distance);
            PlaceLabel(created.GetStereotypeLabel(), *link.Label, link.Label->Angle, link.Label->Distance);
        }
        SetCounterparts(view, created);
    } catch (const Exception&) {
        ReportModelFailure(made, "Dependency", owner, view.GetModel());
    }
}

// Handles drawn realizations with a model of their own. ConvertInterfaceLink makes the same kind
// of element, but here the ends are not searched for an interface: the tail is the client and the
// head the supplier.
void PDiagramConverter::ConvertRealization(PView& view)
{
    const MC::UMLNamespace owner = OwnerFor(view);
    MC::UMLRealization made;
    try {
        const auto& legacy = RequireLegacy<PMUMLRealization>(view.GetModel());
        const auto& link = RequireLegacy<PVLinkTextLink>(&view);
        const MC::View tail = CounterpartView(link.Tail);
        const MC::View head = CounterpartView(link.Head);
        const auto client = Require<MC::UMLModelElement>(tail.GetModel());
        const auto supplier = Require<MC::UMLModelElement>(head.GetModel());
        made = FMain.GetApplication().GetUMLFactory().CreateRealization(owner, client, supplier);
        AssignName(made, legacy);
        CopyExtensions(made, legacy);
        const MC::UMLRealizationView created
            = FMain.GetApplication().GetUMLFactory().CreateRealizationView(DiagramView(), made, tail, head);
        CopyEdgeLook(created, link);
        CopyAttachments(made, view);
        if (link.Label) {
            PlaceLabel(created.GetNameLabel(), *link.Label, link.Label->Angle, link.Label->Distance);
            PlaceLabel(created.GetStereotypeLabel(), *link.Label, link.Label->Angle, link.Label->Distance);
        }
        SetCounterparts(view, created);
    } catch (const Exception&) {
        ReportModelFailure(made, "Realization", owner, view.GetModel());
    }
}

// --- associations ------------------------------------------------------------------------------

namespace {

// Translates a legacy end kind into two separate properties, navigability and aggregation.
void SetEndKind(const MC::UMLAssociationEnd& end, int32_t kind)
{
    // Switched off first, so that kind 3 alone leaves the end navigable. Kinds 1 and 2 set the
    // aggregation, and other codes change nothing more.
    end.SetIsNavigable(false);
    switch (kind) {
    case 1:
        end.SetAggregation(MORVANE::akAggregate);
        break;
    case 2:
        end.SetAggregation(MORVANE::akComposite);
        break;
    case 3:
        end.SetIsNavigable(true);
        break;
    default:
        break;
    }
}

} // namespace

// Needs classifier views at both ends and creates the association, then hands each label to a
// helper. The helpers catch their own failures, so a bad label costs a message and not the
// association.
void PDiagramConverter::ConvertAssociation(PView& view)
{
    const MC::UMLNamespace owner = OwnerFor(view);
    MC::UMLAssociation made;
    try {
        const auto& legacy = RequireLegacy<PMUMLAssociation>(view.GetModel());
        const auto& link = RequireLegacy<PVUMLAssociation>(&view);
        const auto tail = Require<MC::UMLClassifierView>(CounterpartView(link.Tail));
        const auto head = Require<MC::UMLClassifierView>(CounterpartView(link.Head));
        made = FMain.GetApplication().GetUMLFactory().CreateAssociation(
            owner, Require<MC::UMLClassifier>(tail.GetModel()), Require<MC::UMLClassifier>(head.GetModel()));
        // The name comes from the name label, through ConvertAssociationName; without such a label
        // the association stays nameless.
        made.SetName("");
        CopyExtensions(made, legacy);
        // The tail's end takes the second end kind, the head's the first.
        SetEndKind(made.GetConnectionAt(0), legacy.EndKind2);
        // With EndKind1 3 and EndKind2 1, the tail's end becomes an aggregate and the head's end
        // navigable.
        SetEndKind(made.GetConnectionAt(1), legacy.EndKind1);
        const MC::UMLAssociationView created
            = FMain.GetApplication().GetUMLFactory().CreateAssociationView(DiagramView(), made, tail, head);
        CopyEdgeLook(created, link);
        // Labels may be null, and the new view then keeps its own label as created.
        if (link.NameLabel)
            ConvertAssociationName(created, *link.NameLabel);
        if (link.TailRoleNameLabel)
            ConvertRoleName(created.GetTailRoleNameLabel(), *link.TailRoleNameLabel);
        if (link.HeadRoleNameLabel)
            ConvertRoleName(created.GetHeadRoleNameLabel(), *link.HeadRoleNameLabel);
        if (link.HeadMultiplicityLabel)
            ConvertMultiplicity(created.GetHeadMultiplicityLabel(), *link.HeadMultiplicityLabel);
        if (link.TailMultiplicityLabel)
            ConvertMultiplicity(created.GetTailMultiplicityLabel(), *link.TailMultiplicityLabel);
        CopyAttachments(made, view);
        SetCounterparts(view, created);
    } catch (const Exception&) {
        ReportModelFailure(made, "Association", owner, view.GetModel());
    }
}

void PDiagramConverter::ConvertAssociationName(const MC::UMLAssociationView& view, const PVLineMiddle& label)
{
    // Declared outside the try so that the handler can tell whether the association was reached
    // and link the message to it.
    MC::UMLAssociation association;
    try {
        association = Require<MC::UMLAssociation>(view.GetModel());
        if (const auto* name = dynamic_cast<const PMUMLAssociationEndRoleName*>(label.GetModel())) {
            if (!name->Text.empty()) {
                // NameCheck may change this copy, while the message still quotes the label's text.
                // ConvertAssociation has already emptied the name, so that step of AssignName is
                // not needed here.
                std::string text = name->Text;
                const bool kept = FMain.NameCheck(association, text);
                association.SetName(text);
                if (!kept)
                    Report(FormatMsg(TNuvrekMessage::MSG_CONFLICT_NAME_CHANGED, { name->Text, text }),
                        association);
            }
            if (name->Visibility != 0)
                association.SetVisibility(
                    static_cast<MORVANE::UMLVisibilityKind>(MapVisibility(name->Visibility)));
            // Only this more special class carries the flag. It has no place in the new
            // association and is therefore reported.
            const auto* named = dynamic_cast<const PMUMLAssociationName*>(name);
            if (named && named->Flag)
                Report(FormatMsg(
                           TNuvrekMessage::MSG_DIRECTION_NOT_CONVERT, { NameOrNone(association.GetName()) }),
                    association);
        }
        // Placed even when the label's model is of another class and gave no name, so the layout
        // is kept.
        PlaceLabel(view.GetNameLabel(), label, label.Angle, label.Distance);
        PlaceLabel(view.GetStereotypeLabel(), label, label.Angle, label.Distance);
    } catch (const Exception&) {
        if (association)
            Report(FormatMsg(
                       TNuvrekMessage::MSG_ASSOC_NAME_CONVERT_FAILED, { NameOrNone(association.GetName()) }),
                association);
        else
            Report(FormatMsg(TNuvrekMessage::MSG_ASSOC_NAME_CONVERT_FAILED, { NameOrNone("") }));
    }
}

namespace {

// The association of an end label's end, for the messages; empty when there is none.
MC::UMLAssociation AssociationOfLabel(const MC::EdgeLabelView& view)
{
    // Called from handlers of the label converters, so it must not throw again: any failure here
    // gives an empty handle, and the message goes out without a name.
    try {
        if (const auto end = view.GetModel().As<MC::UMLAssociationEnd>())
            return end.GetAssociation();
    } catch (const Exception&) {
        // None.
    }
    return {};
}

} // namespace

// Fills the association end behind a role label. The text comes from one of two legacy classes, of
// which only the role name has a visibility; a model of neither class leaves the name alone, but
// the label is still placed.
void PDiagramConverter::ConvertRoleName(const MC::EdgeLabelView& view, const PVLineEnd& label)
{
    try {
        const auto end = Require<MC::UMLAssociationEnd>(view.GetModel());
        if (const auto* role = dynamic_cast<const PMUMLAssociationEndRoleName*>(label.GetModel())) {
            end.SetName(role->Text);
            if (role->Visibility != 0)
                end.SetVisibility(static_cast<MORVANE::UMLVisibilityKind>(MapVisibility(role->Visibility)));
        } else if (const auto* plain = dynamic_cast<const PMUMLAssociationEnd*>(label.GetModel())) {
            end.SetName(plain->Text);
        }
        // Both model classes come together here: stereotype and documentation go to the end,
        // constraints and tagged values are reported.
        if (const auto* element = dynamic_cast<const PMUMLElement*>(label.GetModel()))
            CopyExtensions(end, *element);
        PlaceLabel(view, label, label.Angle, label.Distance);
    } catch (const Exception&) {
        // The message names the association, since an end often has no name by which the user
        // could find it.
        const MC::UMLAssociation association = AssociationOfLabel(view);
        Report(FormatMsg(TNuvrekMessage::MSG_ASSOCEND_NAME_CONVERT_FAILED,
                   { NameOrNone(association ? association.GetName() : "") }),
            association);
    }
}

// Takes the text as written, without parsing it. A label whose model is of neither class throws in
// RequireLegacy and is reported, while the association stays.
void PDiagramConverter::ConvertMultiplicity(const MC::EdgeLabelView& view, const PVLineEnd& label)
{
    try {
        const auto end = Require<MC::UMLAssociationEnd>(view.GetModel());
        // Files before the fifth version keep the text in a multiplicity made from a plain end.
        if (const auto* multiplicity = dynamic_cast<const PMUMLMultiplicity*>(label.GetModel()))
            end.SetMultiplicity(multiplicity->Text);
        else
            end.SetMultiplicity(RequireLegacy<PMUMLAssociationEnd>(label.GetModel()).Text);
        PlaceLabel(view, label, label.Angle, label.Distance);
    } catch (const Exception&) {
        const MC::UMLAssociation association = AssociationOfLabel(view);
        Report(FormatMsg(TNuvrekMessage::MSG_ASSOCEND_MULTIP_CONVERT_FAILED,
                   { NameOrNone(association ? association.GetName() : "") }),
            association);
    }
}

// Parameters get their name directly, without NameCheck, so no renaming message arises here.
void PDiagramConverter::ConvertParameter(const MC::UMLOperation& operation, const PMUMLParameter& legacy)
{
    MC::UMLParameter made;
    try {
        made = FMain.GetApplication().GetUMLFactory().CreateParameter(operation);
        made.SetName(legacy.GetName());
        CopyExtensions(made, legacy);
        made.SetDirectionKind(
            static_cast<MORVANE::UMLParameterDirectionKind>(MapDirection(legacy.Direction)));
        made.SetDefaultValue(legacy.DefaultValue);
        // The last argument selects the messages for parameters instead of those for attributes.
        SetTypeReference(made, legacy.Type, false);
        // A parameter has no view, so its counterpart is the model element itself, unlike the
        // views recorded by SetCounterparts.
        FMain.SetCounterpart(&legacy, made);
    } catch (const Exception&) {
        ReportModelFailure(made, "Parameter", operation, &legacy);
    }
}

} // namespace nuvrek
