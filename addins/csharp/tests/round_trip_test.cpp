/*
 * Turns UML models into C# sources and back, and checks what survives the trip. The first test
 * flattens the model before and after into sorted text lines through TModelLines and lists exactly
 * which lines are lost and which are added. The later tests begin with a small C# source or a
 * hand-built model, and mostly compare the generated files of two successive passes, since text
 * that repeats itself shows that reading lost nothing the generator needs. RoundTripTest supplies
 * the steps they chain: generate, read back, collect the files, compile. Compilation needs the mcs
 * tool on the path; without it only the text and model checks count.
 */
#include "addins/csharp/codegen/code_generator.h"
#include "addins/csharp/reverse/translate/rev_engine.h"
#include "addins/csharp/tests/construct_model.h"
#include "addins/csharp/tests/dellaq_host_fixture.h"

#include "addins/kit/testing/golden_file.h"
#include "automation/generated/client/uml_association.h"
#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_enumeration_literal.h"
#include "automation/generated/client/uml_generalization.h"
#include "automation/generated/client/uml_interface.h"
#include "automation/generated/client/uml_template_parameter.h"
#include "platform/files/file_io.h"
#include "platform/testing/temp_dir.h"

#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace {

namespace MC = MORVANE::Client;
namespace fs = std::filesystem;

// What the reverse engineering is to give back of a model: classifiers by path with their kind
// and visibility, their features with types and visibilities, and the relationships between
// them, one line each.
class TModelLines {
public:
    // The "::" appended to the root's path makes the prefix end at a whole name, so a sibling
    // whose name merely begins like the root's is not cut. The walk runs in the constructor body,
    // when both members are already initialized, and Lines is complete once the object exists.
    explicit TModelLines(const MC::UMLPackage& root)
        : FRoot(root.GetPathname() + "::")
    {
        Walk(root);
    }
    // A set, so that the order in which elements are owned does not matter and equal lines count
    // once. Two elements that give the same line cannot be told apart here.
    std::set<std::string> Lines;

private:
    // Makes paths independent of the model's own name, without which a model and its copy under
    // another name would share no line. With the root "::Back", "::Back::Geo::Circle" becomes
    // "Geo::Circle". The root itself has no trailing "::" and keeps its full path, which is why
    // its imports appear as "import ::Back -> Geo".
    std::string PathOf(const MC::UMLModelElement& e) const
    {
        std::string path = e.GetPathname();
        return path.starts_with(FRoot) ? path.substr(FRoot.size()) : path;
    }
    // A type bound to a classifier gives the classifier's name, otherwise the written expression
    // is taken. Only the simple name is used, so a bound type and an unbound one spelled alike
    // compare equal, and so do types of one name in different namespaces.
    static std::string TypeOf(const MC::UMLClassifier& type, const std::string& expression)
    {
        return type ? type.GetName() : expression;
    }
    void Imports(const MC::UMLModelElement& e)
    {
        // Only dependencies with the "import" stereotype count; realizations are also client
        // dependencies and get their own line in Classifier.
        for (const MC::UMLDependency& d : e.ClientDependencies())
            if (d.GetStereotypeName() == "import")
                Lines.insert("import " + PathOf(e) + " -> " + PathOf(d.GetSupplier()));
    }
    // Recurses through packages and through classifiers, so nested types are covered as well. A
    // classifier is handed to Classifier for its own lines and then to Walk for what it owns; both
    // report its imports, and the set merges the repeats.
    void Walk(const MC::UMLNamespace& ns)
    {
        Imports(ns);
        for (const MC::UMLModelElement& e : ns.OwnedElements()) {
            const std::string kind = e.GetClassName();
            // Packages are matched by kind, which takes in types derived from UMLPackage, while
            // classifiers are matched by their exact class name. Elements of other classes give no
            // line of their own.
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
        // Gives lines such as "UMLClass Geo::HandlerType 0 «CSharpDelegate»". The visibility is
        // the number of the enumerator, and the guillemets stay, empty, when there is no
        // stereotype, so a lost stereotype changes the line.
        Lines.insert(c.GetClassName() + " " + path + " " + std::to_string(c.GetVisibility())
            + (c.GetIsAbstract() ? " abstract" : "") + (c.GetIsLeaf() ? " leaf" : "") + " «"
            + c.GetStereotypeName() + "»");
        // The cast yields an object that tests false for anything but an enumeration, so other
        // classifiers skip the literals.
        if (const auto enumeration = c.As<MC::UMLEnumeration>())
            for (const MC::UMLEnumerationLiteral& l : enumeration.Literals())
                Lines.insert("literal " + path + "." + l.GetName());
        // The text has the same shape as the one for association ends below. A field held as an
        // attribute in one model and as an association in the other therefore still compares
        // equal, which the first test relies on when it reads with FieldAsAssociation.
        for (const MC::UMLAttribute& a : c.Attributes())
            Lines.insert("field " + path + "." + a.GetName() + ":"
                + TypeOf(a.GetType_(), a.GetTypeExpression()) + " " + std::to_string(a.GetVisibility())
                + (a.GetOwnerScope() == MORVANE::skClassifier ? " static" : ""));
        // Takes an association only from its end 0, and only if the opposite end is navigable.
        // Without the first condition, an association of a class with itself would be reported
        // from both of its ends. One that can be navigated only from end 1 to end 0 gives no line
        // at all.
        for (const MC::UMLAssociationEnd& near : c.Associations()) {
            const MC::UMLAssociation association = near.GetAssociation();
            const MC::UMLAssociationEnd far = association.GetConnectionAt(1);
            if (!association.GetConnectionAt(0).IsSameObject(near) || !far.GetIsNavigable())
                continue;
            Lines.insert("field " + path + "." + far.GetName() + ":" + far.GetParticipant().GetName() + " "
                + std::to_string(far.GetVisibility()));
        }
        // Builds "operation path.name(parameters):result visibility", followed by the flags and
        // the stereotype. For example, a Scale with one double parameter gives
        // "Scale(factor:double:0,)", where 0 is the direction and the comma follows the last
        // parameter too. Parameter types are part of the line, so overloads stay separate.
        for (const MC::UMLOperation& o : c.Operations()) {
            std::string line = "operation " + path + "." + o.GetName() + "(";
            std::string result;
            for (const MC::UMLParameter& p : o.Parameters()) {
                // The return value is a parameter with its own direction kind. It is held back in
                // result and appended after the closing parenthesis, so its position among the
                // parameters does not affect the line.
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
        // A realization is found among the client dependencies by its class name, not by a
        // stereotype as the imports are.
        for (const MC::UMLDependency& d : c.ClientDependencies())
            if (d.GetClassName() == "UMLRealization")
                Lines.insert("realization " + path + " -> " + PathOf(d.GetSupplier()));
    }
    std::string FRoot;
};

// Holds the steps the tests combine. GenerateAll and ReverseAll are each other's counterpart: the
// folder one fills is what the other reads, and running them twice gives the two sets of files
// that the tests compare.
class RoundTripTest : public DellaqHostTest {
protected:
    // The generator over every package, class and interface below `root`, a file each, into
    // `folder`: what it logged before its end, and the files it wrote by their paths there.
    std::vector<std::string> GenerateAll(const MC::UMLPackage& root, const fs::path& folder)
    {
        dellaq::PCodeGenerator generator;
        generator.SetApplication(App);
        dellaq::TCSharpCodeGenOptions options;
        options.OneFilePerElement = true;
        generator.SetOptions(options);
        generator.SetTargetDirectory(folder.string());
        generator.SetRootPackage(root);
        // A std::function rather than a plain lambda, because the body has to call itself by name.
        // It descends into packages only, so a type nested in a class is not added on its own, and
        // enumerations are not added either.
        std::function<void(const MC::UMLNamespace&)> collect = [&](const MC::UMLNamespace& ns) {
            for (const MC::UMLModelElement& e : ns.OwnedElements())
                if (e.IsKindOf("UMLPackage") || e.IsKindOf("UMLClass") || e.IsKindOf("UMLInterface")) {
                    generator.AddElement(e);
                    if (e.IsKindOf("UMLPackage"))
                        collect(e.As<MC::UMLNamespace>());
                }
        };
        collect(root);
        std::vector<std::string> logged;
        // The handler has to be in place before Generate runs, or nothing is collected.
        generator.OnLog = [&](dellaq::PCodeGenerator&, const std::string& text) { logged.push_back(text); };
        generator.Generate();
        // Drops the closing message, so that an empty result means nothing was reported before it.
        // The check for emptiness is needed because pop_back on an empty vector is undefined.
        if (!logged.empty())
            logged.pop_back();
        return logged;
    }
    // The .cs files below `folder` read back into a new model `name`.
    MC::UMLModel ReverseAll(const fs::path& folder, const char* name)
    {
        // A new model for each reading keeps the names read now from meeting those of an earlier
        // pass. Within one namespace a repeated name is renamed with a suffix, which would change
        // the text generated next.
        const MC::UMLModel target = Factory.CreateModel(Project);
        target.SetName(name);
        dellaq::PRevEngine engine;
        engine.Application = App;
        engine.TargetPackage = target;
        // Files returns a map ordered by path, so the engine gets the sources in the same order on
        // any file system. That order matters where names repeat, because it decides which type
        // keeps its name. Only the paths are used here; the engine is given file names, not the
        // text.
        for (const auto& [path, text] : Files(folder))
            engine.SourceFiles.push_back((folder / path).string());
        engine.Execute();
        return target;
    }
    // Keys are relative to the folder and use forward slashes on any platform, as in
    // "Shop/Item.cs". This makes the maps of two different temporary folders directly comparable,
    // by file names and contents at once.
    static std::map<std::string, std::string> Files(const fs::path& folder)
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.path().extension() == ".cs")
                files[fs::relative(entry.path(), folder).generic_string()] = ReadFileBytes(entry.path());
        return files;
    }
    // mcs over the files below `folder`: its output when they do not compile (empty without mcs).
    static std::string CompileErrors(const fs::path& folder)
    {
        if (!kit::ToolOnPath("mcs"))
            return {};
        // The library goes to a folder of its own, so that compiling leaves the folder under test
        // unchanged.
        TempDir output;
        std::vector<std::string> command { "mcs", "-target:library", "-nologo",
            "-out:" + (output.Path() / "Probe.dll").string() };
        for (const auto& [path, text] : Files(folder))
            command.push_back((folder / path).string());
        const kit::TToolRun run = kit::RunTool(command);
        // The exit code decides, not the output: warnings from a successful compilation are
        // dropped and the result is empty.
        return run.ExitCode == 0 ? std::string() : run.Output;
    }
};

// The lines of a that b lacks, in the order of the set. The lists they are compared with must
// therefore be written in ascending byte order: capitals precede small letters, so "UMLClass"
// stands before "field", and "Circle.+" before "Circle.double".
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
    // Unlike GenerateAll, this takes enumerations too, as the construct model's literals have to
    // come back. The elements are gathered first and handed to the generator afterwards. Types
    // nested in a classifier are not listed separately, since the recursion follows packages only.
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
    // Fields may come back as associations rather than attributes. The comparison is not disturbed
    // by this, because TModelLines writes both in one form.
    engine.Options.FieldAsAssociation = true;
    for (const auto& entry : fs::recursive_directory_iterator(sources.Path()))
        if (entry.path().extension() == ".cs")
            engine.SourceFiles.push_back(entry.path().string());
    // A directory iterator gives entries in no specified order. Sorting fixes the order in which
    // the files are read, and so the outcome wherever it depends on that order.
    std::sort(engine.SourceFiles.begin(), engine.SourceFiles.end());
    std::vector<std::string> messages;
    engine.OnMessage = [&](const std::string& text) { messages.push_back(text); };
    engine.Execute();
    // Reading the generator's own output must not produce a single message; comparing with an
    // empty vector prints the texts if it does.
    EXPECT_EQ(messages, std::vector<std::string>());

    // The two models have different names, Model and Back, and are compared by paths relative to
    // each.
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
        "operation Geo::Canvas::PainterType.Painter(target:Canvas:0,) 0 «»",
        // Operators are written static.
        "operation Geo::Circle.+(a:Circle:0,b:Circle:0,):Circle 0 «CSharpOperator»",
        "operation Geo::Circle.double(c:Circle:0,) 0 «CSharpOperator»",
        "operation Geo::Circle.int(c:Circle:0,) 0 «CSharpOperator»",
        "operation Geo::HandlerType.ShapeHandler(sender:object:0,) 0 «»",
        // Interface members carry no modifiers.
        "operation Geo::IShape.Scale(factor:double:0,) 0 abstract «»",
        // A destructor is private.
        "operation Geo::Shape.Shape() 0 «destroy»",
        // A constructor and a destructor carry the name of their class.
        "operation Probe::B::OrderEvaluatorTests_1.OrderEvaluatorTests() 0 «destroy»",
        "operation Probe::B::OrderEvaluatorTests_1.OrderEvaluatorTests(order:Order:0,) 0 «create»",
    };
    // An element that changed in one detail appears in both lists, once as it was and once as it
    // is. The field key of Geo::Shape, for instance, is lost with visibility 3 and added with 0,
    // and the destructor of Shape goes from 0 to 2. An entry without a counterpart, such as
    // Circle.Render, is something the model did not state itself. The entries must stay in the
    // sorted order that Minus produces.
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
        "operation Geo::Canvas::Painter.Painter(target:Canvas:0,) 0 «»",
        "operation Geo::Circle.+(a:Circle:0,b:Circle:0,):Circle 0 static «CSharpOperator»",
        // The generator writes the members a class inherits abstract as overrides (those of its
        // interfaces, explicit members, read back as the realization).
        "operation Geo::Circle.Render() 0 «»",
        "operation Geo::Circle.Sides():int 0 «CSharpProperty»",
        "operation Geo::Circle.double(c:Circle:0,) 0 static «CSharpOperator»",
        "operation Geo::Circle.int(c:Circle:0,) 0 static «CSharpOperator»",
        "operation Geo::IShape.Scale(factor:double:0,) 0 «»",
        "operation Geo::Shape.Shape() 2 «destroy»",
        "operation Geo::ShapeHandler.ShapeHandler(sender:object:0,) 0 «»",
        "operation Probe::B::Car.Inspect(part:Part:0,) 0 «»",
        "operation Probe::B::OrderEvaluatorTests_1.OrderEvaluatorTests_1() 2 «destroy»",
        "operation Probe::B::OrderEvaluatorTests_1.OrderEvaluatorTests_1(order:Order:0,) 0 «create»",
        "operation Probe::C::Truck.Inspect(part:Part:0,) 0 «»",
    };
    // Both directions are needed: the first finds what disappeared, the second what appeared. The
    // size checked at the end keeps the result from passing on a smaller model, as 18 of the 144
    // lines are listed as lost and the remaining 126 must have come back unchanged. With the 21
    // added lines the model read back has 147.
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
    // The same text is written to two files, so the second declares a class whose name is already
    // taken in Shop. It has a constructor, a destructor and an ordinary method, to show that only
    // the first two follow the class's name.
    const char* const text = "namespace Shop { public class OrderEvaluatorTests { "
                             "public OrderEvaluatorTests(int id) { } ~OrderEvaluatorTests() { } "
                             "public void Check() { } } }";
    const MC::UMLModel target = Factory.CreateModel(Project);
    target.SetName("Back");
    dellaq::PRevEngine engine;
    engine.Application = App;
    engine.TargetPackage = target;
    // The files are listed by hand to fix the order. First.cs claims the plain name, and the class
    // of Second.cs becomes OrderEvaluatorTests_1.
    engine.SourceFiles
        = { sources.Write("First.cs", text).string(), sources.Write("Second.cs", text).string() };
    engine.Execute();
    const MC::Model renamed = target.FindByRelativePathname("Shop::OrderEvaluatorTests_1");
    // An assertion that ends the test, because the operations of the found element are read next.
    ASSERT_TRUE(renamed);
    std::vector<std::string> names;
    for (const MC::UMLOperation& operation : renamed.As<MC::UMLClassifier>().Operations())
        names.push_back(operation.GetName());
    // The model keeps the names as read, without the new suffix, and the destructor's without its
    // tilde. The correct names in the text below must therefore come from the generator, not from
    // the model.
    EXPECT_EQ(names, (std::vector<std::string> { "OrderEvaluatorTests", "OrderEvaluatorTests", "Check" }));

    for (const bool oneFile : { true, false }) {
        SCOPED_TRACE(oneFile);
        // A new folder for each layout; otherwise the compiler would get the files of both and
        // find the classes declared twice.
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
        // The package is added along with its elements, and the same selection serves both
        // layouts, so that only the option differs.
        for (const MC::UMLModelElement& element : shop.OwnedElements())
            generator.AddElement(element);
        generator.Generate();
        // With a file per element the class has its own file in its package's folder; otherwise
        // everything is in one file named after the root package, Back.
        const std::string written = ReadFileBytes(
            oneFile ? generated.Path() / "Shop" / "OrderEvaluatorTests_1.cs" : generated.Path() / "Back.cs");
        EXPECT_NE(written.find("public OrderEvaluatorTests_1(int id){"), std::string::npos) << written;
        EXPECT_NE(written.find("~OrderEvaluatorTests_1(){"), std::string::npos) << written;
        // Without the compiler the loop goes on to the next layout, so the text checks above still
        // run for both.
        if (!kit::ToolOnPath("mcs"))
            continue;
        std::vector<std::string> command { "mcs", "-target:library", "-nologo",
            "-out:" + (generated.Path() / "Shop.dll").string() };
        // The library is written into this same folder, so the filter on the extension keeps
        // anything but sources off the command line.
        for (const auto& entry : fs::recursive_directory_iterator(generated.Path()))
            if (entry.path().extension() == ".cs")
                command.push_back(entry.path().string());
        const kit::TToolRun run = kit::RunTool(command);
        EXPECT_EQ(run.ExitCode, 0) << run.Output << written;
    }
}

// What the generator writes reads back into a model that writes it again: an abstract class
// leaves its interface's operations to its subclasses as explicit members, which read back as
// the realization they belong to.
TEST_F(RoundTripTest, TheGeneratedCodeOfAnAbstractClassOfAnInterfaceIsWrittenAgainAsItWas)
{
    InstallProfiles(true);
    const kit::TModelMaker make(Factory);
    const MC::UMLPackage model = make.Package(Project, "First");
    const MC::UMLPackage shop = make.Package(model, "Shop");
    // The smallest model for the case: an interface with one operation that returns a value and
    // one that does not, an abstract class realizing it, and a class related to that one by
    // generalization.
    const MC::UMLInterface priced = make.Interface(shop, "IPriced");
    make.Result(make.Operation(priced, "Price"), "int");
    make.Operation(priced, "Show");
    const MC::UMLClass item = make.Class(shop, "Item");
    item.SetIsAbstract(true);
    make.Realize(shop, item, priced);
    make.Generalize(shop, item, make.Class(shop, "Book"));

    TempDir first, second;
    EXPECT_EQ(GenerateAll(model, first.Path()), std::vector<std::string>());
    // C# demands that even an abstract class account for the members of its interfaces, so Item
    // carries a member qualified with the interface's name. If the file were missing, the map's
    // operator[] would give an empty string and the search would fail the test.
    EXPECT_NE(Files(first.Path())["Shop/Item.cs"].find("int IPriced.Price(){"), std::string::npos);
    const MC::UMLModel back = ReverseAll(first.Path(), "Back");
    const auto readItem = back.FindByRelativePathname("Shop::Item").As<MC::UMLClassifier>();
    ASSERT_TRUE(readItem);
    // The explicit members must not become operations of Item. They are derived from the
    // realization, and held a second time as operations they would stand beside the ones the
    // generator adds by itself.
    EXPECT_EQ(readItem.GetOperationCount(), 0);
    EXPECT_EQ(GenerateAll(back, second.Path()), std::vector<std::string>());
    EXPECT_EQ(Files(second.Path()), Files(first.Path()));
    // Only the second output is compiled; being equal to the first, it speaks for both.
    EXPECT_EQ(CompileErrors(second.Path()), "");
}

// Generic types of one name and different numbers of type parameters are two classifiers, and
// a type named with type arguments is the one of as many; a generic method keeps its own type
// parameters. Read, generated, read back and generated again, no overloads are taken for one,
// the text stays and compiles.
TEST_F(RoundTripTest, GenericsOfDifferentAritiesStayApartThroughTheRoundTrip)
{
    InstallProfiles(true);
    TempDir sources, first, second;
    // Two pairs are meant to collide if type parameters are ignored. IQuery exists with one and
    // with two, and Log has the same parameter list with and without T. FirstOrDefault then refers
    // to both forms of IQuery, so each reference has to be resolved by its number of type
    // arguments.
    sources.Write("Queries.cs",
        "namespace Shop {\n"
        "    public class Order { }\n"
        "    public interface IQuery<T> { }\n"
        "    public interface IQuery<T, TResult> { }\n"
        "    public class Repository {\n"
        "        public Order FirstOrDefault(IQuery<Order> query) { return null; }\n"
        "        public TResult FirstOrDefault<TResult>(IQuery<Order, TResult> query)"
        " where TResult : class { return null; }\n"
        "        public void Log(int level) { }\n"
        "        public void Log<T>(int level) { }\n"
        "    }\n"
        "}\n");
    const MC::UMLModel read = ReverseAll(sources.Path(), "Read");
    EXPECT_EQ(GenerateAll(read, first.Path()), std::vector<std::string>());
    const std::string repository = Files(first.Path())["Shop/Repository.cs"];
    // The interface with two type parameters met a name already taken and became IQuery_1. Its
    // reference follows, IQuery<Order, TResult> turning into IQuery_1<Order, TResult>, while
    // IQuery<Order> stays as it was.
    for (const char* line : { "public Order FirstOrDefault(IQuery<Order> query){",
             "public TResult FirstOrDefault<TResult>(IQuery_1<Order, TResult> query) where "
             "TResult : class{",
             "public void Log(int level){", "public void Log<T>(int level){" })
        EXPECT_NE(repository.find(line), std::string::npos) << line << "\n" << repository;
    EXPECT_NE(Files(first.Path())["Shop/IQuery_1.cs"].find("public interface IQuery_1<T, TResult> {"),
        std::string::npos);
    EXPECT_EQ(CompileErrors(first.Path()), "");
    const MC::UMLModel back = ReverseAll(first.Path(), "Back");
    EXPECT_EQ(GenerateAll(back, second.Path()), std::vector<std::string>());
    // The renaming happens once. In the generated text the two interfaces already have different
    // names, so the second reading finds nothing to rename and the files can be equal.
    EXPECT_EQ(Files(second.Path()), Files(first.Path()));
}

// Generic types keep their type parameters, variances and constraints, and generic methods
// their constraints, where the code needs them: a generic interface, struct, class and
// delegate, bases named with type arguments (whose members the classes implement with those
// arguments), types named with them. Read, generated, compiled, read back and generated again,
// the text stays.
TEST_F(RoundTripTest, GenericTypesKeepTheirTypeParametersThroughTheRoundTrip)
{
    InstallProfiles(true);
    TempDir sources, first, second;
    // Store and Counter are deliberately empty: the members they need must be worked out from
    // their generic bases, with the type arguments put in place of the parameters. The comment
    // between two constraints must not end up in the generated clause.
    sources.Write("Generics.cs",
        "namespace Shop {\n"
        "    public interface IEntity<TKey> where TKey : System.IEquatable<TKey> { TKey Id { get; } }\n"
        "    public interface IRepository<TEntity, in TKey>\n"
        "        where TEntity : class, IEntity<TKey> // kept without this comment\n"
        "        where TKey : System.IEquatable<TKey> {\n"
        "        TEntity Find(TKey id);\n"
        "        void Add(TEntity entity);\n"
        "        T Get<T>() where T : TEntity;\n"
        "    }\n"
        "    public class Customer : IEntity<System.Guid> {\n"
        "        public System.Guid Id { get { return System.Guid.Empty; } }\n"
        "    }\n"
        "    public class Store<TEntity> : IRepository<TEntity, System.Guid> where TEntity : class, "
        "IEntity<System.Guid> { }\n"
        "    public struct Cell<T> where T : struct { public T? Value; }\n"
        "    public abstract class Maker<T> { public abstract T Make(); }\n"
        "    public class Counter : Maker<int> { }\n"
        "    public delegate TResult Converter<in T, out TResult>(T input) where T : class;\n"
        "    public class Node<T> {\n"
        "        public Node<T> Next;\n"
        "        public Converter<string, T> Show;\n"
        "        public U Map<U>() where U : class { return null; }\n"
        "        public V? Find<V>(int key) where V : struct { return null; }\n"
        "    }\n"
        "}\n");
    const MC::UMLModel read = ReverseAll(sources.Path(), "Read");
    // A class holds its type parameters as template parameters, an interface in a tag.
    const auto converter = read.FindByRelativePathname("Shop::Converter").As<MC::UMLClass>();
    ASSERT_TRUE(converter);
    std::vector<std::string> parameters;
    // The variance is held in the parameter's type and the name apart from it, so "in T" is joined
    // from "in" and "T".
    for (const MC::UMLTemplateParameter& parameter : converter.TemplateParameters())
        parameters.push_back(parameter.GetParameterType() + " " + parameter.GetName());
    EXPECT_EQ(parameters, (std::vector<std::string> { "in T", "out TResult" }));
    // An interface holds the whole list as one string, variance included, separated by commas.
    EXPECT_EQ(read.FindByRelativePathname("Shop::IRepository")
                  .As<MC::UMLInterface>()
                  .GetTaggedValueAsString("CSharp", "CSharpInterface", "CSharpTypeParameters"),
        "TEntity, in TKey");
    EXPECT_EQ(GenerateAll(read, first.Path()), std::vector<std::string>());
    // Copied into a map that is not const, because the lookups below use operator[].
    std::map<std::string, std::string> written = Files(first.Path());
    // Fragments expected in the files. Find(TKey id) of IRepository becomes Find(System.Guid id)
    // in Store, since Store passes System.Guid for TKey, and Make in Counter returns int in place
    // of T. Get<T> is written in Store without its constraint, because in C# an explicit
    // implementation inherits the constraints of the interface's method.
    const struct {
        const char* File;
        const char* Line;
    } lines[] = {
        { "Shop/IEntity.cs", "public interface IEntity<TKey> where TKey : System.IEquatable<TKey> {" },
        { "Shop/IRepository.cs",
            "public interface IRepository<TEntity, in TKey> where TEntity : class, IEntity<TKey> where TKey "
            ": "
            "System.IEquatable<TKey> {" },
        { "Shop/IRepository.cs", "T Get<T>() where T : TEntity;" },
        { "Shop/Customer.cs", "public class Customer : IEntity<System.Guid>{" },
        { "Shop/Store.cs",
            "public class Store<TEntity> : IRepository<TEntity, System.Guid> where TEntity : class, "
            "IEntity<System.Guid>{" },
        { "Shop/Store.cs", "TEntity IRepository<TEntity, System.Guid>.Find(System.Guid id){" },
        { "Shop/Store.cs", "T IRepository<TEntity, System.Guid>.Get<T>(){" },
        { "Shop/Cell.cs", "public struct Cell<T> where T : struct{" },
        { "Shop/Counter.cs", "public override int Make(){" },
        { "Shop/Converter.cs",
            "public delegate TResult Converter<in T, out TResult>(T input) where T : class;" },
        { "Shop/Node.cs", "public Node<T> Next ;" },
        { "Shop/Node.cs", "public Converter<string, T> Show ;" },
        { "Shop/Node.cs", "public U Map<U>() where U : class{" },
        { "Shop/Node.cs", "public V? Find<V>(int key) where V : struct{" },
    };
    // Looking up a file that was not generated inserts an empty entry. The search then fails here,
    // and the extra entry also makes the comparison of the maps at the end fail.
    for (const auto& line : lines)
        EXPECT_NE(written[line.File].find(line.Line), std::string::npos) << line.Line << "\n"
                                                                         << written[line.File];
    // Customer's own Id implements IEntity<System.Guid>'s.
    EXPECT_EQ(written["Shop/Customer.cs"].find("IEntity<System.Guid>.Id"), std::string::npos);
    EXPECT_EQ(CompileErrors(first.Path()), "");
    const MC::UMLModel back = ReverseAll(first.Path(), "Back");
    EXPECT_EQ(GenerateAll(back, second.Path()), std::vector<std::string>());
    EXPECT_EQ(Files(second.Path()), written);
}

// Indexers come back from reverse engineering as indexers, with their parameters: a class's,
// an interface's, two of one type told apart by their parameters, one implemented explicitly
// (which is written again from the realization), an abstract one and its override. Generated,
// compiled, read back and generated again, the text stays.
TEST_F(RoundTripTest, IndexersStayIndexersThroughTheRoundTrip)
{
    InstallProfiles(true);
    TempDir sources, first, second;
    // Grid implements two indexers that differ only in their parameters, both explicitly. Table
    // has two that differ in parameters and visibility. Mart overrides the abstract indexer of
    // Store itself, while Kiosk states nothing and has to be given an override by the generator.
    sources.Write("Indexers.cs",
        "namespace Shop {\n"
        "    public interface IBag { int this[int i] { get; set; } }\n"
        "    public interface IShelf { string this[string key] { get; } string this[int row, int column] { "
        "get; "
        "} }\n"
        "    public class Bag : IBag {\n"
        "        public int this[int i] { get { return i; } set { } }\n"
        "    }\n"
        "    public class Grid : IShelf {\n"
        "        string IShelf.this[string key] { get { return key; } }\n"
        "        string IShelf.this[int row, int column] { get { return \"\"; } }\n"
        "    }\n"
        "    public class Table {\n"
        "        public string this[int i] { get { return \"\"; } set { } }\n"
        "        protected string this[string name] { get { return name; } }\n"
        "    }\n"
        "    public abstract class Store { public abstract int this[int i] { get; } }\n"
        "    public class Mart : Store { public override int this[int i] { get { return i; } } }\n"
        "    public class Kiosk : Store { }\n"
        "}\n");
    const MC::UMLModel read = ReverseAll(sources.Path(), "Read");
    const auto table = read.FindByRelativePathname("Shop::Table").As<MC::UMLClassifier>();
    ASSERT_TRUE(table);
    std::vector<std::string> indexers;
    // Describes each indexer by name, stereotype and parameter names. The expected lines show that
    // an indexer is an operation named "this" whose index parameters come first and whose result
    // is a last parameter named "return". Two operations may share that name because their
    // parameters differ.
    for (const MC::UMLOperation& operation : table.Operations()) {
        std::string line = operation.GetName() + " «" + operation.GetStereotypeName() + "»";
        for (const MC::UMLParameter& parameter : operation.Parameters())
            line += " " + parameter.GetName();
        indexers.push_back(line);
    }
    EXPECT_EQ(indexers,
        (std::vector<std::string> { "this «CSharpIndexer» i return", "this «CSharpIndexer» name return" }));
    EXPECT_EQ(GenerateAll(read, first.Path()), std::vector<std::string>());
    std::map<std::string, std::string> written = Files(first.Path());
    // Tabs and line ends are part of the fragments. The leading tab shows that nothing precedes
    // the declaration, so "\tstring IShelf.this" also proves that the explicit indexer has no
    // access modifier, which C# forbids there. The longer fragments cover the accessors: IBag has
    // get and set, IShelf and Store only get.
    const struct {
        const char* File;
        const char* Line;
    } lines[] = {
        { "Shop/IBag.cs", "\t\tint this[int i]{\r\n\t\t\tget;\r\n\t\t\tset;\r\n\t\t}\r\n" },
        { "Shop/IShelf.cs", "\t\tstring this[string key]{\r\n\t\t\tget;\r\n\t\t}\r\n" },
        { "Shop/IShelf.cs", "\tstring this[int row, int column]{\r\n" },
        { "Shop/Bag.cs", "\tpublic int this[int i]{\r\n" },
        { "Shop/Grid.cs", "\tstring IShelf.this[string key]{\r\n" },
        { "Shop/Grid.cs", "\tstring IShelf.this[int row, int column]{\r\n" },
        { "Shop/Table.cs", "\tpublic string this[int i]{\r\n" },
        { "Shop/Table.cs", "\tprotected string this[string name]{\r\n" },
        { "Shop/Store.cs", "\t\tpublic abstract int this[int i]{\r\n\t\t\tget;\r\n\t\t}\r\n" },
        { "Shop/Mart.cs", "\tpublic override int this[int i]{\r\n" },
        { "Shop/Kiosk.cs", "\tpublic override int this[int i]{\r\n" },
    };
    for (const auto& line : lines)
        EXPECT_NE(written[line.File].find(line.Line), std::string::npos) << line.Line << "\n"
                                                                         << written[line.File];
    EXPECT_EQ(CompileErrors(first.Path()), "");
    const MC::UMLModel back = ReverseAll(first.Path(), "Back");
    // The second pass starts from generated text in which Kiosk's override is already written out.
    // An empty log and equal files show that it is not added again.
    EXPECT_EQ(GenerateAll(back, second.Path()), std::vector<std::string>());
    EXPECT_EQ(Files(second.Path()), written);
}

// What a class between implements stays there: read from source, a class below a sealed and
// below an unsealed override of an abstract operation, and one that names an interface again
// whose member its base implements, are generated without that member, compile, and come back
// the same.
TEST_F(RoundTripTest, AMemberAClassBetweenImplementsIsNotWrittenBelowItThroughTheRoundTrip)
{
    InstallProfiles(true);
    TempDir sources, first, second;
    // Three cases of a member settled in between. LoggingHandler seals Handle, so a further
    // override in FileHandler would not compile. TimedStep leaves Run open, so one in QuickStep
    // would compile but replace the inherited behavior. Runner names IJob, whose Start its base
    // Worker already provides as a public method.
    sources.Write("Handlers.cs",
        "namespace Shop {\n"
        "    public abstract class Handler { public abstract void Handle(); public abstract bool Can(); }\n"
        "    public abstract class LoggingHandler : Handler {\n"
        "        public sealed override void Handle() { Log(); }\n"
        "        public abstract void Log();\n"
        "    }\n"
        "    public class FileHandler : LoggingHandler {\n"
        "        public override bool Can() { return true; }\n"
        "        public override void Log() { }\n"
        "    }\n"
        "    public abstract class Step { public abstract int Run(); public abstract string Name { get; } }\n"
        "    public abstract class TimedStep : Step { public override int Run() { return 0; } }\n"
        "    public class QuickStep : TimedStep { public override string Name { get { return \"\"; } } }\n"
        "    public interface IJob { void Start(); }\n"
        "    public class Worker { public void Start() { } }\n"
        "    public class Runner : Worker, IJob { }\n"
        "}\n");
    const MC::UMLModel read = ReverseAll(sources.Path(), "Read");
    EXPECT_EQ(GenerateAll(read, first.Path()), std::vector<std::string>());
    std::map<std::string, std::string> written = Files(first.Path());
    // Fragments with whether they must appear. The forbidden ones are kept short, such as "void
    // Handle(" and "Start(", so that they match whatever modifiers or interface name stand before
    // them; the required ones carry their modifiers in full.
    const struct {
        const char* File;
        const char* Member;
        bool Written;
    } members[] = {
        { "Shop/LoggingHandler.cs", "\tpublic sealed override void Handle(){", true },
        { "Shop/FileHandler.cs", "void Handle(", false },
        { "Shop/FileHandler.cs", "\tpublic override bool Can(){", true },
        { "Shop/TimedStep.cs", "\tpublic override int Run(){", true },
        { "Shop/QuickStep.cs", "int Run(", false },
        { "Shop/QuickStep.cs", "\tpublic override string Name{", true },
        { "Shop/Runner.cs", "Start(", false },
    };
    // Compares whether the fragment was found with whether it should be. A missing file would
    // satisfy a forbidden fragment, but the lookup leaves an empty entry in the map, and the final
    // comparison with the second output then fails.
    for (const auto& member : members)
        EXPECT_EQ(written[member.File].find(member.Member) != std::string::npos, member.Written)
            << member.Member << "\n"
            << written[member.File];
    EXPECT_EQ(CompileErrors(first.Path()), "");
    const MC::UMLModel back = ReverseAll(first.Path(), "Back");
    EXPECT_EQ(GenerateAll(back, second.Path()), std::vector<std::string>());
    // Equal files mean the second reading finds the same members settled in between, and the
    // generator leaves them out again.
    EXPECT_EQ(Files(second.Path()), written);
}

} // namespace
