/*
 * Tests the model building parts of the kit against a live program in the test process. The first
 * group covers the session's unique names and nearest package, and the lookup of factory members
 * by kind name. The second builds one small package tree and runs the overview creator over it in
 * its Cpp, CSharp and Java styles, which differ in the packages they draw and in their order.
 * Callbacks record what the creator reports, and the tests compare those records with the diagrams
 * it returns.
 */
#include "addins/kit/model_builder/factory_members.h"
#include "addins/kit/model_builder/model_builder_exceptions.h"
#include "addins/kit/model_builder/model_session.h"
#include "addins/kit/model_builder/overview_diagram_creator.h"
#include "addins/kit/tests/kit_host_fixture.h"

#include "automation/generated/client/diagram.h"
#include "automation/generated/client/diagram_view.h"
#include "automation/generated/client/edge_view.h"
#include "automation/generated/client/node_view.h"
#include "automation/generated/client/points.h"
#include "automation/generated/client/uml_association.h"
#include "automation/generated/client/uml_association_end.h"
#include "automation/generated/client/uml_class_diagram.h"
#include "automation/generated/client/uml_classifier_view.h"
#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_enumeration.h"
#include "automation/generated/client/uml_enumeration_view.h"
#include "automation/generated/client/uml_generalization.h"
#include "automation/generated/client/uml_interface.h"
#include "automation/generated/client/uml_realization.h"
#include "automation/generated/client/view.h"

namespace {

namespace MC = MORVANE::Client;

class ModelBuilderTest : public KitHostTest {
protected:
    void SetUp() override
    {
        // The session is built on App, which the base SetUp fills, so the base goes first.
        KitHostTest::SetUp();
        Session = std::make_unique<kit::PModelSession>(App);
    }
    void TearDown() override
    {
        // The session goes while the application and its host still exist; the base TearDown ends
        // both.
        Session.reset();
        KitHostTest::TearDown();
    }
    std::unique_ptr<kit::PModelSession> Session;
};

TEST_F(ModelBuilderTest, UniqueNamesCountUpFromOne)
{
    const MC::UMLPackage package = Package(Project, "P");
    Class(package, "Foo");
    Class(package, "Foo_1");
    const MC::UMLClass third = Factory.CreateClass(package);
    // "Foo" and "Foo_1" are taken, so the count passes over 1 and stops at 2. The call returns the
    // name it has set.
    EXPECT_EQ(Session->SetUniqueName(third, "Foo"), "Foo_2");
    EXPECT_EQ(third.GetName(), "Foo_2");
}

TEST_F(ModelBuilderTest, ANewElementDoesNotClashWithItsOwnDefaultName)
{
    const MC::UMLPackage package = Package(Project, "P");
    const MC::UMLClass made = Factory.CreateClass(package);
    const std::string defaultName = made.GetName();
    ASSERT_FALSE(defaultName.empty());
    // The class already bears this name. Were it compared with itself, the result would carry a
    // needless "_1".
    EXPECT_EQ(Session->SetUniqueName(made, defaultName), defaultName);
    EXPECT_EQ(made.GetName(), defaultName);
    // Another element of that name still counts.
    const MC::UMLClass second = Factory.CreateClass(package);
    EXPECT_EQ(Session->SetUniqueName(second, defaultName), defaultName + "_1");
}

// What the factory's own member for a kind makes, by the owner it takes alone.
TEST_F(ModelBuilderTest, AKindIsMadeByItsOwnFactoryMember)
{
    const MC::UMLPackage package = Package(Project, "P");
    for (const char* kind : { "UMLClass", "UMLInterface", "UMLEnumeration", "UMLPackage", "UMLModel",
             "UMLSubsystem", "UMLSignal", "UMLException", "UMLComponent", "UMLComponentInstance", "UMLNode",
             "UMLNodeInstance", "UMLUseCase", "UMLActor" }) {
        // The template arguments name the owner type and the result type, and the string picks the
        // member. A kind without a fitting member gives an empty function, which is why the result
        // is tested before it is called.
        const auto create = kit::FactoryMemberFor<MC::UMLNamespace, MC::UMLModelElement>(kind);
        ASSERT_TRUE(create) << kind;
        const MC::UMLModelElement element = create(Factory, package);
        EXPECT_EQ(element.GetClassName(), kind);
        EXPECT_TRUE(element.GetNamespace().IsSameObject(package));
    }
    // Kinds made in another owner, or in a namespace only by a second member (CreateObject2).
    for (const char* kind :
        { "UMLAttribute", "UMLActivityGraph", "UMLObject", "UMLLink", "UMLClassDiagram", "Class" })
        EXPECT_FALSE(kit::FactoryMemberFor<MC::UMLNamespace>(kind)) << kind;

    for (const char* kind :
        { "UMLClassDiagram", "UMLUseCaseDiagram", "UMLComponentDiagram", "UMLDeploymentDiagram" }) {
        // Diagrams are looked up with Model as their owner type; the package passed below converts
        // to it.
        const auto create = kit::FactoryMemberFor<MC::Model, MC::Diagram>(kind);
        ASSERT_TRUE(create) << kind;
        EXPECT_EQ(create(Factory, package).GetClassName(), kind);
    }
    // The lookup finds no member that makes this kind from a Model alone.
    EXPECT_FALSE((kit::FactoryMemberFor<MC::Model, MC::Diagram>("UMLStatechartDiagram")));

    // States need a composite state as owner, so the test makes a class, a state machine in it,
    // and uses the machine's top state.
    const MC::UMLStateMachine machine = Factory.CreateStateMachine(Class(package, "Machine"));
    const MC::UMLCompositeState top = machine.GetTop().As<MC::UMLCompositeState>();
    for (const char* kind :
        { "UMLActionState", "UMLSubactivityState", "UMLCompositeState", "UMLFinalState" }) {
        const auto create = kit::FactoryMemberFor<MC::UMLCompositeState>(kind);
        ASSERT_TRUE(create) << kind;
        EXPECT_EQ(create(Factory, top).As<MC::UMLModelElement>().GetClassName(), kind);
    }
    // What the program refuses comes through with its message.
    try {
        // The lookup succeeds here; it is the call with an empty owner handle that has to throw.
        kit::FactoryMemberFor<MC::UMLNamespace>("UMLClass")(Factory, MC::UMLNamespace());
        ADD_FAILURE() << "a class without owner";
    } catch (const Exception& error) {
        EXPECT_FALSE(error.Message().empty());
    }
}

TEST_F(ModelBuilderTest, TheSessionFindsTheNearestPackageAndNeedsAnApplication)
{
    const MC::UMLPackage outer = Package(Project, "Outer");
    const MC::UMLPackage inner = Package(outer, "Inner");
    const MC::UMLClass derived = Class(inner, "Derived");
    // From a class the search goes up to Inner and stops there, not at Outer. A package is its own
    // nearest package, as the next check shows.
    EXPECT_TRUE(kit::PModelSession::NearestPackage(derived).IsSameObject(inner));
    EXPECT_TRUE(kit::PModelSession::NearestPackage(outer).IsSameObject(outer));
    // An empty application handle is refused by the constructor, so no session without a program
    // comes into being.
    EXPECT_THROW(kit::PModelSession(MC::MorvaneApplication(), "not ready"), kit::ENotInitialized);
}

// The overview diagrams of the three styles.
class OverviewTest : public KitHostTest {
protected:
    // Target owns three classifiers, Sub and Deep one each, and Empty only a package. The counts
    // expected by the tests below follow from this tree, so a change here changes them too.
    void SetUp() override
    {
        KitHostTest::SetUp();
        // Target with Circle, Shape (interface) and Colour (enumeration); Sub with Square;
        // Empty with nothing; Deep below Empty with Point.
        Target = Package(Project, "Target");
        Circle = Class(Target, "Circle");
        Shape = Factory.CreateInterface(Target);
        Shape.SetName("Shape");
        Colour = Factory.CreateEnumeration(Target);
        Colour.SetName("Colour");
        Sub = Package(Target, "Sub");
        Square = Class(Sub, "Square");
        const MC::UMLPackage empty = Package(Target, "Empty");
        Class(Package(empty, "Deep"), "Point");
        // This relation crosses from Target into Sub, while the association below joins two
        // classifiers of Target itself.
        Factory.CreateGeneralization(Target, Circle, Square);
        Factory.CreateAssociation(Target, Circle, Shape);
    }
    void TearDown() override
    {
        // The fixture's own handles are let go before the base class ends the program they point
        // into.
        Target = {};
        Sub = {};
        Circle = {};
        Square = {};
        Shape = {};
        Colour = {};
        KitHostTest::TearDown();
    }

    // The callbacks hold this fixture and append to its lists, so a creator must not outlive the
    // test. Two creators made in one test add to the same lists unless these are cleared between
    // the runs.
    std::unique_ptr<kit::POverviewDiagramCreator> Creator(kit::TOverviewStyle style)
    {
        auto creator = std::make_unique<kit::POverviewDiagramCreator>(App, std::move(style));
        // The package's name takes the place of %s, so Target gives "Overview of Target".
        creator->NameTemplate = "Overview of %s";
        creator->OpenDiagram
            = [this](const MC::UMLClassDiagram& diagram) { Opened.push_back(diagram.GetName()); };
        creator->OnDiagramCreated = [this](const MC::UMLClassDiagram& diagram, int index, int count) {
            Created.push_back(diagram.GetName() + " " + std::to_string(index) + "/" + std::to_string(count));
        };
        // Each pair is the running count and the total, so the last pair tells whether the count
        // reached its end.
        creator->OnViewCreated
            = [this](const MC::View&, int done, int total) { Views.emplace_back(done, total); };
        return creator;
    }

    // Gives one class name per view, repeats included, so that tests can count the views of a
    // kind.
    static std::vector<std::string> ViewKinds(const MC::UMLClassDiagram& diagram)
    {
        std::vector<std::string> kinds;
        for (const MC::View& view : diagram.GetDiagramView().OwnedViews())
            kinds.push_back(view.GetClassName());
        return kinds;
    }

    MC::UMLPackage Target, Sub;
    MC::UMLClass Circle, Square;
    MC::UMLInterface Shape;
    MC::UMLEnumeration Colour;
    // Opened holds bare diagram names, Created names with their position, such as "Overview of Sub
    // 2/3".
    std::vector<std::string> Opened, Created;
    std::vector<std::pair<int, int>> Views;
};

TEST_F(OverviewTest, TheCppStyleDrawsEachPackageOwningClassifiersOwnerFirst)
{
    auto creator = Creator(kit::TOverviewStyle::Cpp());
    const std::vector<MC::UMLClassDiagram> diagrams = creator->Run(Target);
    // Empty owns no classifier itself and gets no diagram, yet the walk goes on through it to
    // Deep. That leaves three diagrams out of four packages.
    EXPECT_EQ(Created,
        (std::vector<std::string> {
            "Overview of Target 1/3", "Overview of Sub 2/3", "Overview of Deep 3/3" }));
    EXPECT_EQ(
        Opened, (std::vector<std::string> { "Overview of Target", "Overview of Sub", "Overview of Deep" }));
    ASSERT_EQ(diagrams.size(), 3u);
    EXPECT_TRUE(diagrams[0].GetDiagramOwner().IsSameObject(Target));
    // Three classifiers of Target, one each of Sub and Deep: five views counted of five.
    EXPECT_EQ(Views.back(), std::make_pair(5, 5));
    const std::vector<std::string> kinds = ViewKinds(diagrams[0]);
    // Both ends of the association, Circle and Shape, lie in Target, so its diagram shows it
    // exactly once.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "UMLAssociationView"), 1);
}

TEST_F(OverviewTest, InheritanceOnlyKeepsGeneralizationsAndTheOptionsReachTheViews)
{
    const MC::UMLPackage both = Package(Project, "Both");
    const MC::UMLClass a = Class(both, "A");
    const MC::UMLClass b = Class(both, "B");
    const MC::UMLEnumeration e = Factory.CreateEnumeration(both);
    // The same two classes are joined by a generalization and an association, so only the kind of
    // relation can decide which one is drawn.
    Factory.CreateGeneralization(both, a, b);
    Factory.CreateAssociation(both, a, b);

    auto creator = Creator(kit::TOverviewStyle::Cpp());
    creator->InheritanceOnly = true;
    creator->HideOperationSignature = true;
    creator->SuppressAttributes = true;
    const std::vector<MC::UMLClassDiagram> diagrams = creator->Run(both);
    ASSERT_EQ(diagrams.size(), 1u);
    const std::vector<std::string> kinds = ViewKinds(diagrams[0]);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "UMLGeneralizationView"), 1);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "UMLAssociationView"), 0);
    for (const MC::View& view : diagrams[0].GetDiagramView().OwnedViews()) {
        // The cast gives a handle that tests false for a view of another kind, so edges are passed
        // over here.
        if (const MC::UMLClassifierView classifier = view.As<MC::UMLClassifierView>()) {
            // The option hides and the view's property shows, so true on the creator has to arrive
            // as false on the view.
            EXPECT_FALSE(classifier.GetShowOperationSignature());
            EXPECT_TRUE(classifier.GetSuppressAttributes());
        }
        if (const MC::UMLEnumerationView enumeration = view.As<MC::UMLEnumerationView>()) {
            // The creator's one switch for attributes is expected to cover an enumeration's
            // literals as well.
            EXPECT_TRUE(enumeration.GetSuppressLiterals());
        }
    }
}

TEST_F(OverviewTest, TheCSharpStyleDrawsEveryPackageSubPackagesFirst)
{
    auto creator = Creator(kit::TOverviewStyle::CSharp());
    creator->NameTemplate = "";
    creator->Run(Target);
    // Every package, the empty one too, each sub-package finished before its owner.
    EXPECT_EQ(Opened,
        (std::vector<std::string> {
            "Overview of Sub", "Overview of Deep", "Overview of Empty", "Overview of Target" }));

    // With InheritanceOnly an unrelated classifier and the enumeration get no view.
    Opened.clear();
    // Alone takes part in no generalization, so nothing in this package qualifies for a view.
    const MC::UMLPackage lone = Package(Project, "Lone");
    Class(lone, "Alone");
    auto inheritance = Creator(kit::TOverviewStyle::CSharp());
    inheritance->NameTemplate = "%s classes";
    inheritance->InheritanceOnly = true;
    const std::vector<MC::UMLClassDiagram> diagrams = inheritance->Run(lone);
    // The diagram itself is still made and named; only its content is empty.
    ASSERT_EQ(diagrams.size(), 1u);
    EXPECT_EQ(diagrams[0].GetName(), "Lone classes");
    EXPECT_TRUE(ViewKinds(diagrams[0]).empty());
}

TEST_F(OverviewTest, TheJavaStyleDrawsTheListedPackagesOnce)
{
    // This style works from a list of packages instead of walking down from one. Target is added
    // twice but drawn once, the package added last owns nothing and is left out, and Deep is never
    // listed: two diagrams remain.
    auto creator = Creator(kit::TOverviewStyle::Java());
    creator->AddPackage(Target);
    creator->AddPackage(Sub);
    creator->AddPackage(Target);
    creator->AddPackage(Package(Project, "OnlyEnum"));
    // The list decides what is drawn, so the package argument can stay an empty handle.
    const std::vector<MC::UMLClassDiagram> diagrams = creator->Run(MC::UMLPackage());
    EXPECT_EQ(Created, (std::vector<std::string> { "Overview of Target 1/2", "Overview of Sub 2/2" }));
    // Enumerations are no classifiers of the Java style: Circle and Shape only.
    ASSERT_EQ(diagrams.size(), 2u);
    const std::vector<std::string> kinds = ViewKinds(diagrams[0]);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "UMLEnumerationView"), 0);
    // Circle and Shape in Target and Square in Sub make three, counted across both diagrams.
    EXPECT_EQ(Views.back(), std::make_pair(3, 3));
}

TEST_F(OverviewTest, ACancelTakesEffectBetweenDiagrams)
{
    auto creator = Creator(kit::TOverviewStyle::Cpp());
    // This replaces the fixture's callback, so Created gets bare names here, without the position.
    creator->OnDiagramCreated = [&](const MC::UMLClassDiagram& diagram, int, int) {
        Created.push_back(diagram.GetName());
        creator->Cancel();
    };
    // The cancel comes while the first of three diagrams is being reported. That one is kept and
    // returned, and Sub and Deep are not begun.
    EXPECT_EQ(creator->Run(Target).size(), 1u);
    EXPECT_EQ(Created, (std::vector<std::string> { "Overview of Target" }));

    // Unlike the session, a creator can be built without an application. It reports that it is not
    // initialized and throws only when it is run.
    kit::POverviewDiagramCreator unbound(MC::MorvaneApplication(), kit::TOverviewStyle::Cpp());
    EXPECT_FALSE(unbound.IsInitialized());
    EXPECT_THROW(unbound.Run(Target), kit::ENotInitialized);
}

} // namespace
