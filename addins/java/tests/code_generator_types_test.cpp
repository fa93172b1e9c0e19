// Types and members as the Java code generator writes them: heads, type references, fields,
// methods, bodies, the stubs of inherited operations and the spacing between members.
#include "addins/java/messages/wendrel_messages.h"
#include "addins/java/tests/code_generator_fixture.h"

#include "automation/generated/client/uml_association.h"
#include "automation/generated/client/uml_association_end.h"
#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_enumeration.h"
#include "automation/generated/client/uml_generalization.h"
#include "automation/generated/client/uml_realization.h"

namespace {

namespace MC = MORVANE::Client;

using CodeGeneratorTypesTest = CodeGeneratorTest;

// Checks whole lines rather than fragments, so the order of modifiers, the extends part before the
// implements part, and the order of the interfaces are all fixed by the expected string.
TEST_F(CodeGeneratorTypesTest, TheClassHeadNamesItsParentsAndInterfaces)
{
    const MC::UMLPackage shapes = Package(Model, "shapes");
    const MC::UMLPackage util = Package(Model, "util");
    const MC::UMLClass base = Class(util, "Base");
    const MC::UMLClass shape = Class(shapes, "Shape");
    // The const belongs to the client wrapper, not to the model element behind it: setters can be
    // called on const objects, and copies of a wrapper still reach the same element.
    shape.SetIsAbstract(true);
    // The parent comes before the child here, while CreateRealization takes the implementing class
    // before the interface. Swapping either pair would reverse the relation. Base lives in util,
    // which shapes does not import, hence util.Base in the head; the two interfaces share Shape's
    // package and stay short.
    Factory.CreateGeneralization(shapes, base, shape);
    Factory.CreateRealization(shapes, shape, Interface(shapes, "Drawable"));
    Factory.CreateRealization(shapes, shape, Interface(shapes, "Comparable"));
    EXPECT_EQ(LineWith(TextOf(shape), "class"),
        "public abstract class Shape extends util.Base implements Drawable, Comparable {");

    // A second class without parents shows that the head then has no extends or implements part,
    // and that the leaf flag becomes final.
    const MC::UMLClass leaf = Class(shapes, "Leaf");
    leaf.SetIsLeaf(true);
    EXPECT_EQ(LineWith(TextOf(leaf), "class"), "public final class Leaf {");
}

TEST_F(CodeGeneratorTypesTest, TheInterfaceHeadExtendsItsParents)
{
    const MC::UMLInterface drawable = Interface(Model, "Drawable");
    // Shape2D is created in place since the test needs it only as the parent. For an interface,
    // the generalization gives extends, the same word a class uses for its superclass.
    Factory.CreateGeneralization(Model, Interface(Model, "Shape2D"), drawable);
    const MC::UMLOperation draw = Operation(drawable, "draw");
    draw.SetIsAbstract(true);
    Parameter(draw, "g", "Graphics");
    // Unlike draw, size is not marked abstract. It still ends in a semicolon with no body, because
    // its owner is an interface; the abstract keyword itself is written just for the operation
    // that has the flag.
    Operation(drawable, "size");
    // Called for its effect: it writes Drawable.java, which Lines then reads back. The returned
    // text is not needed.
    TextOf(drawable);
    EXPECT_EQ(Lines("Drawable.java"),
        (std::vector<std::string> { "public interface Drawable extends Shape2D {",
            "    public abstract void draw(Graphics g);", "    public void size();", "}" }));
}

TEST_F(CodeGeneratorTypesTest, VisibilityKeywordsAndPackageVisibilityWithoutOne)
{
    // Pairs a visibility with the complete line expected for it, indentation included.
    struct Case {
        MORVANE::UMLVisibilityKind Visibility;
        const char* Line;
    };
    const MC::UMLClass type = Class(Model, "V");
    const Case cases[] = {
        { MORVANE::vkPublic, "    public int a0;" },
        { MORVANE::vkProtected, "    protected int a1;" },
        { MORVANE::vkPrivate, "    private int a2;" },
        // Reverse engineering reads no modifier as package: a round trip keeps it.
        { MORVANE::vkPackage, "    int a3;" },
    };
    // The counter gives the attributes the names a0 to a3 in table order, and the expected lines
    // contain those names. A row that is moved or inserted needs its name adjusted too.
    int index = 0;
    for (const Case& c : cases)
        Attribute(type, "a" + std::to_string(index++), "int").SetVisibility(c.Visibility);
    const MC::UMLClass packaged = Class(Model, "P");
    packaged.SetVisibility(MORVANE::vkPackage);
    const std::string text = TextOf(type);
    // The search runs on the raw text, whose lines end in CR LF, so a match must reach the end of
    // the line. The four leading spaces matter for a3: with a modifier in front, only one space
    // would precede int and the search would fail.
    for (const Case& c : cases)
        EXPECT_NE(text.find(std::string(c.Line) + "\r\n"), std::string::npos) << c.Line;
    EXPECT_EQ(LineWith(TextOf(packaged), "class"), "class P {");
}

TEST_F(CodeGeneratorTypesTest, TypeReferencesAreShortInTheSamePackageAndWhenImported)
{
    const MC::UMLPackage app = Package(Model, "app");
    const MC::UMLPackage util = Package(Model, "util");
    const MC::UMLPackage other = Package(Model, "other");
    const MC::UMLClass list = Class(util, "List");
    const MC::UMLClass local = Class(app, "Local");
    const MC::UMLClass thing = Class(other, "Thing");
    const MC::UMLClass user = Class(app, "User");
    // The importer comes first, then what it imports. An import held by the package works for the
    // classes inside it, so User sees List without an import of its own.
    Import(app, util); // the package of the class imports util: List is short
    Import(user, thing); // the class imports Thing itself
    // Creates the attribute with an empty type text and then links a classifier, so the written
    // type name has to come from the linked element and its package.
    const auto typed
        = [&](const char* name, const MC::UMLClassifier& type) { Attribute(user, name, "").SetType_(type); };
    typed("a", local);
    typed("b", list);
    typed("c", thing);
    // Far shares a package with the imported Thing. Importing one class does not shorten its
    // neighbours, so Far is written as other.Far.
    typed("d", Class(other, "Far"));
    // Neither a type text nor a linked classifier: the generator falls back to Object, since a
    // Java field cannot be declared without a type.
    Attribute(user, "e", "");
    const MC::UMLAttribute grid = Attribute(user, "f", "");
    IncludeJavaProfile();
    // Two dimensions become two pairs of brackets after the type. This attribute has no type
    // either, so the fallback and the brackets combine to Object[][].
    grid.SetTaggedValueAsInteger("Java", "JavaDimensions", "JavaDimensions", 2);
    const std::string text = TextOf(user);
    // The leading space and the semicolon in the search text tie it to the field name, so a letter
    // inside a type name or keyword cannot match.
    EXPECT_EQ(LineWith(text, " a;"), "    public Local a;");
    EXPECT_EQ(LineWith(text, " b;"), "    public List b;");
    EXPECT_EQ(LineWith(text, " c;"), "    public Thing c;");
    EXPECT_EQ(LineWith(text, " d;"), "    public other.Far d;");
    EXPECT_EQ(LineWith(text, " e;"), "    public Object e;");
    EXPECT_EQ(LineWith(text, " f;"), "    public Object[][] f;");
}

// One run keeps what it read of each type: a type met again, by the same class or another, and
// types of one name in different packages are each named as the class being written sees them.
TEST_F(CodeGeneratorTypesTest, OneRunNamesEveryTypeAsEachClassSeesItHoweverOftenItIsMet)
{
    const MC::UMLPackage p = Package(Model, "p");
    const MC::UMLPackage q = Package(Model, "q");
    // sub lies inside p, which gives three classes called Item with the paths p.Item, q.Item and
    // p.sub.Item.
    const MC::UMLPackage sub = Package(p, "sub");
    const MC::UMLClass pItem = Class(p, "Item");
    const MC::UMLClass qItem = Class(q, "Item");
    const MC::UMLClass subItem = Class(sub, "Item");
    const MC::UMLClass a = Class(p, "A");
    const MC::UMLClass b = Class(q, "B");
    const MC::UMLClass c = Class(sub, "C");
    Import(b, subItem);
    // Gives the three owners the same four fields. w and z both refer to p.Item, so a type is also
    // met twice within one class and must be named alike both times.
    for (const MC::UMLClass& owner : { a, b, c })
        for (const auto& [name, type] : { std::pair { "w", pItem }, std::pair { "x", qItem },
                 std::pair { "y", subItem }, std::pair { "z", pItem } })
            Attribute(owner, name, "").SetType_(type);
    // A is listed again at the end, after B and C have named the same types differently. Names
    // kept from those classes would show up in p/A.java, which is read after the run is over.
    Generate({ a, b, c, a });
    struct TCase {
        const char* File;
        std::vector<std::string> Fields;
    };
    // C shows that a nested package does not see its parent's types by their short names: inside
    // p.sub, Item means p.sub.Item, and the one from p is written p.Item.
    const TCase cases[] = {
        { "p/A.java", { "Item w;", "q.Item x;", "p.sub.Item y;", "Item z;" } },
        // B imports p.sub.Item, which its own package's Item then cannot be called.
        { "q/B.java", { "p.Item w;", "q.Item x;", "Item y;", "p.Item z;" } },
        { "p/sub/C.java", { "p.Item w;", "q.Item x;", "Item y;", "p.Item z;" } },
    };
    for (const TCase& c : cases) {
        std::vector<std::string> fields;
        // Picks out the member lines: the class head starts in the first column and is skipped.
        // The prefix is 11 characters long, four spaces plus "public ", which is what substr(11)
        // cuts off to leave type and name.
        for (const std::string& line : Lines(c.File))
            if (line.starts_with("    public "))
                fields.push_back(line.substr(11));
        EXPECT_EQ(fields, c.Fields) << c.File;
    }
}

TEST_F(CodeGeneratorTypesTest, AttributesWithScopeChangeabilityTagsAndInitialValues)
{
    IncludeJavaProfile();
    const MC::UMLClass type = Class(Model, "Fields");
    const MC::UMLAttribute max = Attribute(type, "MAX_SIZE", "int");
    max.SetVisibility(MORVANE::vkPrivate);
    // Classifier scope becomes static and frozen becomes final, written in that order after the
    // visibility. The initial value is copied as text behind the equals sign.
    max.SetOwnerScope(MORVANE::skClassifier);
    max.SetChangeability(MORVANE::ckFrozen);
    max.SetInitialValue("100");
    const MC::UMLAttribute cache = Attribute(type, "cache", "String");
    // Transient and volatile go on a second attribute because Java rejects a field that is both
    // final and volatile.
    cache.SetTaggedValueAsBoolean("Java", "JavaField", "JavaTransient", true);
    cache.SetTaggedValueAsBoolean("Java", "JavaField", "JavaVolatile", true);
    TextOf(type);
    EXPECT_EQ(Lines("Fields.java"),
        (std::vector<std::string> { "public class Fields {", "    private static final int MAX_SIZE = 100;",
            "    public transient volatile String cache;", "}" }));
}

TEST_F(CodeGeneratorTypesTest, OperationsWithModifiersThrowsAndFinalParameters)
{
    IncludeJavaProfile();
    const MC::UMLClass type = Class(Model, "Ops");
    const MC::UMLOperation name = Operation(type, "name");
    name.SetVisibility(MORVANE::vkProtected);
    name.SetOwnerScope(MORVANE::skClassifier);
    // Guarded concurrency is written as synchronized. With no return parameter the type is void,
    // and the throws text follows the parameter list, before the brace.
    name.SetConcurrency(MORVANE::cckGuarded);
    name.SetTaggedValueAsString("Java", "JavaOperation", "JavaThrows", "IOException");
    const MC::UMLOperation native = Operation(type, "peek");
    // On an operation, as on a class, the leaf flag is written as final.
    native.SetIsLeaf(true);
    native.SetTaggedValueAsBoolean("Java", "JavaOperation", "JavaNative", true);
    native.SetTaggedValueAsBoolean("Java", "JavaStrictfp", "JavaStrictfp", true);
    Parameter(native, "a", "int").SetTaggedValueAsBoolean("Java", "JavaParameter", "JavaFinal", true);
    const MC::UMLParameter b = Parameter(native, "b", "byte");
    // Dimensions work for parameters as they do for fields: one dimension turns byte into byte[].
    b.SetTaggedValueAsInteger("Java", "JavaDimensions", "JavaDimensions", 1);
    Parameter(native, "", "long");
    const std::string text = TextOf(type);
    EXPECT_EQ(LineWith(text, "name("), "    protected static synchronized void name() throws IOException {");
    // A native method has no body in Java.
    EXPECT_EQ(
        LineWith(text, "peek("), "    public final native strictfp void peek(final int a, byte[] b, long );");
}

TEST_F(CodeGeneratorTypesTest, TheReturnTypeIsTheFirstTypedReturnParameter)
{
    const MC::UMLClass type = Class(Model, "R");
    const MC::UMLOperation twice = Operation(type, "twice");
    // A return parameter without a type is passed over instead of ending the search, so twice gets
    // long from the second one. Taking the first return parameter blindly would lose the type.
    Result(twice, "");
    Result(twice, "long");
    const MC::UMLOperation flag = Operation(type, "flag");
    Result(flag, "boolean");
    const MC::UMLOperation text = Operation(type, "text");
    Result(text, "String");
    // Without a return parameter the type is void, and the body holds one blank line in place of a
    // return statement.
    Operation(type, "nothing");
    TextOf(type);
    // Bodies return the type's default value, so that the file compiles.
    EXPECT_EQ(Lines("R.java"),
        (std::vector<std::string> { "public class R {", "    public long twice() {", "        return 0;",
            "    }", "", "    public boolean flag() {", "        return false;", "    }", "",
            "    public String text() {", "        return null;", "    }", "", "    public void nothing() {",
            "", "    }", "}" }));
}

TEST_F(CodeGeneratorTypesTest, AnOperationWithTheStereotypeCreateIsAConstructor)
{
    const MC::UMLClass type = Class(Model, "Account");
    const MC::UMLOperation create = Operation(type, "Account");
    // The stereotype makes the difference, not the matching name: it drops the return type, where
    // an ordinary operation without a result would be written with void.
    create.SetStereotype2("UMLStandard", "create");
    Parameter(create, "id", "String");
    TextOf(type);
    EXPECT_EQ(Lines("Account.java"),
        (std::vector<std::string> {
            "public class Account {", "    public Account(String id) {", "", "    }", "}" }));
}

TEST_F(CodeGeneratorTypesTest, AnAbstractOperationIsImplementedInTheConcreteSubclass)
{
    const MC::UMLClass shape = Class(Model, "Shape");
    shape.SetIsAbstract(true);
    const MC::UMLOperation area = Operation(shape, "area");
    area.SetIsAbstract(true);
    Result(area, "double");
    const MC::UMLClass circle = Class(Model, "Circle");
    // Nothing is added to Circle in the model; the relation alone makes the generator write area
    // into its file. The stub drops abstract, keeps the return type and returns 0, which Java
    // widens to double.
    Factory.CreateGeneralization(Model, shape, circle);
    EXPECT_EQ(LineWith(TextOf(shape), "area"), "    public abstract double area();");
    TextOf(circle);
    EXPECT_EQ(Lines("Circle.java"),
        (std::vector<std::string> { "public class Circle extends Shape {", "    public double area() {",
            "        return 0;", "    }", "}" }));
}

TEST_F(CodeGeneratorTypesTest, TheImplementationListLeavesOutWhatIsImplementedOrDeclared)
{
    // Runnable.run is implemented by the superclass; Closeable.close is declared by the class
    // itself; Named.name is reached through two interfaces and listed once.
    const MC::UMLInterface runnable = Interface(Model, "Runnable");
    Operation(runnable, "run");
    const MC::UMLInterface closeable = Interface(Model, "Closeable");
    Operation(closeable, "close");
    const MC::UMLInterface named = Interface(Model, "Named");
    Operation(named, "name");
    const MC::UMLInterface left = Interface(Model, "Left");
    const MC::UMLInterface right = Interface(Model, "Right");
    // Named is a parent of both Left and Right, and Worker realizes those two, never Named
    // directly. The operation must therefore be found one level further up, by two paths.
    Factory.CreateGeneralization(Model, named, left);
    Factory.CreateGeneralization(Model, named, right);
    const MC::UMLClass base = Class(Model, "Base");
    // Base does not realize Runnable. Having an operation with the same signature is enough for
    // Worker to inherit an implementation of run.
    Operation(base, "run");
    const MC::UMLClass worker = Class(Model, "Worker");
    Factory.CreateGeneralization(Model, base, worker);
    for (const MC::UMLInterface& realized : { runnable, closeable, left, right })
        Factory.CreateRealization(Model, worker, realized);
    Operation(worker, "close");
    std::vector<std::string> names;
    // Asks the generator for the list directly, without writing a file, so that an operation
    // listed twice shows up as a second name.
    for (const MC::UMLOperation& operation : Generator.ImplementationList(worker))
        names.push_back(operation.GetName());
    EXPECT_EQ(names, std::vector<std::string> { "name" });
    const std::string text = TextOf(worker);
    // These searches depend on case: the class head contains Closeable and Runnable, which must
    // not match close and run. An empty result from LineWith means that no line matched.
    EXPECT_EQ(LineWith(text, "close"), "    public void close() {");
    EXPECT_EQ(LineWith(text, "name"), "    public void name() {");
    EXPECT_EQ(LineWith(text, "run"), "");
}

TEST_F(CodeGeneratorTypesTest, SignaturesDifferByParameters)
{
    const MC::UMLInterface sink = Interface(Model, "Sink");
    Parameter(Operation(sink, "put"), "value", "int");
    const MC::UMLClass impl = Class(Model, "Impl");
    Factory.CreateRealization(Model, impl, sink);
    // put(long) overloads put(int) and does not implement it, so the interface's operation is
    // still owed. Comparing names alone would leave the list empty.
    Parameter(Operation(impl, "put"), "value", "long");
    const std::vector<MC::UMLOperation> list = Generator.ImplementationList(impl);
    // Has to be an ASSERT, since front() on an empty vector is undefined. The owner then tells
    // that the entry is the interface's operation and not the one Impl declares.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().GetOwner().GetName(), "Sink");
}

TEST_F(CodeGeneratorTypesTest, OneRunKeepsWhatItsBasesAskForWhateverTheOrderOfItsClasses)
{
    // One run over classes whose bases it has already met: what a run keeps of a base (whether
    // anything above it is abstract or an interface with operations) must not cost a stub nor
    // add one. Shape (abstract area) <- Middle (area) <- Square, and Shape <- Circle; Plain
    // (done) <- Plainer; Runnable (run) realized by Runner (run) <- Sprinter; Loop (abstract
    // spin) <-> Cycle.
    const MC::UMLClass shape = Class(Model, "Shape");
    shape.SetIsAbstract(true);
    Operation(shape, "area").SetIsAbstract(true);
    const MC::UMLClass middle = Class(Model, "Middle");
    Factory.CreateGeneralization(Model, shape, middle);
    Operation(middle, "area");
    // Square has an abstract area above it, but Middle implements it in between, so no stub is
    // due. Circle hangs directly under Shape and does need one.
    const MC::UMLClass square = Class(Model, "Square");
    Factory.CreateGeneralization(Model, middle, square);
    const MC::UMLClass circle = Class(Model, "Circle");
    Factory.CreateGeneralization(Model, shape, circle);
    const MC::UMLClass plain = Class(Model, "Plain");
    Operation(plain, "done");
    const MC::UMLClass plainer = Class(Model, "Plainer");
    Factory.CreateGeneralization(Model, plain, plainer);
    const MC::UMLInterface runnable = Interface(Model, "Runnable");
    Operation(runnable, "run");
    const MC::UMLClass runner = Class(Model, "Runner");
    Factory.CreateRealization(Model, runner, runnable);
    Operation(runner, "run");
    const MC::UMLClass sprinter = Class(Model, "Sprinter");
    Factory.CreateGeneralization(Model, runner, sprinter);
    const MC::UMLClass loop = Class(Model, "Loop");
    loop.SetIsAbstract(true);
    Operation(loop, "spin").SetIsAbstract(true);
    const MC::UMLClass cycle = Class(Model, "Cycle");
    Factory.CreateGeneralization(Model, loop, cycle);
    // Closes the circle: Loop and Cycle are now each other's parent. A walk up the bases has to
    // stop at a class it has already visited, or generation would not end.
    Factory.CreateGeneralization(Model, cycle, loop);
    // Where nothing may be written, the piece is the bare operation name, so any form of it
    // counts. Where a method is expected, the piece is its public head, which an abstract
    // declaration would not match; Loop uses the bare name because its spin stays abstract.
    const struct {
        const char* File;
        const char* Piece;
        size_t Count; // how often the file holds the piece
    } cases[] = {
        { "Middle.java", "public void area()", 1 },
        { "Square.java", "area", 0 },
        { "Circle.java", "public void area()", 1 },
        { "Plainer.java", "done", 0 },
        { "Runner.java", "public void run()", 1 },
        { "Sprinter.java", "run", 0 },
        { "Loop.java", "spin", 1 },
        { "Cycle.java", "public void spin()", 1 },
    };
    // Bases first, then leaves first: the second run meets each base through its subclass.
    const std::vector<MC::UMLModelElement> basesFirst
        = { shape, middle, square, circle, plain, plainer, runnable, runner, sprinter, loop, cycle };
    for (const std::vector<MC::UMLModelElement>& order :
        { basesFirst, std::vector<MC::UMLModelElement>(basesFirst.rbegin(), basesFirst.rend()) }) {
        // Each order is a run of its own, and the files are read before the next one starts, so
        // both orders are held to the same counts.
        Generate(order);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.File);
            const std::string text = File(c.File);
            // An empty text would satisfy the rows that expect 0, so a file that was not written
            // has to fail here first.
            ASSERT_FALSE(text.empty());
            size_t count = 0;
            for (size_t at = text.find(c.Piece); at != std::string::npos; at = text.find(c.Piece, at + 1))
                ++count;
            EXPECT_EQ(count, c.Count);
        }
    }
}

TEST_F(CodeGeneratorTypesTest, AStubNamesTypesAsTheImplementingClassSeesThem)
{
    const MC::UMLPackage api = Package(Model, "api");
    const MC::UMLPackage impl = Package(Model, "impl");
    const MC::UMLClass event = Class(api, "Event");
    const MC::UMLInterface listener = Interface(api, "Listener");
    // Listener and Event share the package api, where the short name Event would do. Handler is in
    // impl and imports nothing, so copying the interface's own wording would give a name that does
    // not resolve there.
    Parameter(Operation(listener, "handle"), "event", "").SetType_(event);
    const MC::UMLClass handler = Class(impl, "Handler");
    Factory.CreateRealization(impl, handler, listener);
    EXPECT_EQ(LineWith(TextOf(handler), "handle"), "    public void handle(api.Event event) {");
}

TEST_F(CodeGeneratorTypesTest, NavigableAssociationEndsBecomeFields)
{
    const MC::UMLClass order = Class(Model, "Order");
    const MC::UMLClass item = Class(Model, "Item");
    // End 0 is at Order and end 1 at Item. A field is described by the opposite end: Order's field
    // takes its name, visibility and type from end 1.
    const MC::UMLAssociation named = Factory.CreateAssociation(Model, order, item);
    named.GetConnectionAt(1).SetName("items");
    named.GetConnectionAt(1).SetVisibility(MORVANE::vkPrivate);
    // Ends are navigable unless told otherwise, as end 1 shows by becoming a field without being
    // set. Turning end 0 off keeps Item from getting a field back to Order.
    named.GetConnectionAt(0).SetIsNavigable(false);
    const MC::UMLAssociation unnamed = Factory.CreateAssociation(Model, order, Class(Model, "Note"));
    unnamed.GetConnectionAt(0).SetIsNavigable(false);
    const std::string text = TextOf(order);
    EXPECT_EQ(LineWith(text, "items"), "    private Item items;");
    EXPECT_EQ(LineWith(text, "Note"), "");
    // The option affects later runs, so Order is generated again; the text taken above is
    // unchanged. It also matters for Item below: end 0 has no name, so with the option off, a
    // missing field would not prove that navigability is what suppresses it.
    Generator.SetCreateUnnamedAssociationEnds(true);
    EXPECT_EQ(LineWith(TextOf(order), "Note"), "    public Note Unnamed2;");
    // Not navigable towards Order: Item has no field.
    EXPECT_EQ(LineWith(TextOf(item), "Order"), "");
}

TEST_F(CodeGeneratorTypesTest, MembersStandApartOnceOneHadACommentOrABody)
{
    const MC::UMLClass plain = Class(Model, "Plain");
    Attribute(plain, "a", "int");
    Attribute(plain, "b", "int");
    TextOf(plain);
    EXPECT_EQ(Lines("Plain.java"),
        (std::vector<std::string> { "public class Plain {", "    public int a;", "    public int b;", "}" }));

    // Without this option the documentation of b would not be the thing under test. Plain was
    // generated before it was switched on.
    Generator.SetCreateJavaDoc(true);
    const MC::UMLClass documented = Class(Model, "Documented");
    Attribute(documented, "a", "int");
    Attribute(documented, "b", "int").SetDocumentation("The b.");
    // c and d carry no comment, yet a blank line precedes both: b had one, and the spacing stays
    // on for the rest of the class. Between a and the comment of b there is none, as nothing
    // before b had asked for it.
    Attribute(documented, "c", "int");
    Attribute(documented, "d", "int");
    TextOf(documented);
    EXPECT_EQ(Lines("Documented.java"),
        (std::vector<std::string> { "public class Documented {", "    public int a;", "    /**",
            "     * The b.", "    **/", "    public int b;", "", "    public int c;", "", "    public int d;",
            "}" }));
}

TEST_F(CodeGeneratorTypesTest, BracesOnTheirOwnLineAndTabs)
{
    // Brace placement has to hold at every level, so the expected text covers the class, its
    // method and a nested class. With tabs, one nesting level is one tab.
    Generator.SetBraceOnNewLine(true);
    Generator.SetUseTabs(true);
    const MC::UMLClass type = Class(Model, "Braces");
    Operation(type, "run");
    // Owned by a class instead of a package, Nested is written inside Braces.java. The method
    // before it has a body, so a blank line separates them, while its own empty body has no line
    // between the braces.
    Class(type, "Nested");
    TextOf(type);
    EXPECT_EQ(Lines("Braces.java"),
        (std::vector<std::string> { "public class Braces", "{", "\tpublic void run()", "\t{", "", "\t}", "",
            "\tpublic class Nested", "\t{", "\t}", "}" }));
}

TEST_F(CodeGeneratorTypesTest, ClassTagsAndANestedClassWithoutName)
{
    IncludeJavaProfile();
    const MC::UMLClass outer = Class(Model, "Outer");
    const MC::UMLClass inner = Class(outer, "Inner");
    inner.SetTaggedValueAsBoolean("Java", "JavaClass", "JavaStatic", true);
    inner.SetTaggedValueAsBoolean("Java", "JavaStrictfp", "JavaStrictfp", true);
    // A name made of a single space counts as no name, just like the empty one set on the
    // enumeration. Both are left out of the file, since Java has no nested type declaration
    // without a name.
    const MC::UMLClass blank = Class(outer, " ");
    const MC::UMLEnumeration blankEnumeration = Factory.CreateEnumeration(outer);
    blankEnumeration.SetName("");
    const std::vector<std::string> log = Generate({ outer });
    EXPECT_EQ(Lines("Outer.java"),
        (std::vector<std::string> {
            "public class Outer {", "", "    public static strictfp class Inner {", "    }", "}" }));
    // The expected entry is built with the same message function, from the kind and the path of
    // the element, so rewording the message does not break the test.
    for (const auto& [kind, nameless] : { std::pair<const char*, MC::UMLModelElement> { "UMLClass", blank },
             { "UMLEnumeration", blankEnumeration } })
        EXPECT_NE(std::find(log.begin(), log.end(),
                      wendrel::FormatMsg(
                          wendrel::TWendrelMessage::MSG_CODE_GEN_NONAME, { kind, nameless.GetPathname() })),
            log.end())
            << kind;
    // Leaving out nameless members is reported but does not fail the class: the last event still
    // marks Outer as ok.
    EXPECT_EQ(Events.back(), "ok Outer");
}

} // namespace
