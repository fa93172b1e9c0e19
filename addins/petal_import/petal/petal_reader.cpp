/*
 * Builds the document's object tree from a parsed syntax tree in two passes. The first walks the
 * containment rules, creates the objects and registers them by quid and tag; the second fills
 * their properties, when a reference can find its target wherever it stands in the file. Objects
 * keep a link to their syntax node from the first pass to the second, and the links are cut before
 * the tree is freed. A failure inside one object is reported with its position and reading goes
 * on, while a failure of the whole read makes Read return false.
 */
#include "addins/petal_import/petal/petal_reader.h"

#include "addins/petal_import/messages/ilvaset_messages.h"
#include "addins/petal_import/petal/petal_exceptions.h"
#include "addins/petal_import/petal/petal_property_values.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <type_traits>

namespace ilvaset {

namespace {

// Prefers the program's own message; an exception from another source, such as the standard
// library, falls back to what().
std::string MessageOf(const std::exception& error)
{
    if (const auto* exception = dynamic_cast<const Exception*>(&error))
        return exception->Message();
    return error.what();
}

// These words go into error messages. Float is called "Real" there, and a kind without a word,
// such as None, gives an empty string.
const char* KindWord(TPetalValueKind kind)
{
    switch (kind) {
    case TPetalValueKind::Integer:
        return "Integer";
    case TPetalValueKind::Float:
        return "Real";
    case TPetalValueKind::Boolean:
        return "Boolean";
    case TPetalValueKind::String:
        return "String";
    case TPetalValueKind::Value:
        return "Value";
    case TPetalValueKind::Location:
        return "Location";
    case TPetalValueKind::Object:
        return "Object";
    case TPetalValueKind::List:
        return "List";
    case TPetalValueKind::Tag:
        return "Tag";
    default:
        return "";
    }
}

// The property must be of a literal kind. An object or a list has no NLiteral at this place, so
// the cast would be wrong for it.
const NLiteralChild* LiteralChildOf(const NProperty& property)
{
    return static_cast<const NLiteral*>(property.GetValue()->GetChild())->GetChild();
}

// The throwing counterpart of FindProperty. A property of the right name but another kind counts
// as missing, and the message names the kind that was wanted.
const NProperty& Required(const NObject& node, std::string_view name, TPetalValueKind kind)
{
    const NProperty* property = RPetalReader::FindProperty(node, name, kind);
    if (!property)
        throw EPropertyNotFound(
            FormatMsg(TIlvasetMessage::ERR_PROPERTY_NOT_FOUND, { node.GetTypeName(), name, KindWord(kind) }));
    return *property;
}

} // namespace

// Both callbacks capture this reader's address, so the reader has to stay in place while the
// builder can call them.
RPetalReader::RPetalReader(RPetalDocument& document)
    : FDocument(document)
{
    FBuilder.OnError = [this](RPetalASTBuilder&, const std::string& message) { DoError(message); };
    FBuilder.OnProgress = [this](RPetalASTBuilder&, int32_t position, int32_t maximum,
                              const std::string& message) { DoProgress(position, maximum, message); };
}

// The body runs before the builder member is destroyed, so the links go while the nodes still
// exist. The document must outlive the reader, since it is used here once more.
RPetalReader::~RPetalReader()
{
    UnbindNodes(FDocument.GetPetal());
    UnbindNodes(FDocument.GetDesign());
}

// The syntax tree ends with the reader: no object keeps a link into it.
void RPetalReader::UnbindNodes(RPetalObject* object)
{
    if (!object)
        return;
    object->SetNode(nullptr);
    for (RPetalObject* child : object->Children())
        UnbindNodes(child);
}

// The links are cut before the release begins, so outside code run through step finds no object
// that points to a freed node. FindProperty results and texts taken from the tree must not be used
// after this call.
void RPetalReader::ReleaseSyntaxTree(const std::function<void()>& step)
{
    UnbindNodes(FDocument.GetPetal());
    UnbindNodes(FDocument.GetDesign());
    FBuilder.ReleaseInSteps(256, step);
}

// Progress and errors are dropped when no handler is set.
void RPetalReader::DoProgress(int32_t position, int32_t maximum, const std::string& message)
{
    if (OnProgress)
        OnProgress(*this, position, maximum, message);
}

void RPetalReader::DoError(const std::string& message)
{
    if (OnError)
        OnError(*this, message);
}

// The builder turns the node's position into line and column, which are then wrapped around the
// message.
void RPetalReader::ReportAt(const NObject& node, const std::string& message)
{
    const auto [line, column] = FBuilder.LineColumnOf(node.GetPos());
    DoError(FormatMsg(TIlvasetMessage::TXT_PETAL_POSITION, { message, line, column }));
}

// The build is handed over as a function so that Read can clear the old state first and catch what
// the builder throws.
bool RPetalReader::ReadPetalFile(const std::filesystem::path& fileName)
{
    return Read([&] { return FBuilder.BuildSyntaxTree(fileName); });
}

// The text is moved out when the function runs, which is sound because Read calls it at most once
// and before returning.
bool RPetalReader::ReadPetalText(std::string text)
{
    return Read([&] { return FBuilder.BuildSyntaxTreeFromText(std::move(text)); });
}

// Returns true even if single objects failed, since those failures are reported and caught further
// down. When an exception gets as far as this method, the document keeps what had been created up
// to then.
bool RPetalReader::Read(const std::function<bool()>& build)
{
    // The registries and indexes hold plain pointers to the document's objects, so they have to be
    // emptied together with it; an old entry would otherwise point to a destroyed object.
    FDocument.Clear();
    FQuidRegistry.clear();
    FViewRegistry.clear();
    FMechanismRegistry.clear();
    FQuidIndex.clear();
    FViewIndex.clear();
    FMechanismIndex.clear();
    try {
        if (!build())
            return false;
        // The total is known only after the build, and both passes measure their progress against
        // it.
        FObjectTotal = FBuilder.GetObjectCount();
        FObjectCount = 0;
        // Not every object has a quid, so this is a generous estimate that spares the index from
        // rehashing while it fills.
        FQuidIndex.reserve(static_cast<size_t>(FObjectTotal));
        CreateObjectTree();
        // The second pass counts from the start again. With 500 objects the position runs up to
        // 500 twice, against the same maximum.
        FObjectCount = 0;
        ReadAllProperties();
        return true;
    } catch (const std::exception& error) {
        DoError(MessageOf(error));
        return false;
    }
}

// --- Pass 1 ---------------------------------------------------------------------------------

void RPetalReader::CreateObjectTree()
{
    // Both parts are created from scratch here, so Read must have cleared the document beforehand.
    PETAL_ASSERT(!FDocument.GetPetal() && !FDocument.GetDesign(), "the document is not empty");
    NObject* header = FBuilder.GetHeader().GetObject();
    NObject* design = FBuilder.GetDesign().GetObject();
    PETAL_ASSERT(header && design, "the syntax tree lacks a part");
    // The two roots are created here without the factory, so their nodes are bound by hand;
    // ReadObjectTree requires a node on every object it visits.
    FDocument.SetPetal(std::make_unique<RPetal>());
    FDocument.GetPetal()->SetNode(header);
    CreateChildren(*header, *FDocument.GetPetal());
    // A controlled unit's own file (a package where the design belongs) holds no design: the
    // document stays without one, which the conversion refuses as empty.
    if (design->GetTypeName() != "Design")
        return;
    FDocument.SetDesign(std::make_unique<RDesign>());
    FDocument.GetDesign()->SetNode(design);
    CreateChildren(*design, *FDocument.GetDesign());
}

// Recursion of the first pass: the rows run from here create the child objects and call this
// method again for each of them. An object is counted before its rows run, so a failing one still
// moves the progress on.
void RPetalReader::CreateChildren(NObject& node, RPetalObject& object)
{
    ++FObjectCount;
    DoProgress(FObjectCount, FObjectTotal, Msg(TIlvasetMessage::MSG_MAKE_NODE));
    // An exception ends the remaining rows of this object but not those of its parent. If a plain
    // list row fails to create its third item, the items after it and the later rows of the same
    // object are skipped, while the object's siblings are still processed.
    try {
        CreateBaseSteps(node, object);
        CreateTypeStep(node, object);
    } catch (const std::exception& error) {
        ReportAt(node, MessageOf(error));
    }
}

// Visits the objects of the list in list order. A missing list means no calls, items that are not
// objects are passed over silently, and of several lists under one name only the one FindProperty
// picks is visited.
template <class Each>
void RPetalReader::ForEachListObject(const NObject& node, std::string_view name, Each each)
{
    if (NList* list = PetalListOf(node, name))
        for (int i = 0; i < list->Count(); ++i)
            if (NObject* item = PetalItemObject(list->GetItem(i)))
                each(*item);
}

// One object of a by-type row: a failure (a type outside the table, a kind the slot does not
// take) is reported for that object alone, and its siblings and the parent's later rows go on.
template <class Make> void RPetalReader::Isolated(NObject& item, Make make)
{
    // CreateChildren already catches failures in the rows below the item, so what is caught here
    // comes mainly from choosing its class or creating it.
    try {
        make();
    } catch (const std::exception& error) {
        ReportAt(item, MessageOf(error));
    }
}

// The program has no element for the tie between an instantiated class and its template: each
// one is told where it stands rather than dropped unseen.
void RPetalReader::ReportInstantiations(const NObject& node)
{
    // The properties CreateBaseSteps turns into children of a class. Objects in them are dealt
    // with by their own rows, so the search below covers the remaining properties.
    static constexpr std::string_view kRows[] = { "class_attributes", "operations", "realized_interfaces",
        "superclasses", "statemachine", "used_nodes", "nestedClasses" };
    // Taken from the node because RegisterIdentifier, which puts the name on the object, runs
    // later in CreateBaseSteps.
    const std::string owner = node.NameCount() > 0 ? node.GetName(0) : std::string();
    const auto report = [&](const NObject* item) {
        if (item && item->GetTypeName() == "Instantiation_Relationship")
            ReportAt(*item, FormatMsg(TIlvasetMessage::ERR_INSTANTIATION_NOT_SUPPORT, { owner }));
    };
    // Properties are stored with the last written first, so walking backwards gives the reports in
    // file order.
    for (auto it = node.GetProperties().rbegin(); it != node.GetProperties().rend(); ++it) {
        const NProperty& property = **it;
        if (std::find(std::begin(kRows), std::end(kRows), property.GetName()) != std::end(kRows))
            continue;
        // The relationship may be the value itself or one item of a list. PetalItemObject gives
        // null for other items, which report ignores.
        if (ValueKindOf(property) == TPetalValueKind::Object)
            report(static_cast<const NObject*>(property.GetValue()->GetChild()));
        else if (const NList* list = ValueKindOf(property) == TPetalValueKind::List
                ? static_cast<const NList*>(property.GetValue()->GetChild())
                : nullptr)
            for (int i = 0; i < list->Count(); ++i)
                report(PetalItemObject(list->GetItem(i)));
    }
}

// Makes the object findable for the second pass. An object without a quid gets its name but enters
// neither the registry nor the index, so it can be reached by path only.
void RPetalReader::RegisterIdentifier(NObject& node, RPetalIdentifier& identifier)
{
    // An object written without a name gets an empty one.
    identifier.SetName(node.NameCount() > 0 ? node.GetName(0) : std::string());
    if (const std::string* quid = PetalStringOf(node, "quid")) {
        identifier.SetQuid(*quid);
        FQuidRegistry.push_back(&identifier);
        // emplace keeps the first entry. If two objects carry the same quid, FQuidIndex leads to
        // the one registered first, while FQuidRegistry holds both.
        FQuidIndex.emplace(*quid, &identifier);
    }
}

// Rows of the containment rules: a property's objects into a slot of `o`, named by its member.
#define PETAL_SLOT(member) &std::remove_reference_t<decltype(o)>::member
// The row macros expect node and a typed reference o in scope; the type of o decides whose member
// is taken. This row is not isolated, so an exception from the factory leaves the whole step and
// ends up in CreateChildren.
#define LIST_ROW(name, adder)                                                                                \
    ForEachListObject(node, name,                                                                            \
        [&](NObject& item) { CreateChildren(item, FFactory.CreateInList(o, PETAL_SLOT(adder), item)); })
// Builds both accessor names from one word: Font becomes GetFont and SetFont. It expands to an if
// without braces, so an else must not follow a use of it.
#define OBJECT_ROW(name, field)                                                                              \
    if (NObject* child = PetalObjectOf(node, name))                                                          \
    CreateChildren(*child, FFactory.CreateInSlot(o, PETAL_SLOT(Get##field), PETAL_SLOT(Set##field), *child))
// For lists that mix types: the class is chosen from each item's own type name, and each item is
// isolated.
#define BY_TYPE_LIST_ROW(name, adder)                                                                        \
    ForEachListObject(node, name, [&](NObject& item) {                                                       \
        Isolated(item, [&] {                                                                                 \
            CreateChildren(item,                                                                             \
                FFactory.CreateByTypeInList(                                                                 \
                    ClassOfPetalType(item.GetTypeName()), o, PETAL_SLOT(adder), item));                      \
        });                                                                                                  \
    })

// The tests are separate ifs and not a chain, so an object that derives from several of these
// bases runs the steps of each. Every block binds o to the base at hand because the row macros
// take their members from its type.
void RPetalReader::CreateBaseSteps(NObject& node, RPetalObject& object)
{
    if (auto* deployment = dynamic_cast<RPetalDeploymentNode*>(&object)) {
        RPetalDeploymentNode& o = *deployment;
        LIST_ROW("connections", AddToConnections);
    }
    if (auto* cls = dynamic_cast<RClass*>(&object)) {
        RClass& o = *cls;
        LIST_ROW("class_attributes", AddToClassAttributes);
        LIST_ROW("operations", AddToOperations);
        LIST_ROW("realized_interfaces", AddToRealizedInterfaces);
        LIST_ROW("superclasses", AddToSuperclasses);
        OBJECT_ROW("statemachine", StateMachine);
        LIST_ROW("used_nodes", AddToUsedNodes);
        BY_TYPE_LIST_ROW("nestedClasses", AddToNestedClasses);
        ReportInstantiations(node);
    }
    if (auto* diagram = dynamic_cast<RPetalDiagram*>(&object)) {
        RPetalDiagram& o = *diagram;
        BY_TYPE_LIST_ROW("items", AddToItems);
    }
    // Runs after the class rows, so the attributes, operations and nested classes of a class are
    // registered before the class itself.
    if (auto* identifier = dynamic_cast<RPetalIdentifier*>(&object))
        RegisterIdentifier(node, *identifier);
    if (auto* model = dynamic_cast<RPetalModel*>(&object)) {
        RPetalModel& o = *model;
        LIST_ROW("external_docs", AddToExternalDocs);
    }
    if (auto* vertex = dynamic_cast<RPetalStateVertex*>(&object)) {
        RPetalStateVertex& o = *vertex;
        LIST_ROW("transitions", AddToTransitions);
    }
    if (auto* view = dynamic_cast<RPetalView*>(&object)) {
        RPetalView& o = *view;
        OBJECT_ROW("font", Font);
        // Every "label" holding an object, in stored order: the one written last comes first.
        for (const auto& property : node.GetProperties())
            if (property->GetName() == "label" && ValueKindOf(*property) == TPetalValueKind::Object) {
                // Labels repeat as separate properties under one name. PetalObjectOf would return
                // one of them, so the properties are walked directly.
                NObject& item = *static_cast<NObject*>(property->GetValue()->GetChild());
                Isolated(item, [&] {
                    CreateChildren(item,
                        FFactory.CreateByTypeInList(
                            ClassOfPetalType(item.GetTypeName()), o, &RPetalView::AddToLabels, item));
                });
            }
        // Asks for an object, so a stereotype property of another kind is passed over here.
        if (NObject* item = PetalObjectOf(node, "stereotype"))
            Isolated(*item, [&] {
                CreateChildren(*item,
                    FFactory.CreateByTypeInSlot(ClassOfPetalType(item->GetTypeName()), o,
                        &RPetalView::GetStereotypeLabel, &RPetalView::SetStereotypeLabel, *item));
            });
        // The view is registered after its own children. When a tag occurs twice, FViewIndex keeps
        // the first one registered and FViewRegistry keeps both.
        o.SetTag(node.GetTag());
        FViewRegistry.push_back(&o);
        FViewIndex.emplace(node.GetTag(), &o);
    }
}

// The containment rules of each class of its own; the classes without any have none.
template <class T> void RPetalReader::CreateOwnSlots(NObject&, T&) { }

// The specializations must stand ahead of CreateTypeStep, which uses them; one that is declared
// only after that use is ill-formed. A class without a specialization gets the empty template
// above, and its contained objects are then not created. The type check comes first, so if it
// throws, none of the rows below it run, although the base steps have already been done.
template <> void RPetalReader::CreateOwnSlots(NObject& node, RAction& o)
{
    CheckPetalTypeOf(node, o);
    OBJECT_ROW("ActionTime", ActionTime);
}

template <> void RPetalReader::CreateOwnSlots(NObject& node, RActionTime& o)
{
    CheckPetalTypeOf(node, o);
    OBJECT_ROW("Event", Event);
}

template <> void RPetalReader::CreateOwnSlots(NObject& node, RActivityState& o)
{
    CheckPetalTypeOf(node, o);
    LIST_ROW("actions", AddToActions);
    OBJECT_ROW("statemachine", StateMachine);
}

template <> void RPetalReader::CreateOwnSlots(NObject& node, RActivityStateView& o)
{
    CheckPetalTypeOf(node, o);
    OBJECT_ROW("compartment", Compartment);
}

template <> void RPetalReader::CreateOwnSlots(NObject& node, RAssociation& o)
{
    CheckPetalTypeOf(node, o);
    LIST_ROW("roles", AddToRoles);
}

template <> void RPetalReader::CreateOwnSlots(NObject& node, RAssociationViewNew& o)
{
    CheckPetalTypeOf(node, o);
    LIST_ROW("roleview_list", AddToRoleViews);
}

// The order and kind of the rows matter when something fails. A bad item in logical_models is
// reported alone, but one the factory rejects in visible_modules also costs visible_categories and
// the statemachine.
template <> void RPetalReader::CreateOwnSlots(NObject& node, RClass_Category& o)
{
    CheckPetalTypeOf(node, o);
    BY_TYPE_LIST_ROW("logical_models", AddToLogicalModels);
    BY_TYPE_LIST_ROW("logical_presentations", AddToLogicalPresentations);
    LIST_ROW("visible_modules", AddToVisibleModules);
    LIST_ROW("visible_categories", AddToVisibleCategories);
    OBJECT_ROW("statemachine", StateMachine);
}

template <> void RPetalReader::CreateOwnSlots(NObject& node, RClassView& o)
{
    CheckPetalTypeOf(node, o);
    OBJECT_ROW("compartment", Compartment);
}

template <> void RPetalReader::CreateOwnSlots(NObject& node, RCompartment& o)
{
    CheckPetalTypeOf(node, o);
    LIST_ROW("compartmentItems", AddToCompartmentItems);
}

template <> void RPetalReader::CreateOwnSlots(NObject& node, RDefaults& o)
{
    CheckPetalTypeOf(node, o);
    OBJECT_ROW("defaultFont", DefaultFont);
}

template <> void RPetalReader::CreateOwnSlots(NObject& node, RDesign& o)
{
    CheckPetalTypeOf(node, o);
    OBJECT_ROW("defaults", Defaults);
    OBJECT_ROW("process_structure", ProcessStructure);
    OBJECT_ROW("properties", Properties);
    OBJECT_ROW("root_category", RootCategory);
    OBJECT_ROW("root_subsystem", RootSubsystem);
    OBJECT_ROW("root_usecase_package", RootUseCasePackage);
}

template <> void RPetalReader::CreateOwnSlots(NObject& node, RInterObjView& o)
{
    CheckPetalTypeOf(node, o);
    // Focus_Of_Control comes as repeated object properties and not as a list, so all properties
    // are walked, in stored order with the last written first. Items are not isolated: a failure
    // to create one ends the loop.
    for (const auto& property : node.GetProperties())
        if (property->GetName() == "Focus_Of_Control" && ValueKindOf(*property) == TPetalValueKind::Object) {
            NObject& item = *static_cast<NObject*>(property->GetValue()->GetChild());
            CreateChildren(item, FFactory.CreateInList(o, &RInterObjView::AddToFocusOfControls, item));
        }
}

template <> void RPetalReader::CreateOwnSlots(NObject& node, RLink& o)
{
    CheckPetalTypeOf(node, o);
    LIST_ROW("messages", AddToMessages);
}

template <> void RPetalReader::CreateOwnSlots(NObject& node, RMechanism& o)
{
    CheckPetalTypeOf(node, o);
    LIST_ROW("logical_models", AddToLogicalModels);
    // Mechanisms have an index of their own, which FindByTag consults ahead of the views.
    o.SetTag(node.GetTag());
    FMechanismRegistry.push_back(&o);
    FMechanismIndex.emplace(node.GetTag(), &o);
}

template <> void RPetalReader::CreateOwnSlots(NObject& node, RModule& o)
{
    CheckPetalTypeOf(node, o);
    LIST_ROW("visible_modules", AddToVisibleModules);
    LIST_ROW("realized_interfaces", AddToRealizedInterfaces);
}

template <> void RPetalReader::CreateOwnSlots(NObject& node, RObject& o)
{
    CheckPetalTypeOf(node, o);
    LIST_ROW("collaborators", AddToCollaborators);
}

template <> void RPetalReader::CreateOwnSlots(NObject& node, RObjectView& o)
{
    CheckPetalTypeOf(node, o);
    OBJECT_ROW("compartment", Compartment);
}

template <> void RPetalReader::CreateOwnSlots(NObject& node, ROperation& o)
{
    CheckPetalTypeOf(node, o);
    LIST_ROW("parameters", AddToParameters);
    OBJECT_ROW("post_condition", PostCondition);
    OBJECT_ROW("pre_condition", PreCondition);
    OBJECT_ROW("semantics", Semantics);
}

template <> void RPetalReader::CreateOwnSlots(NObject& node, RParameterized_Class& o)
{
    // Two type names are accepted because the utility class below hands its node to this
    // specialization as well.
    CheckPetalTypeName(node, PetalTypeName(TPetalType::Parameterized_Class),
        PetalTypeName(TPetalType::Parameterized_Class_Utility));
    LIST_ROW("parameters", AddToParameters);
}

template <> void RPetalReader::CreateOwnSlots(NObject& node, RParameterized_Class_Utility& o)
{
    // The cast to the base selects the specialization above. Without it the call would pick this
    // one again and recurse without end.
    CreateOwnSlots(node, static_cast<RParameterized_Class&>(o));
}

template <> void RPetalReader::CreateOwnSlots(NObject& node, RProcesses& o)
{
    CheckPetalTypeOf(node, o);
    BY_TYPE_LIST_ROW("ProcsNDevs", AddToProcsNDevs);
}

template <> void RPetalReader::CreateOwnSlots(NObject& node, RProcessor& o)
{
    CheckPetalTypeOf(node, o);
    LIST_ROW("processes", AddToProcesses);
}

// Only the node's type is checked; no contained objects are created from the properties.
template <> void RPetalReader::CreateOwnSlots(NObject& node, RProperties& o)
{
    CheckPetalTypeOf(node, o);
}

template <> void RPetalReader::CreateOwnSlots(NObject& node, RRole& o)
{
    CheckPetalTypeOf(node, o);
    LIST_ROW("keys", AddToKeys);
}

template <> void RPetalReader::CreateOwnSlots(NObject& node, RSendEvent& o)
{
    CheckPetalTypeOf(node, o);
    OBJECT_ROW("ActionTime", ActionTime);
    OBJECT_ROW("Event", Event);
}

template <> void RPetalReader::CreateOwnSlots(NObject& node, RState& o)
{
    CheckPetalTypeOf(node, o);
    // Items of another type are skipped without a report, whereas RActivityState passes every
    // object in its list to the factory.
    ForEachListObject(node, "actions", [&](NObject& item) {
        if (item.GetTypeName() == "action")
            CreateChildren(item, FFactory.CreateInList(o, &RState::AddToActions, item));
    });
    OBJECT_ROW("statemachine", StateMachine);
}

template <> void RPetalReader::CreateOwnSlots(NObject& node, RState_Machine& o)
{
    CheckPetalTypeOf(node, o);
    // One list receives two classes, so the class is named explicitly. An item typed
    // "State_Diagram" becomes an RState_Diagram, and any other type name leads to an
    // RActivityDiagram.
    ForEachListObject(node, "statediagrams", [&](NObject& item) {
        if (item.GetTypeName() == "State_Diagram")
            CreateChildren(
                item, FFactory.CreateInListAs<RState_Diagram>(o, &RState_Machine::AddToStateDiagrams, item));
        else
            CreateChildren(item,
                FFactory.CreateInListAs<RActivityDiagram>(o, &RState_Machine::AddToStateDiagrams, item));
    });
    LIST_ROW("objects", AddToObjects);
    LIST_ROW("partitions", AddToPartitions);
    // States may be of different classes, hence the choice by type name; the other lists here hold
    // one class each.
    BY_TYPE_LIST_ROW("states", AddToStates);
    LIST_ROW("transitions", AddToTransitions);
}

template <> void RPetalReader::CreateOwnSlots(NObject& node, RState_Transition& o)
{
    CheckPetalTypeOf(node, o);
    OBJECT_ROW("action", Action);
    OBJECT_ROW("Event", Event);
    OBJECT_ROW("sendEvent", SendEvent);
}

template <> void RPetalReader::CreateOwnSlots(NObject& node, RStateView& o)
{
    CheckPetalTypeOf(node, o);
    OBJECT_ROW("compartment", Compartment);
}

template <> void RPetalReader::CreateOwnSlots(NObject& node, RSubSystem& o)
{
    CheckPetalTypeOf(node, o);
    BY_TYPE_LIST_ROW("physical_models", AddToPhysicalModels);
    LIST_ROW("physical_presentations", AddToPhysicalPresentations);
    LIST_ROW("visible_modules", AddToVisibleModules);
}

template <> void RPetalReader::CreateOwnSlots(NObject& node, RUseCase& o)
{
    CheckPetalTypeOf(node, o);
    BY_TYPE_LIST_ROW("logical_models", AddToLogicalModels);
    BY_TYPE_LIST_ROW("logical_presentations", AddToLogicalPresentations);
    LIST_ROW("visible_modules", AddToVisibleModules);
    LIST_ROW("superclasses", AddToSuperclasses);
    OBJECT_ROW("statemachine", StateMachine);
}

// Runs the containment rules of the object's exact class, after those of its bases.
void RPetalReader::CreateTypeStep(NObject& node, RPetalObject& object)
{
    // The cases are generated from the type table, one for each entry. The static_cast relies on
    // GetPetalType naming the class the object really has, so an entry in the table must pair the
    // type with that class.
    switch (object.GetPetalType()) {
#define PETAL_TYPE(name, cls, base)                                                                          \
    case TPetalType::name:                                                                                   \
        CreateOwnSlots(node, static_cast<cls&>(object));                                                     \
        break;
#include "addins/petal_import/petal/petal_types.def"
#undef PETAL_TYPE
    }
}

#undef LIST_ROW
#undef OBJECT_ROW
#undef BY_TYPE_LIST_ROW
#undef PETAL_SLOT

// --- Pass 2 ---------------------------------------------------------------------------------

void RPetalReader::ReadAllProperties()
{
    // Either part may be absent, as the design is when the file holds a controlled unit.
    if (FDocument.GetPetal())
        ReadObjectTree(*FDocument.GetPetal());
    if (FDocument.GetDesign())
        ReadObjectTree(*FDocument.GetDesign());
}

// An object's own properties are read before those of its children, so a child can rely on what
// its parent has already taken in.
void RPetalReader::ReadObjectTree(RPetalObject& object)
{
    PETAL_ASSERT(object.GetNode(), "an object without its syntax node");
    ++FObjectCount;
    DoProgress(FObjectCount, FObjectTotal, Msg(TIlvasetMessage::MSG_MAKE_NODE));
    // Failures are caught inside ReadProperties, so the children are visited even when their
    // parent could not be read completely.
    ReadProperties(*object.GetNode(), object);
    for (RPetalObject* child : object.Children())
        ReadObjectTree(*child);
}

void RPetalReader::ReadProperties(NObject& node, RPetalObject& object)
{
    // What was set before the failure stays on the object; the steps after it are skipped.
    try {
        object.SetTypeName(node.GetTypeName());
        ReadBaseSteps(node, object);
        ReadClassSteps(node, object);
    } catch (const std::exception& error) {
        ReportAt(node, MessageOf(error));
    }
}

// --- Typed property access ------------------------------------------------------------------

NProperty* RPetalReader::FindProperty(const NObject& node, std::string_view name, TPetalValueKind kind)
{
    // The first match in stored order is the last one in the file. Written as x 1, x "a", x 2, a
    // search for Integer finds 2, one for String finds "a", and one for None, which accepts any
    // kind, finds 2.
    for (const auto& property : node.GetProperties()) {
        PETAL_ASSERT(property->GetValue(), "a property without value");
        if (property->GetName() == name && (kind == TPetalValueKind::None || ValueKindOf(*property) == kind))
            return property.get();
    }
    return nullptr;
}

// The Read methods are for properties that must be there: they throw EPropertyNotFound where
// PetalIntegerOf and its relatives return nothing.
int32_t RPetalReader::ReadInteger(const NObject& node, std::string_view name)
{
    return static_cast<const NInteger*>(LiteralChildOf(Required(node, name, TPetalValueKind::Integer)))
        ->GetValue();
}

double RPetalReader::ReadFloat(const NObject& node, std::string_view name)
{
    return static_cast<const NFloat*>(LiteralChildOf(Required(node, name, TPetalValueKind::Float)))
        ->GetValue();
}

bool RPetalReader::ReadBoolean(const NObject& node, std::string_view name)
{
    return static_cast<const NBoolean*>(LiteralChildOf(Required(node, name, TPetalValueKind::Boolean)))
        ->GetValue();
}

// The reference leads to the text inside the syntax node and ends with it.
const std::string& RPetalReader::ReadString(const NObject& node, std::string_view name)
{
    return static_cast<const NStringLiteral*>(LiteralChildOf(Required(node, name, TPetalValueKind::String)))
        ->GetText();
}

const std::string& RPetalReader::ReadValue(const NObject& node, std::string_view name)
{
    return static_cast<const NValue*>(LiteralChildOf(Required(node, name, TPetalValueKind::Value)))
        ->GetText();
}

RPoint RPetalReader::ReadLocation(const NObject& node, std::string_view name)
{
    const auto* location
        = static_cast<const NLocation*>(LiteralChildOf(Required(node, name, TPetalValueKind::Location)));
    return RPoint { location->GetX(), location->GetY() };
}

// Objects and lists are the direct child of the value, so LiteralChildOf is not used for these
// two.
NObject& RPetalReader::ReadObject(const NObject& node, std::string_view name)
{
    return *static_cast<NObject*>(Required(node, name, TPetalValueKind::Object).GetValue()->GetChild());
}

NList& RPetalReader::ReadList(const NObject& node, std::string_view name)
{
    return *static_cast<NList*>(Required(node, name, TPetalValueKind::List).GetValue()->GetChild());
}

// For a property already in hand, whose kind nobody has tested yet. The test has to come before
// the cast, which would otherwise treat a foreign node as a string.
const std::string& RPetalReader::StringOfProperty(const NObject& node, const NProperty& property)
{
    if (ValueKindOf(property) != TPetalValueKind::String)
        throw EInvalidPropertyType(FormatMsg(
            TIlvasetMessage::ERR_INALID_TYPE, { node.GetTypeName(), property.GetName(), "String" }));
    return static_cast<const NStringLiteral*>(LiteralChildOf(property))->GetText();
}

// Works like StringOfProperty, but for a tag.
int32_t RPetalReader::TagOfProperty(const NObject& node, const NProperty& property)
{
    if (ValueKindOf(property) != TPetalValueKind::Tag)
        throw EInvalidPropertyType(
            FormatMsg(TIlvasetMessage::ERR_INALID_TYPE, { node.GetTypeName(), property.GetName(), "Tag" }));
    return static_cast<const NTag*>(LiteralChildOf(property))->GetValue();
}

// Gives the property written right after this one. Because storage is reversed, that is the one at
// the lower index: a, b, c are stored as c, b, a, so b at index 1 is followed by c at index 0, and
// nothing follows c.
NProperty* RPetalReader::FollowingProperty(const NObject& node, const NProperty& property)
{
    const auto& properties = node.GetProperties();
    for (size_t i = 0; i < properties.size(); ++i)
        if (properties[i].get() == &property)
            return i > 0 ? properties[i - 1].get() : nullptr;
    return nullptr;
}

// --- References -----------------------------------------------------------------------------

RPetalIdentifier* RPetalReader::FindByQuid(std::string_view quid) const
{
    // Complete only once the first pass is over, so references are resolved in the second.
    const auto found = FQuidIndex.find(std::string(quid));
    return found == FQuidIndex.end() ? nullptr : found->second;
}

// If a mechanism and a view share a tag, the mechanism is returned.
RPetalObject* RPetalReader::FindByTag(int32_t tag) const
{
    if (const auto mechanism = FMechanismIndex.find(tag); mechanism != FMechanismIndex.end())
        return mechanism->second;
    if (const auto view = FViewIndex.find(tag); view != FViewIndex.end())
        return view->second;
    return nullptr;
}

// Null means either that the property is missing or that no object has the quid; the caller cannot
// tell which from the result.
RPetalObject* RPetalReader::ResolveQuidu(const NObject& node, std::string_view name) const
{
    const std::string* text = PetalStringOf(node, name);
    return text ? FindByQuid(*text) : nullptr;
}

// The property called name only has to be present as a string. Its text is not used; the quid
// alone finds the object.
RPetalObject* RPetalReader::ResolveTypeQuidu(
    const NObject& node, std::string_view name, std::string_view quidName) const
{
    if (!PetalStringOf(node, name))
        return nullptr;
    const std::string* quid = PetalStringOf(node, quidName);
    return quid ? FindByQuid(*quid) : nullptr;
}

// Takes the quid only if it is written directly after the name, which keeps pairs together when
// they repeat in one object. For name "A", quid "1", name "B", quid "2" it resolves "2". With
// another property between name and quid the result is null.
RPetalObject* RPetalReader::ResolveFollowingQuidu(
    const NObject& node, std::string_view name, std::string_view quidName) const
{
    const NProperty* property = FindProperty(node, name, TPetalValueKind::String);
    if (!property)
        return nullptr;
    const NProperty* following = FollowingProperty(node, *property);
    if (!following || following->GetName() != quidName || ValueKindOf(*following) != TPetalValueKind::String)
        return nullptr;
    return FindByQuid(StringOfProperty(node, *following));
}

// Unlike the quid lookups, a missing tag property throws here; null means that nothing is
// registered under the tag.
RPetalObject* RPetalReader::ResolveTag(const NObject& node, std::string_view name) const
{
    return FindByTag(TagOfProperty(node, Required(node, name, TPetalValueKind::Tag)));
}

RPetalIdentifier* RPetalReader::ResolveStringByPath(
    RPetalObject& object, const NObject& node, std::string_view name) const
{
    const std::string* path = PetalStringOf(node, name);
    return path ? ResolveByPath(object, *path) : nullptr;
}

// Works on the names set in the first pass. A path with several segments starts at the design,
// whose own name is not part of it: "A::B" looks for A among the design's children, then for B
// among those of A.
RPetalIdentifier* RPetalReader::ResolveByPath(RPetalObject& object, std::string_view path) const
{
    std::vector<std::string> segments;
    SplitString(path, "::", segments);
    // A single name is local: the parent's children, among them the object itself, are searched
    // before the object's own children, so a sibling hides a child of the same name.
    if (segments.size() == 1) {
        if (object.GetParent())
            if (RPetalIdentifier* found = FindChildIdentifier(*object.GetParent(), path))
                return found;
        return FindChildIdentifier(object, path);
    }
    RPetalObject* current = FDocument.GetDesign();
    for (const std::string& segment : segments) {
        // Covers both a document without a design and a segment that was not found.
        if (!current)
            return nullptr;
        current = FindChildIdentifier(*current, segment);
    }
    // After a segment has been handled, current comes from FindChildIdentifier, which is what
    // makes this cast valid.
    return static_cast<RPetalIdentifier*>(current);
}

// Looks at direct children only and compares names exactly. Of several children with the same
// name, the first in child order is returned.
RPetalIdentifier* RPetalReader::FindChildIdentifier(const RPetalObject& object, std::string_view name)
{
    for (RPetalObject* child : object.Children())
        if (auto* identifier = dynamic_cast<RPetalIdentifier*>(child);
            identifier && identifier->GetName() == name)
            return identifier;
    return nullptr;
}

// Reports without throwing, so the caller can go on with its next property.
void RPetalReader::ReportUnresolved(const NObject& node, std::string_view propertyName)
{
    ReportAt(node, FormatMsg(TIlvasetMessage::ERR_REFERENCE_NOT_FOUND, { node.GetTypeName(), propertyName }));
}

// --- The document ---------------------------------------------------------------------------

void RPetalDocument::Load(const std::string& fileName)
{
    // The reader lives for this call only; its destructor cuts any links that are left.
    RPetalReader reader(*this);
    // The document's handler is looked up at each call, so one set or removed during loading takes
    // effect at once.
    reader.OnProgress = [this](RPetalReader&, int32_t position, int32_t maximum, const std::string& message) {
        if (OnProgress)
            OnProgress(*this, position, maximum, message);
    };
    reader.OnError = [this](RPetalReader&, const std::string& message) {
        if (OnError)
            OnError(*this, message);
    };
    // Failures reach the outside through OnError, and the tree is released whether or not the read
    // succeeded.
    reader.ReadPetalFile(fileName);
    // What the conversion says first; the dialog serves its window meanwhile.
    reader.ReleaseSyntaxTree([this] {
        if (OnProgress)
            OnProgress(*this, 0, 0, Msg(TIlvasetMessage::MSG_PREPARE_PROCESS));
    });
}

} // namespace ilvaset
