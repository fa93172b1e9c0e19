/*
 * Turns a kind name into a model element linked into its owner. CreateModelByKind looks up the
 * kind's row, then FindTarget, CheckEnds and ChooseByCode settle the holder, the ends, the list
 * and the name word. These steps can refuse the call and run before the element exists. After that
 * SetUp wires the ends and attributes, the element joins its list, and AssignDefaultName numbers
 * it. The Check functions, the one factory and the shared view defaults are defined here too, and
 * the factory's diagram and view code uses them.
 */
#include "appcore/factory/uml_factory.h"

#include "appcore/factory/model_kind_table.h"
#include "appcore/factory/uml_factory_errors.h"
#include "appcore/factory/uml_view_defaults.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "framework/model/model.h"
#include "nls/messages/message_table.h"
#include "platform/rtl/conversions.h"
#include "umlmodel/generated/uml_enumerations.h"

#include <algorithm>
#include <string>
#include <vector>

EUMLFactoryParamError::EUMLFactoryParamError()
    : EUMLFactoryError(MessageText(TMessageKey::ERR_FACTORY_PARAM))
{
}

EUMLFactoryLinkError::EUMLFactoryLinkError()
    : EUMLFactoryError(MessageText(TMessageKey::ERR_FACTORY_LINK))
{
}

// Built on the first call and the same object afterwards, so a change made through the reference
// shows in each diagram or view created later.
TUMLViewDefaults& UMLViewDefaults()
{
    static TUMLViewDefaults defaults;
    return defaults;
}

// One instance for the program, built on first use. The measuring canvas set on it therefore holds
// for later callers as well.
PUMLFactory& UMLFactory()
{
    static PUMLFactory factory;
    return factory;
}

// The caller's condition is evaluated before the call, so an expression that dereferences a
// pointer has to test it first, as in `!context || context->IsKindOf(...)`.
void CheckParam(bool fits)
{
    if (!fits)
        throw EUMLFactoryParamError();
}

void CheckLink(bool fits)
{
    if (!fits)
        throw EUMLFactoryLinkError();
}

void CheckCreate(bool fits, const std::string& message)
{
    if (!fits)
        throw EUMLFactoryCreateError(message);
}

namespace {

// The cast is unchecked: `metaClass` must name a class derived from PModel.
PModel* NewModel(std::string_view metaClass)
{
    return static_cast<PModel*>(GlobalMetaModel()->CreateInstance(metaClass));
}

// Index 0 puts the model first; a negative index appends. The holder's meta class must have the
// collection, which CreateModelByKind checks before it makes the element.
void AddToNamedCollection(PElement* owner, PModel* model, std::string_view collection, int index)
{
    if (index < 0)
        owner->MOF_AddCollectionItem(collection, model);
    else
        owner->MOF_InsertCollectionItem(collection, index, model);
}

// The placement the owner fits, the element that takes the new one, and its list.
struct TTarget {
    // Points into the row's own array, so it is valid as long as the row is.
    const TPlacement* Placement = nullptr;
    // The owner itself, or its Top or Context, depending on the placement's Via.
    PElement* Holder = nullptr;
};

// The first placement whose owner kind fits decides. An owner that fits none raises the parameter
// error.
TTarget FindTarget(const TModelKindRow& row, PModel* owner)
{
    for (const TPlacement& placement : row.Placements) {
        // Rows with fewer than three placements leave the remaining slots empty.
        if (placement.OwnerKind.empty() || !IsOf(owner, placement.OwnerKind))
            continue;
        PElement* holder = owner;
        if (placement.Via == ovTopState)
            holder = owner->MOF_GetReference("Top");
        else if (placement.Via == ovContext)
            holder = owner->MOF_GetReference("Context");
        // A fitting owner without a Top or Context is refused here; later placements are not
        // tried.
        CheckParam(holder != nullptr);
        return { &placement, holder };
    }
    throw EUMLFactoryParamError();
}

// Whether the association or class already has an association class.
bool HasAssociationClass(PModel* end)
{
    return end->MOF_GetReference("AssociationClass") != nullptr;
}

// Two new parts of `partClass` become the element's connections, their `endReference`
// naming the first and the second end.
void AddConnections(PModel* element, std::string_view partClass, std::string_view endReference, PModel* first,
    PModel* second, PModel* (&parts)[2])
{
    // The order matters: part 0 stands for the first end and part 1 for the second, and SetUp sets
    // navigability and aggregation by these positions through `parts`.
    PModel* ends[2] = { first, second };
    for (int i = 0; i < 2; ++i) {
        parts[i] = NewModel(partClass);
        element->MOF_AddCollectionItem("Connections", parts[i]);
        parts[i]->MOF_SetReference(endReference, ends[i]);
    }
}

// Runs before the element is made. Rows without a FirstKind skip the end test, so their ends may
// be nil.
void CheckEnds(const TModelKindRow& row, PModel* first, PModel* second, int code)
{
    // The range also protects the table lookup in SetUp: -1 % 5 is -1, which as a size_t would
    // index far past the five action classes.
    if (row.Setup == msStimulus || row.Setup == msMessage)
        // Outside 0 to 9 the element would have no action and no ends.
        CheckParam(code >= 0 && code <= 9);
    if (row.Setup == msAssociationClass) {
        // The two ends may come in either order, but one must be the association and the other the
        // class. Both are then tested, because either may already belong to an association class.
        const bool associationFirst = IsOf(first, "UMLAssociation") && IsOf(second, "UMLClass");
        CheckLink(associationFirst || (IsOf(first, "UMLClass") && IsOf(second, "UMLAssociation")));
        const std::string& message = MessageText(TMessageKey::ERR_FACTORY_ASSOCIATIONCLASS);
        CheckCreate(!HasAssociationClass(first), message);
        CheckCreate(!HasAssociationClass(second), message);
        return;
    }
    if (!row.FirstKind.empty())
        CheckLink(IsOf(first, row.FirstKind) && IsOf(second, row.SecondKind));
}

// The list the new element goes to and its name word (empty: none), where the code chooses
// them.
void ChooseByCode(const TModelKindRow& row, int code, std::string_view& collection, std::string_view& word)
{
    // Replaces the word alone; the collection stays the placement's. An unknown code gives an
    // empty word, and the pseudostate then gets no name.
    if (row.Setup == msPseudostate) {
        const bool known = code >= 0 && code < static_cast<int>(PseudostateCodes.size());
        word = known ? PseudostateCodes[static_cast<size_t>(code)].Word : std::string_view();
    } else if (row.Setup == msStateAction && collection.empty()) {
        // Reached when the placement names no collection. A placement that does name one keeps its
        // list and word, whatever the code.
        const bool known = code >= 0 && code < static_cast<int>(StateActionCodes.size());
        collection = known ? StateActionCodes[static_cast<size_t>(code)].Collection : std::string_view();
        word = known ? StateActionCodes[static_cast<size_t>(code)].Word : std::string_view();
    }
}

// What the row sets besides the placement and the name.
void SetUp(
    const TModelKindRow& row, PModel* element, int code, PModel* first, PModel* second, PModel* context)
{
    PModel* parts[2] = {};
    switch (row.Setup) {
    case msNone:
        break;
    // A state machine or activity graph gets its top state at once, because kinds placed with
    // ovTopState are refused when Top is nil.
    case msTopState: {
        PModel* top = NewModel("UMLCompositeState");
        top->SetName("TOP");
        element->MOF_SetReference("Top", top);
        break;
    }
    case msPseudostate:
        if (code >= 0 && code < static_cast<int>(PseudostateCodes.size()))
            element->MOF_SetAttribute(
                "PseudostateKind", PseudostateKindToText(PseudostateCodes[static_cast<size_t>(code)].Kind));
        break;
    case msStateAction:
        break;
    // The row names the two references, so one case serves each kind that links its ends directly.
    case msTwoEnds:
        element->MOF_SetReference(row.FirstReference, first);
        element->MOF_SetReference(row.SecondReference, second);
        break;
    case msAssociation:
        AddConnections(element, "UMLAssociationEnd", "Participant", first, second, parts);
        // Code 1 makes the first end not navigable; codes 2 and 3 mark the second end as aggregate
        // or composite. With code 3 both ends are navigable and the second gets akComposite; other
        // codes leave a plain association navigable both ways.
        parts[0]->MOF_SetAttribute("IsNavigable", BoolToStr(code != 1));
        parts[1]->MOF_SetAttribute("IsNavigable", "True");
        if (code == 2 || code == 3)
            parts[1]->MOF_SetAttribute("Aggregation", code == 2 ? "akAggregate" : "akComposite");
        break;
    case msAssociationClass: {
        // CheckEnds has accepted either order, so the association is sought here again and goes to
        // AssociationSide whichever end it was.
        const bool associationFirst = IsOf(first, "UMLAssociation");
        element->MOF_SetReference("AssociationSide", associationFirst ? first : second);
        element->MOF_SetReference("ClassSide", associationFirst ? second : first);
        break;
    }
    case msLink:
        AddConnections(element, "UMLLinkEnd", "Instance", first, second, parts);
        break;
    case msAssociationRole:
        AddConnections(element, "UMLAssociationEndRole", "Participant", first, second, parts);
        for (PModel* part : parts)
            part->MOF_SetAttribute("IsNavigable", "True");
        break;
    case msStimulus:
    case msMessage: {
        // Code 7 takes action class 7 % 5 = 2 and, being at least 5, swaps the ends: the second
        // end goes to FirstReference and the first to SecondReference.
        element->MOF_SetReference("Action", NewModel(MessageActionClasses[static_cast<size_t>(code % 5)]));
        const bool reply = code >= 5;
        element->MOF_SetReference(row.FirstReference, reply ? second : first);
        element->MOF_SetReference(row.SecondReference, reply ? first : second);
        if (context)
            element->MOF_SetReference(row.ContextReference, context);
        break;
    }
    }
}

} // namespace

PModel* PUMLFactory::CreateModelByKind(
    PModel* owner, std::string_view kind, int code, PModel* first, PModel* second, int index, PModel* context)
{
    // An unknown kind is answered with nil, while a known kind with unfitting arguments raises.
    const TModelKindRow* row = FindModelKindRow(kind);
    if (!row)
        return nullptr;
    const TTarget target = FindTarget(*row, owner);
    if (!row->ContextKind.empty())
        CheckParam(!context || context->IsKindOf(row->ContextKind));
    CheckEnds(*row, first, second, code);
    std::string_view collection = target.Placement->Collection;
    std::string_view word = target.Placement->Word.empty() ? row->Kind : target.Placement->Word;
    ChooseByCode(*row, code, collection, word);
    // An owner of a kind the row names may still lack the list (a pseudostate has no actions).
    CheckParam(collection.empty()
        || (target.Holder->GetMetaClass() && target.Holder->GetMetaClass()->ExistsCollection(collection)));

    // All refusals by the checks lie above this line, so a refused call leaves the model
    // unchanged. Below it, a failure must free the element.
    PModel* element = NewModel(row->MetaClass);
    try {
        SetUp(*row, element, code, first, second, context);
        // An action in a state with a code outside the table stays where it was made.
        if (!collection.empty())
            AddToNamedCollection(target.Holder, element, collection, index);
        // Naming follows the insertion, because the number is asked of the element's owner.
        if (row->Naming != nmNone && !word.empty())
            AssignDefaultName(element, word);
    } catch (...) {
        FreeObject(element);
        throw;
    }
    return element;
}

PModel* PUMLFactory::CreateModelByKind(PModel* owner, std::string_view kind, const TCreation& creation)
{
    // Searches the code table backwards, from the ordinal to the code the other overload expects.
    // An ordinal that is not in the table leaves code 0.
    int code = 0;
    if (kind == "Pseudostate")
        for (size_t i = 0; i < PseudostateCodes.size(); ++i)
            if (PseudostateCodes[i].Kind == creation.PseudostateKind)
                code = static_cast<int>(i);
    return CreateModelByKind(owner, kind, code, creation.Source, creation.Target, creation.Index, nullptr);
}

void PUMLFactory::AssignDefaultName(PModel* model, std::string_view word)
{
    if (!model)
        return;
    const PModel* owner = model->PModel::GetOwner();
    // Without an owner there is nothing to number against, so the word "Class" gives "Class1"; an
    // owner answering 3 gives "Class3".
    const int number = owner ? owner->GetFirstFreeNameNumber(word) : 1;
    model->SetName(std::string(word) + std::to_string(number));
}
