// Rules 1 to 18 of the verifier: associations, features, classifiers, generalizations,
// instances and collaborations.

#include "appcore/verifier/name_set.h"
#include "appcore/verifier/verifier_rule_row.h"
#include "appcore/verifier/verify_terms.h"
#include "umlmodel/generated/uml_actor.h"
#include "umlmodel/generated/uml_association.h"
#include "umlmodel/generated/uml_association_end.h"
#include "umlmodel/generated/uml_association_end_role.h"
#include "umlmodel/generated/uml_attribute.h"
#include "umlmodel/generated/uml_behavioral_feature.h"
#include "umlmodel/generated/uml_class.h"
#include "umlmodel/generated/uml_classifier.h"
#include "umlmodel/generated/uml_classifier_role.h"
#include "umlmodel/generated/uml_collaboration.h"
#include "umlmodel/generated/uml_component.h"
#include "umlmodel/generated/uml_component_instance.h"
#include "umlmodel/generated/uml_generalizable_element.h"
#include "umlmodel/generated/uml_interaction.h"
#include "umlmodel/generated/uml_interface.h"
#include "umlmodel/generated/uml_message.h"
#include "umlmodel/generated/uml_node.h"
#include "umlmodel/generated/uml_node_instance.h"
#include "umlmodel/generated/uml_operation.h"
#include "umlmodel/generated/uml_parameter.h"
#include "umlmodel/generated/uml_subsystem.h"
#include "umlmodel/generated/uml_use_case.h"

#include <iterator>

namespace {

// Whether two of the models share a name that is not empty.
template <class Models> bool HaveDuplicateName(const Models& models)
{
    // The set stores views, so the text behind GetName must stay in place until the loop ends.
    TNameSet names;
    // Unnamed models are skipped: the names "", "a", "" pass, while "a", "b", "a" stop the loop at
    // the third.
    for (const PModel* model : models)
        if (!model->GetName().empty() && !names.Add(model->GetName()))
            return true;
    return false;
}

// Takes empty names in as well, unlike HaveDuplicateName, and ignores the result of Add because
// repeats among these models are not the question here.
template <class Models> void AddNames(TNameSet& names, const Models& models)
{
    for (const PModel* model : models)
        names.Add(model->GetName());
}

// An unnamed model matches once the set holds an empty name, which is how an unnamed attribute and
// an unnamed opposite end come to clash in rules 6 and 7.
template <class Models> bool AnyNameIn(const Models& models, const TNameSet& names)
{
    for (const PModel* model : models)
        if (names.Contains(model->GetName()))
            return true;
    return false;
}

// Rule 1.
bool ConnectionNamesDistinct(const PUMLAssociation& association)
{
    return !HaveDuplicateName(association.Connections());
}

// Rule 2.
bool AtMostOneAggregateEnd(const PUMLAssociation& association)
{
    // Every kind other than akNone counts, so one such end passes whatever its kind, and two fail
    // even when their kinds differ.
    int aggregates = 0;
    for (const PUMLAssociationEnd* end : association.Connections())
        if (end->GetAggregation() != akNone)
            ++aggregates;
    return aggregates <= 1;
}

// Rule 3.
bool ParameterNamesDistinct(const PUMLBehavioralFeature& feature)
{
    return !HaveDuplicateName(feature.Parameters());
}

// Rule 4.
bool AttributeNamesDistinct(const PUMLClassifier& classifier)
{
    return !HaveDuplicateName(classifier.Attributes());
}

// Rule 5.
bool OppositeEndNamesDistinct(const PUMLClassifier& classifier, TVerifyTerms& terms)
{
    // This refers to the scratch set inside the terms, not to a copy. Another call to OppositeEnds
    // would empty it, so the check must finish with it first.
    const POrderedSet& ends = terms.OppositeEnds(classifier);
    return !HaveDuplicateName(PTypedRange<PUMLAssociationEnd>(ends));
}

// Rule 6: empty names compare equal here.
bool AttributeNamesFree(const PUMLClassifier& classifier, TVerifyTerms& terms)
{
    // Without attributes nothing can clash, so the walk over the associations is spared.
    if (classifier.GetAttributeCount() == 0)
        return true;
    const POrderedSet& ends = terms.OppositeEnds(classifier);
    TNameSet taken;
    // Ends and owned elements share one set but are not held against each other. An attribute
    // "owner" beside an opposite end "owner" fails; an end and an owned element both called
    // "owner" pass this rule and are left to rule 7.
    AddNames(taken, PTypedRange<PUMLAssociationEnd>(ends));
    AddNames(taken, classifier.OwnedElements());
    return !AnyNameIn(classifier.Attributes(), taken);
}

// Rule 7: empty names compare equal here.
bool OppositeEndNamesFree(const PUMLClassifier& classifier, TVerifyTerms& terms)
{
    const POrderedSet& ends = terms.OppositeEnds(classifier);
    if (ends.IsEmpty())
        return true;
    // The mirror of rule 6, with the ends now being looked up. An attribute and an opposite end of
    // the same name therefore fail both rules, while an end that clashes with an owned element
    // fails only this one.
    TNameSet taken;
    AddNames(taken, classifier.Attributes());
    AddNames(taken, classifier.OwnedElements());
    return !AnyNameIn(PTypedRange<PUMLAssociationEnd>(ends), taken);
}

// Rule 8.
bool RootHasNoParent(const PUMLGeneralizableElement& element)
{
    // Reads as "if root, then no parent": an element not marked as root passes with any number of
    // generalizations.
    return !element.GetIsRoot() || element.GetGeneralizationCount() == 0;
}

// Rule 9.
bool LeafHasNoChild(const PUMLGeneralizableElement& element)
{
    // The same implication looking downward: only an element marked as leaf that has a
    // specialization fails.
    return !element.GetIsLeaf() || element.GetSpecializationCount() == 0;
}

// Rule 10.
bool NotOwnAncestor(const PUMLGeneralizableElement& element, TVerifyTerms& terms)
{
    // Each member of a cycle fails, but an element that merely descends from one passes, since it
    // never comes back to itself.
    return !terms.IsOwnAncestor(element);
}

// Rule 11.
bool FeaturesPublic(const PUMLInterface& interfaceElement)
{
    // An interface with no features passes, as both loops are empty; otherwise the first feature
    // that is not public decides.
    for (const PUMLAttribute* attribute : interfaceElement.Attributes())
        if (attribute->GetVisibility() != vkPublic)
            return false;
    for (const PUMLOperation* operation : interfaceElement.Operations())
        if (operation->GetVisibility() != vkPublic)
            return false;
    return true;
}

// Rule 12.
bool InstanceOfComponent(const PUMLComponentInstance& instance)
{
    // IsA answers false on null, so an instance with no classifier fails just like one whose
    // classifier is of another kind. Rules 13 and 14 treat a missing classifier or participant the
    // same way.
    return IsA<PUMLComponent>(instance.GetClassifier());
}

// Rule 13.
bool InstanceOfNode(const PUMLNodeInstance& instance)
{
    return IsA<PUMLNode>(instance.GetClassifier());
}

// Rule 14.
bool EndRoleJoinsRole(const PUMLAssociationEndRole& end)
{
    return IsA<PUMLClassifierRole>(end.GetParticipant());
}

// Rule 15.
bool RoleHasNoFeatures(const PUMLClassifierRole& role)
{
    return role.GetAttributeCount() == 0 && role.GetOperationCount() == 0;
}

// Rule 16.
bool BaseIsNoRole(const PUMLClassifierRole& role)
{
    // Here null works the other way round: the negation lets a role without a base pass.
    return !IsA<PUMLClassifierRole>(role.GetBase());
}

// Compares the direct namespace only, so an element nested deeper inside the owner does not count
// as owned. A null element is owned by nobody.
bool OwnedBy(const PUMLModelElement* element, const PUMLNamespace* owner)
{
    return element && element->GetNamespace() == owner;
}

// Rule 17. A message outside an interaction, or in one without a context, has no
// collaboration to take part in, so it fails.
bool PartiesInContext(const PUMLMessage& message)
{
    const PUMLInteraction* interaction = message.GetInteraction();
    const PUMLCollaboration* context = interaction ? interaction->GetContext() : nullptr;
    // The context is tested first for a reason: with a null context, a sender and receiver that
    // have no namespace would compare equal to it and pass.
    return context && OwnedBy(message.GetSender(), context) && OwnedBy(message.GetReceiver(), context);
}

// Rule 18.
bool ActorJoinsUseCasesAndClasses(const PUMLActor& actor, TVerifyTerms& terms)
{
    // An association of the actor with itself gives no opposite ends, so this rule does not object
    // to it, and an actor without associations passes.
    const POrderedSet& ends = terms.OppositeEnds(actor);
    for (const PUMLAssociationEnd* end : PTypedRange<PUMLAssociationEnd>(ends)) {
        // An end without a participant still counts as opposite, because null differs from the
        // actor. It matches none of the three classes and fails the actor.
        const PUMLClassifier* participant = end->GetParticipant();
        if (!IsA<PUMLUseCase>(participant) && !IsA<PUMLSubsystem>(participant)
            && !IsA<PUMLClass>(participant))
            return false;
    }
    return true;
}

using enum TMessageKey;

// Rows are registered as they stand, so their order sets the order in which rules run and their
// index in the verifier. The name in a row selects the elements, and the class given to CheckAs
// must cover them: an element outside that class fails without its check being called.
const TVerifierRuleRow StructureRows[] = {
    { "UMLAssociation", MSG_VERIFY_ASSOCIATION_1, CheckAs<PUMLAssociation, ConnectionNamesDistinct> },
    { "UMLAssociation", MSG_VERIFY_ASSOCIATION_2, CheckAs<PUMLAssociation, AtMostOneAggregateEnd> },
    { "UMLBehavioralFeature", MSG_VERIFY_BEHAVIORALFEATURE_1,
        CheckAs<PUMLBehavioralFeature, ParameterNamesDistinct> },
    { "UMLClassifier", MSG_VERIFY_CLASSIFIER_1, CheckAs<PUMLClassifier, AttributeNamesDistinct> },
    { "UMLClassifier", MSG_VERIFY_CLASSIFIER_2, CheckAs<PUMLClassifier, OppositeEndNamesDistinct> },
    { "UMLClassifier", MSG_VERIFY_CLASSIFIER_3, CheckAs<PUMLClassifier, AttributeNamesFree> },
    { "UMLClassifier", MSG_VERIFY_CLASSIFIER_4, CheckAs<PUMLClassifier, OppositeEndNamesFree> },
    { "UMLGeneralizableElement", MSG_VERIFY_GENERALIZABLEELEMENT_1,
        CheckAs<PUMLGeneralizableElement, RootHasNoParent> },
    { "UMLGeneralizableElement", MSG_VERIFY_GENERALIZABLEELEMENT_2,
        CheckAs<PUMLGeneralizableElement, LeafHasNoChild> },
    { "UMLGeneralizableElement", MSG_VERIFY_GENERALIZABLEELEMENT_3,
        CheckAs<PUMLGeneralizableElement, NotOwnAncestor> },
    { "UMLInterface", MSG_VERIFY_INTERFACE_1, CheckAs<PUMLInterface, FeaturesPublic> },
    { "UMLComponentInstance", MSG_VERIFY_COMPONENTINSTANCE_1,
        CheckAs<PUMLComponentInstance, InstanceOfComponent> },
    { "UMLNodeInstance", MSG_VERIFY_NODEINSTANCE_1, CheckAs<PUMLNodeInstance, InstanceOfNode> },
    { "UMLAssociationEndRole", MSG_VERIFY_ASSOCIATIONENDROLE_1,
        CheckAs<PUMLAssociationEndRole, EndRoleJoinsRole> },
    { "UMLClassifierRole", MSG_VERIFY_CLASSIFIERROLE_1, CheckAs<PUMLClassifierRole, RoleHasNoFeatures> },
    { "UMLClassifierRole", MSG_VERIFY_CLASSIFIERROLE_2, CheckAs<PUMLClassifierRole, BaseIsNoRole> },
    { "UMLMessage", MSG_VERIFY_MESSAGE_1, CheckAs<PUMLMessage, PartiesInContext> },
    { "UMLActor", MSG_VERIFY_ACTOR_1, CheckAs<PUMLActor, ActorJoinsUseCasesAndClasses> },
};

} // namespace

// The span covers a constant array that lasts as long as the program, so callers may keep it; its
// length follows the table when rows are added.
std::span<const TVerifierRuleRow> StructureRuleRows()
{
    return StructureRows;
}
