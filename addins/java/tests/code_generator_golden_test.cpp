// A model of every construct the Java code generator writes, generated in two styles: each file
// is compared with its golden file, and the whole set is compiled with javac when it is there.
#include "addins/java/tests/code_generator_fixture.h"

#include "addins/kit/testing/golden_file.h"
#include "automation/generated/client/uml_association.h"
#include "automation/generated/client/uml_association_end.h"
#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_enumeration.h"
#include "automation/generated/client/uml_enumeration_literal.h"
#include "automation/generated/client/uml_generalization.h"
#include "automation/generated/client/uml_realization.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <set>

namespace {

namespace MC = MORVANE::Client;
namespace fs = std::filesystem;

class CodeGeneratorGoldenTest : public CodeGeneratorTest {
protected:
    void SetUp() override
    {
        CodeGeneratorTest::SetUp();
        // BuildModel sets tagged values of the Java profile, so the profile is included ahead of
        // it.
        IncludeJavaProfile();
        BuildModel();
    }
    void TearDown() override
    {
        // The list holds handles to model elements, so it is emptied before the base class takes
        // the host down.
        Chosen.clear();
        CodeGeneratorTest::TearDown();
    }

    void Tag(const MC::ExtensibleModel& element, const char* set, const char* tag, bool value) const
    {
        element.SetTaggedValueAsBoolean("Java", set, tag, value);
    }
    // The count of array dimensions of a field, parameter or result. The field codes gets 1, which
    // fits its initial value { 1, 2 }: Java takes such an initializer for an array and refuses it
    // for a plain int.
    void Dimensions(const MC::ExtensibleModel& element, int count) const
    {
        element.SetTaggedValueAsInteger("Java", "JavaDimensions", "JavaDimensions", count);
    }
    // A constructor is modelled as an operation with its class's name and the stereotype "create".
    // The name is read when the operation is made, so the owner must have its final name by then.
    MC::UMLOperation Constructor(const MC::UMLClassifier& owner) const
    {
        MC::UMLOperation made = Operation(owner, owner.GetName());
        made.SetStereotype2("UMLStandard", "create");
        return made;
    }

    // Literals are created in the order of the list, which is what lets BuildModel reach LARGE of
    // Size as literal 1.
    MC::UMLEnumeration Enumeration(
        const MC::UMLNamespace& owner, const char* name, std::initializer_list<const char*> literals) const
    {
        const MC::UMLEnumeration made = Factory.CreateEnumeration(owner);
        made.SetName(name);
        for (const char* literal : literals)
            Factory.CreateEnumerationLiteral(made).SetName(literal);
        return made;
    }

    // Model: Main; com::shop with Named, Priced, Product, Book (nested Page, Visitor and the
    // enumeration Format), Author, Helper, Exact, the enumeration Size and Ranked, which it
    // realizes; util with Money; com::other with Thing.
    void BuildModel()
    {
        const MC::UMLPackage com = Package(Model, "com");
        const MC::UMLPackage shop = Package(com, "shop");
        const MC::UMLPackage other = Package(com, "other");
        const MC::UMLPackage util = Package(Model, "util");
        // Imports the whole package, so the classes of shop can use Money by its short name.
        Import(shop, util);

        const MC::UMLClass money = Class(util, "Money");
        money.SetDocumentation("An amount of money.");
        const MC::UMLAttribute cents = Attribute(money, "cents", "long");
        cents.SetVisibility(MORVANE::vkPrivate);
        cents.SetDocumentation("The amount in cents.");
        const MC::UMLClass thing = Class(other, "Thing");
        thing.SetIsLeaf(true);

        const MC::UMLInterface named = Interface(shop, "Named");
        named.SetDocumentation("Something with a name.");
        const MC::UMLAttribute prefix = Attribute(named, "PREFIX", "String");
        // The initial value is Java source text, so the quotes belong to it: the field starts as
        // the string n: and not as a bare word.
        prefix.SetInitialValue("\"n:\"");
        const MC::UMLOperation name = Operation(named, "name");
        // name is marked abstract and price below is not, so interface operations occur both ways.
        name.SetIsAbstract(true);
        Result(name, "String").SetDocumentation("the name");
        const MC::UMLInterface priced = Interface(shop, "Priced");
        Tag(priced, "JavaStrictfp", "JavaStrictfp", true);
        // The parent comes first and the child second: Priced extends Named. CreateRealization
        // takes its arguments the other way round, with the realizing class ahead of the
        // interface.
        Factory.CreateGeneralization(shop, named, priced);
        const MC::UMLOperation price = Operation(priced, "price");
        price.SetDocumentation("The price.");
        // The line feed inside the text gives a parameter description of two lines.
        Parameter(price, "currency", "String").SetDocumentation("the currency\nof the price");
        // The empty type name is followed by SetType_, which ties the type to the class Money
        // itself instead of to a text.
        Parameter(price, "at", "").SetType_(money);
        Result(price, "double").SetDocumentation("the price in that currency");

        const MC::UMLClass product = Class(shop, "Product");
        product.SetIsAbstract(true);
        product.SetDocumentation("What the shop sells.");
        Factory.CreateRealization(shop, product, priced);
        const MC::UMLAttribute title = Attribute(product, "title", "String");
        title.SetVisibility(MORVANE::vkProtected);
        const MC::UMLAttribute max = Attribute(product, "MAX", "int");
        max.SetOwnerScope(MORVANE::skClassifier);
        max.SetChangeability(MORVANE::ckFrozen);
        max.SetInitialValue("10");
        const MC::UMLAttribute codes = Attribute(product, "codes", "int");
        codes.SetVisibility(MORVANE::vkPrivate);
        codes.SetInitialValue("{ 1, 2 }");
        Dimensions(codes, 1);
        const MC::UMLAttribute cache = Attribute(product, "cache", "");
        cache.SetType_(money);
        // Java allows transient and volatile together on one field, so a single field covers both
        // modifiers.
        Tag(cache, "JavaField", "JavaTransient", true);
        Tag(cache, "JavaField", "JavaVolatile", true);
        const MC::UMLAttribute thingField = Attribute(product, "thing", "");
        // Thing lies in com::other, which nothing in this model imports. The generated field has
        // to name the type in a way that javac can still resolve without an import.
        thingField.SetType_(thing);
        thingField.SetVisibility(MORVANE::vkPackage);
        // Book is given no constructor, so Java supplies one that calls Product(). As the next
        // constructor takes a title, Java would not add an empty one to Product by itself, and
        // Book would not compile without this operation.
        Constructor(product);
        const MC::UMLOperation titled = Constructor(product);
        titled.SetDocumentation("A product with its title.");
        Parameter(titled, "title", "String").SetDocumentation("the title");
        const MC::UMLOperation weight = Operation(product, "weight");
        // Book extends Product and is not marked abstract, so Java demands a body for weight in
        // Book. Marking it here therefore affects the text of two files.
        weight.SetIsAbstract(true);
        Result(weight, "double");
        const MC::UMLOperation count = Operation(product, "count");
        count.SetOwnerScope(MORVANE::skClassifier);
        Result(count, "int");
        const MC::UMLOperation load = Operation(product, "load");
        load.SetConcurrency(MORVANE::cckGuarded);
        // The exception is given with its full name, so the file needs no import for it.
        load.SetTaggedValueAsString("Java", "JavaOperation", "JavaThrows", "java.io.IOException");
        const MC::UMLParameter path = Parameter(load, "path", "String");
        Tag(path, "JavaParameter", "JavaFinal", true);
        const MC::UMLOperation checksum = Operation(product, "checksum");
        Tag(checksum, "JavaOperation", "JavaNative", true);
        Result(checksum, "long");
        const MC::UMLOperation codesOf = Operation(product, "codesOf");
        codesOf.SetIsLeaf(true);
        Tag(codesOf, "JavaStrictfp", "JavaStrictfp", true);
        // Result returns the result parameter, so the dimension applies to what the operation
        // returns; rows below gets two dimensions as a parameter.
        Dimensions(Result(codesOf, "int"), 1);
        const MC::UMLParameter rows = Parameter(codesOf, "rows", "int");
        Dimensions(rows, 2);

        const MC::UMLClass author = Class(shop, "Author");
        Attribute(author, "fullName", "String").SetVisibility(MORVANE::vkPrivate);

        const MC::UMLClass book = Class(shop, "Book");
        book.SetDocumentation("A book.");
        Factory.CreateGeneralization(shop, product, book);
        // An import owned by the class, in addition to the one that the package shop has for the
        // whole of util.
        Import(book, money);
        const MC::UMLAttribute price2 = Attribute(book, "listPrice", "");
        price2.SetType_(money);
        const MC::UMLAssociation written = Factory.CreateAssociation(shop, book, author);
        // The ends follow the order of the arguments: end 0 is at Book, end 1 at Author. With end
        // 0 not navigable, the association leads from Book to its authors and not back.
        written.GetConnectionAt(0).SetIsNavigable(false);
        const MC::UMLAssociationEnd authors = written.GetConnectionAt(1);
        authors.SetName("authors");
        authors.SetVisibility(MORVANE::vkPrivate);
        authors.SetDocumentation("Who wrote it.");
        Dimensions(authors, 1);
        // The ends of this association get no name, unlike "authors" above. It is the case that
        // SetCreateUnnamedAssociationEnds in the tabs style is there for.
        const MC::UMLAssociation paid = Factory.CreateAssociation(shop, book, money);
        paid.GetConnectionAt(0).SetIsNavigable(false);
        const MC::UMLClass page = Class(book, "Page");
        Tag(page, "JavaClass", "JavaStatic", true);
        Attribute(page, "number", "int");
        const MC::UMLInterface visitor = Interface(book, "Visitor");
        Parameter(Operation(visitor, "visit"), "page", "").SetType_(page);

        const MC::UMLClass helper = Class(shop, "Helper");
        helper.SetVisibility(MORVANE::vkPackage);
        Operation(helper, "help").SetVisibility(MORVANE::vkPackage);
        const MC::UMLClass exact = Class(shop, "Exact");
        exact.SetIsLeaf(true);
        Tag(exact, "JavaStrictfp", "JavaStrictfp", true);

        const MC::UMLClass main = Class(Model, "Main");
        const MC::UMLAttribute bookField = Attribute(main, "book", "");
        bookField.SetType_(book);
        bookField.SetVisibility(MORVANE::vkPrivate);
        const MC::UMLOperation mainOp = Operation(main, "main");
        mainOp.SetOwnerScope(MORVANE::skClassifier);
        // One dimension turns the parameter into an array of String, as the entry point of a Java
        // program requires.
        Dimensions(Parameter(mainOp, "args", "String"), 1);

        // An enumeration with members, typing a field of another class, and a nested one
        // with literals only.
        const MC::UMLEnumeration size = Enumeration(shop, "Size", { "SMALL", "LARGE" });
        size.SetDocumentation("How big a product is.");
        size.GetLiteralAt(1).SetDocumentation("The large one.");
        Attribute(size, "code", "int").SetVisibility(MORVANE::vkPrivate);
        // A public constructor is one of the package in an enum; an abstract operation is
        // concrete there; a realized interface's operations get their stubs.
        Constructor(size);
        const MC::UMLOperation label = Operation(size, "label");
        label.SetIsAbstract(true);
        Result(label, "String");
        const MC::UMLInterface ranked = Interface(shop, "Ranked");
        Result(Operation(ranked, "rank"), "int");
        Factory.CreateRealization(shop, size, ranked);
        // Product was made long before Size, so this field is added here, once its type exists.
        const MC::UMLAttribute sized = Attribute(product, "size", "");
        sized.SetType_(size);
        Enumeration(book, "Format", { "HARDCOVER", "PAPERBACK" });
        // Format is looked up in Book because the handle returned by the line above was not kept.
        // The result is a classifier nested in the same outer class as Page.
        Attribute(page, "format", "").SetType_(book.FindByName("Format").As<MC::UMLClassifier>());

        // Page, Visitor and Format are left out because they are written inside Book's file; a
        // nested element in this list would get a file of its own as well. A new top-level element
        // must be added here to be generated.
        Chosen = { main, money, thing, named, priced, product, author, book, helper, exact, size, ranked };
    }

    // Generates every chosen element, compares each file with the golden one of `style`, and
    // compiles them all.
    void CheckStyle(const std::string& style)
    {
        // @e stands for the element and @p for the project title, while the doubled @ keeps the
        // letter as it is. For Main in the project Shop the line reads "// Main of Shop (@e)".
        Generator.SetHeaderComment("// @e of @p (@@e)\r\n");
        Project.SetTitle("Shop");
        std::vector<MC::UMLModelElement> elements(Chosen.begin(), Chosen.end());
        Generate(elements);
        // rfind with position 0 matches at the start alone, so an element whose name contains
        // "failed" does not trip the check.
        for (const std::string& event : Events)
            EXPECT_EQ(event.rfind("failed", 0), std::string::npos) << event;
        // Paths are kept relative and with forward slashes, so that they can be compared with the
        // golden set, which is gathered in the same way.
        std::set<std::string> generated;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Target.Path()))
            if (entry.is_regular_file())
                generated.insert(entry.path().lexically_relative(Target.Path()).generic_string());
        const fs::path goldenFolder = fs::path(MORVANE_TEST_DATA_DIR) / "golden" / style;
        std::set<std::string> golden;
        // Iterating over a missing folder would throw. With this check a style without golden
        // files gives an empty set, and the comparisons below report what is missing.
        if (fs::exists(goldenFolder))
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(goldenFolder))
                if (entry.is_regular_file())
                    golden.insert(entry.path().lexically_relative(goldenFolder).generic_string());
        for (const std::string& file : generated) {
            const std::string text = File(file);
            // Counts the places where a piece starts, moving on by one character, so overlapping
            // finds count too. For "a\r\nb\n" it finds two LF but one CR LF, and the unequal
            // counts reveal the bare line feed.
            const auto count = [&text](std::string_view piece) {
                size_t found = 0;
                for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
                    ++found;
                return found;
            };
            EXPECT_EQ(count("\n"), count("\r\n")) << file << ": every line ends in CR LF";
            EXPECT_EQ(count(" \r\n") + count("\t\r\n"), 0u) << file << ": no line ends in blanks";
            // Three line ends in a row mean two empty lines, since the first one ends the line
            // before them.
            EXPECT_EQ(count("\r\n\r\n\r\n"), 0u) << file << ": no two empty lines follow each other";
            const kit::TGoldenComparison comparison = kit::CompareWithGolden(text, goldenFolder / file);
            EXPECT_TRUE(comparison.Matches) << file << ": " << comparison.Message;
        }
        // The loop above walks the generated files and cannot notice a golden file that the run no
        // longer writes; comparing the sets does. It is left out when the golden files are being
        // updated, as the golden set was read before the comparisons.
        if (std::getenv("MORVANE_UPDATE_GOLDEN") == nullptr) {
            EXPECT_EQ(generated, golden);
        }
        Compile(generated);
    }

    // Passes the files to one javac call, because they refer to each other and could not be
    // compiled singly. Without javac on the PATH the test still passes, with a note on the output.
    void Compile(const std::set<std::string>& files) const
    {
        if (!kit::ToolOnPath("javac")) {
            std::cout << "javac is not on PATH: the generated files are not compiled\n";
            return;
        }
        // The class files go to a temporary folder of their own, which keeps them out of the
        // target folder.
        const TempDir classes;
        std::vector<std::string> argv { "javac", "-encoding", "UTF-8", "-d", classes.Path().string() };
        for (const std::string& file : files)
            argv.push_back((Target.Path() / file).string());
        const kit::TToolRun run = kit::RunTool(argv, Target.Path());
        ASSERT_TRUE(run.Started);
        EXPECT_EQ(run.ExitCode, 0) << run.Output;
        EXPECT_EQ(run.Output.find("error"), std::string::npos) << run.Output;
        // Java names the class file of a nested type after its outer one, with a $ between.
        // Finding Book$Page.class and Book$Format.class shows that both were really written inside
        // Book.
        for (const char* made : { "Book$Page.class", "Size.class", "Book$Format.class" })
            EXPECT_TRUE(fs::exists(classes.Path() / "com" / "shop" / made)) << made;
    }

    std::vector<MC::UMLClassifier> Chosen;
};

TEST_F(CodeGeneratorGoldenTest, SpacesBracesOnTheHeadLineAndJavaDoc)
{
    Generator.SetCreateJavaDoc(true);
    CheckStyle("spaces");
}

TEST_F(CodeGeneratorGoldenTest, TabsBracesOnTheirOwnLinesEmptyJavaDocAndUnnamedEnds)
{
    Generator.SetUseTabs(true);
    Generator.SetBraceOnNewLine(true);
    Generator.SetCreateJavaDoc(true);
    Generator.SetCreateEmptyJavaDoc(true);
    Generator.SetCreateUnnamedAssociationEnds(true);
    CheckStyle("tabs");
}

// Neither JavaDoc option is set, so this style rests on the generator's defaults. The narrower
// indent replaces the four blanks from SetUp.
TEST_F(CodeGeneratorGoldenTest, NoJavaDocAtAll)
{
    Generator.SetIndentWidth(2);
    CheckStyle("plain");
}

} // namespace
