/*
 * Builds UML model elements for tests in single calls, all through FFactory. An element is first
 * created under its owner and then given its properties, so the setters act on an element that
 * already exists. Packages and classifiers returned by one call serve as owners, types or relation
 * ends in later ones, so a test builds from the outside in and adds relations last.
 */
#include "addins/kit/testing/model_maker.h"

#include "automation/generated/client/uml_association.h"
#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_enumeration_literal.h"
#include "automation/generated/client/uml_generalization.h"
#include "automation/generated/client/uml_realization.h"
#include "automation/generated/client/uml_template_parameter.h"

namespace kit {

namespace MC = MORVANE::Client;

MC::UMLPackage TModelMaker::Package(const MC::UMLNamespace& owner, std::string_view name) const
{
    MC::UMLPackage made = FFactory.CreatePackage(owner);
    made.SetName(name);
    return made;
}

MC::UMLClass TModelMaker::Class(const MC::UMLNamespace& owner, std::string_view name) const
{
    MC::UMLClass made = FFactory.CreateClass(owner);
    made.SetName(name);
    return made;
}

MC::UMLInterface TModelMaker::Interface(const MC::UMLNamespace& owner, std::string_view name) const
{
    MC::UMLInterface made = FFactory.CreateInterface(owner);
    made.SetName(name);
    return made;
}

MC::UMLEnumeration TModelMaker::Enumeration(
    const MC::UMLNamespace& owner, std::string_view name, const std::vector<std::string>& literals) const
{
    MC::UMLEnumeration made = FFactory.CreateEnumeration(owner);
    made.SetName(name);
    // Literals are created in list order and duplicates are not filtered; an empty list leaves an
    // enumeration without literals.
    for (const std::string& literal : literals)
        FFactory.CreateEnumerationLiteral(made).SetName(literal);
    return made;
}

MC::UMLAttribute TModelMaker::Attribute(
    const MC::UMLClassifier& owner, std::string_view name, std::string_view type, int visibility) const
{
    MC::UMLAttribute made = FFactory.CreateAttribute(owner);
    made.SetName(name);
    made.SetTypeExpression(type);
    // The int is cast without a range check, so callers must pass a value of UMLVisibilityKind.
    made.SetVisibility(static_cast<MORVANE::UMLVisibilityKind>(visibility));
    return made;
}

MC::UMLAttribute TModelMaker::Attribute(const MC::UMLClassifier& owner, std::string_view name,
    const MC::UMLClassifier& type, int visibility) const
{
    // The text overload does the common work with an empty type expression; the classifier is then
    // set as the type, so the attribute refers to the element and not to a name.
    MC::UMLAttribute made = Attribute(owner, name, "", visibility);
    made.SetType_(type);
    return made;
}

MC::UMLOperation TModelMaker::Operation(
    const MC::UMLClassifier& owner, std::string_view name, int visibility, bool abstract) const
{
    MC::UMLOperation made = FFactory.CreateOperation(owner);
    made.SetName(name);
    made.SetVisibility(static_cast<MORVANE::UMLVisibilityKind>(visibility));
    made.SetIsAbstract(abstract);
    return made;
}

MC::UMLParameter TModelMaker::Parameter(
    const MC::UMLOperation& operation, std::string_view name, std::string_view type, int direction) const
{
    MC::UMLParameter made = FFactory.CreateParameter(operation);
    made.SetName(name);
    made.SetTypeExpression(type);
    made.SetDirectionKind(static_cast<MORVANE::UMLParameterDirectionKind>(direction));
    return made;
}

MC::UMLParameter TModelMaker::Result(const MC::UMLOperation& operation, std::string_view type) const
{
    // A return value is an unnamed parameter with the direction pdkReturn; nothing here looks for
    // an earlier one on the operation.
    return Parameter(operation, "", type, MORVANE::pdkReturn);
}

void TModelMaker::TemplateParameter(
    const MC::UMLClass& owner, std::string_view name, std::string_view type) const
{
    MC::UMLTemplateParameter made = FFactory.CreateTemplateParameter(owner);
    made.SetName(name);
    made.SetParameterType(type);
}

// The parent comes before the child here, while Realize takes the client before the supplier. Both
// arguments are classifiers, so swapping them still compiles and reverses the relation.
void TModelMaker::Generalize(
    const MC::UMLNamespace& owner, const MC::UMLClassifier& parent, const MC::UMLClassifier& child) const
{
    FFactory.CreateGeneralization(owner, parent, child);
}

void TModelMaker::Realize(
    const MC::UMLNamespace& owner, const MC::UMLClassifier& client, const MC::UMLClassifier& supplier) const
{
    FFactory.CreateRealization(owner, client, supplier);
}

MC::UMLAssociationEnd TModelMaker::Associate(const MC::UMLNamespace& owner, const MC::UMLClassifier& from,
    const MC::UMLClassifier& to, std::string_view name, int visibility) const
{
    return Connect(owner, from, to, name, visibility, false);
}

MC::UMLAssociationEnd TModelMaker::Compose(const MC::UMLNamespace& owner, const MC::UMLClassifier& from,
    const MC::UMLClassifier& to, std::string_view name, int visibility) const
{
    return Connect(owner, from, to, name, visibility, true);
}

// Shared by Associate and Compose, which differ only in `composite`. End 0 is taken as the `from`
// side and end 1 as the `to` side, the order given to CreateAssociation.
MC::UMLAssociationEnd TModelMaker::Connect(const MC::UMLNamespace& owner, const MC::UMLClassifier& from,
    const MC::UMLClassifier& to, std::string_view name, int visibility, bool composite) const
{
    const MC::UMLAssociation association = FFactory.CreateAssociation(owner, from, to);
    const MC::UMLAssociationEnd near = association.GetConnectionAt(0);
    const MC::UMLAssociationEnd far = association.GetConnectionAt(1);
    near.SetIsNavigable(false);
    // UML puts the composite mark at the whole, so Compose with `from` = Car and `to` = Wheel
    // marks the end at Car.
    if (composite)
        near.SetAggregation(MORVANE::akComposite);
    far.SetIsNavigable(true);
    // The name is the role of `to` as seen from `from`, so it goes on the far end, which is
    // returned for a test to set more on it.
    far.SetName(name);
    far.SetVisibility(static_cast<MORVANE::UMLVisibilityKind>(visibility));
    return far;
}

void TModelMaker::Import(const MC::UMLNamespace& owner, const MC::UMLModelElement& client,
    const MC::UMLModelElement& supplier) const
{
    // An import is a plain dependency told apart by its stereotype alone; the client is the
    // importing side.
    FFactory.CreateDependency(owner, client, supplier).SetStereotype("import");
}

} // namespace kit
