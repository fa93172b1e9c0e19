/*
 * Uses reflection over the live meta-model to exercise the generated UML classes, so a newly
 * declared class or slot is picked up without a new test, though the expected totals may then need
 * changing. UMLAssociations pairs up the association ends; Exercise creates two elements for a
 * pair, joins them with Link, inspects them with Holds and frees one. The other tests write
 * attributes and read them back, and look up the slots of each class by their right names and by
 * names that are slightly off.
 */
#include "framework/model/meta_exceptions.h"
#include "framework/model/meta_model.h"
#include "umlmodel/testing/uml_model_fixture.h"

#include <string>
#include <vector>

// The generated classes against their own declaration: every association of the live
// meta-model, linked through one end by reflection, shows at the other end, keeps the
// owner's owned-model list, and is gone from every survivor once one side is freed
// (AddressSanitizer reports any survivor that still reaches freed memory).

namespace {

// One side of an association: a slot and the class it was found on. Both pointers are borrowed
// from the meta-model, which has to outlive the pair.
struct End {
    const PMetaClass* Class;
    const PMetaAssociationEnd* Slot;

    const std::string& Name() const { return Slot->GetName(); }
    bool IsCollection() const { return Slot->GetKind() == maeCollection; }
};

// First is the end that the walk over the meta-classes met first. The order says nothing about
// which side owns the other.
struct Association {
    End First;
    End Second;

    std::string Label() const
    {
        return First.Class->GetName() + "." + First.Name() + " / " + Second.Class->GetName() + "."
            + Second.Name();
    }
};

// Lists an association once although the walk can meet it from both of its ends.
std::vector<Association> UMLAssociations(const PMetaModel& model)
{
    std::vector<Association> result;
    std::vector<const PMetaAssociationEnd*> seen;
    auto add = [&](const PMetaClass* metaClass, const PMetaAssociationEnd* slot) {
        const PMetaAssociationEnd* other = slot->GetOtherSideEnd();
        // The list holds the far ends of pairs already added, so coming to a pair from its second
        // side finds the slot here and skips it. For A.x / B.y, adding x records y, and y is then
        // passed over when B's turn comes.
        for (const PMetaAssociationEnd* done : seen)
            if (done == slot)
                return;
        seen.push_back(other);
        result.push_back(
            { { metaClass, slot }, { static_cast<const PMetaClass*>(slot->GetTypeRef()), other } });
    };
    for (int i = 0; i < model.GetMetaClassCount(); ++i) {
        const PMetaClass* metaClass = model.GetMetaClassAt(i);
        if (!metaClass->GetName().starts_with("UML"))
            continue;
        for (int k = 0; k < metaClass->GetOwnMetaReferenceCount(); ++k)
            add(metaClass, metaClass->GetOwnMetaReferenceAt(k));
        // Collections are indexed with the inherited ones first, so counting from the superclass's
        // total leaves the class's own: with 5 inherited and 7 in all, 5 and 6 are taken. Starting
        // at 0 would add an inherited collection again for each subclass. The superclass is used
        // without a check, so a class that passes the name filter must have one.
        const PMetaClass* parent = metaClass->GetSuperclass();
        for (int k = parent->GetMetaCollectionCount(); k < metaClass->GetMetaCollectionCount(); ++k)
            add(metaClass, metaClass->GetMetaCollectionAt(k));
    }
    return result;
}

// Sets one end only. Filling in the opposite end is the job of the classes under test, and
// Exercise checks that they do it.
void Link(PElement* self, const End& end, PElement* target)
{
    if (end.IsCollection())
        self->MOF_AddCollectionItem(end.Name(), target);
    else
        self->MOF_SetReference(end.Name(), target);
}

// Whether the end of self holds exactly the target (or nothing, for nil).
bool Holds(const PElement* self, const End& end, const PElement* target)
{
    if (!end.IsCollection())
        return self->MOF_GetReference(end.Name()) == target;
    const int count = self->MOF_GetCollectionCount(end.Name());
    if (!target)
        return count == 0;
    // Count, item and index must all agree. The count also catches a target that was entered
    // twice.
    return count == 1 && self->MOF_GetCollectionItem(end.Name(), 0) == target
        && self->MOF_IndexOfCollectionItem(end.Name(), const_cast<PElement*>(target)) == 0;
}

class UMLConformanceTest : public UMLModelTest {
protected:
    // Links a and b through `through` (an end of a's class or of b's), checks both ends and
    // ownership, then frees one of them and checks what is left.
    void Exercise(const Association& association, bool throughFirst, bool freeFirst)
    {
        const End& first = association.First;
        const End& second = association.Second;
        // New elements for each run, so the exact counts below are not disturbed by earlier links.
        PElement* a = NewElement(first.Class->GetName());
        PElement* b = NewElement(second.Class->GetName());
        if (throughFirst)
            Link(a, first, b);
        else
            Link(b, second, a);
        EXPECT_TRUE(Holds(a, first, b));
        EXPECT_TRUE(Holds(b, second, a));

        // The downcast is unchecked, so both classes of a listed pair have to derive from PModel.
        auto* modelA = static_cast<PModel*>(a);
        auto* modelB = static_cast<PModel*>(b);
        // The element whose slot is composite owns the element held in it. If neither slot is
        // composite there is no owner, and part is not used.
        PModel* owner = first.Slot->IsComposite() ? modelA : second.Slot->IsComposite() ? modelB : nullptr;
        PModel* part = owner == modelA ? modelB : modelA;
        if (owner) {
            // The qualified call rules out virtual dispatch, so the owner is the one PModel itself
            // reports and not an override's answer.
            EXPECT_EQ(part->PModel::GetOwner(), owner);
            EXPECT_EQ(owner->IndexOfOwnedModel(part), 0);
            EXPECT_EQ(owner->GetOwnedModelCount(), 1);
        } else {
            EXPECT_EQ(modelA->PModel::GetOwner(), nullptr);
            EXPECT_EQ(modelB->PModel::GetOwner(), nullptr);
        }

        PElement* freed = freeFirst ? a : b;
        PElement* survivor = freeFirst ? b : a;
        const End& survivorEnd = freeFirst ? second : first;
        // Copied while both elements live, because the survivor's pointer may be dead after the
        // free and the GUID can still be looked up.
        const std::string survivorGuid = survivor->GetGuid();
        // Template arguments have no owner but go with the element they are attached to.
        const bool freesSurvivor
            = freed == owner || (freeFirst ? first : second).Name() == "TemplateArguments";
        FreeObject(freed);
        if (freesSurvivor) {
            EXPECT_FALSE(IsAlive(survivorGuid)) << "freed with the other side";
            return;
        }
        // Ends this run before the survivor is touched if it has gone unexpectedly.
        ASSERT_TRUE(IsAlive(survivorGuid));
        EXPECT_TRUE(Holds(survivor, survivorEnd, nullptr));
        if (survivor == owner) {
            EXPECT_EQ(owner->GetOwnedModelCount(), 0);
        }
    }
};

TEST_F(UMLConformanceTest, EveryAssociationKeepsBothEndsAndOwnership)
{
    const std::vector<Association> associations = UMLAssociations(MetaModel());
    // Fails as soon as the declaration gains or loses an association, and the number has to change
    // with it. Each association runs in 2 x 2 ways, which makes 113 x 4 = 452 calls of Exercise.
    ASSERT_EQ(associations.size(), 113u);
    for (const Association& association : associations)
        for (bool throughFirst : { true, false })
            for (bool freeFirst : { true, false }) {
                SCOPED_TRACE(association.Label()
                    + (throughFirst ? ", linked through the first end" : ", linked through the second end")
                    + (freeFirst ? ", first freed" : ", second freed"));
                Exercise(association, throughFirst, freeFirst);
            }
}

TEST_F(UMLConformanceTest, EveryAttributeAnswersItsNameByReflection)
{
    int attributes = 0;
    for (int i = 0; i < MetaModel().GetMetaClassCount(); ++i) {
        const PMetaClass* metaClass = MetaModel().GetMetaClassAt(i);
        if (!metaClass->GetName().starts_with("UML"))
            continue;
        PElement* element = NewElement(metaClass->GetName());
        // Starts after the inherited attributes, so an attribute is tested and counted once, on
        // the class that declares it.
        for (int k = metaClass->GetSuperclass()->GetMetaAttributeCount();
             k < metaClass->GetMetaAttributeCount(); ++k) {
            const PMetaAttribute* attribute = metaClass->GetMetaAttributeAt(k);
            const std::string& name = attribute->GetName();
            const std::string& type = attribute->GetTypeName();
            SCOPED_TRACE(metaClass->GetName() + "." + name);
            ++attributes;
            // The default value suits string attributes and carries a letter outside ASCII, which
            // has to come back unchanged. The other types need a text they accept. For an
            // enumeration the last literal is taken, so that one with several literals is not
            // tested with its first, which a setter that does nothing might also return.
            std::string value = "text with ümlaut";
            if (type == "Boolean")
                value = "True";
            else if (type == "Integer")
                value = "-42";
            else if (const PMetaEnumeration* enumeration = MetaModel().FindMetaEnumeration(type))
                value = enumeration->GetMetaLiteralAt(enumeration->GetMetaLiteralCount() - 1)->GetName();
            element->MOF_SetAttribute(name, value);
            EXPECT_EQ(element->MOF_GetAttribute(name), value);
        }
    }
    EXPECT_EQ(attributes, 90);
}

// The reads by name pass a name on along the class chain; every slot of the chain answers,
// and a name of the same length that differs in one letter is no slot at any level.
TEST_F(UMLConformanceTest, EverySlotOfTheChainAnswersItsNameAndNoOtherByReflection)
{
    int slots = 0;
    // Changes the last letter alone, to x, or to y if it is x already: "Name" becomes "Namx" and
    // "Index" becomes "Indey". The name is taken by value, so the meta-model's string stays as it
    // is, and it must not be empty.
    auto nearName = [](std::string name) {
        name.back() = name.back() == 'x' ? 'y' : 'x';
        return name;
    };
    for (int i = 0; i < MetaModel().GetMetaClassCount(); ++i) {
        const PMetaClass* metaClass = MetaModel().GetMetaClassAt(i);
        if (!metaClass->GetName().starts_with("UML"))
            continue;
        const PElement* element = NewElement(metaClass->GetName());
        // Runs from 0, unlike the loop in the attribute test, so inherited slots are asked for
        // again on each subclass and the lookup is tried at different depths of the chain.
        for (int k = 0; k < metaClass->GetMetaAttributeCount(); ++k) {
            const std::string& name = metaClass->GetMetaAttributeAt(k)->GetName();
            SCOPED_TRACE(metaClass->GetName() + "." + name);
            EXPECT_NO_THROW(element->MOF_GetAttribute(name));
            EXPECT_THROW(element->MOF_GetAttribute(nearName(name)), EMetaAttributeNotExist);
            ++slots;
        }
        for (int k = 0; k < metaClass->GetMetaReferenceCount(); ++k) {
            const std::string& name = metaClass->GetMetaReferenceAt(k)->GetName();
            SCOPED_TRACE(metaClass->GetName() + "." + name);
            EXPECT_NO_THROW(element->MOF_GetReference(name));
            EXPECT_THROW(element->MOF_GetReference(nearName(name)), EMetaReferenceNotExist);
            ++slots;
        }
        for (int k = 0; k < metaClass->GetMetaCollectionCount(); ++k) {
            const std::string& name = metaClass->GetMetaCollectionAt(k)->GetName();
            SCOPED_TRACE(metaClass->GetName() + "." + name);
            // Asking for the count looks the name up without needing an item, so it works on the
            // empty collections of a new element.
            EXPECT_NO_THROW(element->MOF_GetCollectionCount(name));
            EXPECT_THROW(element->MOF_GetCollectionCount(nearName(name)), EMetaCollectionNotExist);
            ++slots;
        }
    }
    // Inherited slots are counted again for each class, so the total shifts with small changes to
    // the declaration. A lower bound is enough to show that the loops did not run over a nearly
    // empty model.
    EXPECT_GT(slots, 1000);
}

} // namespace
