/*
 * Checks the meta model built by the UML declarations against literal names, orders and totals.
 * The fixture supplies the model and new elements, and the tests walk classes, attributes and
 * association ends by index. One test does without the fixture and builds a bare model with just
 * the core declared, to see the UML declaration refuse it. The last one sets attributes through
 * two access paths and compares the resulting elements. A change to the declarations shows up here
 * as a changed order or total, so the expected values have to move with it.
 */
#include "framework/core/class_registry.h"
#include "framework/declarations/core_unit.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_exceptions.h"
#include "framework/model/meta_model.h"
#include "framework/model/slot_access.h"
#include "platform/rtl/exceptions.h"
#include "umlmodel/testing/uml_model_fixture.h"
#include "umlmodel/uml_unit.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using UMLDeclarationTest = UMLModelTest;

// Keeps the model's index order, which the order checks below depend on. The name prefix leaves
// out framework classes such as "Diagram" and "ExtensibleModel".
std::vector<PMetaClass*> UMLClasses(const PMetaModel& model)
{
    std::vector<PMetaClass*> result;
    for (int i = 0; i < model.GetMetaClassCount(); ++i)
        if (model.GetMetaClassAt(i)->GetName().starts_with("UML"))
            result.push_back(model.GetMetaClassAt(i));
    return result;
}

// The declared slot lists are inclusive, inherited slots first.
int InheritedCount(const PMetaClass& metaClass, int (PMetaClass::*count)() const)
{
    // The parent's count is the index of the first slot a class adds itself. If the parent has 5
    // attributes and the class 8, a loop starting here visits 5, 6 and 7. A class without a
    // superclass starts at 0.
    const PMetaClass* parent = metaClass.GetSuperclass();
    return parent ? (parent->*count)() : 0;
}

TEST_F(UMLDeclarationTest, DeclaresTheClassesInOrderAsConcreteElementClasses)
{
    const std::vector<PMetaClass*> classes = UMLClasses(MetaModel());
    // Fatal on a mismatch, because front() and back() below need a vector that is not empty.
    ASSERT_EQ(classes.size(), 109u);
    EXPECT_EQ(classes.front()->GetName(), "UMLElement");
    EXPECT_EQ(classes.back()->GetName(), "UMLStatechartDiagram");
    int abstract = 0;
    PClassRegistry& registry = GlobalClassRegistry();
    int entry = 0;
    // Skips what was registered before the first UML class. Wrapping the literal in std::string
    // compares characters, not addresses. If the name is missing, entry ends at the count and the
    // ASSERT_LT below stops the test.
    while (
        entry < registry.GetCount() && registry.GetAt(entry)->GetClass().Name != std::string("PUMLElement"))
        ++entry;
    for (PMetaClass* metaClass : classes) {
        SCOPED_TRACE(metaClass->GetName());
        abstract += metaClass->IsAbstract();
        EXPECT_EQ(metaClass->GetElementClass().Name, "P" + metaClass->GetName());
        // Registered in the same order, each under its class name.
        ASSERT_LT(entry, registry.GetCount());
        // Compares addresses, so both sides must be the same class object and not just share a
        // name. Stepping entry once per class also demands an unbroken run: a foreign registration
        // in between makes every later pair fail.
        EXPECT_EQ(&registry.GetAt(entry++)->GetClass(), &metaClass->GetElementClass());
        // Abstract or not, every meta class makes elements of its own class.
        PElement* element = NewElement(metaClass->GetName());
        EXPECT_EQ(&element->GetClass(), &metaClass->GetElementClass());
        EXPECT_EQ(element->GetClassName(), metaClass->GetName());
    }
    EXPECT_EQ(abstract, 14);
}

TEST_F(UMLDeclarationTest, StartUpFacts)
{
    PMetaModel& model = MetaModel();
    EXPECT_TRUE(model.IsKindOf("UMLProject", "UMLNamespace"));
    // Looks at the direct superclass, unlike the IsKindOf check above, which gives the two class
    // names without saying how far apart they are.
    EXPECT_EQ(model.FindMetaClass("UMLAssociationClass")->GetSuperclass()->GetName(), "UMLModelElement");
    EXPECT_EQ(model.FindMetaClass("UMLDiagram")->GetSuperclass()->GetName(), "Diagram");
    EXPECT_EQ(model.FindMetaClass("UMLElement")->GetSuperclass()->GetName(), "ExtensibleModel");

    const PMetaClass* end = model.FindMetaClass("UMLAssociationEnd");
    std::vector<std::string> names;
    for (int i = 0; i < end->GetMetaAttributeCount(); ++i)
        names.push_back(end->GetMetaAttributeAt(i)->GetName());
    // Comparing vectors pins the order as well as the names. The list includes inherited
    // attributes, so one added to a superclass changes it too.
    EXPECT_EQ(names,
        (std::vector<std::string> { "Tag", "Name", "Documentation", "Attachments", "Pathname",
            "StereotypeProfile", "StereotypeName", "Visibility", "IsSpecification", "IsNavigable", "Ordering",
            "Aggregation", "TargetScope", "Multiplicity", "Changeability" }));

    std::vector<std::string> enumerations;
    for (int i = 0; i < model.GetMetaEnumerationCount(); ++i)
        if (model.GetMetaEnumerationAt(i)->GetName().starts_with("UML"))
            enumerations.push_back(model.GetMetaEnumerationAt(i)->GetName());
    EXPECT_EQ(enumerations,
        (std::vector<std::string> { "UMLAggregationKind", "UMLCallConcurrencyKind", "UMLChangeableKind",
            "UMLOrderingKind", "UMLParameterDirectionKind", "UMLScopeKind", "UMLVisibilityKind",
            "UMLPseudostateKind", "UMLMessageSignatureKind" }));
}

TEST_F(UMLDeclarationTest, TotalsOfMembersAndAssociations)
{
    // One map holds two sorts of keys: attribute type names and the categories named below. Adding
    // false still creates a key, which is why "read-only attributes" must appear in the expected
    // map with 0.
    std::map<std::string, int> counts;
    std::set<const PMetaAssociationEnd*> paired;
    for (PMetaClass* metaClass : UMLClasses(MetaModel())) {
        // Starts behind the inherited slots so that an attribute is counted once, at the class
        // that declares it, and not again for each subclass.
        for (int i = InheritedCount(*metaClass, &PMetaClass::GetMetaAttributeCount);
             i < metaClass->GetMetaAttributeCount(); ++i) {
            const PMetaAttribute* attribute = metaClass->GetMetaAttributeAt(i);
            const std::string& type = attribute->GetTypeName();
            ++counts[type.starts_with("UML") ? "enumeration" : type];
            counts["read-only attributes"] += attribute->IsReadOnly();
        }
        // Gathers just the ends this class declares. References have a list of their own ones;
        // collections are taken from the inclusive list past the inherited count.
        std::vector<const PMetaAssociationEnd*> ends;
        for (int i = 0; i < metaClass->GetOwnMetaReferenceCount(); ++i)
            ends.push_back(metaClass->GetOwnMetaReferenceAt(i));
        for (int i = InheritedCount(*metaClass, &PMetaClass::GetMetaCollectionCount);
             i < metaClass->GetMetaCollectionCount(); ++i)
            ends.push_back(metaClass->GetMetaCollectionAt(i));
        for (const PMetaAssociationEnd* end : ends) {
            SCOPED_TRACE(metaClass->GetName() + "." + end->GetName());
            ++counts[end->GetKind() == maeReference ? "references" : "collections"];
            counts["composite ends"] += end->IsComposite();
            counts["read-only ends"] += end->IsReadOnly();
            const PMetaAssociationEnd* other = end->GetOtherSideEnd();
            ASSERT_NE(other, nullptr);
            EXPECT_EQ(other->GetOtherSideEnd(), end);
            // Both ends of a containment are read-only and both ends of a plain association are
            // writable. With 42 composite ends this gives the 84 read-only ends expected below.
            EXPECT_EQ(end->IsReadOnly(), end->IsComposite() || other->IsComposite());
            // An association is met twice, once from each end. The counts above are per end and
            // take both visits; the kind below is per association, so the second visit stops here.
            if (!paired.insert(end).second)
                continue;
            paired.insert(other);
            const bool containment = end->IsComposite() || other->IsComposite();
            // Each comparison adds 0 or 1, so the sum is 2 for many-to-many, 1 for one-to-many and
            // 0 for one-to-one.
            const int collections = (end->GetKind() == maeCollection) + (other->GetKind() == maeCollection);
            const char* kind = collections == 2 ? "many-to-many"
                : collections == 1              ? (containment ? "containment one-to-many" : "one-to-many")
                                                : (containment ? "containment one-to-one" : "one-to-one");
            ++counts[kind];
        }
    }
    // The totals check each other. The kinds add up to 49 + 38 + 16 + 6 + 4 = 113 associations,
    // hence 226 ends, which is 107 references plus 119 collections. The collections are 49 + 38 +
    // 2 * 16 = 119, and the containments 38 + 4 = 42 match the composite ends.
    EXPECT_EQ(counts,
        (std::map<std::string, int> { { "String", 45 }, { "Boolean", 27 }, { "Integer", 1 },
            { "enumeration", 17 }, { "read-only attributes", 0 }, { "references", 107 },
            { "collections", 119 }, { "composite ends", 42 }, { "read-only ends", 84 }, { "one-to-many", 49 },
            { "containment one-to-many", 38 }, { "many-to-many", 16 }, { "one-to-one", 6 },
            { "containment one-to-one", 4 } }));
}

TEST_F(UMLDeclarationTest, DeclaredDefaultsThatDifferFromTheTypes)
{
    std::map<std::string, std::string> defaults;
    for (PMetaClass* metaClass : UMLClasses(MetaModel()))
        for (int i = InheritedCount(*metaClass, &PMetaClass::GetMetaAttributeCount);
             i < metaClass->GetMetaAttributeCount(); ++i) {
            const PMetaAttribute* attribute = metaClass->GetMetaAttributeAt(i);
            const std::string& value = attribute->GetDefaultValue();
            // An empty text, "False" and "0" count as no default of their own, so the map keeps
            // just the values that a declaration had to state.
            if (!value.empty() && value != "False" && value != "0")
                defaults[metaClass->GetName() + "." + attribute->GetName()] = value;
        }
    // at() throws for a missing key and so fails the test, while operator[] would quietly add an
    // empty entry and upset the size check at the end.
    EXPECT_EQ(defaults.at("UMLAssociationEnd.IsNavigable"), "True");
    EXPECT_EQ(defaults.at("UMLSequenceDiagram.ShowActivation"), "True");
    EXPECT_EQ(defaults.at("UMLCollaborationRoleDiagram.ShowSequenceNumber"), "True");
    EXPECT_EQ(defaults.at("UMLOperation.Concurrency"), "cckSequential");
    EXPECT_EQ(defaults.at("UMLParameter.DirectionKind"), "pdkIn");
    EXPECT_EQ(defaults.count("UMLPseudostate.PseudostateKind"), 0u);
    // Sixteen enumeration defaults (every enumeration attribute but PseudostateKind) and
    // seven Boolean "True".
    EXPECT_EQ(defaults.size(), 16u + 7u);
}

TEST_F(UMLDeclarationTest, SecondStartUpDoesNothing)
{
    const int classes = MetaModel().GetMetaClassCount();
    const int entries = GlobalClassRegistry().GetCount();
    // Called on a model that already holds the UML classes. Equal counts before and after show
    // that neither the meta classes nor the registry entries were added a second time.
    InitializeUMLModel();
    EXPECT_EQ(MetaModel().GetMetaClassCount(), classes);
    EXPECT_EQ(GlobalClassRegistry().GetCount(), entries);
}

TEST(UMLDeclarationPreconditionTest, WithoutTheExtensionDeclarationNothingIsDeclared)
{
    // A private model, so that the failed declaration leaves the fixture's model out of it.
    PObjectPtr<PMetaModel> model(new PMetaModel("UML"));
    for (const char* type : { "Integer", "Real", "Boolean", "String" })
        model->AddMetaPrimitiveType(type);
    DeclareCoreMetaModel(*model);
    // Taken after the core classes are in. An unchanged count after the exception means that it
    // was raised before the first UML class was added, not halfway through.
    const int classes = model->GetMetaClassCount();
    EXPECT_THROW(DefineUMLMetaModel(*model), EMetaClassifierNotExist);
    EXPECT_EQ(model->GetMetaClassCount(), classes);
    // Compared with zero rather than a remembered count, so it also holds the core declaration to
    // adding no enumerations.
    EXPECT_EQ(model->GetMetaEnumerationCount(), 0);
}

// Loading reaches every slot of the generated classes by position; that must do exactly
// what the named operation does. Each attribute is set both ways on two new elements of
// each class, and the elements must then answer alike for every attribute.
TEST_F(UMLDeclarationTest, EverySlotIsReachedByPositionAsByName)
{
    // The classes that answer their slots by name themselves.
    const std::set<std::string> handWritten { "Element", "LabelView", "NodeLabelView", "EdgeLabelView" };
    PMetaModel& model = MetaModel();
    int compared = 0;
    for (int c = 0; c < model.GetMetaClassCount(); ++c) {
        PMetaClass* metaClass = model.GetMetaClassAt(c);
        SCOPED_TRACE(metaClass->GetName());
        const bool own = !handWritten.count(metaClass->GetName());
        // A reference has a positional access exactly when its class is not in the list above. A
        // class that starts or stops answering by name itself has to be added to or taken from
        // that list.
        for (int i = 0; i < metaClass->GetOwnMetaReferenceCount(); ++i)
            EXPECT_EQ(metaClass->GetOwnMetaReferenceAt(i)->GetAccess() != nullptr, own)
                << metaClass->GetOwnMetaReferenceAt(i)->GetName();
        // A class without a creation function can have no elements, so just its references are
        // checked.
        if (!metaClass->GetElementClass().Create)
            continue;
        // Both elements live through the whole attribute loop, so values set earlier stay in place
        // while later ones are set.
        PElement* byPosition = NewElement(metaClass->GetName());
        PElement* byName = NewElement(metaClass->GetName());
        for (const PMetaAttribute* attribute : metaClass->GetSlotLists().StoredAttributes) {
            SCOPED_TRACE(attribute->GetName());
            const std::string& type = attribute->GetTypeName();
            // The value is chosen by type. A Boolean is flipped from its present value, so the set
            // really changes something, and an enumeration takes its last literal. Attributes of
            // other types are skipped.
            std::string value;
            if (type == "Boolean")
                value = byName->MOF_GetAttribute(attribute->GetName()) == "True" ? "False" : "True";
            else if (type == "Integer")
                value = "7";
            else if (type == "Real")
                value = "2.5";
            else if (type == "String")
                value = "v";
            else if (const PMetaEnumeration* enumeration = model.FindMetaEnumeration(type))
                value = enumeration->GetMetaLiteralAt(enumeration->GetMetaLiteralCount() - 1)->GetName();
            else
                continue;
            // An exception is no failure in itself; what counts is that both ways raise or neither
            // does.
            bool raisedByPosition = false, raisedByName = false;
            try {
                SetSlotAttribute(*byPosition, *attribute, value);
            } catch (const Exception&) {
                raisedByPosition = true;
            }
            try {
                byName->MOF_SetAttribute(attribute->GetName(), value);
            } catch (const Exception&) {
                raisedByName = true;
            }
            EXPECT_EQ(raisedByPosition, raisedByName);
            // Reads back every attribute, not just the one set, so a position that reaches the
            // wrong slot or a side effect of one setter shows up.
            for (int k = 0; k < metaClass->GetMetaAttributeCount(); ++k) {
                const std::string& name = metaClass->GetMetaAttributeAt(k)->GetName();
                EXPECT_EQ(byPosition->MOF_GetAttribute(name), byName->MOF_GetAttribute(name)) << name;
            }
            ++compared;
        }
    }
    // Guards against passing on nothing, should the skips above ever leave hardly any attribute to
    // compare.
    EXPECT_GT(compared, 100);
}

} // namespace
