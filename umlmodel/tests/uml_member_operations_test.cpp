/*
 * Checks the members of the UML element classes, both through their typed methods and through
 * access by name with the MOF functions. Most tests link a few elements, change one link and then
 * look at both ends, because a change on one side must show on the other. Links to parts also set
 * the generic owner in PModel, so OwnedModels and OwnedElements let a test compare the two lists.
 * Calls that are refused must leave all links as they were, which the tests check after each
 * exception.
 */
#include "framework/model/meta_exceptions.h"
#include "framework/model/meta_model.h"
#include "framework/views/diagram_view.h"
#include "umlmodel/association_upkeep.h"
#include "umlmodel/testing/uml_model_fixture.h"

#include <string>
#include <vector>

namespace {

using UMLMemberTest = UMLModelTest;

// The parts as the generic PModel layer lists them, in order.
std::vector<PModel*> OwnedModels(const PModel* owner)
{
    std::vector<PModel*> result;
    for (int i = 0; i < owner->GetOwnedModelCount(); ++i)
        result.push_back(owner->GetOwnedModelAt(i));
    return result;
}

// The same question asked of the typed collection of a namespace. Both lists have to agree after a
// move or an insert.
std::vector<PUMLModelElement*> OwnedElements(const PUMLNamespace* owner)
{
    return { owner->OwnedElements().begin(), owner->OwnedElements().end() };
}

TEST_F(UMLMemberTest, AttributeReflection)
{
    auto* end = New<PUMLAssociationEnd>("UMLAssociationEnd");
    end->MOF_SetAttribute("IsNavigable", "True");
    EXPECT_TRUE(end->GetIsNavigable());
    // Only the exact spelling "True" sets the flag. Lower case raises nothing but turns the value
    // to false.
    end->MOF_SetAttribute("IsNavigable", "true");
    EXPECT_FALSE(end->GetIsNavigable());
    EXPECT_EQ(end->MOF_GetAttribute("IsNavigable"), "False");
    end->SetAggregation(akComposite);
    EXPECT_EQ(end->MOF_GetAttribute("Aggregation"), "akComposite");
    // Unlike a bad number, an unknown literal raises no error; the attribute then reads
    // okUnordered.
    end->MOF_SetAttribute("Ordering", "no such literal");
    EXPECT_EQ(end->GetOrdering(), okUnordered);
    // Inherited members answer through the chain.
    end->MOF_SetAttribute("Visibility", "vkPrivate");
    EXPECT_EQ(end->GetVisibility(), vkPrivate);
    end->MOF_SetAttribute("Name", "role");
    EXPECT_EQ(end->GetName(), "role");

    auto* synch = New<PUMLSynchState>("UMLSynchState");
    synch->MOF_SetAttribute("Bound", "12");
    // The text is converted before anything is stored, so the earlier 12 survives the exception.
    EXPECT_THROW(synch->MOF_SetAttribute("Bound", "twelve"), EConvertError);
    EXPECT_EQ(synch->GetBound(), 12);
}

TEST_F(UMLMemberTest, UndeclaredNamesRaiseOnEveryElementClass)
{
    for (int i = 0; i < MetaModel().GetMetaClassCount(); ++i) {
        const std::string& name = MetaModel().GetMetaClassAt(i)->GetName();
        // The meta model also holds classes of the framework, which this test leaves out.
        if (!name.starts_with("UML"))
            continue;
        SCOPED_TRACE(name);
        PElement* element = NewElement(name);
        EXPECT_THROW(element->MOF_GetAttribute("NoSuchSlot"), EMetaAttributeNotExist);
        // Names are case sensitive: the small first letter makes this an undeclared name even on
        // the association end, which does have IsNavigable.
        EXPECT_THROW(element->MOF_SetAttribute("isNavigable", "True"), EMetaAttributeNotExist);
        EXPECT_THROW(element->MOF_GetReference("NoSuchSlot"), EMetaReferenceNotExist);
        // The name is checked even though the value is null, so clearing a reference that doesn't
        // exist is an error too.
        EXPECT_THROW(element->MOF_SetReference("namespace", nullptr), EMetaReferenceNotExist);
        EXPECT_THROW(element->MOF_GetCollectionCount("NoSuchSlot"), EMetaCollectionNotExist);
        EXPECT_THROW(element->MOF_ClearCollection("ownedElements"), EMetaCollectionNotExist);
    }
}

TEST_F(UMLMemberTest, AnElementOfTheWrongClassChangesNothing)
{
    auto* package = New<PUMLPackage>("UMLPackage");
    auto* klass = New<PUMLClass>("UMLClass");
    klass->SetNamespace(package);
    // A view is an element but not a model element, so it fits neither the reference nor the
    // collection.
    PElement* view = NewElement("DiagramView");
    EXPECT_THROW(klass->MOF_SetReference("Namespace", view), EInvalidCast);
    EXPECT_EQ(klass->GetNamespace(), package);
    EXPECT_THROW(package->MOF_AddCollectionItem("OwnedElements", view), EInvalidCast);
    // Even a mere lookup raises on the wrong class and doesn't answer "not found".
    EXPECT_THROW(package->MOF_IndexOfCollectionItem("OwnedElements", view), EInvalidCast);
    EXPECT_EQ(OwnedElements(package), std::vector<PUMLModelElement*> { klass });
}

TEST_F(UMLMemberTest, OneToManyAddMovesAndManyToManyAddDoesNot)
{
    auto* first = New<PUMLSignal>("UMLSignal");
    auto* second = New<PUMLSignal>("UMLSignal");
    auto* reception = New<PUMLReception>("UMLReception");
    auto* other = New<PUMLReception>("UMLReception");
    first->AddReception(reception);
    first->AddReception(other);
    // A reception has one signal, so this add takes it away from first, which keeps only other.
    second->AddReception(reception);
    EXPECT_EQ(first->GetReceptionCount(), 1);
    EXPECT_EQ(second->GetReceptionCount(), 1);
    EXPECT_EQ(reception->GetSignal(), second);

    second->AddReception(other);
    // Adding an element that is already there moves it to the end: the order reception, other
    // becomes other, reception, hence index 1.
    second->AddReception(reception);
    EXPECT_EQ(second->IndexOfReception(reception), 1);

    auto* operation = New<PUMLOperation>("UMLOperation");
    operation->AddRaisedSignal(first);
    operation->AddRaisedSignal(second);
    // Between operations and signals, an element may be in many lists at once, and a repeated add
    // is ignored: first stays at index 0, and its own list of contexts still has one entry.
    operation->AddRaisedSignal(first);
    EXPECT_EQ(operation->IndexOfRaisedSignal(first), 0);
    EXPECT_EQ(first->GetContextCount(), 1);
}

TEST_F(UMLMemberTest, InsertMovesToTheIndexAndARefusedIndexUnlinksNothing)
{
    auto* package = New<PUMLPackage>("UMLPackage");
    auto* other = New<PUMLPackage>("UMLPackage");
    auto* a = New<PUMLClass>("UMLClass");
    auto* b = New<PUMLClass>("UMLClass");
    auto* c = New<PUMLClass>("UMLClass");
    for (PUMLClass* klass : { a, b, c })
        package->AddOwnedElement(klass);
    package->InsertOwnedElement(0, c);
    // Inserting c at 0 moves it from the end, so a, b, c becomes c, a, b, and the generic list of
    // parts follows the same order.
    EXPECT_EQ(OwnedElements(package), (std::vector<PUMLModelElement*> { c, a, b }));
    EXPECT_EQ(OwnedModels(package), (std::vector<PModel*> { c, a, b }));

    // The other package is empty, so 1 is out of range. The index has to be checked before c
    // leaves its old namespace; otherwise the exception would leave it without one.
    EXPECT_THROW(other->InsertOwnedElement(1, c), EListError);
    // An index of 3 is refused because c is itself one of the three elements, and moving it adds
    // no place.
    EXPECT_THROW(package->InsertOwnedElement(3, c), EListError);
    EXPECT_EQ(c->GetNamespace(), package);
    EXPECT_EQ(OwnedModels(package), (std::vector<PModel*> { c, a, b }));
    EXPECT_EQ(other->GetOwnedElementCount(), 0);

    // Delete out of range does nothing; Remove of an element that is not there neither.
    package->DeleteOwnedElement(5);
    other->RemoveOwnedElement(a);
    EXPECT_EQ(a->GetNamespace(), package);
    EXPECT_EQ(package->GetOwnedElementCount(), 3);
}

TEST_F(UMLMemberTest, SettingAReference)
{
    auto* first = New<PUMLClass>("UMLClass");
    auto* second = New<PUMLClass>("UMLClass");
    auto* end = New<PUMLAssociationEnd>("UMLAssociationEnd");
    end->SetParticipant(first);
    // Setting the same participant again must not enter the end twice in the class's list.
    end->SetParticipant(first);
    EXPECT_EQ(first->GetAssociationCount(), 1);
    end->SetParticipant(second);
    EXPECT_EQ(first->GetAssociationCount(), 0);
    EXPECT_EQ(second->GetAssociationAt(0), end);
    end->SetParticipant(nullptr);
    EXPECT_EQ(second->GetAssociationCount(), 0);
    EXPECT_EQ(end->GetParticipant(), nullptr);
}

TEST_F(UMLMemberTest, OneToOneStealsTheClassSide)
{
    auto* a = New<PUMLAssociationClass>("UMLAssociationClass");
    auto* b = New<PUMLAssociationClass>("UMLAssociationClass");
    auto* c = New<PUMLClass>("UMLClass");
    b->SetClassSide(c);
    // The link is one to one, so a takes c away from b, and b must be left with null and not with
    // a stale pointer.
    a->SetClassSide(c);
    EXPECT_EQ(b->GetClassSide(), nullptr);
    EXPECT_EQ(c->GetAssociationClass(), a);
    EXPECT_EQ(a->GetClassSide(), c);
}

TEST_F(UMLMemberTest, SetTopMovesTheTopStateBetweenStateMachines)
{
    auto* m1 = New<PUMLStateMachine>("UMLStateMachine");
    auto* m2 = New<PUMLStateMachine>("UMLStateMachine");
    auto* s = New<PUMLCompositeState>("UMLCompositeState");
    m2->SetTop(s);
    m1->SetTop(s);
    EXPECT_EQ(m2->GetTop(), nullptr);
    // The old machine must also give up the state as a part, or both machines would own it and
    // free it.
    EXPECT_TRUE(OwnedModels(m2).empty());
    EXPECT_EQ(OwnedModels(m1), std::vector<PModel*> { s });
    EXPECT_EQ(s->PModel::GetOwner(), m1);
    EXPECT_EQ(s->GetStateMachine(), m1);
}

TEST_F(UMLMemberTest, APartMovesBetweenDifferentCompositeEnds)
{
    auto* package = New<PUMLPackage>("UMLPackage");
    auto* klass = New<PUMLClass>("UMLClass");
    auto* collaboration = New<PUMLCollaboration>("UMLCollaboration");
    package->AddOwnedElement(collaboration);
    // A collaboration can be owned through its namespace or through the classifier it represents,
    // but only one at a time. Joining the class therefore clears the namespace and removes it from
    // the package, in the typed and the generic list.
    klass->AddOwnedCollaboration(collaboration);
    EXPECT_EQ(collaboration->GetNamespace(), nullptr);
    EXPECT_EQ(package->GetOwnedElementCount(), 0);
    EXPECT_TRUE(OwnedModels(package).empty());
    EXPECT_EQ(collaboration->GetRepresentedClassifier(), klass);
    EXPECT_EQ(collaboration->PModel::GetOwner(), klass);

    // The way back: setting the namespace ends the link to the classifier.
    collaboration->SetNamespace(package);
    EXPECT_EQ(klass->GetOwnedCollaborationCount(), 0);
    EXPECT_EQ(collaboration->GetRepresentedClassifier(), nullptr);
    EXPECT_EQ(collaboration->PModel::GetOwner(), package);
}

TEST_F(UMLMemberTest, OwnershipCannotBecomeACycle)
{
    auto* outer = New<PUMLPackage>("UMLPackage");
    auto* inner = New<PUMLPackage>("UMLPackage");
    inner->SetNamespace(outer);
    // The package already contains inner, so this would make each the owner of the other. The same
    // loop is then tried from the collection side, and last with a package in itself.
    EXPECT_THROW(outer->SetNamespace(inner), EContainmentCycle);
    EXPECT_THROW(inner->AddOwnedElement(outer), EContainmentCycle);
    EXPECT_THROW(outer->AddOwnedElement(outer), EContainmentCycle);
    EXPECT_EQ(outer->GetNamespace(), nullptr);
    EXPECT_EQ(OwnedElements(outer), std::vector<PUMLModelElement*> { inner });
}

TEST_F(UMLMemberTest, ClearingUnlinksPartsAndFreeingTheOwnerFreesThem)
{
    auto* package = New<PUMLPackage>("UMLPackage");
    std::vector<std::string> guids;
    for (int i = 0; i < 3; ++i) {
        auto* klass = New<PUMLClass>("UMLClass");
        package->AddOwnedElement(klass);
        // Identities are kept and not pointers, since a pointer to a freed element couldn't be
        // used to ask whether it is alive.
        guids.push_back(klass->GetGuid());
    }
    // Fetched before the clear, because afterwards the package no longer leads to the element.
    PUMLModelElement* first = package->GetOwnedElementAt(0);
    package->ClearOwnedElements();
    EXPECT_EQ(package->GetOwnedElementCount(), 0);
    EXPECT_TRUE(OwnedModels(package).empty());
    EXPECT_EQ(first->GetNamespace(), nullptr);
    for (const std::string& guid : guids)
        EXPECT_TRUE(IsAlive(guid));

    auto* owner = New<PUMLClass>("UMLClass");
    auto* attribute = New<PUMLAttribute>("UMLAttribute");
    auto* operation = New<PUMLOperation>("UMLOperation");
    auto* parameter = New<PUMLParameter>("UMLParameter");
    auto* type = New<PUMLClass>("UMLClass");
    owner->AddAttribute(attribute);
    owner->AddOperation(operation);
    operation->AddParameter(parameter);
    // The type is only referred to, not owned, so it must outlive the class whose attribute and
    // parameter use it.
    attribute->SetType_(type);
    parameter->SetType_(type);
    const std::vector<std::string> parts { attribute->GetGuid(), operation->GetGuid(), parameter->GetGuid() };
    // Frees the attribute and the operation as direct parts, and the parameter one level down
    // through the operation.
    FreeObject(owner);
    for (const std::string& guid : parts)
        EXPECT_FALSE(IsAlive(guid));
    // The surviving type must have lost its back links, which would otherwise point to freed
    // elements.
    EXPECT_EQ(type->GetTypedFeatureCount(), 0);
    EXPECT_EQ(type->GetTypedParameterCount(), 0);
}

// The UML members named Owner are not the generic owner of PModel: a qualifier belongs to
// its association end, which is no classifier.
TEST_F(UMLMemberTest, TheUMLOwnerIsNotTheGenericOwner)
{
    auto* klass = New<PUMLClass>("UMLClass");
    auto* attribute = New<PUMLAttribute>("UMLAttribute");
    klass->AddAttribute(attribute);
    EXPECT_EQ(attribute->GetOwner(), klass);
    EXPECT_EQ(attribute->PModel::GetOwner(), klass);

    auto* end = New<PUMLAssociationEnd>("UMLAssociationEnd");
    auto* qualifier = New<PUMLAttribute>("UMLAttribute");
    end->AddQualifier(qualifier);
    // GetOwner on the attribute answers only for a classifier, so it is null here, while the
    // generic owner is the association end.
    EXPECT_EQ(qualifier->GetOwner(), nullptr);
    EXPECT_EQ(qualifier->PModel::GetOwner(), end);
    EXPECT_EQ(qualifier->GetAssociationEnd(), end);

    auto* link = New<PUMLLink>("UMLLink");
    auto* set = New<PUMLCollaborationInstanceSet>("UMLCollaborationInstanceSet");
    set->AddParticipatingLink(link);
    EXPECT_EQ(link->GetOwner(), nullptr);
    // The cast selects PModel's function just as the qualified calls above do. That works because
    // the GetOwner of a link hides the generic one and doesn't override it.
    EXPECT_EQ(static_cast<PModel*>(link)->GetOwner(), set);
}

// An element made without its meta class still leaves nothing behind that points to it.
TEST_F(UMLMemberTest, AnElementWithoutMetaClassIsStillUnlinkedAndItsPartsFreed)
{
    // Created straight from the class information and not through New, which is how these two come
    // to have no meta class.
    auto* klass = static_cast<PUMLClass*>(PUMLClass::ClassInfo.Create());
    auto* attribute = static_cast<PUMLAttribute*>(PUMLAttribute::ClassInfo.Create());
    auto* type = New<PUMLClass>("UMLClass");
    auto* end = New<PUMLAssociationEnd>("UMLAssociationEnd");
    klass->AddAttribute(attribute);
    attribute->SetType_(type);
    end->SetParticipant(klass);
    // Has to free the attribute as a part and undo links in both directions: the attribute's
    // reference to type, and the reference that end holds to klass.
    FreeObject(klass);
    EXPECT_EQ(type->GetTypedFeatureCount(), 0);
    EXPECT_EQ(end->GetParticipant(), nullptr);
}

} // namespace

// Stands outside the unnamed namespace but can still use the fixture alias and helpers, which are
// visible throughout this source file.
TEST_F(UMLMemberTest, CollectionsReadAsTypedRangesInOrder)
{
    auto* package = New<PUMLPackage>("UMLPackage");
    std::vector<PUMLModelElement*> added;
    for (const char* kind : { "UMLClass", "UMLActor", "UMLPackage" }) {
        // The kind decides which class is created; the pointer has the common base type, so three
        // different classes fit in one list.
        added.push_back(New<PUMLModelElement>(kind));
        package->AddOwnedElement(added.back());
    }
    std::vector<PUMLModelElement*> seen;
    for (PUMLModelElement* element : package->OwnedElements())
        seen.push_back(element);
    EXPECT_EQ(seen, added);
    EXPECT_EQ(package->OwnedElements().GetCount(), 3);
    package->RemoveOwnedElement(added[1]);
    // Removing the middle element closes the gap and keeps the order of the others.
    EXPECT_EQ(OwnedElements(package), (std::vector<PUMLModelElement*> { added[0], added[2] }));
}
