/*
 * Drives the quick dialogs with key, mouse and focus events and checks what reaches the model, the
 * undo history and the message port. The fixture puts a class with two attributes on a diagram and
 * connects a manager whose events run application commands. A test opens a dialog at a point taken
 * from the layout, types into its edit, lets the event loop settle and then looks at the result.
 * Settling matters, since dialogs close and open through posted events. Undo counts are read just
 * before the action, so that set-up steps do not disturb them. Later tests run the same steps on
 * the sample project, across many kinds of view.
 */
#include "appcore/application/morvane_application.h"
#include "diagrams/views/generated/uml_view_classes.h"
#include "framework/drawing/points.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "panels/quick_dialogs/association_end_quick_dialog.h"
#include "panels/quick_dialogs/custom_object_quick_dialog.h"
#include "panels/quick_dialogs/feature_quick_dialog.h"
#include "panels/quick_dialogs/general_quick_dialog.h"
#include "panels/quick_dialogs/input_box.h"
#include "panels/quick_dialogs/message_quick_dialog.h"
#include "panels/quick_dialogs/note_quick_dialog.h"
#include "panels/quick_dialogs/quick_dialog_manager.h"
#include "panels/quick_dialogs/quick_dialog_picker.h"
#include "panels/quick_dialogs/quick_dialog_texts.h"
#include "panels/tests/quick_dialogs/quick_dialog_fixture.h"
#include "platform/files/file_io.h"
#include "platform/rtl/strings.h"
#include "umlmodel/generated/uml_classes.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegion>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>

namespace {

// Lets the closed dialogs go and the next ones open, as the message loop does.
void Settle()
{
    // Deferred deletes are sent explicitly because processEvents leaves them pending when it is
    // called outside an event loop. Several rounds are needed since handling one event may post
    // another, as when a closing dialog leads to the next one opening.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Starts each test with the class Order, holding the attributes id at index 0 and total at index
// 1, shown on a new class diagram and served by a connected manager.
class QuickDialogWidgetTest : public QuickDialogTest {
protected:
    void SetUp() override
    {
        QuickDialogTest::SetUp();
        Class = dynamic_cast<PUMLClass*>(Create(Project, "Class", "Order"));
        ASSERT_NE(Class, nullptr);
        // Both attributes exist before the view is shown, so the first drawing already lays out
        // their rows for ItemCentre.
        Create(Class, "Attribute", "id");
        Create(Class, "Attribute", "total");
        Diagram = NewDiagram();
        View = dynamic_cast<PUMLClassView*>(Show(Diagram, Class));
        ASSERT_NE(View, nullptr);
        Manager = std::make_unique<PQuickDialogManager>();
        Connect(*Manager);
        // A second window that can take the focus; LoseFocus clicks and activates it.
        Other.resize(50, 50);
        Other.show();
    }

    void TearDown() override
    {
        // The manager goes first because its handlers refer to the application. Settle then
        // deletes dialogs still waiting for it, before the base class closes the project they
        // belong to.
        Manager.reset();
        Settle();
        QuickDialogTest::TearDown();
    }

    // The one dialog open now; nil (and a failure) otherwise.
    PAbstractQuickDialog* OnlyDialog()
    {
        // Pending closes and openings are finished before counting. A wrong count is a non-fatal
        // failure and gives null, so callers still have to assert on the pointer.
        Settle();
        const std::vector<PAbstractQuickDialog*> open = Manager->GetOpenDialogs();
        EXPECT_EQ(open.size(), 1u);
        return open.size() == 1 ? open.front() : nullptr;
    }

    // Clicks the centre of the name compartment, which opens the dialog for the class itself and
    // not one for an attribute row.
    PAbstractQuickDialog* OpenOnName()
    {
        Manager->ShowQuickDialogAt(View, { 0, 0 }, Centre(View->GetNameCompartment()), false);
        return OnlyDialog();
    }

    // Replaces the edit's text as typing does.
    static void Type(PAbstractQuickDialog* dialog, const QString& text)
    {
        // With the old text selected, the first typed letter replaces it. Key events also mark the
        // document as modified, which setting the text directly would not.
        QPlainTextEdit* edit = EditOf(dialog);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Sends the press and the release to the edit, so the dialog sees a complete stroke. Tests
    // about the order of releases send the two halves themselves.
    static void Key(
        PAbstractQuickDialog* dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(EditOf(dialog), key, modifiers);
    }

    // Another window is clicked and takes the focus from the dialog.
    void LoseFocus()
    {
        // QTest delivers the click to the widget without activating its window, so the window is
        // activated explicitly to take the focus away.
        QTest::mouseClick(&Other, Qt::LeftButton, {}, Other.rect().center());
        Other.activateWindow();
        QApplication::setActiveWindow(&Other);
        Settle();
    }

    // These three point into the project and are not owned here. They are valid until the project
    // is replaced, as OpenSample does.
    PUMLClass* Class = nullptr;
    PDiagramView* Diagram = nullptr;
    PUMLClassView* View = nullptr;
    std::unique_ptr<PQuickDialogManager> Manager;
    QWidget Other;
};

TEST_F(QuickDialogWidgetTest, TypingAndEnterApplyOneUndoableCommand)
{
    PAbstractQuickDialog* dialog = OpenOnName();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(EditOf(dialog)->toPlainText(), QStringLiteral("Order"));
    // Read after the dialog is open, so the steps that created the class and its view are not
    // counted.
    const int steps = UndoCount();
    // One text carries both a stereotype and a name, and the two must arrive in a single undo
    // step.
    Type(dialog, QStringLiteral("<<entity>> Invoice"));
    Key(dialog, Qt::Key_Return);
    Settle();
    EXPECT_EQ(Class->GetName(), "Invoice");
    EXPECT_EQ(Class->GetStereotypeName(), "entity");
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_TRUE(Manager->GetOpenDialogs().empty()) << "Enter closes the dialog";
    App->Undo();
    EXPECT_EQ(Class->GetName(), "Order");
}

TEST_F(QuickDialogWidgetTest, EscAppliesNothing)
{
    PAbstractQuickDialog* dialog = OpenOnName();
    ASSERT_NE(dialog, nullptr);
    // The text really is changed before Esc, so an equal count shows that the edit was dropped and
    // not that there was nothing to apply.
    const int steps = UndoCount();
    Type(dialog, QStringLiteral("Invoice"));
    Key(dialog, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(Class->GetName(), "Order");
    EXPECT_EQ(UndoCount(), steps);
    EXPECT_TRUE(Manager->GetOpenDialogs().empty());
}

TEST_F(QuickDialogWidgetTest, LosingTheFocusApplies)
{
    PAbstractQuickDialog* dialog = OpenOnName();
    ASSERT_NE(dialog, nullptr);
    Type(dialog, QStringLiteral("Invoice"));
    // No key ends the dialog here; losing the focus alone has to apply the text and close it.
    LoseFocus();
    EXPECT_EQ(Class->GetName(), "Invoice");
    EXPECT_TRUE(Manager->GetOpenDialogs().empty());
}

TEST_F(QuickDialogWidgetTest, ClosingByKeyGivesTheKeysBackToTheWindowItWasOpenedOver)
{
    QWidget owner;
    owner.resize(200, 200);
    owner.show();
    // Replaces the fixture's manager by one that has an owner window. The new manager has no
    // handlers yet and must be connected again.
    Manager = std::make_unique<PQuickDialogManager>(&owner);
    Connect(*Manager);
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Escape }) {
        PAbstractQuickDialog* dialog = OpenOnName();
        ASSERT_NE(dialog, nullptr);
        // Checked first, since finding the owner active at the end proves nothing unless the
        // dialog had taken the activation from it.
        ASSERT_EQ(QApplication::activeWindow(), dialog);
        Key(dialog, key);
        Settle();
        EXPECT_TRUE(Manager->GetOpenDialogs().empty()) << key;
        EXPECT_EQ(QApplication::activeWindow(), &owner) << key;
    }
    // The owner is a local variable and dies before TearDown runs, so the manager using it has to
    // go here.
    Manager.reset();
    Settle();
}

TEST_F(QuickDialogWidgetTest, AnEnterReleasedWithoutItsPressDoesNothing)
{
    PAbstractQuickDialog* dialog = OpenOnName();
    ASSERT_NE(dialog, nullptr);
    EditOf(dialog)->setPlainText(QStringLiteral("Invoice"));
    // Setting the text leaves the document unmodified. The flag is set by hand so that the dialog
    // has a change it could apply; otherwise the unchanged name below would show little.
    EditOf(dialog)->document()->setModified(true);
    // The Enter that opened the dialog is released in it.
    QTest::keyRelease(EditOf(dialog), Qt::Key_Return);
    Settle();
    EXPECT_EQ(Manager->GetOpenDialogs().size(), 1u);
    EXPECT_EQ(Class->GetName(), "Order");
}

// Typed quickly, the last letter is let go after Enter is pressed: Enter still applies.
TEST_F(QuickDialogWidgetTest, AnEnterPressedBeforeTheLastLetterIsLetGoApplies)
{
    PAbstractQuickDialog* dialog = OpenOnName();
    ASSERT_NE(dialog, nullptr);
    Type(dialog, QStringLiteral("Invoic"));
    QPlainTextEdit* edit = EditOf(dialog);
    // The press already inserts the "e" that completes "Invoice". Return then goes down while E is
    // still held, so the release of E arrives between Return's press and its release and must not
    // cancel it.
    QTest::keyPress(edit, Qt::Key_E);
    QTest::keyPress(edit, Qt::Key_Return);
    QTest::keyRelease(edit, Qt::Key_E);
    QTest::keyRelease(edit, Qt::Key_Return);
    Settle();
    EXPECT_EQ(Class->GetName(), "Invoice");
    EXPECT_TRUE(Manager->GetOpenDialogs().empty());
}

TEST_F(QuickDialogWidgetTest, ARefusedTextKeepsTheDialogAndShowsWhyBesideIt)
{
    PAbstractQuickDialog* dialog = OpenOnName();
    ASSERT_NE(dialog, nullptr);
    const int steps = UndoCount();
    // A name the application refuses, which the tests below use too.
    Type(dialog, QStringLiteral("A::B"));
    Key(dialog, Qt::Key_Return);
    Settle();
    // The fixture's port records the request instead of showing a box, so the test can go on at
    // once.
    ASSERT_EQ(Port->Requests.size(), 1u);
    EXPECT_FALSE(Port->Requests[0].Text.empty());
    EXPECT_EQ(Port->Requests[0].Kind, TMessageKind::Error);
    // Beside what the window shows, its panels, not over the text it is about.
    ASSERT_TRUE(Port->Requests[0].Beside.has_value());
    const TScreenArea beside = *Port->Requests[0].Beside;
    // The mask describes the part of the window that is visible, which can be smaller than the
    // window. Its bounding box is moved to screen coordinates to compare it with the area in the
    // request.
    const QRect shown = dialog->mask().boundingRect().translated(dialog->mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(QRect(beside.Left, beside.Top, beside.Width, beside.Height), shown);
    // Makes sure that the area covers the edit, so a box placed beside it does not hide the text
    // to correct.
    EXPECT_TRUE(shown.contains(EditOf(dialog)->mapToGlobal(EditOf(dialog)->rect().center())));
    EXPECT_EQ(Manager->GetOpenDialogs().size(), 1u) << "open for correction";
    EXPECT_EQ(EditOf(dialog)->toPlainText(), QStringLiteral("A::B"));
    EXPECT_EQ(UndoCount(), steps);
    Type(dialog, QStringLiteral("Invoice"));
    Key(dialog, Qt::Key_Return);
    Settle();
    EXPECT_EQ(Class->GetName(), "Invoice") << "a later Enter retries";
}

// A message box that takes the focus from the dialog while it is up, as a real one does.
class TFocusTakingPort : public PMessagePort {
public:
    // Installs itself as the message port and remembers the previous one, which the destructor
    // puts back. Such ports must therefore be destroyed in the reverse order of their creation,
    // and the box window must outlive the port.
    explicit TFocusTakingPort(QWidget& box)
        : FBox(box)
        , FPrevious(GetMessagePort())
    {
        SetMessagePort(this);
    }
    ~TFocusTakingPort() override { SetMessagePort(FPrevious); }

    // Events are processed while the caller is still waiting for the answer, so the dialog gets
    // its loss of focus in the middle of its own apply. It then answers OK without waiting for a
    // user.
    TModalResult ShowMessage(const TMessageRequest&) override
    {
        ++Shown;
        FBox.activateWindow();
        QApplication::setActiveWindow(&FBox);
        QCoreApplication::processEvents();
        return TModalResult::mrOK;
    }

    int Shown = 0;

private:
    QWidget& FBox;
    PMessagePort* FPrevious;
};

TEST_F(QuickDialogWidgetTest, TheErrorBoxTakingTheFocusStartsNoSecondApply)
{
    int applied = 0;
    // Counts the attempts and still passes them to the application, so the text is refused as
    // usual.
    Manager->OnApplyNameExpression = [&](PModel* element, const std::string& text) {
        ++applied;
        App->ApplyNameExpression(element, text);
    };
    PAbstractQuickDialog* dialog = OpenOnName();
    ASSERT_NE(dialog, nullptr);
    // Takes over from the fixture's port until the end of the test, so the boxes are counted in
    // Shown and not in Port->Requests.
    TFocusTakingPort port(Other);
    Type(dialog, QStringLiteral("A::B"));
    Key(dialog, Qt::Key_Return);
    Settle();
    // The loss of focus caused by the box would be a second reason to apply; one attempt and one
    // box show that it was ignored during the first.
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(port.Shown, 1);
    EXPECT_EQ(Manager->GetOpenDialogs().size(), 1u);
}

// After the box, the dialog has the keys again: a click elsewhere then tries the text once more
// and shows why it is refused, instead of leaving the dialog without its box.
TEST_F(QuickDialogWidgetTest, ARefusedTextThenAClickElsewhereShowsTheBoxAgain)
{
    PAbstractQuickDialog* dialog = OpenOnName();
    ASSERT_NE(dialog, nullptr);
    TFocusTakingPort port(Other);
    Type(dialog, QStringLiteral("A::B"));
    Key(dialog, Qt::Key_Return);
    Settle();
    ASSERT_EQ(port.Shown, 1);
    // The port moved the activation to the other window, so the dialog must have taken it back by
    // itself after the box.
    EXPECT_EQ(QApplication::activeWindow(), dialog) << "the dialog is in front for correction";
    EXPECT_EQ(QApplication::focusWidget(), EditOf(dialog));
    LoseFocus();
    // Leaving the dialog is a new attempt: the count goes from 1 to 2, and the dialog stays with
    // its text as before.
    EXPECT_EQ(port.Shown, 2);
    ASSERT_EQ(Manager->GetOpenDialogs().size(), 1u);
    EXPECT_EQ(EditOf(dialog)->toPlainText(), QStringLiteral("A::B"));
    EXPECT_EQ(QApplication::activeWindow(), dialog);
    Type(dialog, QStringLiteral("Invoice"));
    Key(dialog, Qt::Key_Return);
    Settle();
    EXPECT_EQ(Class->GetName(), "Invoice");
    EXPECT_TRUE(Manager->GetOpenDialogs().empty());
}

// A dialog opened while another is open ends that one first, as a click elsewhere would: its
// text is applied, or, refused, it stays with its box and no second one opens.
TEST_F(QuickDialogWidgetTest, OpeningAnotherDialogEndsTheOpenOneFirst)
{
    PModel* extra = Create(Project, "Class", "Extra");
    PView* extraView = Show(Diagram, extra, 400, 100);
    const struct {
        const char* Text;
        // Tells whether the first dialog's text is turned down, and with it whether that dialog or
        // the new one is open afterwards.
        bool Refused;
    } cases[] = { { "Invoice", false }, { "A::B", true } };
    // The order of the rows matters. The first renames the class to Invoice and the second is
    // refused, so the same name is expected after both.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        // Drops the requests of the row before, so that the count below belongs to this one.
        Port->Requests.clear();
        PAbstractQuickDialog* dialog = OpenOnName();
        ASSERT_NE(dialog, nullptr);
        Type(dialog, QString::fromLatin1(c.Text));
        Manager->ShowQuickDialogAt(extraView, { 0, 0 }, Centre(extraView), true);
        PAbstractQuickDialog* open = OnlyDialog();
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(Class->GetName(), "Invoice");
        EXPECT_EQ(Port->Requests.size(), c.Refused ? 1u : 0u);
        if (c.Refused) {
            // The same pointer as before, so this is the first dialog kept open and not a new one
            // on the same class.
            EXPECT_EQ(open, dialog) << "kept for correction";
            EXPECT_EQ(EditOf(open)->toPlainText(), QStringLiteral("A::B"));
        } else {
            EXPECT_EQ(EditOf(open)->toPlainText(), QStringLiteral("Extra"));
        }
        // Closes whichever dialog is left without applying, so the next row starts with none open.
        Key(open, Qt::Key_Escape);
        Settle();
    }
}

TEST_F(QuickDialogWidgetTest, AnUndoWhileTheDialogIsOpenLeavesItWithoutItsElement)
{
    // Creating the class and showing its view are one undo step each, which is why two undos take
    // both away again.
    PModel* extra = Create(Project, "Class", "Extra");
    PView* extraView = Show(Diagram, extra, 400, 100);
    Manager->ShowQuickDialogAt(extraView, { 0, 0 }, Centre(extraView), true);
    PAbstractQuickDialog* dialog = OnlyDialog();
    ASSERT_NE(dialog, nullptr);
    Type(dialog, QStringLiteral("Renamed"));
    // The view and the class go back out of the model; the commands still hold them.
    App->Undo();
    App->Undo();
    // Counted after the undos, since they lower the count themselves. Losing the focus must then
    // close the dialog without running a command on the element that has left the model.
    const int steps = UndoCount();
    LoseFocus();
    EXPECT_TRUE(Manager->GetOpenDialogs().empty()) << "closed without applying";
    EXPECT_EQ(UndoCount(), steps);

    // Opened again on a new element, which the history then frees under it.
    PModel* third = Create(Project, "Class", "Third");
    PView* thirdView = Show(Diagram, third, 400, 300);
    Manager->ShowQuickDialogAt(thirdView, { 0, 0 }, Centre(thirdView), true);
    ASSERT_NE(OnlyDialog(), nullptr);
    App->Undo();
    App->Undo();
    // The undone commands were what still held the class and the view, so clearing the history
    // frees them while the dialog is open. The focus is not moved here: the dialog has to close
    // because of the freeing alone.
    App->ClearHistory();
    Settle();
    EXPECT_TRUE(Manager->GetOpenDialogs().empty()) << "its view and element were freed";
}

// The attribute examples of the help's page on notation, as a reader of the page sees them.
std::vector<std::string> HelpAttributeExamples()
{
    const std::string page
        = ReadFileBytes(std::filesystem::path(MORVANE_SOURCE_DIR) / "data" / "help" / "notation.htm");
    // The page marks an attribute example with exactly this tag; code elements written in another
    // way are passed over.
    const std::string start = "<code data-notation=\"attribute\">";
    std::vector<std::string> examples;
    // The next search starts one character after the last match, so the loop moves forward and
    // ends when no further tag is found.
    for (size_t at = page.find(start); at != std::string::npos; at = page.find(start, at + 1)) {
        const size_t begin = at + start.size();
        // The second argument of substr is a length, hence the position of the closing tag minus
        // begin.
        const std::string html = page.substr(begin, page.find("</code>", begin) - begin);
        // The innermost call runs first, so "&amp;" is replaced last. A page text of "&amp;lt;"
        // thus becomes "&lt;", as a reader sees it, and is not turned into "<" by a second
        // replacement.
        examples.push_back(ReplaceAll(ReplaceAll(ReplaceAll(html, "&lt;", "<"), "&gt;", ">"), "&amp;", "&"));
    }
    return examples;
}

// What the help tells to type into an attribute's dialog is taken there as typed.
TEST_F(QuickDialogWidgetTest, TheHelpsAttributeExamplesAreTakenAsTyped)
{
    const std::vector<std::string> examples = HelpAttributeExamples();
    // Without a lower limit a page whose tags were renamed would give an empty list, and the loop
    // would pass having tested nothing.
    ASSERT_GE(examples.size(), 5u);
    for (const std::string& example : examples) {
        // The examples are typed one after another into the first attribute, each replacing the
        // one before.
        Manager->ShowQuickDialogAt(View, { 0, 0 }, ItemCentre(View->GetAttributeCompartment(), 0), false);
        PAbstractQuickDialog* dialog = OnlyDialog();
        ASSERT_NE(dialog, nullptr) << example;
        Type(dialog, QString::fromStdString(example));
        Key(dialog, Qt::Key_Return);
        Settle();
        EXPECT_TRUE(Port->Requests.empty())
            << example << ": " << (Port->Requests.empty() ? std::string() : Port->Requests[0].Text);
        const PUMLAttribute& attribute = *Class->GetAttributeAt(0);
        // "unordered" contains "ordered", so this search finds both words and the next one tells
        // them apart. Examples with neither word are not checked for ordering.
        if (example.find("ordered") != std::string::npos) {
            const bool unordered = example.find("unordered") != std::string::npos;
            EXPECT_EQ(attribute.GetOrdering(), unordered ? okUnordered : okOrdered) << example;
        }
        // A dialog that stayed open, for instance after a refused text, is closed so that it
        // cannot disturb the next example.
        for (PAbstractQuickDialog* open : Manager->GetOpenDialogs())
            Key(open, Qt::Key_Escape);
        Settle();
        // Cleared so that one refused example is not reported again for those after it.
        Port->Requests.clear();
    }
}

// Follows one compartment through a chain of keys. It starts as id, total; typing and Down make it
// key, total; Ctrl+Enter appends a third; Ctrl+Delete removes that again; Ctrl+Up on total gives
// total, key.
TEST_F(QuickDialogWidgetTest, DownOpensTheNextItemAndInsertAddsOne)
{
    Manager->ShowQuickDialogAt(View, { 0, 0 }, ItemCentre(View->GetAttributeCompartment(), 0), false);
    auto* first = dynamic_cast<PFeatureQuickDialog*>(OnlyDialog());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetElement(), Class->GetAttributeAt(0));
    Type(first, QStringLiteral("key: Integer"));
    Key(first, Qt::Key_Down);
    // Down ends the first dialog, so its pointer is not used from here on.
    auto* second = dynamic_cast<PFeatureQuickDialog*>(OnlyDialog());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Class->GetAttributeAt(0)->GetName(), "key") << "applied on the way";
    EXPECT_EQ(second->GetElement(), Class->GetAttributeAt(1));
    EXPECT_EQ(second->GetIndex(), 1);
    const int steps = UndoCount();
    Key(second, Qt::Key_Return, Qt::ControlModifier);
    auto* added = dynamic_cast<PFeatureQuickDialog*>(OnlyDialog());
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(Class->GetAttributeCount(), 3);
    EXPECT_EQ(added->GetElement(), Class->GetAttributeAt(2)) << "Ctrl+Enter on the last one appends";
    // The text of the second dialog was not changed, so the new attribute is the only step.
    EXPECT_EQ(UndoCount(), steps + 1);
    // The deleted attribute was the last one, so there is no row below to go to and the dialog for
    // index 1 opens instead.
    Key(added, Qt::Key_Delete, Qt::ControlModifier);
    auto* after = dynamic_cast<PFeatureQuickDialog*>(OnlyDialog());
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(Class->GetAttributeCount(), 2);
    EXPECT_EQ(after->GetElement(), Class->GetAttributeAt(1)) << "no operations shown: the attribute before";
    // Moves the attribute at index 1 to index 0, which puts total in front of key.
    Key(after, Qt::Key_Up, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(Class->GetAttributeAt(0)->GetName(), "total") << "moved up";
    Key(OnlyDialog(), Qt::Key_Escape);
    Settle();
    EXPECT_TRUE(Manager->GetOpenDialogs().empty());
}

// Ctrl+Enter as hands type it: Ctrl may be let go before Enter, and the keypad's Enter counts.
// The name dialog applies and closes; an item dialog applies and opens a new item just below.
TEST_F(QuickDialogWidgetTest, CtrlEnterInEveryOrderOfRelease)
{
    const struct {
        const char* Name;
        Qt::Key Enter;
        // The extra flag Qt gives to keys of the numeric pad; it goes with both the press and the
        // release of Enter.
        Qt::KeyboardModifiers Pad;
        // When set, the release of Enter arrives without the Ctrl modifier, so the dialog can know
        // of Ctrl only from the press.
        bool CtrlFirst;
    } strokes[] = {
        { "Enter let go first", Qt::Key_Return, {}, false },
        { "Ctrl let go first", Qt::Key_Return, {}, true },
        { "keypad Enter, Ctrl let go first", Qt::Key_Enter, Qt::KeypadModifier, true },
    };
    for (const auto& stroke : strokes) {
        SCOPED_TRACE(stroke.Name);
        // Sends the four halves of the stroke one by one, since a key click would let Enter go
        // while Ctrl is still held. The modifiers passed with each release are those of the keys
        // still down at that moment.
        const auto ctrlEnter = [&](PAbstractQuickDialog* dialog) {
            QPlainTextEdit* edit = EditOf(dialog);
            QTest::keyPress(edit, Qt::Key_Control, Qt::ControlModifier);
            QTest::keyPress(edit, stroke.Enter, Qt::ControlModifier | stroke.Pad);
            if (stroke.CtrlFirst) {
                QTest::keyRelease(edit, Qt::Key_Control, Qt::NoModifier);
                QTest::keyRelease(edit, stroke.Enter, stroke.Pad);
            } else {
                QTest::keyRelease(edit, stroke.Enter, Qt::ControlModifier | stroke.Pad);
                QTest::keyRelease(edit, Qt::Key_Control, Qt::NoModifier);
            }
            Settle();
        };

        PAbstractQuickDialog* name = OpenOnName();
        ASSERT_NE(name, nullptr);
        Type(name, QStringLiteral("Invoice"));
        ctrlEnter(name);
        ASSERT_EQ(Class->GetName(), "Invoice");
        ASSERT_TRUE(Manager->GetOpenDialogs().empty()) << "applied and closed";
        // Takes the new name back, so the next stroke starts from Order and its check for Invoice
        // means something.
        App->Undo();

        const int count = Class->GetAttributeCount();
        Manager->ShowQuickDialogAt(View, { 0, 0 }, ItemCentre(View->GetAttributeCompartment(), 0), false);
        auto* first = dynamic_cast<PFeatureQuickDialog*>(OnlyDialog());
        ASSERT_NE(first, nullptr);
        // Kept apart from the dialog, which is gone after the stroke, while the attribute lives on
        // in the class.
        PModel* firstAttribute = first->GetElement();
        Type(first, QStringLiteral("key: Integer"));
        ctrlEnter(first);
        auto* added = dynamic_cast<PFeatureQuickDialog*>(OnlyDialog());
        ASSERT_NE(added, nullptr);
        ASSERT_EQ(Class->GetAttributeCount(), count + 1);
        EXPECT_EQ(firstAttribute->GetName(), "key");
        // The new item goes in at index 1, between the edited attribute and total, and not at the
        // end.
        EXPECT_EQ(added->GetElement(), Class->GetAttributeAt(1)) << "just below the first";
        Key(added, Qt::Key_Escape);
        Settle();
        // One undo removes the added attribute and one takes back the renamed first. The redraw
        // then gives the next stroke correct row positions.
        App->Undo();
        App->Undo();
        Redraw(Diagram);
    }
}

TEST_F(QuickDialogWidgetTest, TheEdgeBarOpensWithItsCornerAtTheClick)
{
    PModel* other = Create(Project, "Class", "Customer");
    Show(Diagram, other, 500, 100);
    PModel* model = App->CreateModel(Project, "Association", 0, Class, other, -1, nullptr);
    // A view is added only if creating the association did not already make one, so the scan below
    // does not depend on which of the two happened.
    if (model->GetViewCount() == 0)
        App->CreateViewOf(Diagram, model, 0, 0);
    Redraw(Diagram);
    PUMLAssociationView* association = nullptr;
    for (int i = 0; i < Diagram->GetOwnedViewCount() && !association; ++i)
        association = dynamic_cast<PUMLAssociationView*>(Diagram->GetOwnedViewAt(i));
    ASSERT_NE(association, nullptr);
    // Twice the size, set after the layout is finished. At 1:1 diagram units and pixels are equal,
    // and a missing conversion would go unnoticed.
    Canvas.SetZoomFactor({ 200, 100 });
    const PPoints& route = association->GetPoints();
    const TPoint tail = route.Point(0), head = route.Point(route.Count() - 1);
    // Halfway between the two ends, which lies on the line as long as the route is straight.
    const TPoint middle { (tail.x + head.x) / 2, (tail.y + head.y) / 2 };
    Manager->ShowQuickDialogAt(association, { 30, 40 }, middle, false);
    PAbstractQuickDialog* dialog = OnlyDialog();
    // Back to 1:1 once the dialog is open. Its position was fixed when it opened, so the checks
    // below are not affected.
    Canvas.SetZoomFactor({ 100, 100 });
    ASSERT_NE(dynamic_cast<PGeneralQuickDialog*>(dialog), nullptr);
    // The origin of the paint box plus the scaled click: with a middle of (300, 150) the corner is
    // at (30 + 600, 40 + 300), which is (630, 340).
    EXPECT_EQ(dialog->pos(), QPoint(30 + 2 * middle.x, 40 + 2 * middle.y)) << "the click in paint-box pixels";
    EXPECT_EQ(Manager->GetLogicalClickPoint(), middle);
}

TEST_F(QuickDialogWidgetTest, TheNoteEditTakesLinesAndStoresOnCtrlEnter)
{
    auto* note
        = dynamic_cast<PUMLCustomTextView*>(App->CreateElement(Diagram, 300, 300, 400, 360, "Note", 0));
    ASSERT_NE(note, nullptr);
    // One line of text followed by an empty line and a line of two spaces, so both forms of blank
    // line have to be dropped from the edit.
    App->SetNoteText(note, "first\r\n\r\n  \r\n");
    Redraw(Diagram);
    Manager->ShowQuickDialogAt(note, { 0, 0 }, Centre(note), false);
    auto* dialog = dynamic_cast<PNoteQuickDialog*>(OnlyDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(EditOf(dialog)->toPlainText(), QStringLiteral("first")) << "without the trailing blank lines";
    const int steps = UndoCount();
    Key(dialog, Qt::Key_Return, Qt::ControlModifier);
    Settle();
    // The edit shows less than the note holds, because the blank lines are left out. Closing it
    // untouched must not count that difference as a change.
    EXPECT_EQ(UndoCount(), steps) << "an unchanged text is not stored";

    Manager->ShowQuickDialogAt(note, { 0, 0 }, Centre(note), false);
    dialog = dynamic_cast<PNoteQuickDialog*>(OnlyDialog());
    ASSERT_NE(dialog, nullptr);
    QPlainTextEdit* edit = EditOf(dialog);
    // Puts the cursor behind "first" and drops a selection, so that the new line is added and does
    // not replace the text.
    edit->moveCursor(QTextCursor::End);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, QStringLiteral("second"));
    EXPECT_EQ(Manager->GetOpenDialogs().size(), 1u) << "Enter alone is a line break";
    Key(dialog, Qt::Key_Return, Qt::ControlModifier);
    Settle();
    // The edit separates its lines with a bare line feed, the note stores a carriage return and
    // line feed after each line, the last one included.
    EXPECT_EQ(note->GetText(), "first\r\nsecond\r\n") << "the view ends its last line too";
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_TRUE(Manager->GetOpenDialogs().empty());
}

TEST_F(QuickDialogWidgetTest, TheNoteStoresOnCtrlEnterWhicheverKeyIsLetGoFirst)
{
    auto* note
        = dynamic_cast<PUMLCustomTextView*>(App->CreateElement(Diagram, 300, 300, 400, 360, "Note", 0));
    ASSERT_NE(note, nullptr);
    Redraw(Diagram);
    Manager->ShowQuickDialogAt(note, { 0, 0 }, Centre(note), false);
    auto* dialog = dynamic_cast<PNoteQuickDialog*>(OnlyDialog());
    ASSERT_NE(dialog, nullptr);
    QPlainTextEdit* edit = EditOf(dialog);
    QTest::keyClicks(edit, QStringLiteral("remember"));
    QTest::keyPress(edit, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyPress(edit, Qt::Key_Return, Qt::ControlModifier);
    // Ctrl goes up first, so Return's release looks like that of a plain Return, which in a note
    // is a line break. The dialog has to go by the press; the single line expected below also
    // shows that no break was inserted.
    QTest::keyRelease(edit, Qt::Key_Control, Qt::NoModifier);
    QTest::keyRelease(edit, Qt::Key_Return, Qt::NoModifier);
    Settle();
    EXPECT_EQ(note->GetText(), "remember\r\n");
    EXPECT_TRUE(Manager->GetOpenDialogs().empty());
}

// Every kind of dialog on the sample, opened as a double click or a creation opens it: Esc
// closes it changing nothing; Ctrl+Enter with Ctrl let go first applies the unchanged text and
// closes, and in an item dialog adds an item below and opens it.
TEST_F(QuickDialogWidgetTest, EveryKindOfDialogTakesEscAndCtrlEnter)
{
    // Replaces the project, so Class, Diagram and View of the fixture must not be used from here
    // on.
    OpenSample();
    using Point = std::function<TPoint(PView*)>;
    const Point centre = [this](PView* view) { return Centre(view); };
    // The casts in these helpers are not checked, so a row must pair them with a view kind that
    // really has the compartment or the points.
    const Point attribute = [this](PView* view) {
        return ItemCentre(static_cast<PUMLClassifierView*>(view)->GetAttributeCompartment(), 0);
    };
    const Point operation = [this](PView* view) {
        return ItemCentre(static_cast<PUMLClassifierView*>(view)->GetOperationCompartment(), 0);
    };
    const Point literal = [this](PView* view) {
        return ItemCentre(static_cast<PUMLEnumerationView*>(view)->GetEnumerationLiteralCompartment(), 0);
    };
    // The first point of the route is its tail, so the click lands on that end of the association
    // and not on its middle.
    const Point tailEnd = [](PView* view) { return static_cast<PEdgeView*>(view)->GetPoints().Point(0); };
    const struct {
        const char* ViewKind;
        Point At;
        // Passed on as the last argument of ShowQuickDialogAt. It is true where the view's own
        // dialog is wanted and false where the clicked item or end decides.
        bool OwnDialog;
        // True for the item dialogs, where Ctrl+Enter leaves a new item and its dialog behind.
        bool Inserts;
    } cases[] = {
        { "UMLClassView", centre, true, false },
        { "UMLClassView", attribute, false, true },
        { "UMLClassView", operation, false, true },
        { "UMLEnumerationView", literal, false, true },
        { "UMLPackageView", centre, true, false },
        { "UMLSubsystemView", centre, true, false },
        { "UMLStateView", centre, true, false },
        { "UMLSeqObjectView", centre, true, false },
        { "UMLColObjectView", centre, true, false },
        { "UMLSeqStimulusView", centre, true, false },
        { "UMLColMessageView", centre, true, false },
        { "UMLAssociationView", centre, true, false },
        { "UMLAssociationView", tailEnd, false, false },
        { "UMLTransitionView", centre, true, false },
        { "UMLNoteView", centre, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ViewKind);
        PView* view = FirstView(c.ViewKind);
        ASSERT_NE(view, nullptr);
        // A manager of its own for each row, destroyed at the end of the row, so no dialog is
        // carried over to the next.
        PQuickDialogManager manager;
        Connect(manager);
        // Gives null unless exactly one dialog is open, so a row that opens none or two fails at
        // the assertion after it.
        const auto open = [&] {
            manager.ShowQuickDialogAt(view, { 0, 0 }, c.At(view), c.OwnDialog);
            Settle();
            const std::vector<PAbstractQuickDialog*> dialogs = manager.GetOpenDialogs();
            return dialogs.size() == 1 ? dialogs.front() : nullptr;
        };
        const int steps = UndoCount();
        PAbstractQuickDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        Key(dialog, Qt::Key_Escape);
        Settle();
        EXPECT_TRUE(manager.GetOpenDialogs().empty());
        EXPECT_EQ(UndoCount(), steps);

        dialog = open();
        ASSERT_NE(dialog, nullptr);
        QPlainTextEdit* edit = EditOf(dialog);
        QTest::keyPress(edit, Qt::Key_Control, Qt::ControlModifier);
        QTest::keyPress(edit, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyRelease(edit, Qt::Key_Control, Qt::NoModifier);
        QTest::keyRelease(edit, Qt::Key_Return, Qt::NoModifier);
        Settle();
        if (c.Inserts) {
            ASSERT_EQ(manager.GetOpenDialogs().size(), 1u);
            // Applying an unchanged text adds no step, so the one step counted is the new item.
            EXPECT_EQ(UndoCount(), steps + 1) << "the new item";
            Key(manager.GetOpenDialogs().front(), Qt::Key_Escape);
            Settle();
            // Takes the new item out again, because a later row may use the same view and expects
            // its rows as they were.
            App->Undo();
        } else {
            EXPECT_TRUE(manager.GetOpenDialogs().empty());
            EXPECT_EQ(UndoCount(), steps);
        }
    }
}

// Every kind of dialog and every key a dialog acts on when it is released: a release whose
// press the dialog did not see does nothing, whichever way the press went elsewhere. The text
// stays, the dialog stays open, the model is unchanged; Esc pressed in the dialog then still
// closes it.
TEST_F(QuickDialogWidgetTest, AKeyReleasedWhosePressWentElsewhereDoesNothing)
{
    // The fixture's Class, Diagram and View belong to the project replaced here and are not used
    // below.
    OpenSample();
    using Point = std::function<TPoint(PView*)>;
    const Point centre = [this](PView* view) { return Centre(view); };
    const Point attribute = [this](PView* view) {
        return ItemCentre(static_cast<PUMLClassifierView*>(view)->GetAttributeCompartment(), 0);
    };
    const Point tailEnd = [](PView* view) { return static_cast<PEdgeView*>(view)->GetPoints().Point(0); };
    const struct {
        const char* ViewKind;
        Point At;
        bool OwnDialog;
    } kinds[] = {
        { "UMLClassView", centre, true },
        { "UMLClassView", attribute, false },
        { "UMLPackageView", centre, true },
        { "UMLSubsystemView", centre, true },
        { "UMLStateView", centre, true },
        { "UMLSeqObjectView", centre, true },
        { "UMLSeqStimulusView", centre, true },
        { "UMLColMessageView", centre, true },
        { "UMLAssociationView", tailEnd, false },
        { "UMLNoteView", centre, true },
    };
    // Eleven strokes, each tried along three paths, so a dialog has to withstand 33 stray releases
    // in a row.
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Shift;
    } keys[] = {
        { Qt::Key_Escape, Qt::NoModifier },
        { Qt::Key_Return, Qt::NoModifier },
        { Qt::Key_Enter, Qt::KeypadModifier },
        { Qt::Key_Return, Qt::ControlModifier },
        { Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier },
        { Qt::Key_Up, Qt::NoModifier },
        { Qt::Key_Up, Qt::ControlModifier },
        { Qt::Key_Down, Qt::NoModifier },
        { Qt::Key_Down, Qt::ControlModifier },
        { Qt::Key_Insert, Qt::NoModifier },
        { Qt::Key_Delete, Qt::ControlModifier },
    };
    // How the press went elsewhere before the release reaches the dialog's edit.
    enum TPath {
        // Pressed in another window before the dialog opened (the Enter that opened it).
        ReleasedOnly,
        // A letter held in the dialog; a box came over it and took the key's press.
        BoxTookThePress,
        // Pressed in the dialog; a box came before its release, which went to the box, and
        // took its next press.
        BoxTookTheNextPress,
    };
    // Shown without exec, so the test keeps control and can itself decide which key events go to
    // the box and which to the dialog.
    QMessageBox box;
    box.setWindowModality(Qt::ApplicationModal);
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.ViewKind);
        PView* view = FirstView(kind.ViewKind);
        ASSERT_NE(view, nullptr);
        PQuickDialogManager manager;
        Connect(manager);
        const auto open = [&] {
            manager.ShowQuickDialogAt(view, { 0, 0 }, kind.At(view), kind.OwnDialog);
            Settle();
            const std::vector<PAbstractQuickDialog*> dialogs = manager.GetOpenDialogs();
            return dialogs.size() == 1 ? dialogs.front() : nullptr;
        };
        // One dialog takes every row, as long as it stays open.
        PAbstractQuickDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        // Read once for all strokes of this dialog, since none of them may change the model.
        const int steps = UndoCount();
        for (const auto& key : keys) {
            for (const TPath path : { ReleasedOnly, BoxTookThePress, BoxTookTheNextPress }) {
                SCOPED_TRACE(testing::Message() << "key " << std::hex << key.Key << " with "
                                                << key.Shift.toInt() << std::dec << ", path " << path);
                // The dialog has the keys, as it has when the user presses one there.
                QApplication::setActiveWindow(dialog);
                QPlainTextEdit* edit = EditOf(dialog);
                ASSERT_TRUE(edit->hasFocus());
                if (path != ReleasedOnly) {
                    // In one path a letter is held, in the other the key itself, so the dialog has
                    // already seen a press when the box comes up. A dialog that remembered that
                    // press too long would take the later release for its end.
                    QTest::keyPress(edit, path == BoxTookThePress ? Qt::Key_X : key.Key, key.Shift);
                    box.show();
                    QApplication::setActiveWindow(&box);
                    Settle();
                    // The release that belongs to the press in the dialog goes to the box, as it
                    // does when a box appears while a key is down.
                    if (path == BoxTookTheNextPress)
                        QTest::keyRelease(&box, key.Key, key.Shift);
                    // This press is the one whose release reaches the dialog further down.
                    QTest::keyPress(&box, key.Key, key.Shift);
                    box.hide();
                    Settle();
                }
                // Read only now, because the press sent to the edit above may itself have changed
                // the text. The release is all that is being tested.
                const QString text = edit->toPlainText();
                QTest::keyRelease(edit, key.Key, key.Shift);
                Settle();
                EXPECT_EQ(UndoCount(), steps);
                const std::vector<PAbstractQuickDialog*> shown = manager.GetOpenDialogs();
                // The list is compared first, so IsOpen is called only on a dialog the manager
                // still lists and not on one that was deleted.
                if (shown == std::vector { dialog } && dialog->IsOpen()) {
                    EXPECT_EQ(edit->toPlainText(), text);
                    continue;
                }
                // After a failure the state is restored: the open dialogs are closed, the changes
                // undone and a new dialog opened. The remaining strokes then report their own
                // results and not the consequences of this one.
                ADD_FAILURE() << "closed or replaced";
                for (PAbstractQuickDialog* other : shown)
                    Key(other, Qt::Key_Escape);
                Settle();
                while (UndoCount() > steps)
                    App->Undo();
                dialog = open();
                ASSERT_NE(dialog, nullptr);
            }
        }
        Key(dialog, Qt::Key_Escape);
        Settle();
        EXPECT_TRUE(manager.GetOpenDialogs().empty()) << "Esc pressed in the dialog closes it";
        EXPECT_EQ(UndoCount(), steps);
    }
}

TEST_F(QuickDialogWidgetTest, TheVisibilityChoiceIsOneChange)
{
    PAbstractQuickDialog* dialog = OpenOnName();
    auto* general = dynamic_cast<PGeneralQuickDialog*>(dialog);
    ASSERT_NE(general, nullptr);
    // The numbers are those of the table in Connect: 0 is public, where the class starts, and 2 is
    // private.
    EXPECT_EQ(general->GetCurrentVisibility(), 0);
    const int steps = UndoCount();
    general->VisibilityItemClick(0);
    EXPECT_EQ(UndoCount(), steps) << "the same visibility raises nothing";
    // The choice takes effect at once, without Enter, and the dialog's own idea of the visibility
    // follows it.
    general->VisibilityItemClick(2);
    EXPECT_EQ(Class->GetVisibility(), vkPrivate);
    EXPECT_EQ(general->GetCurrentVisibility(), 2);
    EXPECT_EQ(UndoCount(), steps + 1);
}

} // namespace

namespace {

// Answers every pick with one element, as if the user chose it.
class TChoosingPicker : public PQuickDialogPicker {
public:
    // The classifier and the position are ignored, since the answer does not depend on them.
    bool PickOperation(PUMLClassifier&, TPoint, PModel*& chosen) override { return Pick(chosen); }
    bool PickSignal(TPoint, PModel*& chosen) override { return Pick(chosen); }
    bool PickInstantiation(TPoint, PModel*& chosen) override { return Pick(chosen); }

    PModel* Choice = nullptr;
    // Counts the questions, so a test can tell an answer that was turned down from a click that
    // never asked.
    int Asked = 0;

private:
    // Returning true reports that a choice was made, also when Choice is not what the caller asked
    // for.
    bool Pick(PModel*& chosen)
    {
        ++Asked;
        chosen = Choice;
        return true;
    }
};

// Same set-up as its base; it gives the tests below their own suite name.
class MessageDialogTest : public QuickDialogWidgetTest { };

TEST_F(MessageDialogTest, TheTargetButtonSetsTheSignalOfASendOnce)
{
    OpenSample();
    PView* view = nullptr;
    PUMLSendAction* send = nullptr;
    // Looks for a message that sends a signal, first among stimulus views and then among message
    // views. Once one is found FirstView is not called again, because it would record a failure
    // for a kind the sample lacks. Of each kind, the diagram holding the first such view is
    // searched.
    for (const char* kind : { "UMLSeqStimulusView", "UMLSeqMessageView" }) {
        PView* first = send ? nullptr : FirstView(kind);
        PDiagramView* diagram = first ? first->GetDiagramView() : nullptr;
        for (int i = 0; diagram && i < diagram->GetOwnedViewCount() && !send; ++i) {
            PView* each = diagram->GetOwnedViewAt(i);
            // The diagram owns views of other kinds as well, and their models are not messages.
            if (each->GetClassName() != kind)
                continue;
            const TMessageActionInfo info = MessageActionInfoOf(each->GetModel());
            if (info.Target == TMessageTargetKind::Signal) {
                view = each;
                send = dynamic_cast<PUMLSendAction*>(info.Action);
            }
        }
    }
    ASSERT_NE(send, nullptr) << "the sample sends a signal";
    auto* other = dynamic_cast<PUMLSignal*>(Create(Project, "Signal", "Cancelled"));
    ASSERT_NE(other, nullptr);
    PQuickDialogManager manager;
    Connect(manager);
    // Connect sets no handler for this event, so the test supplies one that makes the change an
    // undoable command.
    manager.OnSetSignal
        = [&](PModel* action, PModel* signal) { App->ChangeModelReference(action, "Signal", signal); };
    TChoosingPicker picker;
    manager.SetPicker(&picker);
    manager.ShowQuickDialogAt(view, { 0, 0 }, Centre(view), false);
    Settle();
    ASSERT_EQ(manager.GetOpenDialogs().size(), 1u);
    auto* dialog = dynamic_cast<PMessageQuickDialog*>(manager.GetOpenDialogs().front());
    ASSERT_NE(dialog, nullptr);
    const int steps = UndoCount();
    // First the signal the action already has, then a new one, then an element of the wrong type.
    // The history must grow at the second click alone.
    picker.Choice = send->GetSignal();
    dialog->LeftButton1Click();
    EXPECT_EQ(UndoCount(), steps) << "the signal already set changes nothing";
    picker.Choice = other;
    dialog->LeftButton1Click();
    EXPECT_EQ(send->GetSignal(), other);
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(dialog->GetCurrentSignal(), other);
    EXPECT_NE(EditOf(dialog)->toPlainText().toStdString().find("Cancelled"), std::string::npos)
        << "the text names the new target";
    // The project is a model element like the others, so it can be offered as a choice, but it is
    // not a signal and the dialog has to turn it down.
    picker.Choice = Project;
    dialog->LeftButton1Click();
    EXPECT_EQ(send->GetSignal(), other) << "a package is no signal";
    // The picker was asked at each of the three clicks, so the two without effect were decided
    // after the answer.
    EXPECT_EQ(picker.Asked, 3);
}

} // namespace

namespace {

TEST_F(MessageDialogTest, ANewClassBecomesTheObjectsClassifierAndItsTextFollows)
{
    OpenSample();
    PView* view = FirstView("UMLSeqObjectView");
    ASSERT_NE(view, nullptr);
    auto* object = dynamic_cast<PUMLObject*>(view->GetModel());
    ASSERT_NE(object, nullptr);
    PQuickDialogManager manager;
    Connect(manager);
    manager.ShowQuickDialogAt(view, { 0, 0 }, Centre(view), true);
    Settle();
    ASSERT_EQ(manager.GetOpenDialogs().size(), 1u);
    auto* dialog = dynamic_cast<PCustomObjectQuickDialog*>(manager.GetOpenDialogs().front());
    ASSERT_NE(dialog, nullptr);
    const int steps = UndoCount();
    // Typed but not applied yet. The name "buyer" must survive the new class, while "Old" is to be
    // replaced by it.
    Type(dialog, QStringLiteral("buyer : Old"));
    // Armed before the click, because RightButton2Click returns only after the input box has been
    // answered. The timer fires inside the box's event loop, fills in the name and presses OK.
    QTimer::singleShot(0, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = dynamic_cast<TInputBoxForm*>(widget); box && box->isVisible()) {
                box->ValueEdit->setText(QStringLiteral("Buyer"));
                box->OkButton->click();
            }
    });
    dialog->RightButton2Click();
    ASSERT_NE(object->GetClassifier(), nullptr);
    EXPECT_EQ(object->GetClassifier()->GetName(), "Buyer");
    EXPECT_EQ(UndoCount(), steps + 1) << "the new class and the reference are one step";
    // The part after the last colon now names the new class: "buyer : Old" has become "buyer :
    // Buyer".
    EXPECT_EQ(EditOf(dialog)->toPlainText(), QStringLiteral("buyer : Buyer"));
    EXPECT_EQ(manager.GetOpenDialogs().size(), 1u) << "the dialog stays";
    // The object's name was still waiting in the edit; Enter applies it, and the classifier must
    // stay the class just created.
    Key(dialog, Qt::Key_Return);
    Settle();
    EXPECT_EQ(object->GetName(), "buyer") << "what the user typed is still applied";
    EXPECT_EQ(object->GetClassifier()->GetName(), "Buyer");
}

} // namespace
