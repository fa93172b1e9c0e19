/*
 * Checks constraints, tagged values and reference values attached to model elements, and how
 * tagged values are resolved against profile definitions. Objects are created through the global
 * meta model and tied together from either end; each test then reads the opposite end to see that
 * both agree. Tests that need definitions first call IncludeStandardAndSecond, while the others
 * use profile and tag names as plain text. Objects still alive at the end of a test are freed by
 * the fixture's TearDown.
 */
#include "framework/extensions/constraint.h"
#include "framework/extensions/extensible_model.h"
#include "framework/extensions/extension_exceptions.h"
#include "framework/extensions/extension_manager.h"
#include "framework/extensions/tagged_value.h"
#include "framework/model/document.h"
#include "framework/model/memento.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_exceptions.h"
#include "framework/model/meta_model.h"
#include "framework/model/meta_slot.h"
#include "framework/model/visitor.h"
#include "framework/tests/extension_fixture.h"
#include "platform/rtl/exceptions.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// The constraint starts without an element. It counts as an instance of its meta class, so
// TearDown finds and frees it even if a test never attaches it.
PConstraint* NewConstraint(const std::string& name)
{
    auto* constraint = static_cast<PConstraint*>(GlobalMetaModel()->CreateInstance("Constraint"));
    constraint->SetName(name);
    return constraint;
}

// Keeps list order, so comparing with ElementsAre checks the positions as well as the content.
std::vector<std::string> ConstraintNames(const PExtensibleModel& element)
{
    std::vector<std::string> names;
    for (int i = 0; i < element.GetConstraintCount(); ++i)
        names.push_back(element.GetConstraintAt(i)->GetName());
    return names;
}

// Counts the values registered with the meta class, whether or not an element owns them, which
// lets a test see that freeing really took place.
int LiveTaggedValues()
{
    return GlobalMetaModel()->FindMetaClass("TaggedValue")->GetInstanceCount();
}

} // namespace

using ExtensibleModelTest = ExtensionTest;

TEST_F(ExtensibleModelTest, DeclarationPutsTheExtensionsUnderTheCoreClasses)
{
    const PMetaModel& model = *GlobalMetaModel();
    const PMetaClass* extensible = model.FindMetaClass("ExtensibleModel");
    ASSERT_NE(extensible, nullptr);
    EXPECT_TRUE(extensible->IsAbstract());
    EXPECT_EQ(extensible->GetSuperclass(), model.FindMetaClass("Model"));
    EXPECT_EQ(model.FindMetaClass("Constraint")->GetSuperclass(), model.FindMetaClass("Element"));
    EXPECT_FALSE(model.FindMetaClass("TaggedValue")->IsAbstract());

    const PMetaCollection* tagged = extensible->GetCollectionByName("TaggedValues");
    ASSERT_NE(tagged, nullptr);
    EXPECT_TRUE(tagged->IsComposite());
    EXPECT_TRUE(tagged->IsReadOnly());
    // The two ends of the association must point at each other: the collection on the element and
    // the reference on the tagged value.
    EXPECT_EQ(
        tagged->GetOtherSideEnd(), model.FindMetaClass("TaggedValue")->GetReferenceByName("TaggedModel"));
    // Being referenced is not ownership, so an element does not own the tags that point to it,
    // unlike those in TaggedValues.
    EXPECT_FALSE(extensible->GetCollectionByName("ReferencingTags")->IsComposite());
    EXPECT_TRUE(model.FindMetaClass("TaggedValue")->GetAttributeByName("Name")->IsReadOnly());
    EXPECT_FALSE(model.FindMetaClass("TaggedValue")->GetAttributeByName("DataValue")->IsReadOnly());
    // UMLClass sits three levels below ExtensibleModel, through UMLClassifier and UMLElement, and
    // the relation is still found.
    EXPECT_EQ(model.FindMetaClass("Constraint")->GetContainerRelation(model.FindMetaClass("UMLClass")),
        model.FindMetaClass("Constraint")->GetReferenceByName("ConstrainedModel"));

    // The fixture declares no attributes for UMLElement itself, so this whole list is inherited.
    // ElementsAre also fixes the order, in which Tag comes first and the stereotype attributes
    // last.
    const PMetaClass* uml = model.FindMetaClass("UMLElement");
    std::vector<std::string> attributes;
    for (int i = 0; i < uml->GetMetaAttributeCount(); ++i)
        attributes.push_back(uml->GetMetaAttributeAt(i)->GetName());
    EXPECT_THAT(attributes,
        ElementsAre("Tag", "Name", "Documentation", "Attachments", "Pathname", "StereotypeProfile",
            "StereotypeName"));
    const PExtensibleModel* element = NewElement("Order");
    EXPECT_TRUE(element->CanContainKind("Constraint"));
    EXPECT_TRUE(element->CanContainKind("TaggedValue"));
}

TEST_F(ExtensibleModelTest, AddingAConstraintOfAnotherElementMovesIt)
{
    PExtensibleModel* first = NewElement("First");
    PExtensibleModel* second = NewElement("Second");
    PConstraint* a = NewConstraint("a");
    PConstraint* b = NewConstraint("b");
    first->AddConstraint(a);
    first->AddConstraint(b);
    // Adding a constraint the element already holds changes nothing, not even its place: the list
    // stays a, b.
    first->AddConstraint(a);
    EXPECT_THAT(ConstraintNames(*first), ElementsAre("a", "b"));

    // The constraint is not removed from first beforehand. Adding it elsewhere takes it out of the
    // old list, so it never has two owners.
    second->AddConstraint(a);
    EXPECT_THAT(ConstraintNames(*first), ElementsAre("b"));
    EXPECT_EQ(a->GetConstrainedModel(), second);

    // Setting the owner from the constraint's side appends it, giving a, b. Inserting c at 0 then
    // makes the list c, a, b.
    b->SetConstrainedModel(second);
    second->InsertConstraint(0, NewConstraint("c"));
    EXPECT_THAT(ConstraintNames(*second), ElementsAre("c", "a", "b"));
    EXPECT_EQ(first->GetConstraintCount(), 0);
    EXPECT_EQ(second->FindConstraintByGuid(b->GetGuid()), b);
    EXPECT_EQ(first->FindConstraintByGuid(b->GetGuid()), nullptr);

    second->RemoveConstraint(a); // not destroyed
    EXPECT_EQ(a->GetConstrainedModel(), nullptr);
    EXPECT_EQ(second->IndexOfConstraint(a), -1);
    // Index 0 is c, since a has just left. Deleting by index detaches without destroying, too, so
    // the count below still finds all three constraints.
    second->DeleteConstraint(0);
    EXPECT_THAT(ConstraintNames(*second), ElementsAre("b"));
    EXPECT_EQ(GlobalMetaModel()->FindMetaClass("Constraint")->GetInstanceCount(), 3);
}

TEST_F(ExtensibleModelTest, BadIndexesRaiseAndChangeNothing)
{
    PExtensibleModel* first = NewElement("First");
    PExtensibleModel* second = NewElement("Second");
    PConstraint* a = NewConstraint("a");
    first->AddConstraint(a);
    // Second is empty, so 0 is the one valid insert position. The index has to be checked before a
    // leaves first; otherwise a failed insert would leave it without an owner.
    EXPECT_THROW(second->InsertConstraint(1, a), EListError);
    EXPECT_EQ(a->GetConstrainedModel(), first);
    EXPECT_EQ(first->GetConstraintCount(), 1);
    EXPECT_THROW(first->DeleteConstraint(1), EListError);
    EXPECT_THROW(first->DeleteTaggedValue(0), EListError);
    EXPECT_THROW(first->DeleteReferencingTag(-1), EListError);
    // No profile is loaded here; a tagged value can exist with names that match no definition.
    PTaggedValue* value = NewTaggedValue("P", "S", "t");
    EXPECT_THROW(value->InsertReferenceValue(1, first), EListError);
    EXPECT_EQ(first->GetReferencingTagCount(), 0);
    EXPECT_THROW(value->DeleteReferenceValue(0), EListError);
    // Reading past the end gives nil, whereas inserting or deleting at a bad index raises.
    EXPECT_EQ(first->GetConstraintAt(5), nullptr);
}

TEST_F(ExtensibleModelTest, TaggedValueAddedTwiceIsListedOnce)
{
    PExtensibleModel* element = NewElement("Order");
    PTaggedValue* value = NewTaggedValue("Standard", "Persistence", "tableName");
    // The same pair is joined three times, twice from the element and once from the value, and
    // must still yield a single entry.
    element->AddTaggedValue(value);
    element->AddTaggedValue(value);
    value->SetTaggedModel(element);
    EXPECT_EQ(element->GetTaggedValueCount(), 1);
    EXPECT_EQ(value->GetTaggedModel(), element);
    EXPECT_EQ(element->IndexOfTaggedValue(value), 0);

    PExtensibleModel* other = NewElement("Other");
    value->SetTaggedModel(other);
    EXPECT_EQ(element->GetTaggedValueCount(), 0);
    EXPECT_EQ(other->GetTaggedValueAt(0), value);
    // A nil owner detaches the value and takes it out of the former owner's list.
    value->SetTaggedModel(nullptr);
    EXPECT_EQ(other->GetTaggedValueCount(), 0);
}

TEST_F(ExtensibleModelTest, ReferenceValuesAreKeptFromBothSides)
{
    PExtensibleModel* a = NewElement("A");
    PExtensibleModel* b = NewElement("B");
    PExtensibleModel* c = NewElement("C");
    // Both values belong to a, which plays no other part; the reference lists under test run
    // between the values and b and c.
    PTaggedValue* value = NewTaggedValue("Standard", "Persistence", "members", a);
    PTaggedValue* other = NewTaggedValue("Standard", "Persistence", "owner", a);

    value->AddReferenceValue(b);
    // A repeated reference is ignored. With c then inserted at 0, the value refers to c, b.
    value->AddReferenceValue(b);
    value->InsertReferenceValue(0, c);
    // Works from the referenced side: other goes ahead of value in the list of c, and c is added
    // to the references of other.
    c->InsertReferencingTag(0, other);
    EXPECT_EQ(value->GetReferenceValueCount(), 2);
    EXPECT_EQ(value->GetReferenceValueAt(0), c);
    EXPECT_EQ(value->IndexOfReferenceValue(b), 1);
    EXPECT_EQ(b->GetReferencingTagAt(0), value);
    EXPECT_EQ(c->GetReferencingTagCount(), 2);
    EXPECT_EQ(c->IndexOfReferencingTag(other), 0);
    EXPECT_EQ(other->GetReferenceValueAt(0), c);

    // Leaves value with b alone.
    c->RemoveReferencingTag(value);
    EXPECT_EQ(value->IndexOfReferenceValue(c), -1);
    b->AddReferencingTag(other);
    EXPECT_EQ(other->GetReferenceValueCount(), 2);
    // At this point b is referenced by value and other. Clearing its list removes b from both, so
    // value drops from 1 to 0 and other from 2 to 1, keeping c.
    b->ClearReferencingTags();
    EXPECT_EQ(value->GetReferenceValueCount(), 0);
    EXPECT_EQ(other->GetReferenceValueCount(), 1);
    other->ClearReferenceValues();
    EXPECT_EQ(c->GetReferencingTagCount(), 0);
}

TEST_F(ExtensibleModelTest, TaggedValueTextComesFromTheValueOrTheDefinitionDefault)
{
    IncludeStandardAndSecond();
    PExtensibleModel* element = NewElement("Order");
    NewTaggedValue("Standard", "Persistence", "rowCount", element)->SetDataValue("12");
    EXPECT_EQ(element->GetTaggedValueText("Standard", "Persistence", "rowCount"), "12");
    // Profile, set and tag name must all match, including case. The value lies in the Persistence
    // set, so another set or "RowCount" finds nothing.
    EXPECT_EQ(element->GetTaggedValue("Standard", "Documentation", "rowCount"), nullptr);
    EXPECT_EQ(element->GetTaggedValue("Standard", "Persistence", "RowCount"), nullptr);
    // From here on the element has no value of its own for the tags asked for, so the text comes
    // from the default in the definition.
    EXPECT_EQ(element->GetTaggedValueText("Standard", "Persistence", "cached"), "False");
    EXPECT_EQ(element->GetTaggedValueText("Standard", "Persistence", "ratio"), "0.0");
    EXPECT_EQ(element->GetTaggedValueText("Standard", "Documentation", "author"), "nobody");
    // Both profiles have a set named Persistence; the profile name decides which one is searched.
    EXPECT_EQ(element->GetTaggedValueText("Second", "Persistence", "tableName"), "T");

    // With neither a value nor a definition there is nothing to answer with, so the call raises
    // and does not return an empty text.
    EXPECT_EQ(MessageOf<ETagDefinitionNotFound>(
                  [&] { element->GetTaggedValueText("Standard", "Persistence", "created"); }),
        "TagDefinition \"created\" is not found in Profile \"Standard\".");
    // Excluding the profile withdraws its definitions. The tag that gave "T" a moment ago now
    // raises.
    Manager().ExcludeProfile("Second");
    EXPECT_EQ(MessageOf<ETagDefinitionNotFound>(
                  [&] { element->GetTaggedValueText("Second", "Persistence", "tableName"); }),
        "TagDefinition \"tableName\" is not found in Profile \"Second\".");
}

TEST_F(ExtensibleModelTest, TaggedValueAsReferenceOnlyForReferenceTags)
{
    IncludeStandardAndSecond();
    PExtensibleModel* element = NewElement("Order");
    PExtensibleModel* target = NewElement("Customer");
    // The definitions are there but the element holds no values yet, which gives nil and no error.
    EXPECT_EQ(element->GetTaggedValueAsReference("Standard", "Persistence", "owner"), nullptr);
    EXPECT_EQ(element->GetTaggedValueAsReference("Standard", "Persistence", "rowCount"), nullptr);
    // Without a value, an unknown profile is reported as a missing definition. Compare the loop
    // below, where a value exists and the error is another one.
    EXPECT_EQ(MessageOf<ETagDefinitionNotFound>(
                  [&] { element->GetTaggedValueAsReference("Nowhere", "Persistence", "owner"); }),
        "TagDefinition \"owner\" is not found in Profile \"Nowhere\".");

    PTaggedValue* owner = NewTaggedValue("Standard", "Persistence", "owner", element);
    // A value that refers to nothing still gives nil; the target appears once a reference is
    // added.
    EXPECT_EQ(element->GetTaggedValueAsReference("Standard", "Persistence", "owner"), nullptr);
    owner->AddReferenceValue(target);
    EXPECT_EQ(element->GetTaggedValueAsReference("Standard", "Persistence", "owner"), target);

    // This value does hold a reference, yet its tag is not of Reference type, and the type
    // decides.
    NewTaggedValue("Standard", "Persistence", "members", element)->AddReferenceValue(target);
    // Here the value exists but its definition cannot be found, so its type cannot be Reference
    // either.
    NewTaggedValue("Nowhere", "Persistence", "owner", element);
    for (const char* profile : { "Standard", "Nowhere" }) {
        // Pairs each profile with the tag created for it above: Standard with members, Nowhere
        // with owner.
        const char* tag = std::string(profile) == "Standard" ? "members" : "owner";
        SCOPED_TRACE(profile);
        EXPECT_EQ(MessageOf<EInvalidTaggedValueType>(
                      [&] { element->GetTaggedValueAsReference(profile, "Persistence", tag); }),
            "TaggedValue \"" + std::string(tag) + "\" does not have Reference type.");
    }
}

TEST_F(ExtensibleModelTest, TagDefinitionAppliesThroughTheMetaClassAncestors)
{
    IncludeStandardAndSecond();
    PExtensibleModel* cls = NewElement("Order");
    PExtensibleModel* package = NewElement("Sales", "UMLPackage");
    // Documentation: UMLClassifier. Persistence: the base classes of "control".
    EXPECT_TRUE(cls->CanApplyTagDefinition("Standard", "Documentation", "author"));
    EXPECT_TRUE(cls->CanApplyTagDefinition("Standard", "Persistence", "owner"));
    // UMLPackage derives from UMLElement beside UMLClassifier, so a definition set meant for
    // classifiers does not reach it.
    EXPECT_FALSE(package->CanApplyTagDefinition("Standard", "Documentation", "author"));
    EXPECT_FALSE(cls->CanApplyTagDefinition("Standard", "Documentation", "title"));
    // An unknown profile simply answers false here, where reading the value text would raise.
    EXPECT_FALSE(cls->CanApplyTagDefinition("Nowhere", "Documentation", "author"));
}

TEST_F(ExtensibleModelTest, TaggedValueFindsItsDefinitionThroughTheIncludedProfiles)
{
    IncludeStandardAndSecond();
    // The value has no owner: its three names are enough to reach the definition. The checks
    // compare pointers, so it must be the very objects the manager holds.
    PTaggedValue* value = NewTaggedValue("Standard", "Persistence", "mode");
    EXPECT_EQ(value->GetProfile(), Manager().FindIncludedProfile("Standard"));
    EXPECT_EQ(value->GetTagDefinitionSet(), Manager().FindTagDefinitionSet("Standard", "Persistence"));
    EXPECT_EQ(value->GetTagDefinition(), Manager().FindTagDefinition("Standard", "Persistence", "mode"));
    // Frees the value created above, so the pointer must not be used after this call.
    Manager().ExcludeProfile("Standard");
    EXPECT_EQ(LiveTaggedValues(), 0); // free values of the profile go with it too
}

TEST_F(ExtensibleModelTest, DestroyingEitherSideLeavesNoStaleReference)
{
    PExtensibleModel* element = NewElement("Order");
    PExtensibleModel* target = NewElement("Customer");
    PTaggedValue* first = NewTaggedValue("Standard", "Persistence", "members", element);
    PTaggedValue* second = NewTaggedValue("Standard", "Persistence", "owner", element);
    // Both values belong to element and refer to target, so target starts with 2 referencing tags
    // and freeing first leaves 1.
    first->AddReferenceValue(target);
    second->AddReferenceValue(target);
    element->AddConstraint(NewConstraint("c"));

    FreeObject(first);
    EXPECT_EQ(target->GetReferencingTagCount(), 1);
    EXPECT_EQ(element->GetTaggedValueCount(), 1);
    // Target does not own the tags that refer to it, so second survives with an empty reference
    // list.
    FreeObject(target);
    EXPECT_EQ(second->GetReferenceValueCount(), 0);
    // Frees the remaining value and the constraint together with their owner, which brings both
    // instance counts to 0.
    FreeObject(element);
    EXPECT_EQ(LiveTaggedValues(), 0);
    EXPECT_EQ(GlobalMetaModel()->FindMetaClass("Constraint")->GetInstanceCount(), 0);
}

TEST_F(ExtensibleModelTest, VisitsConstraintsBeforeTaggedValues)
{
    PExtensibleModel* element = NewElement("Order");
    // Attached before the constraints on purpose, as the visiting order must not depend on the
    // order of adding.
    PTaggedValue* value = NewTaggedValue("Standard", "Persistence", "owner", element);
    PConstraint* first = NewConstraint("first");
    PConstraint* second = NewConstraint("second");
    element->AddConstraint(first);
    element->AddConstraint(second);
    PReferenceCollectionVisitor visitor;
    element->Accept(visitor);
    ASSERT_EQ(visitor.GetObjectCount(), 4);
    EXPECT_EQ(visitor.GetObjectAt(0), element);
    EXPECT_EQ(visitor.GetObjectAt(1), first);
    EXPECT_EQ(visitor.GetObjectAt(2), second);
    EXPECT_EQ(visitor.GetObjectAt(3), value);
}

TEST_F(ExtensibleModelTest, ReflectionByName)
{
    PExtensibleModel* element = NewElement("Order");
    PExtensibleModel* target = NewElement("Customer");
    element->MOF_SetAttribute("StereotypeProfile", "Standard");
    element->MOF_SetAttribute("StereotypeName", "entity");
    EXPECT_EQ(element->GetStereotypeProfile(), "Standard");
    EXPECT_EQ(element->MOF_GetAttribute("StereotypeName"), "entity");
    EXPECT_EQ(element->MOF_GetAttribute("Name"), "Order");

    PConstraint* constraint = NewConstraint("c");
    // Adding by name runs the two-sided logic too, so ConstrainedModel is set on the constraint,
    // as read below.
    element->MOF_AddCollectionItem("Constraints", constraint);
    constraint->MOF_SetAttribute("Body", "self.total > 0");
    EXPECT_EQ(constraint->GetBody(), "self.total > 0");
    EXPECT_EQ(constraint->MOF_GetReference("ConstrainedModel"), element);
    EXPECT_EQ(element->MOF_GetCollectionCount("Constraints"), 1);

    PTaggedValue* value = NewTaggedValue("", "", "");
    value->MOF_SetReference("TaggedModel", element);
    // Each attribute gets a text built from its own name, so a value stored in the wrong slot
    // would show. Name is declared read-only in the meta model, yet MOF_SetAttribute takes it
    // without raising.
    for (const char* name : { "ProfileName", "TagDefinitionSetName", "Name", "DataValue" })
        value->MOF_SetAttribute(name, std::string(name) + "!");
    EXPECT_EQ(value->GetTagDefinitionSetName(), "TagDefinitionSetName!");
    EXPECT_EQ(value->MOF_GetAttribute("DataValue"), "DataValue!");
    EXPECT_EQ(element->MOF_GetCollectionItem("TaggedValues", 0), value);
    value->MOF_AddCollectionItem("ReferenceValues", target);
    EXPECT_EQ(target->MOF_GetCollectionItem("ReferencingTags", 0), value);
    EXPECT_EQ(target->MOF_IndexOfCollectionItem("ReferencingTags", value), 0);
    // Deleting the entry on the referenced side empties the list on the tagged value as well.
    target->MOF_DeleteCollectionItem("ReferencingTags", 0);
    EXPECT_EQ(value->MOF_GetCollectionCount("ReferenceValues"), 0);
    // Clearing a composite collection detaches its items and does not destroy them, so value can
    // still be used below.
    element->MOF_ClearCollection("TaggedValues");
    EXPECT_EQ(value->GetTaggedModel(), nullptr);

    // Collections and references check the class of what they are given: a tagged value is neither
    // a constraint nor an extensible element.
    EXPECT_THROW(element->MOF_AddCollectionItem("Constraints", value), EInvalidCast);
    EXPECT_THROW(constraint->MOF_SetReference("ConstrainedModel", value), EInvalidCast);
    EXPECT_THROW(element->MOF_GetCollectionCount("constraints"), EMetaCollectionNotExist);
    EXPECT_THROW(value->MOF_GetAttribute("Body"), EMetaAttributeNotExist);
    EXPECT_THROW(constraint->MOF_GetCollectionCount("ReferenceValues"), EMetaCollectionNotExist);
}

TEST_F(ExtensibleModelTest, PartsBelongToTheDocumentOfTheirOwner)
{
    PExtensibleModel* element = NewElement("Order");
    PConstraint* constraint = NewConstraint("c");
    PTaggedValue* value = NewTaggedValue("Standard", "Persistence", "owner");
    EXPECT_EQ(constraint->GetContainingDocument(), nullptr);
    // Only the element is given a document. The parts hold none of their own and find it, along
    // with its read-only state, through their owner.
    element->AddConstraint(constraint);
    element->AddTaggedValue(value);
    MakeReadOnly(element);
    EXPECT_EQ(constraint->GetContainingDocument(), element->GetDocument());
    EXPECT_EQ(value->GetContainingDocument(), element->GetDocument());
    EXPECT_TRUE(value->IsReadOnly());
}

TEST_F(ExtensibleModelTest, MementoPutsADisconnectedTaggedValueBackWhereItWas)
{
    PExtensibleModel* element = NewElement("Order");
    PExtensibleModel* target = NewElement("Customer");
    // Added first, so it sits at index 0 with a second value behind it. Restoring must put it back
    // at 0 and not append it.
    PTaggedValue* first = NewTaggedValue("Standard", "Persistence", "members", element);
    NewTaggedValue("Standard", "Persistence", "owner", element)->AddReferenceValue(target);
    first->AddReferenceValue(target);
    first->SetDataValue("kept");
    // Has to be taken before Disconnect, while owner, position and references are still there to
    // record.
    const std::unique_ptr<PMemento> memento = first->CreateMemento();

    first->Disconnect();
    // The other value stays on both lists, so each count falls from 2 to 1.
    EXPECT_EQ(element->GetTaggedValueCount(), 1);
    EXPECT_EQ(target->GetReferencingTagCount(), 1);

    first->RestoreMemento(*memento);
    EXPECT_EQ(element->GetTaggedValueAt(0), first);
    EXPECT_EQ(target->GetReferencingTagCount(), 2);
    EXPECT_EQ(first->GetReferenceValueAt(0), target);
    EXPECT_EQ(first->GetDataValue(), "kept");
    EXPECT_EQ(first->GetClassName(), "TaggedValue");
}
