#include "addins/csharp/codegen/code_generator.h"
#include "addins/csharp/reverse/translate/rev_engine.h"
#include "addins/csharp/tests/construct_model.h"
#include "addins/csharp/tests/dellaq_host_fixture.h"

#include "addins/kit/testing/golden_file.h"
#include "automation/generated/client/uml_association.h"
#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_enumeration_literal.h"
#include "automation/generated/client/uml_generalization.h"
#include "platform/files/file_io.h"
#include "platform/testing/temp_dir.h"

#include <filesystem>
#include <set>

namespace {

namespace MC = MORVANE::Client;
namespace fs = std::filesystem;

// What the reverse engineering is to give back of a model: classifiers by path with their kind
// and visibility, their features with types and visibilities, and the relationships between
// them, one line each.
class TModelLines {
public:
    explicit TModelLines(const MC::UMLPackage& root)
        : FRoot(root.GetPathname() + "::")
    {
        Walk(root);
    }
    std::set<std::string> Lines;

private:
    std::string PathOf(const MC::UMLModelElement& e) const
    {
        std::string path = e.GetPathname();
        return path.starts_with(FRoot) ? path.substr(FRoot.size()) : path;
    }
    static std::string TypeOf(const MC::UMLClassifier& type, const std::string& expression)
    {
        return type ? type.GetName() : expression;
    }
    void Imports(const MC::UMLModelElement& e)
    {
        for (const MC::UMLDependency& d : e.ClientDependencies())
            if (d.GetStereotypeName() == "import")
                Lines.insert("import " + PathOf(e) + " -> " + PathOf(d.GetSupplier()));
    }
    void Walk(const MC::UMLNamespace& ns)
    {
        Imports(ns);
        for (const MC::UMLModelElement& e : ns.OwnedElements()) {
            const std::string kind = e.GetClassName();
            if (e.IsKindOf("UMLPackage")) {
                Lines.insert("package " + PathOf(e));
                Walk(e.As<MC::UMLNamespace>());
            } else if (kind == "UMLClass" || kind == "UMLInterface" || kind == "UMLEnumeration") {
                Classifier(e.As<MC::UMLClassifier>());
                Walk(e.As<MC::UMLNamespace>());
            }
        }
    }
    void Classifier(const MC::UMLClassifier& c)
    {
        const std::string path = PathOf(c);
        Imports(c);
        Lines.insert(c.GetClassName() + " " + path + " " + std::to_string(c.GetVisibility())
            + (c.GetIsAbstract() ? " abstract" : "") + (c.GetIsLeaf() ? " leaf" : "") + " «"
            + c.GetStereotypeName() + "»");
        if (const auto enumeration = c.As<MC::UMLEnumeration>())
            for (const MC::UMLEnumerationLiteral& l : enumeration.Literals())
                Lines.insert("literal " + path + "." + l.GetName());
        for (const MC::UMLAttribute& a : c.Attributes())
            Lines.insert("field " + path + "." + a.GetName() + ":"
                + TypeOf(a.GetType_(), a.GetTypeExpression()) + " " + std::to_string(a.GetVisibility())
                + (a.GetOwnerScope() == MORVANE::skClassifier ? " static" : ""));
        for (const MC::UMLAssociationEnd& near : c.Associations()) {
            const MC::UMLAssociation association = near.GetAssociation();
            const MC::UMLAssociationEnd far = association.GetConnectionAt(1);
            if (!association.GetConnectionAt(0).IsSameObject(near) || !far.GetIsNavigable())
                continue;
            Lines.insert("field " + path + "." + far.GetName() + ":" + far.GetParticipant().GetName() + " "
                + std::to_string(far.GetVisibility()));
        }
        for (const MC::UMLOperation& o : c.Operations()) {
            std::string line = "operation " + path + "." + o.GetName() + "(";
            std::string result;
            for (const MC::UMLParameter& p : o.Parameters()) {
                const std::string type = TypeOf(p.GetType_(), p.GetTypeExpression());
                // A void result and none are the same.
                if (p.GetDirectionKind() == MORVANE::pdkReturn)
                    result = type == "void" ? "" : type;
                else
                    line += p.GetName() + ":" + type + ":" + std::to_string(p.GetDirectionKind()) + ",";
            }
            Lines.insert(line + ")" + (result.empty() ? "" : ":" + result) + " "
                + std::to_string(o.GetVisibility()) + (o.GetIsAbstract() ? " abstract" : "")
                + (o.GetOwnerScope() == MORVANE::skClassifier ? " static" : "") + " «" + o.GetStereotypeName()
                + "»");
        }
        for (const MC::UMLGeneralization& g : c.Generalizations())
            Lines.insert("generalization " + path + " -> " + PathOf(g.GetParent()));
        for (const MC::UMLDependency& d : c.ClientDependencies())
            if (d.GetClassName() == "UMLRealization")
                Lines.insert("realization " + path + " -> " + PathOf(d.GetSupplier()));
    }
    std::string FRoot;
};

class RoundTripTest : public DellaqHostTest { };

std::vector<std::string> Minus(const std::set<std::string>& a, const std::set<std::string>& b)
{
    std::vector<std::string> result;
    for (const std::string& line : a)
        if (!b.contains(line))
            result.push_back(line);
    return result;
}

// The construct model written by the generator and read back into an empty package gives the
// same classifiers, features, types, visibilities and relationships; the differences are those
// the generated text itself carries (listed with their reasons).
TEST_F(RoundTripTest, GeneratedCodeReadsBackIntoTheSameModel)
{
    InstallProfiles(true);
    const kit::TModelMaker make(Factory);
    BuildConstructModel(make, Project);
    const auto model = Project.FindByName("Model").As<MC::UMLPackage>();

    TempDir sources;
    dellaq::PCodeGenerator generator;
    generator.SetApplication(App);
    dellaq::TCSharpCodeGenOptions options;
    options.OneFilePerElement = true;
    options.CreateCSharpDoc = true;
    generator.SetOptions(options);
    generator.SetTargetDirectory(sources.Path().string());
    generator.SetRootPackage(model);
    std::vector<MC::UMLModelElement> elements;
    std::function<void(const MC::UMLNamespace&)> collect = [&](const MC::UMLNamespace& ns) {
        for (const MC::UMLModelElement& e : ns.OwnedElements()) {
            const std::string kind = e.GetClassName();
            if (kind == "UMLClass" || kind == "UMLInterface" || kind == "UMLEnumeration")
                elements.push_back(e);
            else if (e.IsKindOf("UMLPackage")) {
                elements.push_back(e);
                collect(e.As<MC::UMLNamespace>());
            }
        }
    };
    collect(model);
    for (const MC::UMLModelElement& e : elements)
        generator.AddElement(e);
    generator.Generate();

    const MC::UMLModel target = Factory.CreateModel(Project);
    target.SetName("Back");
    dellaq::PRevEngine engine;
    engine.Application = App;
    engine.TargetPackage = target;
    engine.Options.FieldAsAssociation = true;
    for (const auto& entry : fs::recursive_directory_iterator(sources.Path()))
        if (entry.path().extension() == ".cs")
            engine.SourceFiles.push_back(entry.path().string());
    std::sort(engine.SourceFiles.begin(), engine.SourceFiles.end());
    std::vector<std::string> messages;
    engine.OnMessage = [&](const std::string& text) { messages.push_back(text); };
    engine.Execute();
    EXPECT_EQ(messages, std::vector<std::string>());

    const TModelLines before(model);
    const TModelLines after(target);
    // What the text cannot carry back, by cause.
    const std::vector<std::string> lost = {
        // A delegate is written under its operation's name.
        "UMLClass Geo::Canvas::PainterType 0 «CSharpDelegate»",
        "UMLClass Geo::HandlerType 0 «CSharpDelegate»",
        // An unnamed association end is not written (CREATE_EMPTY_ASSOC_END off).
        "field Geo::Canvas.:Point 2",
        "field Geo::Canvas.onShape:HandlerType 0",
        // "internal" keeps the factory's visibility, with the tag CSharpInternal.
        "field Geo::Shape.key:string 3",
        // A field without type is written as object.
        "field Geo::Shape.raw: 2",
        // Usings stand at the top of each file: they import into the target package.
        "import Geo -> Util",
        "import Geo::Sub -> Util",
        "import Geo::Sub::Box -> Geo",
        // Indexers come back as properties named "this".
        "operation Geo::Canvas.this(i:int:0,):Shape 0 «CSharpIndexer»",
        "operation Geo::Canvas::PainterType.Painter(target:Canvas:0,) 0 «»",
        // Operators are written static.
        "operation Geo::Circle.+(a:Circle:0,b:Circle:0,):Circle 0 «CSharpOperator»",
        "operation Geo::Circle.double(c:Circle:0,) 0 «CSharpOperator»",
        "operation Geo::Circle.int(c:Circle:0,) 0 «CSharpOperator»",
        "operation Geo::HandlerType.ShapeHandler(sender:object:0,) 0 «»",
        // Interface members carry no modifiers.
        "operation Geo::IShape.Scale(factor:double:0,) 0 abstract «»",
        "operation Geo::IShape.this(i:int:0,):int 0 «CSharpIndexer»",
        // A destructor is private.
        "operation Geo::Shape.Shape() 0 «destroy»",
        // A constructor and a destructor carry the name of their class.
        "operation Probe::B::OrderEvaluatorTests_1.OrderEvaluatorTests() 0 «destroy»",
        "operation Probe::B::OrderEvaluatorTests_1.OrderEvaluatorTests(order:Order:0,) 0 «create»",
    };
    const std::vector<std::string> added = {
        "UMLClass Geo::Canvas::Painter 0 «CSharpDelegate»",
        "UMLClass Geo::ShapeHandler 0 «CSharpDelegate»",
        "field Geo::Canvas.onShape:ShapeHandler 0",
        "field Geo::Shape.key:string 0",
        "field Geo::Shape.raw:object 2",
        // The end by which a part navigates back to its whole comes back as an association
        // of its own.
        "field Probe::A::Line.class:Order 0",
        "import ::Back -> Geo",
        "import ::Back -> Util",
        "operation Geo::Canvas.this(i:int:0,):Shape 0 «CSharpProperty»",
        "operation Geo::Canvas::Painter.Painter(target:Canvas:0,) 0 «»",
        "operation Geo::Circle.+(a:Circle:0,b:Circle:0,):Circle 0 static «CSharpOperator»",
        // The generator writes the members a class inherits abstract as overrides, and those of
        // its interfaces as explicit members.
        "operation Geo::Circle.Render() 0 «»",
        "operation Geo::Circle.Sides():int 0 «CSharpProperty»",
        "operation Geo::Circle.double(c:Circle:0,) 0 static «CSharpOperator»",
        "operation Geo::Circle.int(c:Circle:0,) 0 static «CSharpOperator»",
        "operation Geo::IShape.Scale(factor:double:0,) 0 «»",
        "operation Geo::IShape.this(i:int:0,):int 0 «CSharpProperty»",
        "operation Geo::Shape.IDrawable.Draw() 2 «»",
        "operation Geo::Shape.IShape.Area():double 2 «»",
        "operation Geo::Shape.IShape.Changed():System.EventHandler 2 «CSharpEvent»",
        "operation Geo::Shape.IShape.Corners():int 2 «CSharpProperty»",
        "operation Geo::Shape.IShape.Scale(factor:double:0,) 2 «»",
        "operation Geo::Shape.Shape() 2 «destroy»",
        "operation Geo::Shape.this(i:int:0,):int 2 «CSharpProperty»",
        "operation Geo::ShapeHandler.ShapeHandler(sender:object:0,) 0 «»",
        "operation Geo::Sub::Both.ISecond.Two():bool 2 «»",
        "operation Probe::B::Car.A.IDriveable.Drive(km:int:0,) 2 «»",
        "operation Probe::B::Car.A.IDriveable.Tank():Fuel 2 «»",
        "operation Probe::B::Car.Inspect(part:Part:0,) 0 «»",
        "operation Probe::B::OrderEvaluatorTests_1.OrderEvaluatorTests_1() 2 «destroy»",
        "operation Probe::B::OrderEvaluatorTests_1.OrderEvaluatorTests_1(order:Order:0,) 0 «create»",
        "operation Probe::C::Truck.Inspect(part:Part:0,) 0 «»",
    };
    EXPECT_EQ(Minus(before.Lines, after.Lines), lost);
    EXPECT_EQ(Minus(after.Lines, before.Lines), added);
    // Everything else came back: the relationships, the associations, the other features.
    EXPECT_EQ(before.Lines.size(), 144u);
}

// Reverse engineering renames a class that repeats a name in its namespace, and the
// constructor and destructor it read keep the name they had; written back, each carries its
// class's name and the files compile, in both layouts.
TEST_F(RoundTripTest, ARenamedClassIsWrittenBackWithItsConstructorUnderItsNewName)
{
    InstallProfiles(true);
    TempDir sources;
    const char* const text = "namespace Shop { public class OrderEvaluatorTests { "
                             "public OrderEvaluatorTests(int id) { } ~OrderEvaluatorTests() { } "
                             "public void Check() { } } }";
    const MC::UMLModel target = Factory.CreateModel(Project);
    target.SetName("Back");
    dellaq::PRevEngine engine;
    engine.Application = App;
    engine.TargetPackage = target;
    engine.SourceFiles
        = { sources.Write("First.cs", text).string(), sources.Write("Second.cs", text).string() };
    engine.Execute();
    const MC::Model renamed = target.FindByRelativePathname("Shop::OrderEvaluatorTests_1");
    ASSERT_TRUE(renamed);
    std::vector<std::string> names;
    for (const MC::UMLOperation& operation : renamed.As<MC::UMLClassifier>().Operations())
        names.push_back(operation.GetName());
    EXPECT_EQ(names, (std::vector<std::string> { "OrderEvaluatorTests", "OrderEvaluatorTests", "Check" }));

    for (const bool oneFile : { true, false }) {
        SCOPED_TRACE(oneFile);
        TempDir generated;
        dellaq::PCodeGenerator generator;
        generator.SetApplication(App);
        dellaq::TCSharpCodeGenOptions options;
        options.OneFilePerElement = oneFile;
        generator.SetOptions(options);
        generator.SetTargetDirectory(generated.Path().string());
        generator.SetRootPackage(target);
        const MC::UMLPackage shop = target.FindByRelativePathname("Shop").As<MC::UMLPackage>();
        generator.AddElement(shop);
        for (const MC::UMLModelElement& element : shop.OwnedElements())
            generator.AddElement(element);
        generator.Generate();
        const std::string written = ReadFileBytes(
            oneFile ? generated.Path() / "Shop" / "OrderEvaluatorTests_1.cs" : generated.Path() / "Back.cs");
        EXPECT_NE(written.find("public OrderEvaluatorTests_1(int id){"), std::string::npos) << written;
        EXPECT_NE(written.find("~OrderEvaluatorTests_1(){"), std::string::npos) << written;
        if (!kit::ToolOnPath("mcs"))
            continue;
        std::vector<std::string> command { "mcs", "-target:library", "-nologo",
            "-out:" + (generated.Path() / "Shop.dll").string() };
        for (const auto& entry : fs::recursive_directory_iterator(generated.Path()))
            if (entry.path().extension() == ".cs")
                command.push_back(entry.path().string());
        const kit::TToolRun run = kit::RunTool(command);
        EXPECT_EQ(run.ExitCode, 0) << run.Output << written;
    }
}

} // namespace
