/*
 * Compares the containment, paste, move, copy and delete answers of the UML model classes with
 * tables written by hand. The kind sets are combined with + and - into the table that Rules
 * returns. One test sweeps its owners over the full list of meta-class names, so an extra
 * permission fails just as a missing one does, and another reuses the same owners for copying and
 * deleting. The remaining tests work with pairs of elements, where identity and the chain of
 * owners count besides the kind.
 */
#include "framework/model/meta_model.h"
#include "umlmodel/testing/uml_model_fixture.h"

#include <set>
#include <string>
#include <vector>

// What the element, classifier, feature, relationship, package and component classes say
// they may contain, own as diagrams, take when pasted, and whether they may be moved,
// copied and deleted. Each answer table is swept over every meta-class name.

namespace {

using Kinds = std::set<std::string>;

// The left operand is taken by value, so the constants that the tables are built from stay
// unchanged.
Kinds operator+(Kinds kinds, const Kinds& more)
{
    kinds.insert(more.begin(), more.end());
    return kinds;
}

// Kinds that the left set lacks are ignored. The two operators group from the left, so A - B + C
// removes first and adds afterwards, and a kind named in both B and C ends up in the set.
Kinds operator-(Kinds kinds, const Kinds& less)
{
    for (const std::string& kind : less)
        kinds.erase(kind);
    return kinds;
}

// Through the composite ends every model element has: behaviours and template parameters.
const Kinds ModelElementKinds { "UMLStateMachine", "UMLActivityGraph", "UMLTemplateParameter" };
const Kinds FeatureKinds { "UMLFeature", "UMLStructuralFeature", "UMLAttribute", "UMLBehavioralFeature",
    "UMLOperation", "UMLMethod", "UMLReception" };
// These sets are initialised from top to bottom, so each must stay below the ones it is built
// from. UMLTemplateParameter is absent here although ModelElementKinds has it; among the
// classifier rows of the rules, UMLClass alone adds it.
const Kinds ClassifierKinds = FeatureKinds
    + Kinds { "UMLCollaboration", "UMLCollaborationInstanceSet", "UMLStateMachine", "UMLActivityGraph" };
const Kinds PackageKinds { "UMLPackage", "UMLSubsystem", "UMLProject", "UMLModel" };
// The feature kinds are absent, so packages refuse attributes and operations; the UMLSubsystem row
// adds UMLOperation for itself.
const Kinds PackageContentKinds = PackageKinds
    + Kinds { "UMLClassifier", "UMLUseCase", "UMLActor", "UMLClassifierInState", "UMLInterface",
          "UMLDataType", "UMLProgrammingLanguageDataType", "UMLPrimitive", "UMLEnumeration", "UMLClass",
          "UMLNode", "UMLArtifact", "UMLComponent", "UMLSignal", "UMLException", "UMLClassifierRole" }
    + Kinds { "UMLRelationship", "UMLGeneralization", "UMLInclude", "UMLDependency", "UMLRealization",
          "UMLExtend", "UMLAssociation", "UMLAssociationRole" }
    + Kinds { "UMLAssociationClass", "UMLLink" }
    + Kinds { "UMLInstance", "UMLDataValue", "UMLNodeInstance", "UMLObject", "UMLSubsystemInstance",
          "UMLUseCaseInstance", "UMLComponentInstance" }
    + Kinds { "UMLCollaboration", "UMLCollaborationInstanceSet", "UMLStateMachine", "UMLActivityGraph" };

const Kinds UMLDiagramKinds { "UMLDiagram", "UMLDeploymentDiagram", "UMLComponentDiagram",
    "UMLSequenceDiagram", "UMLCollaborationDiagram", "UMLSequenceRoleDiagram", "UMLUseCaseDiagram",
    "UMLClassDiagram", "UMLActivityDiagram", "UMLCollaborationRoleDiagram", "UMLStatechartDiagram" };
// Four of the eleven kinds above. The other seven, UMLSequenceDiagram for one, are admitted by
// CanContainKind on a package but refused by CanContainDiagramKind and CanPaste.
const Kinds PackageDiagramKinds { "UMLClassDiagram", "UMLUseCaseDiagram", "UMLComponentDiagram",
    "UMLDeploymentDiagram" };
// Outside the UML elements, by the framework's composite ends: constraints, tagged values
// and the owned diagrams ("Diagram" itself among them).
const Kinds FrameworkKinds = Kinds { "Constraint", "TaggedValue", "Diagram" } + UMLDiagramKinds;

// One row of expected answers, shared by the owners it lists. The flag defaults suit owners that
// take the framework kinds but own no package diagrams, so the package rows and the project row
// are the ones that spell the flags out.
struct Rule {
    std::vector<std::string> Owners;
    Kinds Contains; // the UML kinds CanContainKind admits
    bool TakesFrameworkKinds = true;
    bool OwnsPackageDiagrams = false;
};

// The table is built on the first call and kept for later ones. A row lists the UML kinds alone,
// and the sweep adds the framework kinds where the flag asks for them. UMLEnumeration, for
// example, starts from the classifier kinds, loses UMLAttribute and gains UMLEnumerationLiteral,
// but still takes UMLOperation.
const std::vector<Rule>& Rules()
{
    static const std::vector<Rule> rules {
        { { "UMLGeneralization", "UMLDependency", "UMLRealization", "UMLAssociationClass", "UMLAttribute",
              "UMLParameter", "UMLEnumerationLiteral" },
            ModelElementKinds },
        { { "UMLAssociation" }, ModelElementKinds + Kinds { "UMLAssociationEnd", "UMLAssociationEndRole" } },
        { { "UMLAssociationEnd" }, ModelElementKinds + Kinds { "UMLAttribute" } },
        { { "UMLOperation" },
            { "UMLCollaboration", "UMLCollaborationInstanceSet", "UMLStateMachine", "UMLActivityGraph",
                "UMLParameter", "UMLTemplateParameter" } },
        { { "UMLMethod", "UMLReception" }, ModelElementKinds + Kinds { "UMLParameter" } },
        { { "UMLInterface", "UMLDataType", "UMLPrimitive", "UMLProgrammingLanguageDataType", "UMLComponent",
              "UMLArtifact" },
            ClassifierKinds },
        { { "UMLClass" },
            ClassifierKinds
                + Kinds { "UMLClass", "UMLInterface", "UMLEnumeration", "UMLSignal", "UMLException",
                    "UMLTemplateParameter" } },
        { { "UMLEnumeration" },
            ClassifierKinds - Kinds { "UMLAttribute" } + Kinds { "UMLEnumerationLiteral" } },
        { { "UMLNode" }, ClassifierKinds - Kinds { "UMLOperation" } },
        { { "UMLPackage", "UMLModel" }, PackageContentKinds, true, true },
        { { "UMLSubsystem" }, PackageContentKinds + Kinds { "UMLOperation" }, true, true },
        { { "UMLProject" }, PackageKinds, false, true },
    };
    return rules;
}

// Texts that name no meta class, kind words and names in the wrong case included.
const std::vector<std::string> NoClassKinds { "", "Class", "umlclass", "UMLclass", "UMLClassDiagram ",
    "NoSuchKind" };

class UMLCapabilityTest : public UMLModelTest {
protected:
    // Typed as PModel because the kind comes from a table at run time; the capability questions
    // are asked through that base.
    PModel* NewModel(const std::string& metaClassName) { return New<PModel>(metaClassName); }
};

TEST_F(UMLCapabilityTest, WhatEachKindOfOwnerMayContainOwnAsDiagramAndTakeWhenPasted)
{
    const std::vector<std::string> names = MetaClassNames();
    for (const Rule& rule : Rules())
        for (const std::string& ownerKind : rule.Owners) {
            PModel* owner = NewModel(ownerKind);
            // For UMLProject the flag is false, so even the diagrams it may own are missing from
            // this set: UMLClassDiagram is expected to give false from CanContainKind and true
            // from CanContainDiagramKind.
            const Kinds contains = rule.Contains + (rule.TakesFrameworkKinds ? FrameworkKinds : Kinds {});
            const Kinds diagrams = rule.OwnsPackageDiagrams ? PackageDiagramKinds : Kinds {};
            // Diagram kinds are pasted where they may be owned; every other kind where it may
            // be contained.
            const Kinds pasted = rule.OwnsPackageDiagrams ? contains - UMLDiagramKinds + diagrams : contains;
            // On a UMLPackage, UMLSequenceDiagram is in contains but has been taken out of pasted,
            // while UMLClassDiagram was removed with the other diagram kinds and put back through
            // diagrams.
            for (const std::string& kind : names) {
                SCOPED_TRACE(ownerKind + " with " + kind);
                EXPECT_EQ(owner->CanContainKind(kind), contains.contains(kind));
                EXPECT_EQ(owner->CanContainDiagramKind(kind), diagrams.contains(kind));
                // The owner's own GUID is passed here, and the expected answer still follows from
                // the kind alone.
                EXPECT_EQ(owner->CanPaste(kind, owner->GetGuid()), pasted.contains(kind));
            }
            // A text without a meta-class behind it is refused with a plain false, not with an
            // exception. Matching is exact, so a trailing space or a different case is enough for
            // a refusal.
            for (const std::string& text : NoClassKinds) {
                SCOPED_TRACE(ownerKind + " with \"" + text + "\"");
                EXPECT_FALSE(owner->CanContainKind(text));
                EXPECT_FALSE(owner->CanContainDiagramKind(text));
                EXPECT_FALSE(owner->CanPaste(text, ""));
            }
        }
}

// Odd but kept: the package kinds include the project, so packages and the project accept
// it; projects in files nested that way still load.
TEST_F(UMLCapabilityTest, PackagesAndTheProjectAcceptTheProjectKind)
{
    for (const char* ownerKind : { "UMLPackage", "UMLModel", "UMLSubsystem", "UMLProject" }) {
        SCOPED_TRACE(ownerKind);
        PModel* owner = NewModel(ownerKind);
        EXPECT_TRUE(owner->CanContainKind("UMLProject"));
        EXPECT_TRUE(owner->CanPaste("UMLProject", ""));
    }
    // The project itself never moves, whatever would take it.
    auto* project = New<PUMLProject>("UMLProject");
    auto* package = New<PUMLPackage>("UMLPackage");
    auto* other = New<PUMLProject>("UMLProject");
    // CanContain gives the new owner's view, while CanRelocateTo also lets the element itself
    // refuse. The project is where the two answers part.
    EXPECT_TRUE(package->CanContain(project));
    EXPECT_TRUE(other->CanContain(project));
    EXPECT_FALSE(project->CanRelocateTo(package));
    EXPECT_FALSE(project->CanRelocateTo(other));
}

// Both answers are expected to be true unless a row in cases says otherwise. An association class
// may be deleted but not copied; an association end and the project allow neither. The kinds come
// from the rules table, so an owner added there is checked here too and needs a row if it is an
// exception.
TEST_F(UMLCapabilityTest, WhichElementsMayBeCopiedAndDeleted)
{
    struct Case {
        const char* Kind;
        bool CanCopy;
        bool CanDelete;
    };
    const std::vector<Case> cases {
        { "UMLAssociationEnd", false, false },
        { "UMLAssociationClass", false, true },
        { "UMLProject", false, false },
    };
    for (const Rule& rule : Rules())
        for (const std::string& kind : rule.Owners) {
            SCOPED_TRACE(kind);
            bool canCopy = true;
            bool canDelete = true;
            // The kind is a std::string, so the comparison is by text and not by pointer; a kind
            // without a row keeps both answers true.
            for (const Case& special : cases)
                if (kind == special.Kind) {
                    canCopy = special.CanCopy;
                    canDelete = special.CanDelete;
                }
            PModel* element = NewModel(kind);
            EXPECT_EQ(element->CanCopy(), canCopy);
            EXPECT_EQ(element->CanDelete(), canDelete);
        }
}

// Each pair is asked from both sides, and the two answers must agree. That is why the project
// appears as a new owner but not as the element to be moved.
TEST_F(UMLCapabilityTest, WhereAnElementMayBeRelocated)
{
    struct Case {
        const char* Kind;
        const char* NewOwner;
        bool Expected;
    };
    // The results follow from the rules table. UMLOperation into UMLNode is false because the
    // node's row removes that kind, while UMLMethod stays in the set. UMLSequenceDiagram into
    // UMLPackage is false although CanContainKind admits the name, because a diagram element is
    // judged by the diagram kinds its owner may own.
    const std::vector<Case> cases {
        { "UMLClass", "UMLPackage", true },
        { "UMLClass", "UMLClass", true },
        { "UMLClass", "UMLInterface", false },
        { "UMLClass", "UMLProject", false },
        { "UMLPackage", "UMLProject", true },
        { "UMLModel", "UMLModel", true },
        { "UMLPackage", "UMLClass", false },
        { "UMLAttribute", "UMLClass", true },
        { "UMLAttribute", "UMLAssociationEnd", true },
        { "UMLAttribute", "UMLEnumeration", false },
        { "UMLAttribute", "UMLPackage", false },
        { "UMLOperation", "UMLSubsystem", true },
        { "UMLOperation", "UMLNode", false },
        { "UMLOperation", "UMLPackage", false },
        { "UMLMethod", "UMLNode", true },
        { "UMLEnumerationLiteral", "UMLEnumeration", true },
        { "UMLEnumerationLiteral", "UMLClass", false },
        { "UMLParameter", "UMLOperation", true },
        { "UMLParameter", "UMLAttribute", false },
        { "UMLCollaboration", "UMLOperation", true },
        { "UMLAssociationEnd", "UMLAssociation", true },
        { "UMLAssociationEnd", "UMLPackage", false },
        { "UMLAssociation", "UMLPackage", true },
        { "UMLAssociation", "UMLClass", false },
        { "UMLAssociationClass", "UMLPackage", true },
        { "UMLGeneralization", "UMLModel", true },
        { "UMLComponent", "UMLNode", false },
        { "UMLStateMachine", "UMLAttribute", true },
        { "UMLClassDiagram", "UMLPackage", true },
        { "UMLClassDiagram", "UMLProject", true },
        { "UMLClassDiagram", "UMLClass", false },
        { "UMLSequenceDiagram", "UMLPackage", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Kind) + " into " + c.NewOwner);
        // Both elements are new and not linked to each other, so the kinds alone decide the
        // answer.
        PModel* element = NewModel(c.Kind);
        PModel* newOwner = NewModel(c.NewOwner);
        EXPECT_EQ(element->CanRelocateTo(newOwner), c.Expected);
        EXPECT_EQ(newOwner->CanContain(element), c.Expected);
        // A null owner is a refusal, not an error.
        EXPECT_FALSE(element->CanRelocateTo(nullptr));
    }
}

// By kind alone these moves would be allowed, since packages take packages and classes take
// classes. The refusals come from the chain of owners, which such a move would close into a loop.
TEST_F(UMLCapabilityTest, NothingMovesIntoItselfOrIntoWhatItOwns)
{
    auto* outer = New<PUMLPackage>("UMLPackage");
    auto* inner = New<PUMLPackage>("UMLPackage");
    auto* klass = New<PUMLClass>("UMLClass");
    auto* nested = New<PUMLClass>("UMLClass");
    // These two calls build the ownership chains that the checks below depend on: outer owns
    // inner, and klass owns nested.
    inner->SetNamespace(outer);
    nested->SetNamespace(klass);
    EXPECT_FALSE(outer->CanContain(outer));
    EXPECT_FALSE(outer->CanRelocateTo(inner));
    EXPECT_FALSE(klass->CanRelocateTo(klass));
    EXPECT_FALSE(klass->CanRelocateTo(nested));
    // Allowed because inner lies outside what nested owns, even though nested already has another
    // owner.
    EXPECT_TRUE(nested->CanRelocateTo(inner));
    EXPECT_TRUE(inner->CanRelocateTo(outer)) << "the current owner still qualifies";
}

// An operation owns its parameters and the collaborations and instance sets that realise
// it, besides what every model element owns; not other features.
TEST_F(UMLCapabilityTest, AnOperationContainsItsParametersAndRealisations)
{
    auto* operation = New<PUMLOperation>("UMLOperation");
    struct Case {
        const char* Kind;
        bool Expected;
    };
    for (const Case& c : std::vector<Case> { { "UMLParameter", true }, { "UMLCollaboration", true },
             { "UMLCollaborationInstanceSet", true }, { "UMLStateMachine", true },
             { "UMLActivityGraph", true }, { "UMLTemplateParameter", true }, { "UMLAttribute", false },
             { "UMLOperation", false }, { "UMLMethod", false }, { "UMLClass", false },
             { "UMLInteraction", false } }) {
        SCOPED_TRACE(c.Kind);
        // Asked first by name and then with a live element of that kind; both forms must give the
        // same answer.
        EXPECT_EQ(operation->CanContainKind(c.Kind), c.Expected);
        PModel* element = NewModel(c.Kind);
        EXPECT_EQ(operation->CanContain(element), c.Expected);
    }
    // Taking collaborations as parts does not extend to owning their diagrams.
    EXPECT_FALSE(operation->CanContainDiagramKind("UMLCollaborationDiagram"));
}

} // namespace
