// The keys of a quick dialog in the main window, on the way a user takes: a diagram renamed in
// place in the explorer, a class placed with the palette, its name typed into the quick dialog
// that opens on it and ended with Ctrl+Enter, whichever key is let go first.

#include "shell/tests/main_controller_fixture.h"

#include "appcore/application/morvane_application.h"
#include "diagrams/editor/diagram_editor.h"
#include "diagrams/frames/working_area_frame.h"
#include "framework/model/model.h"
#include "panels/explorer/model_explorer_panel.h"
#include "platform/qt/controls/tree_view_ex.h"
#include "platform/qt/ports/qt_message_port.h"
#include "shell/main/main_controller.h"
#include "shell/main/main_form.h"
#include "umlmodel/generated/uml_classes.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <filesystem>

namespace {

class QuickDialogKeysTest : public MainControllerTest {
protected:
    static void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    template <class Edit> static Edit* FocusedEdit()
    {
        return qobject_cast<Edit*>(QApplication::focusWidget());
    }

    void ClickTool(const char* item)
    {
        for (auto* button : Form->findChildren<QToolButton*>()) {
            if (button->defaultAction() == Form->Item(item) && button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
                return;
            }
        }
        ADD_FAILURE() << "no visible button of " << item;
    }
};

} // namespace

TEST_F(QuickDialogKeysTest, CtrlEnterNamesAClassPlacedRightAfterARenameInTheExplorer)
{
    Form->resize(1200, 800);
    ActivateShown();
    PModel* shop = App->CreateModel(App->GetProject(), "Model", 0, nullptr, nullptr, -1, nullptr);
    PUMLDiagram* diagram = App->CreateDiagram(shop, "ClassDiagram", false);
    Main->HandleOpenDiagramRequest(diagram);
    Settle();
    const struct {
        const char* Name;
        const char* Diagram;
        const char* Class;
        QPoint At;
        bool CtrlFirst;
        bool RenameEntered;
    } cases[] = {
        { "Ctrl let go first", "Main", "Customer", { 80, 80 }, true, true },
        { "Enter let go first", "Overview", "Order", { 320, 80 }, false, true },
        // The rename still open when the palette is clicked: leaving the edit ends it.
        { "rename ended by the palette", "Shop", "Cart", { 80, 260 }, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The diagram renamed in place: its node clicked, F2, the name typed and entered.
        TTreeViewEx* tree = Form->GetModelExplorer()->GetTreeView();
        Form->GetModelExplorer()->SelectElement(diagram);
        const QPoint node = tree->visualRect(tree->currentIndex()).center();
        // Clicked while another node is selected, so that the click itself starts no edit.
        Form->GetModelExplorer()->SelectElement(App->GetProject());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, node);
        QTest::keyClick(tree, Qt::Key_F2);
        ASSERT_TRUE(QTest::qWaitFor([] { return FocusedEdit<QLineEdit>() != nullptr; }, 5000));
        QLineEdit* name = FocusedEdit<QLineEdit>();
        name->selectAll();
        QTest::keyClicks(name, QString::fromLatin1(c.Diagram));
        if (c.RenameEntered) {
            QTest::keyClick(name, Qt::Key_Return);
            Settle();
            ASSERT_EQ(diagram->GetName(), c.Diagram);
        }

        // A class placed with the palette; its quick dialog takes the name.
        ClickTool("ClassHandlerButton");
        PDiagramEditor* editor = Form->GetWorkingArea()->GetActiveEditor();
        ASSERT_NE(editor, nullptr);
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, c.At);
        ASSERT_TRUE(QTest::qWaitFor([] { return FocusedEdit<QPlainTextEdit>() != nullptr; }, 5000));
        QPlainTextEdit* edit = FocusedEdit<QPlainTextEdit>();
        const QPointer<QWidget> dialog = edit->window();
        PModel* created = App->GetSelectedModelCount() == 1 ? App->GetSelectedModelAt(0) : nullptr;
        ASSERT_TRUE(created && created->IsKindOf("UMLClass"));
        EXPECT_EQ(diagram->GetName(), c.Diagram);
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(c.Class));
        QTest::keyPress(edit, Qt::Key_Control, Qt::ControlModifier);
        QTest::keyPress(edit, Qt::Key_Return, Qt::ControlModifier);
        if (c.CtrlFirst) {
            QTest::keyRelease(edit, Qt::Key_Control, Qt::NoModifier);
            QTest::keyRelease(edit, Qt::Key_Return, Qt::NoModifier);
        } else {
            QTest::keyRelease(edit, Qt::Key_Return, Qt::ControlModifier);
            QTest::keyRelease(edit, Qt::Key_Control, Qt::NoModifier);
        }
        Settle();
        EXPECT_EQ(created->GetName(), c.Class);
        EXPECT_TRUE(!dialog || !dialog->isVisible()) << "applied and closed";
        EXPECT_TRUE(TakeMessages().empty());
        Form->activateWindow();
        Settle();
    }
}

// A name the namespace already holds, typed into a new class's quick dialog, with the real
// message box: a click on the canvas shows it once, Enter on it brings the dialog back with the
// text (the window the box was opened over taking the activation back does not apply it again),
// Esc cancels it, and the window goes on: the File menu opens and the project saves.
TEST_F(QuickDialogKeysTest, AfterARefusedNameTheWindowGoesOn)
{
    Form->resize(1200, 800);
    ActivateShown();
    PModel* shop = App->CreateModel(App->GetProject(), "Model", 0, nullptr, nullptr, -1, nullptr);
    App->CreateModelWithName(shop, "Class", "Customer");
    PUMLDiagram* diagram = App->CreateDiagram(shop, "ClassDiagram", false);
    Main->HandleOpenDiagramRequest(diagram);
    Settle();
    ClickTool("ClassHandlerButton");
    PDiagramEditor* editor = Form->GetWorkingArea()->GetActiveEditor();
    ASSERT_NE(editor, nullptr);
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(80, 80));
    ASSERT_TRUE(QTest::qWaitFor([] { return FocusedEdit<QPlainTextEdit>() != nullptr; }, 5000));
    QPlainTextEdit* edit = FocusedEdit<QPlainTextEdit>();
    const QPointer<QWidget> dialog = edit->window();
    PModel* created = App->GetSelectedModelCount() == 1 ? App->GetSelectedModelAt(0) : nullptr;
    ASSERT_TRUE(created && created->IsKindOf("UMLClass"));
    const std::string name = created->GetName();

    TQtMessagePort boxes;
    SetMessagePort(&boxes);
    int shown = 0;
    QPointer<QWidget> last;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&shown, &last] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible() || box == last)
            return;
        last = box;
        ++shown;
        QTest::keyClick(box, Qt::Key_Return);
    });
    closer.start(10);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Customer"));
    // A click on an empty part of the canvas, which takes the activation.
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(600, 500));
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&shown] { return shown > 0; }, 5000));
    QTest::qWait(300);
    Settle();
    EXPECT_EQ(shown, 1) << "one box for one apply";
    ASSERT_TRUE(dialog && dialog->isVisible());
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("Customer"));
    EXPECT_EQ(QApplication::activeWindow(), dialog.data());
    QTest::keyClick(edit, Qt::Key_Escape);
    Settle();
    closer.stop();
    SetMessagePort(&Messages);
    EXPECT_TRUE(!dialog || !dialog->isVisible()) << "Esc cancels it";
    EXPECT_EQ(created->GetName(), name);

    QMenuBar* bar = Form->GetMainMenuBar();
    ASSERT_FALSE(bar->actions().isEmpty());
    QAction* file = bar->actions().first();
    QMenu* fileMenu = file->menu();
    ASSERT_NE(fileMenu, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
    EXPECT_TRUE(QTest::qWaitFor([fileMenu] { return fileMenu->isVisible(); }, 5000)) << "the File menu opens";
    fileMenu->close();
    Settle();
    const std::filesystem::path saved = Files.Path() / "shop.mvj";
    FileAnswers.push_back({ saved.string() });
    EXPECT_TRUE(Main->RunItemCommand("FileSave"));
    EXPECT_TRUE(std::filesystem::is_regular_file(saved)) << "the project saves";
}
