/*
 * Checks that the two ends of each tested association stay in step, whichever end is changed. Most
 * tests run over a table of metaclass and member names: for every row they make fresh elements,
 * change them through the MOF_ calls and read both ends back the same way, so a further
 * association is usually one more row. The typed accessors serve where a test needs one particular
 * class. The closing tests turn to starting values, indexes out of range and the links that remain
 * when an element is freed.
 */
#include "framework/model/meta_class.h"
#include "framework/model/meta_exceptions.h"
#include "framework/model/meta_model.h"
#include "umlmodel/testing/uml_model_fixture.h"

#include <string>
#include <vector>

// The members of the element root, classifiers, features, relationships, packages and
// components: moves between owners, both sides of every kind of association, reflection
// texts and what freeing an element leaves behind.

namespace {

// Helpers that read whole lists, so that one comparison covers the content, the order and the
// absence of duplicates.
class UMLStructureTest : public UMLModelTest {
protected:
    // The names matter to the move test, which compares a pathname built from them.
    PModel* NewNamed(const std::string& metaClassName, const std::string& name)
    {
        auto* element = New<PModel>(metaClassName);
        element->SetName(name);
        return element;
    }

    // Goes by the collection's name, so one helper serves every row of every table. The items come
    // in collection order.
    static std::vector<PElement*> Items(const PElement* self, const std::string& collection)
    {
        std::vector<PElement*> items;
        for (int i = 0; i < self->MOF_GetCollectionCount(collection); ++i)
            items.push_back(self->MOF_GetCollectionItem(collection, i));
        return items;
    }

    // Reads the general list of owned models, which has to agree with the named collection without
    // being the same list; the move test compares both.
    static std::vector<PModel*> OwnedModels(const PModel* owner)
    {
        std::vector<PModel*> result;
        for (int i = 0; i < owner->GetOwnedModelCount(); ++i)
            result.push_back(owner->GetOwnedModelAt(i));
        return result;
    }
};

// A part that one owner holds through a composite end moves to another owner, through the
// new owner's collection or through its own back-reference; both owners' collections and
// owned-model lists, the back-references and the generic owner follow.
TEST_F(UMLStructureTest, APartMovesBetweenOwnersWithBothSidesAndTheOwnedModels)
{
    // The From fields describe the owner the part starts with, the To fields the one it ends with.
    // End is the owner's collection, Back the part's reference to that owner.
    struct Move {
        const char* From;
        const char* FromEnd;
        const char* FromBack;
        const char* To;
        const char* ToEnd;
        const char* ToBack;
        const char* Part;
    };
    // Most rows keep the same back-reference name on both sides. The others, such as an attribute
    // going from a class's Attributes to an association end's Qualifiers, change it, so the old
    // reference has to be emptied as well as the new one set.
    const std::vector<Move> moves {
        { "UMLPackage", "OwnedElements", "Namespace", "UMLPackage", "OwnedElements", "Namespace",
            "UMLClass" },
        { "UMLPackage", "OwnedElements", "Namespace", "UMLProject", "OwnedElements", "Namespace",
            "UMLModel" },
        { "UMLClass", "Attributes", "Owner", "UMLInterface", "Attributes", "Owner", "UMLAttribute" },
        { "UMLClass", "Attributes", "Owner", "UMLAssociationEnd", "Qualifiers", "AssociationEnd",
            "UMLAttribute" },
        { "UMLInterface", "Operations", "Owner", "UMLSubsystem", "Operations", "Owner", "UMLOperation" },
        { "UMLOperation", "Parameters", "BehavioralFeature", "UMLMethod", "Parameters", "BehavioralFeature",
            "UMLParameter" },
        { "UMLAssociation", "Connections", "Association", "UMLAssociation", "Connections", "Association",
            "UMLAssociationEnd" },
        { "UMLEnumeration", "Literals", "Enumeration", "UMLEnumeration", "Literals", "Enumeration",
            "UMLEnumerationLiteral" },
        { "UMLClass", "OwnedCollaborations", "RepresentedClassifier", "UMLOperation", "OwnedCollaborations",
            "RepresentedOperation", "UMLCollaboration" },
        { "UMLOperation", "OwnedCollaborationInstanceSets", "RepresentedOperation", "UMLComponent",
            "OwnedCollaborationInstanceSets", "RepresentedClassifier", "UMLCollaborationInstanceSet" },
        { "UMLPackage", "ElementImportItems", "Package", "UMLModel", "ElementImportItems", "Package",
            "UMLElementImport" },
        { "UMLClass", "TemplateParameters", "Template", "UMLOperation", "TemplateParameters", "Template",
            "UMLTemplateParameter" },
        { "UMLClass", "Behaviors", "Context", "UMLAttribute", "Behaviors", "Context", "UMLActivityGraph" },
    };
    // Thirteen rows in two directions make 26 moves, each with four new elements, so no move
    // depends on an earlier one.
    for (const Move& move : moves)
        for (bool throughBackReference : { false, true }) {
            // The same assertions run for every row; the trace tells which row and which direction
            // failed.
            SCOPED_TRACE(std::string(move.Part) + " from " + move.From + "." + move.FromEnd + " to " + move.To
                + "." + move.ToEnd + (throughBackReference ? " through " + std::string(move.ToBack) : ""));
            PModel* from = NewNamed(move.From, "From");
            PModel* to = NewNamed(move.To, "To");
            PModel* sibling = NewNamed(move.Part, "Sibling");
            PModel* part = NewNamed(move.Part, "Part");
            // The sibling is in the new owner first, so the expected order { sibling, part } shows
            // that the part goes to the end and that the move leaves the others in place.
            to->MOF_AddCollectionItem(move.ToEnd, sibling);
            from->MOF_AddCollectionItem(move.FromEnd, part);
            // The checks below mean nothing unless the part starts out owned by from. A failure
            // here ends the whole test, later rows included.
            ASSERT_EQ(part->PModel::GetOwner(), from);

            // The second round repeats a move that is already done. It must change nothing: no
            // second entry, no new order and no loss of the owner.
            for (int again = 0; again < 2; ++again) {
                if (throughBackReference)
                    part->MOF_SetReference(move.ToBack, to);
                else
                    to->MOF_AddCollectionItem(move.ToEnd, part);
                EXPECT_TRUE(Items(from, move.FromEnd).empty());
                EXPECT_TRUE(OwnedModels(from).empty());
                EXPECT_EQ(Items(to, move.ToEnd), (std::vector<PElement*> { sibling, part }));
                EXPECT_EQ(OwnedModels(to), (std::vector<PModel*> { sibling, part }));
                EXPECT_EQ(part->MOF_GetReference(move.ToBack), to);
                // Where both names are the same, that one reference now points to the new owner,
                // so expecting null would contradict the check above. Only a differently named old
                // reference must be empty.
                if (std::string(move.FromBack) != move.ToBack) {
                    EXPECT_EQ(part->MOF_GetReference(move.FromBack), nullptr);
                }
                // The qualified call asks PModel for the general owner, which is kept apart from
                // the named back-reference checked above.
                EXPECT_EQ(part->PModel::GetOwner(), to);
                // Shows that the path follows the new owner: before the move it would have started
                // with "From".
                EXPECT_EQ(part->GetPathname(), "To::Part");
            }
        }
}

// Removing a part unlinks it from both lists and leaves it alive; the owner's Clear does
// the same for every part.
TEST_F(UMLStructureTest, RemovingAndClearingPartsFreesNone)
{
    auto* enumeration = New<PUMLEnumeration>("UMLEnumeration");
    auto* first = New<PUMLEnumerationLiteral>("UMLEnumerationLiteral");
    auto* second = New<PUMLEnumerationLiteral>("UMLEnumerationLiteral");
    enumeration->AddLiteral(first);
    enumeration->AddLiteral(second);
    // Only the first literal goes; the second has to stay in the owned list, which shows that
    // removal does not empty more than it was asked to.
    enumeration->RemoveLiteral(first);
    EXPECT_EQ(first->GetEnumeration(), nullptr);
    EXPECT_EQ(first->PModel::GetOwner(), nullptr);
    EXPECT_EQ(OwnedModels(enumeration), std::vector<PModel*> { second });
    // Life is looked up by GUID, so the answer does not come from the links that were just cut.
    EXPECT_TRUE(IsAlive(first->GetGuid()));

    auto* operation = New<PUMLOperation>("UMLOperation");
    // The operation no longer lists its parameters once cleared, so the test keeps its own
    // pointers to examine them.
    std::vector<PUMLParameter*> parameters;
    for (int i = 0; i < 3; ++i) {
        parameters.push_back(New<PUMLParameter>("UMLParameter"));
        operation->AddParameter(parameters.back());
    }
    operation->ClearParameters();
    EXPECT_EQ(operation->GetParameterCount(), 0);
    EXPECT_TRUE(OwnedModels(operation).empty());
    for (PUMLParameter* parameter : parameters) {
        EXPECT_TRUE(IsAlive(parameter->GetGuid()));
        EXPECT_EQ(parameter->GetBehavioralFeature(), nullptr);
    }
}

// A reference of a one-to-many association moves its holder from one target's collection
// to the next; nil takes it out of every one.
TEST_F(UMLStructureTest, AReferenceMovesItsHolderBetweenTheTargetsCollections)
{
    // Name is the single-valued reference on Holder; Collection is the opposite end on Target,
    // where the holder is listed.
    struct Reference {
        const char* Holder;
        const char* Name;
        const char* Target;
        const char* Collection;
    };
    // The rows vary the classes at both ends: Client is tried on a dependency and Supplier on a
    // realization, and Type_ appears once for an attribute and once for a parameter.
    const std::vector<Reference> references {
        { "UMLGeneralization", "Child", "UMLClass", "Generalizations" },
        { "UMLGeneralization", "Parent", "UMLPackage", "Specializations" },
        { "UMLGeneralization", "Powertype", "UMLDataType", "PowertypeGeneralizations" },
        { "UMLDependency", "Client", "UMLAttribute", "ClientDependencies" },
        { "UMLRealization", "Supplier", "UMLInterface", "SupplierDependencies" },
        { "UMLAttribute", "Type_", "UMLClass", "TypedFeatures" },
        { "UMLParameter", "Type_", "UMLPrimitive", "TypedParameters" },
        { "UMLAssociationEnd", "Participant", "UMLNode", "Associations" },
        { "UMLMethod", "Specification", "UMLOperation", "Methods" },
        { "UMLClass", "Container", "UMLComponent", "Residents" },
    };
    for (const Reference& r : references) {
        SCOPED_TRACE(std::string(r.Holder) + "." + r.Name);
        PElement* holder = NewElement(r.Holder);
        PElement* a = NewElement(r.Target);
        PElement* b = NewElement(r.Target);
        holder->MOF_SetReference(r.Name, a);
        // Setting the same target again must not list the holder twice.
        holder->MOF_SetReference(r.Name, a);
        EXPECT_EQ(Items(a, r.Collection), std::vector<PElement*> { holder });
        // The caller does not detach the holder from a first; the setter has to take it out of a's
        // collection itself.
        holder->MOF_SetReference(r.Name, b);
        EXPECT_TRUE(Items(a, r.Collection).empty());
        EXPECT_EQ(Items(b, r.Collection), std::vector<PElement*> { holder });
        // From the collection side: adding takes it from its present target.
        a->MOF_AddCollectionItem(r.Collection, holder);
        // The holder was in b when a took it. Had b kept it, two collections would claim a holder
        // whose reference can name only one of them.
        EXPECT_TRUE(Items(b, r.Collection).empty());
        EXPECT_EQ(holder->MOF_GetReference(r.Name), a);
        // At this point a is the target again, so a's collection is the one that has to lose the
        // holder.
        holder->MOF_SetReference(r.Name, nullptr);
        EXPECT_TRUE(Items(a, r.Collection).empty());
        EXPECT_EQ(holder->MOF_GetReference(r.Name), nullptr);
    }
}

// An attribute has a type as free text and a type as a reference to a classifier. Setting the
// reference and then clearing it must neither overwrite nor empty the text, here "int".
TEST_F(UMLStructureTest, TheTypeReferenceLeavesTheTypeTextAlone)
{
    auto* attribute = New<PUMLAttribute>("UMLAttribute");
    auto* type = New<PUMLClass>("UMLClass");
    attribute->SetTypeExpression("int");
    attribute->SetType_(type);
    attribute->SetType_(nullptr);
    EXPECT_EQ(attribute->GetTypeExpression(), "int");
}

// Both collections of a many-to-many association hold each partner once; clearing one
// side takes self out of every partner's collection.
TEST_F(UMLStructureTest, ManyToManyKeepsEachPartnerOnceOnBothSides)
{
    // Collection belongs to Self and Opposite to Other; each lists the elements at the far end.
    struct Pair {
        const char* Self;
        const char* Collection;
        const char* Other;
        const char* Opposite;
    };
    // The first four rows are two associations tried from both ends, so that neither end is tested
    // only as the opposite.
    const std::vector<Pair> pairs {
        { "UMLNode", "DeployedComponents", "UMLComponent", "DeploymentLocations" },
        { "UMLComponent", "DeploymentLocations", "UMLNode", "DeployedComponents" },
        { "UMLArtifact", "ImplementationLocations", "UMLComponent", "Implementations" },
        { "UMLComponent", "Implementations", "UMLArtifact", "ImplementationLocations" },
        { "UMLClass", "Comments", "UMLComment", "AnnotatedElements" },
        { "UMLOperation", "RaisedSignals", "UMLException", "Contexts" },
        { "UMLAttribute", "ClassifierRoles", "UMLClassifierRole", "AvailableFeatures" },
        { "UMLAttribute", "AssociationEndRoles", "UMLAssociationEndRole", "AvailableQualifiers" },
        { "UMLParameter", "States", "UMLObjectFlowState", "Parameters" },
        { "UMLInterface", "ContentRoles", "UMLClassifierRole", "AvailableContents" },
        { "UMLPackage", "OwnerPartitions", "UMLPartition", "Contents" },
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(std::string(pair.Self) + "." + pair.Collection);
        PElement* self = NewElement(pair.Self);
        PElement* first = NewElement(pair.Other);
        PElement* second = NewElement(pair.Other);
        self->MOF_AddCollectionItem(pair.Collection, first);
        // The repeated add must be ignored. Together with the insertion at index 0 the expected
        // list is { second, first }: two entries from three calls, with the later partner in
        // front.
        self->MOF_AddCollectionItem(pair.Collection, first);
        self->MOF_InsertCollectionItem(pair.Collection, 0, second);
        EXPECT_EQ(Items(self, pair.Collection), (std::vector<PElement*> { second, first }));
        EXPECT_EQ(Items(first, pair.Opposite), std::vector<PElement*> { self });
        EXPECT_EQ(Items(second, pair.Opposite), std::vector<PElement*> { self });
        // Removing one partner must empty that partner's side too.
        self->MOF_RemoveCollectionItem(pair.Collection, second);
        EXPECT_TRUE(Items(second, pair.Opposite).empty());
        // Puts the removed partner back, so that the clearing below has two partners to let go
        // instead of one.
        self->MOF_AddCollectionItem(pair.Collection, second);
        self->MOF_ClearCollection(pair.Collection);
        EXPECT_TRUE(Items(self, pair.Collection).empty());
        EXPECT_TRUE(Items(first, pair.Opposite).empty());
        EXPECT_TRUE(Items(second, pair.Opposite).empty());
    }
}

// An association class takes its class or its association away from the association
// class that had it, from either side.
TEST_F(UMLStructureTest, AnAssociationClassStealsItsClassOrAssociation)
{
    // Name is the reference on the association class, and Kind the metaclass that it points to.
    struct Side {
        const char* Name;
        const char* Kind;
    };
    // Both sides follow the same one-to-one rule, and both targets point back under the same name,
    // "AssociationClass", so one body can check them.
    for (const Side& side :
        { Side { "ClassSide", "UMLClass" }, Side { "AssociationSide", "UMLAssociation" } }) {
        SCOPED_TRACE(side.Name);
        PElement* c1 = NewElement("UMLAssociationClass");
        PElement* c2 = NewElement("UMLAssociationClass");
        PElement* target = NewElement(side.Kind);
        PElement* other = NewElement(side.Kind);
        c1->MOF_SetReference(side.Name, target);
        // The target can point back to one association class only, so when c2 takes it, c1 must
        // lose its reference although c1 is not touched by the call.
        c2->MOF_SetReference(side.Name, target);
        EXPECT_EQ(c1->MOF_GetReference(side.Name), nullptr);
        EXPECT_EQ(c2->MOF_GetReference(side.Name), target);
        EXPECT_EQ(target->MOF_GetReference("AssociationClass"), c2);

        // From the other side: the other element takes c2, so target loses it.
        other->MOF_SetReference("AssociationClass", c2);
        EXPECT_EQ(target->MOF_GetReference("AssociationClass"), nullptr);
        // The single call on other changes three elements: other gains c2, c2 swaps target for
        // other, and target is left without an association class.
        EXPECT_EQ(c2->MOF_GetReference(side.Name), other);

        // Clearing goes across as well: the reference is emptied on c2, and other must forget c2.
        c2->MOF_SetReference(side.Name, nullptr);
        EXPECT_EQ(other->MOF_GetReference("AssociationClass"), nullptr);
    }
}

// Writes a text through the attribute's name and compares what is read back. Enumeration and
// boolean attributes accept only their exact texts, while free text must come back unchanged.
TEST_F(UMLStructureTest, AttributeTextsThroughReflection)
{
    struct Case {
        const char* Kind;
        const char* Attribute;
        const char* Written;
        const char* Read;
    };
    // A text that is no literal raises nothing: "Private" reads as vkPublic and "composite" as
    // akNone, the first literals. Case counts too, so "true" reads as False. The Title row holds
    // text outside ASCII, which has to survive the round trip.
    const std::vector<Case> cases {
        { "UMLClass", "Visibility", "vkPackage", "vkPackage" },
        { "UMLClass", "Visibility", "Private", "vkPublic" },
        { "UMLClass", "IsSpecification", "True", "True" },
        { "UMLClass", "IsSpecification", "true", "False" },
        { "UMLClass", "IsActive", "True", "True" },
        { "UMLOperation", "Specification", "const", "const" },
        { "UMLOperation", "Concurrency", "cckGuarded", "cckGuarded" },
        { "UMLReception", "Specification", "async", "async" },
        { "UMLParameter", "DirectionKind", "pdkReturn", "pdkReturn" },
        { "UMLParameter", "DirectionKind", "return", "pdkIn" },
        { "UMLAttribute", "Ordering", "okOrdered", "okOrdered" },
        { "UMLAttribute", "Changeability", "frozen", "ckChangeable" },
        { "UMLAttribute", "OwnerScope", "skClassifier", "skClassifier" },
        { "UMLAssociationEnd", "Aggregation", "akComposite", "akComposite" },
        { "UMLAssociationEnd", "Aggregation", "composite", "akNone" },
        { "UMLAssociationEnd", "Multiplicity", "0..*", "0..*" },
        { "UMLGeneralization", "Discriminator", "kind", "kind" },
        { "UMLDependency", "Mapping", "a -> b", "a -> b" },
        { "UMLMethod", "Body", "return 0;", "return 0;" },
        { "UMLProgrammingLanguageDataType", "Expression", "unsigned long", "unsigned long" },
        { "UMLSubsystem", "IsInstantiable", "True", "True" },
        { "UMLProject", "Title", "제목: Title", "제목: Title" },
        { "UMLProject", "Copyright", "(c) 2024", "(c) 2024" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Kind) + "." + c.Attribute + " = " + c.Written);
        // A new element for each row keeps a value written by one row from showing up in the next.
        PElement* element = NewElement(c.Kind);
        element->MOF_SetAttribute(c.Attribute, c.Written);
        EXPECT_EQ(element->MOF_GetAttribute(c.Attribute), c.Read);
    }
}

// Names that only a relative declares, or that differ in case, are not the element's.
TEST_F(UMLStructureTest, NamesOutsideTheChainRaise)
{
    PElement* method = NewElement("UMLMethod");
    // The same name is a reference on a method and an attribute on an operation, so each is asked
    // for the kind of member it lacks and must raise. The method's reference does exist, and is
    // null instead of raising.
    EXPECT_THROW(method->MOF_GetAttribute("Specification"), EMetaAttributeNotExist);
    EXPECT_EQ(method->MOF_GetReference("Specification"), nullptr);
    PElement* operation = NewElement("UMLOperation");
    EXPECT_THROW(operation->MOF_GetReference("Specification"), EMetaReferenceNotExist);
    // Title is an attribute of UMLProject and IsInstantiable one of UMLSubsystem; the related
    // package and model must not answer to them.
    EXPECT_THROW(NewElement("UMLPackage")->MOF_SetAttribute("Title", "x"), EMetaAttributeNotExist);
    EXPECT_THROW(NewElement("UMLModel")->MOF_GetAttribute("IsInstantiable"), EMetaAttributeNotExist);
    PElement* klass = NewElement("UMLClass");
    // An empty collection and an unknown one must be told apart: the first counts 0, the second
    // raises, even when only the case of one letter differs.
    EXPECT_EQ(klass->MOF_GetCollectionCount("Constraints"), 0);
    EXPECT_THROW(klass->MOF_GetCollectionCount("constraints"), EMetaCollectionNotExist);
}

// Attributes at their first literal, false or empty; references nil; collections empty.
TEST_F(UMLStructureTest, ANewElementStartsAtTheZeroValues)
{
    struct Case {
        const char* Kind;
        const char* Attribute;
        const char* Value;
    };
    // These texts are what callers see before anything is set, so a new literal placed in front of
    // an enumeration's first one would show up here.
    const std::vector<Case> cases {
        { "UMLClass", "Visibility", "vkPublic" },
        { "UMLClass", "IsSpecification", "False" },
        { "UMLClass", "IsActive", "False" },
        { "UMLClass", "IsRoot", "False" },
        { "UMLClass", "IsLeaf", "False" },
        { "UMLClass", "IsAbstract", "False" },
        { "UMLOperation", "Concurrency", "cckSequential" },
        { "UMLOperation", "OwnerScope", "skInstance" },
        { "UMLOperation", "IsQuery", "False" },
        { "UMLOperation", "IsRoot", "False" },
        { "UMLOperation", "IsLeaf", "False" },
        { "UMLOperation", "IsAbstract", "False" },
        { "UMLAssociationEnd", "IsNavigable", "False" },
        { "UMLAssociationEnd", "Aggregation", "akNone" },
        { "UMLAssociationEnd", "TargetScope", "skInstance" },
        { "UMLParameter", "DirectionKind", "pdkIn" },
        { "UMLSubsystem", "IsInstantiable", "False" },
        { "UMLProject", "Title", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Kind) + "." + c.Attribute);
        EXPECT_EQ(NewElement(c.Kind)->MOF_GetAttribute(c.Attribute), c.Value);
    }
    // Takes the names from the metaclass instead of a table, so a reference or collection listed
    // there is checked without being added to this test.
    for (const char* kind :
        { "UMLClass", "UMLEnumeration", "UMLOperation", "UMLAssociation", "UMLAssociationEnd",
            "UMLAssociationClass", "UMLProject", "UMLNode", "UMLComponent", "UMLArtifact" }) {
        SCOPED_TRACE(kind);
        PElement* element = NewElement(kind);
        const PMetaClass* metaClass = element->GetMetaClass();
        for (int i = 0; i < metaClass->GetMetaReferenceCount(); ++i)
            EXPECT_EQ(element->MOF_GetReference(metaClass->GetMetaReferenceAt(i)->GetName()), nullptr);
        for (int i = 0; i < metaClass->GetMetaCollectionCount(); ++i)
            EXPECT_EQ(element->MOF_GetCollectionCount(metaClass->GetMetaCollectionAt(i)->GetName()), 0);
    }
}

// With one comment in the list, -1 and 1 are the nearest indexes outside it. Reading there gives
// null, and deleting there does nothing.
TEST_F(UMLStructureTest, CommentsAreAnnotatedOnceAndOutOfRangeIndexesAreHarmless)
{
    auto* klass = New<PUMLClass>("UMLClass");
    auto* comment = New<PUMLComment>("UMLComment");
    klass->AddComment(comment);
    klass->AddComment(comment);
    EXPECT_EQ(klass->GetCommentCount(), 1);
    EXPECT_EQ(comment->GetAnnotatedElementCount(), 1);
    EXPECT_EQ(klass->GetCommentAt(-1), nullptr);
    EXPECT_EQ(klass->GetCommentAt(1), nullptr);
    klass->DeleteComment(-1);
    klass->DeleteComment(1);
    // The comment is still at index 0, so neither deletion above fell back to the nearest valid
    // item.
    EXPECT_EQ(klass->GetCommentAt(0), comment);
}

// Freeing an association frees its ends and their qualifiers; freeing a classifier leaves
// the relationships it took part in, with that side empty.
TEST_F(UMLStructureTest, WhatFreeingAnAssociationOrAClassifierLeaves)
{
    // Sets up a chain of ownership, from association to end to qualifier, and two outside elements
    // that merely refer to it: the participant and the association class. The chain must go as a
    // whole, while the outside elements stay and lose their links.
    auto* association = New<PUMLAssociation>("UMLAssociation");
    auto* end = New<PUMLAssociationEnd>("UMLAssociationEnd");
    auto* qualifier = New<PUMLAttribute>("UMLAttribute");
    auto* participant = New<PUMLClass>("UMLClass");
    auto* associationClass = New<PUMLAssociationClass>("UMLAssociationClass");
    association->AddConnection(end);
    end->AddQualifier(qualifier);
    end->SetParticipant(participant);
    associationClass->SetAssociationSide(association);
    // The GUIDs are copied before the association is freed, because the end and the qualifier go
    // with it and their pointers may not be used afterwards.
    const std::string endGuid = end->GetGuid();
    const std::string qualifierGuid = qualifier->GetGuid();
    FreeObject(association);
    EXPECT_FALSE(IsAlive(endGuid));
    EXPECT_FALSE(IsAlive(qualifierGuid));
    // The participant is not owned by the end, so it survives and only drops the freed end from
    // its list. It is used again below.
    EXPECT_EQ(participant->GetAssociationCount(), 0);
    EXPECT_EQ(associationClass->GetAssociationSide(), nullptr);

    auto* parent = New<PUMLClass>("UMLClass");
    auto* generalization = New<PUMLGeneralization>("UMLGeneralization");
    generalization->SetChild(participant);
    generalization->SetParent(parent);
    // The association class outlived the association above. It now gets the participant as its
    // class, to show that its other side is emptied in the same way.
    associationClass->SetClassSide(participant);
    FreeObject(participant);
    // Only the side that pointed to the freed class is emptied; the generalization itself lives on
    // and keeps its parent.
    EXPECT_EQ(generalization->GetChild(), nullptr);
    EXPECT_EQ(generalization->GetParent(), parent);
    EXPECT_EQ(associationClass->GetClassSide(), nullptr);
}

} // namespace
