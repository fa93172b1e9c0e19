// The property pass: the UML properties of each XMI element copied onto what was made of it.
#include "addins/xmi/convert/adapter_common.h"
#include "addins/xmi/convert/xmi_enums.h"
#include "addins/xmi/convert/xmi_to_morvane_adapter.h"
#include "addins/xmi/xmi/uml13_slots.h"
#include "addins/xmi/xmi/xmi_text.h"

#include <algorithm>
#include <optional>

namespace hulvern {

namespace {

// The readings of the property table over one XMI element.
class TReader {
public:
    explicit TReader(const TXmiElement& node)
        : FNode(node)
    {
    }
    // V, T, E and Mult differ only in the shared reader they call. When nothing is read they pass
    // back that reader's text, and the setters below take an empty text as "leave the element as
    // it is".
    std::string V(std::string_view attribute, std::string_view child) const
    {
        return ReadValueProperty(FNode, attribute, child);
    }
    std::string T(std::string_view attribute, std::string_view child) const
    {
        return ReadTextProperty(FNode, attribute, child);
    }
    // Expressions and multiplicities are looked for only in a child element, so E and Mult take no
    // attribute name. The table rows that use them pass just their tag.
    std::string E(std::string_view child) const { return ReadExpressionBody(Child(FNode, child)); }
    std::string Mult(std::string_view child) const { return ReadMultiplicity(Child(FNode, child)); }
    // Asks for presence only and reads no value. An empty name means that form is not looked for:
    // with {} as attribute and "UML:Event.parameter" as child, only the child element counts.
    bool Has(std::string_view attribute, std::string_view child) const
    {
        return (!attribute.empty() && FNode.HasAttribute(attribute))
            || (!child.empty() && Child(FNode, child));
    }

private:
    TXmiElement FNode;
};

// Only a value that differs is written: most values of a file are those a new element has, and
// reading one costs the program a fraction of what a write that changes nothing does.
template <class T, class Getter, class Setter, class Value>
void SetIfPresent(const std::string& text, Value (*convert)(std::string_view), const T& target,
    Value (Getter::*getter)() const, void (Setter::*setter)(Value) const)
{
    // An empty text stands for a property the file does not give, so it is never handed to the
    // converter, and the element keeps the value it already has.
    if (text.empty())
        return;
    const Value value = convert(text);
    if ((target.*getter)() != value)
        (target.*setter)(value);
}

// Takes no getter and therefore compares nothing: each text that is not empty is written, even one
// equal to the present value. An empty text cannot clear a value through here.
template <class T, class Setter>
void SetTextIfPresent(
    const std::string& text, const T& target, void (Setter::*setter)(std::string_view) const)
{
    if (!text.empty())
        (target.*setter)(text);
}

// A value row of the slot table: a flag read as a value, a text as a text.
template <class T, class Getter, class Setter>
void ReadSlotValue(const TReader& read, const uml13::TSlotRow& row, const T& target,
    bool (Getter::*getter)() const, void (Setter::*setter)(bool) const)
{
    SetIfPresent(read.V(row.Xmi, row.Tag.View()), &TextToBoolean, target, getter, setter);
}
// Chosen by the getter's return type, which is why the getter has no parameter name: it serves
// overload choice and is never called. A bool getter picks the overload above, a std::string
// getter this one.
template <class T, class Getter, class Setter>
void ReadSlotValue(const TReader& read, const uml13::TSlotRow& row, const T& target,
    std::string (Getter::*)() const, void (Setter::*setter)(std::string_view) const)
{
    SetTextIfPresent(read.T(row.Xmi, row.Tag.View()), target, setter);
}

// The model class of each step of the slot table, whose typed members the rows read set.
#define UML13_STEP(step, parent, uml, cls) using TUml13ClassOf##step = MC::cls;
#include "addins/xmi/xmi/uml13_slots.def"

// These names are pasted together from the `extra` column of a Kind row. A row whose extra is
// Visibility gets UML13_TEXT_TO_Visibility, which expands to the converter SetIfPresent is given.
// A new enumeration in the table needs its own line here, and an #undef below.
#define UML13_TEXT_TO_Visibility TextToVisibilityKind
#define UML13_TEXT_TO_Ordering TextToOrderingKind
#define UML13_TEXT_TO_Aggregation TextToAggregationKind
#define UML13_TEXT_TO_Scope TextToScopeKind
#define UML13_TEXT_TO_Changeability TextToChangeableKind
#define UML13_TEXT_TO_Concurrency TextToCallConcurrencyKind
#define UML13_TEXT_TO_Direction TextToParameterDirectionKind
#define UML13_TEXT_TO_Pseudostate TextToPseudostateKind

// What the import does with each row of the slot table, in the table's order; none for the rows
// only written (references are resolved by kind, names made unique, each its own way).
using TSlotRead = void (*)(const TReader&, const uml13::TSlotRow&, const MC::Element&);
// Makes one array entry: a lambda that captures nothing, so it converts to the plain function
// pointer TSlotRead, and a comma to end the entry. T is the model class of the row's step, and the
// body may use it. Commas in the body must stay inside parentheses, or the preprocessor takes them
// for further arguments.
#define UML13_READ(step, body)                                                                               \
    [](const TReader& read, const uml13::TSlotRow& row, const MC::Element& element) {                        \
        using T = TUml13ClassOf##step;                                                                       \
        body;                                                                                                \
    },
// The type of the getter decides between flag and text. A slot whose getter returns an enumeration
// fits neither ReadSlotValue overload and fails to compile, so such slots need the Kind form.
#define UML13_READ_Value(step, slot, extra)                                                                  \
    UML13_READ(step, ReadSlotValue(read, row, element.As<T>(), &T::Get##slot, &T::Set##slot))
// Reading makes no difference between the two forms, since an empty text is skipped in either
// case.
#define UML13_READ_ValueIfAny UML13_READ_Value
// An enumeration is read as a value, converted by the function that `extra` names, and written
// only if it differs from what the getter returns.
#define UML13_READ_Kind(step, slot, extra)                                                                   \
    UML13_READ(step,                                                                                         \
        SetIfPresent(read.V(row.Xmi, row.Tag.View()), &UML13_TEXT_TO_##extra, element.As<T>(),               \
            &T::Get##slot, &T::Set##slot))
// Uses only the row's tag; the attribute name in row.Xmi plays no part for multiplicities, nor for
// the expressions below.
#define UML13_READ_Multiplicity(step, slot, extra)                                                           \
    UML13_READ(step, SetTextIfPresent(read.Mult(row.Tag.View()), element.As<T>(), &T::Set##slot))
#define UML13_READ_Expression(step, slot, extra)                                                             \
    UML13_READ(step, SetTextIfPresent(read.E(row.Tag.View()), element.As<T>(), &T::Set##slot))
// A row that is only written still takes a place in the array. Without the nullptr each later
// entry would move up by one and be called with another row's names.
#define UML13_READ_Out(step, form, slot, extra) nullptr,
// In and Both are the same when reading. The way decides whether there is a reader at all, the
// form which macro builds it.
#define UML13_READ_In(step, form, slot, extra) UML13_READ_##form(step, slot, extra)
#define UML13_READ_Both(step, form, slot, extra) UML13_READ_##form(step, slot, extra)
// Runs parallel to uml13::kSlots: entry n is called with row n, so the two must keep the same
// order. Both the class and the member names are fixed at compile time, so a slot the model class
// does not have is a compile error here.
constexpr TSlotRead kUml13SlotReads[] = {
#define UML13_SLOT(step, form, slot, xmi, extra, way) UML13_READ_##way(step, form, slot, extra)
#include "addins/xmi/xmi/uml13_slots.def"
};
// Catches a difference in the number of rows only; two tables of equal length in a different order
// would pass.
static_assert(std::size(kUml13SlotReads) == std::size(uml13::kSlots));
#undef UML13_READ
#undef UML13_READ_Value
#undef UML13_READ_ValueIfAny
#undef UML13_READ_Kind
#undef UML13_READ_Multiplicity
#undef UML13_READ_Expression
#undef UML13_READ_Out
#undef UML13_READ_In
#undef UML13_READ_Both
#undef UML13_TEXT_TO_Visibility
#undef UML13_TEXT_TO_Ordering
#undef UML13_TEXT_TO_Aggregation
#undef UML13_TEXT_TO_Scope
#undef UML13_TEXT_TO_Changeability
#undef UML13_TEXT_TO_Concurrency
#undef UML13_TEXT_TO_Direction
#undef UML13_TEXT_TO_Pseudostate

} // namespace

// Answers from a cache kept per class name, which holds because a class name is taken to settle
// which kinds an element is. Within a class the answer is keyed by the address of `kind`, not by
// its text. The pointer must therefore stay valid and keep its text for the adapter's life, as a
// string literal does; the same text at two addresses merely takes two places.
bool PXMIToMorvaneAdapter::IsKind(const MC::Element& element, const char* kind, size_t length)
{
    // Questions come in long runs about one element, so the answers of the last one stay at hand
    // and neither its class name nor the map is consulted again. FKindAnswers points into
    // FKindsByClass, so an entry must not be moved or erased while it is in use.
    if (element.GetInterface() != FKindElement || !FKindAnswers) {
        FKindAnswers = &FKindsByClass[element.GetClassName()];
        FKindElement = element.GetInterface();
    }
    TKindAnswers& answers = *FKindAnswers;
    // Works as a remainder only if the number of places is a power of two. With 64 places the mask
    // is 63: a literal at address 0x1048 shifted right by 3 gives 521, and 521 & 63 starts the
    // search at place 9.
    const size_t mask = answers.size() - 1;
    // Never full: the adapter asks fewer kinds than there are places.
    for (size_t at = (reinterpret_cast<uintptr_t>(kind) >> 3) & mask, probes = 0; probes <= mask;
         at = (at + 1) & mask, ++probes) {
        TKindAnswer& answer = answers[at];
        if (answer.Kind == kind)
            return answer.Answer;
        // A null Kind marks a place not yet taken, and reaching one proves that this kind was not
        // asked for this class before. The program is asked once and the answer is stored where
        // the next search will find it.
        if (!answer.Kind) {
            answer = { kind, element.IsKindOf(std::string_view(kind, length)) };
            return answer.Answer;
        }
    }
    // Reached only when each place was probed and holds another kind. The answer is still right,
    // but it is not stored, so it costs a call to the program each time.
    return element.IsKindOf(std::string_view(kind, length));
}

// Runs the property steps for one entry in a fixed order, name first. The steps look at the
// element's kind themselves, so an element passes through all of them and takes only what applies
// to it.
void PXMIToMorvaneAdapter::SetElementProperties(const PXMIElementWrapper& entry)
{
    // An entry for which nothing was made has no target, and one marked Existing keeps its
    // properties untouched.
    if (!entry.Element || !entry.Node || entry.Existing)
        return;
    const MC::Element& element = entry.Element;
    // Declared outside the try so that the handler can name the element. It stays empty if finding
    // the name is itself what failed.
    std::string display;
    try {
        // Taken before SetNameProperty runs, so a failure message shows the path the element had
        // before it was renamed. Elements that are no Model are shown by their class name.
        display = IsKind(element, "Model") ? element.As<MC::Model>().GetPathname() : element.GetClassName();
        if (IsKind(element, "Model"))
            SetNameProperty(element, entry.Node);
        if (IsKind(element, "UMLModelElement"))
            SetModelElementProperties(element, entry.Node);
        SetSlotProperties(element, entry.Node);
        SetFeatureProperties(element, entry.Node);
        SetRelationshipProperties(element, entry.Node);
        SetBehaviourProperties(element, entry.Node);
        SetCollaborationProperties(element, entry.Node);
        if (IsKind(element, "UMLDiagram")) {
            const std::string style = ReadDiagramStyle(entry.Node);
            if (style.find("Doc:") != std::string::npos)
                element.As<MC::Model>().SetDocumentation(style.size() > 4 ? style.substr(4) : std::string());
        }
    } catch (const std::exception& failure) {
        // The first exception ends the remaining steps for this element. What was set before it
        // stays, the whole failure counts as one lost property, and the exception does not reach
        // the caller.
        ++FLosses.Properties;
        Log(FormatMsg(M::MSG_PROP_CONVERSION_FAILED, { display, FailureText(failure) }));
    }
}

// Walks the slot table and its readers side by side and applies the rows whose step fits the
// element. The kind test matters for more than speed: each reader treats the element as its step's
// model class without asking again.
void PXMIToMorvaneAdapter::SetSlotProperties(const MC::Element& element, const TXmiElement& node)
{
    const TReader read(node);
    // A step's rows stand together: the element's kind is asked once per step.
    std::optional<uml13::TStep> asked;
    bool applies = false;
    for (size_t at = 0; at < std::size(uml13::kSlots); ++at) {
        const TSlotRead apply = kUml13SlotReads[at];
        // Skipped before the kind is looked at, so a step whose rows are all written only costs no
        // question.
        if (!apply)
            continue;
        const uml13::TSlotRow& row = uml13::kSlots[at];
        // `asked` starts without a value and so differs from any step, which makes the first row
        // with a reader ask. Rows of one step that stood apart would still be read rightly, at the
        // cost of a second question.
        if (asked != row.Step) {
            asked = row.Step;
            // The length goes along because a string_view need not end in a null character. The
            // address serves as the cache key in IsKind, so the table's own text is passed and not
            // a temporary copy.
            const std::string_view kind = uml13::StepOf(row.Step).ModelClass;
            applies = IsKind(element, kind.data(), kind.size());
        }
        if (applies)
            apply(read, row, element);
    }
}

// Brings the name from the file to the element in stages: notation stripped, an invalid name
// replaced, a classifier's name made unique. `read` keeps the text of the file and `given` the
// text after stripping; the two comparisons at the end depend on them.
void PXMIToMorvaneAdapter::SetNameProperty(const MC::Element& element, const TXmiElement& node)
{
    const std::string read = ReadName(node);
    std::string name = StripBracedPrefix(read);
    // Only attributes lose the derived mark; on other elements it stays part of the name.
    if (IsKind(element, "UMLAttribute"))
        name = StripDerivedMark(name);
    // The notation read off the name ("{abstract} ", a derived mark) is no change of the name.
    const std::string given = name;
    // The replacement is one fixed text, so several invalid names all become the same one. For
    // classifiers the uniqueness step below then tells them apart.
    if (!IsValidName(name))
        name = Msg(M::TXT_INVALID_NAME_CHANGE_TO);
    const MC::Model model = element.As<MC::Model>();
    // Only classifiers are made unique here. Other elements may end up sharing a name.
    if (IsKind(element, "UMLClassifier")) {
        // The classifier bears no name while a free one is sought, so it never meets itself.
        model.SetName("");
        name = MakeUniqueName(element, name);
    }
    model.SetName(name);
    // Counts a real change only. "{abstract} Shape" becomes "Shape" in both `given` and `name`, so
    // it is not counted; it is if "Shape" is then altered to be valid or unique.
    if (name != given)
        ++FLosses.Renamed;
    // Compares with the raw text, so more is logged than counted: "{abstract} Shape" set as
    // "Shape" gives a log line but no entry in Renamed.
    if (name != read)
        Log(FormatMsg(M::MSG_ELEM_NAME_CHANGED, { read, name }));
}

// For properties the import does not set: presence in the file is enough to report a loss,
// whatever the value. `kind` and `property` only go into the message, while the last two names are
// what is searched for.
void PXMIToMorvaneAdapter::ReportNotConverted(const TXmiElement& node, std::string_view kind,
    std::string_view property, std::string_view attribute, std::string_view childTag) const
{
    if (TReader(node).Has(attribute, childTag))
        ReportPropertyLost(kind, property);
}

// Counter and log line are kept together here, so that each loss reported this way appears in
// both.
void PXMIToMorvaneAdapter::ReportPropertyLost(std::string_view kind, std::string_view property) const
{
    ++FLosses.Properties;
    Log(FormatMsg(M::MSG_MODEL_ELEM_PROP_NOT_SUPPORT, { kind, property }));
}

void PXMIToMorvaneAdapter::ReportUnmadeReferences(const TXmiElement& node, std::string_view kind,
    std::string_view property, std::string_view attribute, std::string_view childTag) const
{
    // The stimulus a link or an action names is made of its own element, which names them back
    // (the program's own files write both sides): only a stimulus not made is lost.
    const std::vector<std::string> named = ReadReferenceIds(node, attribute, childTag);
    // One missing id is enough, and the property is reported once however many are missing: of "s1
    // s2" with only s1 recorded, one loss is counted. An empty list reports nothing. FElements
    // must already hold the elements that were made, or references to later ones would be reported
    // as lost.
    if (std::any_of(named.begin(), named.end(),
            [this](const std::string& id) { return FElements.PositionsOf(id).empty(); }))
        ReportPropertyLost(kind, property);
}

void PXMIToMorvaneAdapter::SetModelElementProperties(const MC::Element& element, const TXmiElement& node)
{
    // Constraints by reference, then those written inside the element.
    std::vector<TXmiElement> constraints;
    // The child tag is left empty because that child holds the constraints written inside the
    // element, which are gathered next. Ids without a recorded constraint are passed over.
    for (const std::string& id : ReadReferenceIds(node, "constraint", {}))
        if (const PXMIElementWrapper* recorded = FConstraints.FindFirst(id))
            constraints.push_back(recorded->Node);
    const TXmiElement owned = Child(node, "UML:ModelElement.constraint");
    for (TXmiElement constraint = owned.FirstChild(); constraint; constraint = constraint.NextSibling())
        if (HasName(constraint, "UML:Constraint"))
            constraints.push_back(constraint);
    const MC::ExtensibleModel extensible = element.As<MC::ExtensibleModel>();
    for (const TXmiElement& constraint : constraints) {
        const std::string body = ReadExpressionBody(Child(constraint, "UML:Constraint.body"));
        // A constraint without a body is dropped, while one without a name is still added.
        if (!body.empty())
            extensible.AddConstraint(ReadName(constraint), body);
    }
    // The two template parameter properties are never set here, only reported when the file has
    // them.
    ReportNotConverted(node, "UMLModelElement", "templateParameter2", "templateParameter2",
        "UML:ModelElement.templateParameter2");
    ReportNotConverted(node, "UMLModelElement", "templateParameter3", "templateParameter3",
        "UML:ModelElement.templateParameter3");

    if (IsKind(element, "UMLClassifier")) {
        const MC::UMLClassifier classifier = element.As<MC::UMLClassifier>();
        for (const std::string& id :
            ReadReferenceIds(node, "powertypeRange", "UML:Classifier.powertypeRange"))
            for (const size_t at : FElements.PositionsOf(id))
                if (FElements.GetAt(at).Element.IsKindOf("UMLGeneralization"))
                    classifier.AddPowertypeGeneralization(
                        FElements.GetAt(at).Element.As<MC::UMLGeneralization>());
    }
}

void PXMIToMorvaneAdapter::SetFeatureProperties(const MC::Element& element, const TXmiElement& node)
{
    // A type is a recorded data type, written as text, or a classifier of the file.
    const auto applyType
        = [&](const std::vector<std::string>& ids, const auto& target, auto setType, auto setExpression) {
              if (ids.empty())
                  return;
              const std::string& id = ids.front();
              const std::string typeName = FindDataTypeName(id);
              // An empty name means the id is no recorded data type, so a classifier is sought; if
              // there is none either, nothing is set. A recorded name goes in as text: "int" is
              // written as "int", while "<undefined>" is written as an empty expression.
              if (typeName.empty()) {
                  if (const MC::Element classifier = FindElementOfKind(id, "UMLClassifier"))
                      (target.*setType)(classifier.As<MC::UMLClassifier>());
                  return;
              }
              (target.*setExpression)(typeName == "<undefined>" ? std::string() : typeName);
          };

    if (IsKind(element, "UMLStructuralFeature"))
        applyType(ReadReferenceIds(node, "type", "UML:StructuralFeature.type"),
            element.As<MC::UMLStructuralFeature>(), &MC::UMLStructuralFeature::SetType_,
            &MC::UMLStructuralFeature::SetTypeExpression);
    if (IsKind(element, "UMLParameter"))
        applyType(ReadReferenceIds(node, "type", "UML:Parameter.type"), element.As<MC::UMLParameter>(),
            &MC::UMLParameter::SetType_, &MC::UMLParameter::SetTypeExpression);
}

// Sets the references between elements. Targets are looked up by id among what was already made,
// so this pass has to follow the making of elements, or references forward in the file would not
// resolve. The tests are separate ifs and not a chain, because an element may be of several of
// these kinds at once, such as a general and a more special one.
void PXMIToMorvaneAdapter::SetRelationshipProperties(const MC::Element& element, const TXmiElement& node)
{
    // Every reference that resolves to an element of `kind`, in file order.
    const auto each
        = [&](std::string_view attribute, std::string_view child, std::string_view kind, auto apply) {
              for (const std::string& id : ReadReferenceIds(node, attribute, child))
                  if (const MC::Element found = FindElementOfKind(id, kind))
                      apply(found);
          };
    // For properties that hold a single element. An empty result means nothing of that kind was
    // found, and the callers then leave the property unset.
    const auto one = [&](std::string_view attribute, std::string_view child, std::string_view kind) {
        return ResolveByIds(ReadReferenceIds(node, attribute, child), kind);
    };

    if (IsKind(element, "UMLGeneralization")) {
        const MC::UMLGeneralization generalization = element.As<MC::UMLGeneralization>();
        if (const MC::Element powertype = one("powertype", "UML:Generalization.powertype", "UMLClassifier"))
            generalization.SetPowertype(powertype.As<MC::UMLClassifier>());
    }
    if (IsKind(element, "UMLComponent")) {
        const MC::UMLComponent component = element.As<MC::UMLComponent>();
        // Residents of a component lie one level deeper than other references: residentElement
        // holds ElementResidence elements, and each of those names its resident.
        const TXmiElement residents = Child(node, "UML:Component.residentElement");
        for (TXmiElement residence = residents.FirstChild(); residence; residence = residence.NextSibling())
            if (HasName(residence, "UML:ElementResidence"))
                for (const std::string& id :
                    ReadReferenceIds(residence, "resident", "UML:ElementResidence.resident"))
                    if (const MC::Element resident = FindElementOfKind(id, "UMLModelElement"))
                        component.AddResident(resident.As<MC::UMLModelElement>());
    }
    if (IsKind(element, "UMLNode")) {
        const MC::UMLNode deploymentNode = element.As<MC::UMLNode>();
        // Goes through each position of the id and deploys only components; residents of other
        // kinds are passed over.
        for (const std::string& id : ReadReferenceIds(node, "resident", "UML:Node.resident"))
            for (const size_t at : FElements.PositionsOf(id))
                if (FElements.GetAt(at).Element.IsKindOf("UMLComponent"))
                    deploymentNode.AddDeployedComponent(FElements.GetAt(at).Element.As<MC::UMLComponent>());
    }
    if (IsKind(element, "UMLTemplateParameter"))
        SetTemplateParameterProperties(element, node);
    if (IsKind(element, "UMLSignal")) {
        const MC::UMLSignal signal = element.As<MC::UMLSignal>();
        each("context", "UML:Signal.context", "UMLBehavioralFeature",
            [&](const MC::Element& found) { signal.AddContext(found.As<MC::UMLBehavioralFeature>()); });
        each("sendAction", "UML:Signal.sendAction", "UMLSendAction",
            [&](const MC::Element& found) { signal.AddSendAction(found.As<MC::UMLSendAction>()); });
    }
    if (IsKind(element, "UMLAction"))
        ReportUnmadeReferences(node, "UMLAction", "stimulus", "stimulus", "UML:Action.stimulus");
    // Looked for as an attribute only, as the empty child name shows.
    if (IsKind(element, "UMLCreateAction"))
        if (const MC::Element classifier = one("instantiation", {}, "UMLClassifier"))
            element.As<MC::UMLCreateAction>().SetInstantiation(classifier.As<MC::UMLClassifier>());
    if (IsKind(element, "UMLLink")) {
        ReportUnmadeReferences(node, "UMLLink", "stimulus", "stimulus", {});
        if (const MC::Element association = one("association", "UML:Link.association", "UMLAssociation"))
            element.As<MC::UMLLink>().SetAssociation(association.As<MC::UMLAssociation>());
    }
    if (IsKind(element, "UMLCallAction"))
        if (const MC::Element operation = one("operation", "UML:CallAction.operation", "UMLOperation"))
            element.As<MC::UMLCallAction>().SetOperation(operation.As<MC::UMLOperation>());
    if (IsKind(element, "UMLSendAction"))
        if (const MC::Element signal = one("signal", "UML:SendAction.signal", "UMLSignal"))
            element.As<MC::UMLSendAction>().SetSignal(signal.As<MC::UMLSignal>());
    if (IsKind(element, "UMLInstance")) {
        const MC::UMLInstance instance = element.As<MC::UMLInstance>();
        if (const MC::Element classifier = one("classifier", "UML:Instance.classifier", "UMLClassifier"))
            instance.SetClassifier(classifier.As<MC::UMLClassifier>());
        if (const MC::Element host
            = one("componentInstance", "UML:Instance.componentInstance", "UMLComponentInstance"))
            instance.SetComponentInstance(host.As<MC::UMLComponentInstance>());
    }
    if (IsKind(element, "UMLComponentInstance")) {
        const MC::UMLComponentInstance instance = element.As<MC::UMLComponentInstance>();
        // A component instance takes residents of any instance kind and reads them from the
        // attribute only. A node instance, below, takes component instances alone and reads both
        // forms.
        each("resident", {}, "UMLInstance",
            [&](const MC::Element& found) { instance.AddResident(found.As<MC::UMLInstance>()); });
    }
    if (IsKind(element, "UMLNodeInstance")) {
        const MC::UMLNodeInstance instance = element.As<MC::UMLNodeInstance>();
        each("resident", "UML:NodeInstance.resident", "UMLComponentInstance",
            [&](const MC::Element& found) { instance.AddResident(found.As<MC::UMLComponentInstance>()); });
    }
}

void PXMIToMorvaneAdapter::SetBehaviourProperties(const MC::Element& element, const TXmiElement& node)
{
    const auto each
        = [&](std::string_view attribute, std::string_view child, std::string_view kind, auto apply) {
              for (const std::string& id : ReadReferenceIds(node, attribute, child))
                  if (const MC::Element found = FindElementOfKind(id, kind))
                      apply(found);
          };
    const auto one = [&](std::string_view attribute, std::string_view child, std::string_view kind) {
        return ResolveByIds(ReadReferenceIds(node, attribute, child), kind);
    };

    if (IsKind(element, "UMLEvent")) {
        // Event parameters are only reported, and only the child element form is looked for.
        ReportNotConverted(node, "UMLEvent", "parameter", {}, "UML:Event.parameter");
        const MC::UMLEvent event = element.As<MC::UMLEvent>();
        each("state", "UML:Event.state", "UMLState",
            [&](const MC::Element& found) { event.AddState(found.As<MC::UMLState>()); });
    }
    if (IsKind(element, "UMLState")) {
        const MC::UMLState state = element.As<MC::UMLState>();
        each("deferrableEvent", "UML:State.deferrableEvent", "UMLEvent",
            [&](const MC::Element& found) { state.AddDeferrableEvent(found.As<MC::UMLEvent>()); });
    }
    if (IsKind(element, "UMLCallEvent"))
        if (const MC::Element operation = one("operation", "UML:CallEvent.operation", "UMLOperation"))
            element.As<MC::UMLCallEvent>().SetOperation(operation.As<MC::UMLOperation>());
    if (IsKind(element, "UMLSignalEvent"))
        if (const MC::Element signal = one("signal", "UML:SignalEvent.signal", "UMLSignal"))
            element.As<MC::UMLSignalEvent>().SetSignal(signal.As<MC::UMLSignal>());
    if (IsKind(element, "UMLTransition")) {
        // UML 1.3 writes the guard element inside its role; some writers leave it out.
        const TXmiElement role = Child(node, "UML:Transition.guard");
        // Tries the expression directly under the role first, then inside a UML:Guard element.
        // Both lookups run even for a transition without a guard, so Child must accept an absent
        // element. The guard condition is then left as it is, because the text read is empty.
        TXmiElement expression = Child(role, "UML:Guard.expression");
        if (!expression)
            expression = Child(Child(role, "UML:Guard"), "UML:Guard.expression");
        SetTextIfPresent(ReadExpressionBody(expression), element.As<MC::UMLTransition>(),
            &MC::UMLTransition::SetGuardCondition);
    }
    if (IsKind(element, "UMLSubmachineState"))
        if (const MC::Element machine
            = one("submachine", "UML:SubmachineState.submachine", "UMLStateMachine"))
            element.As<MC::UMLSubmachineState>().SetSubmachine(machine.As<MC::UMLStateMachine>());
    if (IsKind(element, "UMLPartition")) {
        const MC::UMLPartition partition = element.As<MC::UMLPartition>();
        // Contents may be model elements of any kind, so an activity partition can take states and
        // other elements alike.
        each("contents", "UML:Partition.contents", "UMLModelElement",
            [&](const MC::Element& found) { partition.AddContent(found.As<MC::UMLModelElement>()); });
    }
}

void PXMIToMorvaneAdapter::SetCollaborationProperties(const MC::Element& element, const TXmiElement& node)
{
    const auto each
        = [&](std::string_view attribute, std::string_view child, std::string_view kind, auto apply) {
              for (const std::string& id : ReadReferenceIds(node, attribute, child))
                  if (const MC::Element found = FindElementOfKind(id, kind))
                      apply(found);
          };
    const auto one = [&](std::string_view attribute, std::string_view child, std::string_view kind) {
        return ResolveByIds(ReadReferenceIds(node, attribute, child), kind);
    };

    // The constraining elements of a collaboration are not set, only reported when present in
    // either form.
    if (IsKind(element, "UMLCollaboration"))
        ReportNotConverted(node, "UMLCollaboration", "constrainingElement", "constrainingElement",
            "UML:Collaboration.constrainingElement");
    if (IsKind(element, "UMLClassifierRole")) {
        const MC::UMLClassifierRole role = element.As<MC::UMLClassifierRole>();
        // The base is a single reference and is set once, while available features and contents
        // are added one by one in file order.
        if (const MC::Element base = one("base", "UML:ClassifierRole.base", "UMLClassifier"))
            role.SetBase(base.As<MC::UMLClassifier>());
        each("availableFeature", "UML:ClassifierRole.availableFeature", "UMLFeature",
            [&](const MC::Element& found) { role.AddAvailableFeature(found.As<MC::UMLFeature>()); });
        each("availableContents", "UML:ClassifierRole.availableContents", "UMLModelElement",
            [&](const MC::Element& found) { role.AddAvailableContent(found.As<MC::UMLModelElement>()); });
    }
    if (IsKind(element, "UMLAssociationRole")) {
        const MC::UMLAssociationRole role = element.As<MC::UMLAssociationRole>();
        if (const MC::Element base = one("base", "UML:AssociationRole.base", "UMLAssociation"))
            role.SetBase(base.As<MC::UMLAssociation>());
        each("message", "UML:AssociationRole.message", "UMLMessage",
            [&](const MC::Element& found) { role.AddMessage(found.As<MC::UMLMessage>()); });
    }
    if (IsKind(element, "UMLAssociationEndRole")) {
        const MC::UMLAssociationEndRole role = element.As<MC::UMLAssociationEndRole>();
        if (const MC::Element base = one("base", "UML:AssociationEndRole.base", "UMLAssociationEnd"))
            role.SetBase(base.As<MC::UMLAssociationEnd>());
        each("availableQualifier", "UML:AssociationEndRole.availableQualifier", "UMLAttribute",
            [&](const MC::Element& found) { role.AddAvailableQualifier(found.As<MC::UMLAttribute>()); });
    }
    if (IsKind(element, "UMLMessage")) {
        const MC::UMLMessage message = element.As<MC::UMLMessage>();
        if (const MC::Element activator = one("activator", "UML:Message.activator", "UMLMessage"))
            message.SetActivator(activator.As<MC::UMLMessage>());
        // Activator and predecessor are both single messages here, so one predecessor is set
        // however many ids the file lists.
        if (const MC::Element predecessor = one("predecessor", "UML:Message.predecessor", "UMLMessage"))
            message.SetPredecessor(predecessor.As<MC::UMLMessage>());
    }
}

// A template parameter gets its data through other entries: the parameter it refers to supplies
// name and type, and its default element supplies the default value.
void PXMIToMorvaneAdapter::SetTemplateParameterProperties(const MC::Element& element, const TXmiElement& node)
{
    const MC::UMLTemplateParameter parameter = element.As<MC::UMLTemplateParameter>();
    const auto firstId = [&](std::string_view attribute, std::string_view child) {
        const std::vector<std::string> ids = ReadReferenceIds(node, attribute, child);
        return ids.empty() ? std::string() : ids.front();
    };
    // modelElement2 takes precedence, and modelElement is read only when the first gives no id.
    std::string id = firstId("modelElement2", "UML:TemplateParameter.modelElement2");
    if (id.empty())
        id = firstId("modelElement", "UML:TemplateParameter.modelElement");
    if (const PXMIElementWrapper* wrapped = FParameters.FindFirst(id)) {
        // Runs after SetNameProperty and so replaces a name set there. The attribute is used as
        // written, without the stripping and checks done in that method, and an empty one changes
        // nothing.
        if (const std::string name = Attr(wrapped->Node, "name"); !name.empty())
            parameter.SetName(name);
        const std::vector<std::string> typeIds
            = ReadReferenceIds(wrapped->Node, "type", "UML:Parameter.type");
        if (!typeIds.empty()) {
            // The type is kept as text, not as a reference. The name of a recorded data type comes
            // first, then the name of a model element with that id; if neither gives a name, the
            // type is not set.
            std::string typeName = FindDataTypeName(typeIds.front());
            if (typeName.empty())
                if (const MC::Element type = FindElementOfKind(typeIds.front(), "Model"))
                    typeName = type.As<MC::Model>().GetName();
            if (!typeName.empty())
                parameter.SetParameterType(typeName);
        }
    }
    const std::string defaultId = firstId("defaultElement", "UML:TemplateParameter.defaultElement");
    if (defaultId.empty())
        return;
    // Both lookups are tried with the same id and do not exclude each other. A recorded parameter
    // gives the text of the default value, and a model element made under that id becomes the
    // default element.
    if (const PXMIElementWrapper* wrapped = FParameters.FindFirst(defaultId))
        SetTextIfPresent(ReadExpressionBody(Child(wrapped->Node, "UML:Parameter.defaultValue")), parameter,
            &MC::UMLTemplateParameter::SetDefaultValue);
    if (const MC::Element found = FindElementOfKind(defaultId, "UMLModelElement"))
        parameter.SetDefaultElement(found.As<MC::UMLModelElement>());
}

} // namespace hulvern
