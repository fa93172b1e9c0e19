/*
 * Checks edits of a model through commands: documentation, constraints, attachments, moves between
 * owners and pasted copies. A test builds elements with the fixture, gives a new command its
 * arguments through Initialize, passes it to Run and compares the model, flattened to names or
 * lines, with a literal. A false result from Run means that the command was refused. The commands
 * that ran sit in the history of Engine, so the order of Run, Undo and Redo decides which state a
 * later expectation sees.
 */
#include "appcore/commands/attachment_commands.h"
#include "appcore/commands/constraint_commands.h"
#include "appcore/commands/documentation_command.h"
#include "appcore/commands/paste_model_command.h"
#include "appcore/commands/relocate_models_command.h"
#include "appcore/tests/command_fixture.h"
#include "framework/extensions/constraint.h"
#include "framework/views/node_view.h"
#include "umlmodel/generated/uml_association.h"
#include "umlmodel/generated/uml_association_end.h"
#include "umlmodel/generated/uml_attribute.h"
#include "umlmodel/generated/uml_class.h"
#include "umlmodel/generated/uml_generalization.h"
#include "umlmodel/generated/uml_operation.h"
#include "umlmodel/generated/uml_package.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Copies the attachments in index order, so comparing two results catches a wrong position as well
// as a wrong text, and an earlier result stays as it was when the model is edited.
std::vector<std::string> Lines(const PModel* model)
{
    std::vector<std::string> lines;
    for (int i = 0; i < model->GetAttachmentCount(); ++i)
        lines.push_back(model->GetAttachmentAt(i));
    return lines;
}

class ModelEditTest : public DiagramCommandTest {
protected:
    // The tests never delete what this returns. Every command made here goes to Run, the refused
    // ones included, and the leak check counts on that.
    template <class T> T* Make() { return new T; }
    // The constraint comes back attached to no element; a test then adds it to one directly or
    // hands it to an add command.
    PConstraint* NewConstraint(const std::string& name, const std::string& body)
    {
        auto* constraint = New<PConstraint>("Constraint");
        constraint->SetName(name);
        constraint->SetBody(body);
        return constraint;
    }
    // Joins the constraints as name=body in list order, for example "first=x > 0 second=y > 0", so
    // one string compares names, bodies and order. Without constraints it is empty.
    static std::string Constraints(const PExtensibleModel* element)
    {
        std::string names;
        for (int i = 0; i < element->GetConstraintCount(); ++i)
            names += (i ? " " : "") + element->GetConstraintAt(i)->GetName() + "="
                + element->GetConstraintAt(i)->GetBody();
        return names;
    }
};

TEST_F(ModelEditTest, DocumentationIsUndone)
{
    PUMLClass* a = NewClass("A");
    a->SetDocumentation("old");
    auto* command = Make<PChangeDocumentationCommand>();
    command->Initialize(a, "new\r\ntext");
    int notified = 0;
    // Contains adds 1 for a call whose set holds the class and 0 otherwise. The run, the undo and
    // the redo add one each, which makes the 3 expected below.
    command->OnModelsChanged = [&](PCommand*, POrderedSet& models) { notified += models.Contains(a); };
    ASSERT_TRUE(Run(command));
    EXPECT_EQ(a->GetDocumentation(), "new\r\ntext");
    Engine.Undo();
    EXPECT_EQ(a->GetDocumentation(), "old");
    Engine.Redo();
    EXPECT_EQ(a->GetDocumentation(), "new\r\ntext");
    EXPECT_EQ(notified, 3);
    auto* none = Make<PChangeDocumentationCommand>();
    none->Initialize(nullptr, "x");
    EXPECT_FALSE(Run(none));
}

TEST_F(ModelEditTest, ConstraintsAreAddedDeletedAndChanged)
{
    PUMLClass* a = NewClass("A");
    PConstraint* first = NewConstraint("first", "x > 0");
    // Added directly and not by a command, so the Undo below takes back only the second
    // constraint.
    a->AddConstraint(first);
    auto* add = Make<PAddConstraintCommand>();
    PConstraint* second = NewConstraint("second", "y > 0");
    add->Initialize(a, second);
    ASSERT_TRUE(Run(add));
    EXPECT_EQ(Constraints(a), "first=x > 0 second=y > 0");
    Engine.Undo();
    EXPECT_EQ(Constraints(a), "first=x > 0");
    // Puts the second constraint back, so the deletion that follows starts from a list of two.
    Engine.Redo();

    // Deleted and undone, a constraint returns at the end.
    auto* remove = Make<PDeleteConstraintCommand>();
    remove->Initialize(a, first);
    ASSERT_TRUE(Run(remove));
    EXPECT_EQ(Constraints(a), "second=y > 0");
    Engine.Undo();
    EXPECT_EQ(Constraints(a), "second=y > 0 first=x > 0");

    auto* change = Make<PChangeConstraintCommand>();
    // Name and body change in one command, so a single Undo has to bring back both. The constraint
    // keeps its place in the list.
    change->Initialize(a, first, "renamed", "x >= 0");
    ASSERT_TRUE(Run(change));
    EXPECT_EQ(Constraints(a), "second=y > 0 renamed=x >= 0");
    Engine.Undo();
    EXPECT_EQ(Constraints(a), "second=y > 0 first=x > 0");
    auto* unnamed = Make<PChangeConstraintCommand>();
    // The body is filled in, which leaves the empty name as the reason for the refusal.
    unnamed->Initialize(a, first, "", "x");
    EXPECT_FALSE(Run(unnamed));

    // A constraint of another element is neither taken nor deleted from here.
    PUMLClass* b = NewClass("B");
    auto* foreignAdd = Make<PAddConstraintCommand>();
    foreignAdd->Initialize(b, first);
    EXPECT_FALSE(Run(foreignAdd));
    auto* foreignDelete = Make<PDeleteConstraintCommand>();
    foreignDelete->Initialize(b, first);
    EXPECT_FALSE(Run(foreignDelete));
    // Neither refused command may have touched the link from the constraint back to its element.
    EXPECT_EQ(first->GetConstrainedModel(), a);
}

TEST_F(ModelEditTest, ConstraintsHeldByCommandsAreFreedWithThem)
{
    PUMLClass* a = NewClass("A");
    // Refused for want of an element: the new constraint goes with the command.
    auto* refused = Make<PAddConstraintCommand>();
    refused->Initialize(nullptr, NewConstraint("lost", ""));
    EXPECT_FALSE(Run(refused));
    // Added, undone and dropped from the redo stack.
    auto* add = Make<PAddConstraintCommand>();
    add->Initialize(a, NewConstraint("undone", ""));
    ASSERT_TRUE(Run(add));
    // Takes the constraint off the element, so from here only the command on the redo stack holds
    // it. The next command that runs replaces that redo entry.
    Engine.Undo();
    // Deleted and dropped from the undo stack.
    PConstraint* kept = NewConstraint("deleted", "");
    a->AddConstraint(kept);
    auto* remove = Make<PDeleteConstraintCommand>();
    remove->Initialize(a, kept);
    ASSERT_TRUE(Run(remove));
    // The deletion is still in effect when the history is emptied, so the constraint has no
    // element to own it and must go with the command. After an undo the element would own it
    // instead.
    Engine.ClearHistory();
    // The leak check at the end of the test would report any of the three.
    EXPECT_EQ(a->GetConstraintCount(), 0);
}

TEST_F(ModelEditTest, AttachmentEditsAreUndone)
{
    PUMLClass* a = NewClass("A");
    for (const char* line : { "a.txt", "b.txt", "c.txt" })
        a->AddAttachment(line);
    const std::vector<std::string> before = Lines(a);
    struct TCase {
        const char* What;
        PCommand* Command;
        std::vector<std::string> After;
    };
    // All six commands are prepared while the list is a, b, c, and their indices refer to that
    // list. This works because each case ends undone, so the next one meets the same three lines.
    auto clear = Make<PClearAttachmentsCommand>();
    clear->Initialize(a);
    auto add = Make<PAddAttachmentCommand>();
    add->Initialize(a, "d.txt");
    auto insert = Make<PInsertAttachmentCommand>();
    // Index 1 is the place the new line takes: b.txt and c.txt move back by one.
    insert->Initialize(a, "z.txt", 1);
    auto remove = Make<PDeleteAttachmentCommand>();
    remove->Initialize(a, 2);
    auto change = Make<PChangeAttachmentCommand>();
    change->Initialize(a, 0, "http://example.org/a");
    auto order = Make<PChangeAttachmentOrderCommand>();
    // Takes the line at 2 out and puts it at 0, giving c, a, b. Swapping the two lines would give
    // c, b, a.
    order->Initialize(a, 2, 0);
    for (const TCase& c : {
             TCase { "clear", clear, {} },
             TCase { "add", add, { "a.txt", "b.txt", "c.txt", "d.txt" } },
             TCase { "insert", insert, { "a.txt", "z.txt", "b.txt", "c.txt" } },
             TCase { "delete", remove, { "a.txt", "b.txt" } },
             TCase { "change", change, { "http://example.org/a", "b.txt", "c.txt" } },
             TCase { "order", order, { "c.txt", "a.txt", "b.txt" } },
         }) {
        // Stops the whole test on a failure, because an Undo without a finished command would act
        // on some other step and mislead the later cases.
        ASSERT_TRUE(Run(c.Command)) << c.What;
        EXPECT_EQ(Lines(a), c.After) << c.What;
        Engine.Undo();
        EXPECT_EQ(Lines(a), before) << c.What;
        Engine.Redo();
        EXPECT_EQ(Lines(a), c.After) << c.What;
        // Leaves the list as the next case expects it.
        Engine.Undo();
    }
}

TEST_F(ModelEditTest, AttachmentEditsOutsideTheListAreRefused)
{
    PUMLClass* a = NewClass("A");
    a->AddAttachment("only");
    auto insertAtEnd = Make<PInsertAttachmentCommand>();
    // With one line in the list, 1 is just past the end. Insertion is refused there; putting a
    // line at the end is what the add command does.
    insertAtEnd->Initialize(a, "x", 1);
    auto insertEmpty = Make<PInsertAttachmentCommand>();
    // Index 0 is valid, so the empty text alone causes the refusal.
    insertEmpty->Initialize(a, "", 0);
    auto addEmpty = Make<PAddAttachmentCommand>();
    addEmpty->Initialize(a, "");
    auto remove = Make<PDeleteAttachmentCommand>();
    remove->Initialize(a, -1);
    auto change = Make<PChangeAttachmentCommand>();
    change->Initialize(a, 1, "x");
    auto order = Make<PChangeAttachmentOrderCommand>();
    // The source index 0 exists but the target 1 does not, and both must lie in the list.
    order->Initialize(a, 0, 1);
    auto noModel = Make<PClearAttachmentsCommand>();
    noModel->Initialize(nullptr);
    // The element type is spelled out because the variables are pointers to different command
    // classes, from which a plain braced list could not deduce one type.
    for (PCommand* command : std::initializer_list<PCommand*> {
             insertAtEnd, insertEmpty, addEmpty, remove, change, order, noModel })
        EXPECT_FALSE(Run(command)) << command->GetClass().Name;
    EXPECT_EQ(Lines(a), std::vector<std::string> { "only" });
}

// Adds a second package as the destination; classes made without an owner go to Package.
class RelocationTest : public ModelEditTest {
protected:
    void SetUp() override
    {
        // Has to come first, since Target is created under the Project of the base fixture.
        ModelEditTest::SetUp();
        Target = NewIn<PUMLPackage>(Project, "UMLPackage", "Target");
    }
    PUMLPackage* Target = nullptr;
};

TEST_F(RelocationTest, ANameTakenInTheNewOwnerGetsASuffixAndComesBackOnUndo)
{
    NewClass("First");
    PUMLClass* a = NewClass("A");
    NewClass("Last");
    // Occupies the name in the destination, so the class that arrives has to become A_.
    NewClass("A", Target);
    auto* command = Make<PRelocateModelsCommand>();
    command->Initialize(SetOf({ a }), Target);
    int created = 0, deleting = 0, deleted = 0;
    // A move is reported as a creation in the new place and a deletion from the old one, so all
    // three callbacks are counted.
    command->OnElementsCreated
        = [&](PCommand*, POrderedSet& models, POrderedSet&) { created += models.Contains(a); };
    command->OnElementsDeleting
        = [&](PCommand*, POrderedSet& models, POrderedSet&) { deleting += models.Contains(a); };
    command->OnElementsDeleted = [&](PCommand*) { ++deleted; };
    ASSERT_TRUE(Run(command));
    EXPECT_EQ(OwnedNames(Target), "A A_");
    EXPECT_EQ(OwnedNames(Package), "First Last");
    Engine.Undo();
    // The class returns between its old neighbours, not at the end, and without the suffix.
    EXPECT_EQ(OwnedNames(Package), "First A Last");
    EXPECT_EQ(OwnedNames(Target), "A");
    // Two of each: one for the run and one for the undo. The comparison stands before Redo, so a
    // further round does not count.
    EXPECT_EQ((std::vector<int> { created, deleting, deleted }), (std::vector<int> { 2, 2, 2 }));
    Engine.Redo();
    EXPECT_EQ(OwnedNames(Target), "A A_");
}

TEST_F(RelocationTest, SiblingsComeBackInTheirOrderAndABatchGetsDistinctNames)
{
    PUMLPackage* other = NewIn<PUMLPackage>(Project, "UMLPackage", "Other");
    PUMLClass* x1 = NewClass("X");
    NewClass("Keep");
    PUMLClass* y = NewClass("Y");
    PUMLClass* z = NewClass("Z");
    PUMLClass* x2 = NewClass("X", other);
    const std::string packageBefore = OwnedNames(Package);
    auto* command = Make<PRelocateModelsCommand>();
    // The set lists Z, X, Y, X, which matches neither the old order nor the expected one, so the
    // result cannot come from the order of selection.
    command->Initialize(SetOf({ z, x2, y, x1 }), Target);
    ASSERT_TRUE(Run(command));
    // Two elements named X moved together: only one keeps the name. They join in the order
    // of their old places.
    EXPECT_EQ(OwnedNames(Target), "X X_ Y Z");
    Engine.Undo();
    // Keep never moved, so the first X must return in front of it and Y and Z behind it; appending
    // them would give a different string.
    EXPECT_EQ(OwnedNames(Package), packageBefore);
    EXPECT_EQ(OwnedNames(other), "X");
    EXPECT_EQ(x1->GetName(), "X");
}

TEST_F(RelocationTest, ReferencesToAndFromMovedElementsStay)
{
    PUMLClass* a = NewClass("A");
    PUMLClass* b = NewClass("B");
    PUMLClass* user = NewClass("User", Target);
    // The association and the generalization are not in the moved set, and the attribute already
    // sits in the destination, so the move has to leave references in both directions intact.
    auto* association = dynamic_cast<PUMLAssociation*>(Model(Package, "Association", a, b));
    auto* generalization = dynamic_cast<PUMLGeneralization*>(Model(Package, "Generalization", b, a));
    auto* attribute = dynamic_cast<PUMLAttribute*>(Model(user, "Attribute"));
    attribute->SetType_(a);
    PNodeView* view = Node(Diagram(Package, "ClassDiagram"), a, 10, 10);
    const std::string packageBefore = OwnedNames(Package);

    auto* command = Make<PRelocateModelsCommand>();
    command->Initialize(SetOf({ a, b }), Target);
    ASSERT_TRUE(Run(command));
    auto check = [&](const char* when) {
        EXPECT_EQ(association->GetConnectionAt(0)->GetParticipant(), a) << when;
        EXPECT_EQ(association->GetConnectionAt(1)->GetParticipant(), b) << when;
        EXPECT_EQ(generalization->GetChild(), b) << when;
        EXPECT_EQ(generalization->GetParent(), a) << when;
        EXPECT_EQ(attribute->GetType_(), a) << when;
        EXPECT_EQ(view->GetModel(), a) << when;
        // The link between view and class is checked from both ends, as either side could be lost
        // alone.
        EXPECT_EQ(a->GetViewAt(0), view) << when;
    };
    EXPECT_EQ(a->GetNamespace(), Target);
    EXPECT_EQ(a->GetPathname(), "Project::Target::A");
    check("moved");
    Engine.Undo();
    EXPECT_EQ(OwnedNames(Package), packageBefore);
    check("undone");
    Engine.Redo();
    check("redone");
}

TEST_F(RelocationTest, AMoveThatCannotFinishIsRefusedBeforeAnythingMoves)
{
    PUMLClass* a = NewClass("A");
    PUMLClass* b = NewClass("B");
    auto* operation = dynamic_cast<PUMLOperation*>(Model(b, "Operation"));
    auto* attribute = dynamic_cast<PUMLAttribute*>(Model(b, "Attribute"));
    const std::string before = OwnedNames(Package);
    // An attribute cannot live in a package; a package cannot go into its own class.
    for (const POrderedSet& models : { SetOf({ a, attribute }), SetOf({ operation }) }) {
        // In the first set the class could move by itself. Refusing the set as a whole, with
        // Package unchanged afterwards, shows that the check covers all elements before the first
        // one moves.
        auto* command = Make<PRelocateModelsCommand>();
        command->Initialize(models, Target);
        EXPECT_FALSE(Run(command));
    }
    auto* intoItself = Make<PRelocateModelsCommand>();
    // Inner lies within Target, so this move would make the package its own descendant.
    intoItself->Initialize(SetOf({ Target }), NewIn<PUMLPackage>(Target, "UMLPackage", "Inner"));
    EXPECT_FALSE(Run(intoItself));
    auto* nothing = Make<PRelocateModelsCommand>();
    nothing->Initialize({}, Target);
    EXPECT_FALSE(Run(nothing));
    EXPECT_EQ(OwnedNames(Package), before);
    // OwnedNames lists only what Package itself owns, so the attribute one level down needs its
    // own check.
    EXPECT_EQ(attribute->GetOwner(), b);
}

TEST_F(ModelEditTest, PastedCopiesGetDistinctNamesAndAWrongOwnerRefusesThem)
{
    NewClass("A");
    // Both copies arrive as A. The first finds A taken and becomes A_; the second finds A and A_
    // taken and becomes A__.
    for (const char* expected : { "A_", "A__" }) {
        auto* copy = New<PUMLClass>("UMLClass");
        copy->SetName("A");
        auto* command = Make<PNewModelByCopyPasteCommand>();
        command->Initialize(copy, Package);
        ASSERT_TRUE(Run(command));
        EXPECT_EQ(copy->GetName(), expected);
        EXPECT_EQ(copy->GetNamespace(), Package);
    }
    EXPECT_EQ(OwnedNames(Package), "A A_ A__");
    Engine.Undo();
    EXPECT_EQ(OwnedNames(Package), "A A_");
    Engine.Redo();
    EXPECT_EQ(OwnedNames(Package), "A A_ A__");

    // An operation holds no classes: refused, and the copy is freed with the command (the
    // leak check would see it otherwise).
    auto* copy = New<PUMLClass>("UMLClass");
    auto* refused = Make<PNewModelByCopyPasteCommand>();
    // The class B made here as the operation's owner stays in Package, which is why the last list
    // ends in B.
    refused->Initialize(copy, Model(NewClass("B"), "Operation"));
    EXPECT_FALSE(Run(refused));
    // Undone and dropped from the redo stack, a pasted copy is freed too.
    Engine.Undo();
    // The Undo before this took A__ out of the package, so dropping the history frees it. A_
    // stays, because its paste is still in effect and the package owns it.
    Engine.ClearHistory();
    EXPECT_EQ(OwnedNames(Package), "A A_ B");
}

} // namespace
