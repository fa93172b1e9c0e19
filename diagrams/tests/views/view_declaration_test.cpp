/*
 * Holds the declaration of the UML view classes against tables of expected values: order, parents,
 * abstract flags, attributes, references and the stereotype display enumeration. Attributes and
 * references are compared row by row and also by totals over ViewClasses(), so that a declaration
 * without a row fails as well as a row without a declaration. Views made by name with NewElement
 * then show that the running objects follow what the metamodel declares. The tests read the shared
 * metamodel and the global class registry, and the last one runs the declaration again to show
 * that neither grows.
 */
#include "diagrams/testing/view_fixture.h"
#include "diagrams/views/generated/uml_view_classes.h"
#include "diagrams/views/uml_view_unit.h"
#include "framework/core/class_registry.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_exceptions.h"
#include "framework/model/meta_model.h"
#include "framework/model/meta_slot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using ViewDeclarationTest = UMLViewTest;

// One expected class in the metamodel. Rows are matched to ViewClasses() by position, not looked
// up by name, so a new view class needs its row at the place where it is declared.
struct ClassCase {
    const char* Name;
    const char* Parent;
    // The metamodel's flag. It does not keep NewElement from making a view of the class.
    bool Abstract;
};

// The declaration order with each class's parent.
const ClassCase Classes[] = {
    { "UMLNameCompartmentView", "NodeView", true },
    { "UMLListCompartmentView", "NodeView", true },
    { "UMLGeneralNodeView", "NodeView", true },
    { "UMLGeneralEdgeView", "EdgeView", true },
    { "UMLAttributeCompartmentView", "UMLListCompartmentView", false },
    { "UMLOperationCompartmentView", "UMLListCompartmentView", false },
    { "UMLEnumerationLiteralCompartmentView", "UMLListCompartmentView", false },
    { "UMLTemplateParameterCompartmentView", "UMLListCompartmentView", false },
    { "UMLQualifierCompartmentView", "UMLListCompartmentView", false },
    { "UMLInternalTransitionCompartmentView", "UMLListCompartmentView", false },
    { "UMLClassifierView", "UMLGeneralNodeView", true },
    { "UMLPackageView", "UMLGeneralNodeView", false },
    { "UMLSubsystemView", "UMLPackageView", false },
    { "UMLModelView", "UMLPackageView", false },
    { "UMLEnumerationView", "UMLGeneralNodeView", false },
    { "UMLClassView", "UMLClassifierView", false },
    { "UMLInterfaceView", "UMLClassifierView", false },
    { "UMLSignalView", "UMLClassifierView", false },
    { "UMLExceptionView", "UMLSignalView", false },
    { "UMLGeneralizationView", "UMLGeneralEdgeView", false },
    { "UMLRealizationView", "UMLGeneralEdgeView", false },
    { "UMLDependencyView", "UMLGeneralEdgeView", false },
    { "UMLAssociationView", "UMLGeneralEdgeView", false },
    { "UMLAssociationClassView", "EdgeView", false },
    { "UMLCustomComponentView", "UMLGeneralNodeView", false },
    { "UMLComponentView", "UMLCustomComponentView", false },
    { "UMLComponentInstanceView", "UMLCustomComponentView", false },
    { "UMLCustomNodeView", "UMLGeneralNodeView", false },
    { "UMLNodeView", "UMLCustomNodeView", false },
    { "UMLNodeInstanceView", "UMLCustomNodeView", false },
    { "UMLActorView", "UMLClassifierView", false },
    { "UMLUseCaseView", "UMLClassifierView", false },
    { "UMLIncludeView", "UMLGeneralEdgeView", false },
    { "UMLExtendView", "UMLGeneralEdgeView", false },
    { "UMLLifeLineView", "NodeView", false },
    { "UMLCustomSeqObjectView", "UMLGeneralNodeView", true },
    { "UMLSeqObjectView", "UMLCustomSeqObjectView", false },
    { "UMLSeqClassifierRoleView", "UMLCustomSeqObjectView", false },
    { "UMLActivationView", "NodeView", false },
    { "UMLCustomSeqMessageView", "EdgeView", true },
    { "UMLSeqMessageView", "UMLCustomSeqMessageView", false },
    { "UMLSeqStimulusView", "UMLCustomSeqMessageView", false },
    { "UMLCollaborationView", "UMLGeneralNodeView", false },
    { "UMLCollaborationInstanceSetView", "UMLGeneralNodeView", false },
    { "UMLCustomColObjectView", "UMLGeneralNodeView", true },
    { "UMLColObjectView", "UMLCustomColObjectView", false },
    { "UMLColClassifierRoleView", "UMLCustomColObjectView", false },
    { "UMLLinkView", "UMLGeneralEdgeView", false },
    { "UMLAssociationRoleView", "UMLAssociationView", false },
    { "UMLCustomColMessageView", "EdgeNodeView", true },
    { "UMLColMessageView", "UMLCustomColMessageView", false },
    { "UMLColStimulusView", "UMLCustomColMessageView", false },
    { "UMLCustomStateView", "UMLGeneralNodeView", true },
    { "UMLStateView", "UMLCustomStateView", false },
    { "UMLSubmachineStateView", "UMLCustomStateView", false },
    { "UMLPseudostateView", "NodeView", false },
    { "UMLFinalStateView", "NodeView", false },
    { "UMLActionStateView", "UMLGeneralNodeView", false },
    { "UMLSubactivityStateView", "UMLActionStateView", false },
    { "UMLSwimlaneView", "NodeView", false },
    { "UMLTransitionView", "UMLGeneralEdgeView", false },
    { "UMLDiagramView", "DiagramView", false },
    { "UMLClassDiagramView", "UMLDiagramView", false },
    { "UMLUseCaseDiagramView", "UMLDiagramView", false },
    { "UMLSequenceDiagramView", "UMLDiagramView", false },
    { "UMLSequenceRoleDiagramView", "UMLDiagramView", false },
    { "UMLCollaborationDiagramView", "UMLDiagramView", false },
    { "UMLCollaborationRoleDiagramView", "UMLDiagramView", false },
    { "UMLStatechartDiagramView", "UMLDiagramView", false },
    { "UMLActivityDiagramView", "UMLDiagramView", false },
    { "UMLComponentDiagramView", "UMLDiagramView", false },
    { "UMLDeploymentDiagramView", "UMLDiagramView", false },
    { "UMLCustomTextView", "NodeView", true },
    { "UMLTextView", "UMLCustomTextView", false },
    { "UMLNoteView", "UMLCustomTextView", false },
    { "UMLNoteLinkView", "EdgeView", false },
};

TEST_F(ViewDeclarationTest, DeclaresTheClassesInOrderEachMakingItsOwnViews)
{
    const std::vector<PMetaClass*> classes = ViewClasses();
    // Stops the test on a difference, as the loop below reads Classes with the index of classes
    // and would run past the table's end if the metamodel had more.
    ASSERT_EQ(classes.size(), std::size(Classes));
    // One block after the UML model's classes.
    std::vector<std::string> names = MetaClassNames();
    const auto first = std::find(names.begin(), names.end(), "UMLNameCompartmentView");
    ASSERT_NE(first, names.end());
    // Also proves that UMLStatechartDiagram is declared at all: for a missing name find returns
    // end, which is not before first.
    EXPECT_LT(std::find(names.begin(), names.end(), "UMLStatechartDiagram"), first);
    // Counts from first to the end of the list, which may go on after the views. With 76 rows in
    // Classes the last has index 75, and this check keeps first[75] within the vector.
    ASSERT_GE(names.end() - first, 76);
    EXPECT_EQ(first[75], "UMLNoteLinkView");
    PClassRegistry& registry = GlobalClassRegistry();
    // Finds where the views begin in the registry, which may hold other classes before them. If
    // the first view class is not registered, entry stops at GetCount and the ASSERT_LT in the
    // loop fails before GetAt is called with it.
    int entry = 0;
    while (entry < registry.GetCount()
        && registry.GetAt(entry)->GetClass().Name != std::string("PUMLNameCompartmentView"))
        ++entry;
    for (size_t i = 0; i < classes.size(); ++i) {
        const PMetaClass* metaClass = classes[i];
        SCOPED_TRACE(metaClass->GetName());
        EXPECT_EQ(metaClass->GetName(), Classes[i].Name);
        ASSERT_NE(metaClass->GetSuperclass(), nullptr);
        EXPECT_EQ(metaClass->GetSuperclass()->GetName(), Classes[i].Parent);
        EXPECT_EQ(metaClass->IsAbstract(), Classes[i].Abstract);
        // The C++ class carries the metaclass name with a P in front, as PUMLNoteView does for
        // UMLNoteView.
        EXPECT_EQ(metaClass->GetElementClass().Name, "P" + metaClass->GetName());
        ASSERT_LT(entry, registry.GetCount());
        // Compares addresses, so the registry and the metaclass must refer to the same class
        // object. As entry moves on by one in each round, the registry has to list the views in
        // the order of the metamodel with nothing in between.
        EXPECT_EQ(&registry.GetAt(entry++)->GetClass(), &metaClass->GetElementClass());
        // Abstract or not, every view class is made by name.
        PElement* view = NewElement(metaClass->GetName());
        // The view must report the class of its own metaclass; one that reported its parent's, as
        // a UMLTextView giving the class of UMLCustomTextView, would fail here.
        EXPECT_EQ(&view->GetClass(), &metaClass->GetElementClass());
        EXPECT_TRUE(view->IsKindOf("View"));
    }
}

TEST_F(ViewDeclarationTest, KindChainsReachTheFrameworkViews)
{
    struct Chain {
        const char* Name;
        std::vector<std::string> Ancestors;
    };
    // Ancestors run from the nearest outwards and end at Element. UMLColStimulusView has the
    // longest chain: it goes through EdgeNodeView and the parasitic views to NodeView, while
    // UMLSeqStimulusView descends from EdgeView.
    const Chain chains[] = {
        { "UMLExceptionView",
            { "UMLSignalView", "UMLClassifierView", "UMLGeneralNodeView", "NodeView", "View", "Element" } },
        { "UMLAssociationRoleView",
            { "UMLAssociationView", "UMLGeneralEdgeView", "EdgeView", "View", "Element" } },
        { "UMLColStimulusView",
            { "UMLCustomColMessageView", "EdgeNodeView", "EdgeParasiticView", "ParasiticView", "NodeView",
                "View", "Element" } },
        { "UMLSubactivityStateView",
            { "UMLActionStateView", "UMLGeneralNodeView", "NodeView", "View", "Element" } },
        { "UMLDeploymentDiagramView", { "UMLDiagramView", "DiagramView", "View", "Element" } },
        { "UMLNoteView", { "UMLCustomTextView", "NodeView", "View", "Element" } },
    };
    for (const Chain& chain : chains) {
        std::vector<std::string> ancestors;
        // Starts at the superclass, so the class itself is not in the list, and ends at the class
        // without a superclass. Comparing the whole vector catches a missing, an extra and a
        // misplaced ancestor alike.
        for (const PMetaClass* c = MetaModel().FindMetaClass(chain.Name)->GetSuperclass(); c;
             c = c->GetSuperclass())
            ancestors.push_back(c->GetName());
        EXPECT_EQ(ancestors, chain.Ancestors) << chain.Name;
    }
    // Subclasses are listed in the order the generalizations were declared.
    const PMetaClass* general = MetaModel().FindMetaClass("UMLGeneralNodeView");
    std::vector<std::string> subclasses;
    for (int i = 0; i < general->GetSubclassCount(); ++i)
        subclasses.push_back(general->GetSubclassAt(i)->GetName());
    // This is not the order of Classes: UMLCustomColObjectView comes before UMLCollaborationView
    // and UMLCollaborationInstanceSetView here but after them there. Generalizations thus have an
    // order of their own, which has to be kept apart from that of the classes.
    EXPECT_EQ(subclasses,
        (std::vector<std::string> { "UMLClassifierView", "UMLPackageView", "UMLEnumerationView",
            "UMLCustomComponentView", "UMLCustomNodeView", "UMLCustomSeqObjectView", "UMLCustomColObjectView",
            "UMLCollaborationView", "UMLCollaborationInstanceSetView", "UMLCustomStateView",
            "UMLActionStateView" }));
}

// One attribute as the metamodel declares it. Type and default are texts, so a Boolean starts as
// "True" or "False" and an enumeration as the name of its literal.
struct AttributeCase {
    const char* Class;
    const char* Name;
    const char* Type;
    const char* Default;
    bool Derived;
    // A flag of the declaration that does not block MOF_SetAttribute: Text is read-only here, yet
    // the text view tests write it by that call.
    bool ReadOnly;
};

TEST_F(ViewDeclarationTest, OwnAttributesWithTheirDefaultsAndFlags)
{
    // SuppressOperations and its companions appear under UMLClassifierView, UMLSubsystemView and
    // UMLEnumerationView because none of the three descends from another. Classes below them, such
    // as UMLClassView, inherit the attributes and get no row.
    const AttributeCase cases[] = {
        { "UMLGeneralNodeView", "StereotypeDisplay", "UMLStereotypeDisplayKind", "sdkLabel", false, false },
        { "UMLGeneralNodeView", "ShowParentName", "Boolean", "False", false, false },
        { "UMLGeneralNodeView", "ShowProperty", "Boolean", "False", false, false },
        { "UMLGeneralEdgeView", "ShowProperty", "Boolean", "False", false, false },
        { "UMLClassifierView", "SuppressAttributes", "Boolean", "False", true, false },
        { "UMLClassifierView", "SuppressOperations", "Boolean", "False", true, false },
        { "UMLClassifierView", "ShowOperationSignature", "Boolean", "True", false, false },
        { "UMLClassifierView", "ShowCompartmentStereotype", "Boolean", "True", false, false },
        { "UMLClassifierView", "ShowCompartmentVisibility", "Boolean", "True", false, false },
        { "UMLSubsystemView", "SuppressOperations", "Boolean", "False", true, false },
        { "UMLSubsystemView", "ShowOperationSignature", "Boolean", "True", false, false },
        { "UMLSubsystemView", "ShowCompartmentStereotype", "Boolean", "True", false, false },
        { "UMLSubsystemView", "ShowCompartmentVisibility", "Boolean", "True", false, false },
        { "UMLEnumerationView", "SuppressLiterals", "Boolean", "False", true, false },
        { "UMLEnumerationView", "SuppressOperations", "Boolean", "False", true, false },
        { "UMLEnumerationView", "ShowOperationSignature", "Boolean", "True", false, false },
        { "UMLEnumerationView", "ShowCompartmentStereotype", "Boolean", "True", false, false },
        { "UMLEnumerationView", "ShowCompartmentVisibility", "Boolean", "True", false, false },
        { "UMLAssociationView", "ShowCompartmentStereotype", "Boolean", "True", false, false },
        { "UMLAssociationView", "ShowCompartmentVisibility", "Boolean", "True", false, false },
        { "UMLCustomSeqMessageView", "ShowProperty", "Boolean", "False", false, false },
        { "UMLCustomColMessageView", "ShowProperty", "Boolean", "False", false, false },
        { "UMLCustomTextView", "Text", "String", "", false, true },
    };
    int own = 0;
    for (const PMetaClass* metaClass : ViewClasses()) {
        // GetMetaAttributeCount takes in the inherited attributes, so the superclass's count is
        // subtracted to get the class's own. UMLPackageView adds 0 this way and UMLSubsystemView
        // 4.
        const int inherited = metaClass->GetSuperclass()->GetMetaAttributeCount();
        own += metaClass->GetMetaAttributeCount() - inherited;
    }
    // The loop below looks only for attributes that are in the table. The sum, 3 + 1 + 5 + 4 + 5 +
    // 2 + 1 + 1 + 1 = 23, catches one declared without a row.
    EXPECT_EQ(own, static_cast<int>(std::size(cases)));
    for (const AttributeCase& c : cases) {
        SCOPED_TRACE(std::string(c.Class) + "." + c.Name);
        const PMetaClass* metaClass = MetaModel().FindMetaClass(c.Class);
        const PMetaAttribute* attribute = metaClass->GetAttributeByName(c.Name);
        ASSERT_NE(attribute, nullptr);
        // Declared by this class, not inherited.
        EXPECT_EQ(metaClass->GetSuperclass()->GetAttributeByName(c.Name), nullptr);
        EXPECT_EQ(attribute->GetTypeName(), c.Type);
        EXPECT_EQ(attribute->GetDefaultValue(), c.Default);
        EXPECT_EQ(attribute->IsDerived(), c.Derived);
        EXPECT_EQ(attribute->IsReadOnly(), c.ReadOnly);
    }
    // A new view starts with the declared defaults.
    for (const char* name :
        { "UMLClassView", "UMLSubsystemView", "UMLEnumerationView", "UMLAssociationView" }) {
        // UMLClassView has both attributes from UMLClassifierView and the other three declare them
        // themselves, so inherited and own defaults are both read from a live view.
        PElement* view = NewElement(name);
        EXPECT_EQ(view->MOF_GetAttribute("ShowCompartmentStereotype"), "True") << name;
        EXPECT_EQ(view->MOF_GetAttribute("ShowCompartmentVisibility"), "True") << name;
    }
    EXPECT_EQ(NewElement("UMLPackageView")->MOF_GetAttribute("StereotypeDisplay"), "sdkLabel");
}

TEST_F(ViewDeclarationTest, SubViewReferencesAreOwnedReadOnlyAndOneSided)
{
    // The references a class declares itself, as pairs of name and type. Their order counts, since
    // the vectors are compared as a whole.
    struct ReferenceCase {
        const char* Class;
        std::vector<std::pair<std::string, std::string>> References;
    };
    // Classes without references of their own, such as UMLPackageView, have no row; the totals at
    // the end cover them. Labels of one name differ in type by owner: NameLabel is a LabelView in
    // UMLNameCompartmentView, an EdgeLabelView in UMLCustomSeqMessageView and a NodeLabelView in
    // UMLSwimlaneView.
    const ReferenceCase cases[] = {
        { "UMLNameCompartmentView",
            { { "NameLabel", "LabelView" }, { "StereotypeLabel", "LabelView" },
                { "PropertyLabel", "LabelView" } } },
        { "UMLGeneralNodeView", { { "NameCompartment", "UMLNameCompartmentView" } } },
        { "UMLGeneralEdgeView",
            { { "NameLabel", "LabelView" }, { "StereotypeLabel", "LabelView" },
                { "PropertyLabel", "LabelView" } } },
        { "UMLClassifierView",
            { { "AttributeCompartment", "UMLAttributeCompartmentView" },
                { "OperationCompartment", "UMLOperationCompartmentView" } } },
        { "UMLSubsystemView", { { "OperationCompartment", "UMLOperationCompartmentView" } } },
        { "UMLEnumerationView",
            { { "EnumerationLiteralCompartment", "UMLEnumerationLiteralCompartmentView" },
                { "OperationCompartment", "UMLOperationCompartmentView" } } },
        { "UMLClassView", { { "TemplateParameterCompartment", "UMLTemplateParameterCompartmentView" } } },
        { "UMLAssociationView",
            { { "HeadRoleNameLabel", "EdgeLabelView" }, { "TailRoleNameLabel", "EdgeLabelView" },
                { "HeadMultiplicityLabel", "EdgeLabelView" }, { "TailMultiplicityLabel", "EdgeLabelView" },
                { "HeadPropertyLabel", "EdgeLabelView" }, { "TailPropertyLabel", "EdgeLabelView" },
                { "HeadQualifierCompartment", "UMLQualifierCompartmentView" },
                { "TailQualifierCompartment", "UMLQualifierCompartmentView" } } },
        { "UMLCustomSeqObjectView", { { "LifeLine", "UMLLifeLineView" } } },
        { "UMLCustomSeqMessageView",
            { { "NameLabel", "EdgeLabelView" }, { "StereotypeLabel", "EdgeLabelView" },
                { "PropertyLabel", "EdgeLabelView" }, { "Activation", "UMLActivationView" } } },
        { "UMLCollaborationView",
            { { "TemplateParameterCompartment", "UMLTemplateParameterCompartmentView" } } },
        { "UMLLinkView", { { "HeadEndLabel", "EdgeLabelView" }, { "TailEndLabel", "EdgeLabelView" } } },
        { "UMLCustomColMessageView",
            { { "NameLabel", "NodeLabelView" }, { "StereotypeLabel", "NodeLabelView" },
                { "PropertyLabel", "NodeLabelView" } } },
        { "UMLCustomStateView",
            { { "InternalTransitionCompartment", "UMLInternalTransitionCompartmentView" } } },
        { "UMLSubmachineStateView", { { "IncludeLabel", "LabelView" } } },
        { "UMLSubactivityStateView", { { "IncludeLabel", "LabelView" } } },
        { "UMLSwimlaneView", { { "NameLabel", "NodeLabelView" } } },
    };
    int total = 0;
    for (const ReferenceCase& c : cases) {
        SCOPED_TRACE(c.Class);
        const PMetaClass* metaClass = MetaModel().FindMetaClass(c.Class);
        std::vector<std::pair<std::string, std::string>> own;
        for (int i = 0; i < metaClass->GetOwnMetaReferenceCount(); ++i) {
            const PMetaReference* reference = metaClass->GetOwnMetaReferenceAt(i);
            own.emplace_back(reference->GetName(), reference->GetTypeRef()->GetName());
            // The view owns the sub view as a part, and the reference has no opposite: the name of
            // the other side is empty and its end is null.
            EXPECT_TRUE(reference->IsComposite());
            EXPECT_TRUE(reference->IsReadOnly());
            EXPECT_FALSE(reference->IsDerived());
            EXPECT_EQ(reference->GetOtherSide(), "");
            EXPECT_EQ(reference->GetOtherSideEnd(), nullptr);
        }
        EXPECT_EQ(own, c.References);
        total += static_cast<int>(own.size());
    }
    // A reference added to a class that has no row is not seen by the loop above. It makes
    // declared larger than total.
    int declared = 0;
    for (const PMetaClass* metaClass : ViewClasses())
        declared += metaClass->GetOwnMetaReferenceCount();
    EXPECT_EQ(declared, total);
}

TEST_F(ViewDeclarationTest, StereotypeDisplayKindTexts)
{
    const PMetaEnumeration* kind = MetaModel().FindMetaEnumeration("UMLStereotypeDisplayKind");
    ASSERT_NE(kind, nullptr);
    std::vector<std::string> literals;
    for (int i = 0; i < kind->GetMetaLiteralCount(); ++i)
        literals.push_back(kind->GetMetaLiteralAt(i)->GetName());
    // The order matters beyond the list, as a literal's position is its number in the conversions
    // below: sdkIcon is second and has number 1.
    EXPECT_EQ(literals, (std::vector<std::string> { "sdkLabel", "sdkIcon", "sdkNone" }));

    EXPECT_EQ(StereotypeDisplayKindToText(0), "sdkLabel");
    EXPECT_EQ(StereotypeDisplayKindToText(1), "sdkIcon");
    EXPECT_EQ(StereotypeDisplayKindToText(2), "sdkNone");
    // Numbers past either end fall back to sdkNone, so the conversion gives a valid text for them
    // instead of failing.
    EXPECT_EQ(StereotypeDisplayKindToText(3), "sdkNone");
    EXPECT_EQ(StereotypeDisplayKindToText(-1), "sdkNone");
    EXPECT_EQ(TextToStereotypeDisplayKind("sdkLabel"), sdkLabel);
    EXPECT_EQ(TextToStereotypeDisplayKind("sdkIcon"), sdkIcon);
    EXPECT_EQ(TextToStereotypeDisplayKind("sdkNone"), sdkNone);
    // Exact and case-sensitive; anything else shows no stereotype.
    for (const char* text : { "", "SDKICON", "sdkicon", "sdkIcon ", "1" })
        EXPECT_EQ(TextToStereotypeDisplayKind(text), sdkNone) << text;

    PElement* view = NewElement("UMLClassView");
    view->MOF_SetAttribute("StereotypeDisplay", "sdkIcon");
    EXPECT_EQ(view->MOF_GetAttribute("StereotypeDisplay"), "sdkIcon");
    // An unknown text is neither refused nor ignored: it replaces sdkIcon by sdkNone.
    view->MOF_SetAttribute("StereotypeDisplay", "Icon");
    EXPECT_EQ(view->MOF_GetAttribute("StereotypeDisplay"), "sdkNone");
}

TEST_F(ViewDeclarationTest, UndeclaredNamesFailInTheFrameworkWay)
{
    PElement* view = NewElement("UMLClassView");
    // Differs from the inherited ShowOperationSignature only in the case of one letter, so names
    // are matched exactly.
    EXPECT_THROW(view->MOF_GetAttribute("ShowOperationsignature"), EMetaAttributeNotExist);
    EXPECT_THROW(view->MOF_SetAttribute("Nothing", "True"), EMetaAttributeNotExist);
    // Both references exist, but in other classes: LifeLine in UMLCustomSeqObjectView and
    // NameLabel in views such as UMLNameCompartmentView, from which UMLClassView does not descend.
    // Setting null still throws, as the name is checked whatever the value.
    EXPECT_THROW(view->MOF_GetReference("LifeLine"), EMetaReferenceNotExist);
    EXPECT_THROW(view->MOF_SetReference("NameLabel", nullptr), EMetaReferenceNotExist);
    // Inherited names still answer.
    EXPECT_EQ(view->MOF_GetAttribute("Left"), "-1000");
    // Null is a regular answer here: the name is declared in UMLGeneralNodeView, but a view made
    // by NewElement has no compartment yet. An undeclared name throws instead.
    EXPECT_EQ(view->MOF_GetReference("NameCompartment"), nullptr);
}

TEST_F(ViewDeclarationTest, SecondDeclarationChangesNothing)
{
    const int classes = MetaModel().GetMetaClassCount();
    const int registered = GlobalClassRegistry().GetCount();
    // Both entry points run again on the shared metamodel and registry; a class added a second
    // time would show up as a larger count.
    InitializeUMLViews();
    DefineUMLViewMetaModel(MetaModel());
    EXPECT_EQ(MetaModel().GetMetaClassCount(), classes);
    EXPECT_EQ(GlobalClassRegistry().GetCount(), registered);
}

} // namespace
