/*
 * Reads small C++ headers into a model and checks what the translator makes of them. A test sets
 * options on Engine or prepares Target, passes file names and texts to Reverse, then looks at the
 * result as a whole through ModelOutline or at one element through At, whose paths start below
 * Target. Details the outline leaves out, such as pointer and const tags, are read from the
 * elements, and the log is searched with MessagesWith.
 */
#include "addins/cpp/tests/model_outline.h"
#include "addins/cpp/tests/reverse_test_fixture.h"

#include "automation/generated/client/uml_association.h"
#include "automation/generated/client/uml_association_end.h"
#include "automation/generated/client/uml_attribute.h"
#include "automation/generated/client/uml_class.h"
#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_enumeration.h"
#include "automation/generated/client/uml_enumeration_literal.h"
#include "automation/generated/client/uml_generalization.h"
#include "automation/generated/client/uml_operation.h"
#include "automation/generated/client/uml_parameter.h"
#include "automation/generated/client/uml_template_parameter.h"

namespace {

namespace MC = MORVANE::Client;
using Lines = std::vector<std::string>;

// Pieces of log messages, each enough for MessagesWith to pick out its kind among the others.
const std::string NameChanged = "요소의 이름 중복으로";
const std::string NoSuperClass = "SuperClass";

TEST_F(ReverseTest, ClassesStructsEnumerationsAndTheirFeatures)
{
    Reverse({ { "shapes.h", R"(
namespace geo {
struct Point { double x; double y; };
enum Color { Red, Green = 4, Blue };
class Shape {
    int id;
public:
    Shape();
    virtual ~Shape();
    virtual double area() const = 0;
    static int count(int from, Point* at = 0);
protected:
    const Color color;
};
}
)" } });
    EXPECT_TRUE(Failed.empty());
    // The constructor and the destructor both have the name "Shape", without the tilde, and differ
    // only by stereotype. The member color is an "end" line because its type is a classifier of
    // the model, while double and int stay text.
    EXPECT_EQ(Joined(ModelOutline(Target)),
        Joined({
            "UMLClass geo::Point public <<CppStruct>>",
            "UMLClass geo::Shape public",
            "UMLEnumeration geo::Color public",
            "attribute geo::Point.x : double public",
            "attribute geo::Point.y : double public",
            "attribute geo::Shape.id : int private",
            "end geo::Shape.color : geo::Color protected const",
            "literal geo::Color.Blue",
            "literal geo::Color.Green",
            "literal geo::Color.Red",
            "operation geo::Shape.Shape() public <<create>>",
            "operation geo::Shape.Shape() public <<destroy>>",
            "operation geo::Shape.area() : double public abstract",
            "operation geo::Shape.count(from : int, at : geo::Point) : int public static",
            "package geo",
        }));
    const auto area = At("geo::Shape::area").As<MC::UMLOperation>();
    ASSERT_TRUE(area);
    EXPECT_TRUE(area.GetTaggedValueAsBoolean("Cpp", "CppVirtual", "CppVirtual"));
    EXPECT_TRUE(area.GetTaggedValueAsBoolean("Cpp", "CppConst", "CppConst"));
    const auto color = At("geo::Color").As<MC::UMLEnumeration>();
    // Literals keep the order of the source, so index 1 is Green, although the sorted outline
    // lists Blue first. The value is kept as the text written.
    EXPECT_EQ(
        color.GetLiteralAt(1).GetTaggedValueAsString("Cpp", "CppEnumLiteral", "CppEnumLiteralValue"), "4");
    const auto count = At("geo::Shape::count").As<MC::UMLOperation>();
    // Parameters count from 0 in source order, so 1 is `at`. The outline shows its type as
    // geo::Point only; the "*" is in the tag.
    const MC::UMLParameter at = count.GetParameterAt(1);
    EXPECT_EQ(at.GetDefaultValue(), "0");
    EXPECT_EQ(at.GetTaggedValueAsString("Cpp", "CppPointer", "CppPointer"), "*");
    // Neither constructor nor destructor has a result.
    for (const MC::UMLOperation& operation : At("geo::Shape").As<MC::UMLClass>().Operations())
        if (operation.GetName() == "Shape") {
            // The outline drops a "void" result, so it could not tell one from no result at all. A
            // result would count as a parameter here.
            EXPECT_EQ(operation.GetParameterCount(), 0);
        }
    // The list is compared whole, so order and repeats matter as well as the values.
    EXPECT_EQ(States, (std::vector<int> { 0, 1, 2, 3, 5, 6 }));
}

TEST_F(ReverseTest, ANameTakenInTheTargetIsCountedOnAndLogged)
{
    // This class is in the target before the run, so the Widget that is read finds its name taken
    // and becomes Widget_1. Widget2 clashes with nothing, hence the single message.
    Factory.CreateClass(Target).SetName("Widget");
    Reverse({ { "w.h", "class Widget { };\nclass Widget2 { };\n" } });
    EXPECT_TRUE(At("Widget_1"));
    EXPECT_EQ(MessagesWith(NameChanged),
        Lines { "요소의 이름 중복으로 \"Widget\" 요소의 이름이 \"Widget_1\"으로 변경되었습니다." });
}

TEST_F(ReverseTest, AClassNamedLikeTheFactorysDefaultNameKeepsItsName)
{
    // The first class of an empty package gets this default name from the factory.
    const MC::UMLPackage scratch = Factory.CreatePackage(Project);
    const std::string defaultName = Factory.CreateClass(scratch).GetName();
    // The scratch package served only to learn the name and must not be left in the project for
    // the run.
    App.DeleteModel(scratch);
    Reverse({ { "c.h", "class " + defaultName + " { int a; };\n" } });
    EXPECT_TRUE(At(defaultName).IsKindOf("UMLClass"));
    // A new class that counted as the holder of its own default name would be renamed with "_1";
    // both checks below and the one above rule that out.
    EXPECT_EQ(Target.GetOwnedElementCount(), 1);
    EXPECT_TRUE(MessagesWith(NameChanged).empty());
}

TEST_F(ReverseTest, NamespacesOfOneNameInDifferentParentsAreNotRenamed)
{
    // The two "detail" packages have different parents, and a name is taken only within one
    // parent.
    Reverse({ { "n.h",
        "namespace a { namespace detail { class X {}; } }\n"
        "namespace b { namespace detail { class Y {}; } }\n" } });
    EXPECT_TRUE(At("a::detail::X"));
    EXPECT_TRUE(At("b::detail::Y"));
    EXPECT_TRUE(MessagesWith(NameChanged).empty());
}

TEST_F(ReverseTest, MembersAreMadeOnlyForTheChosenVisibilities)
{
    Engine->SetCreatePrivateMember(false);
    Engine->SetCreateProtectedMember(false);
    // A class member without an access label is private, and left out with the private ones.
    Reverse({ { "v.h",
        "class A { int hidden; protected: int kept; public: int shown; void f(); };\n"
        "struct B { int open; };\n" } });
    // Both defaults of C++ show here: `hidden` has no label in a class and is private, `open` has
    // none in a struct and is public.
    EXPECT_EQ(Joined(ModelOutline(Target)),
        Joined({
            "UMLClass A public",
            "UMLClass B public <<CppStruct>>",
            "attribute A.shown : int public",
            "attribute B.open : int public",
            "operation A.f() public",
        }));

    // Without public members no namespace-level type is made at all.
    App.DeleteModel(At("A"));
    // The target is emptied so that the count below concerns the second run alone. The options
    // stay on Engine between runs, so protected members are still off.
    App.DeleteModel(At("B"));
    Engine->SetCreatePublicMember(false);
    Engine->SetCreatePrivateMember(true);
    Reverse({ { "w.h", "class C { int x; };\n" } });
    EXPECT_EQ(Target.GetOwnedElementCount(), 0);
}

TEST_F(ReverseTest, BasesBecomeGeneralizationsAndRealizationsAcrossFiles)
{
    // The bases are in one file and the derived classes in another, so a base has to be found
    // across the files of a run. The kinds on both sides decide the relationship: class to
    // interface is a realization, interface to interface a generalization.
    Reverse({ { "a.h", "class Base { };\n__interface IRun { void run(); };\n" },
        { "b.h",
            "class Derived : public Base, public IRun, private Missing { };\n"
            "__interface IFast : IRun { };\n"
            "class Square : virtual protected Base { };\n" } });
    const Lines outline = ModelOutline(Target);
    for (const char* line : { "generalization Derived -> Base", "realization Derived -> IRun",
             "generalization IFast -> IRun", "generalization Square -> Base" })
        EXPECT_NE(std::find(outline.begin(), outline.end(), line), outline.end()) << line << "\n"
                                                                                  << Joined(outline);
    // An unknown base costs only its own relationship: it is logged once, and Derived still gets
    // the links to Base and IRun.
    EXPECT_EQ(MessagesWith(NoSuperClass),
        Lines { "Class \"Derived\"의 SuperClass \"Missing\"이(가) 존재하지 않으므로 Generalization을 만들지 "
                "못했습니다." });
    const auto square = At("Square").As<MC::UMLClass>();
    // Base is the only base of Square, so index 0 is its link. "virtual" stands before "protected"
    // in the source, and both must be read.
    const MC::UMLGeneralization virtualBase = square.GetGeneralizationAt(0);
    EXPECT_EQ(virtualBase.GetVisibility(), MORVANE::vkProtected);
    EXPECT_TRUE(virtualBase.GetTaggedValueAsBoolean("Cpp", "CppVirtual", "CppVirtual"));
    // The relationships are owned by the child's package.
    EXPECT_TRUE(virtualBase.GetNamespace().IsSameObject(Target));
}

TEST_F(ReverseTest, ACycleOfBasesEndsTheLookup)
{
    // Broken sources: each class names the other as its base. Looking a member type up
    // through the bases visits each class once.
    Reverse({ { "cycle.h", "class A : public B { Unknown u; };\nclass B : public A { };\n" } });
    const auto u = At("A::u").As<MC::UMLAttribute>();
    ASSERT_TRUE(u);
    // A type found nowhere leaves the classifier null and keeps its name as text.
    EXPECT_FALSE(u.GetType_());
    EXPECT_EQ(u.GetTypeExpression(), "Unknown");
}

TEST_F(ReverseTest, NamesAreLookedUpThroughBasesPackagesAndUsings)
{
    // The cases, in order: a type nested in a base; a class of the own namespace, which hides the
    // one brought in by "using"; a leading "::", which skips the own namespace; and a "using" at
    // file level, which reaches into a namespace opened after it.
    Reverse({ { "lookup.h", R"(
class Outer { public: class Part { }; };
class Holder : public Outer { Part part; };
namespace lib { class Tool { }; }
namespace app {
using namespace lib;
class Tool { };
class User { Tool own; ::lib::Tool global; };
}
using namespace lib;
namespace other {
class Client { Tool used; };
}
)" } });
    // Gives "(none)" for a missing attribute as well as for one without a classifier, so a failed
    // lookup shows as a wrong text. Cutting two characters removes the "::" at the start of a
    // pathname.
    const auto typeOf = [this](const std::string& path) {
        const auto attribute = At(path).As<MC::UMLAttribute>();
        return attribute && attribute.GetType_() ? attribute.GetType_().GetPathname().substr(2)
                                                 : std::string("(none)");
    };
    EXPECT_EQ(typeOf("Holder::part"), "Target::Outer::Part");
    EXPECT_EQ(typeOf("app::User::own"), "Target::app::Tool");
    EXPECT_EQ(typeOf("app::User::global"), "Target::lib::Tool");
    EXPECT_EQ(typeOf("other::Client::used"), "Target::lib::Tool");
}

TEST_F(ReverseTest, FieldsAsAssociationsFallBackToAttributesForOtherTypes)
{
    // Without this option a field typed by a class becomes an attribute, as Holder::part does in
    // the lookup test.
    Engine->SetFieldAsAssociation(true);
    Reverse({ { "f.h",
        "class Node { };\nclass Graph { Node* first; static const int size; mutable Node last; };\n" } });
    // The type int has no classifier to associate with, so `size` stays an attribute. The "end"
    // lines would read the same for typed attributes, which is why the associations themselves are
    // examined below.
    EXPECT_EQ(Joined(ModelOutline(Target)),
        Joined({
            "UMLClass Graph public",
            "UMLClass Node public",
            "attribute Graph.size : int private static const",
            "end Graph.first : Node private",
            "end Graph.last : Node private",
        }));
    const auto graph = At("Graph").As<MC::UMLClass>();
    const MC::UMLAssociationEnd first = graph.GetAssociationAt(0).GetOtherSide();
    // The end at Graph itself is not navigable, so Node gets no member in return and the outline
    // has no line for one.
    EXPECT_FALSE(graph.GetAssociationAt(0).GetIsNavigable());
    EXPECT_EQ(first.GetTaggedValueAsString("Cpp", "CppPointer", "CppPointer"), "*");
    // The attribute `size` takes no place among the associations, so index 1 is `last`.
    const MC::UMLAssociationEnd last = graph.GetAssociationAt(1).GetOtherSide();
    EXPECT_TRUE(last.GetTaggedValueAsBoolean("Cpp", "CppMemberData", "CppMutable"));
    // The associations belong to the package of the class.
    EXPECT_TRUE(last.GetAssociation().GetNamespace().IsSameObject(Target));
}

TEST_F(ReverseTest, TypedefsBecomeSynonymClassesAndFriendsDependencies)
{
    Reverse({ { "t.h", R"(
typedef struct { int x; } Anonymous;
class Real { friend class Pal; };
class Pal { };
typedef Real* RealPointer;
typedef unsigned long Size;
)" } });
    // Follows the client dependency marked CppSynonym to the name of the type that the typedef
    // stands for; "(none)" means there is no such dependency.
    const auto synonym = [this](const std::string& name) {
        for (const MC::UMLDependency& dependency : At(name).ClientDependencies())
            if (dependency.GetStereotypeName() == "CppSynonym")
                return dependency.GetSupplier().GetName();
        return std::string("(none)");
    };
    EXPECT_EQ(At("Anonymous").GetStereotypeName(), "CppTypedef");
    // The struct has no name in the source, so the test only asks that some supplier exists.
    EXPECT_NE(synonym("Anonymous"), "(none)");
    EXPECT_EQ(synonym("RealPointer"), "Real");
    EXPECT_EQ(
        At("RealPointer").As<MC::UMLClass>().GetTaggedValueAsString("Cpp", "CppTypedef", "CppTypedefPointer"),
        "*");
    // No classifier stands behind "unsigned long", so there is nothing to depend on and the
    // definition is kept as text in a tag.
    EXPECT_EQ(synonym("Size"), "(none)");
    EXPECT_EQ(
        At("Size").As<MC::UMLClass>().GetTaggedValueAsString("Cpp", "CppTypedef", "CppTypedefDefinition"),
        "unsigned long");
    // Real is the client and its friend the supplier. Pal is defined only after the friend
    // declaration, and must still be found.
    const MC::UMLDependency friendship = At("Real").GetClientDependencyAt(0);
    EXPECT_EQ(friendship.GetStereotypeName(), "CppFriend");
    EXPECT_EQ(friendship.GetSupplier().GetName(), "Pal");
}

TEST_F(ReverseTest, ASpecializationNamingOtherScopesIsMadeAndTheRunGoesOn)
{
    // The program keeps "::" for paths: a specialization's arguments show "." instead.
    Reverse({ { "s.h",
        "template <typename T> struct Holder { };\n"
        "template <typename T> struct Holder<std::vector<T>> { T* items; };\n"
        "class After { };\n" } });
    // The template and its specialization differ in name, so not even a renaming is logged.
    EXPECT_TRUE(Messages.empty()) << Joined(Messages);
    EXPECT_TRUE(At("Holder<std.vector<T>>").IsKindOf("UMLClass"));
    // A class after the specialization shows that the rest of the file was translated.
    EXPECT_TRUE(At("After"));
}

TEST_F(ReverseTest, TemplateParametersOfAClassTemplate)
{
    Reverse({ { "box.h", "template <typename T, int N = 3, class A> class Box { T* items; };\n" } });
    const auto box = At("Box").As<MC::UMLClass>();
    // An assertion that ends the test on a wrong count, before the indexes below are used.
    ASSERT_EQ(box.GetTemplateParameterCount(), 3);
    // The keyword is kept as written, so "typename" and "class" stay apart though C++ gives them
    // one meaning here. For N the type takes the keyword's place, and its default is the text "3".
    EXPECT_EQ(box.GetTemplateParameterAt(0).GetParameterType(), "typename");
    EXPECT_EQ(box.GetTemplateParameterAt(1).GetParameterType(), "int");
    EXPECT_EQ(box.GetTemplateParameterAt(1).GetDefaultValue(), "3");
    EXPECT_EQ(box.GetTemplateParameterAt(2).GetParameterType(), "class");
}

} // namespace
