// Java reverse engineering through the automation test host: the reader, the translator
// and the driver over the real model.
#include "addins/java/messages/wendrel_messages.h"
#include "addins/java/reverse/translate/java_reverse.h"
#include "addins/java/tests/java_host_fixture.h"
#include "automation/generated/client/diagram_view.h"
#include "automation/generated/client/uml_association.h"
#include "automation/generated/client/uml_association_end.h"
#include "automation/generated/client/uml_class_diagram.h"
#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_enumeration.h"
#include "automation/generated/client/uml_enumeration_literal.h"
#include "automation/generated/client/uml_generalization.h"
#include "automation/generated/client/uml_realization.h"
#include "platform/files/file_io.h"
#include "platform/testing/temp_dir.h"

#include <algorithm>
#include <filesystem>

namespace MC = MORVANE::Client;
using namespace wendrel;

namespace {

// Writes Java sources into a temporary folder, runs PJavaReverse over them into the package
// Target, and records what the driver reports. Tests can so check the resulting model and the
// sequence of callbacks together.
class JavaReverseTest : public JavaHostTest {
protected:
    void SetUp() override
    {
        JavaHostTest::SetUp();
        // The tests read tagged values of the "Java" profile, so it is included before a driver
        // runs.
        IncludeJavaProfile();
        Target = Package(Project, "Target");
    }
    void TearDown() override
    {
        // Target, Messages and Diagrams hold handles into the model and must be empty before the
        // host goes. States and ParseProgress are plain numbers and can stay.
        Target = {};
        Messages.clear();
        Diagrams.clear();
        JavaHostTest::TearDown();
    }

    // Takes a path relative to the temporary folder, makes the folders on the way and returns the
    // full path, which is what AddFile is given.
    std::string Write(const std::string& relative, const std::string& text) const
    {
        const std::filesystem::path path = Folder.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        WriteFileAtomic(path, text);
        return path.string();
    }

    // Makes a driver whose reports end up in this fixture's lists. The callbacks capture the
    // fixture, so a driver must not be run after it is gone. The flag switches all four
    // visibilities together; with false, public members are left out as well. The lists are not
    // cleared here, so two drivers in one test add to the same ones.
    std::unique_ptr<PJavaReverse> Driver(bool allVisibilities = true)
    {
        auto driver = std::make_unique<PJavaReverse>(App);
        driver->SetTargetPackage(Target);
        driver->SetCreatePublicMember(allVisibilities);
        driver->SetCreatePackageMember(allVisibilities);
        driver->SetCreateProtectedMember(allVisibilities);
        driver->SetCreatePrivateMember(allVisibilities);
        driver->SetReverseJavaDoc(true);
        // The package's simple name takes the place of %s, as in "Overview of Target".
        driver->SetDiagramName("Overview of %s");
        driver->SetMessageSink([this](const MC::UMLModelElement& element, const std::string& text) {
            Messages.emplace_back(element, text);
        });
        driver->SetOpenDiagram([this](const MC::UMLClassDiagram& diagram) { Diagrams.push_back(diagram); });
        driver->OnStateChange = [this](int state) { States.push_back(state); };
        // Percentages of the other states are dropped, so that ParseProgress is a single series
        // for the parsing pass.
        driver->OnProgress = [this](int state, int percent) {
            if (state == rsParsing)
                ParseProgress.push_back(percent);
        };
        return driver;
    }

    // Looks up an element by its path below Target, with "::" between the names, as in
    // "shop::Book::Page". A path that leads nowhere gives an empty handle, which is why tests
    // assert the result before using it.
    template <class T> T At(std::string_view path) const
    {
        const MC::Model found = Target.FindByRelativePathname(path);
        return found ? found.As<T>() : T();
    }

    static std::vector<std::string> Names(const std::vector<MC::UMLModelElement>& elements)
    {
        std::vector<std::string> names;
        for (const MC::UMLModelElement& element : elements)
            names.push_back(element.GetName());
        return names;
    }

    TempDir Folder;
    MC::UMLPackage Target;
    // The element a message is linked to, with the finished text, in the order the driver told
    // them.
    std::vector<std::pair<MC::UMLModelElement, std::string>> Messages;
    std::vector<MC::UMLClassDiagram> Diagrams;
    std::vector<int> States;
    std::vector<int> ParseProgress;
};

TEST_F(JavaReverseTest, TypesMembersAndRelationshipsBecomeTheModel)
{
    auto driver = Driver();
    driver->AddFile(Write(
        "shop/Named.java", "package shop; /** Has a name. */ public interface Named { String name(); }"));
    // Product names Money, whose file is added last, so types must be found whatever the order of
    // the files. The "@param none" tag matches no parameter and has to vanish without a trace in
    // the documentation.
    driver->AddFile(Write("shop/Product.java",
        "package shop;\nimport util.Money;\nimport java.util.*;\n"
        "public abstract class Product implements Named {\n"
        "  /** The price. */ protected Money price;\n"
        "  private int[][] grid;\n"
        "  public static final String KIND = \"p\";\n"
        "  public Product(String n) {}\n"
        "  /**\n   * Adds up.\n   * @param at when\n   * @param none nothing\n   * @return the sum\n   */\n"
        "  public synchronized Money total(int at, final Money... more) throws IllegalStateException, "
        "java.io.IOException { return null; }\n"
        "  public String name() { return \"\"; }\n"
        "  abstract void touch();\n"
        "}\n"));
    driver->AddFile(Write("shop/Book.java",
        "package shop; public class Book extends Product { Book() { super(\"\"); } static class Page {} Page "
        "first; }"));
    driver->AddFile(Write("util/Money.java",
        "package util; public final class Money implements Comparable<Money> { long cents; }"));
    driver->Execute();

    // Elements are made in rsCreating and supertypes are linked in rsRevising, when all types
    // exist. No overview was asked for, so rsDiagrams does not appear.
    EXPECT_EQ(States,
        (std::vector<int> { rsStarted, rsParsing, rsCreating, rsRevising, rsUpdatingBrowser, rsFinished }));
    const auto product = At<MC::UMLClass>("shop::Product");
    const auto book = At<MC::UMLClass>("shop::Book");
    const auto named = At<MC::UMLInterface>("shop::Named");
    const auto money = At<MC::UMLClass>("util::Money");
    ASSERT_TRUE(product && book && named && money);
    EXPECT_TRUE(product.GetIsAbstract());
    EXPECT_TRUE(money.GetIsLeaf());
    // The text between the comment signs keeps its blanks at both ends, and a line break is added
    // after it.
    EXPECT_EQ(named.GetDocumentation(), " Has a name. \r\n");

    // Supertypes: Book's superclass in its own package, Product's interface in its own.
    ASSERT_EQ(book.GetGeneralizationCount(), 1);
    EXPECT_TRUE(book.GetGeneralizationAt(0).GetParent().IsSameObject(product));
    EXPECT_TRUE(book.GetGeneralizationAt(0).GetNamespace().IsSameObject(At<MC::UMLPackage>("shop")));
    // A realization is kept among the client's dependencies, where other kinds may stand too, so
    // both the kind and the supplier are checked.
    bool realizes = false;
    for (const MC::UMLDependency& dependency : product.ClientDependencies())
        realizes = realizes
            || (dependency.IsKindOf("UMLRealization") && dependency.GetSupplier().IsSameObject(named));
    EXPECT_TRUE(realizes);
    // Comparable is not in the model: one message, linked to Money, and no realization.
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].first.IsSameObject(money));
    EXPECT_EQ(Messages[0].second,
        FormatMsg(TWendrelMessage::ERR_REVERSE_NO_SUPER_INTERFACE2, { "Money", "Comparable<Money>" }));

    // Attributes: a type of the model through a single-type import, arrays, class scope.
    const auto price = product.FindByName("price").As<MC::UMLAttribute>();
    ASSERT_TRUE(price);
    // A type found in the model is set as a link to that element. One that is not found stays as
    // text in the type expression, as with "String" below.
    EXPECT_TRUE(price.GetType_().IsSameObject(money));
    EXPECT_EQ(price.GetVisibility(), MORVANE::vkProtected);
    EXPECT_EQ(price.GetDocumentation(), " The price. \r\n");
    const auto grid = product.FindByName("grid").As<MC::UMLAttribute>();
    EXPECT_EQ(grid.GetTypeExpression(), "int");
    // The brackets leave the type expression: int[][] becomes "int" with multiplicity "*", and the
    // tagged value keeps the count of 2 that the multiplicity cannot show.
    EXPECT_EQ(grid.GetMultiplicity(), "*");
    EXPECT_EQ(grid.GetTaggedValueAsInteger("Java", "JavaDimensions", "JavaDimensions"), 2);
    const auto kind = product.FindByName("KIND").As<MC::UMLAttribute>();
    // static gives classifier scope and final gives ckFrozen. The initial value is the source text
    // of the expression, so the quotes belong to it.
    EXPECT_EQ(kind.GetOwnerScope(), MORVANE::skClassifier);
    EXPECT_EQ(kind.GetChangeability(), MORVANE::ckFrozen);
    EXPECT_EQ(kind.GetInitialValue(), "\"p\"");
    EXPECT_EQ(kind.GetTypeExpression(), "String");

    // Operations: the constructor, the method with everything, the abstract one.
    std::vector<MC::UMLOperation> operations;
    // Operations come in source order, constructor included, and the checks below rely on these
    // positions: Product, total, name, touch.
    for (const MC::UMLOperation& operation : product.Operations())
        operations.push_back(operation);
    ASSERT_EQ(operations.size(), 4u);
    EXPECT_EQ(operations[0].GetName(), "Product");
    EXPECT_EQ(operations[0].GetStereotypeName(), "create");
    // The one parameter is n. A constructor gets no return parameter, unlike a method with a
    // result.
    EXPECT_EQ(operations[0].GetParameterCount(), 1);
    const MC::UMLOperation total = operations[1];
    // This is what synchronized becomes. The throws clause is kept as text in a tagged value, with
    // the names as the source spells them.
    EXPECT_EQ(total.GetConcurrency(), MORVANE::cckGuarded);
    EXPECT_EQ(total.GetTaggedValueAsString("Java", "JavaOperation", "JavaThrows"),
        "IllegalStateException, java.io.IOException");
    // The comment opens with a line break, which stays, while the stars that begin its lines are
    // taken off. The tags are cut out and handed to the parameters they name.
    EXPECT_EQ(total.GetDocumentation(), "\r\n Adds up.\r\n");
    // The two declared parameters come first and the return parameter last.
    ASSERT_EQ(total.GetParameterCount(), 3);
    const MC::UMLParameter at = total.GetParameterAt(0);
    EXPECT_EQ(at.GetTypeExpression(), "int");
    EXPECT_EQ(at.GetDocumentation(), "when") << "a tag ended by the next one gets no line break";
    const MC::UMLParameter more = total.GetParameterAt(1);
    EXPECT_TRUE(more.GetType_().IsSameObject(money));
    EXPECT_TRUE(more.GetTaggedValueAsBoolean("Java", "JavaParameter", "JavaFinal"));
    // The three dots count as one array dimension, and JavaVarArgs tells them apart from a plain
    // Money[].
    EXPECT_EQ(more.GetTaggedValueAsInteger("Java", "JavaDimensions", "JavaDimensions"), 1);
    EXPECT_TRUE(more.GetTaggedValueAsBoolean("Java", "JavaParameter", "JavaVarArgs"));
    EXPECT_FALSE(at.GetTaggedValueAsBoolean("Java", "JavaParameter", "JavaVarArgs"));
    const MC::UMLParameter result = total.GetParameterAt(2);
    EXPECT_EQ(result.GetName(), "return");
    EXPECT_EQ(result.GetDirectionKind(), MORVANE::pdkReturn);
    EXPECT_TRUE(result.GetType_().IsSameObject(money));
    EXPECT_EQ(result.GetDocumentation(), "the sum   \r\n") << "the blanks before the closing stars stay";
    EXPECT_EQ(operations[3].GetName(), "touch");
    EXPECT_TRUE(operations[3].GetIsAbstract());
    // No modifier in the source means package visibility.
    EXPECT_EQ(operations[3].GetVisibility(), MORVANE::vkPackage);
    EXPECT_EQ(operations[3].GetParameterCount(), 0) << "void gives no return parameter";

    // A nested class, and a field of its type in the outer class.
    const auto page = At<MC::UMLClass>("shop::Book::Page");
    ASSERT_TRUE(page);
    EXPECT_TRUE(page.GetTaggedValueAsBoolean("Java", "JavaClass", "JavaStatic"));
    // Book names Page without the outer class, so the lookup has to search the types nested in the
    // class itself.
    EXPECT_TRUE(book.FindByName("first").As<MC::UMLAttribute>().GetType_().IsSameObject(page));

    // One import dependency from shop to util; java.util is not in the model.
    const auto shop = At<MC::UMLPackage>("shop");
    int imports = 0;
    for (const MC::UMLDependency& dependency : shop.ClientDependencies())
        if (dependency.GetStereotypeName() == "import") {
            ++imports;
            EXPECT_TRUE(dependency.GetSupplier().IsSameObject(At<MC::UMLPackage>("util")));
        }
    EXPECT_EQ(imports, 1);
    EXPECT_EQ(driver->FileCount(), 0) << "a run empties the file list";
}

TEST_F(JavaReverseTest, AFileWithASyntaxErrorIsReportedAndTheOthersAreTranslated)
{
    auto driver = Driver();
    const std::string bad = Write("p/B.java", "package p;\nclass B {\n  int x\n}\n");
    driver->AddFile(Write("p/A.java", "package p; class A {}"));
    driver->AddFile(bad);
    driver->AddFile(Write("p/C.java", "package p; class C {}"));
    std::vector<std::string> analyzed;
    // The index counts from 1, and the call comes for the failed file too, so a listener sees all
    // three.
    driver->OnFileAnalyzed = [&](const std::string& file, int index, int count, bool success) {
        analyzed.push_back(std::filesystem::path(file).filename().string() + " " + std::to_string(index) + "/"
            + std::to_string(count) + (success ? " ok" : " failed"));
    };
    driver->Execute();

    EXPECT_EQ(analyzed, (std::vector<std::string> { "A.java 1/3 ok", "B.java 2/3 failed", "C.java 3/3 ok" }));
    // Whole percentages, rounded down: 1 of 3 gives 33, 2 of 3 gives 66. The failed file moves the
    // progress on like the others.
    EXPECT_EQ(ParseProgress, (std::vector<int> { 33, 66, 100 }));
    // Log lines carry the time before the text.
    const std::vector<std::string>& log = Host->GetLog();
    // Gives the index of the first log line that ends with the text, or -1. Comparing the end
    // skips the time in front, and as begin must be at least 0, the comparisons further down also
    // fail when a later line is absent.
    auto position = [&](const std::string& text) {
        const auto found = std::find_if(log.begin(), log.end(), [&](const std::string& line) {
            return line.size() >= text.size()
                && line.compare(line.size() - text.size(), text.size(), text) == 0;
        });
        return found == log.end() ? -1 : static_cast<int>(found - log.begin());
    };
    const int begin = position("Java 역공학을 시작합니다. (3 파일)");
    const int failed = position(
        FormatMsg(TWendrelMessage::ERR_PARSING_ERROR, { bad, "';' expected but '}' found", 4, 1 }));
    const int finish = position("Java 역공학을 완료하였습니다.");
    EXPECT_GE(begin, 0);
    EXPECT_GT(failed, begin);
    EXPECT_GT(finish, failed);
    EXPECT_TRUE(At<MC::UMLClass>("p::A"));
    // A file with an error adds nothing to the model, even though class B was partly read.
    EXPECT_FALSE(At<MC::UMLClass>("p::B"));
    EXPECT_TRUE(At<MC::UMLClass>("p::C"));
}

TEST_F(JavaReverseTest, ACancelWhileParsingStopsBeforeAnythingIsMade)
{
    auto driver = Driver();
    for (int i = 1; i <= 10; ++i)
        driver->AddFile(Write("F" + std::to_string(i) + ".java", "class F" + std::to_string(i) + " {}"));
    int parsed = 0;
    // The call comes before a file is parsed. Cancelling at the second of ten files must keep the
    // third from being started, so the counter stays at 2.
    driver->OnFileAnalyzing = [&](const std::string&, int index, int, bool = true) {
        ++parsed;
        if (index == 2)
            driver->Cancel();
    };
    int created = 0;
    driver->OnElementCreated = [&](const MC::UMLModelElement&) { ++created; };
    driver->Execute();
    EXPECT_EQ(parsed, 2);
    EXPECT_EQ(created, 0);
    // The run goes straight from parsing to cancelled. With nothing made there is no
    // rsUpdatingBrowser, in contrast to a cancel during the creation pass.
    EXPECT_EQ(States, (std::vector<int> { rsStarted, rsParsing, rsCancelled }));
    EXPECT_EQ(Target.GetOwnedElementCount(), 0);
    EXPECT_EQ(LogLinesWith("Java 역공학이 사용자에 의해 취소되었습니다.").size(), 1u);
}

// Memory running out ends the run as a failure with its message; nothing escapes the driver.
TEST_F(JavaReverseTest, RunningOutOfMemoryEndsTheRunWithAMessage)
{
    auto driver = Driver();
    driver->AddFile(Write("m/A.java", "package m; class A {}"));
    driver->AddFile(Write("m/B.java", "package m; class B {}"));
    // The exception is thrown from inside a callback, so it passes through the driver's own
    // parsing loop on the way out. By then A.java has been read.
    driver->OnFileAnalyzing = [](const std::string&, int index, int) {
        if (index == 2)
            throw std::bad_alloc();
    };
    driver->Execute();
    EXPECT_EQ(States, (std::vector<int> { rsStarted, rsParsing, rsFailed }));
    EXPECT_EQ(
        LogLinesWith(FormatMsg(TWendrelMessage::ERR_REVERSE_ERROR, { "Not enough memory" })).size(), 1u);
    // A failed run leaves the driver idle and its file list empty, just as a finished one does.
    EXPECT_FALSE(driver->IsRunning());
    EXPECT_EQ(driver->FileCount(), 0);
    // Class A was parsed but not made, because creation starts after the parsing pass has ended.
    EXPECT_EQ(Target.GetOwnedElementCount(), 0);
}

TEST_F(JavaReverseTest, ACancelDuringTheCreationPassKeepsWhatWasMade)
{
    auto driver = Driver();
    driver->AddFile(Write("q/A.java", "package q; class A extends B { int a; int b; } class B {}"));
    int created = 0;
    // The third element reported cancels the run, at a point where class A exists and class B has
    // not been reached.
    driver->OnElementCreated = [&](const MC::UMLModelElement&) {
        if (++created == 3)
            driver->Cancel();
    };
    driver->Execute();
    // Since elements were made, the browser is still updated before the run ends as cancelled;
    // rsRevising is skipped.
    EXPECT_EQ(
        States, (std::vector<int> { rsStarted, rsParsing, rsCreating, rsUpdatingBrowser, rsCancelled }));
    const auto a = At<MC::UMLClass>("q::A");
    ASSERT_TRUE(a);
    EXPECT_EQ(a.GetGeneralizationCount(), 0) << "the revision pass did not run";
    EXPECT_FALSE(At<MC::UMLClass>("q::B"));
}

TEST_F(JavaReverseTest, ASecondRunUsesThePackagesAgainAndRenamesTheClashingTypes)
{
    const std::string file = Write("util/Money.java", "package util; public class Money {}");
    // Each round uses a new driver on the same Target, so the second one meets the package and the
    // class that the first one left.
    for (int run = 0; run < 2; ++run) {
        auto driver = Driver();
        driver->AddFile(file);
        driver->Execute();
    }
    int packages = 0;
    for (const MC::UMLModelElement& element : Target.OwnedElements())
        packages += element.IsKindOf("UMLPackage") ? 1 : 0;
    EXPECT_EQ(packages, 1);
    const auto util = At<MC::UMLPackage>("util");
    std::vector<MC::UMLModelElement> owned;
    for (const MC::UMLModelElement& element : util.OwnedElements())
        owned.push_back(element);
    // Packages of the same name are shared, but a type is not merged: the second Money is made
    // beside the first and gets the suffix "_1".
    EXPECT_EQ(Names(owned), (std::vector<std::string> { "Money", "Money_1" }));
    // The first run had no clash, so the single message comes from the second and is linked to the
    // renamed class.
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].first.IsSameObject(owned[1]));
    EXPECT_EQ(
        Messages[0].second, "요소의 이름 중복으로 \"Money\" 요소의 이름이 \"Money_1\"으로 변경되었습니다.");
}

TEST_F(JavaReverseTest, SupertypesInACycleDoNotHangTheTypeLookup)
{
    auto driver = Driver();
    driver->AddFile(Write("c/A.java",
        "package c; class A extends B implements I { Missing m; Inner i; } class B extends A {} interface I "
        "extends J {} interface J extends I { class Inner {} }"));
    driver->Execute();
    const auto a = At<MC::UMLClass>("c::A");
    ASSERT_TRUE(a);
    // The cycle is modelled as written: both classes get their generalization.
    EXPECT_EQ(a.GetGeneralizationCount(), 1);
    EXPECT_EQ(At<MC::UMLClass>("c::B").GetGeneralizationCount(), 1);
    EXPECT_EQ(a.FindByName("m").As<MC::UMLAttribute>().GetTypeExpression(), "Missing");
    EXPECT_TRUE(
        a.FindByName("i").As<MC::UMLAttribute>().GetType_().IsSameObject(At<MC::UMLClass>("c::J::Inner")))
        << "found through the realized interface's supertypes";
}

// A simple name means what Java makes of it: a type imported by its name before one of the
// source's package, which comes before the types imported on demand; of those only a type the
// source may use, a public one or one of its own package.
TEST_F(JavaReverseTest, ANameMeansTheTypeJavaImportsUnderIt)
{
    auto driver = Driver();
    for (const auto& [file, text] : {
             std::pair { "p/Cert.java", "package p; public interface Cert {}" },
             std::pair { "q/Cert.java", "package q; public class Cert {}" },
             std::pair { "r/Cert.java", "package r; class Cert {}" },
             std::pair { "s/Cert.java", "package s; public class Cert {}" },
             std::pair { "p/Named.java", "package p; import q.Cert; class Named { Cert c; }" },
             std::pair { "p/Near.java", "package p; import s.*; class Near { Cert c; }" },
             std::pair { "t/Used.java", "package t; import r.*; import s.*; class Used { Cert c; }" },
             std::pair { "r/Own.java", "package r; import s.*; class Own { Cert c; }" },
             std::pair { "u/Unseen.java", "package u; import r.*; class Unseen { Cert c; }" },
         })
        driver->AddFile(Write(file, text));
    driver->Execute();
    // Near takes p.Cert of its own package although s.* offers another. Used passes over r.Cert,
    // which is not public, and takes s.Cert. Own may use r.Cert because it lives in r. Unseen is
    // offered r.Cert alone and may not use it, so its field keeps the name as text.
    const struct {
        const char* Field;
        const char* Type; // a path below the target, or the text kept
    } cases[] = {
        { "p::Named::c", "q::Cert" },
        { "p::Near::c", "p::Cert" },
        { "t::Used::c", "s::Cert" },
        { "r::Own::c", "r::Cert" },
        { "u::Unseen::c", "" },
    };
    for (const auto& c : cases) {
        const auto field = At<MC::UMLAttribute>(c.Field);
        ASSERT_TRUE(field) << c.Field;
        // An empty Type means that no link is expected. Otherwise the lookup asks for a
        // classifier, because p::Cert is an interface and the others are classes.
        if (*c.Type) {
            EXPECT_TRUE(field.GetType_().IsSameObject(At<MC::UMLClassifier>(c.Type))) << c.Field;
        } else {
            EXPECT_FALSE(field.GetType_()) << c.Field;
            EXPECT_EQ(field.GetTypeExpression(), "Cert") << c.Field;
        }
    }
}

TEST_F(JavaReverseTest, FieldsOfModelTypesBecomeAssociationsOnRequest)
{
    auto driver = Driver();
    // With this on, a field becomes an association if its type is found in the model; the rest
    // stay attributes.
    driver->SetFieldAsAssociation(true);
    driver->AddFile(Write("n/Node.java",
        "package n; public class Node { /** Next one. */ private final Node next; int value; "
        "java.util.List<Node> "
        "all; Node[] children; }"));
    driver->Execute();
    const auto node = At<MC::UMLClass>("n::Node");
    ASSERT_TRUE(node);
    std::vector<MC::UMLModelElement> attributes;
    for (const MC::UMLAttribute& attribute : node.Attributes())
        attributes.push_back(attribute);
    // "value" has a primitive type. "all" names Node as a type argument only, and List itself is
    // not in the model, so it stays an attribute with its full type text. "next" and "children"
    // must not appear here as well.
    EXPECT_EQ(Names(attributes), (std::vector<std::string> { "value", "all" }));
    EXPECT_EQ(attributes[1].As<MC::UMLAttribute>().GetTypeExpression(), "java.util.List<Node>");
    std::vector<MC::UMLAssociation> associations;
    for (const MC::UMLModelElement& element : At<MC::UMLPackage>("n").OwnedElements())
        if (const auto association = element.As<MC::UMLAssociation>())
            associations.push_back(association);
    ASSERT_EQ(associations.size(), 2u);
    // The field is described by connection 1: its name, visibility, final and documentation all go
    // there, and its participant is the field's type. Connection 0 is the opposite end and cannot
    // be navigated to.
    const MC::UMLAssociationEnd first = associations[0].GetConnectionAt(0);
    const MC::UMLAssociationEnd next = associations[0].GetConnectionAt(1);
    EXPECT_FALSE(first.GetIsNavigable());
    EXPECT_EQ(next.GetName(), "next");
    EXPECT_EQ(next.GetVisibility(), MORVANE::vkPrivate);
    EXPECT_EQ(next.GetChangeability(), MORVANE::ckFrozen);
    EXPECT_EQ(next.GetDocumentation(), " Next one. \r\n");
    EXPECT_TRUE(next.GetParticipant().IsSameObject(node));
    const MC::UMLAssociationEnd children = associations[1].GetConnectionAt(1);
    // Arrays are treated as they are for attributes: "*" for the multiplicity and the number of
    // dimensions in a tagged value.
    EXPECT_EQ(children.GetMultiplicity(), "*");
    EXPECT_EQ(children.GetTaggedValueAsInteger("Java", "JavaDimensions", "JavaDimensions"), 1);
}

TEST_F(JavaReverseTest, WithEveryVisibilityOffOnlyPackagesAndUnnamedTypesAreMade)
{
    auto driver = Driver(false);
    driver->AddFile(Write("p/A.java", "package p; public class A { public int x; }"));
    driver->AddFile(Write("Top.java", "public class Top { public int y; }"));
    driver->Execute();
    EXPECT_TRUE(At<MC::UMLPackage>("p"));
    // The visibility switches apply to types as well as members, so a public class in a named
    // package is left out while the package itself is still made.
    EXPECT_FALSE(At<MC::UMLClass>("p::A"));
    // Top has no package statement and is made directly in Target even with public switched off.
    // Its public field y is still left out.
    const auto top = At<MC::UMLClass>("Top");
    ASSERT_TRUE(top);
    EXPECT_EQ(top.GetAttributeCount(), 0);
}

TEST_F(JavaReverseTest, OverviewDiagramsAreDrawnForPackagesWithTypes)
{
    auto driver = Driver();
    driver->SetCreateOverview(true);
    std::vector<std::string> made;
    driver->OnDiagramCreated = [&](const MC::UMLClassDiagram& diagram, int index, int count) {
        made.push_back(diagram.GetName() + " " + std::to_string(index) + "/" + std::to_string(count));
    };
    // Package a holds nothing but package b, so it should get no diagram. Top, without a package,
    // puts a type into Target itself.
    driver->AddFile(Write("a/b/X.java", "package a.b; class X extends Y {} class Y {}"));
    driver->AddFile(Write("Top.java", "class Top {}"));
    driver->Execute();
    EXPECT_EQ(States,
        (std::vector<int> {
            rsStarted, rsParsing, rsCreating, rsRevising, rsUpdatingBrowser, rsDiagrams, rsFinished }));
    // Two packages own types, Target and b, hence a count of 2. The title uses the simple name
    // "b", not "a.b".
    EXPECT_EQ(made, (std::vector<std::string> { "Overview of Target 1/2", "Overview of b 2/2" }));
    // These arrive through the SetOpenDiagram callback, in the same order as the OnDiagramCreated
    // calls.
    ASSERT_EQ(Diagrams.size(), 2u);
    int generalizationViews = 0;
    // Diagrams[1] is the one for b, where "X extends Y" has to be drawn as a line and not just
    // exist in the model.
    for (const MC::View& view : Diagrams[1].GetDiagramView().OwnedViews())
        generalizationViews += view.IsKindOf("UMLGeneralizationView") ? 1 : 0;
    EXPECT_EQ(generalizationViews, 1);
}

TEST_F(JavaReverseTest, FilesWhoseNamesDifferInLetterCaseAreAllRead)
{
    // Two files here, as the file system sees them: both are read and both classes made.
    auto driver = Driver();
    // The test needs a file system that tells A.java from a.java; elsewhere the second write would
    // replace the first file.
    const std::string upper = Write("A.java", "class A {}");
    const std::string lower = Write("a.java", "class a {}");
    driver->AddFile(upper);
    driver->AddFile(lower);
    // A path that is already in the list is not added again, so three calls leave two entries and
    // the second is still a.java.
    driver->AddFile(upper);
    ASSERT_EQ(driver->FileCount(), 2);
    EXPECT_EQ(driver->FileAt(1), lower);
    driver->Execute();
    EXPECT_TRUE(At<MC::UMLClass>("A"));
    EXPECT_TRUE(At<MC::UMLClass>("a"));
}

} // namespace

namespace {

// An enum, nested or not, becomes an enumeration: its constants its literals with the arguments
// they pass, its methods its operations, and names of it resolve to it. What the model's
// enumeration cannot hold, a field or a type declared in the enum's body, a constant's class
// body, is told and left out; empty parentheses pass nothing.
TEST_F(JavaReverseTest, AnEnumBecomesAnEnumerationWithItsLiterals)
{
    auto driver = Driver();
    driver->AddFile(Write("shop/Weighed.java", "package shop; public interface Weighed { int weight(); }"));
    // Each constant tries one case: SMALL has an argument and a comment, LARGE an argument and a
    // class body, HUGE empty parentheses. The field weight and the method weight share a name, and
    // just the method may survive.
    driver->AddFile(Write("shop/Size.java",
        "package shop;\n/** How big. */\npublic enum Size implements Weighed {\n"
        "  /** Small. */ SMALL(1), LARGE(2) { }, HUGE();\n"
        "  private final int weight;\n"
        "  Size(int weight) { this.weight = weight; }\n"
        "  public int weight() { return weight; }\n"
        "  static class Helper { }\n"
        "}\n"));
    driver->AddFile(Write("shop/Box.java",
        "package shop;\npublic class Box {\n  public enum Kind { OPEN, CLOSED }\n"
        "  Kind kind;\n  Size size;\n}\n"));
    driver->Execute();

    const auto size = At<MC::UMLEnumeration>("shop::Size");
    ASSERT_TRUE(size);
    EXPECT_EQ(size.GetClassName(), "UMLEnumeration");
    EXPECT_EQ(size.GetDocumentation(), " How big. \r\n");
    std::vector<std::string> literals;
    // Packs a literal into one string, name(arguments):documentation, so that SMALL reads
    // "SMALL(1): Small. " with its line break. Empty brackets mean that the tagged value for the
    // arguments is empty.
    for (const MC::UMLEnumerationLiteral& literal : size.Literals())
        literals.push_back(literal.GetName() + "("
            + literal.GetTaggedValueAsString("Java", "JavaEnumLiteral", "JavaEnumLiteralArguments")
            + "):" + literal.GetDocumentation());
    EXPECT_EQ(literals, (std::vector<std::string> { "SMALL(1): Small. \r\n", "LARGE(2):", "HUGE():" }));
    std::vector<std::string> operations;
    for (const MC::UMLOperation& operation : size.Operations())
        operations.push_back(operation.GetName() + "«" + operation.GetStereotypeName() + "»");
    // The constructor is marked with the stereotype "create", as in a class, and the method weight
    // has none.
    EXPECT_EQ(operations, (std::vector<std::string> { "Size«create»", "weight«»" }));
    EXPECT_EQ(size.GetAttributeCount(), 0);
    // "implements" on an enum gives a realization, and it is the enumeration's only dependency.
    ASSERT_EQ(size.GetClientDependencyCount(), 1);
    EXPECT_EQ(size.GetClientDependencyAt(0).GetClassName(), "UMLRealization");
    EXPECT_EQ(size.GetClientDependencyAt(0).GetSupplier().GetName(), "Weighed");

    const auto kind = At<MC::UMLEnumeration>("shop::Box::Kind");
    ASSERT_TRUE(kind);
    EXPECT_EQ(kind.GetLiteralCount(), 2);
    const auto box = At<MC::UMLClass>("shop::Box");
    ASSERT_TRUE(box);
    std::vector<std::string> types;
    for (const MC::UMLAttribute& attribute : box.Attributes())
        types.push_back(
            attribute.GetName() + ":" + (attribute.GetType_() ? attribute.GetType_().GetPathname() : "-"));
    EXPECT_EQ(
        types, (std::vector<std::string> { "kind:" + kind.GetPathname(), "size:" + size.GetPathname() }));

    std::vector<std::string> told;
    for (const auto& [element, text] : Messages)
        told.push_back(text);
    // One message for each thing left out, in source order: LARGE's body, the field weight, the
    // class Helper. Box adds none, as its enum has just constants.
    EXPECT_EQ(told,
        (std::vector<std::string> {
            FormatMsg(TWendrelMessage::MSG_ENUM_CONSTANT_BODY_OMITTED, { "Size", "LARGE" }),
            FormatMsg(TWendrelMessage::MSG_ENUM_MEMBER_OMITTED, { "Size", "weight" }),
            FormatMsg(TWendrelMessage::MSG_ENUM_MEMBER_OMITTED, { "Size", "Helper" }) }));
    // Leaving members out is not a failure; the run still ends as finished.
    EXPECT_EQ(States.back(), rsFinished);
}

} // namespace
