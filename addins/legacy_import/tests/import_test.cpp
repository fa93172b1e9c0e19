/*
 * Runs whole imports against an automation test host and checks what they leave in the project.
 * Builder functions compose the text of a legacy file, the LegacyImport fixture writes it to a
 * temporary folder and offers the package Target as owner, and RunImport reads, converts and
 * reports. The tests then walk the elements, diagrams and views through the client wrappers.
 * TTestUi plays the user: a test sets its answers before the run and afterwards reads the boxes,
 * questions and progress it recorded. Failures, cancels and undo are covered too, where what
 * matters is what stayed unchanged.
 */
#include "addins/legacy_import/convert/importing_processor.h"
#include "addins/legacy_import/messages/nuvrek_messages.h"
#include "addins/legacy_import/tests/diagram_writer.h"
#include "automation/generated/client/morvane_client.h"
#include "automation/testing/automation_test_host.h"
#include "platform/rtl/colors.h"
#include "platform/ui/recording_message_port.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace nuvrek {

namespace {

namespace fs = std::filesystem;
namespace MC = MORVANE::Client;
using testing::kInDiagram;
using testing::kNil;
using testing::TDiagramWriter;
using testing::TStreamWriter;
using testing::TWrite;

// Answers for the user, and what the import showed.
class TTestUi final : public IImportUi {
public:
    // Recording in place of showing lets a test prove that no box came up, by an empty list.
    void ShowError(const std::string& text) override { Errors.push_back(text); }
    bool AskIgnore(const std::string& text) override
    {
        // The question is kept before the answer is given, so a test can check both how often it
        // was asked and which file it named.
        Asked.push_back(text);
        return Ignore;
    }
    MC::Model SelectDiagramOwner(const MC::MorvaneApplication&, const std::string& title) override
    {
        // An empty Owner is the answer of a user who cancels the choice. The recorded title stays
        // empty when the selector was not called, which one test relies on.
        SelectorTitle = title;
        return Owner;
    }
    IImportProgress& Progress() override { return FProgress; }
    // Counters and not flags, so a window that is shown twice or left open is noticed.
    void ShowProgress() override { ++Shown; }
    void CloseProgress() override { ++Closed; }

    std::vector<std::string> Errors;
    std::vector<std::string> Asked;
    bool Ignore = true;
    MC::Model Owner;
    std::string SelectorTitle;
    int Shown = 0;
    int Closed = 0;

    // What the bars were told last.
    class TRecordingProgress final : public IImportProgress {
    public:
        void SetImportingText(const std::string& text) override { ImportingText = text; }
        void ResetImporting() override { ImportingPosition = 0; }
        void SetImportingProgress(double done, double total, const std::string& text) override
        {
            ImportingPosition = ProgressPosition(done, total);
            // An empty text leaves the former one standing, so BarText is the last text that
            // either bar was really given.
            if (!text.empty())
                BarText = text;
        }
        void SetConvertingText(const std::string& text) override { ConvertingText = text; }
        void ResetConverting() override { ConvertingPosition = 0; }
        void SetConvertingProgress(double done, double total, const std::string& text) override
        {
            // The hook runs inside the converter's own report call and may throw. That is how the
            // tests break off a conversion at a chosen step.
            if (OnConverting)
                OnConverting(done, total);
            ConvertingPosition = ProgressPosition(done, total);
            if (!text.empty())
                BarText = text;
        }
        std::string ImportingText;
        std::string ConvertingText;
        std::string BarText;
        // Starting at -1 tells a bar that was not touched from one that was reset to 0.
        int ImportingPosition = -1;
        int ConvertingPosition = -1;
        // Called as each step of the conversion is reported.
        std::function<void(double done, double total)> OnConverting;
    };
    TRecordingProgress Bars;

private:
    // Bound to the Bars of this object. A copied TTestUi would still report into the original's
    // bars, so the fixture keeps a single one.
    TRecordingProgress& FProgress = Bars;
};

// Two classes joined by an association and a generalization from a third, a note linked to one
// of them, in the field order of the sixth version.
std::string ClassDiagramFile(const std::string& name)
{
    // The numbers are chosen by hand where other records refer to them, mostly as a view and its
    // model in a row: view 10 shows class 11, view 20 shows association 21.
    TDiagramWriter d(6);
    auto attribute = [&](int id, const std::string& attributeName, const std::string& type) {
        // The returned writer runs after `attribute` has returned, so its arguments are captured
        // by value. The writer `d` outlives both and can be captured by reference.
        return [&, id, attributeName, type](TStreamWriter& o) {
            // The three collections of a class in their order: one attribute, then no operations
            // and no template parameters.
            o.Integer(1);
            d.Element("PMUMLAttribute", id, attributeName,
                [&](TStreamWriter& a) { a.Integer(1).Integer(1).String(type).String("none"); });
            o.Integer(0).Integer(0);
        };
    };
    d.Diagram(1,
        {
            [&](TStreamWriter&) {
                d.ClassView(10, 11, "Customer", 20, 120, 30, 90, [&](TStreamWriter& o) {
                    o.Integer(1);
                    // The first number is the visibility. The test expects 3 back as public, 1 (on
                    // Order's attribute) as private and 2 (on the operation) as protected. The
                    // type is followed by the initial value, here a text made of two quotes, which
                    // also exercises the doubling of quotes.
                    d.Element("PMUMLAttribute", 100, "name",
                        [](TStreamWriter& a) { a.Integer(3).Integer(0).String("String").String("\"\""); });
                    o.Integer(1);
                    d.Element("PMUMLOperation", 101, "Total", [&](TStreamWriter& op) {
                        // Visibility, scope, return type and then the number of parameters. The
                        // return type has no parameter record here, yet the converted operation
                        // ends up with two parameters.
                        op.Integer(2).Integer(1).String("double").Integer(1);
                        d.Element("PMUMLParameter", 102, "rate",
                            [](TStreamWriter& p) { p.Integer(2).String("float").String("1.5"); });
                    });
                    o.Integer(0);
                });
            },
            [&](TStreamWriter&) {
                d.ClassView(12, 13, "Order", 300, 400, 30, 90, attribute(103, "buyer", "Customer"));
            },
            [&](TStreamWriter&) {
                d.ClassView(14, 15, "Special", 20, 120, 200, 260, attribute(104, "of", "Later"));
            },
            [&](TStreamWriter& w) {
                w.Begin("PVUMLAssociation", 20);
                d.ViewHead(kInDiagram, [&](TStreamWriter&) {
                    d.Element("PMUMLAssociation", 21, "", [&](TStreamWriter& a) {
                        // The two end kinds differ on purpose, so that a mix-up of the ends would
                        // show: 1 is expected as the aggregate at Order and 2 as the composite at
                        // Customer.
                        a.Integer(1).Integer(2);
                        // Five label places follow: the name, two for the tail and two that are
                        // nil here. The references to the tail and head classes come after them.
                        d.Element("PMUMLAssociationName", 22, "", [](TStreamWriter& n) {
                            n.Integer(0).String("places").Nil().Nil().Boolean(false);
                        });
                        d.Element("PMUMLMultiplicity", 23, "", [](TStreamWriter&) {});
                        d.Element("PMUMLAssociationEndRoleName", 24, "",
                            [](TStreamWriter& r) { r.Integer(1).String("buyer"); });
                        a.Nil().Nil();
                        a.Reference("PMUMLClass", 11).Reference("PMUMLClass", 13);
                    });
                });
                // The ends are given once more, as views this time, with the tail first again.
                w.Reference("PVUMLClass", 10).Reference("PVUMLClass", 12).Boolean(false);
                // Two points, from Customer's right edge at x = 120 to Order's left edge at x =
                // 300.
                w.Integer(2).Integer(120).Integer(60).Integer(300).Integer(60);
                // The labels of the view take up the same five places as those of the model. A
                // label view refers to a label model by number, which works because the
                // association's model was written earlier in the same record. The second place is
                // nil, so the multiplicity of the model has no view.
                w.Begin("PVUMLAssociationName", 30);
                d.ViewHead([](TStreamWriter& o) { o.Reference("PVUMLAssociation", 20); },
                    [](TStreamWriter& o) { o.Reference("PMUMLAssociationName", 22); });
                d.Rect(200, 240, 40, 52);
                // The test reads these two back as the label's alpha and distance.
                w.Real("0.5").Real("15").Boolean(false).Integer(0).End();
                w.Nil();
                w.Begin("PVUMLAssociationEnd", 31);
                d.ViewHead([](TStreamWriter& o) { o.Reference("PVUMLAssociation", 20); },
                    [](TStreamWriter& o) { o.Reference("PMUMLAssociationEndRoleName", 24); });
                d.Rect(130, 170, 40, 52);
                w.Real("1").Real("20").Boolean(false).End();
                w.Nil().Nil();
                w.End();
            },
            [&](TStreamWriter& w) {
                w.Begin("PVUMLGeneralization", 40);
                d.ViewHead(kInDiagram, [&](TStreamWriter&) {
                    d.Element("PMUMLGeneralization", 41, "",
                        [](TStreamWriter& g) { g.Reference("PMUMLClass", 15).Reference("PMUMLClass", 11); });
                });
                w.Reference("PVUMLClass", 14).Reference("PVUMLClass", 10).Boolean(false);
                // Three points: (70, 200) on the top edge of Special, (0, 150), and (70, 90) on
                // the bottom edge of Customer. The converted line is expected to have two.
                w.Integer(3).Integer(70).Integer(200).Integer(0).Integer(150).Integer(70).Integer(90);
                w.Nil().End();
            },
            [&](TStreamWriter& w) {
                w.Begin("PVUMLNote", 50);
                d.ViewHead(kInDiagram, [&](TStreamWriter&) {
                    d.Element("PMUMLNote", 51, "", [](TStreamWriter& n) {
                        // Two lines of text, then a reference from the note's model to the view
                        // that is still being written.
                        n.Integer(2).String("remember").String("this").Reference("PVUMLNote", 50);
                    });
                });
                d.Rect(300, 420, 200, 260);
                w.End();
            },
            [&](TStreamWriter& w) {
                w.Begin("PVUMLNoteLink", 52);
                d.ViewHead(kInDiagram, kNil);
                // A link to a note has no model, and both its ends were written before it.
                w.Reference("PVUMLNote", 50).Reference("PVUMLClass", 12).Boolean(true).Integer(0).End();
            },
        },
        name);
    return d.w.GetText();
}

// Gives each test a host, an application and a folder of its own, so nothing that one import
// leaves behind can reach the next test.
class LegacyImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        FFolder = fs::temp_directory_path() / ("nuvrek_import_" + std::to_string(::getpid()));
        fs::create_directories(FFolder);
        Host = std::make_unique<TAutomationTestHost>();
        App = MC::MorvaneApplication::Adopt(Host->NewApplication().Detach());
        // Target exists before the import and is what the user is made to choose as owner, so the
        // tests look for converted elements under it.
        Target = App.GetUMLFactory().CreatePackage(App.GetProject());
        Target.SetName("Target");
        Ui.Owner = Target;
    }
    void TearDown() override
    {
        // The client references are let go before the host that serves them, and Ui.Owner counts
        // among them because it was set from Target. A new fixture member that refers to the model
        // has to be cleared here too.
        Ui.Owner = {};
        Target = {};
        App = {};
        Host.reset();
        fs::remove_all(FFolder);
    }
    fs::path Write(const std::string& name, const std::string& text)
    {
        const fs::path path = FFolder / name;
        // Binary mode keeps the CR LF line ends of the text, and the temporary stream is closed
        // before the path is handed out.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    MC::UMLClass ClassNamed(const MC::UMLNamespace& owner, const std::string& name) const
    {
        // Looks at direct children alone and asks for the kind as well as the name, so a package
        // or use case of that name is passed over. An empty result means not found, which lets a
        // test assert that a class is absent.
        for (const MC::UMLModelElement& element : owner.OwnedElements())
            if (element.GetName() == name && element.As<MC::UMLClass>())
                return element.As<MC::UMLClass>();
        return {};
    }
    // A report goes to the information panel's message list, a status line to the log.
    bool Reported(const std::string& text) const
    {
        const auto& items = Host->GetMessageItems();
        const auto& log = Host->GetLog();
        return std::any_of(items.begin(), items.end(),
                   [&](const auto& item) { return item.Text.find(text) != std::string::npos; })
            || std::any_of(log.begin(), log.end(),
                [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    fs::path FFolder;
    // Declared before the client references below, so that it is destroyed after them.
    std::unique_ptr<TAutomationTestHost> Host;
    MC::MorvaneApplication App;
    MC::UMLPackage Target;
    TTestUi Ui;
};

// The main path from end to end. It follows one file through the elements, their links, the
// diagram and the geometry, since these depend on each other: views are only right if they show
// the elements made just before.
TEST_F(LegacyImport, ClassDiagramBecomesElementsADiagramAndItsViews)
{
    const fs::path path = Write("Orders.mdg", ClassDiagramFile("Orders"));
    // The box's text is printed on failure, as the result alone would not tell why the import
    // stopped.
    ASSERT_EQ(RunImport(App, Ui, path), TImportResult::Done) << (Ui.Errors.empty() ? "" : Ui.Errors.front());
    EXPECT_EQ(Ui.SelectorTitle, Msg(TNuvrekMessage::TXT_ELEM_SELECTOR_TITLE));
    EXPECT_EQ(Ui.Shown, 1);
    EXPECT_EQ(Ui.Closed, 1);

    const MC::UMLClass customer = ClassNamed(Target, "Customer");
    const MC::UMLClass order = ClassNamed(Target, "Order");
    const MC::UMLClass special = ClassNamed(Target, "Special");
    ASSERT_TRUE(customer && order && special);

    // Features: a built-in type stays text, a class converted before becomes the type, a
    // class that is not there stays text; the return type is a last, unnamed parameter.
    ASSERT_EQ(customer.GetAttributeCount(), 1);
    EXPECT_EQ(customer.GetAttributeAt(0).GetName(), "name");
    EXPECT_EQ(customer.GetAttributeAt(0).GetTypeExpression(), "String");
    EXPECT_EQ(customer.GetAttributeAt(0).GetVisibility(), MORVANE::vkPublic);
    ASSERT_EQ(customer.GetOperationCount(), 1);
    const MC::UMLOperation total = customer.GetOperationAt(0);
    EXPECT_EQ(total.GetName(), "Total");
    EXPECT_EQ(total.GetVisibility(), MORVANE::vkProtected);
    EXPECT_EQ(total.GetOwnerScope(), MORVANE::skClassifier);
    // One parameter record in the file plus the return type make two.
    ASSERT_EQ(total.GetParameterCount(), 2);
    EXPECT_EQ(total.GetParameterAt(0).GetName(), "rate");
    EXPECT_EQ(total.GetParameterAt(0).GetDirectionKind(), MORVANE::pdkOut);
    EXPECT_EQ(total.GetParameterAt(0).GetTypeExpression(), "float");
    EXPECT_EQ(total.GetParameterAt(0).GetDefaultValue(), "1.5");
    EXPECT_EQ(total.GetParameterAt(1).GetDirectionKind(), MORVANE::pdkReturn);
    EXPECT_EQ(total.GetParameterAt(1).GetTypeExpression(), "double");
    ASSERT_EQ(order.GetAttributeCount(), 1);
    EXPECT_EQ(order.GetAttributeAt(0).GetVisibility(), MORVANE::vkPrivate);
    EXPECT_EQ(order.GetAttributeAt(0).GetTargetScope(), MORVANE::skClassifier);
    EXPECT_TRUE(order.GetAttributeAt(0).GetType_().IsSameObject(customer));
    EXPECT_EQ(order.GetAttributeAt(0).GetInitialValue(), "none");
    EXPECT_EQ(special.GetAttributeAt(0).GetTypeExpression(), "Later");

    // The generalization from Special to Customer, and the association with its labels: the
    // tail's end takes the second end kind.
    ASSERT_EQ(special.GetGeneralizationCount(), 1);
    EXPECT_TRUE(special.GetGeneralizationAt(0).GetParent().IsSameObject(customer));
    MC::UMLAssociation association;
    // An association class is both an association and a class, so the second test leaves it out
    // and keeps the plain association.
    for (const MC::UMLModelElement& element : Target.OwnedElements())
        if (element.As<MC::UMLAssociation>() && !element.As<MC::UMLClass>())
            association = element.As<MC::UMLAssociation>();
    ASSERT_TRUE(association);
    EXPECT_EQ(association.GetName(), "places");
    // The first connection is the tail and the second the head, as in the file.
    const MC::UMLAssociationEnd tailEnd = association.GetConnectionAt(0);
    const MC::UMLAssociationEnd headEnd = association.GetConnectionAt(1);
    EXPECT_TRUE(tailEnd.GetParticipant().IsSameObject(customer));
    EXPECT_EQ(tailEnd.GetAggregation(), MORVANE::akComposite);
    EXPECT_EQ(tailEnd.GetName(), "buyer");
    EXPECT_TRUE(headEnd.GetParticipant().IsSameObject(order));
    EXPECT_EQ(headEnd.GetAggregation(), MORVANE::akAggregate);

    // The diagram and its views in the places and colours of the file.
    ASSERT_EQ(Target.GetOwnedDiagramCount(), 1);
    const MC::Diagram diagram = Target.GetOwnedDiagramAt(0);
    EXPECT_EQ(diagram.GetName(), "Orders");
    EXPECT_TRUE(diagram.IsKindOf("UMLClassDiagram"));
    // Lines are joined with a CR LF after each, the last included, so the single line "doc" comes
    // back as "doc\r\n".
    EXPECT_EQ(diagram.GetDocumentation(), "doc\r\n");
    // The one attachment is the imported file itself, under the path that was given to RunImport.
    ASSERT_EQ(diagram.GetAttachmentCount(), 1);
    EXPECT_EQ(diagram.GetAttachmentAt(0), path.string());
    const MC::DiagramView view = diagram.GetDiagramView();
    // The checks on views sit inside branches, which pass silently if no view of the kind exists.
    // Counting the views makes a missing or doubled one fail the test.
    int classViews = 0;
    int notes = 0;
    int noteLinks = 0;
    for (const MC::View& owned : view.OwnedViews()) {
        // Asks for the model too, because three class views are in the diagram and the expected
        // numbers are those of Customer.
        if (const auto node = owned.As<MC::UMLClassView>(); node && owned.GetModel().IsSameObject(customer)) {
            ++classViews;
            EXPECT_EQ(node.GetLeft(), 20);
            EXPECT_EQ(node.GetTop(), 30);
            // The file stores edges and the view sizes: 120 - 20 = 100 across and 90 - 30 = 60
            // down.
            EXPECT_EQ(node.GetWidth(), 100);
            EXPECT_EQ(node.GetHeight(), 60);
            // The colours and the font come from the defaults of TViewFixture, since ViewHead was
            // called without a look of its own.
            EXPECT_EQ(StringToColor(owned.GetLineColor()), 0x112233);
            EXPECT_EQ(StringToColor(owned.GetFillColor()), 0x445566);
            EXPECT_EQ(owned.GetFontFace(), "Gulim");
            EXPECT_EQ(owned.GetFontSize(), 9);
            EXPECT_EQ(owned.GetFontStyle(), 3);
            EXPECT_TRUE(node.GetSuppressAttributes());
            EXPECT_FALSE(node.GetSuppressOperations());
        }
        if (const auto note = owned.As<MC::UMLNoteView>()) {
            ++notes;
            EXPECT_EQ(note.GetText(), "remember\r\nthis\r\n");
        }
        if (owned.As<MC::UMLNoteLinkView>())
            ++noteLinks;
        if (const auto generalization = owned.As<MC::UMLGeneralizationView>()) {
            // The point at x = 0 is dropped.
            const MC::Points points = generalization.GetPoints();
            // An ASSERT, as the points are read by index next.
            ASSERT_EQ(points.GetPointCount(), 2);
            EXPECT_EQ(points.GetPointX(0), 70);
            // The second point that remains is the third of the file, (70, 90).
            EXPECT_EQ(points.GetPointY(1), 90);
            EXPECT_EQ(generalization.GetLineStyle(), MORVANE::lsRectilinear);
        }
        if (const auto link = owned.As<MC::UMLAssociationView>()) {
            EXPECT_DOUBLE_EQ(link.GetNameLabel().GetAlpha(), 0.5);
            EXPECT_DOUBLE_EQ(link.GetNameLabel().GetDistance(), 15.0);
            EXPECT_DOUBLE_EQ(link.GetTailRoleNameLabel().GetDistance(), 20.0);
        }
    }
    EXPECT_EQ(classViews, 1);
    EXPECT_EQ(notes, 1);
    EXPECT_EQ(noteLinks, 1);

    // The type links are reported, and the run ends completed.
    EXPECT_TRUE(Reported(Msg(TNuvrekMessage::MSG_STATUS_TASK_COMPLETED)));
}

TEST_F(LegacyImport, AnOlderClassDiagramIsConvertedLikeAnyClassDiagram)
{
    // The signature decides the dialect that is read, and this one also brings the record of the
    // association's name label.
    const fs::path path = Write("Old Orders.mkc", testing::OlderClassDiagramFile("Morvane2ClassDiagramV1"));
    ASSERT_EQ(RunImport(App, Ui, path), TImportResult::Done) << (Ui.Errors.empty() ? "" : Ui.Errors.front());
    const MC::UMLClass customer = ClassNamed(Target, "Customer");
    ASSERT_TRUE(customer);
    EXPECT_EQ(customer.GetStereotypeName(), "Interface");
    ASSERT_EQ(customer.GetOperationCount(), 1);
    // The parameter "rate" and the return type "double".
    EXPECT_EQ(customer.GetOperationAt(0).GetParameterCount(), 2);
    ASSERT_EQ(Target.GetOwnedDiagramCount(), 1);
    // The name is taken from the file name without its extension, not from the text "inner name"
    // that the file holds.
    EXPECT_EQ(Target.GetOwnedDiagramAt(0).GetName(), "Old Orders");
}

TEST_F(LegacyImport, ADiagramImportIsOneUndoableStepAndKeepsTheHistoryBeforeIt)
{
    // Puts a change into the history before the import, so the test can tell an import that adds a
    // step from one that clears the history.
    const MC::UMLClass before = App.GetUMLFactory().CreateClass(Target);
    before.SetName("Before");
    ASSERT_TRUE(App.CanUndo());
    const fs::path path = Write("Orders.mdg", ClassDiagramFile("Orders"));
    ASSERT_EQ(RunImport(App, Ui, path), TImportResult::Done);
    ASSERT_TRUE(ClassNamed(Target, "Customer"));
    // A single undo has to remove the elements and the diagram together; if the conversion were
    // not grouped, some of them would remain.
    App.Undo();
    EXPECT_FALSE(ClassNamed(Target, "Customer"));
    EXPECT_EQ(Target.GetOwnedDiagramCount(), 0);
    EXPECT_TRUE(ClassNamed(Target, "Before"));
    // The steps that made the class "Before" are still there to be undone.
    EXPECT_TRUE(App.CanUndo());
}

// A conversion that ends in an error part-way leaves nothing of itself: the project and its undo
// and redo history are what they were before the import.
TEST_F(LegacyImport, ADiagramWhoseConversionFailsPartWayLeavesTheProjectAsItWas)
{
    const MC::UMLClass before = App.GetUMLFactory().CreateClass(Target);
    before.SetName("Before");
    // Leaves something to redo. A new change normally drops the redo history, so the failed import
    // must restore that too and not just remove its elements.
    App.Undo();
    // Counted after the undo, so it stands for whatever the undo left in the package.
    const int classes = Target.GetOwnedElementCount();
    const fs::path path = Write("Orders.mdg", ClassDiagramFile("Orders"));
    // Throws at the last step that is reported, by which time earlier steps have already made
    // elements. The first condition keeps a run of one step from triggering it.
    Ui.Bars.OnConverting = [](double done, double total) {
        if (done > 1 && done == total)
            throw Exception("the conversion stopped");
    };
    EXPECT_EQ(RunImport(App, Ui, path), TImportResult::Failed);
    // The text of the exception reaches the box unchanged, and just once.
    EXPECT_EQ(Ui.Errors, std::vector<std::string> { "the conversion stopped" });
    EXPECT_EQ(Target.GetOwnedDiagramCount(), 0);
    EXPECT_EQ(Target.GetOwnedElementCount(), classes);
    EXPECT_FALSE(ClassNamed(Target, "Customer"));
    ASSERT_TRUE(App.CanRedo()) << "the redo history is what it was";
    // Redo must not merely be offered but bring back the very change that was undone before the
    // import.
    App.Redo();
    EXPECT_TRUE(ClassNamed(Target, "Before"));
}

// A conversion that fails after another client changed the model in its group cannot take
// itself back without that change: it keeps what it made and ends its group, one step that the
// user can undo, instead of leaving the group open (and undo with it) for good.
TEST_F(LegacyImport, AFailedConversionWithAnotherClientsChangeInItsGroupEndsItsGroup)
{
    const fs::path path = Write("Orders.mdg", ClassDiagramFile("Orders"));
    Ui.Bars.OnConverting = [&](double done, double total) {
        if (done > 1 && done == total) {
            // Runs as another client while the import's group is still open, so the class "Others"
            // becomes part of that same group. The exception follows at once, leaving the import
            // to deal with a group that holds more than its own changes.
            Host->AsClient(1, [&] { App.GetUMLFactory().CreateClass(Target).SetName("Others"); });
            throw Exception("the conversion stopped");
        }
    };
    EXPECT_EQ(RunImport(App, Ui, path), TImportResult::Failed);
    EXPECT_EQ(Ui.Errors, std::vector<std::string> { "the conversion stopped" });
    EXPECT_TRUE(ClassNamed(Target, "Others")) << "another client's class is not the import's to take back";
    EXPECT_TRUE(ClassNamed(Target, "Customer"));
    ASSERT_TRUE(App.CanUndo()) << "the group is ended";
    // One undo takes away both classes, which shows that they ended up in one closed step.
    App.Undo();
    EXPECT_FALSE(ClassNamed(Target, "Others"));
    EXPECT_FALSE(ClassNamed(Target, "Customer"));
}

// Checks the exact sequence of log lines as well as the box, because a user who has closed the box
// can still follow the log.
TEST_F(LegacyImport, AMissingFileIsReportedInTheBoxAndTheLogInOrder)
{
    const fs::path path = FFolder / "gone.mdg";
    // Drops what the setup logged, so that the lines counted below come from the import alone.
    Host->TakeLog();
    EXPECT_EQ(RunImport(App, Ui, path), TImportResult::Failed);
    const std::string text = FormatMsg(TNuvrekMessage::ERR_FILE_NOT_FOUND, { path.string() });
    ASSERT_EQ(Ui.Errors, std::vector<std::string> { text });
    // The start, its explanation, the same text as in the box, and last the failed status.
    const std::vector<std::string> expected = { Msg(TNuvrekMessage::MSG_STATUS_TASK_START),
        Msg(TNuvrekMessage::MSG_TASK_START_INFO), text, Msg(TNuvrekMessage::ERR_STATUS_TASK_FAILED) };
    const std::vector<std::string> log = Host->TakeLog();
    // Has to hold before the loop, which reads both lists by the same index.
    ASSERT_EQ(log.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(log[i].find(expected[i]), std::string::npos) << log[i];
    // The missing file is found before the progress window is opened.
    EXPECT_EQ(Ui.Shown, 0);
}

TEST_F(LegacyImport, AFileOfAnotherKindIsRefusedWithoutProgress)
{
    // The line after the signature is well formed, so the refusal rests on the signature and not
    // on a syntax error further down.
    const fs::path path = Write("other.mdg", "SOMETHINGELSE\r\ninteger 1\r\n");
    EXPECT_EQ(RunImport(App, Ui, path), TImportResult::Failed);
    ASSERT_EQ(Ui.Errors.size(), 1U);
    EXPECT_EQ(Ui.Errors[0], Msg(TNuvrekMessage::ERR_DGM_FILE_NOT_SUPPORTED));
    EXPECT_EQ(Ui.Shown, 0);
    EXPECT_EQ(Target.GetOwnedDiagramCount(), 0);
}

TEST_F(LegacyImport, ADamagedDiagramIsRefusedNamingTheFileAndChangesNothing)
{
    std::string text = ClassDiagramFile("Orders");
    // Half the text keeps the signature and the first records. The file is therefore accepted as a
    // diagram and fails later, while its objects are being read.
    text.resize(text.size() / 2);
    const fs::path path = Write("broken.mdg", text);
    EXPECT_EQ(RunImport(App, Ui, path), TImportResult::Failed);
    ASSERT_EQ(Ui.Errors.size(), 1U);
    EXPECT_NE(Ui.Errors[0].find(path.string()), std::string::npos) << Ui.Errors[0];
    // Reading is complete before anything is converted, so a file that fails to read leaves the
    // package empty without any undo.
    EXPECT_EQ(Target.GetOwnedDiagramCount(), 0);
    EXPECT_FALSE(ClassNamed(Target, "Customer"));
}

TEST_F(LegacyImport, CancellingTheOwnerChoiceLogsACancelWithoutABox)
{
    // With an empty owner the selector answers like a user who closes it. The file itself is good,
    // so nothing else can stop the run.
    Ui.Owner = {};
    const fs::path path = Write("Orders.mdg", ClassDiagramFile("Orders"));
    EXPECT_EQ(RunImport(App, Ui, path), TImportResult::Cancelled);
    // A cancel is the user's own decision: it goes to the log and does not raise an error box.
    EXPECT_TRUE(Ui.Errors.empty());
    EXPECT_TRUE(Reported(Msg(TNuvrekMessage::MSG_STATUS_TASK_CANCELED)));
    EXPECT_EQ(Target.GetOwnedDiagramCount(), 0);
}

// A version 2 project: a folder holding the class diagram, and the same diagram at the top.
// The open project closes first; where the user keeps it (answering the save question with
// Cancel, or a save that failed), the import is the user's cancel: no box, the project as it was.
TEST_F(LegacyImport, AProjectTheUserKeepsCancelsTheImportWithoutABox)
{
    TStreamWriter w;
    // The signature is enough, as the import is expected to stop at the open project before the
    // rest would matter.
    w.Raw("MORVANE3PROJECTV2");
    const fs::path path = Write("kept.mpj", w.GetText());
    // Takes the place of the real message boxes for as long as it lives, and answers from its
    // list.
    TRecordingMessagePort port;
    // Two ways to keep the project: the first asks and is answered with Cancel, the second refuses
    // without asking. The import sees the same false from both.
    const std::pair<const char*, std::function<bool()>> keeps[] = {
        { "declined", [] { return AskQuestion("저장할까요?", true) != TModalResult::mrCancel; } },
        { "unasked", [] { return false; } },
    };
    for (const auto& [name, query] : keeps) {
        Host->SetProjectCloseQuery(query);
        // Filled again for each case, since the first case uses up its answer.
        port.Answers = { TModalResult::mrCancel };
        EXPECT_EQ(RunImport(App, Ui, path), TImportResult::Cancelled) << name;
        EXPECT_TRUE(Ui.Errors.empty()) << name << ": " << (Ui.Errors.empty() ? "" : Ui.Errors.front());
        EXPECT_TRUE(Reported(Msg(TNuvrekMessage::MSG_STATUS_TASK_CANCELED))) << name;
        // Target's namespace is the project from the setup. If the import had closed it, the
        // application would now hold another one.
        EXPECT_TRUE(App.GetProject().IsSameObject(Target.GetNamespace())) << name;
    }
    // Removes the refusal, so that later closing of the project is not held up by it.
    Host->SetProjectCloseQuery(nullptr);
}

TEST_F(LegacyImport, AProjectBecomesANewProjectWithAPackagePerFolder)
{
    // The diagrams lie next to the project file, which names them without a folder.
    Write("Orders.mdg", ClassDiagramFile("Orders"));
    Write("Top.mdg", ClassDiagramFile("Top"));
    TStreamWriter w;
    w.Raw("MORVANE3PROJECTV2");
    // The first text is the title, left empty here. The import then uses the file name without its
    // last extension: "shop.v1.mpj" gives "shop.v1".
    w.String("")
        .String("")
        .String("(c) Tulvo")
        .String("Kim")
        .String("Tulvo")
        .Integer(1)
        .String("project doc");
    // The outer folder has no name. Its direct diagrams cannot go into a package named after it,
    // which is the case of "Top.mdg" below.
    w.Integer(1).Begin("PFolder", 1);
    w.String("").String("").String("").String("").String("").Integer(0).String("");
    // Two entries follow, each led by its kind: 0 comes before a folder record, 1 before the file
    // name of a diagram.
    w.Integer(2);
    w.Integer(0).Begin("PFolder", 2);
    w.String("Sales::Old")
        .String("")
        .String("")
        .String("")
        .String("")
        .Integer(1)
        .String("folder doc")
        .String("");
    // The inner folder has a single entry of kind 1, a diagram.
    w.Integer(1).Integer(1).String("Orders.mdg");
    w.End();
    w.Integer(1).String("Top.mdg");
    w.End();
    const fs::path path = Write("shop.v1.mpj", w.GetText());

    ASSERT_EQ(RunImport(App, Ui, path), TImportResult::Done) << (Ui.Errors.empty() ? "" : Ui.Errors.front());
    // These still refer to the project that the import has closed, so they are let go before the
    // new one is examined.
    Target = {};
    Ui.Owner = {};
    const MC::UMLProject project = App.GetProject();
    EXPECT_EQ(project.GetTitle(), "shop.v1");
    EXPECT_EQ(project.GetAuthor(), "Kim");
    EXPECT_EQ(project.GetCopyright(), "(c) Tulvo");
    EXPECT_EQ(project.GetDocumentation(), "project doc\r\n");
    MC::UMLPackage folder;
    MC::UMLPackage topLevel;
    for (const MC::UMLModelElement& element : project.OwnedElements()) {
        // "Sales::Old" contains the separator of qualified names and cannot be kept as it is; the
        // package is looked up by the name given in its place.
        if (element.GetName() == "Name-changed")
            folder = element.As<MC::UMLPackage>();
        // The diagram that stood directly in the unnamed folder is put into a package with a
        // generated name.
        if (element.GetName() == Msg(TNuvrekMessage::TXT_AUTO_GEN_PACKAGE_NAME))
            topLevel = element.As<MC::UMLPackage>();
    }
    ASSERT_TRUE(folder);
    ASSERT_TRUE(topLevel);
    EXPECT_EQ(folder.GetDocumentation(), "folder doc\r\n");
    ASSERT_EQ(folder.GetOwnedDiagramCount(), 1);
    EXPECT_EQ(folder.GetOwnedDiagramAt(0).GetName(), "Orders");
    EXPECT_TRUE(ClassNamed(folder, "Customer"));
    ASSERT_EQ(topLevel.GetOwnedDiagramCount(), 1);
    EXPECT_EQ(topLevel.GetOwnedDiagramAt(0).GetName(), "Top");
    // A project import starts a new history, unlike a diagram import, which adds one step to the
    // present one.
    EXPECT_FALSE(App.CanUndo());
}

// Two objects of the class Customer and a call message between their lifelines.
std::string SequenceDiagramFile()
{
    TDiagramWriter d(6);
    auto object = [&](int viewId, int modelId, int lineId, const std::string& name, int left) {
        // As in the class diagram, the writer runs later than the call that makes it, so the
        // numbers and the name are captured by value.
        return [&, viewId, modelId, lineId, name, left](TStreamWriter& w) {
            w.Begin("PVUMLSeqObject", viewId);
            d.ViewHead(kInDiagram, [&](TStreamWriter&) {
                d.Element("PMUMLSeqObject", modelId, name, [](TStreamWriter& o) {
                    o.String("Customer").Boolean(false).Boolean(true).Boolean(false);
                });
            });
            d.Rect(left, left + 80, 20, 50);
            w.Boolean(false).Begin("PVUMLLifeLine", lineId);
            d.ViewHead([&](TStreamWriter& o) { o.Reference("PVUMLSeqObject", viewId); }, kNil);
            // The lifeline is a strip 10 wide around the middle of the object, which is 80 wide.
            // For the object at 20 it runs from 55 to 65, and from 50 to 300 down.
            d.Rect(left + 35, left + 45, 50, 300);
            w.Integer(0).Integer(0).End();
            w.End();
        };
    };
    d.Diagram(2,
        { object(10, 11, 12, "a", 20), object(20, 21, 22, "b", 200),
            [&](TStreamWriter& w) {
                w.Begin("PVUMLSeqMessage", 30);
                d.ViewHead(kInDiagram, [&](TStreamWriter&) {
                    d.Element("PMUMLSeqMessage", 31, "Total", [](TStreamWriter& m) {
                        m.Integer(0).Integer(0).String("").Integer(0);
                        m.String("").Integer(0).String("").Boolean(false).Nil().Nil();
                    });
                });
                // Two points without a count before them: (60, 100) and (240, 100), the middles of
                // the objects at 20 and 200.
                w.Integer(60).Integer(100).Integer(240).Integer(100).Integer(0).Integer(0).Boolean(false);
                // The lifeline of "b" stands first and that of "a" second, while the test expects
                // "a" as the sender. The order of these references is thus receiver, then sender.
                w.Reference("PVUMLLifeLine", 22).Reference("PVUMLLifeLine", 12).End();
            },
            [&](TStreamWriter& w) {
                // A package has no place in a sequence diagram. It is put in to show that one view
                // that cannot be converted does not stop the others.
                w.Begin("PVUMLPackage", 40);
                d.ViewHead(kInDiagram, [&](TStreamWriter&) {
                    d.Element("PMUMLPackage", 41, "Lost", [](TStreamWriter& p) { p.Integer(0); });
                });
                d.Rect(0, 10, 0, 10);
                d.Rect(0, 10, 0, 10);
                w.Integer(0).End();
            } },
        "Calls");
    return d.w.GetText();
}

TEST_F(LegacyImport, SequenceDiagramBecomesObjectsAndStimuliInNewInstanceSets)
{
    // The file names its class and operation as plain text. Both are made beforehand, so the
    // import has something to link to by name.
    const MC::UMLClass customer = App.GetUMLFactory().CreateClass(Target);
    customer.SetName("Customer");
    const MC::UMLOperation total = App.GetUMLFactory().CreateOperation(customer);
    total.SetName("Total");
    const fs::path path = Write("Calls.mdg", SequenceDiagramFile());
    ASSERT_EQ(RunImport(App, Ui, path), TImportResult::Done) << (Ui.Errors.empty() ? "" : Ui.Errors.front());

    // The file has no record for these sets; the import makes one to hold the objects and, inside
    // it, another for the messages.
    ASSERT_EQ(Target.GetOwnedCollaborationInstanceSetCount(), 1);
    const MC::UMLCollaborationInstanceSet instances = Target.GetOwnedCollaborationInstanceSetAt(0);
    ASSERT_EQ(instances.GetParticipatingInstanceCount(), 2);
    const MC::UMLInstance a = instances.GetParticipatingInstanceAt(0);
    const MC::UMLInstance b = instances.GetParticipatingInstanceAt(1);
    EXPECT_EQ(a.GetName(), "a");
    EXPECT_TRUE(a.GetClassifier().IsSameObject(customer));
    EXPECT_FALSE(a.GetIsMultiInstance());
    ASSERT_EQ(instances.GetInteractionInstanceSetCount(), 1);
    const MC::UMLInteractionInstanceSet interaction = instances.GetInteractionInstanceSetAt(0);
    ASSERT_EQ(interaction.GetParticipatingStimulusCount(), 1);
    const MC::UMLStimulus stimulus = interaction.GetParticipatingStimulusAt(0);
    EXPECT_TRUE(stimulus.GetSender().IsSameObject(a));
    EXPECT_TRUE(stimulus.GetReceiver().IsSameObject(b));
    const MC::UMLCallAction action = stimulus.GetAction().As<MC::UMLCallAction>();
    ASSERT_TRUE(action);
    // The message is called "Total", and its receiver's class has an operation of that name, so
    // the call action refers to the operation itself.
    EXPECT_TRUE(action.GetOperation().IsSameObject(total));

    // The diagram belongs to the inner set and not to the package that was chosen as owner.
    ASSERT_EQ(interaction.GetOwnedDiagramCount(), 1);
    const MC::Diagram diagram = interaction.GetOwnedDiagramAt(0);
    EXPECT_EQ(diagram.GetName(), "Calls");
    EXPECT_FALSE(diagram.As<MC::UMLSequenceDiagram>().GetShowActivation());
    int stimulusViews = 0;
    for (const MC::View& view : diagram.GetDiagramView().OwnedViews()) {
        if (const auto line = view.As<MC::UMLSeqStimulusView>()) {
            ++stimulusViews;
            const MC::Points points = line.GetPoints();
            ASSERT_EQ(points.GetPointCount(), 2);
            // The converted line runs the other way from the points in the file: the end at "b", x
            // = 240, comes first.
            EXPECT_EQ(points.GetPointX(0), 240);
            EXPECT_EQ(points.GetPointX(1), 60);
        }
        if (const auto object = view.As<MC::UMLSeqObjectView>()) {
            // From 50 to 300 in the file, which makes 250.
            EXPECT_EQ(object.GetLifeLine().GetHeight(), 250);
        }
        // The package of the file is reported, not made.
        EXPECT_FALSE(view.As<MC::UMLPackageView>());
    }
    EXPECT_EQ(stimulusViews, 1);
}

// An initial state, a state with entry, exit and an internal "do" transition, and a transition
// from the first to the second with event, guard, action and a send destination.
std::string StatechartFile()
{
    TDiagramWriter d(6);
    d.Diagram(4,
        { [&](TStreamWriter& w) {
             w.Begin("PVUMLStaStartState", 10);
             d.ViewHead(kInDiagram,
                 [&](TStreamWriter&) { d.Element("PMUMLStaStartState", 11, "", [](TStreamWriter&) {}); });
             d.Rect(20, 40, 20, 40);
             w.End();
         },
            [&](TStreamWriter& w) {
                w.Begin("PVUMLStaState", 12);
                d.ViewHead(kInDiagram, [&](TStreamWriter&) {
                    d.Element("PMUMLStaState", 13, "Idle", [&](TStreamWriter& s) {
                        s.Integer(0).String("e1").String("x1").String("");
                        // Two internal transitions follow, each holding its whole specification in
                        // one string.
                        s.Integer(2);
                        d.Element("PMUMLInternalTransition", 14, "",
                            [](TStreamWriter& t) { t.String("Do (n)/work"); });
                        d.Element("PMUMLInternalTransition", 15, "",
                            [](TStreamWriter& t) { t.String("tick/count"); });
                    });
                });
                d.Rect(100, 200, 20, 80);
                // The record of this view has two rectangles, where the initial state has one.
                // Leaving out the second would shift the fields after it.
                d.Rect(100, 200, 20, 80);
                w.Integer(0).Integer(0).Boolean(true).End();
            },
            [&](TStreamWriter& w) {
                w.Begin("PVUMLStaStateTransition", 16);
                d.ViewHead(kInDiagram, [&](TStreamWriter&) {
                    d.Element("PMUMLStaStateTransition", 17, "", [](TStreamWriter& t) {
                        // Seven texts in a fixed order. The test finds the first as the effect,
                        // the third as the guard and the fourth as the trigger; the empty ones
                        // still have to be written to keep the places.
                        t.String("go")
                            .String("")
                            .String("ready")
                            .String("start")
                            .String("")
                            .String("")
                            .String("x");
                    });
                });
                // The source is named first, then the target.
                w.Reference("PVUMLStaStartState", 10)
                    .Reference("PVUMLStaState", 12)
                    .Boolean(true)
                    .Integer(0)
                    .Nil();
                w.End();
            } },
        "Life");
    return d.w.GetText();
}

TEST_F(LegacyImport, StatechartBecomesAStateMachineWithStatesActionsAndTransitions)
{
    const fs::path path = Write("Life.mdg", StatechartFile());
    ASSERT_EQ(RunImport(App, Ui, path), TImportResult::Done) << (Ui.Errors.empty() ? "" : Ui.Errors.front());
    // The file has no record for the machine. The import makes it in the chosen package and puts
    // the states below its top state.
    ASSERT_EQ(Target.GetBehaviorCount(), 1);
    const MC::UMLStateMachine machine = Target.GetBehaviorAt(0);
    const MC::UMLCompositeState top = machine.GetTop().As<MC::UMLCompositeState>();
    ASSERT_TRUE(top);
    // The transition belongs to the machine, so just the two states count here, in the order of
    // the file.
    ASSERT_EQ(top.GetSubvertexCount(), 2);
    const MC::UMLPseudostate initial = top.GetSubvertexAt(0).As<MC::UMLPseudostate>();
    ASSERT_TRUE(initial);
    EXPECT_EQ(initial.GetPseudostateKind(), MORVANE::pkInitial);
    // A plain state is made as a composite state, though it has no states inside it.
    const MC::UMLCompositeState idle = top.GetSubvertexAt(1).As<MC::UMLCompositeState>();
    ASSERT_TRUE(idle);
    EXPECT_EQ(idle.GetName(), "Idle");
    ASSERT_EQ(idle.GetEntryActionCount(), 1);
    EXPECT_EQ(idle.GetEntryActionAt(0).GetName(), "e1");
    ASSERT_EQ(idle.GetExitActionCount(), 1);
    EXPECT_EQ(idle.GetExitActionAt(0).GetName(), "x1");
    // "Do (n)/work" becomes a do action; "tick/count" cannot be placed and leaves nothing.
    ASSERT_EQ(idle.GetDoActivityCount(), 1);
    EXPECT_EQ(idle.GetDoActivityAt(0).GetName(), "work");
    ASSERT_EQ(machine.GetTransitionCount(), 1);
    const MC::UMLTransition transition = machine.GetTransitionAt(0);
    EXPECT_TRUE(transition.GetSource().IsSameObject(initial));
    EXPECT_TRUE(transition.GetTarget().IsSameObject(idle));
    EXPECT_EQ(transition.GetGuardCondition(), "ready");
    ASSERT_EQ(transition.GetTriggerCount(), 1);
    EXPECT_EQ(transition.GetTriggerAt(0).GetName(), "start");
    ASSERT_EQ(transition.GetEffectCount(), 1);
    EXPECT_EQ(transition.GetEffectAt(0).GetName(), "go");
    // The diagram hangs on the machine that it describes, not on the package.
    ASSERT_EQ(machine.GetOwnedDiagramCount(), 1);
    EXPECT_TRUE(machine.GetOwnedDiagramAt(0).IsKindOf("UMLStatechartDiagram"));
}

// An actor, two use cases joined by a dependency stereotyped "Include " and a system box.
std::string UseCaseFile()
{
    TDiagramWriter d(6);
    auto node = [&](const char* viewClass, const char* modelClass, int viewId, int modelId, const char* name,
                    const TWrite& own, int left) {
        // Everything but `d` is captured by value, `own` too, because the writer is run by Diagram
        // after this call has ended.
        return [&, viewClass, modelClass, viewId, modelId, name, own, left](TStreamWriter& w) {
            w.Begin(viewClass, viewId);
            d.ViewHead(kInDiagram, [&](TStreamWriter&) { d.Element(modelClass, modelId, name, own); });
            d.Rect(left, left + 60, 20, 60);
            w.End();
        };
    };
    // An actor adds no fields to those of an element, while a use case adds a list of texts, empty
    // here.
    const TWrite none = [](TStreamWriter&) {};
    const TWrite texts = [](TStreamWriter& o) { o.Integer(0); };
    d.Diagram(0,
        { node("PVUMLActor", "PMUMLActor", 10, 11, "User", none, 20),
            node("PVUMLUseCase", "PMUMLUsecase", 12, 13, "Order", texts, 120),
            node("PVUMLUseCase", "PMUMLUsecase", 14, 15, "Pay", texts, 240),
            [&](TStreamWriter& w) {
                w.Begin("PVUMLDependency", 16);
                d.ViewHead(kInDiagram, [&](TStreamWriter&) {
                    // The order of the references gives the direction: Order includes Pay. The
                    // capital and the trailing blank in the stereotype must not keep it from being
                    // recognised.
                    d.Element(
                        "PMUMLDependency", 17, "",
                        [](TStreamWriter& o) {
                            o.Reference("PMUMLUsecase", 13).Reference("PMUMLUsecase", 15);
                        },
                        "Include ");
                });
                w.Reference("PVUMLUseCase", 12)
                    .Reference("PVUMLUseCase", 14)
                    .Boolean(true)
                    .Integer(0)
                    .Nil()
                    .End();
            },
            [&](TStreamWriter& w) {
                w.Begin("PVUMLSystem", 18);
                d.ViewHead(kInDiagram, [&](TStreamWriter&) {
                    d.Element("PMUMLSystem", 19, "Shop", [](TStreamWriter& o) { o.Integer(0); });
                });
                d.Rect(100, 400, 0, 100);
                d.Rect(100, 400, 0, 100);
                w.Integer(0).End();
            } },
        "Uses");
    return d.w.GetText();
}

TEST_F(LegacyImport, UseCaseDiagramWithAnIncludeAndASystemThatIsReported)
{
    const fs::path path = Write("Uses.mdg", UseCaseFile());
    ASSERT_EQ(RunImport(App, Ui, path), TImportResult::Done) << (Ui.Errors.empty() ? "" : Ui.Errors.front());
    MC::UMLActor actor;
    MC::UMLUseCase order;
    MC::UMLUseCase pay;
    MC::UMLInclude include;
    for (const MC::UMLModelElement& element : Target.OwnedElements()) {
        if (element.As<MC::UMLActor>())
            actor = element.As<MC::UMLActor>();
        if (element.GetName() == "Order")
            order = element.As<MC::UMLUseCase>();
        if (element.GetName() == "Pay")
            pay = element.As<MC::UMLUseCase>();
        if (element.As<MC::UMLInclude>())
            include = element.As<MC::UMLInclude>();
    }
    // Needed before the properties below are read, as an element that was not found leaves an
    // empty reference.
    ASSERT_TRUE(actor && order && pay && include);
    EXPECT_EQ(actor.GetName(), "User");
    EXPECT_TRUE(include.GetBase().IsSameObject(order));
    EXPECT_TRUE(include.GetAddition().IsSameObject(pay));
    // The stereotype has turned into the kind of the element, so it must not stay on as text as
    // well.
    EXPECT_TRUE(include.GetStereotypeName().empty());
    EXPECT_TRUE(Target.GetOwnedDiagramAt(0).IsKindOf("UMLUseCaseDiagram"));
    // The system box is left out of the model, and the user is told so by its name.
    EXPECT_TRUE(Reported(FormatMsg(TNuvrekMessage::MSG_USECASE_DGM_SYSTEM_NOT_CONVERT, { "Shop" })));
}

// Two objects joined by an object link, and a send message along it.
std::string CollaborationFile()
{
    TDiagramWriter d(6);
    auto object = [&](int viewId, int modelId, const char* name, int left) {
        return [&, viewId, modelId, name, left](TStreamWriter& w) {
            w.Begin("PVUMLColObject", viewId);
            d.ViewHead(kInDiagram, [&](TStreamWriter&) {
                d.Element("PMUMLColObject", modelId, name,
                    [](TStreamWriter& o) { o.String("").Boolean(false).Boolean(true).Integer(0); });
            });
            d.Rect(left, left + 80, 20, 60);
            d.Rect(left, left + 80, 20, 60);
            w.Integer(0).Boolean(false).Integer(0).End();
        };
    };
    d.Diagram(3,
        { object(10, 11, "a", 20), object(12, 13, "b", 220),
            [&](TStreamWriter& w) {
                w.Begin("PVUMLObjectLink", 14);
                d.ViewHead(kInDiagram, [&](TStreamWriter&) {
                    // An object link has the layout of an association: two end kinds, five label
                    // places, then the two ends, which are objects here.
                    d.Element("PMUMLObjectLink", 15, "", [&](TStreamWriter& a) {
                        a.Integer(0).Integer(1);
                        d.Element("PMUMLAssociationName", 16, "", [](TStreamWriter& n) {
                            n.Integer(0).String("knows").Nil().Nil().Boolean(false);
                        });
                        d.Element("PMUMLMultiplicity", 17, "", [](TStreamWriter&) {});
                        d.Element("PMUMLAssociationEndRoleName", 18, "",
                            [](TStreamWriter& r) { r.Integer(0).String("left"); });
                        a.Nil().Nil().Reference("PMUMLColObject", 11).Reference("PMUMLColObject", 13);
                    });
                });
                w.Reference("PVUMLColObject", 10).Reference("PVUMLColObject", 12).Boolean(true).Integer(0);
                // None of the five labels has a view, so the names the test finds must come from
                // the models.
                w.Nil().Nil().Nil().Nil().Nil().End();
            },
            [&](TStreamWriter& w) {
                w.Begin("PVUMLColMessage", 20);
                d.ViewHead(kInDiagram, [&](TStreamWriter&) {
                    d.Element("PMUMLColMessage", 21, "hello", [](TStreamWriter& m) {
                        m.Integer(0).Integer(0).String("").Integer(0);
                        m.String("").Boolean(false).Boolean(false).Integer(2).String("").Integer(0);
                    });
                });
                d.Rect(150, 170, 30, 40);
                // The message names the link's view, which is how it is tied to the link and
                // through it to the two objects.
                w.Reference("PVUMLObjectLink", 14).Nil().Real("0.5").Real("20").Boolean(false);
                for (int i = 0; i < 8; ++i)
                    w.Integer(0);
                w.End();
            } },
        "Talk");
    return d.w.GetText();
}

TEST_F(LegacyImport, CollaborationDiagramBecomesObjectsALinkAndAStimulus)
{
    const fs::path path = Write("Talk.mdg", CollaborationFile());
    ASSERT_EQ(RunImport(App, Ui, path), TImportResult::Done) << (Ui.Errors.empty() ? "" : Ui.Errors.front());
    ASSERT_EQ(Target.GetOwnedCollaborationInstanceSetCount(), 1);
    const MC::UMLCollaborationInstanceSet instances = Target.GetOwnedCollaborationInstanceSetAt(0);
    ASSERT_EQ(instances.GetParticipatingInstanceCount(), 2);
    // The first object of the file is marked as multiple and the mark is kept.
    EXPECT_TRUE(instances.GetParticipatingInstanceAt(0).GetIsMultiInstance());
    ASSERT_EQ(instances.GetParticipatingLinkCount(), 1);
    const MC::UMLLink link = instances.GetParticipatingLinkAt(0);
    EXPECT_EQ(link.GetName(), "knows");
    // The role name is kept on the first end, and a report naming it is expected besides.
    EXPECT_EQ(link.GetConnectionAt(0).GetName(), "left");
    EXPECT_TRUE(Reported(FormatMsg(TNuvrekMessage::MSG_LINK_PROP_NOT_CONVERT, { "left" })));
    const MC::UMLInteractionInstanceSet interaction = instances.GetInteractionInstanceSetAt(0);
    ASSERT_EQ(interaction.GetParticipatingStimulusCount(), 1);
    const MC::UMLStimulus stimulus = interaction.GetParticipatingStimulusAt(0);
    EXPECT_EQ(stimulus.GetName(), "hello");
    // The same link object that was found above, so the message was attached to it and not to a
    // second one.
    EXPECT_TRUE(stimulus.GetCommunicationLink().IsSameObject(link));
    EXPECT_TRUE(stimulus.GetAction().GetIsAsynchronous());
    EXPECT_TRUE(interaction.GetOwnedDiagramAt(0).IsKindOf("UMLCollaborationDiagram"));
}

// An action state, a signal receipt and a swimlane.
std::string ActivityFile()
{
    TDiagramWriter d(6);
    d.Diagram(5,
        { [&](TStreamWriter& w) {
             w.Begin("PVUMLActionState", 10);
             d.ViewHead(kInDiagram, [&](TStreamWriter&) {
                 d.Element(
                     "PMUMLActionState", 11, "Pick", [](TStreamWriter& o) { o.Integer(1).String("line"); });
             });
             d.Rect(20, 120, 20, 60);
             d.Rect(20, 120, 20, 60);
             w.Integer(0).End();
         },
            [&](TStreamWriter& w) {
                w.Begin("PVUMLSignalReceipt", 12);
                d.ViewHead(kInDiagram, [&](TStreamWriter&) {
                    // The receipt gets the stereotype "old" here, to force a clash with the one
                    // that the import has to set.
                    d.Element(
                        "PMUMLSignalReceipt", 13, "Paid", [](TStreamWriter&) {}, "old");
                });
                d.Rect(20, 120, 100, 140);
                w.End();
            },
            [&](TStreamWriter& w) {
                w.Begin("PVUMLSwimLane", 14);
                d.ViewHead(kInDiagram,
                    [&](TStreamWriter&) { d.Element("PMUMLSwimLane", 15, "Store", [](TStreamWriter&) {}); });
                // A swimlane has one number, its left edge, in place of a rectangle.
                w.Integer(300).End();
            } },
        "Flow");
    return d.w.GetText();
}

TEST_F(LegacyImport, ActivityDiagramBecomesAnActivityGraphWithActionStatesAndAPartition)
{
    const fs::path path = Write("Flow.mdg", ActivityFile());
    ASSERT_EQ(RunImport(App, Ui, path), TImportResult::Done) << (Ui.Errors.empty() ? "" : Ui.Errors.front());
    ASSERT_EQ(Target.GetBehaviorCount(), 1);
    const MC::UMLActivityGraph graph = Target.GetBehaviorAt(0).As<MC::UMLActivityGraph>();
    ASSERT_TRUE(graph);
    const MC::UMLCompositeState top = graph.GetTop().As<MC::UMLCompositeState>();
    // The action state and the signal receipt are vertices; the swimlane is not and is found among
    // the partitions.
    ASSERT_EQ(top.GetSubvertexCount(), 2);
    EXPECT_EQ(top.GetSubvertexAt(0).GetName(), "Pick");
    const MC::UMLActionState paid = top.GetSubvertexAt(1).As<MC::UMLActionState>();
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid.GetName(), "Paid");
    // A signal receipt becomes an action state marked by this stereotype. That pushes out the
    // "old" of the file, and the loss is reported with the element's name.
    EXPECT_EQ(paid.GetStereotypeName(), "signalReceipt");
    EXPECT_TRUE(Reported(FormatMsg(TNuvrekMessage::MSG_SIGNAL_STEREOTYPE_NOT_CONVERT, { "Paid" })));
    ASSERT_EQ(graph.GetPartitionCount(), 1);
    EXPECT_EQ(graph.GetPartitionAt(0).GetName(), "Store");
    const MC::Diagram diagram = graph.GetOwnedDiagramAt(0);
    EXPECT_TRUE(diagram.IsKindOf("UMLActivityDiagram"));
    // Counted for the same reason as in the class diagram: without it a missing lane would go
    // unnoticed.
    int lanes = 0;
    for (const MC::View& view : diagram.GetDiagramView().OwnedViews()) {
        if (const auto lane = view.As<MC::UMLSwimlaneView>()) {
            ++lanes;
            EXPECT_EQ(lane.GetLeft(), 300);
        }
    }
    EXPECT_EQ(lanes, 1);
}

// A version 1 project: one folder naming a diagram that is there and one that is not.
std::string VersionOneProject()
{
    TStreamWriter w;
    w.Raw("MORVANE3PROJECTV1");
    w.String("Shop").String("").String("").String("").String("").Integer(0);
    // One folder with two diagram names. Version 1 writes the names bare, without the kind numbers
    // that lead the entries of version 2. The missing file stands first, so the tests can tell
    // going on from stopping.
    w.Integer(1).String("Sales").Integer(2).String("gone.mdg").String("Orders.mdg");
    return w.GetText();
}

TEST_F(LegacyImport, AMissingDiagramOfAVersionOneProjectIsIgnoredWhenTheUserSaysSo)
{
    Write("Orders.mdg", ClassDiagramFile("Orders"));
    const fs::path path = Write("shop.mpj", VersionOneProject());
    Ui.Ignore = true;
    ASSERT_EQ(RunImport(App, Ui, path), TImportResult::Done) << (Ui.Errors.empty() ? "" : Ui.Errors.front());
    Target = {};
    Ui.Owner = {};
    // One question for the one missing file; the diagram that exists must not cause another.
    ASSERT_EQ(Ui.Asked.size(), 1U);
    EXPECT_NE(Ui.Asked[0].find("gone.mdg"), std::string::npos) << Ui.Asked[0];
    EXPECT_TRUE(Reported(Msg(TNuvrekMessage::MSG_IGNORED)));
    const MC::UMLProject project = App.GetProject();
    EXPECT_EQ(project.GetTitle(), "Shop");
    MC::UMLPackage sales;
    for (const MC::UMLModelElement& element : project.OwnedElements())
        if (element.GetName() == "Sales")
            sales = element.As<MC::UMLPackage>();
    ASSERT_TRUE(sales);
    // The folder keeps the diagram that was found, although the entry before it was skipped.
    EXPECT_EQ(sales.GetOwnedDiagramCount(), 1);
}

TEST_F(LegacyImport, StoppingAtAMissingDiagramIsACancelWithoutABox)
{
    Write("Orders.mdg", ClassDiagramFile("Orders"));
    const fs::path path = Write("shop.mpj", VersionOneProject());
    // The user refuses to ignore the missing file, so the run stops at the first entry, before
    // "Orders.mdg".
    Ui.Ignore = false;
    EXPECT_EQ(RunImport(App, Ui, path), TImportResult::Cancelled);
    EXPECT_TRUE(Ui.Errors.empty());
    EXPECT_EQ(Ui.Asked.size(), 1U);
    // Two lines are expected: that reading was stopped, and that the whole task was cancelled.
    EXPECT_TRUE(Reported(Msg(TNuvrekMessage::MSG_STATUS_DGM_FILE_READING_STOPPED)));
    EXPECT_TRUE(Reported(Msg(TNuvrekMessage::MSG_STATUS_TASK_CANCELED)));
}

TEST_F(LegacyImport, ASecondImportNamesClassesApartAndKeepsDiagramNames)
{
    const fs::path path = Write("Orders.mdg", ClassDiagramFile("Orders"));
    ASSERT_EQ(RunImport(App, Ui, path), TImportResult::Done);
    // The same file goes into the same package again, so its classes meet classes of the same
    // names.
    ASSERT_EQ(RunImport(App, Ui, path), TImportResult::Done);
    EXPECT_TRUE(ClassNamed(Target, "Customer"));
    // The new class gives way: an underscore is added to its name, the class of the first run
    // keeps its own, and the change is reported.
    EXPECT_TRUE(ClassNamed(Target, "Customer_"));
    EXPECT_TRUE(Reported(FormatMsg(TNuvrekMessage::MSG_CONFLICT_NAME_CHANGED, { "Customer", "Customer_" })));
    ASSERT_EQ(Target.GetOwnedDiagramCount(), 2);
    // Diagrams are not renamed, so the package now has two called "Orders".
    EXPECT_EQ(Target.GetOwnedDiagramAt(1).GetName(), "Orders");
}

// A component of the fourth version with an interface drawn on it, which the reader turns into
// an interface with a line to the component.
std::string ComponentFile()
{
    // Written as version 4, so the writer leaves out the fields that later versions added.
    TDiagramWriter d(4);
    d.Diagram(6,
        { [&](TStreamWriter& w) {
             w.Begin("PVUMLComComponent", 10);
             d.ViewHead(kInDiagram, [&](TStreamWriter&) {
                 d.Element("PMUMLComComponent", 11, "Engine", [](TStreamWriter&) {});
             });
             d.Rect(100, 200, 20, 80);
             d.Rect(100, 200, 20, 80);
             w.Integer(0).End();
         },
            [&](TStreamWriter& w) {
                w.Begin("PVUMLComInterface", 12);
                // The parent is the component's view and not the diagram, which is what makes the
                // interface one drawn on the component.
                d.ViewHead([](TStreamWriter& o) { o.Reference("PVUMLComComponent", 10); },
                    [&](TStreamWriter&) {
                        d.Element("PMUMLComInterface", 13, "IRun", [](TStreamWriter&) {});
                    });
                d.Rect(0, 20, 40, 60);
                w.Real("0").Integer(0).End();
            } },
        "Parts");
    return d.w.GetText();
}

TEST_F(LegacyImport, AComponentOfAnEarlyFileGetsARealizationOfItsInterface)
{
    const fs::path path = Write("Parts.mdg", ComponentFile());
    ASSERT_EQ(RunImport(App, Ui, path), TImportResult::Done) << (Ui.Errors.empty() ? "" : Ui.Errors.front());
    MC::UMLComponent engine;
    MC::UMLInterface run;
    MC::UMLRealization realization;
    for (const MC::UMLModelElement& element : Target.OwnedElements()) {
        if (element.As<MC::UMLComponent>())
            engine = element.As<MC::UMLComponent>();
        else if (element.As<MC::UMLInterface>())
            run = element.As<MC::UMLInterface>();
        else if (element.As<MC::UMLRealization>())
            realization = element.As<MC::UMLRealization>();
    }
    // The file holds no realization record. Finding one shows that the line to the component was
    // added while reading.
    ASSERT_TRUE(engine && run && realization);
    EXPECT_EQ(engine.GetName(), "Engine");
    EXPECT_EQ(run.GetName(), "IRun");
    const MC::Diagram diagram = Target.GetOwnedDiagramAt(0);
    EXPECT_TRUE(diagram.IsKindOf("UMLComponentDiagram"));
    // Two views in the file become three: the component, the interface and the line between them.
    EXPECT_EQ(diagram.GetDiagramView().GetOwnedViewCount(), 3);
}

// Two nodes joined by a node link named on its label, and an object whose classifier is missing.
std::string DeploymentFile()
{
    TDiagramWriter d(6);
    auto node = [&](int viewId, int modelId, const char* name, int left) {
        return [&, viewId, modelId, name, left](TStreamWriter& w) {
            w.Begin("PVUMLNode", viewId);
            d.ViewHead(kInDiagram, [&](TStreamWriter&) {
                d.Element("PMUMLNode", modelId, name, [](TStreamWriter& o) { o.Integer(0).String("text"); });
            });
            d.Rect(left, left + 100, 20, 80);
            d.Rect(left, left + 100, 20, 80);
            w.Integer(0).End();
        };
    };
    d.Diagram(7,
        { node(10, 11, "Server", 20), node(12, 13, "Client", 300),
            [&](TStreamWriter& w) {
                w.Begin("PVUMLNodeLink", 14);
                d.ViewHead(kInDiagram, [&](TStreamWriter&) {
                    // The link's own name is empty; the name is found on the label below.
                    d.Element("PMUMLNodeLink", 15, "",
                        [](TStreamWriter& o) { o.Reference("PMUMLNode", 11).Reference("PMUMLNode", 13); });
                });
                w.Reference("PVUMLNode", 10).Reference("PVUMLNode", 12).Boolean(true).Integer(0);
                // The label's model is written in place inside its view, and that view stands
                // inside the link's record. The link is therefore still open when its label is
                // read.
                w.Begin("PVLinkText", 16);
                d.ViewHead([](TStreamWriter& o) { o.Reference("PVUMLNodeLink", 14); },
                    [&](TStreamWriter&) {
                        d.Element("PMUMLText", 17, "lan", [](TStreamWriter& o) { o.Integer(0); });
                    });
                d.Rect(200, 230, 40, 50);
                w.Real("0.25").Real("8").Boolean(false).End();
                w.End();
            },
            [&](TStreamWriter& w) {
                w.Begin("PVUMLDepObject", 18);
                d.ViewHead(kInDiagram, [&](TStreamWriter&) {
                    d.Element("PMUMLDepObject", 19, "srv1",
                        [](TStreamWriter& o) { o.Integer(0).String("Nothing"); });
                });
                d.Rect(20, 120, 200, 240);
                d.Rect(20, 120, 200, 240);
                w.Integer(0).End();
            } },
        "Net");
    return d.w.GetText();
}

TEST_F(LegacyImport, DeploymentDiagramWithNodesANamedNodeLinkAndAnObject)
{
    const fs::path path = Write("Net.mdg", DeploymentFile());
    ASSERT_EQ(RunImport(App, Ui, path), TImportResult::Done) << (Ui.Errors.empty() ? "" : Ui.Errors.front());
    std::vector<std::string> nodes;
    MC::UMLAssociation link;
    MC::UMLObject object;
    for (const MC::UMLModelElement& element : Target.OwnedElements()) {
        if (element.As<MC::UMLNode>())
            nodes.push_back(element.GetName());
        else if (element.As<MC::UMLAssociation>())
            link = element.As<MC::UMLAssociation>();
        else if (element.As<MC::UMLObject>())
            object = element.As<MC::UMLObject>();
    }
    // The nodes keep the order of the file.
    EXPECT_EQ(nodes, (std::vector<std::string> { "Server", "Client" }));
    ASSERT_TRUE(link);
    // The name has moved from the label to the association that stands for the link.
    EXPECT_EQ(link.GetName(), "lan");
    ASSERT_TRUE(object);
    EXPECT_EQ(object.GetName(), "srv1");
    // The object is made even though its classifier cannot be found; the report names both.
    EXPECT_TRUE(Reported(FormatMsg(TNuvrekMessage::MSG_OBJ_CLASSI_REF_LINKED_FAILED, { "srv1", "Nothing" })));
    EXPECT_TRUE(Target.GetOwnedDiagramAt(0).IsKindOf("UMLDeploymentDiagram"));
}

TEST_F(LegacyImport, AFolderThatNamesItselfOrItsParentIsConvertedOnce)
{
    TStreamWriter w;
    w.Raw("MORVANE3PROJECTV2");
    w.String("Loop").String("").String("").String("").String("").Integer(0);
    w.Integer(1).Begin("PFolder", 1);
    w.String("").String("").String("").String("").String("").Integer(0).String("");
    w.Integer(1).Integer(0).Begin("PFolder", 2);
    w.String("A").String("").String("").String("").String("").Integer(0).String("");
    // Two entries of kind 0 that refer to folders instead of holding them: folder 2 itself and its
    // parent, folder 1. Both records are still open here, and following the references without a
    // record of what was converted would not end.
    w.Integer(2).Integer(0).Reference("PFolder", 2).Integer(0).Reference("PFolder", 1);
    w.End();
    w.End();
    const fs::path path = Write("loop.mpj", w.GetText());
    ASSERT_EQ(RunImport(App, Ui, path), TImportResult::Done) << (Ui.Errors.empty() ? "" : Ui.Errors.front());
    Target = {};
    Ui.Owner = {};
    std::vector<std::string> names;
    for (const MC::UMLModelElement& element : App.GetProject().OwnedElements())
        names.push_back(element.GetName());
    // The run has to end, and the folder must not be made a second time through either reference.
    EXPECT_EQ(std::count(names.begin(), names.end(), "A"), 1);
}

// A package with a template class drawn inside it, an interface the class realizes, and an
// association of the class whose line to another class makes an association class.
std::string StructureFile()
{
    TDiagramWriter d(6);
    // The three empty collections of a class without attributes, operations or template
    // parameters.
    const TWrite noFeatures = [](TStreamWriter& o) { o.Integer(0).Integer(0).Integer(0); };
    d.Diagram(1,
        { [&](TStreamWriter& w) {
             w.Begin("PVUMLPackage", 10);
             d.ViewHead(kInDiagram, [&](TStreamWriter&) {
                 d.Element("PMUMLPackage", 11, "Lib", [](TStreamWriter& p) { p.Integer(2); });
             });
             d.Rect(0, 400, 0, 300);
             d.Rect(0, 400, 0, 300);
             w.Integer(0).End();
         },
            [&](TStreamWriter&) {
                // The parent is given, so the view lies in the package's view and not directly in
                // the diagram. One template parameter is written after two empty collections.
                d.ClassView(
                    12, 13, "Inner", 20, 120, 40, 100,
                    [&](TStreamWriter& o) {
                        o.Integer(0).Integer(0).Integer(1);
                        d.Element("PMUMLTemplateParameter", 30, "T",
                            [](TStreamWriter& t) { t.Integer(0).Integer(0).String("class").String("int"); });
                    },
                    [](TStreamWriter& o) { o.Reference("PVUMLPackage", 10); });
            },
            [&](TStreamWriter& w) {
                w.Begin("PVUMLInterface", 14);
                d.ViewHead(kInDiagram,
                    [&](TStreamWriter&) { d.Element("PMUMLInterface", 15, "IShow", [](TStreamWriter&) {}); });
                d.Rect(500, 560, 40, 100);
                w.End();
            },
            [&](TStreamWriter& w) {
                w.Begin("PVUMLRealization", 16);
                d.ViewHead(kInDiagram, [&](TStreamWriter&) {
                    d.Element("PMUMLRealization", 17, "", [](TStreamWriter& r) {
                        // The realizing class comes first, then the interface.
                        r.Reference("PMUMLClass", 13).Reference("PMUMLInterface", 15);
                    });
                });
                w.Reference("PVUMLClass", 12)
                    .Reference("PVUMLInterface", 14)
                    .Boolean(true)
                    .Integer(0)
                    .Nil()
                    .End();
            },
            [&](TStreamWriter&) { d.ClassView(18, 19, "Pay", 500, 600, 200, 260, noFeatures); },
            [&](TStreamWriter&) { d.ClassView(24, 25, "Terms", 500, 600, 400, 460, noFeatures); },
            [&](TStreamWriter& w) {
                w.Begin("PVUMLAssociation", 20);
                d.ViewHead(kInDiagram, [&](TStreamWriter&) {
                    d.Element("PMUMLAssociation", 21, "", [](TStreamWriter& a) {
                        // Two end kinds, five empty label places, and then the classes at the
                        // ends, Inner and Pay.
                        a.Integer(0).Integer(0).Nil().Nil().Nil().Nil().Nil();
                        a.Reference("PMUMLClass", 13).Reference("PMUMLClass", 19);
                    });
                });
                w.Reference("PVUMLClass", 12).Reference("PVUMLClass", 18).Boolean(true).Integer(0);
                w.Nil().Nil().Nil().Nil().Nil().End();
            },
            [&](TStreamWriter& w) {
                w.Begin("PVUMLAssociation", 22);
                d.ViewHead(kInDiagram, [&](TStreamWriter&) {
                    d.Element("PMUMLAssociation", 23, "", [](TStreamWriter& a) {
                        // The two ends are nil as well, since one of them is not a class. What
                        // this line joins is told by its view alone.
                        a.Integer(0).Integer(0).Nil().Nil().Nil().Nil().Nil().Nil().Nil();
                    });
                });
                // From the class Terms to the view of the first association: the line that makes
                // the two into an association class.
                w.Reference("PVUMLClass", 24).Reference("PVUMLAssociation", 20).Boolean(true).Integer(0);
                w.Nil().Nil().Nil().Nil().Nil().End();
            } },
        "Structure");
    return d.w.GetText();
}

TEST_F(LegacyImport, PackagesTemplatesInterfacesRealizationsAndAssociationClasses)
{
    const fs::path path = Write("Structure.mdg", StructureFile());
    ASSERT_EQ(RunImport(App, Ui, path), TImportResult::Done) << (Ui.Errors.empty() ? "" : Ui.Errors.front());
    MC::UMLPackage lib;
    MC::UMLInterface show;
    MC::UMLRealization realization;
    MC::UMLAssociationClass associationClass;
    for (const MC::UMLModelElement& element : Target.OwnedElements()) {
        if (element.GetName() == "Lib")
            lib = element.As<MC::UMLPackage>();
        if (element.As<MC::UMLInterface>())
            show = element.As<MC::UMLInterface>();
        if (element.As<MC::UMLRealization>())
            realization = element.As<MC::UMLRealization>();
        if (element.As<MC::UMLAssociationClass>())
            associationClass = element.As<MC::UMLAssociationClass>();
    }
    ASSERT_TRUE(lib && show && realization);
    EXPECT_EQ(lib.GetVisibility(), MORVANE::vkProtected);
    // Drawn inside the package's view, so owned by the package.
    const MC::UMLClass inner = ClassNamed(lib, "Inner");
    ASSERT_TRUE(inner);
    // The class must have been made in the package at once or moved there, not made in both
    // places.
    EXPECT_FALSE(ClassNamed(Target, "Inner"));
    ASSERT_EQ(inner.GetTemplateParameterCount(), 1);
    EXPECT_EQ(inner.GetTemplateParameterAt(0).GetName(), "T");
    EXPECT_EQ(inner.GetTemplateParameterAt(0).GetParameterType(), "class");
    EXPECT_EQ(inner.GetTemplateParameterAt(0).GetDefaultValue(), "int");
    EXPECT_TRUE(realization.GetClient().IsSameObject(inner));
    EXPECT_TRUE(realization.GetSupplier().IsSameObject(show));
    // The association between Inner and Pay, together with Terms, has become a single element.
    EXPECT_TRUE(associationClass);
}

TEST_F(LegacyImport, BothBarsEndCompletedAfterADiagram)
{
    const fs::path path = Write("Orders.mdg", ClassDiagramFile("Orders"));
    ASSERT_EQ(RunImport(App, Ui, path), TImportResult::Done);
    // The text over the reading bar stays at its reading message, while the converting one changes
    // to a completed message at the end.
    EXPECT_EQ(Ui.Bars.ImportingText, Msg(TNuvrekMessage::TXT_STATUS_DGM_READING));
    EXPECT_EQ(Ui.Bars.ImportingPosition, 100);
    EXPECT_EQ(Ui.Bars.ConvertingText, Msg(TNuvrekMessage::MSG_STATUS_CONVERT_DGM_COMPLETED));
    EXPECT_EQ(Ui.Bars.ConvertingPosition, 100);
    // The text on the bar is compared with a literal word and not with a message of the catalogue.
    EXPECT_EQ(Ui.Bars.BarText, "completed");
}

TEST_F(LegacyImport, ADiagramNeedsAnOpenProjectAndNoOwnerIsAskedWithoutOne)
{
    App.GetProjectManager().CloseProject();
    // These refer to elements of the project that was just closed.
    Target = {};
    Ui.Owner = {};
    const fs::path path = Write("Orders.mdg", ClassDiagramFile("Orders"));
    EXPECT_EQ(RunImport(App, Ui, path), TImportResult::Failed);
    ASSERT_EQ(Ui.Errors.size(), 1U);
    // The file is good and the owner is empty, which in an open project would be a cancel. The
    // failure shows that the project is checked first.
    EXPECT_EQ(Ui.Errors[0], Msg(TNuvrekMessage::ERR_STATUS_INVALID_PJT));
    // An empty title proves that the selector was not opened.
    EXPECT_TRUE(Ui.SelectorTitle.empty());
    EXPECT_EQ(Ui.Shown, 0);
}

} // namespace

} // namespace nuvrek
