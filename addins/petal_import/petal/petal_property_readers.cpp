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
#define VALUE_ROW(name, field)                                                                               \
    if (const std::string* value = PetalValueTextOf(node, name))                                             \
    o.Set##field(*value)
#define INTEGER_ROW(name, field)                                                                             \
    if (const auto value = PetalIntegerOf(node, name))                                                       \
    o.Set##field(*value)
#define FLOAT_ROW(name, field)                                                                               \
    if (const auto value = PetalFloatOf(node, name))                                                         \
    o.Set##field(*value)
#define BOOLEAN_ROW(name, field)                                                                             \
    if (const auto value = PetalBooleanOf(node, name))                                                       \
    o.Set##field(*value)
#define LOCATION_ROW(name, field)                                                                            \
    if (const auto value = PetalLocationOf(node, name))                                                      \
    o.Set##field(*value)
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

void RPetalReader::ReadBaseSteps(NObject& node, RPetalObject& object)
{
    if (auto* identifier = dynamic_cast<RPetalIdentifier*>(&object))
        for (const std::string& name : node.GetNames())
            identifier->AddName(name);
    if (auto* model = dynamic_cast<RPetalModel*>(&object)) {
        RPetalModel& o = *model;
        STRING_ROW("documentation", Documentation);
        STRING_ROW("stereotype", Stereotype);
        INTEGER_ROW("uid", Uid);
        ENUM_ROW("exportControl", ExportControl, PetalExportControlOf);
    }
    if (auto* view = dynamic_cast<RPetalView*>(&object)) {
        RPetalView& o = *view;
        o.SetLineColor(PetalIntegerOf(node, "line_color").value_or(-1));
        o.SetFillColor(PetalIntegerOf(node, "fill_color").value_or(-1));
        TAG_ROW("Parent_View", ParentView, RPetalView)
        if (HasProperty(node, "quidu", TPetalValueKind::String)) {
            if (auto* target = dynamic_cast<RPetalModel*>(ResolveQuidu(node, "quidu")))
                o.SetModel(target);
            else
                ReportUnresolved(node, "quidu");
        }
    }
    if (auto* relationship = dynamic_cast<RPetalRelationship*>(&object)) {
        RPetalRelationship& o = *relationship;
        FOLLOWING_QUIDU_ROW("supplier", Supplier, RPetalModel)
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
        BOOLEAN_ROW("autoResize", AutoResize);
        ENUM_ROW("icon_style", IconStyle, PetalIconStyleOf);
        LOCATION_ROW("location", Location);
        INTEGER_ROW("width", Width);
        INTEGER_ROW("height", Height);
    }
    if (auto* edgeView = dynamic_cast<RPetalEdgeView*>(&object)) {
        RPetalEdgeView& o = *edgeView;
        TAG_ROW("client", Client, RPetalView)
        TAG_ROW("supplier", Supplier, RPetalView)
        if (const auto style = PetalIntegerOf(node, "line_style"))
            o.SetLineStyle(PetalLineStyleOf(*style));
        BOOLEAN_ROW("stereotype", StereotypeShown);
        LOCATION_ROW("origin_attachment", OriginAttachment);
        LOCATION_ROW("terminal_attachment", TerminalAttachment);
        if (const NList* vertices = PetalListOf(node, "vertices"))
            for (int i = 0; i < vertices->Count(); ++i) {
                const NNode* item = vertices->GetItem(i);
                if (!item->GetChild() || item->GetChild()->GetKind() != TPetalValueKind::Location)
                    throw EInvalidPropertyStruct(FormatMsg(
                        TIlvasetMessage::ERR_INVALID_PROPERTY_STRUCT, { node.GetTypeName(), "vertices" }));
                const auto* location = static_cast<const NLocation*>(
                    static_cast<const NLiteral*>(item->GetChild())->GetChild());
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
    const std::string* own = PetalStringOf(node, name);
    if (!own)
        return;
    if (RPetalObject* found = ResolveTypeQuidu(node, name, "quidu")) {
        auto* cls = dynamic_cast<RClass*>(found);
        if (!cls)
            throw EInvalidPropertyType(
                FormatMsg(TIlvasetMessage::ERR_INALID_TYPE, { node.GetTypeName(), name, "Class" }));
        typeClass = cls;
        text = cls->GetName();
    } else {
        typeClass = nullptr;
        text = *own;
    }
}

void RPetalReader::ReadClassSteps(NObject& node, RPetalObject& object)
{
    // The steps of the table's classes the object is an instance of, in the table's order:
    // "Class" comes before every other kind of class, "LinkSelfView" before "LinkView".
    if (auto* cls = dynamic_cast<RClass*>(&object)) {
        RClass& o = *cls;
        const auto& properties = node.GetProperties();
        for (size_t i = 0; i < properties.size(); ++i) {
            if (properties[i]->GetName() != "module")
                continue;
            const NProperty* quid = i > 0 ? properties[i - 1].get() : nullptr;
            if (!quid || quid->GetName() != "quid" || ValueKindOf(*quid) != TPetalValueKind::String)
                continue;
            if (auto* module = dynamic_cast<RModule*>(FindByQuid(StringOfProperty(node, *quid))))
                o.AddToModules(module);
            else
                ReportUnresolved(node, "module");
        }
        BOOLEAN_ROW("abstract", Abstract);
        VALUE_ROW("cardinality", Cardinality);
        ENUM_ROW("concurrency", Concurrency, PetalConcurrencyOf);
        ENUM_ROW("persistence", Persistence, PetalClassPersistenceOf);
        STRING_ROW("language", Language);
        STRING_ROW("space", Space);
    }

    switch (object.GetPetalType()) {
    case TPetalType::ActionTime: {
        CheckPetalTypeName(node, "ActionTime");
        auto& o = static_cast<RActionTime&>(object);
        STRING_ROW("condition", Condition);
        ENUM_ROW("when", When, PetalActionWhenOf);
        break;
    }
    case TPetalType::ActivityStateView: {
        CheckPetalTypeName(node, "ActivityStateView");
        auto& o = static_cast<RActivityStateView&>(object);
        INTEGER_ROW("annotation", Annotation);
        break;
    }
    case TPetalType::ClassInstanceView: {
        CheckPetalTypeName(node, "ClassInstanceView");
        auto& o = static_cast<RClassInstanceView&>(object);
        INTEGER_ROW("annotation", Annotation);
        STRING_ROW("icon", Icon);
        break;
    }
    case TPetalType::DeviceView: {
        CheckPetalTypeName(node, "DeviceView");
        auto& o = static_cast<RDeviceView&>(object);
        INTEGER_ROW("annotation", Annotation);
        break;
    }
    case TPetalType::ProcessorView: {
        CheckPetalTypeName(node, "ProcessorView");
        auto& o = static_cast<RProcessorView&>(object);
        INTEGER_ROW("annotation", Annotation);
        break;
    }
    case TPetalType::Association: {
        CheckPetalTypeName(node, "Association");
        auto& o = static_cast<RAssociation&>(object);
        STRING_ROW("Constraints", Constraints);
        BOOLEAN_ROW("derived", Derived);
        if (HasProperty(node, "AssociationClass", TPetalValueKind::String)) {
            if (auto* target = dynamic_cast<RClass*>(ResolveStringByPath(o, node, "AssociationClass")))
                o.SetAssociationClass(target);
            else
                ReportUnresolved(node, "AssociationClass");
        }
        break;
    }
    case TPetalType::AssociationViewNew: {
        CheckPetalTypeName(node, "AssociationViewNew");
        auto& o = static_cast<RAssociationViewNew&>(object);
        LOCATION_ROW("location", Location);
        break;
    }
    case TPetalType::Attribute: {
        CheckPetalTypeName(node, "Attribute");
        auto& o = static_cast<RAttribute&>(object);
        STRING_ROW("name", Name);
        STRING_ROW("tool", Tool);
        STRING_ROW("value", Value);
        break;
    }
    case TPetalType::CategoryView: {
        CheckPetalTypeName(node, "CategoryView");
        auto& o = static_cast<RCategoryView&>(object);
        STRING_ROW("icon", Icon);
        break;
    }
    case TPetalType::InterfaceView: {
        CheckPetalTypeName(node, "InterfaceView");
        auto& o = static_cast<RInterfaceView&>(object);
        STRING_ROW("icon", Icon);
        break;
    }
    case TPetalType::ModView: {
        CheckPetalTypeName(node, "ModView");
        auto& o = static_cast<RModView&>(object);
        STRING_ROW("icon", Icon);
        break;
    }
    case TPetalType::UseCaseView: {
        CheckPetalTypeName(node, "UseCaseView");
        auto& o = static_cast<RUseCaseView&>(object);
        STRING_ROW("icon", Icon);
        break;
    }
    case TPetalType::Class_Category: {
        CheckPetalTypeName(node, "Class_Category");
        auto& o = static_cast<RClass_Category&>(object);
        BOOLEAN_ROW("global", Global);
        FOLLOWING_QUIDU_ROW("subsystem", Subsystem, RSubSystem)
        BOOLEAN_ROW("is_unit", IsUnit);
        BOOLEAN_ROW("is_loaded", IsLoaded);
        STRING_ROW("file_name", FileName);
        break;
    }
    case TPetalType::ClassAttribute: {
        CheckPetalTypeName(node, "ClassAttribute");
        auto& o = static_cast<RClassAttribute&>(object);
        const std::string* containment = PetalStringOf(node, "Containment");
        o.SetContainment(containment ? PetalContainmentOf(*containment) : PetalContainment::Unspecified);
        BOOLEAN_ROW("derived", Derived);
        STRING_ROW("initv", InitialValue);
        BOOLEAN_ROW("static", Static);
        std::string type = o.GetType();
        RClass* typeClass = o.GetTypeClass();
        ReadTypedReference(node, "type", type, typeClass);
        o.SetType(type);
        o.SetTypeClass(typeClass);
        break;
    }
    case TPetalType::ClassView: {
        CheckPetalTypeName(node, "ClassView");
        auto& o = static_cast<RClassView&>(object);
        BOOLEAN_ROW("IncludeAttribute", IncludeAttribute);
        BOOLEAN_ROW("IncludeOperation", IncludeOperation);
        BOOLEAN_ROW("ShowCompartmentStereotypes", ShowCompartmentStereotypes);
        BOOLEAN_ROW("ShowOperationSignature", ShowOperationSignature);
        INTEGER_ROW("annotation", Annotation);
        STRING_ROW("icon", Icon);
        BOOLEAN_ROW("SuppressAttribute", SuppressAttribute);
        BOOLEAN_ROW("SuppressOperation", SuppressOperation);
        break;
    }
    case TPetalType::Compartment: {
        CheckPetalTypeName(node, "Compartment");
        auto& o = static_cast<RCompartment&>(object);
        INTEGER_ROW("anchor", Anchor);
        INTEGER_ROW("justify", Justify);
        INTEGER_ROW("max_width", MaxWidth);
        INTEGER_ROW("nlines", NLines);
        break;
    }
    case TPetalType::Connection_Relationship: {
        CheckPetalTypeName(node, "Connection_Relationship");
        auto& o = static_cast<RConnection_Relationship&>(object);
        BOOLEAN_ROW("supplier_is_device", SupplierIsDevice);
        STRING_ROW("characteristics", Characteristics);
        break;
    }
    case TPetalType::DataFlowView: {
        CheckPetalTypeName(node, "DataFlowView");
        auto& o = static_cast<RDataFlowView&>(object);
        if (const auto dir = PetalIntegerOf(node, "dir"))
            o.SetReversed(IsMinusOne(*dir));
        INTEGER_ROW("height", Height);
        break;
    }
    case TPetalType::defaults: {
        CheckPetalTypeName(node, "defaults");
        auto& o = static_cast<RDefaults&>(object);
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
        break;
    }
    case TPetalType::Design: {
        CheckPetalTypeName(node, "Design");
        auto& o = static_cast<RDesign&>(object);
        BOOLEAN_ROW("is_loaded", IsLoaded);
        BOOLEAN_ROW("is_unit", IsUnit);
        break;
    }
    case TPetalType::Event: {
        CheckPetalTypeName(node, "Event");
        auto& o = static_cast<REvent&>(object);
        STRING_ROW("parameters", Parameters);
        break;
    }
    case TPetalType::external_doc: {
        CheckPetalTypeName(node, "external_doc");
        auto& o = static_cast<RExternal_doc&>(object);
        STRING_ROW("external_doc_path", Path);
        STRING_ROW("external_doc_url", Url);
        break;
    }
    case TPetalType::Focus_Of_Control: {
        CheckPetalTypeName(node, "Focus_Of_Control");
        auto& o = static_cast<RFocus_Of_Control&>(object);
        BOOLEAN_ROW("Nested", Nested);
        INTEGER_ROW("y_coord", YCoord);
        TAG_ROW("InterObjView", InterObjView, RInterObjView)
        break;
    }
    case TPetalType::Font: {
        CheckPetalTypeName(node, "Font");
        auto& o = static_cast<RFont&>(object);
        BOOLEAN_ROW("bold", Bold);
        INTEGER_ROW("charSet", CharSet);
        INTEGER_ROW("color", Color);
        BOOLEAN_ROW("default_color", DefaultColor);
        STRING_ROW("face", Face);
        BOOLEAN_ROW("italics", Italics);
        INTEGER_ROW("size", Size);
        BOOLEAN_ROW("strike", Strike);
        BOOLEAN_ROW("underline", Underline);
        break;
    }
    case TPetalType::Inheritance_Relationship: {
        CheckPetalTypeName(node, "Inheritance_Relationship");
        auto& o = static_cast<RInheritance_Relationship&>(object);
        BOOLEAN_ROW("friend", Friend);
        BOOLEAN_ROW("virtual", Virtual);
        break;
    }
    case TPetalType::InheritView: {
        CheckPetalTypeName(node, "InheritView");
        auto& o = static_cast<RInheritView&>(object);
        TAG_ROW("drawSupplier", DrawSupplier, RInheritTreeView)
        break;
    }
    case TPetalType::InteractionDiagram: {
        CheckPetalTypeName(node, "InteractionDiagram");
        auto& o = static_cast<RInteractionDiagram&>(object);
        TAG_ROW("mechanism_ref", Mechanism, RMechanism)
        break;
    }
    case TPetalType::ObjectDiagram: {
        CheckPetalTypeName(node, "ObjectDiagram");
        auto& o = static_cast<RObjectDiagram&>(object);
        TAG_ROW("mechanism_ref", Mechanism, RMechanism)
        break;
    }
    case TPetalType::InterMessView: {
        CheckPetalTypeName(node, "InterMessView");
        auto& o = static_cast<RInterMessView&>(object);
        LOCATION_ROW("location", Location);
        INTEGER_ROW("ordinal", Ordinal);
        LOCATION_ROW("origin", Origin);
        LOCATION_ROW("terminus", Terminus);
        TAG_ROW("Focus_Entry", FocusEntry, RFocus_Of_Control)
        TAG_ROW("Focus_Src", FocusSrc, RFocus_Of_Control)
        break;
    }
    case TPetalType::InterObjView: {
        CheckPetalTypeName(node, "InterObjView");
        auto& o = static_cast<RInterObjView&>(object);
        INTEGER_ROW("annotation", Annotation);
        STRING_ROW("icon", Icon);
        INTEGER_ROW("icon_height", IconHeight);
        INTEGER_ROW("icon_width", IconWidth);
        INTEGER_ROW("icon_y_offset", IconYOffset);
        break;
    }
    case TPetalType::ItemLabel: {
        CheckPetalTypeName(node, "ItemLabel");
        auto& o = static_cast<RItemLabel&>(object);
        INTEGER_ROW("anchor", Anchor);
        INTEGER_ROW("anchor_loc", AnchorLoc);
        BOOLEAN_ROW("hidden", Hidden);
        INTEGER_ROW("justify", Justify);
        STRING_ROW("label", Label);
        INTEGER_ROW("max_width", MaxWidth);
        INTEGER_ROW("nlines", NLines);
        break;
    }
    case TPetalType::Label: {
        CheckPetalTypeName(node, "Label");
        auto& o = static_cast<RLabel&>(object);
        STRING_ROW("label", Label);
        INTEGER_ROW("max_width", MaxWidth);
        INTEGER_ROW("nlines", NLines);
        break;
    }
    case TPetalType::Link: {
        CheckPetalTypeName(node, "Link");
        auto& o = static_cast<RLink&>(object);
        ENUM_ROW("client_containment", ClientContainment, PetalContainmentOf);
        ENUM_ROW("client_visibility", ClientVisibility, PetalLinkVisibilityOf);
        ENUM_ROW("supplier_containment", SupplierContainment, PetalContainmentOf);
        ENUM_ROW("supplier_visibility", SupplierVisibility, PetalLinkVisibilityOf);
        break;
    }
    case TPetalType::LinkSelfView: {
        CheckPetalTypeName(node, "LinkSelfView");
        auto& o = static_cast<RLinkSelfView&>(object);
        LOCATION_ROW("location", Location);
        CheckPetalTypeName(node, "LinkView", "LinkSelfView");
        break;
    }
    case TPetalType::LinkView:
        CheckPetalTypeName(node, "LinkView", "LinkSelfView");
        break;
    case TPetalType::Message: {
        CheckPetalTypeName(node, "Message");
        auto& o = static_cast<RMessage&>(object);
        FOLLOWING_QUIDU_ROW("Operation", Operation, ROperation)
        BOOLEAN_ROW("creation", Creation);
        ENUM_ROW("dir", Direction, PetalMessageDirectionOf);
        ENUM_ROW("frequency", Frequency, PetalMessageFrequencyOf);
        INTEGER_ROW("ordinal", Ordinal);
        ENUM_ROW("synchronization", Synchronization, PetalSynchronizationOf);
        break;
    }
    case TPetalType::MessView: {
        CheckPetalTypeName(node, "MessView");
        auto& o = static_cast<RMessView&>(object);
        // Every "DataFlowView" of the object, the last property of the file included.
        for (const auto& property : node.GetProperties()) {
            if (property->GetName() != "DataFlowView" || ValueKindOf(*property) != TPetalValueKind::Tag)
                continue;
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
        break;
    }
    case TPetalType::module: {
        CheckPetalTypeName(node, "module");
        auto& o = static_cast<RModule&>(object);
        STRING_ROW("declarations", Declarations);
        STRING_ROW("language", Language);
        break;
    }
    case TPetalType::Module_Visibility_Relationship: {
        CheckPetalTypeName(node, "Module_Visibility_Relationship");
        auto& o = static_cast<RModule_Visibility_Relationship&>(object);
        BOOLEAN_ROW("supplier_is_spec", SupplierIsSpec);
        BOOLEAN_ROW("supplier_is_subsystem", SupplierIsSubsystem);
        break;
    }
    case TPetalType::Object: {
        CheckPetalTypeName(node, "Object");
        auto& o = static_cast<RObject&>(object);
        if (HasProperty(node, "class", TPetalValueKind::String)) {
            if (auto* target = dynamic_cast<RClass*>(ResolveTypeQuidu(node, "class", "quidu")))
                o.SetClass(target);
            else
                ReportUnresolved(node, "class");
        }
        BOOLEAN_ROW("creationObj", CreationObj);
        BOOLEAN_ROW("multi", Multi);
        ENUM_ROW("persistence", Persistence, PetalPersistenceOf);
        break;
    }
    case TPetalType::ObjectView: {
        CheckPetalTypeName(node, "ObjectView");
        auto& o = static_cast<RObjectView&>(object);
        INTEGER_ROW("annotation", Annotation);
        STRING_ROW("icon", Icon);
        INTEGER_ROW("subobjects", Subobjects);
        FLOAT_ROW("x_offset", XOffset);
        FLOAT_ROW("y_offset", YOffset);
        break;
    }
    case TPetalType::Operation: {
        CheckPetalTypeName(node, "Operation");
        auto& o = static_cast<ROperation&>(object);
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
        ENUM_ROW("opExportControl", ExportControl, PetalExportControlOf);
        break;
    }
    case TPetalType::Parameter: {
        CheckPetalTypeName(node, "Parameter");
        auto& o = static_cast<RParameter&>(object);
        std::string type = o.GetType();
        RClass* typeClass = o.GetTypeClass();
        ReadTypedReference(node, "type", type, typeClass);
        o.SetType(type);
        o.SetTypeClass(typeClass);
        STRING_ROW("initv", InitialValue);
        break;
    }
    case TPetalType::Parameterized_Class:
        CheckPetalTypeName(node, "Parameterized_Class", "Parameterized_Class_Utility");
        break;
    case TPetalType::Parameterized_Class_Utility:
        CheckPetalTypeName(node, "Parameterized_Class", "Parameterized_Class_Utility");
        CheckPetalTypeName(node, "Parameterized_Class_Utility");
        break;
    case TPetalType::Partition: {
        CheckPetalTypeName(node, "Partition");
        auto& o = static_cast<RPartition&>(object);
        FOLLOWING_QUIDU_ROW("class", Class, RClass)
        BOOLEAN_ROW("creationObj", CreationObj);
        BOOLEAN_ROW("multi", Multi);
        ENUM_ROW("persistence", Persistence, PetalPersistenceOf);
        break;
    }
    case TPetalType::Petal: {
        CheckPetalTypeName(node, "Petal");
        auto& o = static_cast<RPetal&>(object);
        STRING_ROW("_written", Written);
        INTEGER_ROW("charSet", CharSet);
        INTEGER_ROW("version", Version);
        break;
    }
    case TPetalType::Process: {
        CheckPetalTypeName(node, "Process");
        auto& o = static_cast<RProcess&>(object);
        STRING_ROW("priority", Priority);
        break;
    }
    case TPetalType::Processor: {
        CheckPetalTypeName(node, "Processor");
        auto& o = static_cast<RProcessor&>(object);
        ENUM_ROW("scheduling", Scheduling, PetalSchedulingOf);
        break;
    }
    case TPetalType::Role: {
        CheckPetalTypeName(node, "Role");
        auto& o = static_cast<RRole&>(object);
        STRING_ROW("Constraints", Constraints);
        ENUM_ROW("Containment", Containment, PetalContainmentOf);
        VALUE_ROW("client_cardinality", ClientCardinality);
        BOOLEAN_ROW("is_aggregate", IsAggregate);
        BOOLEAN_ROW("is_navigable", IsNavigable);
        BOOLEAN_ROW("is_principal", IsPrincipal);
        BOOLEAN_ROW("static", Static);
        break;
    }
    case TPetalType::RoleView: {
        CheckPetalTypeName(node, "RoleView");
        auto& o = static_cast<RRoleView&>(object);
        LOCATION_ROW("location", Location);
        break;
    }
    case TPetalType::SelfTransView: {
        CheckPetalTypeName(node, "SelfTransView");
        auto& o = static_cast<RSelfTransView&>(object);
        LOCATION_ROW("location", Location);
        break;
    }
    case TPetalType::SegLabel: {
        CheckPetalTypeName(node, "SegLabel");
        auto& o = static_cast<RSegLabel&>(object);
        INTEGER_ROW("anchor", Anchor);
        INTEGER_ROW("anchor_loc", AnchorLoc);
        BOOLEAN_ROW("hidden", Hidden);
        INTEGER_ROW("justify", Justify);
        STRING_ROW("label", Label);
        INTEGER_ROW("max_width", MaxWidth);
        INTEGER_ROW("nlines", NLines);
        INTEGER_ROW("orientation", Orientation);
        FLOAT_ROW("pctDist", PctDist);
        break;
    }
    case TPetalType::SelfMessView: {
        CheckPetalTypeName(node, "SelfMessView");
        auto& o = static_cast<RSelfMessView&>(object);
        TAG_ROW("Focus_Entry", FocusEntry, RFocus_Of_Control)
        TAG_ROW("Focus_Src", FocusSrc, RFocus_Of_Control)
        INTEGER_ROW("ordinal", Ordinal);
        LOCATION_ROW("origin", Origin);
        LOCATION_ROW("terminus", Terminus);
        break;
    }
    case TPetalType::Semantic_Info: {
        CheckPetalTypeName(node, "Semantic_Info");
        auto& o = static_cast<RSemantic_Info&>(object);
        STRING_ROW("PDL", PDL);
        break;
    }
    case TPetalType::sendEvent: {
        CheckPetalTypeName(node, "sendEvent");
        auto& o = static_cast<RSendEvent&>(object);
        STRING_ROW("parameters", Parameters);
        STRING_ROW("target", Target);
        break;
    }
    case TPetalType::State: {
        CheckPetalTypeName(node, "State");
        auto& o = static_cast<RState&>(object);
        ENUM_ROW("type", StateType, PetalStateTypeOf);
        break;
    }
    case TPetalType::State_Transition: {
        CheckPetalTypeName(node, "State_Transition");
        auto& o = static_cast<RState_Transition&>(object);
        STRING_ROW("condition", Condition);
        // A transition the state machine holds names both ends; either is written as a name
        // followed by its quid, or as the quid alone.
        FOLLOWING_QUIDU_ROW("client", Client, RPetalModel)
        if (!o.GetClient()) {
            QUIDU_ROW("client_quidu", Client, RPetalModel)
        }
        if (!o.GetSupplier()) {
            QUIDU_ROW("supplier_quidu", Supplier, RPetalModel)
        }
        break;
    }
    case TPetalType::SynchronizationView: {
        CheckPetalTypeName(node, "SynchronizationView");
        auto& o = static_cast<RSynchronizationView&>(object);
        if (const auto direction = PetalIntegerOf(node, "sync_flow_direction"))
            o.SetSyncFlowDirection(SyncFlowDirectionOf(*direction));
        BOOLEAN_ROW("sync_is_horizontal", SyncIsHorizontal);
        break;
    }
    case TPetalType::SubSystem: {
        CheckPetalTypeName(node, "SubSystem");
        auto& o = static_cast<RSubSystem&>(object);
        BOOLEAN_ROW("is_unit", IsUnit);
        BOOLEAN_ROW("is_loaded", IsLoaded);
        STRING_ROW("file_name", FileName);
        break;
    }
    case TPetalType::TierView: {
        CheckPetalTypeName(node, "TierView");
        auto& o = static_cast<RTierView&>(object);
        BOOLEAN_ROW("hidden", Hidden);
        break;
    }
    case TPetalType::TransView: {
        CheckPetalTypeName(node, "TransView");
        auto& o = static_cast<RTransView&>(object);
        BOOLEAN_ROW("x_offset", XOffset);
        break;
    }
    case TPetalType::UseCase: {
        CheckPetalTypeName(node, "UseCase");
        auto& o = static_cast<RUseCase&>(object);
        BOOLEAN_ROW("abstract", Abstract);
        STRING_ROW("rank", Rank);
        break;
    }
    case TPetalType::Uses_Relationship: {
        CheckPetalTypeName(node, "Uses_Relationship");
        auto& o = static_cast<RUses_Relationship&>(object);
        BOOLEAN_ROW("friend", Friend);
        VALUE_ROW("client_cardinality", ClientCardinality);
        VALUE_ROW("supplier_cardinality", SupplierCardinality);
        break;
    }
    case TPetalType::Class:
        break; // its step checks nothing
    default:
        // The classes that read nothing beyond their type name.
        CheckPetalTypeName(node, PetalTypeName(object.GetPetalType()));
        break;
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
