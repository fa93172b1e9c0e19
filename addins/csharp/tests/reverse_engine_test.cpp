/*
 * Writes small C# sources to a temporary folder, runs PRevEngine on them and checks the UML model
 * that comes out under a package named "Target". The path is the same in nearly every test: Run
 * fills in an engine and executes it, its callbacks collect messages and file states in the
 * fixture, and the lookup helpers then read the model by paths relative to Target. The tests cover
 * the mapping of declarations, name lookup, the options, files that do not parse, renaming and
 * cancelling. Anything a test puts into Target beforehand must be there before Run, since the run
 * is complete when Run returns.
 */
#include "addins/csharp/reverse/translate/rev_engine.h"
#include "addins/csharp/tests/dellaq_host_fixture.h"

#include "automation/generated/client/uml_association.h"
#include "automation/generated/client/uml_association_end.h"
#include "automation/generated/client/uml_attribute.h"
#include "automation/generated/client/uml_class.h"
#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_enumeration.h"
#include "automation/generated/client/uml_enumeration_literal.h"
#include "automation/generated/client/uml_generalization.h"
#include "automation/generated/client/uml_interface.h"
#include "automation/generated/client/uml_model.h"
#include "automation/generated/client/uml_operation.h"
#include "automation/generated/client/uml_parameter.h"
#include "automation/generated/client/uml_realization.h"
#include "platform/testing/temp_dir.h"

#include <map>

namespace {

namespace MC = MORVANE::Client;
using dellaq::PRevEngine;
using dellaq::TReverseFileState;

// Each test gets its own Target, but within one test the model, Messages and States are kept from
// one Run to the next. A test that runs twice therefore sees the second run's effect on top of the
// first.
class ReverseEngineTest : public DellaqHostTest {
protected:
    // The base set-up has to come first: Factory and Project, from which Target is made, belong to
    // the host fixture.
    void SetUp() override
    {
        DellaqHostTest::SetUp();
        InstallProfiles(true);
        Target = Factory.CreateModel(Project);
        Target.SetName("Target");
    }

    // Writes the files (in the order given) and reverse-engineers them into Target.
    void Run(const std::vector<std::pair<std::string, std::string>>& files,
        dellaq::TCSharpReverseOptions options = {})
    {
        // A new engine for each call, so that neither the file list nor a cancel request of an
        // earlier run carries over.
        Engine = std::make_unique<PRevEngine>();
        Engine->Application = App;
        Engine->TargetPackage = Target;
        Engine->Options = options;
        // The position in this list is the file index that the progress reports give, so the order
        // of the argument decides the numbers expected in States.
        for (const auto& [name, text] : files)
            Engine->SourceFiles.push_back(Sources.Write(name, text).string());
        Engine->OnMessage = [this](const std::string& text) { Messages.push_back(text); };
        // Each report is kept as "index:state" with the state as its number. The tests below show
        // a file that reads well going 0, 1, 2 and one that does not parse going 0, 1, 3.
        Engine->OnFileProgress = [this](const std::string&, TReverseFileState state, int, int index) {
            States.push_back(std::to_string(index) + ":" + std::to_string(static_cast<int>(state)));
            // True at every report of the chosen file, so the first request is made as soon as the
            // file is taken up, before it is parsed.
            if (CancelAtFile == index)
                Engine->Cancel();
        };
        Engine->Execute();
    }

    // An element that is not found comes back empty instead of failing, so a test can also assert
    // that something was not made. The path starts below Target, as in "App::Core::Shape".
    MC::UMLModelElement At(std::string_view path) const
    {
        const MC::Model found = Target.FindByRelativePathname(path);
        return found ? found.As<MC::UMLModelElement>() : MC::UMLModelElement();
    }
    MC::UMLClassifier Classifier(std::string_view path) const { return At(path).As<MC::UMLClassifier>(); }
    // Returns the first operation of that name, or an empty one. Overloads share a name, so a test
    // that needs the later ones has to walk Operations() itself.
    static MC::UMLOperation Operation(const MC::UMLClassifier& c, std::string_view name)
    {
        for (const MC::UMLOperation& o : c.Operations())
            if (o.GetName() == name)
                return o;
        return {};
    }
    // Empty when there is no such attribute, which is how a test shows that a field was turned
    // into something else.
    static MC::UMLAttribute Attribute(const MC::UMLClassifier& c, std::string_view name)
    {
        for (const MC::UMLAttribute& a : c.Attributes())
            if (a.GetName() == name)
                return a;
        return {};
    }
    // Reads from the "CSharp" profile. The set and tag names are lookup keys and must match letter
    // for letter what the engine writes.
    static std::string Tag(const MC::ExtensibleModel& e, std::string_view set, std::string_view tag)
    {
        return e.GetTaggedValueAsString("CSharp", set, tag);
    }
    static bool Flag(const MC::ExtensibleModel& e, std::string_view set, std::string_view tag)
    {
        return e.GetTaggedValueAsBoolean("CSharp", set, tag);
    }
    // The "@" separates a type linked to a model classifier from one kept as text: "@Canvas" is a
    // link, "void" is an expression. Without it a type that failed to resolve would look the same
    // as one that did.
    static std::string TypeOf(const MC::UMLParameter& p)
    {
        return p.GetType_() ? "@" + p.GetType_().GetName() : p.GetTypeExpression();
    }

    TempDir Sources;
    MC::UMLModel Target;
    std::unique_ptr<PRevEngine> Engine;
    // Compared with an empty list rather than counted where no message is expected, so that a
    // failing test prints the texts.
    std::vector<std::string> Messages;
    std::vector<std::string> States;
    // Has to be set before Run. File indexes start at 0, so -1 matches no file and the run is not
    // cancelled.
    int CancelAtFile = -1;
};

// Uses IDrawable and Canvas, which are declared in kUtil, and Node, which is declared further
// down. The links can be right only if types are resolved after the declarations of both files are
// known.
const char* const kShapes = R"(using System;
using App.Util;

namespace App.Core
{
    /// <summary>
    /// A shape on the canvas.
    /// </summary>
    public abstract class Shape : IDrawable
    {
        protected Shape(string name) { }
        public abstract double Area { get; }
        public virtual void Draw(Canvas canvas) { }
        internal protected void Touch() { }
        protected internal void Touch2() { }
        void Hidden() { }
    }

    /// <summary>A circle.</summary>
    public sealed class Circle : Shape
    {
        private readonly double radius;
        public static int Count = 0;
        public Circle(double r) : base("circle") { radius = r; }
        public Circle(string database) : this(1.0) { }
        // no summary here
        public override double Area => Math.PI * radius * radius;
        public Node? First;
        public int[] Sizes;
        public static implicit operator double(Circle c) => c.radius;
    }

    public class Node
    {
        public Node next;
    }
}
)";

// Supplies the kinds of type that kShapes lacks: interface, enumeration, struct and delegate.
// Green has no value of its own, to show what is stored for such a literal.
const char* const kUtil = R"(namespace App.Util
{
    public interface IDrawable
    {
        void Draw(Canvas canvas);
        string Name { get; set; }
    }

    public class Canvas { }

    public enum Color : byte { Red = 1, Green, Blue = 4 }

    public struct Point { public int X; public int Y; }

    public delegate void Changed(object sender, params object[] args);
}
)";

TEST_F(ReverseEngineTest, DeclarationsBecomePackagesClassifiersFeaturesAndRelationships)
{
    // The file that uses the types goes before the one that declares them, so an engine that
    // resolved names file by file would fail here.
    Run({ { "Shapes.cs", kShapes }, { "Util.cs", kUtil } });
    EXPECT_EQ(Messages, std::vector<std::string>());
    EXPECT_EQ(States, (std::vector<std::string> { "0:0", "0:1", "0:2", "1:0", "1:1", "1:2" }));

    const MC::UMLClassifier shape = Classifier("App::Core::Shape");
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape.GetClassName(), "UMLClass");
    EXPECT_TRUE(shape.GetIsAbstract());
    EXPECT_EQ(shape.GetVisibility(), MORVANE::vkPublic);
    // The summary tags, the comment marks and the line breaks around the text are gone; just the
    // sentence is left.
    EXPECT_EQ(shape.GetDocumentation(), "A shape on the canvas.");
    // The dotted name "App.Core" gives two nested packages, although no declaration opens App by
    // itself.
    EXPECT_EQ(At("App").GetClassName(), "UMLPackage");

    // Members: visibilities, stereotypes, tags.
    const MC::UMLOperation ctor = Operation(shape, "Shape");
    ASSERT_TRUE(ctor);
    EXPECT_EQ(ctor.GetVisibility(), MORVANE::vkProtected);
    EXPECT_EQ(ctor.GetStereotypeName(), "create");
    // A property is modelled as an operation, and its accessors become flags. Area declares just
    // "get", so the setter flag must stay off.
    const MC::UMLOperation area = Operation(shape, "Area");
    EXPECT_EQ(area.GetStereotypeName(), "CSharpProperty");
    EXPECT_TRUE(Flag(area, "CSharpOperation", "CSharpGetter"));
    EXPECT_FALSE(Flag(area, "CSharpOperation", "CSharpSetter"));
    EXPECT_TRUE(area.GetIsAbstract());
    EXPECT_TRUE(Flag(Operation(shape, "Draw"), "CSharpOperation", "CSharpVirtual"));
    // Either order of "protected internal" gives protected internal.
    for (const char* name : { "Touch", "Touch2" }) {
        SCOPED_TRACE(name);
        const MC::UMLOperation touch = Operation(shape, name);
        EXPECT_EQ(touch.GetVisibility(), MORVANE::vkProtected);
        // The visibility can hold just the protected half of the pair; the internal half is kept
        // in this tag. Dropping either check would let "protected internal" pass as plain
        // "protected".
        EXPECT_TRUE(Flag(touch, "CSharpClassMember", "CSharpInternal"));
    }
    // A class member without a modifier is private in C#.
    EXPECT_EQ(Operation(shape, "Hidden").GetVisibility(), MORVANE::vkPrivate);

    // Parameters and results: typed by model classifiers where they resolve.
    const MC::UMLOperation draw = Operation(shape, "Draw");
    std::vector<std::string> parameters;
    for (const MC::UMLParameter& p : draw.Parameters())
        parameters.push_back(p.GetName() + ":" + TypeOf(p) + ":" + std::to_string(p.GetDirectionKind()));
    // Each text is name, type and direction. The result is a parameter too, named "return" with
    // direction 3, and it comes after the declared ones.
    EXPECT_EQ(parameters, (std::vector<std::string> { "canvas:@Canvas:0", "return:void:3" }));

    // Relationships: generalization to a class, realization of an interface through the import.
    const MC::UMLClassifier circle = Classifier("App::Core::Circle");
    // Both kinds of base are written after the same colon in C#. What the name resolves to decides
    // between a generalization, as here, and a realization, as for IDrawable below.
    ASSERT_EQ(circle.GetGeneralizationCount(), 1);
    EXPECT_TRUE(circle.GetGeneralizationAt(0).GetParent().IsSameObject(shape));
    EXPECT_TRUE(circle.GetIsLeaf());
    ASSERT_EQ(shape.GetClientDependencyCount(), 1);
    EXPECT_EQ(shape.GetClientDependencyAt(0).GetClassName(), "UMLRealization");
    EXPECT_TRUE(shape.GetClientDependencyAt(0).GetSupplier().IsSameObject(At("App::Util::IDrawable")));
    // File-level usings are imports of the target package.
    ASSERT_EQ(Target.GetClientDependencyCount(), 1);
    // The file has two usings but there is one import: App.Util is a package of the model, while
    // System is not. Both stand outside the namespace block, which is why App::Core has none.
    EXPECT_EQ(Target.GetClientDependencyAt(0).GetStereotypeName(), "import");
    EXPECT_TRUE(Target.GetClientDependencyAt(0).GetSupplier().IsSameObject(At("App::Util")));
    EXPECT_EQ(At("App::Core").GetClientDependencyCount(), 0);

    // Constructor initializers by their first word, kept as written.
    std::vector<std::string> initializers;
    // Circle has two constructors, so Operation() would give just the first of them.
    for (const MC::UMLOperation& o : circle.Operations())
        if (o.GetName() == "Circle")
            initializers.push_back(Tag(o, "CSharpOperation", "CSharpConstructorInitializer"));
    EXPECT_EQ(initializers, (std::vector<std::string> { "base(\"circle\")", "this(1.0)" }));

    // Attributes.
    const MC::UMLAttribute radius = Attribute(circle, "radius");
    // "readonly" becomes a frozen attribute, and "static" on Count below becomes classifier scope.
    EXPECT_EQ(radius.GetChangeability(), MORVANE::ckFrozen);
    EXPECT_EQ(radius.GetVisibility(), MORVANE::vkPrivate);
    EXPECT_EQ(radius.GetTypeExpression(), "double");
    const MC::UMLAttribute count = Attribute(circle, "Count");
    EXPECT_EQ(count.GetOwnerScope(), MORVANE::skClassifier);
    EXPECT_EQ(count.GetInitialValue(), "0");
    // The field is declared "Node?"; the question mark must not keep the type from being found.
    EXPECT_TRUE(Attribute(circle, "First").GetType_().IsSameObject(At("App::Core::Node")));
    const MC::UMLAttribute sizes = Attribute(circle, "Sizes");
    // An array is split three ways: "int[]" keeps the element type "int", gets the multiplicity
    // "*", and stores its number of dimensions, 1, in a tag.
    EXPECT_EQ(sizes.GetTypeExpression(), "int");
    EXPECT_EQ(sizes.GetMultiplicity(), "*");
    EXPECT_EQ(sizes.GetTaggedValueAsInteger("CSharp", "CSharpDimension", "CSharpDimension"), 1);
    const MC::UMLClassifier node = Classifier("App::Core::Node");
    EXPECT_TRUE(Attribute(node, "next").GetType_().IsSameObject(node));

    // Only the comment directly before a declaration documents it.
    EXPECT_EQ(circle.GetDocumentation(), "A circle.");
    // A plain "//" comment stands right before Area and does not count as documentation. The
    // constructors have no comment, and the summary of the class must not pass down to them.
    EXPECT_EQ(Operation(circle, "Area").GetDocumentation(), "");
    EXPECT_EQ(Operation(circle, "Circle").GetDocumentation(), "");

    // Conversion operators have no result.
    const MC::UMLOperation conversion = Operation(circle, "double");
    // The operator is named after the type it converts to, "double", so the one parameter counted
    // below is its operand.
    EXPECT_EQ(conversion.GetStereotypeName(), "CSharpOperator");
    EXPECT_TRUE(Flag(conversion, "CSharpOperation", "CSharpImplicit"));
    EXPECT_EQ(conversion.GetParameterCount(), 1);

    // Interfaces, enumerations, structs, delegates.
    const MC::UMLClassifier drawable = Classifier("App::Util::IDrawable");
    EXPECT_EQ(drawable.GetClassName(), "UMLInterface");
    // Interface members are written without a modifier yet are public, unlike the unmarked class
    // member Hidden above.
    EXPECT_EQ(Operation(drawable, "Draw").GetVisibility(), MORVANE::vkPublic);
    EXPECT_TRUE(Flag(Operation(drawable, "Name"), "CSharpOperation", "CSharpSetter"));
    const MC::UMLEnumeration color = Classifier("App::Util::Color").As<MC::UMLEnumeration>();
    ASSERT_TRUE(color);
    EXPECT_EQ(Tag(color, "CSharpEnumeration", "CSharpBasetype"), "byte");
    std::vector<std::string> literals;
    for (const MC::UMLEnumerationLiteral& l : color.Literals())
        literals.push_back(l.GetName() + "=" + Tag(l, "CSharpEnumerationLiteral", "CShapEnumLiteralValue"));
    // Green follows Red = 1 and so has the value 2 in C#, but no value is worked out for it: the
    // tag stays empty because the source gives none.
    EXPECT_EQ(literals, (std::vector<std::string> { "Red=1", "Green=", "Blue=4" }));
    EXPECT_EQ(Classifier("App::Util::Point").GetStereotypeName(), "CSharpStruct");
    const MC::UMLClassifier changed = Classifier("App::Util::Changed");
    EXPECT_EQ(changed.GetStereotypeName(), "CSharpDelegate");
    // A delegate is a class with one operation that carries the signature. Index 1 is "args",
    // after "sender".
    ASSERT_EQ(changed.GetOperationCount(), 1);
    const MC::UMLParameter args = changed.GetOperationAt(0).GetParameterAt(1);
    EXPECT_EQ(args.GetName(), "args");
    EXPECT_TRUE(Flag(args, "CSharpParameter", "CSharpParams"));
    // "params object[]" leaves the element type here; the "params" part is the flag checked above.
    EXPECT_EQ(args.GetTypeExpression(), "object");
}

// A positional record's parameters are public properties, as the compiler makes them (unless
// the record declares one of that name itself); a class's or struct's primary constructor
// parameters are those of its constructor.
TEST_F(ReverseEngineTest, PositionalRecordsAndPrimaryConstructorsKeepTheirParameters)
{
    Run({ { "Records.cs", R"(namespace Geo
{
    public record CountryDto(string Name, int Code);
    public readonly record struct Point(int X, int[] Y)
    {
        public int X { get; init; } = X;
    }
    public record Plain { public int A { get; set; } }
    public class Service(Logger logger, int retries = 3) : Base(logger) { }
    public struct Span(int length);
    public class Logger { }
    public class Base { public Base(Logger l) { } }
}
)" } });
    EXPECT_EQ(Messages, std::vector<std::string>());
    // Lists the operations of a type, then its attributes, for example "Name <CSharpProperty>
    // return:string". As everything is listed, the comparisons also fail on a member too many,
    // such as a constructor or a field made for a positional parameter.
    const auto members = [this](std::string_view path) {
        std::vector<std::string> found;
        const MC::UMLClassifier owner = Classifier(path);
        // A missing type gives an empty list, so the comparison fails and shows it instead of the
        // test reading from an empty classifier.
        if (!owner)
            return found;
        for (const MC::UMLOperation& o : owner.Operations()) {
            std::string text = o.GetName() + " <" + o.GetStereotypeName() + ">";
            for (const MC::UMLParameter& p : o.Parameters())
                text += " " + p.GetName() + ":" + TypeOf(p);
            found.push_back(text);
        }
        for (const MC::UMLAttribute& a : owner.Attributes())
            found.push_back("field " + a.GetName());
        return found;
    };
    EXPECT_EQ(members("Geo::CountryDto"),
        (std::vector<std::string> {
            "Name <CSharpProperty> return:string", "Code <CSharpProperty> return:int" }));
    // X is declared in the body, so the positional X adds no second property. What is left of the
    // parameters, Y, is made first and the body's X follows, hence the order.
    EXPECT_EQ(members("Geo::Point"),
        (std::vector<std::string> { "Y <CSharpProperty> return:int", "X <CSharpProperty> return:int" }));
    EXPECT_EQ(members("Geo::Plain"), (std::vector<std::string> { "A <CSharpProperty> return:int" }));
    // Logger is declared later in the same source and still resolves. The parameters become those
    // of one constructor, not properties as in a record.
    EXPECT_EQ(members("Geo::Service"),
        (std::vector<std::string> { "Service <create> logger:@Logger retries:int" }));
    EXPECT_EQ(members("Geo::Span"), (std::vector<std::string> { "Span <create> length:int" }));
    // Public, with both accessors (init is a setter).
    for (const char* name : { "Name", "Code" }) {
        SCOPED_TRACE(name);
        const MC::UMLOperation property = Operation(Classifier("Geo::CountryDto"), name);
        EXPECT_EQ(property.GetVisibility(), MORVANE::vkPublic);
        EXPECT_TRUE(Flag(property, "CSharpOperation", "CSharpGetter"));
        EXPECT_TRUE(Flag(property, "CSharpOperation", "CSharpSetter"));
    }
    EXPECT_EQ(Operation(Classifier("Geo::Service"), "Service").GetVisibility(), MORVANE::vkPublic);
    // A property's sole parameter is its result, so index 0 is the "return" of Y. It carries the
    // one dimension of "int[]", which the type text "int" above does not show.
    EXPECT_EQ(Operation(Classifier("Geo::Point"), "Y")
                  .GetParameterAt(0)
                  .GetTaggedValueAsInteger("CSharp", "CSharpDimension", "CSharpDimension"),
        1);
}

TEST_F(ReverseEngineTest, AFileThatDoesNotParseIsReportedByLineAndColumnAndTheRunGoesOn)
{
    Run({ { "Bad.cs", "namespace N {\n  class A {\n    int x = ;\n  }\n}\n" },
        { "Good.cs", "class B { }" } });
    // State 3 ends the first file, and the second still goes through its full sequence.
    EXPECT_EQ(States, (std::vector<std::string> { "0:0", "0:1", "0:3", "1:0", "1:1", "1:2" }));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find("Bad.cs"), std::string::npos);
    EXPECT_NE(Messages[0].find("Value expected"), std::string::npos);
    EXPECT_NE(Messages[0].find("3행 12열"), std::string::npos) << Messages[0];
    // The namespace itself was read without trouble, yet nothing of a file that fails reaches the
    // model.
    EXPECT_FALSE(At("N"));
    EXPECT_TRUE(At("B"));
}

TEST_F(ReverseEngineTest, ClassesOfTheSameNameAreRenamedAndImportsAreNotDoubled)
{
    // Takes the plain name before the run, so the class from A.cs has to become Shape_1 and the
    // one from B.cs Shape_2. Each renaming gives one message.
    Factory.CreateClass(Target).SetName("Shape");
    Run({ { "A.cs", "class Shape { }" }, { "B.cs", "class Shape { }" } });
    EXPECT_TRUE(At("Shape_1"));
    EXPECT_TRUE(At("Shape_2"));
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_NE(Messages[0].find("\"Shape\" 요소의 이름이 \"Shape_1\""), std::string::npos) << Messages[0];

    const std::vector<std::pair<std::string, std::string>> files
        = { { "Util.cs", "namespace Company.Util { public class Tool { } }" },
              { "App.cs", "namespace App { using Company.Util; class User { Tool tool; } }" } };
    Run(files);
    // The second run finds the App and Company::Util packages of the first and must use them again
    // without adding another import. Running once would not show this.
    Run(files);
    const MC::UMLModelElement app = At("App");
    // The using stands inside the namespace block here, so the import belongs to App and not to
    // Target.
    ASSERT_EQ(app.GetClientDependencyCount(), 1);
    EXPECT_TRUE(app.GetClientDependencyAt(0).GetSupplier().IsSameObject(At("Company::Util")));
    EXPECT_TRUE(
        Attribute(Classifier("App::User"), "tool").GetType_().IsSameObject(At("Company::Util::Tool")));
}

// "@" lets a keyword be a name: the name is the keyword, and a type written so is found.
TEST_F(ReverseEngineTest, AVerbatimIdentifierIsReadWithoutItsAt)
{
    // Names of nearly every kind are keywords here: namespaces, a class, a field, a constructor
    // and destructor, parameters, a method, a property, an event and an enumeration literal.
    Run({ { "Keywords.cs",
        "namespace @internal.@event { public enum Kind { @default, Other } "
        "public class @object { public int @base; public @object(int @params) { } ~@object() { } "
        "public void @lock(ref @object @checked, @internal.@event.Kind kind) { } "
        "public int @value { get; set; } public event System.EventHandler @fixed; } }" } });
    EXPECT_EQ(Messages, std::vector<std::string>());
    const MC::UMLClassifier object = Classifier("internal::event::object");
    ASSERT_TRUE(object);
    EXPECT_TRUE(Attribute(object, "base"));
    for (const char* name : { "object", "lock", "value", "fixed" })
        EXPECT_TRUE(Operation(object, name)) << name;
    // The constructor is declared before the destructor and is the first operation named "object",
    // so its parameter is the one read.
    EXPECT_EQ(Operation(object, "object").GetParameterAt(0).GetName(), "params");
    const MC::UMLOperation locked = Operation(object, "lock");
    ASSERT_TRUE(locked);
    EXPECT_EQ(locked.GetParameterAt(0).GetName(), "checked");
    // "@object" must lead to the class declared here and not to the built-in type "object". The
    // next check does the same for a name qualified with verbatim parts.
    EXPECT_TRUE(locked.GetParameterAt(0).GetType_().IsSameObject(object));
    EXPECT_TRUE(locked.GetParameterAt(1).GetType_().IsSameObject(At("internal::event::Kind")));
    const auto kind = Classifier("internal::event::Kind").As<MC::UMLEnumeration>();
    ASSERT_TRUE(kind);
    EXPECT_EQ(kind.GetLiteralAt(0).GetName(), "default");
}

TEST_F(ReverseEngineTest, ATypeNameIsFoundFromWhereItIsUsedWhicheverPlaceAskedFirst)
{
    // "Item" names four things; each use must find the one nearest to it, in whatever order
    // the places are visited.
    Run({ { "Lib.cs", "namespace Lib { public class Item { } public class Box { public Item Content; } }" },
        { "App.cs",
            "namespace App { public class Item { } "
            "public class Holder { public Item First; public Item Make(Item seed) { return seed; } "
            "public class Item { } } "
            "public class Other { public Item Second; public Missing Third; } "
            "namespace Deep { public class Leaf { public Item Fourth; } } }" },
        { "Client.cs", "namespace Client { using Lib; public class User { public Item Fifth; } }" } });
    EXPECT_EQ(Messages, std::vector<std::string>());
    // Gives three results that cannot be confused: the full path of a linked type, the plain text
    // of one that was not found, and "(none)" when the attribute itself is missing.
    const auto typeOf = [this](std::string_view owner, std::string_view attribute) {
        const MC::UMLAttribute found = Attribute(Classifier(owner), attribute);
        return found ? (found.GetType_() ? found.GetType_().GetPathname() : found.GetTypeExpression())
                     : std::string("(none)");
    };
    EXPECT_EQ(typeOf("Lib::Box", "Content"), "::Target::Lib::Item");
    // The nested Item is declared after the field that uses it and still hides App::Item.
    EXPECT_EQ(typeOf("App::Holder", "First"), "::Target::App::Holder::Item");
    // Other lies outside Holder, so the answer found for Holder must not be used again for it,
    // although both ask for "Item" in the same namespace.
    EXPECT_EQ(typeOf("App::Other", "Second"), "::Target::App::Item");
    // A type that is found nowhere keeps its written name and causes no message.
    EXPECT_EQ(typeOf("App::Other", "Third"), "Missing");
    // Deep has no Item, so the search goes outward to App; Fifth below finds its type through the
    // using instead.
    EXPECT_EQ(typeOf("App::Deep::Leaf", "Fourth"), "::Target::App::Item");
    EXPECT_EQ(typeOf("Client::User", "Fifth"), "::Target::Lib::Item");

    const MC::UMLOperation make = Operation(Classifier("App::Holder"), "Make");
    ASSERT_TRUE(make);
    std::vector<std::string> parameters;
    for (const MC::UMLParameter& p : make.Parameters())
        parameters.push_back(p.GetName() + ":" + (p.GetType_() ? p.GetType_().GetPathname() : "?"));
    // The three colons are the separator followed by the "::" that begins a full path.
    EXPECT_EQ(parameters,
        (std::vector<std::string> {
            "seed:::Target::App::Holder::Item", "return:::Target::App::Holder::Item" }));
}

TEST_F(ReverseEngineTest, FieldsOfModelTypesBecomeAssociationsOwnedWhereTheProgramAllows)
{
    dellaq::TCSharpReverseOptions options;
    options.FieldAsAssociation = true;
    Run({ { "Node.cs",
            "namespace N { public class Node { public Node next; int count; public Item[] items; } "
            "public class Item { } }" } },
        options);
    const MC::UMLClassifier node = Classifier("N::Node");
    ASSERT_TRUE(node);
    EXPECT_EQ(Attribute(node, "count").GetTypeExpression(), "int");
    // The field must be replaced by the association, not kept beside it. "count" stays an
    // attribute because int is no classifier of the model.
    EXPECT_FALSE(Attribute(node, "next"));
    std::map<std::string, std::string> ends;
    // "next" joins Node to itself, so both its ends belong to Node. Keying the map by the name of
    // the far end makes it harmless to meet the same association twice.
    for (const MC::UMLAssociationEnd& end : node.Associations()) {
        const MC::UMLAssociation association = end.GetAssociation();
        const MC::UMLAssociationEnd far = association.GetConnectionAt(1);
        // Multiplicity, participant and owner in one text: "*|Item|N" is an array of Item owned by
        // package N. A single reference has an empty multiplicity, hence "|Node|N".
        ends[far.GetName()] = far.GetMultiplicity() + "|" + far.GetParticipant().GetName() + "|"
            + association.GetNamespace().GetName();
        EXPECT_FALSE(association.GetConnectionAt(0).GetIsNavigable());
    }
    // The program lets no classifier own an association: the nearest package owns it.
    EXPECT_FALSE(node.CanContainKind("UMLAssociation"));
    const std::string owner = "N";
    EXPECT_EQ(ends["next"], "|Node|" + owner);
    EXPECT_EQ(ends["items"], "*|Item|" + owner);
}

TEST_F(ReverseEngineTest, TheMemberFilterKeepsOnlyTheChosenAccessibilities)
{
    dellaq::TCSharpReverseOptions options;
    // Public members are all that is left. E is "protected internal" and has both its halves
    // switched off, so this does not show what one of them alone would do.
    options.CreateInternalMember = options.CreateProtectedMember = options.CreatePrivateMember = false;
    Run({ { "C.cs",
            "public class C { public void A() { } protected void B() { } internal void D() { } "
            "protected internal void E() { } void F() { } class Nested { } public enum E2 { X } }" } },
        options);
    const MC::UMLClassifier c = Classifier("C");
    std::vector<std::string> names;
    for (const MC::UMLOperation& o : c.Operations())
        names.push_back(o.GetName());
    EXPECT_EQ(names, std::vector<std::string> { "A" });
    // Nested has no modifier, which makes a nested type private, so the filter applies to types as
    // well as to members.
    EXPECT_FALSE(At("C::Nested"));
    // Literals have no accessibility of their own, so the filter must not remove X from the public
    // enumeration.
    EXPECT_EQ(Classifier("C::E2").As<MC::UMLEnumeration>().GetLiteralCount(), 1);
}

TEST_F(ReverseEngineTest, CancellingWhileParsingTouchesNothing)
{
    CancelAtFile = 0;
    Run({ { "A.cs", "class A { }" }, { "B.cs", "class B { }" } });
    // The cancel comes with the first report, "0:0", but the file already taken up is read to its
    // end. B.cs is not taken up at all.
    EXPECT_EQ(States, (std::vector<std::string> { "0:0", "0:1", "0:2" }));
    EXPECT_EQ(Target.GetOwnedElementCount(), 0);
}

TEST_F(ReverseEngineTest, ANamespaceNamedLikeAClassGetsAPackageBesideIt)
{
    // The namespace cannot go into this class, so it needs a package under another name. The class
    // has to stay as it was, and the new name is reported in a message.
    Factory.CreateClass(Target).SetName("Geo");
    Run({ { "A.cs", "namespace Geo { public class Shape { } }" } });
    EXPECT_EQ(At("Geo").GetClassName(), "UMLClass");
    EXPECT_EQ(Classifier("Geo").GetOwnedElementCount(), 0);
    EXPECT_TRUE(At("Geo_1::Shape"));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find("\"Geo_1\""), std::string::npos);
}

// Sets up the engine by hand, because Run installs no element callback and executes at once.
TEST_F(ReverseEngineTest, CancellingDuringTheModelPhaseFinishesBothPassesAndDrawsNoDiagram)
{
    dellaq::TCSharpReverseOptions options;
    // Without this option no diagram would be expected anyway, and the zero counts at the end
    // would prove nothing.
    options.CreateOverview = true;
    Engine = std::make_unique<PRevEngine>();
    Engine->Application = App;
    Engine->TargetPackage = Target;
    Engine->Options = options;
    Engine->SourceFiles.push_back(
        Sources.Write("A.cs", "namespace N { class A : B { int x; } class B { } }").string());
    int created = 0;
    int linked = 0;
    // The flag tells the passes apart: true while elements are created, false while they are
    // linked.
    Engine->OnElementProgress = [&](const std::string&, int, bool made, int) {
        (made ? created : linked) += 1;
        // Cancels from the first element on, while the model is half made. Stopping there would
        // leave classes without their bases and fields without types, so both passes have to go
        // on.
        Engine->Cancel();
    };
    Engine->Execute();
    EXPECT_TRUE(Classifier("N::A"));
    // B is declared after A, so this link shows that the second pass did its work after the
    // cancel.
    EXPECT_EQ(Classifier("N::A").GetGeneralizationCount(), 1);
    EXPECT_EQ(Attribute(Classifier("N::A"), "x").GetTypeExpression(), "int");
    // Both bounds are above 1, which shows that each pass went on past its first report although a
    // cancel had already been asked for.
    EXPECT_GT(created, 3);
    EXPECT_GT(linked, 1);
    // Both places are checked because an overview may be drawn in the target package as well as in
    // a package below it.
    EXPECT_EQ(Target.GetOwnedDiagramCount(), 0);
    EXPECT_EQ(At("N").As<MC::UMLPackage>().GetOwnedDiagramCount(), 0);
}

} // namespace
