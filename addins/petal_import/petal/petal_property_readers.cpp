// Pass 2 of the reader: which petal properties each class reads, in which value form, and how
// its references resolve. A row applies only when the object has the property in that form;
// an absent one leaves the field as it was.
#include "addins/petal_import/messages/ilvaset_messages.h"
#include "addins/petal_import/petal/petal_exceptions.h"
#include "addins/petal_import/petal/petal_property_values.h"
#include "addins/petal_import/petal/petal_reader.h"

namespace ilvaset {

// Rows of one step: the property of that name and form into a field of `o`.
#define STRING_ROW(name, field)                                                                              \
    if (const std::string* value = PetalStringOf(node, name))                                                \
    o.Set##field(*value)
// The text comes from PetalValueTextOf instead of PetalStringOf; the cardinality properties of
// classes, roles and uses relationships are read this way. Like the other short rows it ends
// without a semicolon, so the caller writes one, and the name `value` lives only inside its own
// if.
#define VALUE_ROW(name, field)                                                                               \
    if (const std::string* value = PetalValueTextOf(node, name))                                             \
    o.Set##field(*value)
// The if tests whether the property gave a value, not the value itself, so a 0 in the file is
// still stored.
#define INTEGER_ROW(name, field)                                                                             \
    if (const auto value = PetalIntegerOf(node, name))                                                       \
    o.Set##field(*value)
#define FLOAT_ROW(name, field)                                                                               \
    if (const auto value = PetalFloatOf(node, name))                                                         \
    o.Set##field(*value)
// A FALSE in the file is stored like a TRUE; the setter is skipped only when no boolean came back.
#define BOOLEAN_ROW(name, field)                                                                             \
    if (const auto value = PetalBooleanOf(node, name))                                                       \
    o.Set##field(*value)
#define LOCATION_ROW(name, field)                                                                            \
    if (const auto value = PetalLocationOf(node, name))                                                      \
    o.Set##field(*value)
// The converter runs only when the string is present, so an absent property never reaches it and
// the field keeps its earlier value.
#define ENUM_ROW(name, field, converter)                                                                     \
    if (const std::string* value = PetalStringOf(node, name))                                                \
    o.Set##field(converter(*value))
// A tag reference to an object of class T.
#define TAG_ROW(name, field, T)                                                                              \
    if (HasProperty(node, name, TPetalValueKind::Tag)) {                                                     \
        if (auto* target = dynamic_cast<T*>(ResolveTag(node, name)))                                         \
            o.Set##field(target);                                                                            \
        else                                                                                                 \
            ReportUnresolved(node, name);                                                                    \
    }
// A string P followed in the file by a "quidu" designating an object of class T.
#define FOLLOWING_QUIDU_ROW(name, field, T)                                                                  \
    if (HasProperty(node, name, TPetalValueKind::String)) {                                                  \
        if (auto* target = dynamic_cast<T*>(ResolveFollowingQuidu(node, name, "quidu")))                     \
            o.Set##field(target);                                                                            \
        else                                                                                                 \
            ReportUnresolved(node, name);                                                                    \
    }

// A string holding the quid of an object of class T.
#define QUIDU_ROW(name, field, T)                                                                            \
    if (HasProperty(node, name, TPetalValueKind::String)) {                                                  \
        if (auto* target = dynamic_cast<T*>(ResolveQuidu(node, name)))                                       \
            o.Set##field(target);                                                                            \
        else                                                                                                 \
            ReportUnresolved(node, name);                                                                    \
    }

// Reads what the shared base classes contribute. The blocks are independent ifs, not an else
// chain, because one object can be of several of these kinds at once: a deployment node view or a
// diagram may pass more than one cast, and each block that matches adds its share.
void RPetalReader::ReadBaseSteps(NObject& node, RPetalObject& object)
{
    // The names come from the node itself and not from a property. They are added to those already
    // held, so reading the same node twice would add them twice.
    if (auto* identifier = dynamic_cast<RPetalIdentifier*>(&object))
        for (const std::string& name : node.GetNames())
            identifier->AddName(name);
    if (auto* model = dynamic_cast<RPetalModel*>(&object)) {
        // The row macros expand to calls on a variable called `o` and read from one called `node`,
        // so each block binds its own `o` to the type whose setters it needs.
        RPetalModel& o = *model;
        STRING_ROW("documentation", Documentation);
        STRING_ROW("stereotype", Stereotype);
        INTEGER_ROW("uid", Uid);
        ENUM_ROW("exportControl", ExportControl, PetalExportControlOf);
    }
    if (auto* view = dynamic_cast<RPetalView*>(&object)) {
        RPetalView& o = *view;
        // Unlike the rows, both colours are written even when the property is absent: -1 then
        // replaces whatever the field held. A file value such as 0 is kept as 0, since value_or
        // acts only on a missing value.
        o.SetLineColor(PetalIntegerOf(node, "line_color").value_or(-1));
        o.SetFillColor(PetalIntegerOf(node, "fill_color").value_or(-1));
        // A tag that resolves to nothing and a tag that resolves to an object of another class end
        // the same way: the cast gives null, the parent stays as it was and the reference is
        // reported.
        TAG_ROW("Parent_View", ParentView, RPetalView)
        if (HasProperty(node, "quidu", TPetalValueKind::String)) {
            // The quid may lead to an object that is not a model; the cast turns that into null,
            // so it is reported like a quid that was not found and the view keeps its earlier
            // model.
            if (auto* target = dynamic_cast<RPetalModel*>(ResolveQuidu(node, "quidu")))
                o.SetModel(target);
            else
                ReportUnresolved(node, "quidu");
        }
    }
    if (auto* relationship = dynamic_cast<RPetalRelationship*>(&object)) {
        RPetalRelationship& o = *relationship;
        // A transition's ends have more forms, read with the rest of the transition.
        if (!dynamic_cast<RState_Transition*>(&object)) {
            // The row needs "supplier" in string form before it looks for the quid that follows. A
            // transition is kept out because this row would report a failure even where the
            // transition's separate "supplier_quidu" finds the end.
            FOLLOWING_QUIDU_ROW("supplier", Supplier, RPetalModel)
        }
        // This stands outside the test above, so a transition gets its label here like the other
        // relationships.
        STRING_ROW("label", Label);
    }
    if (auto* diagram = dynamic_cast<RPetalDiagram*>(&object)) {
        RPetalDiagram& o = *diagram;
        STRING_ROW("title", Title);
        INTEGER_ROW("max_height", MaxHeight);
        INTEGER_ROW("max_width", MaxWidth);
        INTEGER_ROW("origin_x", OriginX);
        INTEGER_ROW("origin_y", OriginY);
        INTEGER_ROW("zoom", Zoom);
    }
    if (auto* nodeView = dynamic_cast<RPetalNodeView*>(&object)) {
        RPetalNodeView& o = *nodeView;
        // A node view reads "width" and "height" as plain integers apart from its location, so a
        // file that gives only one of the three changes only that one.
        BOOLEAN_ROW("autoResize", AutoResize);
        ENUM_ROW("icon_style", IconStyle, PetalIconStyleOf);
        LOCATION_ROW("location", Location);
        INTEGER_ROW("width", Width);
        INTEGER_ROW("height", Height);
    }
    if (auto* edgeView = dynamic_cast<RPetalEdgeView*>(&object)) {
        RPetalEdgeView& o = *edgeView;
        // An edge view finds its two ends through tags and expects views, while a relationship
        // finds its supplier through a quid and expects a model. The same property name "supplier"
        // therefore needs a different row in each block.
        TAG_ROW("client", Client, RPetalView)
        TAG_ROW("supplier", Supplier, RPetalView)
        if (const auto style = PetalIntegerOf(node, "line_style"))
            o.SetLineStyle(PetalLineStyleOf(*style));
        // The form tells the two uses of this name apart: a boolean here sets whether the
        // stereotype is shown, while a model's "stereotype" is a string holding the text.
        BOOLEAN_ROW("stereotype", StereotypeShown);
        LOCATION_ROW("origin_attachment", OriginAttachment);
        LOCATION_ROW("terminal_attachment", TerminalAttachment);
        // A missing list leaves the vertices alone, and an empty one adds nothing because the loop
        // body does not run.
        if (const NList* vertices = PetalListOf(node, "vertices"))
            for (int i = 0; i < vertices->Count(); ++i) {
                const NNode* item = vertices->GetItem(i);
                // An item without a child, or with a child of another kind, throws instead of
                // being reported, which ends the read of this object. Points before it are already
                // added: with a bad third item the edge holds two points when the exception
                // leaves.
                if (!item->GetChild() || item->GetChild()->GetKind() != TPetalValueKind::Location)
                    throw EInvalidPropertyStruct(FormatMsg(
                        TIlvasetMessage::ERR_INVALID_PROPERTY_STRUCT, { node.GetTypeName(), "vertices" }));
                // Both static casts rest on the kind test above: a child of kind Location is taken
                // to be a literal that wraps a location. Without that test a different child would
                // be read as the wrong type.
                const auto* location = static_cast<const NLocation*>(
                    static_cast<const NLiteral*>(item->GetChild())->GetChild());
                // Points are appended in file order, which is the order along the edge, and
                // nothing clears the list first, so a second read of the same node would double
                // them.
                o.AddToVertices(NewPoint(location->GetX(), location->GetY()));
            }
    }
    if (auto* deployment = dynamic_cast<RPetalDeploymentNode*>(&object)) {
        RPetalDeploymentNode& o = *deployment;
        STRING_ROW("characteristics", Characteristics);
    }
}

// The "type" of an attribute or parameter, the "result" of an operation: the class its
// "quidu" designates (and that class's name), or else the text itself.
void RPetalReader::ReadTypedReference(
    NObject& node, std::string_view name, std::string& text, RClass*& typeClass)
{
    // With no string of that name, both output arguments keep what the caller put in. The callers
    // rely on this: they load them with the object's present values and write them back afterwards
    // without asking whether anything was read.
    const std::string* own = PetalStringOf(node, name);
    if (!own)
        return;
    // Three outcomes follow. A quid that gives a class sets the class and its name, a quid that
    // gives some other object throws, and a null result falls back to the property's own text.
    if (RPetalObject* found = ResolveTypeQuidu(node, name, "quidu")) {
        auto* cls = dynamic_cast<RClass*>(found);
        // An object that was found but is not a class is an error here, not an unresolved
        // reference, so nothing is assigned before the throw and the caller's setters are not
        // reached.
        if (!cls)
            throw EInvalidPropertyType(
                FormatMsg(TIlvasetMessage::ERR_INALID_TYPE, { node.GetTypeName(), name, "Class" }));
        typeClass = cls;
        // The class's name replaces the text written in the file, so if the property says "Foo"
        // and the quid finds a class named "Bar", the text becomes "Bar".
        text = cls->GetName();
    } else {
        // The pointer is cleared together with the new text; otherwise a class from an earlier
        // value would stay beside a text that no longer names it.
        typeClass = nullptr;
        text = *own;
    }
}

// The properties each class reads of its own; a class without any only checks its type name.
template <class T> void RPetalReader::ReadOwnProperties(NObject& node, T& o)
{
    // Template matching goes by the exact type of `o`. A class without a specialization lands here
    // even when its base class has one, so a derived class that wants its base's rows has to call
    // them itself, as RLinkSelfView does.
    CheckPetalTypeOf(node, o);
}

// "Class" checks nothing of its own: what every kind of class reads is read before the dispatch.
template <> void RPetalReader::ReadOwnProperties(NObject&, RClass&) { }

template <> void RPetalReader::ReadOwnProperties(NObject& node, RActionTime& o)
{
    // A specialization replaces the general template entirely, so it has to repeat this check;
    // leaving it out would drop the check for that class. It comes before the rows, ahead of any
    // change to the fields.
    CheckPetalTypeOf(node, o);
    STRING_ROW("condition", Condition);
    ENUM_ROW("when", When, PetalActionWhenOf);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RActivityStateView& o)
{
    CheckPetalTypeOf(node, o);
    INTEGER_ROW("annotation", Annotation);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RClassInstanceView& o)
{
    CheckPetalTypeOf(node, o);
    INTEGER_ROW("annotation", Annotation);
    STRING_ROW("icon", Icon);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RDeviceView& o)
{
    CheckPetalTypeOf(node, o);
    INTEGER_ROW("annotation", Annotation);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RProcessorView& o)
{
    CheckPetalTypeOf(node, o);
    INTEGER_ROW("annotation", Annotation);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RAssociation& o)
{
    CheckPetalTypeOf(node, o);
    STRING_ROW("Constraints", Constraints);
    BOOLEAN_ROW("derived", Derived);
    // This reference is found by path, with the association itself passed to the search, and not
    // through a following quid. A path that leads to something other than a class is reported and
    // leaves the association class unchanged.
    if (HasProperty(node, "AssociationClass", TPetalValueKind::String)) {
        if (auto* target = dynamic_cast<RClass*>(ResolveStringByPath(o, node, "AssociationClass")))
            o.SetAssociationClass(target);
        else
            ReportUnresolved(node, "AssociationClass");
    }
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RAssociationViewNew& o)
{
    CheckPetalTypeOf(node, o);
    LOCATION_ROW("location", Location);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RAttribute& o)
{
    CheckPetalTypeOf(node, o);
    STRING_ROW("name", Name);
    STRING_ROW("tool", Tool);
    STRING_ROW("value", Value);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RCategoryView& o)
{
    CheckPetalTypeOf(node, o);
    STRING_ROW("icon", Icon);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RInterfaceView& o)
{
    CheckPetalTypeOf(node, o);
    STRING_ROW("icon", Icon);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RModView& o)
{
    CheckPetalTypeOf(node, o);
    STRING_ROW("icon", Icon);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RUseCaseView& o)
{
    CheckPetalTypeOf(node, o);
    STRING_ROW("icon", Icon);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RClass_Category& o)
{
    CheckPetalTypeOf(node, o);
    BOOLEAN_ROW("global", Global);
    // The string "subsystem" only has to be present; the object comes from the "quidu" that
    // follows it in the file, so the order of the properties in the node matters.
    FOLLOWING_QUIDU_ROW("subsystem", Subsystem, RSubSystem)
    BOOLEAN_ROW("is_unit", IsUnit);
    BOOLEAN_ROW("is_loaded", IsLoaded);
    STRING_ROW("file_name", FileName);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RClassAttribute& o)
{
    CheckPetalTypeOf(node, o);
    // An exception to the rows: without a "Containment" string the field is set to Unspecified
    // instead of being left alone. A role reads the same property with an ordinary row and keeps
    // its earlier value.
    const std::string* containment = PetalStringOf(node, "Containment");
    o.SetContainment(containment ? PetalContainmentOf(*containment) : PetalContainment::Unspecified);
    BOOLEAN_ROW("derived", Derived);
    STRING_ROW("initv", InitialValue);
    BOOLEAN_ROW("static", Static);
    // ReadTypedReference changes its arguments in place, so it works on local copies. Loading them
    // from the object first is what keeps an absent "type" from wiping the stored text and class.
    std::string type = o.GetType();
    RClass* typeClass = o.GetTypeClass();
    ReadTypedReference(node, "type", type, typeClass);
    o.SetType(type);
    o.SetTypeClass(typeClass);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RClassView& o)
{
    CheckPetalTypeOf(node, o);
    BOOLEAN_ROW("IncludeAttribute", IncludeAttribute);
    BOOLEAN_ROW("IncludeOperation", IncludeOperation);
    BOOLEAN_ROW("ShowCompartmentStereotypes", ShowCompartmentStereotypes);
    BOOLEAN_ROW("ShowOperationSignature", ShowOperationSignature);
    INTEGER_ROW("annotation", Annotation);
    STRING_ROW("icon", Icon);
    BOOLEAN_ROW("SuppressAttribute", SuppressAttribute);
    BOOLEAN_ROW("SuppressOperation", SuppressOperation);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RCompartment& o)
{
    CheckPetalTypeOf(node, o);
    INTEGER_ROW("anchor", Anchor);
    INTEGER_ROW("justify", Justify);
    INTEGER_ROW("max_width", MaxWidth);
    INTEGER_ROW("nlines", NLines);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RConnection_Relationship& o)
{
    CheckPetalTypeOf(node, o);
    BOOLEAN_ROW("supplier_is_device", SupplierIsDevice);
    STRING_ROW("characteristics", Characteristics);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RDataFlowView& o)
{
    CheckPetalTypeOf(node, o);
    // "dir" is a number in this view and is reduced to a flag: reversed when IsMinusOne accepts
    // it, not reversed for other numbers. If it is absent the flag is not touched.
    if (const auto dir = PetalIntegerOf(node, "dir"))
        o.SetReversed(IsMinusOne(*dir));
    INTEGER_ROW("height", Height);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RDefaults& o)
{
    CheckPetalTypeOf(node, o);
    BOOLEAN_ROW("autoResize", AutoResize);
    FLOAT_ROW("bottomMargin", BottomMargin);
    BOOLEAN_ROW("clipIconLabels", ClipIconLabels);
    INTEGER_ROW("gridX", GridX);
    INTEGER_ROW("gridY", GridY);
    FLOAT_ROW("leftMargin", LeftMargin);
    ENUM_ROW("notation", Notation, PetalNotationOf);
    FLOAT_ROW("pageOverlap", PageOverlap);
    FLOAT_ROW("rightMargin", RightMargin);
    BOOLEAN_ROW("showClassOfObject", ShowClassOfObject);
    INTEGER_ROW("showMessageNum", ShowMessageNum);
    BOOLEAN_ROW("snapToGrid", SnapToGrid);
    FLOAT_ROW("topMargin", TopMargin);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RDesign& o)
{
    CheckPetalTypeOf(node, o);
    BOOLEAN_ROW("is_loaded", IsLoaded);
    BOOLEAN_ROW("is_unit", IsUnit);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, REvent& o)
{
    CheckPetalTypeOf(node, o);
    STRING_ROW("parameters", Parameters);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RExternal_doc& o)
{
    CheckPetalTypeOf(node, o);
    STRING_ROW("external_doc_path", Path);
    STRING_ROW("external_doc_url", Url);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RFocus_Of_Control& o)
{
    CheckPetalTypeOf(node, o);
    BOOLEAN_ROW("Nested", Nested);
    INTEGER_ROW("y_coord", YCoord);
    // The row takes the view only if the tag leads to an RInterObjView; a view of another kind is
    // reported as unresolved.
    TAG_ROW("InterObjView", InterObjView, RInterObjView)
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RFont& o)
{
    CheckPetalTypeOf(node, o);
    BOOLEAN_ROW("bold", Bold);
    INTEGER_ROW("charSet", CharSet);
    INTEGER_ROW("color", Color);
    BOOLEAN_ROW("default_color", DefaultColor);
    STRING_ROW("face", Face);
    BOOLEAN_ROW("italics", Italics);
    INTEGER_ROW("size", Size);
    BOOLEAN_ROW("strike", Strike);
    BOOLEAN_ROW("underline", Underline);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RInheritance_Relationship& o)
{
    CheckPetalTypeOf(node, o);
    BOOLEAN_ROW("friend", Friend);
    BOOLEAN_ROW("virtual", Virtual);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RInheritView& o)
{
    CheckPetalTypeOf(node, o);
    TAG_ROW("drawSupplier", DrawSupplier, RInheritTreeView)
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RInteractionDiagram& o)
{
    CheckPetalTypeOf(node, o);
    TAG_ROW("mechanism_ref", Mechanism, RMechanism)
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RObjectDiagram& o)
{
    CheckPetalTypeOf(node, o);
    TAG_ROW("mechanism_ref", Mechanism, RMechanism)
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RInterMessView& o)
{
    CheckPetalTypeOf(node, o);
    LOCATION_ROW("location", Location);
    INTEGER_ROW("ordinal", Ordinal);
    LOCATION_ROW("origin", Origin);
    LOCATION_ROW("terminus", Terminus);
    // Both focus references are resolved separately, so one that fails is reported without holding
    // back the other or the rows already done.
    TAG_ROW("Focus_Entry", FocusEntry, RFocus_Of_Control)
    TAG_ROW("Focus_Src", FocusSrc, RFocus_Of_Control)
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RInterObjView& o)
{
    CheckPetalTypeOf(node, o);
    INTEGER_ROW("annotation", Annotation);
    STRING_ROW("icon", Icon);
    INTEGER_ROW("icon_height", IconHeight);
    INTEGER_ROW("icon_width", IconWidth);
    INTEGER_ROW("icon_y_offset", IconYOffset);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RItemLabel& o)
{
    CheckPetalTypeOf(node, o);
    INTEGER_ROW("anchor", Anchor);
    INTEGER_ROW("anchor_loc", AnchorLoc);
    BOOLEAN_ROW("hidden", Hidden);
    INTEGER_ROW("justify", Justify);
    STRING_ROW("label", Label);
    INTEGER_ROW("max_width", MaxWidth);
    INTEGER_ROW("nlines", NLines);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RLabel& o)
{
    CheckPetalTypeOf(node, o);
    STRING_ROW("label", Label);
    INTEGER_ROW("max_width", MaxWidth);
    INTEGER_ROW("nlines", NLines);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RLink& o)
{
    CheckPetalTypeOf(node, o);
    ENUM_ROW("client_containment", ClientContainment, PetalContainmentOf);
    ENUM_ROW("client_visibility", ClientVisibility, PetalLinkVisibilityOf);
    ENUM_ROW("supplier_containment", SupplierContainment, PetalContainmentOf);
    ENUM_ROW("supplier_visibility", SupplierVisibility, PetalLinkVisibilityOf);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RLinkView&)
{
    // Two type names are accepted because this step also runs for a LinkSelfView node, called from
    // the specialization below. Checking for "LinkView" alone would not cover that node's own
    // name.
    CheckPetalTypeName(node, PetalTypeName(TPetalType::LinkView), PetalTypeName(TPetalType::LinkSelfView));
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RLinkSelfView& o)
{
    CheckPetalTypeOf(node, o);
    LOCATION_ROW("location", Location);
    // The cast selects the RLinkView step. Without it the argument would still be an RLinkSelfView
    // and the function would call itself without end. The RLinkView specialization stands above
    // this call because C++ wants a specialization declared before its first use.
    ReadOwnProperties(node, static_cast<RLinkView&>(o));
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RMessage& o)
{
    CheckPetalTypeOf(node, o);
    FOLLOWING_QUIDU_ROW("Operation", Operation, ROperation)
    BOOLEAN_ROW("creation", Creation);
    // A message's "dir" is a string turned into an enum, unlike the numeric "dir" of the message
    // and data flow views.
    ENUM_ROW("dir", Direction, PetalMessageDirectionOf);
    ENUM_ROW("frequency", Frequency, PetalMessageFrequencyOf);
    INTEGER_ROW("ordinal", Ordinal);
    ENUM_ROW("synchronization", Synchronization, PetalSynchronizationOf);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RMessView& o)
{
    CheckPetalTypeOf(node, o);
    // Every "DataFlowView" of the object, the last property of the file included.
    for (const auto& property : node.GetProperties()) {
        // A property of this name in another form is passed over silently; only one in tag form
        // that leads to no data flow view is reported.
        if (property->GetName() != "DataFlowView" || ValueKindOf(*property) != TPetalValueKind::Tag)
            continue;
        // The tag is taken from this very property and not looked up by name, which is what lets
        // several "DataFlowView" entries each give their own flow. A failed one is reported and
        // the loop goes on to the next.
        if (auto* flow = dynamic_cast<RDataFlowView*>(FindByTag(TagOfProperty(node, *property))))
            o.AddToDataFlows(flow);
        else
            ReportUnresolved(node, "DataFlowView");
    }
    if (const auto dir = PetalIntegerOf(node, "dir"))
        o.SetReversed(IsMinusOne(*dir));
    TAG_ROW("object_arc", ObjectArc, RLinkView)
    INTEGER_ROW("orientation", Orientation);
    LOCATION_ROW("origin", Origin);
    FLOAT_ROW("pctDist", PctDist);
    LOCATION_ROW("terminus", Terminus);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RModule& o)
{
    CheckPetalTypeOf(node, o);
    STRING_ROW("declarations", Declarations);
    STRING_ROW("language", Language);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RModule_Visibility_Relationship& o)
{
    CheckPetalTypeOf(node, o);
    BOOLEAN_ROW("supplier_is_spec", SupplierIsSpec);
    BOOLEAN_ROW("supplier_is_subsystem", SupplierIsSubsystem);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RObject& o)
{
    CheckPetalTypeOf(node, o);
    // The lookup is the one used for typed references, but the result is handled more mildly: an
    // object that is not a class is reported here, where ReadTypedReference would throw, and the
    // rest of the properties are still read.
    if (HasProperty(node, "class", TPetalValueKind::String)) {
        if (auto* target = dynamic_cast<RClass*>(ResolveTypeQuidu(node, "class", "quidu")))
            o.SetClass(target);
        else
            ReportUnresolved(node, "class");
    }
    BOOLEAN_ROW("creationObj", CreationObj);
    BOOLEAN_ROW("multi", Multi);
    ENUM_ROW("persistence", Persistence, PetalPersistenceOf);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RObjectView& o)
{
    CheckPetalTypeOf(node, o);
    INTEGER_ROW("annotation", Annotation);
    STRING_ROW("icon", Icon);
    INTEGER_ROW("subobjects", Subobjects);
    // The offsets are read as floats, while the transition view further down takes its "x_offset"
    // as a boolean.
    FLOAT_ROW("x_offset", XOffset);
    FLOAT_ROW("y_offset", YOffset);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, ROperation& o)
{
    CheckPetalTypeOf(node, o);
    // The same load, read and write back as for an attribute's type: an operation without a
    // "result" string ends with the text and class it had before.
    std::string result = o.GetResult();
    RClass* resultClass = o.GetResultClass();
    ReadTypedReference(node, "result", result, resultClass);
    o.SetResult(result);
    o.SetResultClass(resultClass);
    BOOLEAN_ROW("abstract", Abstract);
    ENUM_ROW("concurrency", Concurrency, PetalConcurrencyOf);
    STRING_ROW("exceptions", Exceptions);
    STRING_ROW("protocol", Protocol);
    STRING_ROW("space", Space);
    STRING_ROW("time_complexity", TimeComplexity);
    // The property has a name of its own here, while the base step for models reads
    // "exportControl"; both use the same converter.
    ENUM_ROW("opExportControl", ExportControl, PetalExportControlOf);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RParameter& o)
{
    CheckPetalTypeOf(node, o);
    std::string type = o.GetType();
    RClass* typeClass = o.GetTypeClass();
    ReadTypedReference(node, "type", type, typeClass);
    o.SetType(type);
    o.SetTypeClass(typeClass);
    STRING_ROW("initv", InitialValue);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RParameterized_Class&)
{
    // Both names pass because the utility's step below calls this one first with its own node.
    CheckPetalTypeName(node, PetalTypeName(TPetalType::Parameterized_Class),
        PetalTypeName(TPetalType::Parameterized_Class_Utility));
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RParameterized_Class_Utility& o)
{
    // The cast picks the base step, which accepts either name; the check after it then narrows the
    // node to the utility's own type. Without the cast this call would recurse into itself.
    ReadOwnProperties(node, static_cast<RParameterized_Class&>(o));
    CheckPetalTypeOf(node, o);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RPartition& o)
{
    CheckPetalTypeOf(node, o);
    // Here the class comes from the "quidu" following the string, through a plain quid lookup,
    // where an object's class goes through ResolveTypeQuidu.
    FOLLOWING_QUIDU_ROW("class", Class, RClass)
    BOOLEAN_ROW("creationObj", CreationObj);
    BOOLEAN_ROW("multi", Multi);
    ENUM_ROW("persistence", Persistence, PetalPersistenceOf);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RPetal& o)
{
    CheckPetalTypeOf(node, o);
    STRING_ROW("_written", Written);
    INTEGER_ROW("charSet", CharSet);
    INTEGER_ROW("version", Version);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RProcess& o)
{
    CheckPetalTypeOf(node, o);
    STRING_ROW("priority", Priority);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RProcessor& o)
{
    CheckPetalTypeOf(node, o);
    ENUM_ROW("scheduling", Scheduling, PetalSchedulingOf);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RRole& o)
{
    CheckPetalTypeOf(node, o);
    STRING_ROW("Constraints", Constraints);
    ENUM_ROW("Containment", Containment, PetalContainmentOf);
    // Read as value text, not through a string row like "Constraints", and stored as text without
    // being parsed into bounds.
    VALUE_ROW("client_cardinality", ClientCardinality);
    BOOLEAN_ROW("is_aggregate", IsAggregate);
    BOOLEAN_ROW("is_navigable", IsNavigable);
    BOOLEAN_ROW("is_principal", IsPrincipal);
    BOOLEAN_ROW("static", Static);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RRoleView& o)
{
    CheckPetalTypeOf(node, o);
    LOCATION_ROW("location", Location);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RSelfTransView& o)
{
    CheckPetalTypeOf(node, o);
    LOCATION_ROW("location", Location);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RSegLabel& o)
{
    CheckPetalTypeOf(node, o);
    INTEGER_ROW("anchor", Anchor);
    INTEGER_ROW("anchor_loc", AnchorLoc);
    BOOLEAN_ROW("hidden", Hidden);
    INTEGER_ROW("justify", Justify);
    STRING_ROW("label", Label);
    INTEGER_ROW("max_width", MaxWidth);
    INTEGER_ROW("nlines", NLines);
    INTEGER_ROW("orientation", Orientation);
    FLOAT_ROW("pctDist", PctDist);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RSelfMessView& o)
{
    CheckPetalTypeOf(node, o);
    TAG_ROW("Focus_Entry", FocusEntry, RFocus_Of_Control)
    TAG_ROW("Focus_Src", FocusSrc, RFocus_Of_Control)
    INTEGER_ROW("ordinal", Ordinal);
    LOCATION_ROW("origin", Origin);
    LOCATION_ROW("terminus", Terminus);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RSemantic_Info& o)
{
    CheckPetalTypeOf(node, o);
    STRING_ROW("PDL", PDL);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RSendEvent& o)
{
    CheckPetalTypeOf(node, o);
    STRING_ROW("parameters", Parameters);
    STRING_ROW("target", Target);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RState& o)
{
    CheckPetalTypeOf(node, o);
    ENUM_ROW("type", StateType, PetalStateTypeOf);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RState_Transition& o)
{
    CheckPetalTypeOf(node, o);
    STRING_ROW("condition", Condition);
    // A transition the state machine holds names both ends, one under its source names the
    // target; an end is written as a name followed by its quid, as the quid alone, or both.
    // It is told as not found only when none of the forms the file gives finds it.
    const auto end = [&](std::string_view name, std::string_view quidName) -> RPetalModel* {
        const bool byName = HasProperty(node, name, TPetalValueKind::String);
        const bool byQuid = HasProperty(node, quidName, TPetalValueKind::String);
        // The name's text is not used to find the end; the "quidu" after it is. An object that is
        // no model becomes null through the cast, which leaves the way open for the second form.
        RPetalModel* found
            = byName ? dynamic_cast<RPetalModel*>(ResolveFollowingQuidu(node, name, "quidu")) : nullptr;
        // The separate quid is a fallback only. If the name form already found a model, this one
        // is not looked up, even when it would lead to a different object.
        if (!found && byQuid)
            found = dynamic_cast<RPetalModel*>(ResolveQuidu(node, quidName));
        // The report comes once, after both forms were tried, and names the quid property when
        // there is one. With "supplier" failing and "supplier_quidu" succeeding nothing is
        // reported; with neither property present there is also no report, only null.
        if (!found && (byName || byQuid))
            ReportUnresolved(node, byQuid ? quidName : name);
        return found;
    };
    // Null covers both an absent end and one not found, and in either case the stored supplier
    // stays. The two ends are read independently, so a transition may get only one of them.
    if (RPetalModel* supplier = end("supplier", "supplier_quidu"))
        o.SetSupplier(supplier);
    if (RPetalModel* client = end("client", "client_quidu"))
        o.SetClient(client);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RSynchronizationView& o)
{
    CheckPetalTypeOf(node, o);
    // The number goes through SyncFlowDirectionOf before it is stored, so the field holds the
    // converted direction and not the raw integer.
    if (const auto direction = PetalIntegerOf(node, "sync_flow_direction"))
        o.SetSyncFlowDirection(SyncFlowDirectionOf(*direction));
    BOOLEAN_ROW("sync_is_horizontal", SyncIsHorizontal);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RSubSystem& o)
{
    CheckPetalTypeOf(node, o);
    BOOLEAN_ROW("is_unit", IsUnit);
    BOOLEAN_ROW("is_loaded", IsLoaded);
    STRING_ROW("file_name", FileName);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RTierView& o)
{
    CheckPetalTypeOf(node, o);
    BOOLEAN_ROW("hidden", Hidden);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RTransView& o)
{
    CheckPetalTypeOf(node, o);
    // Only a boolean "x_offset" applies here; a number under that name would be ignored by the
    // row.
    BOOLEAN_ROW("x_offset", XOffset);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RUseCase& o)
{
    CheckPetalTypeOf(node, o);
    BOOLEAN_ROW("abstract", Abstract);
    STRING_ROW("rank", Rank);
}

template <> void RPetalReader::ReadOwnProperties(NObject& node, RUses_Relationship& o)
{
    CheckPetalTypeOf(node, o);
    BOOLEAN_ROW("friend", Friend);
    VALUE_ROW("client_cardinality", ClientCardinality);
    VALUE_ROW("supplier_cardinality", SupplierCardinality);
}

void RPetalReader::ReadClassSteps(NObject& node, RPetalObject& object)
{
    // The steps of the table's classes the object is an instance of, in the table's order:
    // "Class" comes before every other kind of class, "LinkSelfView" before "LinkView".
    if (auto* cls = dynamic_cast<RClass*>(&object)) {
        // This block runs for whatever casts to RClass, so utilities and parameterized kinds that
        // derive from it get these rows without repeating them in their own steps.
        RClass& o = *cls;
        const auto& properties = node.GetProperties();
        // The loop goes by index because each "module" has to look at the property directly before
        // it, and because a class may list several modules.
        for (size_t i = 0; i < properties.size(); ++i) {
            if (properties[i]->GetName() != "module")
                continue;
            const NProperty* quid = i > 0 ? properties[i - 1].get() : nullptr;
            // Only a string "quid" immediately in front counts. For the sequence quid, module,
            // module the first module is resolved and the second is skipped without a report,
            // since its neighbour is another "module". A "module" at index 0 has no neighbour and
            // is skipped too.
            if (!quid || quid->GetName() != "quid" || ValueKindOf(*quid) != TPetalValueKind::String)
                continue;
            // The module is found by the quid's value; the text of the "module" property itself is
            // not read.
            if (auto* module = dynamic_cast<RModule*>(FindByQuid(StringOfProperty(node, *quid))))
                o.AddToModules(module);
            else
                ReportUnresolved(node, "module");
        }
        BOOLEAN_ROW("abstract", Abstract);
        VALUE_ROW("cardinality", Cardinality);
        ENUM_ROW("concurrency", Concurrency, PetalConcurrencyOf);
        // Classes use PetalClassPersistenceOf, while objects and partitions convert the same
        // property name with PetalPersistenceOf, so the two converters are not interchangeable.
        ENUM_ROW("persistence", Persistence, PetalClassPersistenceOf);
        STRING_ROW("language", Language);
        STRING_ROW("space", Space);
    }

    // The type value decides the static cast, so GetPetalType must agree with the object's real
    // class or the wrong setters would run on it. There is no default: a value without a case
    // reads nothing more.
    switch (object.GetPetalType()) {
// Each entry of the included list becomes one case; an entry with name LinkView and class
// RLinkView casts to RLinkView& and so picks that specialization at compile time. The base
// argument is not used here. A type added to the list gets its case without an edit to this
// switch.
#define PETAL_TYPE(name, cls, base)                                                                          \
    case TPetalType::name:                                                                                   \
        ReadOwnProperties(node, static_cast<cls&>(object));                                                  \
        break;
#include "addins/petal_import/petal/petal_types.def"
#undef PETAL_TYPE
    }
}

#undef STRING_ROW
#undef VALUE_ROW
#undef INTEGER_ROW
#undef FLOAT_ROW
#undef BOOLEAN_ROW
#undef LOCATION_ROW
#undef ENUM_ROW
#undef TAG_ROW
#undef FOLLOWING_QUIDU_ROW
#undef QUIDU_ROW

} // namespace ilvaset
