/*
 * Walks the relations of UML elements and gathers what it finds in a set, in order of discovery.
 * The supertype closure feeds the inherited collection query, which runs the plain collection
 * query on the supertypes one by one. The query for attached relationships stands apart: it takes
 * a single step and asks the element in turn for the relations of each type it belongs to. The
 * model is only read; the caller's set is what changes.
 */
#include "umlmodel/uml_query.h"

#include "framework/core/ordered_set.h"
#include "framework/model/meta_class.h"
#include "platform/rtl/exceptions.h"
#include "umlmodel/generated/uml_association.h"
#include "umlmodel/generated/uml_association_class.h"
#include "umlmodel/generated/uml_association_end.h"
#include "umlmodel/generated/uml_class.h"
#include "umlmodel/generated/uml_classifier_role.h"
#include "umlmodel/generated/uml_dependency.h"
#include "umlmodel/generated/uml_extend.h"
#include "umlmodel/generated/uml_generalization.h"
#include "umlmodel/generated/uml_include.h"
#include "umlmodel/generated/uml_instance.h"
#include "umlmodel/generated/uml_link.h"
#include "umlmodel/generated/uml_link_end.h"
#include "umlmodel/generated/uml_message.h"
#include "umlmodel/generated/uml_realization.h"
#include "umlmodel/generated/uml_state_vertex.h"
#include "umlmodel/generated/uml_stimulus.h"
#include "umlmodel/generated/uml_transition.h"
#include "umlmodel/generated/uml_use_case.h"

#include <string>

namespace {

// Turns a failed cast into an exception, since a caller's set may hold objects of other classes.
// The object must not be null, because its class name goes into the message; entries of a set meet
// this, as the set ignores nil.
PUMLGeneralizableElement* AsGeneralizable(PObject* object)
{
    if (auto* element = dynamic_cast<PUMLGeneralizableElement*>(object))
        return element;
    throw EInvalidCast(std::string("Invalid class typecast (") + object->GetClass().Name + " is not "
        + PUMLGeneralizableElement::ClassInfo.Name + ")");
}

// Generalization parents go in before realized suppliers, which fixes the order within one level.
void AddDirectSupertypes(const PUMLGeneralizableElement& element, POrderedSet& set)
{
    for (int i = 0; i < element.GetGeneralizationCount(); ++i)
        set.Add(element.GetGeneralizationAt(i)->GetParent());
    // Dependencies that are no realization are skipped. A supplier that is no generalizable
    // element becomes null in the cast, and the set ignores it.
    for (int i = 0; i < element.GetClientDependencyCount(); ++i)
        if (auto* realization = dynamic_cast<PUMLRealization*>(element.GetClientDependencyAt(i)))
            set.Add(dynamic_cast<PUMLGeneralizableElement*>(realization->GetSupplier()));
}

// Adds get(0) .. get(count - 1); nil results are ignored by the set.
template <class Owner, class Item>
void AddAll(POrderedSet& set, const Owner& owner, int (Owner::*count)() const, Item* (Owner::*get)(int) const)
{
    for (int i = 0; i < (owner.*count)(); ++i)
        set.Add((owner.*get)(i));
}

} // namespace

void CollectAllSupertypes(PUMLGeneralizableElement* element, POrderedSet& set)
{
    // Built aside: a set holding something that is no generalizable element raises and
    // leaves the caller's set as it was.
    POrderedSet result(set);
    // A null element adds nothing, so the call then only expands what the set already holds.
    result.Add(element);
    // Expanding what an earlier pass expanded adds nothing new, so each pass only takes
    // what the pass before it appended; the first takes the whole set.
    int from = 0;
    // Take C with parent B, whose parent is A, and an empty set. The first pass expands index 0
    // and appends B, the second expands index 1 and appends A, the third expands index 2 and
    // appends nothing: the count stays 3 and the loop ends. In a cycle the parent met again is
    // already in the set, so the count stops growing there too.
    for (;;) {
        // The end is fixed before the pass because the set grows during it. Entries appended now
        // wait for the next pass, which keeps the result level by level.
        const int to = result.GetCount();
        for (int i = from; i < to; ++i)
            AddDirectSupertypes(*AsGeneralizable(result.GetAt(i)), result);
        if (result.GetCount() == to)
            break;
        from = to;
    }
    set = std::move(result);
}

void CollectCollectionItems(PElement* element, std::string_view collectionName, POrderedSet& set)
{
    if (!element)
        return;
    const int count = element->MOF_GetCollectionCount(collectionName);
    for (int i = 0; i < count; ++i)
        set.Add(element->MOF_GetCollectionItem(collectionName, i));
}

void CollectInheritedCollectionItems(
    PUMLGeneralizableElement* element, std::string_view collectionName, POrderedSet& set)
{
    // The closure needs a set of its own: it expands everything in the set it is given, and would
    // raise on collected items that are no generalizable elements.
    POrderedSet supertypes;
    CollectAllSupertypes(element, supertypes);
    for (PObject* object : supertypes) {
        // The unchecked cast holds because the closure has already put each entry through
        // AsGeneralizable.
        auto* supertype = static_cast<PUMLGeneralizableElement*>(object);
        const PMetaClass* metaClass = supertype->GetMetaClass();
        // Tested first because the collection query raises for a name the class does not declare,
        // and one such supertype would end the whole walk.
        if (metaClass && metaClass->ExistsCollection(collectionName))
            CollectCollectionItems(supertype, collectionName, set);
    }
}

bool CollectAttachedRelationships(PUMLModelElement* element, POrderedSet& set)
{
    if (!element)
        return false;
    // Success is judged by growth, so a relationship the set already held does not count as found.
    // A second call for an unchanged element returns false, which lets a caller's closure loop
    // end.
    const int before = set.GetCount();
    AddAll(
        set, *element, &PUMLModelElement::GetClientDependencyCount, &PUMLModelElement::GetClientDependencyAt);
    AddAll(set, *element, &PUMLModelElement::GetSupplierDependencyCount,
        &PUMLModelElement::GetSupplierDependencyAt);
    // The casts from here on are separate tests, not alternatives: an element gets the queries of
    // each type it derives from, so a use case also passes through those for generalizable
    // elements.
    if (const auto* generalizable = dynamic_cast<const PUMLGeneralizableElement*>(element)) {
        using G = PUMLGeneralizableElement;
        AddAll(set, *generalizable, &G::GetGeneralizationCount, &G::GetGeneralizationAt);
        AddAll(set, *generalizable, &G::GetSpecializationCount, &G::GetSpecializationAt);
    }
    // What the classifier lists are association ends; the set gets the association each end
    // belongs to. When both ends of one association lie on the same classifier, it still goes in
    // once.
    if (const auto* classifier = dynamic_cast<const PUMLClassifier*>(element))
        for (int i = 0; i < classifier->GetAssociationCount(); ++i)
            set.Add(classifier->GetAssociationAt(i)->GetAssociation());
    if (const auto* role = dynamic_cast<const PUMLClassifierRole*>(element)) {
        using R = PUMLClassifierRole;
        AddAll(set, *role, &R::GetSenderClientMessageCount, &R::GetSenderClientMessageAt);
        AddAll(set, *role, &R::GetReceiverClientMessageCount, &R::GetReceiverClientMessageAt);
    }
    if (const auto* instance = dynamic_cast<const PUMLInstance*>(element)) {
        using I = PUMLInstance;
        // As with associations, the link is added and not its end.
        for (int i = 0; i < instance->GetLinkEndCount(); ++i)
            set.Add(instance->GetLinkEndAt(i)->GetLink());
        AddAll(set, *instance, &I::GetSendingStimulusCount, &I::GetSendingStimulusAt);
        AddAll(set, *instance, &I::GetReceivingStimulusCount, &I::GetReceivingStimulusAt);
    }
    if (const auto* useCase = dynamic_cast<const PUMLUseCase*>(element)) {
        using U = PUMLUseCase;
        AddAll(set, *useCase, &U::GetExtenderCount, &U::GetExtenderAt);
        AddAll(set, *useCase, &U::GetExtendCount, &U::GetExtendAt);
        AddAll(set, *useCase, &U::GetIncluderCount, &U::GetIncluderAt);
        AddAll(set, *useCase, &U::GetIncludeCount, &U::GetIncludeAt);
    }
    // A null association class is ignored by the set, so no test is needed here or for the
    // association below.
    if (const auto* klass = dynamic_cast<const PUMLClass*>(element))
        set.Add(klass->GetAssociationClass());
    if (const auto* association = dynamic_cast<const PUMLAssociation*>(element))
        set.Add(association->GetAssociationClass());
    if (const auto* vertex = dynamic_cast<const PUMLStateVertex*>(element)) {
        using V = PUMLStateVertex;
        AddAll(set, *vertex, &V::GetIncomingCount, &V::GetIncomingAt);
        AddAll(set, *vertex, &V::GetOutgoingCount, &V::GetOutgoingAt);
    }
    return set.GetCount() != before;
}
