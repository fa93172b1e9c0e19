/*
 * Describes the pages of a collection editor as one static table and answers questions from it:
 * which pages fit an element, which one to open for a key, who owns the edited collection, and
 * whether its items are picked instead of created. A second group of functions gathers an
 * element's relationships into an ordered set and turns each into a text row as seen from that
 * element. The last two help a list keep its selection when its contents change. Nothing here
 * changes the model; elements are read through collections and references looked up by name.
 */
#include "panels/editors/collection_pages.h"

#include "framework/core/ordered_set.h"
#include "framework/extensions/extensible_model.h"
#include "framework/model/model.h"
#include "nls/messages/message_table.h"
#include "panels/explorer/node_kind_table.h"

#include <algorithm>

namespace {

using Owner = TPageOwner;
using Insert = TPageInsert;

// Shared by the entry, do and exit action pages. CollectionPages reads it when first called, so
// that call must not come from another file's static initialisation, which may run before this
// vector is built.
const std::vector<const char*> StateKinds
    = { "UMLSubmachineState", "UMLSubactivityState", "UMLCompositeState", "UMLFinalState", "UMLActionState" };

// Null is accepted: the cast then yields null and the name is empty. RelationRowOf depends on this
// when one side of a relationship is not set.
std::string NameOf(const PElement* element)
{
    auto* model = dynamic_cast<const PModel*>(element);
    return model ? model->GetName() : std::string();
}

// Passes null through, so a lookup can be chained on a reference or collection item that may be
// absent.
PElement* Reference(PElement* element, const char* name)
{
    return element ? element->MOF_GetReference(name) : nullptr;
}

void AddCollection(PElement* element, const char* name, POrderedSet& set)
{
    for (int i = 0; i < element->MOF_GetCollectionCount(name); ++i)
        set.Add(element->MOF_GetCollectionItem(name, i));
}

// The two ends of an association or a link and what each connects.
struct TEnds {
    PElement* First;
    PElement* Second;
    PElement* FirstTarget;
    PElement* SecondTarget;
};

// Takes items 0 and 1 without checking the count; both callers first make sure that "Connections"
// holds at least two.
TEnds EndsOf(PElement* relationship, const char* targetName)
{
    PElement* first = relationship->MOF_GetCollectionItem("Connections", 0);
    PElement* second = relationship->MOF_GetCollectionItem("Connections", 1);
    return { first, second, Reference(first, targetName), Reference(second, targetName) };
}

// Columns 2 and 3 of an association or a link seen from one of its ends' targets.
void FillEndRoles(TRelationRow& row, PElement* relationship, PElement* element, const char* targetName)
{
    // With fewer than two ends, the role and other columns stay as the caller left them.
    if (relationship->MOF_GetCollectionCount("Connections") < 2)
        return;
    const TEnds ends = EndsOf(relationship, targetName);
    const std::string noRole = MessageText(TMessageKey::TXT_COLLEDIT_NO_ROLENAME);
    auto roleName = [&](PElement* end) {
        const std::string name = NameOf(end);
        return name.empty() ? noRole : name;
    };
    // The role column gets the viewer's own end name, the other column the far end's name and
    // target. If end "orders" is at Order and an unnamed end is at Customer, Customer sees the
    // no-role text and "orders : Order".
    auto fill = [&](PElement* own, PElement* other, PElement* otherTarget) {
        row.Role = roleName(own);
        if (otherTarget)
            row.Other = roleName(other) + " : " + NameOf(otherTarget);
    };
    // When both ends connect the same element, the first test wins, so a self-association is shown
    // once, from its first end.
    if (element == ends.FirstTarget)
        fill(ends.First, ends.Second, ends.SecondTarget);
    else if (element == ends.SecondTarget)
        fill(ends.Second, ends.First, ends.FirstTarget);
}

} // namespace

const std::vector<TCollectionPage>& CollectionPages()
{
    // A row's position is the page number taken by the functions below, so inserting or moving a
    // row renumbers the pages after it, and kRelationsPage has to stay in step. The End1 and End2
    // rows edit the same collection name on different owners, which is why their dotted names
    // differ.
    static const std::vector<TCollectionPage> pages = {
        { "Attributes",
            { "UMLClass", "UMLInterface", "UMLSignal", "UMLException", "UMLComponent", "UMLNode",
                "UMLUseCase", "UMLActor" },
            "Attributes", "Attributes", Owner::Element, Insert::Create, "Attribute", 0, 46 },
        { "Operations",
            { "UMLClass", "UMLInterface", "UMLEnumeration", "UMLSignal", "UMLException", "UMLComponent",
                "UMLUseCase", "UMLActor", "UMLSubsystem" },
            "Operations", "Operations", Owner::Element, Insert::Create, "Operation", 0, 50 },
        { "Parameters", { "UMLOperation" }, "Parameters", "Parameters", Owner::Element, Insert::Create,
            "Parameter", 0, 54 },
        { "TemplateParameters", { "UMLClass", "UMLCollaboration" }, "TemplateParameters",
            "TemplateParameters", Owner::Element, Insert::Create, "TemplateParameter", 0, 55 },
        { "Literals", { "UMLEnumeration" }, "Literals", "Literals", Owner::Element, Insert::Create,
            "EnumerationLiteral", 0, 56 },
        { "Qualifiers", { "UMLAssociationEnd", "UMLAssociationEndRole" }, "Qualifiers", "Qualifiers",
            Owner::Element, Insert::Create, "Attribute", 0, 46 },
        { "Deployed Components", { "UMLNode" }, "DeployedComponents", "DeployedComponents", Owner::Element,
            Insert::PickComponent, "", 0, 21 },
        { "Residents", { "UMLComponent" }, "Residents", "Residents", Owner::Element, Insert::PickResident, "",
            0, 21 },
        { "Entry Actions", StateKinds, "EntryActions", "EntryActions", Owner::Element, Insert::Create,
            "UninterpretedAction", 0, 65 },
        { "Do Actions", StateKinds, "DoActivities", "DoActivities", Owner::Element, Insert::Create,
            "UninterpretedAction", 1, 66 },
        { "Exit Actions", StateKinds, "ExitActions", "ExitActions", Owner::Element, Insert::Create,
            "UninterpretedAction", 2, 67 },
        { "Raised Signals", { "UMLOperation" }, "RaisedSignals", "RaisedSignals", Owner::Element,
            Insert::PickSignal, "", 0, 19 },
        { "Effects", { "UMLTransition" }, "Effects", "Effects", Owner::Element, Insert::Create,
            "UninterpretedAction", 0, 64 },
        { "Triggers", { "UMLTransition" }, "Triggers", "Triggers", Owner::Element, Insert::Create, "", 0,
            68 },
        { "End1 Qualifiers", { "UMLAssociation", "UMLAssociationRole" }, "Qualifiers", "End1.Qualifiers",
            Owner::FirstEnd, Insert::Create, "Attribute", 0, 46 },
        { "End2 Qualifiers", { "UMLAssociation", "UMLAssociationRole" }, "Qualifiers", "End2.Qualifiers",
            Owner::SecondEnd, Insert::Create, "Attribute", 0, 46 },
        { "Relations", { "UMLModelElement" }, "", "", Owner::Element, Insert::None, "", 0, -1 },
    };
    return pages;
}

bool IsPageShownFor(int page, const PElement* element)
{
    // This is the only lookup by page number here that checks the range; PageRemovesItems and
    // PageOwner index the table directly and need a valid page.
    if (!element || page < 0 || page >= static_cast<int>(CollectionPages().size()))
        return false;
    const auto& kinds = CollectionPages()[static_cast<size_t>(page)].ShownFor;
    return std::any_of(kinds.begin(), kinds.end(), [&](const char* kind) { return element->IsKindOf(kind); });
}

// Falls back to the first shown page when the key matches none, and to -1 when no page is shown.
// With pages 0, 1 and 16 shown, "Operations" gives 1 and "Literals" gives 0. The relations page is
// never matched by key but can still be the fallback.
int PageForKey(const std::string& key, const std::vector<int>& shownPages)
{
    for (int page : shownPages)
        if (page != kRelationsPage && key == CollectionPages()[static_cast<size_t>(page)].Key)
            return page;
    return shownPages.empty() ? -1 : shownPages.front();
}

// True for the pages filled by a picker: deployed components, residents and raised signals. Their
// items are existing elements chosen by the user, not created on the page.
bool PageRemovesItems(int page)
{
    const TPageInsert insert = CollectionPages()[static_cast<size_t>(page)].Insert;
    return insert == Insert::PickComponent || insert == Insert::PickResident || insert == Insert::PickSignal;
}

// The model that holds the page's collection. For the two end qualifier pages this is an end of
// the association, not the association being edited.
PElement* PageOwner(int page, PElement* element)
{
    switch (CollectionPages()[static_cast<size_t>(page)].Owner) {
    case Owner::Element:
        return element;
    case Owner::FirstEnd:
        return element ? element->MOF_GetCollectionItem("Connections", 0) : nullptr;
    case Owner::SecondEnd:
        return element ? element->MOF_GetCollectionItem("Connections", 1) : nullptr;
    }
    return nullptr;
}

std::vector<std::string> ResidentKinds()
{
    std::vector<std::string> kinds;
    for (const TNodeKindRow& row : NodeKindRows()) {
        const std::string_view name = row.MetaClassName;
        // Leaves out the project and every kind whose name ends in "Diagram", so "UMLClassDiagram"
        // would be dropped while "UMLClass" stays.
        if (name != "UMLProject" && !name.ends_with("Diagram"))
            kinds.emplace_back(name);
    }
    return kinds;
}

// Adds to whatever the set already holds. The tests are independent, not alternatives, because an
// element can be of several of these kinds at once; their order decides the order in which
// relationships are added.
void CollectRelations(PElement* element, POrderedSet& relations)
{
    if (!element)
        return;
    // The "Associations" collection yields association ends, so one more step through
    // "Association" reaches the relationship itself. Links below work the same way through
    // "LinkEnds".
    if (element->IsKindOf("UMLClassifier"))
        for (int i = 0; i < element->MOF_GetCollectionCount("Associations"); ++i)
            relations.Add(Reference(element->MOF_GetCollectionItem("Associations", i), "Association"));
    if (element->IsKindOf("UMLClass") || element->IsKindOf("UMLAssociation"))
        relations.Add(Reference(element, "AssociationClass"));
    if (element->IsKindOf("UMLGeneralizableElement")) {
        AddCollection(element, "Generalizations", relations);
        AddCollection(element, "Specializations", relations);
    }
    if (element->IsKindOf("UMLModelElement")) {
        AddCollection(element, "SupplierDependencies", relations);
        AddCollection(element, "ClientDependencies", relations);
    }
    if (element->IsKindOf("UMLUseCase"))
        for (const char* name : { "Includers", "Includes", "Extenders", "Extends" })
            AddCollection(element, name, relations);
    if (element->IsKindOf("UMLInstance"))
        for (int i = 0; i < element->MOF_GetCollectionCount("LinkEnds"); ++i)
            relations.Add(Reference(element->MOF_GetCollectionItem("LinkEnds", i), "Link"));
    if (element->IsKindOf("UMLStateVertex")) {
        AddCollection(element, "Incomings", relations);
        AddCollection(element, "Outgoings", relations);
    }
}

// Compares the element by address with each side of the relationship to choose the viewpoint. An
// element that is neither side gets the name and picture but no role or other text. The
// relationship must not be null.
TRelationRow RelationRowOf(PElement* relationship, PElement* element)
{
    TRelationRow row;
    // Subclasses first: an association role is an association, a realization a dependency.
    struct TKind {
        const char* MetaClass;
        int Picture;
        const char* Unnamed;
    };
    static const TKind kinds[] = {
        { "UMLAssociationRole", 80, "(AssociationRole)" },
        { "UMLRealization", 90, "(Realization)" },
        { "UMLAssociation", 75, "(Association)" },
        { "UMLAssociationClass", 76, "(AssociationClass)" },
        { "UMLGeneralization", 77, "(Generalization)" },
        { "UMLDependency", 74, "(Dependency)" },
        { "UMLInclude", 88, "(Include)" },
        { "UMLExtend", 89, "(Extend)" },
        { "UMLLink", 78, "(Link)" },
        { "UMLTransition", 57, "(Transition)" },
    };
    const TKind* kind = nullptr;
    for (const TKind& candidate : kinds)
        if (relationship->IsKindOf(candidate.MetaClass)) {
            kind = &candidate;
            break;
        }
    row.Name = NameOf(relationship);
    // A kind outside the table yields only the plain name, with the row's default picture.
    if (!kind)
        return row;
    row.Picture = kind->Picture;
    // Runs before the stereotype is added, so an unnamed dependency with stereotype "use" becomes
    // "<<use>>(Dependency)".
    if (row.Name.empty())
        row.Name = kind->Unnamed;
    if (auto* extensible = dynamic_cast<PExtensibleModel*>(relationship);
        extensible && !extensible->GetStereotypeName().empty())
        row.Name = "<<" + extensible->GetStereotypeName() + ">>" + row.Name;
    // Holds the name of the matched table row, not the relationship's exact class, so an unlisted
    // subclass is treated like its listed base. Being a std::string, it is compared by text and
    // not by pointer.
    const std::string metaClass = kind->MetaClass;
    if (metaClass == "UMLAssociationRole" || metaClass == "UMLAssociation") {
        FillEndRoles(row, relationship, element, "Participant");
    } else if (metaClass == "UMLLink") {
        FillEndRoles(row, relationship, element, "Instance");
    } else if (metaClass == "UMLAssociationClass") {
        PElement* cls = Reference(relationship, "ClassSide");
        PElement* association = Reference(relationship, "AssociationSide");
        if (element == cls) {
            row.Role = "Class";
            if (association) {
                // Without two ends all targets are null and their names come out empty. Otherwise
                // association Enrols between Student and Course reads "Association :
                // Enrols(Student:Course)".
                const TEnds ends = association->MOF_GetCollectionCount("Connections") >= 2
                    ? EndsOf(association, "Participant")
                    : TEnds {};
                row.Other = "Association : " + NameOf(association) + "(" + NameOf(ends.FirstTarget) + ":"
                    + NameOf(ends.SecondTarget) + ")";
            }
        } else if (element == association) {
            row.Role = "Association";
            if (cls)
                row.Other = "Class : " + NameOf(cls);
        }
    } else if (metaClass == "UMLRealization" || metaClass == "UMLDependency") {
        // Both kinds use the same "Supplier" and "Client" references; only the displayed labels
        // differ.
        const bool realization = metaClass == "UMLRealization";
        const char* supplierRole = realization ? "Specification" : "Supplier";
        const char* clientRole = realization ? "Implementation" : "Client";
        PElement* supplier = Reference(relationship, "Supplier");
        PElement* client = Reference(relationship, "Client");
        if (element == supplier) {
            row.Role = supplierRole;
            row.Other = std::string(clientRole) + " : " + NameOf(client);
        } else if (element == client) {
            row.Role = clientRole;
            row.Other = std::string(supplierRole) + " : " + NameOf(supplier);
        }
    } else if (metaClass == "UMLGeneralization" || metaClass == "UMLInclude" || metaClass == "UMLExtend"
        || metaClass == "UMLTransition") {
        // First and Second serve both as reference names for the lookup and as displayed roles, so
        // rewording them for display would break the lookup. FirstLabel is display text only.
        struct TSides {
            const char* First;
            const char* Second;
            const char* FirstLabel; // what the second sees before the first's name
        };
        // An extension sees its base after two blanks.
        const TSides sides = metaClass == "UMLGeneralization" ? TSides { "Parent", "Child", "Parent : " }
            : metaClass == "UMLInclude"                       ? TSides { "Base", "Addition", "Base : " }
            : metaClass == "UMLExtend"                        ? TSides { "Base", "Extension", "Base  : " }
                                                              : TSides { "Source", "Target", "Source : " };
        PElement* first = Reference(relationship, sides.First);
        PElement* second = Reference(relationship, sides.Second);
        // For a generalization with parent Shape and child Circle, Shape sees "Parent" and "Child
        // : Circle", while Circle sees "Child" and "Parent : Shape". A transition from a state to
        // itself shows as "Source".
        if (element == first) {
            row.Role = sides.First;
            row.Other = std::string(sides.Second) + " : " + NameOf(second);
        } else if (element == second) {
            row.Role = sides.Second;
            row.Other = sides.FirstLabel + NameOf(first);
        }
    }
    return row;
}

// Makes items equal to wanted and returns the new index of the selected element, or -1 if it is
// gone. From [A, B, C] with C selected and [A, C] wanted, C is taken out and put in at 1, giving
// [A, C, B]; the cut to two entries drops B, and 1 is returned. Elements are compared by address
// only and never read.
int UpdateItemsInPlace(std::vector<PElement*>& items, const std::vector<PElement*>& wanted, int selected)
{
    // Remembered as a pointer before any change, since the index stops being valid once items
    // move.
    PElement* selectedElement = selected >= 0 && selected < static_cast<int>(items.size())
        ? items[static_cast<size_t>(selected)]
        : nullptr;
    int newSelection = -1;
    for (size_t i = 0; i < wanted.size(); ++i) {
        if (i < items.size() && items[i] == wanted[i]) {
            if (items[i] == selectedElement)
                newSelection = static_cast<int>(i);
            continue;
        }
        // An item for the element further down goes; the new one takes its selection.
        auto later = std::find(
            items.begin() + static_cast<std::ptrdiff_t>(std::min(i, items.size())), items.end(), wanted[i]);
        if (later != items.end())
            items.erase(later);
        // Entries before i already equal those of wanted, so the list has at least i entries and
        // this position is valid.
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(i), wanted[i]);
        if (wanted[i] == selectedElement)
            newSelection = static_cast<int>(i);
    }
    // Only shortens: by now the front matches wanted, and what remains behind it are items no
    // longer wanted.
    items.resize(wanted.size());
    return newSelection;
}

// With 3 items, 5 becomes 2 and -1 becomes 0; an empty list gives -1. The count is tested first
// because std::clamp needs an upper bound not below the lower one.
int ClampIndex(int index, int count)
{
    if (count <= 0)
        return -1;
    return std::clamp(index, 0, count - 1);
}
