// Java written by the code generator from a model, reverse-engineered into an empty package,
// gives the same elements, features, types, visibilities, documentation and relationships.
#include "addins/java/reverse/translate/java_reverse.h"
#include "addins/java/tests/code_generator_fixture.h"
#include "addins/kit/testing/golden_file.h"
#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_enumeration.h"
#include "automation/generated/client/uml_enumeration_literal.h"
#include "automation/generated/client/uml_generalization.h"
#include "automation/generated/client/uml_realization.h"

#include <functional>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace MC = MORVANE::Client;

// Blanks at the ends of lines and empty lines do not count: the comment's layout is the
// generator's.
std::string Doc(const std::string& text)
{
    // Splits at line feeds, trims each line and joins what is left with "|": "The amount\nin
    // cents." gives "The amount|in cents.". The carriage return of a CR LF ending goes with the
    // trimmed blanks, so both line endings compare equal.
    std::istringstream lines(text);
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        const size_t first = line.find_first_not_of(" \t\r");
        // A line of blanks alone has no first character to keep. Skipping it here also means the
        // search from the end below finds one.
        if (first == std::string::npos)
            continue;
        const size_t last = line.find_last_not_of(" \t\r");
        out += (out.empty() ? "" : "|") + line.substr(first, last - first + 1);
    }
    return out;
}

// Climbs from the element through its namespaces, putting each name in front, and stops before the
// root. Money in util gives "util::Money" whether the root is the built model or the package read
// back, which makes the two descriptions comparable. The root itself gives an empty path, and an
// element outside the root gives its path up to the topmost namespace.
std::string PathOf(const MC::UMLModelElement& element, const MC::UMLModelElement& root)
{
    std::string path;
    for (MC::UMLModelElement at = element; at && !at.IsSameObject(root); at = at.GetNamespace())
        path = at.GetName() + (path.empty() ? "" : "::") + path;
    return path;
}

// Holds the steps of a round trip: BuildModel fills Model, the inherited generator writes Java
// below the directory Target, ReadBack reverse-engineers those files into another package, and
// Describe turns either package into sorted lines that can be compared.
class RoundTripTest : public CodeGeneratorTest {
protected:
    // The number of dimensions is held apart from the type: the attribute codes keeps the type
    // "int" and gets the count 1.
    void Dims(const MC::ExtensibleModel& element, int count) const
    {
        element.SetTaggedValueAsInteger("Java", "JavaDimensions", "JavaDimensions", count);
    }
    // Only ever sets a flag to true; an element without the call keeps the tag unset, and Tags
    // then prints nothing for it.
    void Flag(const MC::ExtensibleModel& element, const char* set, const char* tag) const
    {
        element.SetTaggedValueAsBoolean("Java", set, tag, true);
    }

    // Asks every element for every flag, whatever its kind, so that a tag which lands on the wrong
    // kind of element also shows as a difference. The flags come in the fixed order of the table,
    // and unset ones leave no text, which keeps the lines written by hand in the tests short.
    std::string Tags(const MC::ExtensibleModel& element) const
    {
        std::string tags;
        const std::pair<const char*, const char*> flags[] = { { "JavaStrictfp", "JavaStrictfp" },
            { "JavaClass", "JavaStatic" }, { "JavaField", "JavaTransient" }, { "JavaField", "JavaVolatile" },
            { "JavaOperation", "JavaNative" }, { "JavaParameter", "JavaFinal" },
            { "JavaParameter", "JavaVarArgs" } };
        for (const auto& [set, tag] : flags)
            if (element.GetTaggedValueAsBoolean("Java", set, tag))
                tags += std::string(" ") + tag;
        // Zero prints nothing, so a plain type and an unset count read the same; the parameter
        // rows of codesOf gives " dims=2".
        if (const int dims = element.GetTaggedValueAsInteger("Java", "JavaDimensions", "JavaDimensions"))
            tags += " dims=" + std::to_string(dims);
        // The list of exceptions is compared as one text, so its order and separators have to come
        // back too.
        const std::string throws = element.GetTaggedValueAsString("Java", "JavaOperation", "JavaThrows");
        if (!throws.empty())
            tags += " throws=" + throws;
        return tags;
    }

    // A type that refers to a model element is written as "@" and its path, any other as its
    // expression. A reference to Money gives "@util::Money" and the bare text gives "Money", so a
    // reference that comes back as mere text is noticed.
    std::string TypeOf(
        const MC::UMLClassifier& type, const std::string& expression, const MC::UMLModelElement& root) const
    {
        return type ? "@" + PathOf(type, root) : expression;
    }

    // Every element below `package`, one line each, sorted.
    std::vector<std::string> Describe(const MC::UMLPackage& package) const
    {
        // Features and literals get lines of their own beside the elements' lines. Each carries
        // the path of its owner, so it can still be told apart after sorting.
        std::vector<std::string> lines;
        // A std::function because the lambda calls itself, which it could not do through a
        // variable declared auto.
        std::function<void(const MC::UMLModelElement&)> walk = [&](const MC::UMLModelElement& owner) {
            for (const MC::UMLModelElement& element : owner.As<MC::UMLNamespace>().OwnedElements()) {
                std::string line = element.GetClassName() + " " + PathOf(element, package)
                    + " vis=" + std::to_string(element.GetVisibility()) + Tags(element)
                    + " doc=" + Doc(element.GetDocumentation());
                if (const auto general = element.As<MC::UMLGeneralizableElement>()) {
                    line += general.GetIsAbstract() ? " abstract" : "";
                    line += general.GetIsLeaf() ? " leaf" : "";
                    // Parents stay in the order the model gives them: sorting moves whole lines,
                    // not the parts of one. The same holds for the dependencies and the
                    // parameters.
                    for (const MC::UMLGeneralization& g : general.Generalizations())
                        line += " extends " + PathOf(g.GetParent(), package);
                }
                // The class name and the stereotype are part of the text, so a realization read
                // back as a plain dependency would differ even with the right supplier.
                for (const MC::UMLDependency& d : element.ClientDependencies())
                    line += " " + d.GetClassName() + ":" + d.GetStereotypeName() + " "
                        + PathOf(d.GetSupplier(), package);
                if (const auto classifier = element.As<MC::UMLClassifier>()) {
                    // Attributes go straight into the list, ahead of their owner's line, as the
                    // final sort settles the order. The order of attributes within a class is
                    // therefore not compared.
                    for (const MC::UMLAttribute& a : classifier.Attributes())
                        lines.push_back(line.substr(0, 0) + "  attribute " + PathOf(element, package) + "."
                            + a.GetName() + " vis=" + std::to_string(a.GetVisibility())
                            + " type=" + TypeOf(a.GetType_(), a.GetTypeExpression(), package)
                            + " mult=" + a.GetMultiplicity() + " scope=" + std::to_string(a.GetOwnerScope())
                            + " change=" + std::to_string(a.GetChangeability())
                            + " init=" + a.GetInitialValue() + Tags(a) + " doc=" + Doc(a.GetDocumentation()));
                    for (const MC::UMLOperation& o : classifier.Operations()) {
                        // The whole signature stays on one line, so overloads of one name remain
                        // distinct and a changed parameter shows beside its operation.
                        std::string op = "  operation " + PathOf(element, package) + "." + o.GetName()
                            + " vis=" + std::to_string(o.GetVisibility())
                            + (o.GetIsAbstract() ? " abstract" : "") + (o.GetIsLeaf() ? " leaf" : "")
                            + " scope=" + std::to_string(o.GetOwnerScope())
                            + " conc=" + std::to_string(o.GetConcurrency()) + " st=" + o.GetStereotypeName()
                            + Tags(o) + " doc=" + Doc(o.GetDocumentation()) + " (";
                        // The result is a parameter like the others, told apart by its direction:
                        // price ends in "return:3:double", while its inputs carry 0. The order of
                        // the parameters does count here.
                        for (const MC::UMLParameter& p : o.Parameters())
                            op += p.GetName() + ":" + std::to_string(p.GetDirectionKind()) + ":"
                                + TypeOf(p.GetType_(), p.GetTypeExpression(), package) + Tags(p)
                                + " doc=" + Doc(p.GetDocumentation()) + "; ";
                        lines.push_back(op + ")");
                    }
                }
                // An enumeration has already had its attributes and operations listed as a
                // classifier; only the literals are added. Sorting drops their order, so this
                // comparison does not notice swapped constants.
                if (const auto enumeration = element.As<MC::UMLEnumeration>())
                    for (const MC::UMLEnumerationLiteral& l : enumeration.Literals())
                        lines.push_back("  literal " + PathOf(element, package) + "." + l.GetName()
                            + " doc=" + Doc(l.GetDocumentation()));
                // Relationships are described at their ends; who owns them is the tools' choice.
                if (!element.IsKindOf("UMLRelationship"))
                    lines.push_back(line);
                // Goes down into packages, classes, interfaces and other namespaces, which brings
                // in nested types such as shop::Book::Page. Associations are not entered.
                if (element.IsKindOf("UMLNamespace") && !element.IsKindOf("UMLAssociation"))
                    walk(element);
            }
        };
        // The walk starts with the contents, so the package itself gets no line and the two roots
        // may have different names.
        walk(package);
        // Sorting makes the result independent of the order in which elements were created or
        // read. Equal lines are kept, so an element read twice still makes the lists differ.
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    // Fills Model with two packages whose elements each carry some property Describe prints. Types
    // are created before the features that refer to them, and the Java profile has to be included
    // first, since the tags set here belong to it.
    void BuildModel()
    {
        const MC::UMLPackage util = Package(Model, "util");
        const MC::UMLPackage shop = Package(Model, "shop");
        Import(shop, util);
        const MC::UMLClass money = Class(util, "Money");
        // What Java would read as escapes comes back as written.
        money.SetDocumentation("An amount of money, as C:\\users\\u0041 holds it.");
        money.SetIsLeaf(true);
        const MC::UMLAttribute cents = Attribute(money, "cents", "long");
        cents.SetVisibility(MORVANE::vkPrivate);
        // Two lines of documentation, so that the line break has to survive the comment's layout;
        // Doc reduces both sides to "The amount|in cents.".
        cents.SetDocumentation("The amount\nin cents.");

        const MC::UMLInterface named = Interface(shop, "Named");
        named.SetDocumentation("Something with a name.");
        const MC::UMLOperation name = Operation(named, "name");
        // Only the result is documented, not the operation: the text has to come back on the
        // return parameter and leave the operation's own documentation empty.
        Result(name, "String").SetDocumentation("the name");
        const MC::UMLInterface priced = Interface(shop, "Priced");
        Flag(priced, "JavaStrictfp", "JavaStrictfp");
        // The parent comes before the child in this call, so Priced extends Named.
        // CreateRealization below takes them the other way round: first the class, then the
        // interface it realizes.
        Factory.CreateGeneralization(shop, named, priced);
        const MC::UMLOperation price = Operation(priced, "price");
        price.SetDocumentation("The price.");
        Parameter(price, "currency", "String").SetDocumentation("the currency");
        // The expression is left empty and the type set as a reference, so the parameter is
        // described as "@util::Money" and has to be resolved to the class again when read.
        Parameter(price, "at", "").SetType_(money);
        Result(price, "double").SetDocumentation("the price in that currency");

        const MC::UMLClass product = Class(shop, "Product");
        product.SetIsAbstract(true);
        product.SetDocumentation("What the shop sells.");
        Factory.CreateRealization(shop, product, priced);
        Attribute(product, "title", "String").SetVisibility(MORVANE::vkProtected);
        const MC::UMLAttribute max = Attribute(product, "MAX", "int");
        // Class scope, frozen and an initial value together make a Java constant; Describe prints
        // them separately as scope, change and init.
        max.SetOwnerScope(MORVANE::skClassifier);
        max.SetChangeability(MORVANE::ckFrozen);
        max.SetInitialValue("10");
        const MC::UMLAttribute codes = Attribute(product, "codes", "int");
        codes.SetVisibility(MORVANE::vkPrivate);
        // The multiplicity and the dimension count are separate values, and both have to return:
        // losing either changes the line of codes.
        codes.SetMultiplicity("*");
        Dims(codes, 1);
        const MC::UMLAttribute cache = Attribute(product, "cache", "");
        cache.SetType_(money);
        Flag(cache, "JavaField", "JavaTransient");
        Flag(cache, "JavaField", "JavaVolatile");
        const MC::UMLOperation make = Operation(product, "Product");
        // The stereotype marks the constructor, beside the name it shares with its class. Describe
        // prints it as st=, so a constructor read back as an ordinary operation would differ.
        make.SetStereotype2("UMLStandard", "create");
        Parameter(make, "title", "String");
        const MC::UMLOperation count = Operation(product, "count");
        count.SetOwnerScope(MORVANE::skClassifier);
        Result(count, "int");
        const MC::UMLOperation load = Operation(product, "load");
        // Guarded concurrency corresponds to synchronized in Java. This one operation also tests
        // package visibility, an exception list and a final parameter.
        load.SetConcurrency(MORVANE::cckGuarded);
        load.SetVisibility(MORVANE::vkPackage);
        load.SetTaggedValueAsString("Java", "JavaOperation", "JavaThrows", "java.io.IOException, Oops");
        Flag(Parameter(load, "path", "String"), "JavaParameter", "JavaFinal");
        const MC::UMLOperation checksum = Operation(product, "checksum");
        Flag(checksum, "JavaOperation", "JavaNative");
        Result(checksum, "long");
        const MC::UMLOperation codesOf = Operation(product, "codesOf");
        codesOf.SetIsLeaf(true);
        Flag(codesOf, "JavaStrictfp", "JavaStrictfp");
        // A parameter and the result with different counts, 2 and 1, show that each keeps its own
        // dimensions.
        Dims(Parameter(codesOf, "rows", "int"), 2);
        Dims(Result(codesOf, "int"), 1);
        const MC::UMLOperation tag = Operation(product, "tag");
        Parameter(tag, "key", "String");
        // The variable-arity parameter is the last one, as Java demands, and carries one dimension
        // besides its flag: it is an array inside the method.
        const MC::UMLParameter values = Parameter(tag, "values", "String");
        Flag(values, "JavaParameter", "JavaVarArgs");
        Dims(values, 1);

        const MC::UMLClass book = Class(shop, "Book");
        book.SetDocumentation("A book.");
        // Book is a concrete child of the abstract Product, so it inherits the duty to implement
        // price and, through Named, name.
        Factory.CreateGeneralization(shop, product, book);
        Attribute(book, "listPrice", "").SetType_(money);
        const MC::UMLClass page = Class(book, "Page");
        Flag(page, "JavaClass", "JavaStatic");
        Attribute(page, "number", "int");
        const MC::UMLInterface visitor = Interface(book, "Visitor");
        // The parameter refers to a class nested beside the interface, so a type has to be found
        // again by a path longer than package and class.
        Parameter(Operation(visitor, "visit"), "page", "").SetType_(page);
        Attribute(book, "first", "").SetType_(page);

        // Enumerations, one of them nested, with their literals and an operation.
        const MC::UMLEnumeration size = Enumeration(shop, "Size", { "SMALL", "LARGE" });
        size.SetDocumentation("How big a product is.");
        // Literals count from zero in the order of the list above, so index 1 is LARGE.
        size.GetLiteralAt(1).SetDocumentation("The larger size.");
        Result(Operation(size, "label"), "String");
        Attribute(product, "size", "").SetType_(size);
        const MC::UMLEnumeration format = Enumeration(book, "Format", { "HARDCOVER", "PAPERBACK" });
        Attribute(book, "format", "").SetType_(format);
    }
    // Every file generated, reverse-engineered into `target` with every member and the JavaDoc;
    // answers the run's messages.
    std::vector<std::string> ReadBack(const MC::UMLPackage& target) const
    {
        wendrel::PJavaReverse reverse(App);
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Target.Path()))
            if (entry.path().extension() == ".java")
                files.push_back(entry.path().string());
        // Directory iteration promises no order; sorting gives the run the same sequence of files
        // on every machine.
        std::sort(files.begin(), files.end());
        for (const std::string& file : files)
            reverse.AddFile(file);
        reverse.SetTargetPackage(target);
        // All four visibilities are switched on because the model uses them all: with one left
        // out, members such as the private cents or the package-visible load would not come back.
        reverse.SetCreatePublicMember(true);
        reverse.SetCreatePackageMember(true);
        reverse.SetCreateProtectedMember(true);
        reverse.SetCreatePrivateMember(true);
        reverse.SetReverseJavaDoc(true);
        std::vector<std::string> messages;
        // The sink is set before the run so that it receives everything reported during it. An
        // empty answer means the run had nothing to report.
        reverse.SetMessageSink(
            [&](const MC::UMLModelElement&, const std::string& text) { messages.push_back(text); });
        reverse.Execute();
        return messages;
    }

    // Creates the literals in the order of the list, which fixes their indexes. An empty list
    // gives an enumeration without literals.
    MC::UMLEnumeration Enumeration(
        const MC::UMLNamespace& owner, const char* name, std::initializer_list<const char*> literals) const
    {
        const MC::UMLEnumeration made = Factory.CreateEnumeration(owner);
        made.SetName(name);
        for (const char* literal : literals)
            Factory.CreateEnumerationLiteral(made).SetName(literal);
        return made;
    }
};

TEST_F(RoundTripTest, GeneratedJavaReadBackGivesTheSameModel)
{
    IncludeJavaProfile();
    BuildModel();
    // Without JavaDoc the generated files would hold no documentation, and the doc= parts of the
    // lines could not match.
    Generator.SetCreateJavaDoc(true);
    std::vector<MC::UMLModelElement> all;
    // Only top-level types are chosen. Page, Visitor and Format are nested in Book and come back
    // through its file.
    for (const char* path :
        { "util::Money", "shop::Named", "shop::Priced", "shop::Product", "shop::Book", "shop::Size" })
        all.push_back(Model.FindByRelativePathname(path).As<MC::UMLModelElement>());
    Generate(all);

    // A new package beside the model, so nothing read can merge with what was built.
    const MC::UMLPackage target = Package(Project, "Read");
    const std::vector<std::string> messages = ReadBack(target);
    // The stream on the right is evaluated only when the expectation fails, that is, when there is
    // a first message to show.
    EXPECT_TRUE(messages.empty()) << messages.front();
    // The generator writes the interfaces' operations into the classes that realize them.
    std::vector<std::string> written = Describe(Model);
    // Product realizes Priced, which extends Named, and Book extends Product. Each therefore gains
    // name and price, four lines the model itself does not have. The numbers follow Describe:
    // direction 3 is the result, 0 an input.
    for (const char* owner : { "Product", "Book" }) {
        written.push_back(std::string("  operation shop::") + owner
            + ".name vis=0 scope=0 conc=0 st= doc= (return:3:String doc=the name; )");
        written.push_back(std::string("  operation shop::") + owner
            + ".price vis=0 scope=0 conc=0 st= doc=The price. (currency:0:String doc=the currency; "
              "at:0:@util::Money doc=; return:3:double doc=the price in that currency; )");
    }
    // The four lines were added at the end, and the comparison goes position by position, so the
    // list is sorted again.
    std::sort(written.begin(), written.end());
    const std::vector<std::string> read = Describe(target);
    EXPECT_EQ(read, written);
}

// A class head is read in the scope around the class: the member types the class inherits name
// nothing there, in javac as in the reverse run. An interface nested in its own supertype
// (J.Spl.OfInt extends J.Spl) is named in full in the heads that realize it, also in a class
// of that very name (no cycle), while the body of a class that realizes it reaches it by its
// short name. Compiled with javac, the text reads back with every realization.
TEST_F(RoundTripTest, AClassHeadNamesWhatItRealizesFromTheScopeAroundTheClass)
{
    IncludeJavaProfile();
    const MC::UMLPackage j = Package(Model, "J");
    const MC::UMLPackage k = Package(Model, "K");
    Import(k, j);
    const MC::UMLInterface spl = Interface(j, "Spl");
    const MC::UMLInterface ofInt = Interface(spl, "OfInt");
    // OfInt is owned by Spl and also extends it, the nesting in its own supertype that the heads
    // below have to cope with.
    Factory.CreateGeneralization(spl, spl, ofInt);
    const MC::UMLClass top = Class(k, "TopSpl");
    Factory.CreateRealization(k, top, ofInt);
    Attribute(top, "next", "").SetType_(ofInt);
    const MC::UMLClass spls = Class(k, "Spls");
    const MC::UMLClass empty = Class(spls, "Empty");
    empty.SetIsAbstract(true);
    Flag(empty, "JavaClass", "JavaStatic");
    // Private, it is no member type of its subclasses: there OfInt means only J.Spl.OfInt.
    const MC::UMLClass emptyOfInt = Class(empty, "OfInt");
    emptyOfInt.SetVisibility(MORVANE::vkPrivate);
    Flag(emptyOfInt, "JavaClass", "JavaStatic");
    // This class shares its short name with the interface it realizes and extends the class around
    // it, so a short OfInt in its head could be taken for the class itself.
    Factory.CreateGeneralization(empty, empty, emptyOfInt);
    Factory.CreateRealization(empty, emptyOfInt, ofInt);
    Generate({ spl, top, spls });

    EXPECT_EQ(
        LineWith(File("K/TopSpl.java"), "class TopSpl"), "public class TopSpl implements J.Spl.OfInt {");
    // The same interface that the head names in full is short here: inside the body the inherited
    // member type is in scope.
    EXPECT_EQ(LineWith(File("K/TopSpl.java"), "next"), "    public OfInt next;");
    EXPECT_EQ(LineWith(File("K/Spls.java"), "class OfInt"),
        "        private static class OfInt extends K.Spls.Empty implements J.Spl.OfInt {");
    EXPECT_EQ(LineWith(File("J/Spl.java"), "interface OfInt"), "    public interface OfInt extends J.Spl {");
    // The compiler is an extra check where one is installed; elsewhere the expected lines above
    // and the reading back below still decide.
    if (kit::ToolOnPath("javac")) {
        const TempDir classes;
        std::vector<std::string> argv { "javac", "-encoding", "UTF-8", "-d", classes.Path().string() };
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Target.Path()))
            if (entry.is_regular_file())
                argv.push_back(entry.path().string());
        const kit::TToolRun compiled = kit::RunTool(argv, Target.Path());
        // Asserted before the exit code is looked at, since a tool that did not start has no
        // meaningful one.
        ASSERT_TRUE(compiled.Started);
        EXPECT_EQ(compiled.ExitCode, 0) << compiled.Output;
    }

    const MC::UMLPackage target = Package(Project, "Read");
    const std::vector<std::string> messages = ReadBack(target);
    EXPECT_TRUE(messages.empty()) << messages.front();
    // The interfaces here have no operations, so nothing is added to the classes and the two
    // descriptions can be compared directly.
    EXPECT_EQ(Describe(target), Describe(Model));
}

// An enum whose constants pass arguments to its constructor comes back with them: generated
// again, it compiles, the constants calling the constructors they called.
TEST_F(RoundTripTest, EnumConstantsKeepTheArgumentsTheyPassToTheConstructor)
{
    IncludeJavaProfile();
    const TempDir sources;
    std::filesystem::create_directories(sources.Path() / "loc");
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the file is read. The constants cover three arguments, a comment and a line break between
    // arguments, no parentheses and empty ones.
    std::ofstream(sources.Path() / "loc" / "Category.java")
        << "package loc;\npublic enum Category {\n"
           "    DISPLAY(\"user.language.display\", \"user.script.display\", \"user.country.display\"),\n"
           "    FORMAT(\"user.language.format\", /* script */ \"user.script.format\",\n"
           "           \"user.country.format\"),\n"
           "    PLAIN, EMPTY();\n"
           "    Category(String languageKey, String scriptKey, String countryKey) {\n"
           "        this.languageKey = languageKey;\n    }\n"
           "    Category() { this(\"a\", \"b\", \"c\"); }\n"
           "    final String languageKey;\n}\n";
    // A driver of its own instead of ReadBack, because the source is written by hand and lies
    // outside the generator's target directory.
    wendrel::PJavaReverse reverse(App);
    reverse.AddFile((sources.Path() / "loc" / "Category.java").string());
    const MC::UMLPackage read = Package(Project, "Read");
    reverse.SetTargetPackage(read);
    reverse.SetCreatePublicMember(true);
    reverse.SetCreatePackageMember(true);
    std::vector<std::string> messages;
    reverse.SetMessageSink(
        [&](const MC::UMLModelElement&, const std::string& text) { messages.push_back(text); });
    reverse.Execute();
    // The arguments are kept but the field is not: languageKey is left out of the enumeration, and
    // the run reports exactly that, naming the type and the member.
    EXPECT_EQ(messages,
        std::vector<std::string> { wendrel::FormatMsg(
            wendrel::TWendrelMessage::MSG_ENUM_MEMBER_OMITTED, { "Category", "languageKey" }) });

    const MC::UMLModelElement category
        = read.FindByRelativePathname("loc::Category").As<MC::UMLModelElement>();
    ASSERT_TRUE(category);
    // With the read package as root, file paths start below it: the type lands in
    // loc/Category.java and keeps its package loc.
    Generator.SetRootPackage(read);
    Generate({ category });
    EXPECT_EQ(Events, (std::vector<std::string> { "+Category", "ok Category" }));
    // The arguments come back on one line, without the comment and the line break that stood
    // between them.
    EXPECT_EQ(LineWith(File("loc/Category.java"), "FORMAT"),
        "    FORMAT(\"user.language.format\", \"user.script.format\", \"user.country.format\"),");
    // Empty parentheses call the same constructor as none, so they are not written; the semicolon
    // is there because EMPTY is the last constant.
    EXPECT_EQ(LineWith(File("loc/Category.java"), "EMPTY"), "    EMPTY;");
    if (kit::ToolOnPath("javac")) {
        const TempDir classes;
        const kit::TToolRun compiled = kit::RunTool({ "javac", "-encoding", "UTF-8", "-d",
            classes.Path().string(), (Target.Path() / "loc" / "Category.java").string() });
        ASSERT_TRUE(compiled.Started);
        EXPECT_EQ(compiled.ExitCode, 0) << compiled.Output << File("loc/Category.java");
    }
}

// Variable-arity parameters come back as they were written: generated again, a constant passing
// several arguments (or none) to one compiles, and so does code calling the methods with
// several arguments.
TEST_F(RoundTripTest, VariableArityParametersStayVariable)
{
    IncludeJavaProfile();
    const TempDir sources;
    std::filesystem::create_directories(sources.Path() / "va");
    std::ofstream(sources.Path() / "va" / "Names.java")
        << "package va;\npublic enum Names {\n    BOTH(\"x\", \"y\"), NONE;\n"
           "    Names(String... names) {}\n}\n";
    // Covers a final variable-arity parameter, and one whose elements are arrays and which follows
    // an ordinary parameter.
    std::ofstream(sources.Path() / "va" / "Tools.java")
        << "package va;\npublic class Tools {\n    public void f(final String... a) {}\n"
           "    public static int sum(int first, int[]... rest) { return 0; }\n}\n";
    wendrel::PJavaReverse reverse(App);
    reverse.AddFile((sources.Path() / "va" / "Names.java").string());
    reverse.AddFile((sources.Path() / "va" / "Tools.java").string());
    const MC::UMLPackage read = Package(Project, "Read");
    reverse.SetTargetPackage(read);
    reverse.SetCreatePublicMember(true);
    reverse.SetCreatePackageMember(true);
    reverse.Execute();

    const MC::UMLModelElement names = read.FindByRelativePathname("va::Names").As<MC::UMLModelElement>();
    const MC::UMLModelElement tools = read.FindByRelativePathname("va::Tools").As<MC::UMLModelElement>();
    ASSERT_TRUE(names && tools);
    Generator.SetRootPackage(read);
    Generate({ names, tools });
    // The events follow the order in which the types were passed, each type's start directly
    // before its outcome.
    EXPECT_EQ(Events, (std::vector<std::string> { "+Names", "ok Names", "+Tools", "ok Tools" }));
    EXPECT_EQ(LineWith(File("va/Names.java"), "Names("), "    Names(String... names) {");
    EXPECT_EQ(LineWith(File("va/Tools.java"), " f("), "    public void f(final String... a) {");
    EXPECT_EQ(
        LineWith(File("va/Tools.java"), "sum("), "    public static int sum(int first, int[]... rest) {");
    if (kit::ToolOnPath("javac")) {
        // Written only after the reverse run, so it never enters the model. It passes two strings
        // to f and two arrays after the int to sum, which compiles only while both parameters are
        // variable.
        std::ofstream(sources.Path() / "va" / "Use.java")
            << "package va;\nclass Use {\n    void use(Tools t) {\n        t.f(\"a\", \"b\");\n"
               "        Tools.sum(1, new int[0], new int[0]);\n    }\n}\n";
        const TempDir classes;
        const kit::TToolRun compiled = kit::RunTool({ "javac", "-encoding", "UTF-8", "-d",
            classes.Path().string(), (Target.Path() / "va" / "Names.java").string(),
            (Target.Path() / "va" / "Tools.java").string(), (sources.Path() / "va" / "Use.java").string() });
        ASSERT_TRUE(compiled.Started);
        EXPECT_EQ(compiled.ExitCode, 0) << compiled.Output << File("va/Names.java") << File("va/Tools.java");
    }
}

// A source that compiles comes back compilable: the imports the model holds no dependency for (of
// library types and packages, of a member type, static ones, of a model type that only a type
// argument names) are kept on the type and written again, for its member types too, and what
// they bring in is not named otherwise. An import whose name the file's own type takes fails the
// type.
TEST_F(RoundTripTest, ImportsTheModelHoldsNoDependencyForAreWrittenAgain)
{
    IncludeJavaProfile();
    const TempDir sources;
    // One path serves three purposes: where the source is written, which model element is looked
    // up, and where the generated file is expected.
    const struct {
        const char* File;
        const char* Text;
    } cases[] = {
        { "imp/ByName.java",
            "package imp;\nimport java.util.List;\nimport java.util.Map;\n"
            "public class ByName {\n    List<String> names;\n    public Map<String, List<Integer>> index() "
            "{ return null; }\n    void put(List<? extends Number> values) {}\n}\n" },
        { "imp/OnDemand.java",
            "package imp;\nimport java.util.*;\nimport java.util.function.*;\n"
            "public class OnDemand {\n    public Set<String> keys() { return null; }\n"
            "    void take(Deque<Integer> d, Supplier<String> s) {}\n}\n" },
        { "imp/Statics.java",
            "package imp;\nimport static java.lang.Math.max;\nimport static "
            "java.util.concurrent.TimeUnit.*;\n"
            "public class Statics {\n    static final int M = max(1, 2);\n    Object unit = SECONDS;\n}\n" },
        { "imp/Member.java",
            "package imp;\nimport java.util.Map.Entry;\nimport java.util.concurrent.TimeUnit;\n"
            "public class Member {\n    Entry<String, Integer> entry;\n"
            "    public static class Inner {\n        TimeUnit unit;\n    }\n}\n" },
        { "imp/Kind.java",
            "package imp;\nimport java.util.concurrent.TimeUnit;\n"
            "public enum Kind {\n    FAST(TimeUnit.SECONDS), SLOW(TimeUnit.HOURS);\n"
            "    Kind(TimeUnit unit) {}\n}\n" },
        { "imp/Source.java",
            "package imp;\nimport java.util.function.Supplier;\n"
            "public interface Source {\n    Supplier<String> supplier();\n}\n" },
        { "imp/Item.java", "package imp;\npublic class Item {}\n" },
        { "shop/Cart.java",
            "package shop;\nimport imp.Item;\nimport java.util.List;\nimport java.util.Date;\n"
            "public class Cart {\n    List<Item> items;\n    Date when;\n    imp.Item first;\n}\n" },
        { "shop/Date.java", "package shop;\npublic class Date {}\n" },
    };
    wendrel::PJavaReverse reverse(App);
    for (const auto& c : cases) {
        const std::filesystem::path file = sources.Path() / c.File;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << c.Text;
        reverse.AddFile(file.string());
    }
    const MC::UMLPackage read = Package(Project, "Read");
    reverse.SetTargetPackage(read);
    reverse.SetCreatePublicMember(true);
    reverse.SetCreatePackageMember(true);
    reverse.Execute();
    // A kept import whose simple name the file's own type takes.
    const MC::UMLClass list = Class(read.FindByName("shop").As<MC::UMLNamespace>(), "List");
    list.SetTaggedValueAsString("Java", "JavaCompilationUnit", "JavaImports", "java.util.List");

    std::vector<MC::UMLModelElement> chosen;
    std::vector<std::string> expected, files;
    for (const auto& c : cases) {
        std::string path = c.File;
        // Cuts the five characters of ".java": "imp/ByName.java" becomes "imp/ByName".
        path = path.substr(0, path.size() - 5);
        std::string modelPath = path;
        // Replaces the first slash only, giving "imp::ByName". That is enough because every path
        // above has exactly one directory.
        modelPath.replace(modelPath.find('/'), 1, "::");
        const MC::UMLModelElement element = read.FindByRelativePathname(modelPath).As<MC::UMLModelElement>();
        ASSERT_TRUE(element) << modelPath;
        chosen.push_back(element);
        expected.push_back("+" + element.GetName());
        expected.push_back("ok " + element.GetName());
        files.push_back((Target.Path() / c.File).string());
    }
    // Chosen last and left out of the files to compile, as its generation is expected to fail. The
    // types before it still have to finish with ok.
    chosen.push_back(list);
    expected.push_back("+List");
    expected.push_back("failed List");
    Generator.SetRootPackage(read);
    const std::vector<std::string> log = Generate(chosen);
    EXPECT_EQ(Events, expected);
    // The clash is the reason inside the general generation error, and the whole text has to
    // appear in the log exactly once.
    EXPECT_EQ(std::count(log.begin(), log.end(),
                  wendrel::FormatMsg(wendrel::TWendrelMessage::ERR_CODE_GEN_ERROR,
                      { "List",
                          wendrel::FormatMsg(wendrel::TWendrelMessage::ERR_IMPORT_CLASH,
                              { list.GetPathname(), "import java.util.List;", "List" }) })),
        1);
    // The file has two static imports, and the first is the one found: a single name, written
    // before the on-demand import.
    EXPECT_EQ(LineWith(File("imp/Statics.java"), "import"), "import static java.lang.Math.max;");
    EXPECT_EQ(LineWith(File("shop/Cart.java"), "Date"), "import java.util.Date;");
    // The import decides, as in Java: the package's own Date is not the one meant.
    EXPECT_EQ(LineWith(File("shop/Cart.java"), " when"), "    Date when;");
    if (kit::ToolOnPath("javac")) {
        const TempDir classes;
        std::vector<std::string> argv { "javac", "-encoding", "UTF-8", "-d", classes.Path().string() };
        // All files go to one compiler call, since Cart needs Item from the other package and
        // shares its own with a second Date.
        argv.insert(argv.end(), files.begin(), files.end());
        const kit::TToolRun compiled = kit::RunTool(argv);
        ASSERT_TRUE(compiled.Started);
        std::string texts;
        for (const auto& c : cases)
            texts += File(c.File);
        EXPECT_EQ(compiled.ExitCode, 0) << compiled.Output << texts;
    }
}

} // namespace
