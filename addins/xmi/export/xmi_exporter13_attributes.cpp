// The attribute pass: the XML attributes, references and value sub-elements of every element
// the element pass made, as the UML 1.3 slot table says for the element's class.
#include "addins/xmi/export/export_exceptions.h"
#include "addins/xmi/export/xmi_exporter13.h"
#include "addins/xmi/messages/hulvern_messages.h"
#include "addins/xmi/xmi/xmi_text.h"
#include "platform/rtl/strings.h"

#include <cctype>

namespace hulvern {

namespace MC = MORVANE::Client;
using M = THulvernMessage;

namespace {

// A pair of a literal table: the text the model gives and the text the file gets. The functions
// below keep static arrays of these, so supporting another literal takes one more pair and no
// further code.
struct TLiteral {
    const char* Model;
    const char* Xmi;
};

// Compares with each pair in turn, exactly and with case. A literal that is in no pair gives an
// empty string, not an exception, so a new model literal does not stop the export. N is taken from
// the array, so a table may grow without a count to keep in step.
template <size_t N> std::string Mapped(const TLiteral (&map)[N], std::string_view literal)
{
    for (const TLiteral& entry : map)
        if (literal == entry.Model)
            return entry.Xmi;
    return {};
}

} // namespace

// Four literals fall on three texts, as UML 1.3 has no package visibility: vkPackage is written as
// public, and the file alone no longer tells the two apart.
std::string PXMIExporter13::VisibilityText(std::string_view literal)
{
    static const TLiteral map[] = { { "vkPublic", "public" }, { "vkProtected", "protected" },
        { "vkPrivate", "private" }, { "vkPackage", "public" } };
    return Mapped(map, literal);
}

std::string PXMIExporter13::ScopeText(std::string_view literal)
{
    static const TLiteral map[] = { { "skInstance", "instance" }, { "skClassifier", "classifier" } };
    return Mapped(map, literal);
}

std::string PXMIExporter13::ChangeabilityText(std::string_view literal)
{
    static const TLiteral map[]
        = { { "ckChangeable", "changeable" }, { "ckFrozen", "frozen" }, { "ckAddOnly", "addOnly" } };
    return Mapped(map, literal);
}

// Reached in two ways: through KindTextOf for mapped slots, and directly from the FeatureType
// hook, which writes the text as a tagged value.
std::string PXMIExporter13::OrderingText(std::string_view literal)
{
    static const TLiteral map[] = { { "okUnordered", "unordered" }, { "okOrdered", "ordered" } };
    return Mapped(map, literal);
}

std::string PXMIExporter13::AggregationText(std::string_view literal)
{
    static const TLiteral map[]
        = { { "akNone", "none" }, { "akAggregate", "aggregate" }, { "akComposite", "composite" } };
    return Mapped(map, literal);
}

std::string PXMIExporter13::ConcurrencyText(std::string_view literal)
{
    static const TLiteral map[] = { { "cckSequential", "sequential" }, { "cckGuarded", "guarded" },
        { "cckConcurrent", "concurrent" } };
    return Mapped(map, literal);
}

std::string PXMIExporter13::DirectionText(std::string_view literal)
{
    static const TLiteral map[]
        = { { "pdkIn", "in" }, { "pdkInout", "inout" }, { "pdkOut", "out" }, { "pdkReturn", "return" } };
    return Mapped(map, literal);
}

// Many to one: pkChoice and pkDecision both become branch. For pkSynchronization the
// PseudostateKind hook does not ask this map but counts the transitions itself.
std::string PXMIExporter13::PseudostateKindText(std::string_view literal)
{
    // Fork and join are told apart by the transitions, not by the literal.
    static const TLiteral map[] = { { "pkChoice", "branch" }, { "pkDeepHistory", "deepHistory" },
        { "pkSynchronization", "" }, { "pkInitial", "initial" }, { "pkJunction", "junction" },
        { "pkShallowHistory", "shallowHistory" }, { "pkDecision", "branch" } };
    return Mapped(map, literal);
}

// Works in two passes: the text is first cut into items, then each item into a lower and an upper
// bound. "1, 3..n" gives the items "1" and "3..n", and so the pairs (1, 1) and (3, -1). Nothing
// checks that a bound is a number; other text passes through as it stands.
std::vector<std::pair<std::string, std::string>> PXMIExporter13::MultiplicityRanges(std::string_view text)
{
    // Blanks and control characters are dropped wherever they stand, so "0 .. *" is one range;
    // items are comma-separated and may be quoted; a comma at the end adds an empty item.
    std::vector<std::string> items;
    std::string item;
    // Between quotes a comma belongs to the item and does not end it. The quote marks themselves
    // are not kept.
    bool quoted = false;
    // Tells a text with nothing in it from one with an empty item. Blanks alone leave it false and
    // give no range, while a lone pair of quotes sets it and gives one empty item.
    bool any = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c == ',' && !quoted) {
            items.push_back(item);
            item.clear();
            any = true;
        } else if (static_cast<unsigned char>(c) > ' ') {
            // The test casts to unsigned first: where char is signed, bytes from 128 up would be
            // negative and be dropped like blanks.
            item += c;
            any = true;
        }
    }
    if (any)
        items.push_back(item);
    // A star or an n stands for no limit, which UML 1.3 files write as -1; other bounds are kept
    // as they are.
    const auto bound
        = [](std::string value) { return value == "*" || SameText(value, "n") ? std::string("-1") : value; };
    std::vector<std::pair<std::string, std::string>> ranges;
    for (const std::string& entry : items) {
        // Cut at the first two dots. For "0..*" dots is 1, so the lower bound is "0" and the upper
        // starts at 3 and is "*", written as -1. An item without dots, such as "5", serves as both
        // bounds. With "2.." the upper bound is empty.
        const size_t dots = entry.find("..");
        if (dots == std::string::npos)
            ranges.emplace_back(bound(entry), bound(entry));
        else
            ranges.emplace_back(bound(entry.substr(0, dots)), bound(entry.substr(dots + 2)));
    }
    return ranges;
}

// Builds the nesting role, UML:Multiplicity, range list, then one UML:MultiplicityRange for each
// pair. The flag given to AddElement is true for the objects and false for the role elements that
// only hold them.
void PXMIExporter13::WriteMultiplicity(PXMIElement* e, std::string_view roleTag, std::string_view text)
{
    if (text.empty())
        return;
    const auto ranges = MultiplicityRanges(text);
    // A text of blanks passes the first test and is caught here. Both returns come before an
    // element is made, so no empty role is left under e.
    if (ranges.empty())
        return;
    PXMIElement* role = AddElement(roleTag, {}, false, e);
    PXMIElement* multiplicity = AddElement("UML:Multiplicity", {}, true, role);
    PXMIElement* rangeList = AddElement("UML:Multiplicity.range", {}, false, multiplicity);
    for (const auto& [lower, upper] : ranges) {
        PXMIElement* range = AddElement("UML:MultiplicityRange", {}, true, rangeList);
        SetAttribute(range, "lower", lower);
        SetAttribute(range, "upper", upper);
        // The range names its multiplicity by id although it already lies within it, so that the
        // reference can be followed from either side.
        SetAttribute(range, "multiplicity", multiplicity->GetXmiId());
    }
}

// Nests role and expression under e and puts the text in the body attribute unparsed. An empty
// body makes neither element, so callers may pass what they read without testing it.
void PXMIExporter13::WriteExpression(
    PXMIElement* e, std::string_view roleTag, std::string_view body, std::string_view expressionTag)
{
    if (body.empty())
        return;
    PXMIElement* role = AddElement(roleTag, {}, false, e);
    PXMIElement* expression = AddElement(expressionTag, {}, true, role);
    SetAttribute(expression, "body", body);
}

// Gives e itself when it stands for a package, or else the nearest package above. It throws rather
// than return null, so callers use the result untested.
PXMIElement* PXMIExporter13::PackageElementOf(PXMIElement* e)
{
    if (e->ModelElement && Is(e->ModelElement, "UMLPackage"))
        return e;
    PXMIElement* package = AncestorOfKind(e, "UMLPackage");
    if (!package)
        throw EXmiAssertionFailed("no package element above " + std::string(e->GetTag()));
    return package;
}

// The search begins at the parent, so e is never its own answer; the climb in FindOrCreateDataType
// needs this to come to an end. Role elements have no model element and are passed over.
PXMIElement* PXMIExporter13::AncestorOfKind(const PXMIElement* e, std::string_view kind)
{
    for (PXMIElement* ancestor = e->Parent; ancestor; ancestor = ancestor->Parent)
        if (ancestor->ModelElement && KindOf(ancestor->ModelElement, kind))
            return ancestor;
    return nullptr;
}

// Gives the one UML:DataType of that name under the outermost package above e, making it at the
// first request. Two attributes typed "int" in sibling packages below the same root get the same
// id, so a type name is written once and not once for each package.
PXMIElement* PXMIExporter13::FindOrCreateDataType(std::string_view typeName, PXMIElement* e)
{
    PXMIElement* root = PackageElementOf(e);
    // Climbs until no package is left above. The nearest package would not do: each would then get
    // its own copy of the type.
    while (PXMIElement* above = AncestorOfKind(root, "UMLPackage"))
        root = above;
    PXMIElement* container = GetOrAddChild(root, "UML:Namespace.ownedElement", false);
    // Data types are made only here, each named once: the first of a name answers.
    const auto found = FDataTypes.find(std::pair(static_cast<const PXMIElement*>(container), typeName));
    if (found != FDataTypes.end())
        return found->second;
    PXMIElement* made = AddElement("UML:DataType", {}, true, container);
    // The key holds its own copy of the name, as typeName is only a view of the caller's text. It
    // also holds the container's address, so entries must not outlive the elements; BuildElements
    // empties the map before a new export.
    FDataTypes.emplace(std::pair(container, std::string(typeName)), made);
    SetAttribute(made, "name", typeName);
    SetAttribute(made, "visibility", "public");
    SetAttribute(made, "isSpecification", "false");
    SetAttribute(made, "isRoot", "false");
    SetAttribute(made, "isLeaf", "false");
    SetAttribute(made, "isAbstract", "false");
    return made;
}

// Makes a new UML:Parameter at each call, with no search for an earlier one, in the nearest
// package above e. The ParameterElements hook depends on that: it calls twice for a parameter with
// a default value and needs two elements.
PXMIElement* PXMIExporter13::CreateTemplateParameterElement(const MC::Element& parameter, PXMIElement* e)
{
    PXMIElement* package = AncestorOfKind(e, "UMLPackage");
    if (!package)
        throw EXmiAssertionFailed("no package element above a template parameter");
    PXMIElement* container = GetOrAddChild(package, "UML:Namespace.ownedElement", false);
    PXMIElement* made = AddElement("UML:Parameter", {}, true, container);
    SetAttribute(made, "name", ReadAttribute(parameter, "Name"));
    SetAttribute(made, "isSpecification", "false");
    SetAttribute(made, "kind", "in");
    const std::string type = ReadAttribute(parameter, "ParameterType");
    // The new parameter already hangs below a package here, so the search for the data type's
    // place can start from it. An empty type text leaves the attribute out.
    if (!type.empty())
        SetAttribute(made, "type", FindOrCreateDataType(type, made)->GetXmiId());
    return made;
}

// Called for the elements WalkModel visits, after the element pass is final, so an id asked for
// here is either there for good or not in the file. It first turns away elements written by way of
// another, then looks up the XMI element and hands it to the diagram, view or slot table code.
void PXMIExporter13::WriteAttributes(const MC::Element& x)
{
    const std::string& className = ClassNameOf(x);
    // Both sides of an association class share its element, and the AssociationClassSides hook
    // writes them there. Without this return the shared element would be filled again when the
    // walk comes to a side.
    if ((className == "UMLAssociation" || className == "UMLClass")
        && ReferenceOf(x, *FNames.AssociationClass))
        return;
    // When a logical view exists, the element pass ties the deployment view to that view's element
    // as well. Its attributes, the name among them, would land on an element that stands for the
    // logical view.
    if (RoseExtended && className == "UMLModel" && ReadAttribute(x, "Name") == "Deployment View") {
        const MC::Element owner = ReadReference(x, "Namespace");
        if (owner && ClassNameOf(owner) == "UMLProject" && FindOwnedModel(owner, "Logical View"))
            return;
    }
    PXMIElement* e = FindElementFor(x);
    // No element means the class has no place in the file or the element was left out; both are
    // skipped without a message here.
    if (!e)
        return;
    // BuildElements set the counter back to 0 for this pass. Skipped elements are not counted, so
    // it may end below FTotal.
    ++FCounter;
    ReportProgress(FCounter, FTotal, Msg(M::TXT_FILLOUT_XMI_ATTRIBUTE));
    if (Is(x, "Diagram")) {
        WriteDiagrams(x, e);
        return;
    }
    if (Is(x, "View")) {
        WriteViewAttributes(x, e);
        return;
    }
    WriteByClass(className, x, e);
}

// Tries the cases in order: a type object with an id is referenced; one without an id gives a data
// type of its name; with no type object the TypeExpression text names the data type. With neither,
// the attribute is still written, but empty. A TypeExpression of "int" thus gives the id of the
// data type "int".
void PXMIExporter13::WriteTypeRule(const MC::Element& m, PXMIElement* e)
{
    if (const MC::Element& type = ReferenceOf(m, *FNames.Type_)) {
        if (const std::optional<std::string_view> id = XmiIdFor(type))
            SetAttribute(e, "type", *id);
        else
            SetAttribute(e, "type", FindOrCreateDataType(ReadAttribute(type, "Name"), e)->GetXmiId());
        return;
    }
    const std::string expression = ReadAttribute(m, *FNames.TypeExpression);
    if (!expression.empty())
        SetAttribute(e, "type", FindOrCreateDataType(expression, e)->GetXmiId());
    else
        SetAttribute(e, "type", "");
}

// Residence is an object between the two: it names the resident and the component by id, and the
// resident names it in turn. A resident of two components gets two residences, and so two
// AddAttributeValue calls for its elementResidence.
void PXMIExporter13::WriteComponentResidences(const MC::Element& m, PXMIElement* e)
{
    const std::span<const MC::Element> residents = Items(m, "Residents");
    if (residents.empty())
        return;
    PXMIElement* container = AddElement("UML:Component.residentElement", {}, false, e);
    for (const MC::Element& resident : residents) {
        PXMIElement* residence = AddElement("UML:ElementResidence", {}, true, container);
        // A null resident, or one without an element, cannot be referenced; its residence then
        // names only the component.
        if (PXMIElement* residentElement = resident ? FindElementFor(resident) : nullptr) {
            AddAttributeValue(residence, "resident", residentElement->GetXmiId());
            AddAttributeValue(residentElement, "elementResidence", residence->GetXmiId());
        }
        AddAttributeValue(residence, "implementationLocation", e->GetXmiId());
    }
}

// Nests the text two objects deep, in a UML:Guard and then in its UML:BooleanExpression. The guard
// names its transition by id. An empty condition writes nothing.
void PXMIExporter13::WriteGuard(const MC::Element& m, PXMIElement* e)
{
    const std::string guardText = ReadAttribute(m, "GuardCondition");
    if (guardText.empty())
        return;
    PXMIElement* role = AddElement("UML:Transition.guard", {}, false, e);
    PXMIElement* guard = AddElement("UML:Guard", {}, true, role);
    SetAttribute(guard, "transition", e->GetXmiId());
    PXMIElement* expressionRole = AddElement("UML:Guard.expression", {}, false, guard);
    PXMIElement* expression = AddElement("UML:BooleanExpression", {}, true, expressionRole);
    SetAttribute(expression, "body", guardText);
}

namespace {

// Picks the map for a row's kind as a function pointer, which is why the maps share one signature.
// A new kind needs its map and a case here.
std::string (*KindTextOf(uml13::TKind kind))(std::string_view)
{
    switch (kind) {
    case uml13::TKind::Visibility:
        return &PXMIExporter13::VisibilityText;
    case uml13::TKind::Ordering:
        return &PXMIExporter13::OrderingText;
    case uml13::TKind::Aggregation:
        return &PXMIExporter13::AggregationText;
    case uml13::TKind::Scope:
        return &PXMIExporter13::ScopeText;
    case uml13::TKind::Changeability:
        return &PXMIExporter13::ChangeabilityText;
    case uml13::TKind::Concurrency:
        return &PXMIExporter13::ConcurrencyText;
    case uml13::TKind::Direction:
        return &PXMIExporter13::DirectionText;
    case uml13::TKind::Pseudostate:
        return &PXMIExporter13::PseudostateKindText;
    case uml13::TKind::None:
        break;
    }
    // Reached for None, that is, for a slot row of the Kind form that names no kind: a mistake in
    // the table, not in the model.
    throw EXmiAssertionFailed("a mapped slot without its map");
}

} // namespace

// A small cache in front of FindClass, searched from the start. The cheap comparison of addresses
// comes first. A class without a row is remembered too, with a null row, so it is looked up only
// once.
const uml13::TClassRow* PXMIExporter13::ClassRowOf(const std::string& className)
{
    // The writer keeps one text per class, so the text's place tells the class; the content is
    // compared too, the place being the writer's to change.
    for (const TClassRowFound& found : FClassRows)
        if (found.Name == &className && found.Text == className)
            return found.Row;
    FClassRows.push_back({ &className, className, uml13::FindClass(className) });
    return FClassRows.back().Row;
}

// A class that can be made under two tags needs two sets of slots. A UMLObject, for one, is made
// as UML:ClassifierRole or UML:Object. Comparing the tag already made keeps this choice in line
// with the element pass without repeating its conditions. A class without a row gets no
// attributes.
void PXMIExporter13::WriteByClass(const std::string& className, const MC::Element& m, PXMIElement* e)
{
    const uml13::TClassRow* row = ClassRowOf(className);
    if (!row)
        return;
    // The element pass chose the element's UML class; the alternative step is the one for it.
    if (row->Alternative != uml13::TStep::None && e->GetTag() == uml13::StepOf(row->Alternative).UmlTag)
        WriteStep(row->Alternative, m, e);
    else
        WriteStep(row->Step, m, e);
}

// Keeps addresses, not copies: what NameOf returns has to stay in place for as long as the row's
// names are used.
void PXMIExporter13::FindRowNames(const uml13::TSlotRow& row, TRowNames& names)
{
    names.Slot = &NameOf(row.Slot);
    names.Xmi = &NameOf(row.Xmi);
}

// Writes the parent step first and then its own rows, so general slots come before special ones.
// If C has parent B and B has parent A, a call for C writes the rows of A, B and C in that order.
// The parent chain in the table must not run in a circle.
void PXMIExporter13::WriteStep(uml13::TStep step, const MC::Element& m, PXMIElement* e)
{
    using uml13::TForm;
    if (const uml13::TStep parent = uml13::StepOf(step).Parent; parent != uml13::TStep::None)
        WriteStep(parent, m, e);
    for (const uml13::TSlotRow& row : uml13::RowsOf(step)) {
        // Rows marked In take no part in the export.
        if (row.Way == uml13::TWay::In)
            continue;
        const TRowNames& names = RowNamesOf(row);
        switch (row.Form) {
        case TForm::Value:
            SetAttributeFromModel(e, m, *names.Slot, *names.Xmi);
            break;
        case TForm::ValueIfAny:
            // Most have none, and a reader takes none as empty.
            if (const std::string text = ReadAttribute(m, *names.Slot); !text.empty())
                SetAttribute(e, *names.Xmi, text);
            break;
        case TForm::Kind:
            SetMappedAttribute(e, m, KindTextOf(row.Kind), *names.Slot, *names.Xmi);
            break;
        // An element without a parent, as the top one is, gets no owner reference.
        case TForm::Owner:
            if (e->Parent)
                SetReferenceAttribute(e, m, *names.Slot, *names.Xmi);
            break;
        case TForm::Reference:
            SetReferenceAttribute(e, m, *names.Slot, *names.Xmi);
            break;
        case TForm::Collection:
            SetCollectionAttribute(e, m, *names.Slot, *names.Xmi);
            break;
        case TForm::Multiplicity:
            WriteMultiplicity(e, row.Tag.View(), ReadAttribute(m, *names.Slot));
            break;
        case TForm::Expression:
            WriteExpression(e, row.Tag.View(), ReadAttribute(m, *names.Slot), row.Extra);
            break;
        // The tagged value takes its name from the row and its text from the model; an empty text
        // adds none.
        case TForm::Tagged:
            if (const std::string text = ReadAttribute(m, *names.Slot); !text.empty())
                AddTaggedValue(e, row.Xmi, text);
            break;
        case TForm::RoseStereotype:
            if (RoseExtended)
                AddStereotype(e, row.Xmi);
            break;
        case TForm::Stereotype:
            AddStereotype(e, row.Xmi);
            break;
        // The text comes from the table; the model is not read.
        case TForm::Fixed:
            SetAttribute(e, *names.Xmi, row.Extra);
            break;
        case TForm::FixedMultiplicity:
            WriteMultiplicity(e, row.Tag.View(), row.Extra);
            break;
        case TForm::Hook:
            WriteHook(row.Hook, m, e);
            break;
        }
    }
}

// Holds the cases that take more than one slot or a decision. WriteStep calls it at the hook's
// place among the rows, so moving a hook row moves what it writes.
void PXMIExporter13::WriteHook(uml13::THook hook, const MC::Element& m, PXMIElement* e)
{
    using uml13::THook;
    switch (hook) {
    case THook::Extensions:
        WriteElementExtensions(m, e);
        break;
    case THook::Residences:
        WriteComponentResidences(m, e);
        break;
    case THook::RoseViewModel:
        // The top-level views stand for Rose's own: the use case view is a stereotyped model,
        // the logical view the project, the component view a subsystem.
        if (RoseExtended) {
            // Only a model directly below the project counts as a top-level view; one of the same
            // name deeper in the tree stays an ordinary model.
            const MC::Element owner = ReadReference(m, "Namespace");
            if (owner && ClassNameOf(owner) == "UMLProject") {
                const std::string name = ReadAttribute(m, "Name");
                if (name == "Use Case View")
                    AddStereotype(e, "useCaseModel");
                else if (name == "Logical View")
                    SetAttribute(e, "name", App.GetProjectManager().GetProject().GetTitle());
                else if (name == "Component View")
                    SetAttribute(e, "isInstantiable", "false");
            }
        }
        break;
    case THook::AssociationClassSides:
        // One element for both sides: the association's model element part, then the class.
        if (const MC::Element side = ReadReference(m, "AssociationSide"))
            WriteStep(uml13::TStep::ModelElement, side, e);
        // The whole class step runs for this side, its parent steps included, where the
        // association gives only its model element part.
        if (const MC::Element side = ReadReference(m, "ClassSide"))
            WriteStep(uml13::TStep::Class, side, e);
        break;
    case THook::FeatureType: {
        // A type with an element of its own is written before the ordering and found once; the
        // type rule has the other cases.
        const MC::Element& type = ReferenceOf(m, *FNames.Type_);
        const std::optional<std::string_view> target = type ? XmiIdFor(type) : std::nullopt;
        if (target)
            SetAttribute(e, "type", *target);
        AddTaggedValue(e, "ordering", OrderingText(ReadAttribute(m, *FNames.Ordering)));
        if (!target)
            WriteTypeRule(m, e);
        break;
    }
    case THook::TypeRule:
        WriteTypeRule(m, e);
        break;
    case THook::LiteralOwner: {
        const std::optional<std::string_view> enumeration = XmiIdFor(ReadReference(m, "Enumeration"));
        // A literal is written as an attribute of its enumeration's class, so without that class's
        // id there is nothing for owner to name.
        if (!enumeration)
            throw EXmiAssertionFailed("an enumeration literal without its enumeration");
        SetAttribute(e, "owner", *enumeration);
        break;
    }
    case THook::ParameterElements: {
        // A parameter T with the default "int" makes two elements: the first named by
        // modelElement2, the second, holding the default value, named by defaultElement.
        SetAttribute(e, "modelElement2", CreateTemplateParameterElement(m, e)->GetXmiId());
        const std::string defaultValue = ReadAttribute(m, "DefaultValue");
        if (!defaultValue.empty()) {
            PXMIElement* holder = CreateTemplateParameterElement(m, e);
            WriteExpression(holder, "UML:Parameter.defaultValue", defaultValue, "UML:Expression");
            SetAttribute(e, "defaultElement", holder->GetXmiId());
        }
        break;
    }
    case THook::MultiInstance:
        if (ReadAttribute(m, "IsMultiInstance") == "True")
            AddTaggedValue(e, "isMultiInstance", "true");
        break;
    case THook::RoleMultiplicity:
        // "1..*" is written as lower 1 and upper -1, "1" as 1 for both.
        WriteMultiplicity(e, "UML:ClassifierRole.multiplicity",
            ReadAttribute(m, "IsMultiInstance") == "True" ? "1..*" : "1");
        break;
    case THook::ActionStereotype:
        if (!RoseExtended)
            break;
        if (const MC::Element action = ReadReference(m, "Action")) {
            const std::string& actionClass = ClassNameOf(action);
            if (actionClass == "UMLSendAction")
                AddStereotype(e, "asynchronous");
            else if (actionClass == "UMLReturnAction")
                AddStereotype(e, "return");
        }
        break;
    case THook::Guard:
        WriteGuard(m, e);
        break;
    case THook::PseudostateKind: {
        const std::string kind = ReadAttribute(m, "PseudostateKind");
        if (kind != "pkSynchronization") {
            SetAttribute(e, "kind", PseudostateKindText(kind));
        } else {
            // The same counts decide in CreateXmiElements whether the element is made at all, so
            // the two tests must change together. One incoming and three outgoing is a fork; two
            // and two was left out there and does not come here.
            const int32_t incoming = ReadCount(m, "Incomings");
            const int32_t outgoing = ReadCount(m, "Outgoings");
            if (incoming == 1 && outgoing >= 2)
                SetAttribute(e, "kind", "fork");
            else if (incoming >= 2 && outgoing == 1)
                SetAttribute(e, "kind", "join");
        }
        break;
    }
    case THook::None:
        break;
    }
}

} // namespace hulvern
