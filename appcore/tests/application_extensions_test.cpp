/*
 * Checks the edits that go beyond plain attributes: documentation, stereotypes, relocation,
 * constraints, tagged values, attachments, pasting, and moving or reconnecting views. Most changes
 * go through ExpectOneStep, which runs the change, undoes it, tests the restored state and redoes
 * it, so the change is in force again when the helper returns. The calls within a test therefore
 * build on one another and cannot be reordered freely. ExpectNoStep covers requests that must
 * leave the undo count alone.
 */
#include "appcore/application/application_exceptions.h"
#include "appcore/tests/application_fixture.h"
#include "diagrams/clipboard/clipboard_manager.h"
#include "framework/extensions/constraint.h"
#include "framework/extensions/extension_manager.h"
#include "framework/extensions/tagged_value.h"
#include "framework/model/document.h"
#include "framework/model/model_exceptions.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_view.h"
#include "nls/messages/message_table.h"
#include "platform/ui/memory_clipboard.h"
#include "umlmodel/generated/uml_classes.h"
#include "umlmodel/uml_name_conflict.h"

#include <filesystem>
#include <functional>

namespace {

using Strings = std::vector<std::string>;

// Classes C and D in the project, and the profile "Tagging" (appcore/tests/data/profiles/
// tags.xml) included: for classes the data tag "note", the reference tag "owner" and the
// collection tag "friends" of the set "Tags".
class ApplicationExtensionsTest : public ApplicationTest {
protected:
    void SetUp() override
    {
        ApplicationTest::SetUp();
        // The profile is registered, then loaded, then included in the project. Each step needs
        // the one before, and without the last the tag and stereotype calls would not find
        // "Tagging".
        RegisterItem(
            "Profiles", "Tagging", std::filesystem::path(MORVANE_TEST_DATA_DIR) / "profiles", "tags.xml");
        GlobalExtensionManager()->LoadProfiles();
        App->IncludeProfile("Tagging");
        C = CreateClass("C");
        D = CreateClass("D");
        E = CreateClass("E");
        Project->GetDocument()->SetModified(false);
        TakeEvents();
    }

    // The change makes one undo step that marks the project modified; the step's undo
    // satisfies `undone`.
    void ExpectOneStep(
        const char* name, const std::function<void()>& change, const std::function<bool()>& undone)
    {
        // Cleared first, since a mark left by an earlier change would make the modified check pass
        // by itself.
        Project->GetDocument()->SetModified(false);
        const int steps = UndoCount();
        change();
        EXPECT_EQ(UndoCount(), steps + 1) << name;
        EXPECT_TRUE(Project->GetDocument()->IsModified()) << name;
        App->Undo();
        EXPECT_TRUE(undone()) << name;
        // Redone so that the caller can check the changed state and the next step can start from
        // it. A change that undoes well but redoes badly shows up in those later checks.
        App->Redo();
    }
    // Compares the undo count only. The change may hold its own EXPECT_THROW, which lets a refusal
    // and an untouched history be checked together.
    void ExpectNoStep(const char* name, const std::function<void()>& change)
    {
        const int steps = UndoCount();
        change();
        EXPECT_EQ(UndoCount(), steps) << name;
    }

    PUMLClass* C = nullptr;
    PUMLClass* D = nullptr;
    PUMLClass* E = nullptr;
};

TEST_F(ApplicationExtensionsTest, DocumentationStereotypeAndOwner)
{
    auto* package = static_cast<PUMLPackage*>(Create(Project, "Package"));
    // Stored with a carriage return and line feed. The same text with a bare line feed must then
    // count as unchanged, while the undo further down must give back the original line ends.
    App->SetDocumentation(C, "one\r\ntwo");
    ExpectNoStep("same text", [&] { App->SetDocumentation(C, "one\ntwo"); });
    ExpectOneStep(
        "documentation", [&] { App->SetDocumentation(C, "three"); },
        [&] { return C->GetDocumentation() == "one\r\ntwo"; });
    ExpectNoStep("same stereotype", [&] { App->SetStereotype(C, "", ""); });
    ExpectOneStep(
        "stereotype", [&] { App->SetStereotype(C, "Tagging", "entity"); },
        [&] { return C->GetStereotypeName().empty(); });
    EXPECT_EQ(C->GetStereotypeProfile(), "Tagging");
    App->SelectModel(D);
    // Two classes are now selected, and the stereotype set on both must be a single step that one
    // undo takes back from both.
    App->SelectAdditionalModel(E);
    ExpectOneStep(
        "selected stereotype", [&] { App->SetSelectedStereotype("Tagging", "entity"); },
        [&] { return D->GetStereotypeName().empty() && E->GetStereotypeName().empty(); });
    EXPECT_EQ(E->GetStereotypeName(), "entity");

    // CreateClass without an owner has put C in the project, so this asks for the owner it already
    // has.
    ExpectNoStep("same owner", [&] { App->RelocateModel(C, Project); });
    TakeEvents();
    ExpectOneStep(
        "relocation", [&] { App->RelocateModel(C, package); }, [&] { return C->GetOwner() == Project; });
    EXPECT_EQ(C->GetOwner(), package);
    // Holds the events of the change, its undo and its redo together, so only the presence of the
    // request is checked.
    const Strings events = TakeEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "ShowInExplorerRequest"), events.end());
}

TEST_F(ApplicationExtensionsTest, RelocationsThatCannotBeAreRefused)
{
    PModel* outer = Create(Project, "Package");
    PModel* inner = Create(outer, "Package");
    PModel* operation = Create(C, "Operation");
    const int steps = UndoCount();
    TakeEvents();
    struct Case {
        const char* Title;
        PModel* Model;
        PModel* NewOwner;
    };
    // The first two would make a package its own ancestor. The third is refused for the kind of
    // owner, as an operation cannot hold a class.
    for (const Case& c : { Case { "into its own child", outer, inner }, Case { "into itself", outer, outer },
             Case { "into an owner of another kind", C, operation } }) {
        SCOPED_TRACE(c.Title);
        PModel* owner = c.Model->GetOwner();
        try {
            App->RelocateModel(c.Model, c.NewOwner);
            ADD_FAILURE() << "not refused";
        } catch (const EImproperElement& refused) {
            EXPECT_EQ(refused.Message(), MessageText(TMessageKey::ERR_IMPROPER_ELEMENET));
        }
        // A refusal must come before the model is detached, or the model would be left without its
        // old owner.
        EXPECT_EQ(c.Model->GetOwner(), owner);
    }
    EXPECT_EQ(UndoCount(), steps);
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(ApplicationExtensionsTest, NewModelForAReferenceChecksItsName)
{
    PModel* interactions = Create(Create(C, "CollaborationInstanceSet"), "InteractionInstanceSet");
    PModel* object = Create(interactions, "Object");
    // The name is checked as in a rename: "D" is taken by the class from SetUp, and "A::B" is
    // malformed.
    EXPECT_THROW(
        App->SetReferenceWithNewModel(object, "Classifier", Project, "Class", true, "D"), ENameConflict);
    EXPECT_THROW(
        App->SetReferenceWithNewModel(object, "Classifier", Project, "Class", true, "A::B"), EInvalidName);
    // Creating the class and pointing the reference at it form one step, so the undo must both
    // clear the reference and remove the class.
    ExpectOneStep(
        "new classifier",
        [&] { App->SetReferenceWithNewModel(object, "Classifier", Project, "Class", true, "Order"); },
        [&] { return object->MOF_GetReference("Classifier") == nullptr && !Project->FindByName("Order"); });
    auto* classifier = dynamic_cast<PModel*>(object->MOF_GetReference("Classifier"));
    ASSERT_NE(classifier, nullptr);
    EXPECT_EQ(classifier->GetName(), "Order");
    EXPECT_EQ(classifier->GetOwner(), Project);
}

TEST_F(ApplicationExtensionsTest, Constraints)
{
    PConstraint* constraint = App->AddConstraint(C, "rule", "x > 0");
    ASSERT_NE(constraint, nullptr);
    EXPECT_EQ(C->GetConstraintAt(0), constraint);
    PConstraint* second = App->AddConstraint(C, "other", "y");
    ExpectNoStep("same name and body", [&] { App->ChangeConstraint(C, constraint, "rule", "x > 0"); });
    // The constraint belongs to C. Asked through D, both the change and the deletion do nothing
    // and raise nothing.
    ExpectNoStep("another's constraint", [&] { App->ChangeConstraint(D, constraint, "r", "b"); });
    ExpectNoStep("not its constraint", [&] { App->DeleteConstraint(D, constraint); });
    ExpectNoStep("at its index", [&] { App->MoveConstraint(C, second, 1); });
    ExpectOneStep(
        "change", [&] { App->ChangeConstraint(C, constraint, "rule", "x >= 0"); },
        [&] { return constraint->GetBody() == "x > 0"; });
    // The list goes from constraint, second to second, constraint; the undo puts the first one
    // back at index 0.
    ExpectOneStep(
        "move", [&] { App->MoveConstraint(C, second, 0); },
        [&] { return C->GetConstraintAt(0) == constraint; });
    ExpectOneStep(
        "delete", [&] { App->DeleteConstraint(C, constraint); },
        [&] { return C->IndexOfConstraint(constraint) >= 0; });
    // After the redone deletion only the second constraint is left.
    EXPECT_EQ(C->GetConstraintCount(), 1);
}

TEST_F(ApplicationExtensionsTest, TaggedValues)
{
    ExpectNoStep("default text", [&] { App->SetTaggedValue(C, "Tagging", "Tags", "note", ""); });
    ExpectOneStep(
        "data", [&] { App->SetTaggedValue(C, "Tagging", "Tags", "note", "a\r\nb"); },
        [&] { return C->GetTaggedValueText("Tagging", "Tags", "note").empty(); });
    // Differs from the stored text only in its line ends, which does not count as a change.
    ExpectNoStep("same data", [&] { App->SetTaggedValue(C, "Tagging", "Tags", "note", "a\nb"); });
    // The set has no such tag, and that is an error instead of a silent refusal.
    EXPECT_THROW(App->SetTaggedValue(C, "Tagging", "Tags", "missing", "x"), Exception);

    ExpectOneStep(
        "reference", [&] { App->SetTaggedValueAsReference(C, "Tagging", "Tags", "owner", D); },
        [&] { return C->GetTaggedValueAsReference("Tagging", "Tags", "owner") == nullptr; });
    ExpectNoStep("same reference", [&] { App->SetTaggedValueAsReference(C, "Tagging", "Tags", "owner", D); });

    // Joins the names of the referenced classes in order, so "ED" means E at index 0 and D at
    // index 1. A tag without a value gives an empty string.
    const auto friends = [&] {
        std::string names;
        if (const PTaggedValue* value = C->GetTaggedValue("Tagging", "Tags", "friends"))
            for (int i = 0; i < value->GetReferenceValueCount(); ++i)
                names += value->GetReferenceValueAt(i)->GetName();
        return names;
    };
    App->AddReferenceToTaggedValue(C, "Tagging", "Tags", "friends", D);
    App->InsertReferenceToTaggedValue(C, "Tagging", "Tags", "friends", 0, E);
    EXPECT_EQ(friends(), "ED");
    // Traces the list through the next three steps: moving D to index 0 turns "ED" into "DE",
    // deleting index 0 leaves "E", and removing E empties it. Each undo is checked against the
    // string before its own step.
    ExpectOneStep(
        "order", [&] { App->ChangeTaggedValueReferenceOrder(C, "Tagging", "Tags", "friends", D, 0); },
        [&] { return friends() == "ED"; });
    ExpectOneStep(
        "delete reference", [&] { App->DeleteReferenceFromTaggedValue(C, "Tagging", "Tags", "friends", 0); },
        [&] { return friends() == "DE"; });
    ExpectOneStep(
        "remove reference", [&] { App->RemoveReferenceFromTaggedValue(C, "Tagging", "Tags", "friends", E); },
        [&] { return friends() == "E"; });
    // Going back to the default drops the reference to D set earlier, and the undo must bring back
    // that same class.
    ExpectOneStep(
        "default", [&] { App->SetTaggedValueAsDefault(C, "Tagging", "Tags", "owner"); },
        [&] { return C->GetTaggedValueAsReference("Tagging", "Tags", "owner") == D; });

    C->GetDocument();
    Project->GetDocument()->SetReadOnly(true);
    // The write must raise and also leave the history as it was.
    ExpectNoStep("read-only",
        [&] { EXPECT_THROW(App->SetTaggedValue(C, "Tagging", "Tags", "note", "c"), EReadOnlyDocument); });
    Project->GetDocument()->SetReadOnly(false);
}

TEST_F(ApplicationExtensionsTest, Attachments)
{
    ExpectNoStep("nothing to clear", [&] { App->ClearAttachments(C); });
    App->AddAttachment(C, "a.txt");
    // Inserted in front, so the list is now b.txt, a.txt, and a.txt is at index 1 for the checks
    // that follow.
    App->InsertAttachment(C, "b.txt", 0);
    ExpectNoStep("same text", [&] { App->ChangeAttachment(C, 1, "a.txt"); });
    ExpectNoStep("same index", [&] { App->ChangeAttachmentOrder(C, 1, 1); });
    // The list has two entries, so index 5 is out of range and raises instead of being ignored.
    EXPECT_THROW(App->ChangeAttachment(C, 5, "x"), EListError);
    // From here the list goes b.txt, c.txt after the change, c.txt, b.txt after the reordering,
    // and b.txt alone after the deletion. That is why undoing the deletion gives two entries and
    // undoing the clearing gives one.
    ExpectOneStep(
        "change", [&] { App->ChangeAttachment(C, 1, "c.txt"); },
        [&] { return C->GetAttachmentAt(1) == "a.txt"; });
    ExpectOneStep(
        "order", [&] { App->ChangeAttachmentOrder(C, 0, 1); },
        [&] { return C->GetAttachmentAt(0) == "b.txt"; });
    ExpectOneStep(
        "delete", [&] { App->DeleteAttachment(C, 0); }, [&] { return C->GetAttachmentCount() == 2; });
    ExpectOneStep(
        "clear", [&] { App->ClearAttachments(C); }, [&] { return C->GetAttachmentCount() == 1; });
}

TEST_F(ApplicationExtensionsTest, ModelPastedIntoTheOneSelectedModel)
{
    // Lives on this function's stack while App lives until TearDown, so FinalizeClipboard has to
    // run before the test returns.
    TMemoryClipboard clipboard;
    App->InitializeClipboard(&clipboard);
    auto* package = static_cast<PUMLPackage*>(Create(Project, "Package"));
    App->SelectModel(C);
    ASSERT_TRUE(App->Copy());
    // The selected model is where Paste puts the copy, so the selection moves from the source to
    // the target in between.
    App->SelectModel(package);
    ExpectOneStep(
        "paste", [&] { App->Paste(); }, [&] { return package->GetOwnedModelCount() == 0; });
    ASSERT_EQ(package->GetOwnedModelCount(), 1);
    EXPECT_EQ(package->GetOwnedModelAt(0)->GetName(), "C");
    // The package is still selected and already holds a "C", so the second copy has to take
    // another name.
    App->Paste();
    EXPECT_TRUE(package->FindByName("C_")) << "named apart from its siblings";
    // The project holds packages only: refused with the reason, and nothing is left of the copy.
    App->SelectModel(Project);
    const int steps = UndoCount();
    const int owned = Project->GetOwnedModelCount();
    EXPECT_THROW(App->Paste(), EImproperElement);
    EXPECT_EQ(UndoCount(), steps);
    EXPECT_EQ(Project->GetOwnedModelCount(), owned);
    App->FinalizeClipboard();
}

TEST_F(ApplicationExtensionsTest, ViewMovedIntoAContainer)
{
    PModel* machine = Create(C, "StateMachine");
    PModel* outer = Create(machine, "State");
    PModel* inner = Create(machine, "State");
    PDiagramView* diagram = CreateDiagramView(machine, "StatechartDiagram");
    // The inner state starts at x 500, clear of the outer one, so that it lies in no container at
    // first.
    auto* outerView = dynamic_cast<PNodeView*>(App->CreateViewOf(diagram, outer, 0, 0));
    auto* innerView = dynamic_cast<PNodeView*>(App->CreateViewOf(diagram, inner, 500, 0));
    ASSERT_TRUE(outerView && innerView);
    // Makes the outer view large enough to enclose the inner one at its new place.
    App->ResizeNode(outerView, 0, 0, 400, 300);
    PModel* owner = inner->GetOwner();
    // The position is given as an offset: from a left edge of 500, 50 - 500 = -450 brings it to
    // 50. The drop must change the model's owner and the view's container in one step, and the
    // undo must restore both.
    ExpectOneStep(
        "into the state", [&] { App->MoveViewInto(innerView, 50 - innerView->GetLeft(), 50, outerView); },
        [&] { return inner->GetOwner() == owner && innerView->GetContainerView() == nullptr; });
    EXPECT_EQ(inner->GetOwner(), outer);
    EXPECT_EQ(innerView->GetContainerView(), outerView);
}

TEST_F(ApplicationExtensionsTest, EdgeReconnectedWithItsRelationship)
{
    PModel* association = Create(Project, "Association", C, D);
    // Views are added in the order C, D, E. The association's edge appears once both its ends are
    // shown, ahead of E, which is why it is found at index 2.
    PDiagramView* diagram = ShowOnDiagram(Project, { C, D, E });
    PView* eView = E->GetViewAt(0);
    auto* edge = dynamic_cast<PEdgeView*>(diagram->GetOwnedViewAt(2));
    ASSERT_TRUE(edge && edge->GetModel() == association);
    PView* dView = edge->GetHead();
    ASSERT_EQ(dView->GetModel(), D);
    // The new route runs from C's view to a point in E's, which ShowOnDiagram places at x 400.
    PPoints points;
    points.Add({ 50, 50 });
    points.Add({ 450, 60 });
    // With false as the last argument the head end moves. The association follows its edge: E
    // gains it, D loses it, and one undo reverses both the view and the model.
    ExpectOneStep(
        "reconnect", [&] { App->ReconnectEdge(edge, points, eView, false); },
        [&] { return edge->GetHead() == dView && D->GetAssociationCount() == 1; });
    EXPECT_EQ(edge->GetHead(), eView);
    EXPECT_EQ(E->GetAssociationCount(), 1);
    EXPECT_EQ(D->GetAssociationCount(), 0);
}

} // namespace
