/*
 * Turns a meta-class name into the inspector rows of that kind of element. Small constant groups
 * of rows are concatenated into one list per kind; the finished map is built once, on the first
 * lookup, and afterwards only read. A row names a shape, which is the index of a spec holding the
 * row's kind, choosable words and icon, and the row's flags adjust those defaults.
 * SpecifyUMLProperties joins the two and writes the result into the caller's specifier; a name
 * without an entry adds nothing and reports nothing.
 */
#include "panels/inspector/uml_property_rows.h"

#include "platform/rtl/string_hash.h"

#include <vector>

namespace {

// The standard shapes of rows: kind, items, pictures, icon and default flags.
enum class TShape : uint8_t {
    // The value is the position of the shape's spec in ShapeOf, so both lists must keep the same
    // order: Visibility is 0 and reads the first spec, EditButton is 16 and reads the last. A
    // shape inserted in only one of them shifts the specs of those after it.
    Visibility,
    Aggregation,
    Changeability,
    Scope,
    Ordering,
    Concurrency,
    Direction,
    PseudostateKind,
    ActionKind,
    MessageSignature,
    Multiplicity,
    ParameterType,
    Collection,
    Reference,
    Check,
    Text,
    // A text with a button that may be typed into (stereotype and type rows).
    EditButton,
};

// Differences from a shape's defaults.
enum TFlag : uint8_t {
    // Each flag is a bit of its own, so a row can carry several: fReadOnly | fIconReference is 4 +
    // 8 = 12. They are stored in a uint8_t, which has room for four more.
    fNone = 0,
    fSingle = 1,
    fSameKind = 2,
    fReadOnly = 4,
    fIconReference = 8, // icon 1
};

// A row holds its strings as bare pointers, so they have to outlive the table, as string literals
// do. Flags may be left out of the braces and is then fNone.
struct TRow {
    const char* Key;
    const char* Category;
    TShape Shape;
    uint8_t Flags = fNone;
};

using TRows = std::vector<TRow>;

// Takes the left list by value and appends to that copy, so the shared groups stay unchanged and a
// chain of sums keeps its rows in the written order.
TRows operator+(TRows rows, const TRows& more)
{
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

// ---- row groups -------------------------------------------------------------------------------

const TRows Common = {
    { "Name", "General", TShape::Text, fSingle },
    { "Stereotype", "General", TShape::EditButton, fSameKind },
    { "Visibility", "General", TShape::Visibility },
    { "IsSpecification", "Detail", TShape::Check },
};
// Follows Common wherever it is used, so those kinds begin with 4 + 3 = 7 rows.
const TRows Generalizable = {
    { "IsAbstract", "General", TShape::Check },
    { "IsRoot", "Detail", TShape::Check },
    { "IsLeaf", "Detail", TShape::Check },
};
// Stands in place of Common, not beside it: kinds built on this have no stereotype, visibility or
// specification row.
const TRows NameOnly = { { "Name", "General", TShape::Text, fSingle } };
// Classifier needs no flags: its button, icon and single-selection limit come with the Reference
// shape.
const TRows Instance = {
    { "Classifier", "General", TShape::Reference },
    { "IsMultiInstance", "Detail", TShape::Check },
};
const TRows StateActions = {
    { "EntryActions", "General", TShape::Collection },
    { "DoActions", "General", TShape::Collection },
    { "ExitActions", "General", TShape::Collection },
};
const TRows ActionState = {
    { "IsDynamic", "Detail", TShape::Check },
    { "DynamicArguments", "Detail", TShape::Text },
    { "DynamicMultiplicity", "Detail", TShape::Multiplicity },
};
const TRows Action = {
    { "Target", "Detail", TShape::Text },
    { "IsAsynchronous", "Detail", TShape::Check },
    { "Script", "Detail", TShape::Text },
};
const TRows Message = {
    { "ActionKind", "General", TShape::ActionKind },
    { "Arguments", "Detail", TShape::Text },
    { "Return", "Detail", TShape::Text },
    { "Iteration", "Detail", TShape::Text },
    { "Branch", "Detail", TShape::Text },
};
// Client and Supplier are shown but not typed into: the Text shape is editable with icon 0, and
// the two flags turn that into a read-only text with icon 1.
const TRows Dependency = {
    { "Client", "General", TShape::Text, fReadOnly | fIconReference },
    { "Supplier", "General", TShape::Text, fReadOnly | fIconReference },
    { "Mapping", "Detail", TShape::Text },
};
// "General " and "Detail " end with a blank: categories of their own.
const TRows AssociationEnd = {
    { "IsNavigable", "General ", TShape::Check },
    { "Aggregation", "General ", TShape::Aggregation },
    { "Multiplicity", "General ", TShape::Multiplicity },
    { "Participant", "General ", TShape::Text, fReadOnly | fIconReference },
    { "Ordering", "Detail ", TShape::Ordering },
    { "TargetScope", "Detail ", TShape::Scope },
    { "Changeability", "Detail ", TShape::Changeability },
    { "Qualifiers", "Detail ", TShape::Collection },
};
const TRows TwoAssociationEnds = {
    { "End1.Name", "General (End1)", TShape::Text, fSingle },
    { "End1.Visibility", "General (End1)", TShape::Visibility, fSingle },
    { "End1.IsNavigable", "General (End1)", TShape::Check, fSingle },
    { "End1.Aggregation", "General (End1)", TShape::Aggregation, fSingle },
    { "End1.Multiplicity", "General (End1)", TShape::Multiplicity, fSingle },
    { "End1.Participant", "General (End1)", TShape::Text, fSingle | fReadOnly | fIconReference },
    { "End2.Name", "General (End2)", TShape::Text, fSingle },
    { "End2.Visibility", "General (End2)", TShape::Visibility, fSingle },
    { "End2.IsNavigable", "General (End2)", TShape::Check, fSingle },
    { "End2.Aggregation", "General (End2)", TShape::Aggregation, fSingle },
    { "End2.Multiplicity", "General (End2)", TShape::Multiplicity, fSingle },
    { "End2.Participant", "General (End2)", TShape::Text, fSingle | fReadOnly | fIconReference },
    { "End1.Ordering", "Detail (End1)", TShape::Ordering, fSingle },
    { "End1.TargetScope", "Detail (End1)", TShape::Scope, fSingle },
    { "End1.Changeability", "Detail (End1)", TShape::Changeability, fSingle },
    { "End1.Qualifiers", "Detail (End1)", TShape::Collection, fSingle },
    { "End2.Ordering", "Detail (End2)", TShape::Ordering, fSingle },
    { "End2.TargetScope", "Detail (End2)", TShape::Scope, fSingle },
    { "End2.Changeability", "Detail (End2)", TShape::Changeability, fSingle },
    { "End2.Qualifiers", "Detail (End2)", TShape::Collection, fSingle },
};
// These four keys also occur in TwoAssociationEnds, so the visibility of a link end is converted
// by the same table entry.
const TRows TwoLinkEnds = {
    { "End1.Name", "General (End1)", TShape::Text, fSingle },
    { "End1.Visibility", "General (End1)", TShape::Visibility, fSingle },
    { "End2.Name", "General (End2)", TShape::Text, fSingle },
    { "End2.Visibility", "General (End2)", TShape::Visibility, fSingle },
};
const TRows Sequence = {
    { "ShowSequenceNumber", "Detail", TShape::Check },
    { "MessageSignature", "Detail", TShape::MessageSignature },
};

// Makes one button row per key, in the order given. No flags are needed, since the Collection
// shape already asks for a single selection. The pointers are kept as passed, so keys and category
// must be literals or live as long as the table.
TRows Collections(std::initializer_list<const char*> keys, const char* category = "General")
{
    TRows rows;
    for (const char* key : keys)
        rows.push_back({ key, category, TShape::Collection });
    return rows;
}

TRow Row(const char* key, const char* category, TShape shape, uint8_t flags = fNone)
{
    return { key, category, shape, flags };
}

// ---- the kinds --------------------------------------------------------------------------------

StringMap<TRows> BuildTable()
{
    // Same shape as the Stereotype row but another limit: fSingle here, fSameKind there.
    const TRows type = { Row("Type", "General", TShape::EditButton, fSingle) };
    const TRows classifierFeatures = Collections({ "Attributes", "Operations" });
    const TRows useCase = Common + Generalizable + classifierFeatures;
    const TRows signal = Common + Generalizable + classifierFeatures;
    const TRows nameOnlyDiagram = NameOnly + TRows { Row("DefaultDiagram", "General", TShape::Check) };
    const TRows sequenceDiagram
        = NameOnly + Sequence + TRows { Row("ShowActivation", "Detail", TShape::Check) };
    const TRows collaborationDiagram = NameOnly + Sequence;

    // Each kind gets a full copy of its rows, so changing one entry does not reach another.
    // Assigning the same name twice would silently keep the later list.
    StringMap<TRows> table;
    // The one kind with neither Common nor NameOnly: it has no Name row, just these four.
    table["UMLProject"] = { Row("Title", "General", TShape::Text), Row("Author", "General", TShape::Text),
        Row("Company", "General", TShape::Text), Row("Copyright", "General", TShape::Text) };
    table["UMLModel"] = Common + Generalizable;
    // Has operations but no attributes, so the shared classifierFeatures pair does not fit.
    table["UMLSubsystem"] = Common + Generalizable + Collections({ "Operations" })
        + TRows { Row("IsInstantiable", "Detail", TShape::Check) };
    table["UMLPackage"] = Common + Generalizable;
    // 4 + 3 + 2 + 1 + 1 = 11 rows. The second argument moves TemplateParameters from the default
    // category General to Detail.
    table["UMLClass"] = Common + Generalizable + classifierFeatures
        + Collections({ "TemplateParameters" }, "Detail")
        + TRows { Row("IsActive", "Detail", TShape::Check) };
    table["UMLInterface"] = Common + Generalizable + classifierFeatures;
    table["UMLEnumeration"] = Common + Generalizable + Collections({ "Literals", "Operations" });
    table["UMLSignal"] = signal;
    table["UMLException"] = signal;
    table["UMLComponent"] = Common + Generalizable + Collections({ "Attributes", "Operations", "Residents" });
    table["UMLComponentInstance"] = Common + Instance;
    table["UMLNode"] = Common + Generalizable + Collections({ "Attributes", "DeployedComponents" });
    table["UMLNodeInstance"] = Common + Instance;
    table["UMLUseCase"] = useCase;
    table["UMLActor"] = useCase;
    // Kinds with nothing of their own still need an entry, because a name that is not in the map
    // gets no rows, not even the common ones.
    table["UMLActivityGraph"] = Common;
    table["UMLStateMachine"] = Common;
    table["UMLCompositeState"]
        = Common + StateActions + TRows { Row("IsConcurrent", "Detail", TShape::Check) };
    table["UMLCollaboration"] = Common + Generalizable + Collections({ "TemplateParameters" }, "Detail");
    table["UMLCollaborationInstanceSet"] = Common;
    table["UMLInteraction"] = Common;
    table["UMLInteractionInstanceSet"] = Common;
    table["UMLActionState"] = Common + StateActions + ActionState;
    // 4 common rows, 3 action lists, IsConcurrent, 3 dynamic rows and SubMachine make 12.
    // SubMachine is in General although Detail rows precede it: the category comes from the row's
    // own field, not from its position in the list.
    table["UMLSubactivityState"] = Common + StateActions
        + TRows { Row("IsConcurrent", "Detail", TShape::Check) } + ActionState
        + TRows { Row("SubMachine", "General", TShape::Reference) };
    table["UMLPseudostate"] = Common + TRows { Row("PseudostateKind", "Detail", TShape::PseudostateKind) };
    table["UMLFinalState"] = Common + StateActions;
    table["UMLPartition"] = Common;
    table["UMLSubmachineState"] = Common + StateActions
        + TRows { Row("IsConcurrent", "Detail", TShape::Check),
              Row("SubMachine", "General", TShape::Reference) };
    // Eleven rows: four common ones, Type and six more. Changeability, TargetScope, Ordering and
    // OwnerScope are keys of the enumeration table, so their values are converted; InitialValue
    // and Multiplicity are not in it and pass as plain text.
    table["UMLAttribute"] = Common + type
        + TRows { Row("InitialValue", "General", TShape::Text),
              Row("Changeability", "Detail", TShape::Changeability),
              Row("TargetScope", "Detail", TShape::Scope), Row("Ordering", "Detail", TShape::Ordering),
              Row("Multiplicity", "Detail", TShape::Multiplicity),
              Row("OwnerScope", "Detail", TShape::Scope) };
    // The order of the list mixes General and Detail rows freely; Parameters is the only General
    // row added to the seven shared ones.
    table["UMLOperation"] = Common + Generalizable
        + TRows { Row("OwnerScope", "Detail", TShape::Scope),
              Row("Parameters", "General", TShape::Collection), Row("Specification", "Detail", TShape::Text),
              Row("IsQuery", "Detail", TShape::Check), Row("Concurrency", "Detail", TShape::Concurrency),
              Row("RaisedSignals", "Detail", TShape::Collection) };
    // The key is DirectionKind although the shape is called Direction. The enumeration table knows
    // only the key's spelling, so the row must keep it.
    table["UMLParameter"] = Common + type
        + TRows { Row("DefaultValue", "General", TShape::Text),
              Row("DirectionKind", "Detail", TShape::Direction) };
    // DefaultValue is limited to a single selection here, while the parameter's row with the same
    // key above is not.
    table["UMLTemplateParameter"] = NameOnly
        + TRows { Row("ParameterType", "General", TShape::ParameterType),
              Row("DefaultValue", "General", TShape::Text, fSingle) };
    table["UMLEnumerationLiteral"] = Common;
    table["UMLTransition"] = Common + TRows { Row("GuardCondition", "General", TShape::Text) }
        + Collections({ "Effects", "Triggers" });
    // Call, send and create actions each add one reference under a key of their own, 4 + 3 + 1 = 8
    // rows; the other three action kinds stop at seven.
    table["UMLCallAction"] = Common + Action + TRows { Row("Operation", "Detail", TShape::Reference) };
    table["UMLSendAction"] = Common + Action + TRows { Row("Signal", "Detail", TShape::Reference) };
    table["UMLCreateAction"] = Common + Action + TRows { Row("Instantiation", "Detail", TShape::Reference) };
    table["UMLDestroyAction"] = Common + Action;
    table["UMLReturnAction"] = Common + Action;
    table["UMLUninterpretedAction"] = Common + Action;
    table["UMLSignalEvent"] = Common;
    table["UMLCallEvent"] = Common;
    table["UMLTimeEvent"] = Common + TRows { Row("When", "Detail", TShape::Text) };
    table["UMLChangeEvent"] = Common + TRows { Row("ChangeExpression", "Detail", TShape::Text) };
    table["UMLClassifierRole"] = Common + Generalizable
        + TRows { Row("Multiplicity", "Detail", TShape::Multiplicity),
              Row("Base", "General", TShape::Reference) };
    table["UMLObject"] = Common + Instance;
    table["UMLDependency"] = Common + Dependency;
    table["UMLRealization"] = Common + Dependency;
    table["UMLAssociation"] = Common + TwoAssociationEnds;
    // Adds a Multiplicity of the role itself. Having no prefix, it stays distinct from
    // End1.Multiplicity and End2.Multiplicity in the same list.
    table["UMLAssociationRole"]
        = Common + TwoAssociationEnds + TRows { Row("Multiplicity", "Detail", TShape::Multiplicity) };
    // Parent and Child behave like Client and Supplier of a dependency, with the same flags, but
    // have keys of their own, so the Dependency group cannot be reused.
    table["UMLGeneralization"] = Common
        + TRows { Row("Parent", "General", TShape::Text, fReadOnly | fIconReference),
              Row("Child", "General", TShape::Text, fReadOnly | fIconReference),
              Row("Discriminator", "Detail", TShape::Text) };
    table["UMLLink"] = Common + TwoLinkEnds;
    // The ActionKind row is not a key of the enumeration table, so LiteralToDisplayText would hand
    // its value back unchanged; the words of its shape are those ActionKindText returns.
    table["UMLStimulus"] = Common + Message;
    table["UMLMessage"] = Common + Message;
    table["UMLInclude"] = Common;
    table["UMLExtend"] = Common + TRows { Row("Condition", "General", TShape::Text) };
    // An end taken by itself uses the keys without prefix, 4 + 8 = 12 rows, while an association
    // offers the same settings as End1. and End2. rows.
    table["UMLAssociationEnd"] = Common + AssociationEnd;
    table["UMLAssociationEndRole"] = Common + AssociationEnd
        + TRows { Row("CollaborationMultiplicity", "Detail", TShape::Multiplicity) };
    table["UMLLinkEnd"] = Common;
    for (const char* kind :
        { "UMLClassDiagram", "UMLUseCaseDiagram", "UMLComponentDiagram", "UMLDeploymentDiagram" })
        table[kind] = nameOnlyDiagram;
    // Name, the two Sequence rows and ShowActivation: four rows. The collaboration diagrams below
    // have the first three.
    for (const char* kind : { "UMLSequenceDiagram", "UMLSequenceRoleDiagram" })
        table[kind] = sequenceDiagram;
    for (const char* kind : { "UMLCollaborationDiagram", "UMLCollaborationRoleDiagram" })
        table[kind] = collaborationDiagram;
    for (const char* kind : { "UMLActivityDiagram", "UMLStatechartDiagram" })
        table[kind] = NameOnly;
    return table;
}

const StringMap<TRows>& Table()
{
    // Built on the first call and then shared; the language runs this initialization once even
    // when several threads arrive together. The row groups above are objects constructed at
    // start-up, so the first call has to come after that.
    static const StringMap<TRows> table = BuildTable();
    return table;
}

// ---- shapes -----------------------------------------------------------------------------------

struct TShapeSpec {
    // Editable and Single are starting values: a row's flags can take editing away and can add the
    // single-selection limit, but cannot do the reverse.
    uint8_t Kind;
    std::vector<std::string> Items;
    TPropertyImages Images;
    int Icon;
    bool Editable;
    bool Single;
};

// Indexes by the enum's value without a range check, so every shape needs its entry. The words of
// the enumerated shapes must also occur in uml_property_texts.cpp: DisplayTextToLiteral turns an
// unknown word into the first literal, so a new visibility missing there would become vkPublic.
const TShapeSpec& ShapeOf(TShape shape)
{
    using Images = TPropertyImages;
    // Conversion goes by word and not by position, so the order of the items is free: the
    // pseudostates start with DECISION here and with CHOICE in the enumeration table.
    static const TShapeSpec shapes[] = {
        { pkImage, { "PUBLIC", "PROTECTED", "PRIVATE", "PACKAGE" }, Images::Visibility, 2, false, false },
        { pkImage, { "NONE", "AGGREGATE", "COMPOSITE" }, Images::Aggregation, 2, false, false },
        { pkImage, { "CHANGEABLE", "FROZEN", "ADDONLY" }, Images::None, 2, false, false },
        { pkImage, { "INSTANCE", "CLASSIFIER" }, Images::None, 2, false, false },
        { pkImage, { "UNORDERED", "ORDERED" }, Images::None, 2, false, false },
        { pkImage, { "SEQUENTIAL", "GUARDED", "CONCURRENT" }, Images::None, 2, false, false },
        { pkImage, { "IN", "INOUT", "OUT", "RETURN" }, Images::None, 2, false, false },
        { pkImage,
            { "DECISION", "INITIAL", "SYNCHRONIZATION", "JUNCTION", "CHOICE", "SHALLOWHISTORY",
                "DEEPHISTORY" },
            Images::Pseudostate, 2, false, false },
        { pkImage, { "CALL", "SEND", "RETURN", "CREATE", "DESTROY" }, Images::ActionKind, 2, false, false },
        { pkImage, { "NONE", "TYPEONLY", "NAMEONLY", "NAMEANDTYPE" }, Images::None, 2, false, false },
        { pkPick, { "0..1", "1", "0..*", "1..*", "*" }, Images::None, 2, true, false },
        { pkPick,
            { "Integer", "Boolean", "Real", "String", "Package", "Class", "Interface", "Attribute",
                "Operation" },
            Images::None, 2, true, false },
        { pkTextButton, {}, Images::None, 3, false, true },
        { pkTextButton, {}, Images::None, 1, false, true },
        { pkCheck, {}, Images::None, 0, true, false },
        { pkText, {}, Images::None, 0, true, false },
        { pkTextButton, {}, Images::None, 0, true, false },
    };
    return shapes[static_cast<size_t>(shape)];
}

} // namespace

void SpecifyUMLProperties(std::string_view metaClassName, PPropertySpecifier& specifier)
{
    // Comparing with end() is valid because Table returns the same map on each call.
    auto found = Table().find(metaClassName);
    if (found == Table().end())
        return;
    // For End1.Participant the flags are 1 + 4 + 8 = 13 on the Text shape, which gives a pkText
    // row with icon 1, not editable and for a single selection.
    for (const TRow& row : found->second) {
        const TShapeSpec& shape = ShapeOf(row.Shape);
        // Every row's caption is its key.
        PProperty& property = specifier.AddProperty(row.Key, row.Category, shape.Kind, row.Key);
        property.Items = shape.Items;
        property.Images = shape.Images;
        // The flag wins over the shape's icon.
        property.ImageIndex = (row.Flags & fIconReference) ? 1 : shape.Icon;
        property.Editable = shape.Editable && !(row.Flags & fReadOnly);
        property.SingleSelectionOnly = shape.Single || (row.Flags & fSingle);
        property.SameKindOnly = row.Flags & fSameKind;
        // One picture index for each of the five words from CALL to DESTROY, in the order of the
        // shape's items; a sixth word would need a sixth index. The other shapes leave this list
        // as AddProperty delivered it.
        if (row.Shape == TShape::ActionKind)
            property.ImageIndexes = { 0, 1, 2, 3, 4 };
    }
}
