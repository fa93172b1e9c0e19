// A quick dialog's refused text (a name, an item, a role, an association end, a message)
// with the program's real message box: the box is closed by a real key, click or close
// request, the activation passing through the main window on its way back to the dialog or
// not, and a click elsewhere activates the main window after its press or before it.

#include "appcore/application/morvane_application.h"
#include "diagrams/views/generated/uml_custom_text_view.h"
#include "diagrams/views/generated/uml_view_classes.h"
#include "framework/core/html_help.h"
#include "framework/drawing/points.h"
#include "framework/views/edge_view.h"
#include "panels/quick_dialogs/general_quick_dialog.h"
#include "panels/quick_dialogs/quick_dialog_manager.h"
#include "panels/tests/quick_dialogs/quick_dialog_fixture.h"
#include "platform/qt/ports/qt_message_port.h"
#include "platform/ui/message_port.h"
#include "umlmodel/generated/uml_classes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegion>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <functional>
#include <string>

namespace {

// How the box is closed: each way the user has.
enum class TBoxClosing { EnterKey, EscapeKey, OkButton, CloseRequest };

// Closes every box that comes up, the way it is told, and counts them.
class TBoxCloser : public QObject {
public:
    explicit TBoxCloser(TBoxClosing closing)
        : FClosing(closing)
    {
        FTimer.setInterval(10);
        connect(&FTimer, &QTimer::timeout, this, [this] { CloseOpenBox(); });
        FTimer.start();
    }

    int GetShown() const { return FShown; }
    std::string GetLastText() const { return FLastText; }
    QRect GetLastGeometry() const { return FLastGeometry; }
    QMessageBox::Icon GetLastIcon() const { return FLastIcon; }

private:
    void CloseOpenBox()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == FClosed)
            return;
        FClosed = box;
        ++FShown;
        FLastText = box->text().toStdString();
        FLastGeometry = box->frameGeometry();
        FLastIcon = box->icon();
        switch (FClosing) {
        case TBoxClosing::EnterKey:
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case TBoxClosing::EscapeKey:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case TBoxClosing::OkButton:
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
            break;
        case TBoxClosing::CloseRequest:
            // The title bar's button and Alt+F4 reach the program as the window's close request.
            box->windowHandle()->close();
            break;
        }
    }

    TBoxClosing FClosing;
    QTimer FTimer;
    QPointer<QMessageBox> FClosed;
    int FShown = 0;
    std::string FLastText;
    QRect FLastGeometry;
    QMessageBox::Icon FLastIcon = QMessageBox::NoIcon;
};

// When a box closes, a window manager hands the activation to the window focused before it
// (the main window, after a click there), at once, before the dialog's own request for it; or
// it leaves the activation to that request.
class TActivationReturn : public QObject {
public:
    explicit TActivationReturn(bool toTheWindowBefore)
        : FToTheWindowBefore(toTheWindowBefore)
    {
        qApp->installEventFilter(this);
    }

    int GetReturns() const { return FReturns; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->isWindow() || !widget->isModal())
            return false;
        if (event->type() == QEvent::Show) {
            FBefore = QApplication::activeWindow();
        } else if (event->type() == QEvent::Hide && FBefore) {
            ++FReturns;
            if (FToTheWindowBefore)
                std::exchange(FBefore, nullptr)->activateWindow();
        }
        return false;
    }

private:
    bool FToTheWindowBefore;
    QPointer<QWidget> FBefore;
    int FReturns = 0;
};

// The events of a while, enough for every activation to have come round.
void SettleActivation()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(20);
    }
}

class QuickDialogBoxTest : public QuickDialogTest {
protected:
    void SetUp() override
    {
        QuickDialogTest::SetUp();
        OpenSample();
        Main.setObjectName(QStringLiteral("MainWindow"));
        Main.setGeometry(0, 0, 900, 700);
        Main.show();
        Main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Main));
        Manager = std::make_unique<PQuickDialogManager>(&Main);
        Connect(*Manager);
        SetMessagePort(&QtPort);
    }

    void TearDown() override
    {
        SetMessagePort(Port.get());
        Manager.reset();
        SettleActivation();
        QuickDialogTest::TearDown();
    }

    PAbstractQuickDialog* OnlyDialog()
    {
        SettleActivation();
        const std::vector<PAbstractQuickDialog*> open = Manager->GetOpenDialogs();
        EXPECT_EQ(open.size(), 1u);
        return open.size() == 1 ? open.front() : nullptr;
    }

    // A click on an empty part of the canvas: the main window takes the activation, after the
    // press (without a window manager) or before it (a window manager activates the window
    // clicked before the program sees the press).
    void ClickElsewhere(bool activationFirst)
    {
        if (!activationFirst)
            QTest::mouseClick(&Main, Qt::LeftButton, {}, QPoint(850, 650));
        Main.activateWindow();
        SettleActivation();
        if (activationFirst) {
            QTest::mouseClick(&Main, Qt::LeftButton, {}, QPoint(850, 650));
            SettleActivation();
        }
    }

    QWidget Main;
    TQtMessagePort QtPort;
    std::unique_ptr<PQuickDialogManager> Manager;
};

struct TRefusedText {
    const char* Name;
    const char* ViewKind;
    std::function<TPoint(PView*)> At;
    std::function<bool(const PView&)> Wanted;
    const char* Text;
};

} // namespace

// Every way of closing the box, with the activation given back in either order: one box per
// apply, the dialog back with the text and the keys, a click elsewhere trying it once more,
// Esc cancelling it.
TEST_F(QuickDialogBoxTest, ARefusedTextShowsOneBoxPerApplyWhateverClosesIt)
{
    const auto named = [](const char* name) {
        return [name](const PView& view) { return view.GetModel() && view.GetModel()->GetName() == name; };
    };
    const auto centre = [this](PView* view) { return Centre(view); };
    const auto tailEnd = [](PView* view) { return static_cast<PEdgeView*>(view)->GetPoints().Point(0); };
    const auto name = [this](PView* view) {
        return Centre(static_cast<PUMLGeneralNodeView*>(view)->GetNameCompartment());
    };
    const auto firstOperation = [this](PView* view) {
        return ItemCentre(static_cast<PUMLClassifierView*>(view)->GetOperationCompartment(), 0);
    };
    const TRefusedText texts[] = {
        { "a name its namespace holds", "UMLClassView", name, named("Customer"), "Order" },
        { "an operation without a closing parenthesis", "UMLClassView", firstOperation, named("Order"),
            "pay(amount = max(1" },
        { "a role whose base does not exist", "UMLSeqClassifierRoleView", name, nullptr, "/x : Nowhere" },
        { "an association end's name with a path", "UMLAssociationView", tailEnd, nullptr, "A::B" },
        { "a message with an unclosed quote", "UMLSeqStimulusView", centre, nullptr, "op(\"x)" },
    };
    const struct {
        const char* Name;
        TBoxClosing Closing;
    } closings[] = {
        { "Enter", TBoxClosing::EnterKey },
        { "Esc", TBoxClosing::EscapeKey },
        { "OK button", TBoxClosing::OkButton },
        { "close request", TBoxClosing::CloseRequest },
    };
    for (const TRefusedText& text : texts) {
        for (const auto& closing : closings) {
            // Every way of closing with the first text; Enter is enough for the others.
            if (&text != &texts[0] && closing.Closing != TBoxClosing::EnterKey)
                continue;
            for (const bool toTheWindowBefore : { true, false }) {
                SCOPED_TRACE(std::string(text.Name) + ", closed by " + closing.Name
                    + (toTheWindowBefore ? ", the activation to the main window first" : ""));
                PView* view = FirstView(text.ViewKind, text.Wanted);
                ASSERT_NE(view, nullptr);
                Manager->ShowQuickDialogAt(view, { 0, 0 }, text.At(view), false);
                QPointer<PAbstractQuickDialog> dialog = OnlyDialog();
                ASSERT_TRUE(dialog);
                auto* general = qobject_cast<PGeneralQuickDialog*>(dialog.data());
                PModel* element = general ? general->GetElement() : nullptr;
                ASSERT_NE(element, nullptr);
                const std::string before = element->GetName();
                const int steps = UndoCount();
                QPlainTextEdit* edit = EditOf(dialog);
                edit->selectAll();
                QTest::keyClicks(edit, QString::fromUtf8(text.Text));

                TBoxCloser closer(closing.Closing);
                TActivationReturn activation(toTheWindowBefore);
                QTest::keyClick(edit, Qt::Key_Return);
                SettleActivation();
                ASSERT_EQ(closer.GetShown(), 1) << "Enter";
                EXPECT_FALSE(closer.GetLastText().empty());
                // An error box with its icon, beside the dialog: the text stays in sight.
                EXPECT_EQ(closer.GetLastIcon(), QMessageBox::Critical);
                const QRect shown
                    = dialog->mask().boundingRect().translated(dialog->mapToGlobal(QPoint(0, 0)));
                EXPECT_FALSE(closer.GetLastGeometry().intersects(shown))
                    << "box " << closer.GetLastGeometry().x() << "," << closer.GetLastGeometry().y();
                ClickElsewhere(false);
                EXPECT_EQ(closer.GetShown(), 2) << "a click elsewhere tries the text once";
                ClickElsewhere(true);
                EXPECT_EQ(closer.GetShown(), 3) << "and once more, the activation before the press";
                EXPECT_EQ(activation.GetReturns(), 3);

                ASSERT_TRUE(dialog);
                EXPECT_TRUE(dialog->isVisible());
                EXPECT_EQ(edit->toPlainText(), QString::fromUtf8(text.Text))
                    << "the text stays for correction";
                EXPECT_EQ(QApplication::activeWindow(), dialog.data()) << "the dialog has the keys again";
                EXPECT_EQ(QApplication::focusWidget(), edit);
                QTest::keyClick(edit, Qt::Key_Escape);
                SettleActivation();
                EXPECT_FALSE(dialog) << "Esc cancels it";
                EXPECT_EQ(closer.GetShown(), 3);
                EXPECT_EQ(element->GetName(), before);
                EXPECT_EQ(UndoCount(), steps);
                Main.activateWindow();
                SettleActivation();
            }
        }
    }
}

namespace {

// F1 as the program takes it in a window of its own: the help's contents.
class THelpKeyStandIn : public QObject {
public:
    THelpKeyStandIn() { qApp->installEventFilter(this); }
    ~THelpKeyStandIn() override { qApp->removeEventFilter(this); }
    THelpKeyStandIn(const THelpKeyStandIn&) = delete;
    THelpKeyStandIn& operator=(const THelpKeyStandIn&) = delete;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
            return false;
        ShowHelpContents();
        return true;
    }
};

// What a quick dialog and its view are while a box is up over it, then the box closed by Enter.
class TBoxOverDialog : public QObject {
public:
    TBoxOverDialog(QPointer<PAbstractQuickDialog> dialog, std::function<bool()> unchanged)
        : FDialog(std::move(dialog))
        , FUnchanged(std::move(unchanged))
    {
        connect(&FTimer, &QTimer::timeout, this, [this] { Look(); });
        FTimer.start(10);
    }

    bool Seen() const { return FSeen; }
    bool BelongedToTheDialog() const { return FBelonged; }
    // Open, its text not applied, all the while the box was up.
    bool StayedOpen() const { return FStayed; }

private:
    void Look()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || FSeen)
            return;
        FSeen = true;
        FBelonged = FDialog && box->parentWidget() == FDialog.data();
        // Long enough for the dialog's deactivation and a deletion it asked for to come round.
        SettleActivation();
        FStayed = FDialog && FDialog->IsOpen() && FUnchanged();
        QTest::keyClick(box, Qt::Key_Return);
    }

    QPointer<PAbstractQuickDialog> FDialog;
    std::function<bool()> FUnchanged;
    QTimer FTimer;
    bool FSeen = false;
    bool FBelonged = false;
    bool FStayed = false;
};

} // namespace

// A box that comes up over the note's dialog while the user types (F1 where the help cannot be
// opened, a script's question): the box belongs to the dialog, which neither applies nor closes
// while it is up; afterwards the text is there to go on with, and Ctrl+Enter stores it.
TEST_F(QuickDialogBoxTest, ABoxOverTheNoteDialogLeavesItOpenWithItsText)
{
    const auto restore = qScopeGuard([helpFile = GetHelpFileName()] { SetHelpFileName(helpFile); });
    SetHelpFileName("no_such_help/index.htm");
    const struct {
        const char* Name;
        std::function<void(QPlainTextEdit*)> Raise;
    } boxes[] = {
        { "F1, the help missing", [](QPlainTextEdit* edit) { QTest::keyClick(edit, Qt::Key_F1); } },
        { "a script's question",
            [](QPlainTextEdit*) {
                QTimer::singleShot(0, [] { AskQuestion("모델을 저장하시겠습니까?", true); });
                SettleActivation();
            } },
    };
    for (const auto& each : boxes) {
        SCOPED_TRACE(each.Name);
        THelpKeyStandIn help;
        auto* note = dynamic_cast<PUMLCustomTextView*>(FirstView("UMLNoteView"));
        ASSERT_NE(note, nullptr);
        const std::string before = note->GetText();
        const int steps = UndoCount();
        Manager->ShowQuickDialogAt(note, { 0, 0 }, Centre(note), false);
        QPointer<PAbstractQuickDialog> dialog = OnlyDialog();
        ASSERT_TRUE(dialog);
        ASSERT_EQ(QApplication::activeWindow(), dialog.data());
        QPlainTextEdit* edit = EditOf(dialog);
        edit->selectAll();
        const QString typed = QStringLiteral("remember ") + QString::fromUtf8(each.Name);
        QTest::keyClicks(edit, typed);

        TBoxOverDialog box(dialog, [&] { return note->GetText() == before && UndoCount() == steps; });
        each.Raise(edit);
        SettleActivation();
        ASSERT_TRUE(box.Seen());
        EXPECT_TRUE(box.BelongedToTheDialog());
        EXPECT_TRUE(box.StayedOpen()) << "the dialog applied or closed under the box";
        ASSERT_TRUE(dialog) << "the dialog was deleted";
        EXPECT_TRUE(dialog->IsOpen());
        EXPECT_EQ(edit->toPlainText(), typed);
        EXPECT_EQ(note->GetText(), before);

        dialog->activateWindow();
        SettleActivation();
        QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
        SettleActivation();
        EXPECT_FALSE(dialog);
        EXPECT_EQ(note->GetText(), typed.toStdString() + "\r\n");
        EXPECT_EQ(UndoCount(), steps + 1);
        Main.activateWindow();
        SettleActivation();
    }
}

namespace {

class TShowCount : public QObject {
public:
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        Count += event->type() == QEvent::Show;
        return false;
    }
};

} // namespace

// A dialog whose view is freed while a menu or box of its own is up (a script deletes it and
// saves) closes, but is deleted only once that has ended and the dialog's code under it is done;
// it is not shown again for the text the box refused.
TEST_F(QuickDialogBoxTest, ADialogClosedUnderItsOwnMenuOrBoxIsDeletedAfterIt)
{
    const struct {
        const char* Name;
        // The class whose name the dialog is open on, and the text typed over it (empty: none).
        const char* Class;
        const char* Typed;
        // Brings the dialog's modal window up; it runs until that ends.
        std::function<void(PAbstractQuickDialog&)> Raise;
        // The modal window up now, nil before.
        std::function<QWidget*()> Up;
        Qt::Key Closing;
    } modals[] = {
        { "its visibility menu", "Order", "",
            [](PAbstractQuickDialog& dialog) {
                auto* visibility = dialog.findChild<QToolButton*>(QStringLiteral("LeftButton2"));
                ASSERT_TRUE(visibility && visibility->isVisible());
                QTest::mouseClick(visibility, Qt::LeftButton, {}, visibility->rect().center());
            },
            [] { return QApplication::activePopupWidget(); }, Qt::Key_Escape },
        { "the box of its refused text", "Customer", "Order",
            [this](PAbstractQuickDialog&) { ClickElsewhere(false); },
            [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }, Qt::Key_Return },
    };
    for (const auto& each : modals) {
        SCOPED_TRACE(each.Name);
        auto* view = static_cast<PUMLGeneralNodeView*>(FirstView("UMLClassView", [&each](const PView& view) {
            return view.GetModel() && view.GetModel()->GetName() == each.Class;
        }));
        ASSERT_NE(view, nullptr);
        Manager->ShowQuickDialogAt(view, { 0, 0 }, Centre(view->GetNameCompartment()), false);
        QPointer<PAbstractQuickDialog> dialog = OnlyDialog();
        ASSERT_TRUE(qobject_cast<PGeneralQuickDialog*>(dialog.data()));
        if (*each.Typed) {
            EditOf(dialog)->selectAll();
            QTest::keyClicks(EditOf(dialog), QString::fromUtf8(each.Typed));
        }

        bool seen = false;
        bool keptUnderIt = false;
        TShowCount shown;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            QWidget* modal = each.Up();
            if (!modal || !modal->isVisible() || seen)
                return;
            seen = true;
            App->DeleteView(view);
            App->ClearHistory();
            SettleActivation();
            keptUnderIt = dialog && !dialog->isVisible();
            if (dialog)
                dialog->installEventFilter(&shown);
            QTest::keyClick(modal, each.Closing);
        });
        look.start(10);
        each.Raise(*dialog);
        look.stop();
        ASSERT_TRUE(seen);
        EXPECT_TRUE(keptUnderIt) << "closed, not deleted, while it was up";
        EXPECT_EQ(shown.Count, 0) << "shown again";
        SettleActivation();
        EXPECT_FALSE(dialog) << "deleted once it has ended";
        EXPECT_TRUE(Manager->GetOpenDialogs().empty());
    }
}
