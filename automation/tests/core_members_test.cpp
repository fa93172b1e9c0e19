/*
 * Drives the core automation interfaces over a live model and compares what they report with the
 * model itself. The tests follow one path: Wrap turns a model object into an interface, the call
 * goes through it, and ObjectOf or a direct model call shows what really happened. Two things are
 * watched besides results: the undo count, which tells whether a call was recorded as a step, and
 * the error text left by a refused call. The last tests cover names of unusual length or letters
 * and the casts that wrappers keep between calls.
 */
#include "appcore/application/morvane_application.h"
#include "automation/tests/automation_fixture.h"
#include "framework/model/diagram.h"
#include "framework/model/document.h"
#include "framework/model/meta_class.h"
#include "framework/model/model.h"
#include "framework/views/diagram_view.h"
#include "framework/views/view.h"
#include "nls/messages/message_table.h"
#include "platform/mcom/wide_string.h"
#include "platform/testing/temp_dir.h"
#include "umlmodel/generated/uml_class.h"
#include "umlmodel/generated/uml_diagram.h"
#include "umlmodel/generated/uml_package.h"
#include "umlmodel/generated/uml_project.h"
#include "umlmodel/uml_unit_document.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace MORVANE;

namespace {

// Package P holding classes C and D, and a class diagram in P.
class CoreMembersTest : public AutomationTest {
protected:
    void SetUp() override
    {
        // The base comes first, since App and Create are used right after it.
        AutomationTest::SetUp();
        P = Create("Package", "P");
        C = Create("Class", "C", P);
        D = Create("Class", "D", P);
        Diagram = App->CreateDiagram(P, "ClassDiagram", false);
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs with a
        // null Diagram.
        ASSERT_NE(Diagram, nullptr);
        DiagramView = Diagram->GetDiagramView();
    }

    // Runs a call that answers through a VARIANT_BOOL and expects it to succeed. VARIANT_TRUE is
    // -1, so the answer is compared with VARIANT_FALSE rather than with 1.
    static bool IsTrue(const std::function<HRESULT(VARIANT_BOOL*)>& test)
    {
        VARIANT_BOOL answer = VARIANT_FALSE;
        EXPECT_EQ(test(&answer), S_OK);
        return answer != VARIANT_FALSE;
    }
    // The same for calls that hand back a string: the WideString receives the BSTR, and the text
    // is compared as UTF-8.
    static std::string Text(const std::function<HRESULT(BSTR*)>& read)
    {
        WideString text;
        EXPECT_EQ(read(text.Receive()), S_OK);
        return text.ToUtf8();
    }

    PModel* P = nullptr;
    PModel* C = nullptr;
    PModel* D = nullptr;
    PUMLDiagram* Diagram = nullptr;
    PDiagramView* DiagramView = nullptr;
    TempDir Dir;
};

TEST_F(CoreMembersTest, NamesArePathsAndLookUps)
{
    const ComPtr<IModel> package = Wrap<IModel>(P);
    const ComPtr<IModel> c = Wrap<IModel>(C);
    ComPtr<IModel> found;
    ASSERT_EQ(package->FindByName(WideString("D").Get(), found.Receive()), S_OK);
    EXPECT_EQ(ObjectOf(found.Get()), D);
    // A relative path starts below the element asked, so the project's own name is left out, while
    // get_Pathname further down includes it.
    ASSERT_EQ(Wrap<IModel>(Project)->FindByRelativePathname(WideString("P::C").Get(), found.Receive()), S_OK);
    EXPECT_EQ(ObjectOf(found.Get()), C);
    // Look-ups mind the case: the package holds D, not d. A miss is still S_OK and shows only in
    // the null result, which also replaces the C found before.
    ASSERT_EQ(package->FindByName(WideString("d").Get(), found.Receive()), S_OK);
    EXPECT_FALSE(found);
    EXPECT_TRUE(IsTrue([&](VARIANT_BOOL* r) { return package->ContainsName(WideString("C").Get(), r); }));
    EXPECT_EQ(Text([&](BSTR* r) { return c->get_Pathname(r); }), Project->GetName() + "::P::C");

    // Taken before the three renames, so the final steps + 1 also proves that the first two
    // recorded nothing.
    const int steps = UndoCount();
    // Giving an element the name it already has succeeds without a step.
    EXPECT_EQ(c->put_Name(WideString("C").Get()), S_OK);
    EXPECT_EQ(UndoCount(), steps);
    // Refused because the sibling class in the same package already has that name.
    EXPECT_EQ(c->put_Name(WideString("D").Get()), E_UNEXPECTED);
    EXPECT_FALSE(ErrorText().empty());
    EXPECT_EQ(c->put_Name(WideString("Order").Get()), S_OK);
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(Text([&](BSTR* r) { return c->MOF_GetAttribute(WideString("Name").Get(), r); }), "Order");
}

TEST_F(CoreMembersTest, ContainmentRulesAndRelocation)
{
    const ComPtr<IModel> package = Wrap<IModel>(P);
    const ComPtr<IModel> c = Wrap<IModel>(C);
    PModel* other = Create("Package", "Q");
    struct Case {
        const char* Question;
        std::function<HRESULT(VARIANT_BOOL*)> Ask;
        bool Expected;
    };
    // Each row pairs a question with its answer, mostly a permitted case beside a forbidden one.
    // The lambdas hold the wrappers and other by reference, so they must run within this test.
    const Case cases[] = {
        { "package kind class",
            [&](VARIANT_BOOL* r) { return package->CanContainKind(WideString("UMLClass").Get(), r); }, true },
        { "class kind package",
            [&](VARIANT_BOOL* r) { return c->CanContainKind(WideString("UMLPackage").Get(), r); }, false },
        { "package class C", [&](VARIANT_BOOL* r) { return package->CanContain(c.Get(), r); }, true },
        { "C its own package", [&](VARIANT_BOOL* r) { return c->CanContain(package.Get(), r); }, false },
        { "package diagram kind",
            [&](VARIANT_BOOL* r) {
                return package->CanContainDiagramKind(WideString("UMLClassDiagram").Get(), r);
            },
            true },
        { "package its diagram",
            [&](VARIANT_BOOL* r) { return package->CanContainDiagram(Wrap<IDiagram>(Diagram).Get(), r); },
            true },
        { "C to Q", [&](VARIANT_BOOL* r) { return c->CanRelocateTo(Wrap<IModel>(other).Get(), r); }, true },
        { "C to the project",
            [&](VARIANT_BOOL* r) { return c->CanRelocateTo(Wrap<IModel>(Project).Get(), r); }, false },
        { "C deletable", [&](VARIANT_BOOL* r) { return c->CanDelete(r); }, true },
        { "project deletable", [&](VARIANT_BOOL* r) { return Wrap<IModel>(Project)->CanDelete(r); }, false },
    };
    // This c is the table row and hides the wrapper of the same name; the stored questions still
    // reach the wrapper.
    for (const Case& c : cases)
        EXPECT_EQ(IsTrue(c.Ask), c.Expected) << c.Question;

    VARIANT_BOOL answer = VARIANT_TRUE;
    // A null argument is an error, unlike a forbidden containment, which is S_OK with a false
    // answer.
    EXPECT_EQ(package->CanContain(nullptr, &answer), E_UNEXPECTED);
    EXPECT_EQ(c->RelocateTo(nullptr), E_UNEXPECTED);
    // Counted after the refused calls, so the difference belongs to the one move that succeeds.
    const int steps = UndoCount();
    ASSERT_EQ(c->RelocateTo(Wrap<IModel>(other).Get()), S_OK);
    EXPECT_EQ(C->GetOwner(), other);
    EXPECT_EQ(UndoCount(), steps + 1);
}

TEST_F(CoreMembersTest, AttachmentsAreEditedAsStepsAndReadByIndex)
{
    const ComPtr<IModel> c = Wrap<IModel>(C);
    // The list grows from b to a, b and then a, b, x; deleting index 2 removes x and leaves a, b.
    ASSERT_EQ(c->AddAttachment(WideString("b").Get()), S_OK);
    ASSERT_EQ(c->InsertAttachment(0, WideString("a").Get()), S_OK);
    ASSERT_EQ(c->AddAttachment(WideString("x").Get()), S_OK);
    ASSERT_EQ(c->DeleteAttachment(2), S_OK);
    // Each entry ends with a line break, the last one included.
    EXPECT_EQ(Text([&](BSTR* r) { return c->get_Attachments(r); }), "a\r\nb\r\n");
    int32_t count = -1;
    ASSERT_EQ(c->GetAttachmentCount(&count), S_OK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Text([&](BSTR* r) { return c->GetAttachmentAt(1, r); }), "b");
    WideString none;
    // With two entries the valid indexes are 0 and 1, so 2 is the first one past the end, and the
    // message repeats it.
    EXPECT_EQ(c->GetAttachmentAt(2, none.Receive()), E_UNEXPECTED);
    EXPECT_EQ(ErrorText(), "List index out of bounds (2)");
    const int steps = UndoCount();
    ASSERT_EQ(c->ClearAttachments(), S_OK);
    // Clearing two attachments counts as one step, not one for each.
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(C->GetAttachmentCount(), 0);
}

TEST_F(CoreMembersTest, DirectChangesRecordNothing)
{
    // Two views are needed for the order to be able to change. The calls below move the first one
    // to the end of the owned views and then back to index 0.
    PView* first = App->CreateViewOf(DiagramView, C, 0, 0);
    PView* second = App->CreateViewOf(DiagramView, D, 300, 0);
    ASSERT_TRUE(first && second);
    // Building the diagram and its views may have set the flag. Clearing it here means that a set
    // flag at the end could come only from the direct changes below.
    Project->GetDocument()->SetModified(false);
    const int steps = UndoCount();

    ASSERT_EQ(Wrap<IDiagram>(Diagram)->put_DefaultDiagram(VARIANT_TRUE), S_OK);
    EXPECT_TRUE(Diagram->IsDefaultDiagram());
    ASSERT_EQ(Wrap<IView>(first)->BringToFront(), S_OK);
    // The front is the last owned view and the back is index 0.
    EXPECT_EQ(DiagramView->GetOwnedViewAt(DiagramView->GetOwnedViewCount() - 1), first);
    ASSERT_EQ(Wrap<IView>(first)->SendToBack(), S_OK);
    EXPECT_EQ(DiagramView->GetOwnedViewAt(0), first);
    // One check after the three calls is enough, because a step recorded by any of them would
    // raise the count.
    EXPECT_EQ(UndoCount(), steps);
    EXPECT_FALSE(Project->GetDocument()->IsModified());
}

TEST_F(CoreMembersTest, ViewsAreMadeMovedAndAskedAboutOnTheirDiagram)
{
    const ComPtr<IDiagramView> diagramView = Wrap<IDiagramView>(DiagramView);
    ComPtr<IView> view;
    ASSERT_EQ(diagramView->CreateViewOf(Wrap<IModel>(C).Get(), 40, 50, view.Receive()), S_OK);
    ASSERT_TRUE(view);
    // ObjectOf gives a more general type, so the cast also checks that the object made is a view.
    auto* made = dynamic_cast<PView*>(ObjectOf(view.Get()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetModel(), C);
    // A view needs a model: a null one is refused rather than giving an empty view.
    EXPECT_EQ(diagramView->CreateViewOf(nullptr, 0, 0, view.Receive()), E_UNEXPECTED);

    ComPtr<IDiagramView> owner;
    // Asked from the view back up, so the link is checked in both directions.
    ASSERT_EQ(Wrap<IView>(made)->GetDiagramView(owner.Receive()), S_OK);
    EXPECT_EQ(ObjectOf(owner.Get()), DiagramView);
    EXPECT_TRUE(IsTrue(
        [&](VARIANT_BOOL* r) { return diagramView->CanOwnViewKind(WideString("UMLClassView").Get(), r); }));
    EXPECT_TRUE(IsTrue([&](VARIANT_BOOL* r) { return diagramView->CanOwnView(Wrap<IView>(made).Get(), r); }));
    EXPECT_FALSE(IsTrue([&](VARIANT_BOOL* r) { return diagramView->CanDeleteViews(r); }));

    // Read after the view was made, so that only the move is counted.
    const int steps = UndoCount();
    ASSERT_EQ(Wrap<IView>(made)->Move(10, 20), S_OK);
    EXPECT_EQ(UndoCount(), steps + 1);
}

TEST_F(CoreMembersTest, EmptyDiagramsExportNothing)
{
    const std::filesystem::path file = Dir.Path() / "empty.bmp";
    // With no views to draw the call still reports S_OK, so a caller learns that nothing was
    // written only by looking for the file.
    ASSERT_EQ(Wrap<IDiagramView>(DiagramView)->ExportDiagramAsBitmap(WideString(file.string()).Get()), S_OK);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(CoreMembersTest, DocumentsTellTheirStateAndOnlyUnitsSaveThemselves)
{
    // Saving gives the document its file name and clears its modified flag, which the checks below
    // rely on.
    App->SaveProjectAs((Dir.Path() / "p.mvj").string());
    ComPtr<IElement> projectElement;
    ComPtr<IDocument> project;
    ASSERT_EQ(Wrap<IElement>(Project)->GetContainingDocument(project.Receive()), S_OK);
    ASSERT_TRUE(project);
    EXPECT_EQ(Text([&](BSTR* r) { return project->GetDocumentSymbol(r); }), "PROJECT");
    EXPECT_EQ(Text([&](BSTR* r) { return project->get_FileName(r); }), (Dir.Path() / "p.mvj").string());
    EXPECT_FALSE(IsTrue([&](VARIANT_BOOL* r) { return project->get_Modified(r); }));
    ASSERT_EQ(project->GetDocumentElement(projectElement.Receive()), S_OK);
    EXPECT_EQ(ObjectOf(projectElement.Get()), Project);
    // The project's document can be read through this interface but not saved through it; the
    // refusal carries a message from the table.
    EXPECT_EQ(project->Save(), E_UNEXPECTED);
    EXPECT_EQ(ErrorText(), MessageText(TMessageKey::ERR_IMPROPER_ELEMENET));

    // P is held as a PModel, while separating a unit takes a package, hence the cast. The package
    // then has a document of its own, whose symbol is UNIT instead of PROJECT.
    auto* unit = App->SeparateUnit(dynamic_cast<PUMLPackage*>(P), (Dir.Path() / "P.mvu").string());
    ASSERT_NE(unit, nullptr);
    const ComPtr<IUMLUnitDocument> wrapped = Wrap<IUMLUnitDocument>(unit);
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(Text([&](BSTR* r) { return wrapped->GetDocumentSymbol(r); }), "UNIT");
    // Unlike the project's document, a unit's document saves itself, here under a new name beside
    // the first file.
    ASSERT_EQ(wrapped->SaveAs(WideString((Dir.Path() / "Q.mvu").string()).Get()), S_OK);
    EXPECT_TRUE(std::filesystem::exists(Dir.Path() / "Q.mvu"));
    // Starts at -1 so that the expected 0 must have been written by the call.
    int32_t subUnits = -1;
    ASSERT_EQ(wrapped->GetSubUnitDocumentCount(&subUnits), S_OK);
    EXPECT_EQ(subUnits, 0);
}

} // namespace

namespace {

struct NameCase {
    const char* Label;
    std::string Name;
};

// Names that go past the wrappers' narrowing on the stack: as long as it holds, one longer,
// and ones with letters outside ASCII, early and late.
std::vector<NameCase> OddNames()
{
    // The accented name equals the real SupplierDependencies in its first 19 letters and differs
    // only in the last, so a conversion that gives up late must not lose what it has already read.
    // The last name is both too long and outside ASCII.
    return { { "LongestNarrowed", std::string(64, 'A') }, { "OneLonger", std::string(65, 'B') },
        { "Korean", "이름" }, { "AccentLate", "SupplierDependencie\xC3\xA9" },
        { "LongAndKorean", std::string(70, 'C') + "이름" } };
}

} // namespace

TEST_F(CoreMembersTest, SlotNamesReachTheModelWhateverTheirLengthAndLetters)
{
    const ComPtr<IElement> c = Wrap<IElement>(C);
    // Names the model knows come first, answered through the wrapper and, for the collections,
    // compared with the model's own answer to the same name.
    EXPECT_EQ(Text([&](BSTR* r) { return c->MOF_GetAttribute(WideString("Name").Get(), r); }), "C");
    int32_t count = -1;
    ASSERT_EQ(c->MOF_GetCollectionCount(WideString("SupplierDependencies").Get(), &count), S_OK);
    EXPECT_EQ(count, C->MOF_GetCollectionCount("SupplierDependencies"));
    ComPtr<IElement> item;
    const ComPtr<IElement> p = Wrap<IElement>(P);
    ASSERT_EQ(p->MOF_GetCollectionItem(WideString("OwnedElements").Get(), 0, item.Receive()), S_OK);
    EXPECT_EQ(ObjectOf(item.Get()), P->MOF_GetCollectionItem("OwnedElements", 0));
    const std::string kind = C->GetMetaClass()->GetName();
    EXPECT_TRUE(IsTrue([&](VARIANT_BOOL* r) { return c->IsKindOf(WideString(kind).Get(), r); }));
    // Kinds include the ancestors, so a class is also an Element, but a package is not of the
    // class's kind.
    EXPECT_TRUE(IsTrue([&](VARIANT_BOOL* r) { return c->IsKindOf(WideString("Element").Get(), r); }));
    EXPECT_FALSE(IsTrue([&](VARIANT_BOOL* r) { return p->IsKindOf(WideString(kind).Get(), r); }));

    for (const NameCase& odd : OddNames()) {
        SCOPED_TRACE(odd.Label);
        const WideString name(odd.Name);
        BSTR text = nullptr;
        // No string is handed out on failure, so the caller has nothing to free.
        EXPECT_NE(c->MOF_GetAttribute(name.Get(), &text), S_OK);
        EXPECT_EQ(text, nullptr);
        // The message repeats the name in full, which shows that it reached the model uncut and
        // with its letters intact.
        EXPECT_EQ(ErrorText(), "There is no such Attribute (" + odd.Name + ")");
        EXPECT_NE(c->MOF_GetReference(name.Get(), item.Receive()), S_OK);
        EXPECT_EQ(ErrorText(), "There is no such Reference (" + odd.Name + ")");
        EXPECT_NE(c->MOF_GetCollectionCount(name.Get(), &count), S_OK);
        EXPECT_EQ(ErrorText(), "There is no such Collection (" + odd.Name + ")");
        EXPECT_NE(c->MOF_GetCollectionItem(name.Get(), 0, item.Receive()), S_OK);
        EXPECT_EQ(ErrorText(), "There is no such Collection (" + odd.Name + ")");
        // An unknown kind is no error: the call succeeds and answers false, unlike the four
        // look-ups above.
        EXPECT_FALSE(IsTrue([&](VARIANT_BOOL* r) { return c->IsKindOf(name.Get(), r); }));
    }
}

TEST_F(CoreMembersTest, KeptCastsEndWithTheTarget)
{
    // An element of no model, which ends while its wrappers are held.
    auto* loose = new PUMLClass;
    loose->MOF_SetAttribute("Name", "Loose");
    // Three interfaces on one object, so that the members of each are tried before and after it
    // ends.
    const ComPtr<IModel> model = Wrap<IModel>(loose);
    const ComPtr<IExtensibleModel> extensible = Wrap<IExtensibleModel>(loose);
    const ComPtr<IElement> element = Wrap<IElement>(loose);
    // Each member twice, so that the second call is served from what the wrapper kept.
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(IsTrue([&](VARIANT_BOOL* r) { return model->ContainsName(WideString("x").Get(), r); }));
        ComPtr<IStereotype> stereotype;
        EXPECT_EQ(extensible->GetStereotype(stereotype.Receive()), S_OK);
        EXPECT_EQ(
            Text([&](BSTR* r) { return element->MOF_GetAttribute(WideString("Name").Get(), r); }), "Loose");
    }
    // Holding the wrappers does not keep the object alive. They outlast it here, and what they
    // kept now refers to an object that is gone.
    FreeObject(loose);

    VARIANT_BOOL answer = VARIANT_TRUE;
    // The same calls that succeeded twice must now notice the ended target before using a kept
    // cast, and fail with E_UNEXPECTED and a message instead of reaching freed memory.
    EXPECT_EQ(model->ContainsName(WideString("x").Get(), &answer), E_UNEXPECTED);
    EXPECT_EQ(ErrorText(), "The object of this automation object no longer exists");
    ComPtr<IStereotype> stereotype;
    EXPECT_EQ(extensible->GetStereotype(stereotype.Receive()), E_UNEXPECTED);
    EXPECT_EQ(ErrorText(), "The object of this automation object no longer exists");
    BSTR text = nullptr;
    EXPECT_EQ(element->MOF_GetAttribute(WideString("Name").Get(), &text), E_UNEXPECTED);
    EXPECT_EQ(ErrorText(), "The object of this automation object no longer exists");
}

TEST_F(CoreMembersTest, CastsKeptByClassAnswerForEachObjectOfIt)
{
    // The attribute belongs to C and the operation to D, which adds two more classes of object to
    // the table below.
    PModel* const a = Create("Attribute", "a", C);
    PModel* const o = Create("Operation", "o", D);
    // Classes met twice and once, each object with answers of its own: a wrapper's first cast to
    // a class may be one kept from another object of its object's class.
    const struct {
        PModel* Object;
        const char* Documentation;
        // C and D share a class but differ in count, 1 against 2, so a cast that led to the wrong
        // object would show up as a wrong number.
        int Attachments;
    } rows[] = { { C, "class C", 1 }, { P, "package P", 0 }, { D, "class D", 2 }, { a, "attribute a", 3 },
        { o, "operation o", 1 } };
    for (const auto& row : rows) {
        // Set on the model directly, so the wrappers are used only for reading. The attribute,
        // with 3 attachments, gets file0, file1 and file2.
        row.Object->SetDocumentation(row.Documentation);
        for (int i = 0; i < row.Attachments; ++i)
            row.Object->AddAttachment("file" + std::to_string(i));
    }
    // The first round meets each class for the first time, apart from D, which follows C. In the
    // second, the wrappers are new but the classes have been seen, so their casts may come from
    // those kept earlier.
    for (int round = 0; round < 2; ++round) {
        for (const auto& row : rows) {
            SCOPED_TRACE(row.Documentation);
            const ComPtr<IModel> model = Wrap<IModel>(row.Object);
            const ComPtr<IExtensibleModel> extensible = Wrap<IExtensibleModel>(row.Object);
            const ComPtr<IElement> element = Wrap<IElement>(row.Object);
            int32_t count = -1;
            ASSERT_EQ(model->GetAttachmentCount(&count), S_OK);
            EXPECT_EQ(count, row.Attachments);
            EXPECT_EQ(Text([&](BSTR* r) { return model->get_Documentation(r); }), row.Documentation);
            // No stereotype was set on these objects, so the name is empty, and reading it is not
            // an error.
            EXPECT_EQ(Text([&](BSTR* r) { return extensible->get_StereotypeName(r); }), "");
            EXPECT_EQ(Text([&](BSTR* r) { return element->MOF_GetAttribute(WideString("Name").Get(), r); }),
                row.Object->GetName());
        }
    }
}
