// Undo and redo are exact: on the sample project, each operation of the application object
// leaves the saved file as it found it once undone, and redone gives the file the operation
// gave. A difference names what an undo forgot (an element out of its place in a list, a view
// left behind) or what a redo does differently.

#include "appcore/application/command_executor.h"
#include "appcore/tests/application_fixture.h"
#include "framework/drawing/points.h"
#include "framework/extensions/extension_manager.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_view.h"
#include "platform/files/file_io.h"
#include "platform/rtl/strings.h"
#include "platform/ui/memory_clipboard.h"
#include "umlmodel/generated/uml_classes.h"
#include "umlmodel/uml_project_document.h"
#include "umlmodel/uml_project_document_output_stream.h"

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path SampleProjectFile = fs::path(MORVANE_SOURCE_DIR) / "data" / "samples" / "OnlineShop.mvj";

class UndoSymmetryTest : public ApplicationTest {
protected:
    void SetUp() override
    {
        ApplicationTest::SetUp();
        // The standard profile as the build installs it, for stereotypes and tagged values.
        const fs::path data = fs::path(MORVANE_SOURCE_DIR) / "data";
        WriteDropIn("profile-umlstandard.reg",
            ReplaceAll(ReadFileBytes(data / "registry" / "profile-umlstandard.reg.in"),
                "@MORVANE_PROGRAM_DIR@", data.string()));
        GlobalExtensionManager()->LoadProfiles();
    }

    void OpenSample()
    {
        const fs::path copy = Dir.Path() / "OnlineShop.mvj";
        fs::copy_file(SampleProjectFile, copy, fs::copy_options::overwrite_existing);
        App->OpenProject(copy.string());
        Project = App->GetProject();
        ASSERT_NE(Project, nullptr);
    }

    // The identities that references in the text name but no element of the text has.
    static std::vector<std::string> Dangling(const std::string& text)
    {
        std::set<std::string> defined;
        const std::string_view guid = "guid=\"";
        for (size_t at = text.find(guid); at != std::string::npos; at = text.find(guid, at)) {
            at += guid.size();
            defined.insert(text.substr(at, text.find('"', at) - at));
        }
        std::vector<std::string> dangling;
        const std::string_view reference = "<KVR:REF ";
        for (size_t at = text.find(reference); at != std::string::npos; at = text.find(reference, at)) {
            const size_t begin = text.find('>', at) + 1;
            const size_t end = text.find('<', begin);
            const std::string name = text.substr(begin, end - begin);
            if (!defined.contains(name))
                dangling.push_back(text.substr(at, end - at));
            at = end;
        }
        return dangling;
    }

    // The project as its file would hold it now.
    std::string Saved()
    {
        const fs::path file = Dir.Path() / "saved.mvj";
        PUMLProjectDocumentOutputStream(file.string()).SaveToFile(*App->GetProjectDocument());
        return ReadFileBytes(file);
    }

    // The first model in the project, owners before what they own, that passes the test.
    PModel* FindIf(const std::function<bool(const PModel*)>& test) const
    {
        std::vector<PModel*> pending { Project };
        while (!pending.empty()) {
            PModel* model = pending.back();
            pending.pop_back();
            if (test(model))
                return model;
            for (int i = model->GetOwnedModelCount() - 1; i >= 0; --i)
                pending.push_back(model->GetOwnedModelAt(i));
        }
        return nullptr;
    }
    PModel* Find(const std::string& name, std::string_view metaClass) const
    {
        PModel* found = FindIf(
            [&](const PModel* model) { return model->GetName() == name && model->IsKindOf(metaClass); });
        EXPECT_NE(found, nullptr) << metaClass << " " << name;
        return found;
    }
    template <class T> T* FindAs(const std::string& name, std::string_view metaClass) const
    {
        return dynamic_cast<T*>(Find(name, metaClass));
    }
    // The association between Customer and Order.
    PModel* Buys() const
    {
        const PModel* customer = Find("Customer", "UMLClass");
        const PModel* order = Find("Order", "UMLClass");
        PModel* found = FindIf([&](const PModel* model) {
            const auto* association = dynamic_cast<const PUMLAssociation*>(model);
            return association && association->GetConnectionCount() == 2
                && association->GetConnectionAt(0)->GetParticipant() == customer
                && association->GetConnectionAt(1)->GetParticipant() == order;
        });
        EXPECT_NE(found, nullptr) << "no association of Customer and Order";
        return found;
    }
    PDiagramView* DiagramNamed(const std::string& name) const
    {
        auto* diagram = FindAs<PDiagram>(name, "UMLDiagram");
        return diagram ? diagram->GetDiagramView() : nullptr;
    }
    // The model's first view of the view class on the diagram.
    template <class T = PView>
    T* ViewOn(PDiagramView* diagramView, const PModel* model, std::string_view viewClass = {}) const
    {
        for (int i = 0; model && i < model->GetViewCount(); ++i) {
            PView* view = model->GetViewAt(i);
            if (view->GetDiagramView() == diagramView && (viewClass.empty() || view->IsKindOf(viewClass)))
                if (auto* typed = dynamic_cast<T*>(view))
                    return typed;
        }
        ADD_FAILURE() << "no view of " << (model ? model->GetName() : "nothing");
        return nullptr;
    }
};

struct TOperation {
    const char* Name;
    // Before the file is first taken; not part of the step.
    std::function<void()> Prepare;
    std::function<void()> Run;
};

TEST_F(UndoSymmetryTest, EveryOperationIsUndoneAndRedoneExactly)
{
    PMorvaneApplication& app = *App;
    const auto shop = [this] { return Find("Shop", "UMLPackage"); };
    const auto domain = [this] { return DiagramNamed("Domain"); };
    const auto includeProfile = [&app] { app.IncludeProfile("UMLStandard"); };
    const std::vector<TOperation> operations = {
        { "create a class", nullptr, [&] { app.CreateModelWithName(shop(), "Class", "Coupon"); } },
        { "create an element on a diagram", nullptr,
            [&] { app.CreateElement(domain(), 60, 560, 160, 620, "Class", 0); } },
        { "create an association", nullptr,
            [&] {
                app.CreateModel(shop(), "Association", 0, Find("Product", "UMLClass"),
                    Find("Payment", "UMLClass"), -1, nullptr);
            } },
        { "delete a class with its views and relationships", nullptr,
            [&] { app.DeleteModel(Find("Order", "UMLClass")); } },
        { "delete a view", nullptr, [&] { app.DeleteView(ViewOn(domain(), Find("Customer", "UMLClass"))); } },
        { "take a substate's view off the diagram", nullptr,
            [&] {
                app.DeleteView(ViewOn(DiagramNamed("Order states"), Find("Packing", "UMLStateVertex")));
            } },
        { "rename", nullptr, [&] { app.RenameModel(Find("Customer", "UMLClass"), "Client"); } },
        { "attribute text", nullptr,
            [&] {
                app.ApplyAttributeExpression(Find("email", "UMLAttribute"), "e-mail: Text[0..1] = \"\"");
            } },
        { "operation text dropping a typed parameter",
            [&] {
                app.ApplyOperationExpression(
                    Find("pay", "UMLOperation"), "pay(amount: Payment, note: String)");
            },
            [&] {
                app.ApplyOperationExpression(Find("pay", "UMLOperation"), "pay(total: Payment): Payment");
            } },
        { "reconnect an edge shown on two diagrams, a note on the other view",
            [&] {
                PDiagramView* other = DiagramNamed("Components");
                PView* customer = app.CreateViewOf(other, Find("Customer", "UMLClass"), 40, 400);
                PView* order = app.CreateViewOf(other, Find("Order", "UMLClass"), 400, 400);
                PView* shown = app.CreateView(other, Buys(), "", customer, order);
                PView* note = app.CreateElement(other, 200, 560, 340, 600, "Note", 0);
                app.CreateView(other, nullptr, "NoteLinkView", note, shown);
            },
            [&] {
                auto* edge = ViewOn<PEdgeView>(domain(), Buys());
                PPoints points;
                points.Assign(&edge->GetPoints());
                points.SetPoint(0, { 100, 290 });
                app.ReconnectEdge(edge, points, ViewOn(domain(), Find("VipCustomer", "UMLClass")), true);
            } },
        { "relocate a class", nullptr,
            [&] { app.RelocateModel(Find("Product", "UMLClass"), Find("Catalog", "UMLPackage")); } },
        { "a reference to a new named model, the old target typing another one after it",
            [&] {
                app.ChangeModelReference(
                    Find("number", "UMLAttribute"), "Type_", Find("OrderStatus", "UMLEnumeration"));
            },
            [&] {
                app.SetReferenceWithNewModel(
                    Find("status", "UMLAttribute"), "Type_", shop(), "Class", true, "State");
            } },
        { "stereotype", includeProfile, [&] { app.SetStereotype(Find("Order", "UMLClass"), "", "entity"); } },
        { "tagged value", includeProfile,
            [&] {
                app.SetTaggedValue(FindAs<PExtensibleModel>("Order", "UMLClass"), "UMLStandard", "Default",
                    "location", "EU");
            } },
        { "move a view", nullptr,
            [&] { app.MoveView(ViewOn(domain(), Find("Product", "UMLClass")), 30, 40); } },
        { "layout a class diagram", nullptr, [&] { app.LayoutDiagram(domain()); } },
        { "layout a collaboration diagram", nullptr,
            [&] { app.LayoutDiagram(DiagramNamed("Shipping an order")); } },
        { "layout a statechart", nullptr, [&] { app.LayoutDiagram(DiagramNamed("Order states")); } },
        { "layout an activity diagram", nullptr, [&] { app.LayoutDiagram(DiagramNamed("Fulfilment")); } },
        { "layout a collaboration role diagram", nullptr,
            [&] { app.LayoutDiagram(DiagramNamed("Confirming")); } },
    };
    for (const TOperation& operation : operations) {
        SCOPED_TRACE(operation.Name);
        OpenSample();
        if (operation.Prepare)
            operation.Prepare();
        const std::string before = Saved();
        const int steps = UndoCount();
        operation.Run();
        const std::string after = Saved();
        EXPECT_EQ(UndoCount(), steps + 1);
        EXPECT_NE(after, before) << "the operation changed nothing";
        EXPECT_EQ(Dangling(after), std::vector<std::string> {}) << "references to elements not saved";
        App->Undo();
        const std::string undone = Saved();
        EXPECT_EQ(undone, before) << "undo";
        EXPECT_EQ(Dangling(undone), std::vector<std::string> {}) << "references to elements not saved";
        App->Redo();
        EXPECT_EQ(Saved(), after) << "redo";
    }
}

// Many single creations in one package, as an import or a script makes them: some classes put
// in the middle of the package, some given an attribute, each one renamed. Undone step by step
// the files go back through every earlier state; redone they come forward again, and a second
// undo after the redo takes the same way back.
TEST_F(UndoSymmetryTest, ManyCreationsInOnePackageAreUndoneAndRedoneExactly)
{
    OpenSample();
    App->GetCommandExecutor().SetHistoryLimit(1000);
    PModel* shop = Find("Shop", "UMLPackage");
    ASSERT_NE(shop, nullptr);
    constexpr int Classes = 120;
    constexpr int Checkpoint = 30;
    std::vector<std::string> files { Saved() };
    std::vector<int> steps { UndoCount() };
    for (int i = 0; i < Classes; ++i) {
        const int index = i % 4 == 1 ? shop->GetOwnedModelCount() / 2 : -1;
        PModel* made = App->CreateModel(shop, "Class", 0, nullptr, nullptr, index, nullptr);
        ASSERT_NE(made, nullptr);
        App->RenameModel(made, "Bulk" + std::to_string(i));
        if (i % 5 == 0)
            App->CreateModelWithName(made, "Attribute", "field" + std::to_string(i));
        if ((i + 1) % Checkpoint == 0) {
            files.push_back(Saved());
            steps.push_back(UndoCount());
        }
    }
    ASSERT_EQ(steps.back() - steps.front(), Classes * 2 + (Classes + 4) / 5);
    EXPECT_EQ(Dangling(files.back()), std::vector<std::string> {});

    const auto undoTo = [&](size_t checkpoint) {
        while (UndoCount() > steps[checkpoint])
            App->Undo();
        EXPECT_EQ(Saved(), files[checkpoint]) << "undone to checkpoint " << checkpoint;
    };
    const auto redoTo = [&](size_t checkpoint) {
        while (UndoCount() < steps[checkpoint])
            App->Redo();
        EXPECT_EQ(Saved(), files[checkpoint]) << "redone to checkpoint " << checkpoint;
    };
    for (size_t k = files.size() - 1; k-- > 0;)
        undoTo(k);
    for (size_t k = 1; k < files.size(); ++k)
        redoTo(k);
    for (size_t k = files.size() - 1; k-- > 0;)
        undoTo(k);
    redoTo(files.size() - 1);
}

// A chain of steps around a pasted view, undone step by step, gives every view its recorded
// size back: also when no editor shows the diagram any more while the undos run, so that its
// views still hold the minimum sizes of their last drawing, those of a longer text that an undo
// takes back.
TEST_F(UndoSymmetryTest, AChainUndoneGivesThePastedViewItsSizeBack)
{
    TMemoryClipboard clipboard;
    App->InitializeClipboard(&clipboard);
    for (const bool shownWhileUndoing : { true, false }) {
        SCOPED_TRACE(shownWhileUndoing ? "the diagram shown" : "the diagram closed before the undos");
        OpenSample();
        PDiagramView* domain = DiagramNamed("Domain");
        ASSERT_NE(domain, nullptr);
        App->SetActiveDiagram(domain);
        domain->SetCanvas(&Canvas);
        // What the editor does after every change: the views read the model again and are drawn.
        const auto draw = [domain] {
            if (PCanvas* canvas = domain->GetCanvas()) {
                domain->Update();
                domain->DrawDiagram(*canvas);
            }
        };
        PModel* product = Find("Product", "UMLClass");
        auto* original = ViewOn<PNodeView>(domain, product);
        ASSERT_NE(original, nullptr);
        draw();
        App->ResizeNode(original, original->GetLeft(), original->GetTop(), original->GetLeft() + 242,
            original->GetBottom());
        App->SelectView(original);
        ASSERT_TRUE(App->Copy());
        App->Paste();
        draw();
        auto* pasted = dynamic_cast<PNodeView*>(domain->GetOwnedViewAt(domain->GetOwnedViewCount() - 1));
        ASSERT_TRUE(pasted && pasted != original && pasted->GetModel() == product);
        ASSERT_EQ(pasted->GetWidth(), 243);
        const std::string before = Saved();
        const int steps = UndoCount();

        const std::vector<std::function<void()>> chain = {
            [&] {
                App->CreateModelWithName(
                    product, "Attribute", "reservedForTheMemberUntilTheEndOfTheLendingPeriod");
            },
            [&] { App->MoveView(ViewOn(domain, Find("Customer", "UMLClass")), 30, 40); },
            [&] { App->RenameModel(Find("Customer", "UMLClass"), "Member"); },
            [&] { App->LayoutDiagram(domain); },
            [&] { App->DeleteView(pasted); },
            [&] { App->DeleteModel(Find("VipCustomer", "UMLClass")); },
        };
        for (const std::function<void()>& step : chain) {
            step();
            draw();
        }
        ASSERT_EQ(UndoCount(), steps + static_cast<int>(chain.size()));
        ASSERT_GT(original->GetWidth(), 243) << "the attribute widens the class's views";
        if (!shownWhileUndoing)
            domain->SetCanvas(nullptr);
        while (UndoCount() > steps) {
            App->Undo();
            draw();
        }
        EXPECT_EQ(pasted->GetWidth(), 243);
        EXPECT_EQ(original->GetWidth(), 243);
        // Opened again: its drawing routes the edges anew for the classes' sizes.
        domain->SetCanvas(&Canvas);
        draw();
        EXPECT_EQ(Saved(), before);
        domain->SetCanvas(nullptr);
    }
    App->FinalizeClipboard();
}

// A class whose name is shown in other classes (a parameter's type, an attribute's type) is
// renamed to a long text, and those classes grow as they are drawn: the undo gives them their
// sizes back, also after a redo, as it does to the renamed class itself.
TEST_F(UndoSymmetryTest, AnUndoneRenameGivesTheClassesShowingTheNameTheirSizeBack)
{
    PUMLClass* guest = CreateClass("Guest");
    PUMLClass* room = CreateClass("Room");
    PUMLClass* stay = CreateClass("Stay");
    PModel* book = App->CreateModelWithName(room, "Operation", "book");
    App->ApplyOperationExpression(book, "book(guest: Guest, nights: Integer)");
    PModel* visitor = App->CreateModelWithName(stay, "Attribute", "visitor");
    App->ApplyAttributeExpression(visitor, "visitor: Guest");
    PDiagramView* diagram = ShowOnDiagram(Project, { guest, room, stay });
    diagram->SetCanvas(&Canvas);
    const auto draw = [&] {
        diagram->Update();
        diagram->DrawDiagram(Canvas);
    };
    const auto widthOf = [diagram](const PModel* model) {
        for (int i = 0; i < diagram->GetOwnedViewCount(); ++i)
            if (auto* node = dynamic_cast<PNodeView*>(diagram->GetOwnedViewAt(i));
                node && node->GetModel() == model)
                return node->GetWidth();
        ADD_FAILURE() << "no view of " << model->GetName();
        return 0;
    };
    const std::string longName = "GuestWhoseNameWasTypedWhereTheRoomNumberBelongsByMistake";
    const struct {
        const char* Name;
        std::function<void()> Run;
    } renames[] = {
        { "renamed", [&] { App->RenameModel(guest, longName); } },
        { "its name text applied", [&] { App->ApplyNameExpression(guest, longName); } },
    };
    for (const auto& rename : renames) {
        SCOPED_TRACE(rename.Name);
        draw();
        const std::vector<int> before = { widthOf(guest), widthOf(room), widthOf(stay) };
        rename.Run();
        draw();
        ASSERT_EQ(guest->GetName(), longName);
        const std::vector<int> after = { widthOf(guest), widthOf(room), widthOf(stay) };
        ASSERT_GT(after[1], before[1]) << "the parameter's type widens Room";
        ASSERT_GT(after[2], before[2]) << "the attribute's type widens Stay";
        for (int round = 0; round < 2; ++round) {
            App->Undo();
            draw();
            EXPECT_EQ(guest->GetName(), "Guest");
            EXPECT_EQ((std::vector<int> { widthOf(guest), widthOf(room), widthOf(stay) }), before)
                << "undone, round " << round;
            App->Redo();
            draw();
            EXPECT_EQ((std::vector<int> { widthOf(guest), widthOf(room), widthOf(stay) }), after)
                << "redone, round " << round;
        }
        App->Undo();
        draw();
    }
    diagram->SetCanvas(nullptr);
}

// A sequence diagram is ordered by time, not laid out: asking for its layout is no step and
// leaves the file alone.
TEST_F(UndoSymmetryTest, ALayoutThatLaysOutNothingIsNoStep)
{
    OpenSample();
    const std::string before = Saved();
    const int steps = UndoCount();
    App->LayoutDiagram(DiagramNamed("Placing an order"));
    EXPECT_EQ(UndoCount(), steps);
    EXPECT_FALSE(App->IsModified());
    EXPECT_EQ(Saved(), before);
}

} // namespace
