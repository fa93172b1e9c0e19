/*
 * Builds legacy diagram streams in memory, writes them to temporary files, loads them through the
 * reader and checks the resulting views and models. The builder functions take a format version
 * and write just the fields that version has, so the same expectations run against versions 1 to
 * 6, with defaults where a field is absent. Records carry numeric ids, and later records refer
 * back to them by class name and id; the tests compare pointers to prove that such references lead
 * to the one shared object. Further tests cover the limit on line points, the splitting of
 * transition text and the kind of a collaboration message.
 */
#include "addins/legacy_import/legacy/kelmora_main.h"
#include "addins/legacy_import/legacy/legacy_model.h"
#include "addins/legacy_import/legacy/legacy_views.h"
#include "addins/legacy_import/tests/diagram_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace nuvrek {

namespace {

namespace fs = std::filesystem;
using testing::kInDiagram;
using testing::kNil;
using testing::TDiagramWriter;
using testing::TStreamWriter;
using testing::TViewFixture;
using testing::TWrite;

class LegacyModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder name holds the process id, so parallel test processes do not remove each
        // other's files in TearDown.
        FFolder = fs::temp_directory_path() / ("nuvrek_model_" + std::to_string(::getpid()));
        fs::create_directories(FFolder);
    }
    void TearDown() override { fs::remove_all(FFolder); }
    fs::path Write(const std::string& text)
    {
        // The counter gives each file of a test its own name, d0.mdg, then d1.mdg, so a test that
        // loads several diagrams does not overwrite an earlier one.
        const fs::path path = FFolder / ("d" + std::to_string(FFiles++) + ".mdg");
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    fs::path FFolder;
    int FFiles = 0;
};

// Adding the parameter interface to the plain fixture lets the versioned tests and the TEST_F
// tests share the same file helpers.
class LegacyModelVersions : public LegacyModel, public ::testing::WithParamInterface<int> { };

// A class view with its class, an attribute view and an operation with a parameter.
std::string ClassDiagram(int version)
{
    TDiagramWriter d(version);
    d.Diagram(1, { [&](TStreamWriter& w) {
        w.Begin("PVUMLClass", 2);
        d.ViewHead(kInDiagram, [&](TStreamWriter&) {
            d.ClassModel(3, "Customer", [&](TStreamWriter& o) {
                // Lists are written as a count followed by that many records. A count that
                // disagrees with the records would shift every later field of the stream.
                o.Integer(1);
                d.Element("PMUMLAttribute", 4, "id", [&](TStreamWriter& a) {
                    a.Integer(1);
                    // The attribute's scope exists from version 6 only; the test expects 0 for it
                    // in older files.
                    if (version >= 6)
                        a.Integer(1);
                    a.String("int").String("0");
                });
                o.Integer(1);
                d.Element("PMUMLOperation", 5, "Total", [&](TStreamWriter& op) {
                    op.Integer(3);
                    if (version >= 6)
                        op.Integer(0);
                    // The return type comes before the parameter count, and the single parameter
                    // record follows inside the operation, which becomes its owner.
                    op.String("double").Integer(1);
                    d.Element("PMUMLParameter", 6, "rate",
                        [](TStreamWriter& p) { p.Integer(2).String("float").String("1.5"); });
                });
                o.Integer(0);
            });
        });
        // The order is left, right, top, bottom, not left, top, right, bottom: this gives Left 10,
        // Right 110, Top 20 and Bottom 80.
        d.Rect(10, 110, 20, 80);
        w.Integer(1).Begin("PVUMLAttribute", 7);
        // The attribute view holds no copy of its parent or model. It refers to view 2, which is
        // still open here, and to attribute 4, written earlier inside the class model.
        d.ViewHead([](TStreamWriter& o) { o.Reference("PVUMLClass", 2); },
            [](TStreamWriter& o) { o.Reference("PMUMLAttribute", 4); });
        d.Rect(11, 109, 40, 52);
        // Before version 5 this flag is missing from the record, and the loaded view must then
        // report false.
        if (version >= 5)
            w.Boolean(true);
        w.End();
        w.Integer(0).Integer(0);
        d.ClassViewTail(1);
        w.End();
    } });
    return d.w.GetText();
}

TEST_P(LegacyModelVersions, ClassDiagramFieldsInTheVersionsOrder)
{
    const int version = GetParam();
    PKelmoraMain reader;
    // The assertion stops the test on a failed load, because everything below dereferences the
    // loaded diagram; the reader's error text is shown with the failure.
    ASSERT_TRUE(reader.LoadDiagram(Write(ClassDiagram(version)))) << reader.GetErrorText();
    const PDiagram* diagram = reader.GetDiagram();
    ASSERT_EQ(diagram->GetChildren().Count(), 1);
    // The dynamic cast checks that the record became the right concrete type, and yields null for
    // the assertion below if it did not.
    const auto* view = dynamic_cast<const PVUMLClass*>(diagram->GetChildren().ElementAt(0));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Left, 10);
    EXPECT_EQ(view->Right, 110);
    EXPECT_EQ(view->Top, 20);
    EXPECT_EQ(view->Bottom, 80);
    EXPECT_TRUE(view->SuppressAttributes);
    EXPECT_FALSE(view->SuppressOperations);
    // Fields a version does not store must keep their defaults: a version 2 file gives Flag true
    // but Integer1 0, and from version 3 on Integer1 is 7.
    EXPECT_EQ(view->Flag, version >= 2);
    EXPECT_EQ(view->Integer1, version >= 3 ? 7 : 0);
    const auto* model = dynamic_cast<const PMUMLClass*>(view->GetModel());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetName(), "Customer");
    EXPECT_EQ(model->Documentation.Lines(), std::vector<std::string> { "doc of Customer" });
    EXPECT_EQ(model->TaggedValues.Count(), version >= 5 ? 1 : 0);
    EXPECT_EQ(model->Visibility, 3);
    EXPECT_EQ(model->IsObject, version >= 3);
    EXPECT_EQ(model->IsAbstract, version >= 6);
    ASSERT_EQ(model->Attributes.Count(), 1);
    const auto* attribute = dynamic_cast<const PMUMLAttribute*>(model->Attributes.ElementAt(0));
    ASSERT_NE(attribute, nullptr);
    EXPECT_EQ(attribute->GetName(), "id");
    EXPECT_EQ(attribute->Visibility, 1);
    EXPECT_EQ(attribute->Scope, version >= 6 ? 1 : 0);
    EXPECT_EQ(attribute->Type, "int");
    EXPECT_EQ(attribute->InitialValue, "0");
    ASSERT_EQ(model->Operations.Count(), 1);
    const auto* operation = dynamic_cast<const PMUMLOperation*>(model->Operations.ElementAt(0));
    ASSERT_NE(operation, nullptr);
    EXPECT_EQ(operation->ReturnType, "double");
    ASSERT_EQ(operation->Parameters.Count(), 1);
    const auto* parameter = dynamic_cast<const PMUMLParameter*>(operation->Parameters.ElementAt(0));
    ASSERT_NE(parameter, nullptr);
    EXPECT_EQ(parameter->GetName(), "rate");
    EXPECT_EQ(parameter->GetOwner(), operation);
    EXPECT_EQ(parameter->Direction, 2);
    EXPECT_EQ(parameter->Type, "float");
    EXPECT_EQ(parameter->DefaultValue, "1.5");
    ASSERT_EQ(view->AttributeViews.Count(), 1);
    const auto* attributeView = dynamic_cast<const PVUMLAttribute*>(view->AttributeViews.ElementAt(0));
    ASSERT_NE(attributeView, nullptr);
    // Comparing addresses shows that the reference was resolved to the attribute already loaded in
    // the class model, not to a second object with equal fields.
    EXPECT_EQ(attributeView->GetModel(), attribute);
    EXPECT_EQ(attributeView->GetParent(), view);
    EXPECT_EQ(attributeView->Flag, version >= 5);
}

// Two classes joined by an association with a name label and the tail's role-name label.
std::string AssociationDiagram(int version)
{
    TDiagramWriter d(version);
    auto classView = [&](int viewId, int modelId, const std::string& name) {
        // The ids and the name are captured by value because the returned callback runs after this
        // call has ended. The diagram writer is captured by reference and lives until the
        // enclosing function returns.
        return [&, viewId, modelId, name](TStreamWriter& w) {
            w.Begin("PVUMLClass", viewId);
            d.ViewHead(kInDiagram, [&](TStreamWriter&) {
                d.ClassModel(modelId, name, [](TStreamWriter& o) { o.Integer(0).Integer(0).Integer(0); });
            });
            d.Rect(0, 50, 0, 40);
            w.Integer(0).Integer(0).Integer(0);
            d.ClassViewTail(0);
            w.End();
        };
    };
    auto association = [&](TStreamWriter& w) {
        w.Begin("PVUMLAssociation", 20);
        d.ViewHead(kInDiagram, [&](TStreamWriter&) {
            d.Element("PMUMLAssociation", 21, "owns", [&](TStreamWriter& a) {
                a.Integer(1).Integer(2);
                d.Element("PMUMLAssociationName", 22, "owns", [&](TStreamWriter& n) {
                    if (version >= 5)
                        n.Integer(3);
                    n.String("owns").Nil().Nil().Boolean(true);
                });
                const char* texts[4] = { "1", "buyer", "0..*", "orders" };
                // The loop writes records 23 to 26 in the order tail multiplicity, tail role name,
                // head multiplicity, head role name. From version 5 even positions are
                // multiplicities and odd ones role names; before that all four share one class
                // name, and their position tells them apart.
                for (int i = 0; i < 4; ++i) {
                    if (version >= 5) {
                        if (i % 2 == 0) {
                            // The multiplicity gets its text only as the element name and has no
                            // body of its own, which is why the test expects an empty Text from
                            // version 5 on.
                            d.Element("PMUMLMultiplicity", 23 + i, texts[i], [](TStreamWriter&) {});
                        } else {
                            d.Element("PMUMLAssociationEndRoleName", 23 + i, texts[i],
                                [&, i](TStreamWriter& r) { r.Integer(1).String(texts[i]); });
                        }
                    } else {
                        d.Element("PMUMLAssociationEnd", 23 + i, "",
                            [&, i](TStreamWriter& e) { e.String(texts[i]); });
                    }
                }
                // These refer to the models 11 and 13 that the two class views wrote inline, so
                // the association's ends must be the very models of its tail and head views.
                a.Reference("PMUMLClass", 11).Reference("PMUMLClass", 13);
            });
        });
        w.Reference("PVUMLClass", 10).Reference("PVUMLClass", 12).Boolean(false);
        // The first number counts points, not coordinates: 2 is followed by the pairs (10, 20) and
        // (30, 40).
        w.Integer(2).Integer(10).Integer(20).Integer(30).Integer(40);
        // Five label slots follow the points: the name label, an empty one, the tail's role name,
        // and two more empty ones. A nil must stand in for each missing label, since the slots are
        // told apart by position.
        w.Begin("PVUMLAssociationName", 30);
        d.ViewHead([](TStreamWriter& o) { o.Reference("PVUMLAssociation", 20); },
            [](TStreamWriter& o) { o.Reference("PMUMLAssociationName", 22); });
        d.Rect(1, 2, 3, 4);
        // Reals are passed as text, so the exponent form is covered too: "-2.5E+1" must load as
        // the distance -25. The closing integer belongs to the name label; the end label below has
        // none.
        w.Real("1.5").Real("-2.5E+1").Boolean(true).Integer(9).End();
        w.Nil();
        w.Begin("PVUMLAssociationEnd", 31);
        d.ViewHead([](TStreamWriter& o) { o.Reference("PVUMLAssociation", 20); },
            [](TStreamWriter& o) { o.Reference("PMUMLAssociationEndRoleName", 24); });
        d.Rect(5, 6, 7, 8);
        w.Real("0.5").Real("12").Boolean(false).End();
        w.Nil().Nil();
        w.End();
    };
    // The order fixes the child indexes the test uses, 0 and 1 for the classes and 2 for the
    // association, and puts the classes ahead of the references to them.
    d.Diagram(1, { classView(10, 11, "Customer"), classView(12, 13, "Order"), association });
    return d.w.GetText();
}

TEST_P(LegacyModelVersions, AssociationWithItsEndsAndLabels)
{
    const int version = GetParam();
    PKelmoraMain reader;
    ASSERT_TRUE(reader.LoadDiagram(Write(AssociationDiagram(version)))) << reader.GetErrorText();
    const PDiagram* diagram = reader.GetDiagram();
    ASSERT_EQ(diagram->GetChildren().Count(), 3);
    const auto* link = dynamic_cast<const PVUMLAssociation*>(diagram->GetChildren().ElementAt(2));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->Tail, diagram->GetChildren().ElementAt(0));
    EXPECT_EQ(link->Head, diagram->GetChildren().ElementAt(1));
    EXPECT_FALSE(link->Oblique);
    ASSERT_EQ(link->Points.Count(), 2);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(link->Points.GetPoint(1), (PPoints::TPoint { 30, 40 }));
    const auto* model = dynamic_cast<const PMUMLAssociation*>(link->GetModel());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->EndKind1, 1);
    EXPECT_EQ(model->EndKind2, 2);
    EXPECT_EQ(model->End1, link->Tail->GetModel());
    EXPECT_EQ(model->End2, link->Head->GetModel());
    ASSERT_NE(model->Name, nullptr);
    EXPECT_EQ(model->Name->Text, "owns");
    // All four are checked together before their texts are read, so a missing end stops the test
    // instead of dereferencing null.
    ASSERT_TRUE(model->RoleName1 && model->RoleName2 && model->Multiplicity1 && model->Multiplicity2);
    EXPECT_EQ(model->RoleName1->Text, "buyer");
    EXPECT_EQ(model->RoleName2->Text, "orders");
    // Multiplicities carry their texts only in the plain ends of older files.
    EXPECT_EQ(model->Multiplicity1->Text, version >= 5 ? "" : "1");
    EXPECT_EQ(model->Multiplicity2->Text, version >= 5 ? "" : "0..*");
    ASSERT_NE(link->NameLabel, nullptr);
    EXPECT_DOUBLE_EQ(link->NameLabel->Angle, 1.5);
    EXPECT_DOUBLE_EQ(link->NameLabel->Distance, -25.0);
    EXPECT_EQ(link->NameLabel->Integer, 9);
    // The empty slots must load as null labels, without moving the tail's role name into a
    // neighbouring place.
    EXPECT_EQ(link->TailMultiplicityLabel, nullptr);
    ASSERT_NE(link->TailRoleNameLabel, nullptr);
    EXPECT_EQ(link->TailRoleNameLabel->Left, 5);
    EXPECT_DOUBLE_EQ(link->TailRoleNameLabel->Distance, 12.0);
    EXPECT_EQ(link->HeadRoleNameLabel, nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryVersion, LegacyModelVersions, ::testing::Values(1, 2, 3, 4, 5, 6));

TEST_F(LegacyModel, ALineOfMoreThan256PointsIsRefusedWithTheFileLineAndRecord)
{
    TDiagramWriter d(6);
    d.Diagram(1, { [&](TStreamWriter& w) {
        w.Begin("PVUMLNoteLink", 2);
        d.ViewHead(kInDiagram, kNil);
        w.Nil().Nil().Boolean(true).Integer(257);
        // All 257 points are really written, so the refusal comes from the limit and not from a
        // stream that ends too early.
        for (int i = 0; i < 257; ++i)
            w.Integer(i).Integer(i);
        w.End();
    } });
    const fs::path path = Write(d.w.GetText());
    PKelmoraMain reader;
    ASSERT_FALSE(reader.LoadDiagram(path));
    const std::string& error = reader.GetErrorText();
    // The message must let a user find the spot: it names the file, the count found, a line, and
    // the record by class and id.
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_NE(error.find("257 points"), std::string::npos) << error;
    EXPECT_NE(error.find(" line"), std::string::npos) << error;
    EXPECT_NE(error.find("PVUMLNoteLink 2"), std::string::npos) << error;
}

TEST_F(LegacyModel, ALineOf256PointsKeepsThemAll)
{
    TDiagramWriter d(6);
    d.Diagram(1, { [&](TStreamWriter& w) {
        w.Begin("PVUMLNoteLink", 2);
        d.ViewHead(kInDiagram, kNil);
        // 256 is the largest count accepted, one below the refused case above.
        w.Nil().Nil().Boolean(true).Integer(256);
        // The y values are twice the x values, so swapped or shifted coordinates would show: the
        // last point, at index 255, must be (255, 510).
        for (int i = 0; i < 256; ++i)
            w.Integer(i).Integer(2 * i);
        w.End();
    } });
    PKelmoraMain reader;
    ASSERT_TRUE(reader.LoadDiagram(Write(d.w.GetText()))) << reader.GetErrorText();
    const auto* link = dynamic_cast<const PVUMLNoteLink*>(reader.GetDiagram()->GetChildren().ElementAt(0));
    ASSERT_NE(link, nullptr);
    ASSERT_EQ(link->Points.Count(), 256);
    EXPECT_EQ(link->Points.GetPoint(255), (PPoints::TPoint { 255, 510 }));
}

TEST(LegacyInternalTransition, SplitsItsTextIntoFourParts)
{
    struct TCase {
        const char* Text;
        const char* Event;
        const char* Arguments;
        const char* Condition;
        const char* Action;
    };
    // A part that is absent stays empty, even the event name in "/only". An unclosed bracket takes
    // the rest of the text, so "open(a, b" gives the arguments "a, b".
    const TCase cases[] = {
        { "tick", "tick", "", "", "" },
        { "tick(n)[n > 0]/count", "tick", "n", "n > 0", "count" },
        { "tick[ready]/go", "tick", "", "ready", "go" },
        { "/only", "", "", "", "only" },
        { "open(a, b", "open", "a, b", "", "" },
        { "e[c", "e", "", "c", "" },
    };
    for (const TCase& c : cases) {
        PMUMLInternalTransition transition;
        transition.SetText(c.Text);
        EXPECT_EQ(transition.EventName, c.Event) << c.Text;
        EXPECT_EQ(transition.Arguments, c.Arguments) << c.Text;
        EXPECT_EQ(transition.Condition, c.Condition) << c.Text;
        EXPECT_EQ(transition.Action, c.Action) << c.Text;
    }
    PMUMLInternalTransition same;
    // With all four parts present, composing must restore the brackets and the slash that
    // splitting removed.
    same.SetText("a(b)[c]/d");
    EXPECT_EQ(same.ComposeText(), "a(b)[c]/d");
}

// A collaboration message: the return flag of files before the sixth version makes it a return.
std::string CollaborationMessage(int version, bool isReturn)
{
    TDiagramWriter d(version);
    d.Diagram(3, { [&](TStreamWriter& w) {
        // A note view serves as the carrier: the message is written inline as its model, and the
        // test reaches it through GetModel().
        w.Begin("PVUMLNote", 2);
        d.ViewHead(kInDiagram, [&](TStreamWriter&) {
            d.Element("PMUMLColMessage", 3, "send", [&](TStreamWriter& m) {
                m.Integer(3);
                if (version >= 6)
                    m.Integer(0);
                m.String("void").Integer(0);
                m.String("text").Boolean(false).Boolean(false);
                // Version 6 has no return flag, so there isReturn has no effect on the stream.
                if (version < 6)
                    m.Boolean(isReturn);
                m.Integer(1).String("more").Integer(2).String("x").String("y");
            });
        });
        d.Rect(0, 0, 0, 0);
        w.End();
    } });
    return d.w.GetText();
}

TEST_F(LegacyModel, CollaborationMessageKindFollowsTheReturnFlagBeforeTheSixthVersion)
{
    struct TCase {
        int Version;
        bool Return;
        int Kind;
    };
    // In version 5 the flag decides between kind 3 for a return and kind 1 otherwise. Version 6
    // needs just one case, because its stream is the same for either flag value.
    for (const TCase c : { TCase { 5, true, 3 }, TCase { 5, false, 1 }, TCase { 6, false, 1 } }) {
        PKelmoraMain reader;
        ASSERT_TRUE(reader.LoadDiagram(Write(CollaborationMessage(c.Version, c.Return))))
            << reader.GetErrorText();
        const auto* view = static_cast<const PView*>(reader.GetDiagram()->GetChildren().ElementAt(0));
        const auto* message = dynamic_cast<const PMUMLColMessage*>(view->GetModel());
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->Kind, c.Kind) << c.Version;
        EXPECT_EQ(message->ReturnType, "void");
    }
}

} // namespace

} // namespace nuvrek
