// The main window as a new user finds it, at its default layout: every editor of an inspector
// row whole inside the panel and answering a click at its centre, and the collection editor
// opening beside the inspector, under the program's modal dialogs.

#include "shell/tests/main_controller_fixture.h"

#include "appcore/application/morvane_application.h"
#include "framework/model/model.h"
#include "panels/editors/collection_editor_form.h"
#include "panels/inspector/inspector_frame.h"
#include "panels/inspector/property_editor.h"
#include "platform/qt/controls/dx_inspector.h"
#include "shell/main/main_form.h"
#include "shell/main/main_form_settings.h"
#include "umlmodel/generated/uml_project.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace {

class DefaultLayoutTest : public MainControllerTest {
protected:
    TInspectorFrame& Inspector() const { return *Form->GetInspector(); }
    TdxInspector& Grid() const { return *Inspector().GetPropertyEditor()->GetInspector(); }

    PModel* Create(PModel* owner, const char* kind, const std::string& name)
    {
        PModel* model = App->CreateModel(owner, kind, 0, nullptr, nullptr, -1, nullptr);
        model->SetName(name);
        return model;
    }

    TdxInspectorRow* RowOf(const QString& caption) const
    {
        for (int index = 0; index < Grid().GetRowCount(); ++index)
            if (Grid().GetRowAt(index)->GetCaption() == caption)
                return Grid().GetRowAt(index);
        return nullptr;
    }

    // A click as the window system delivers it: to whatever widget of the window is at that
    // point of the screen, so a control outside its panel's visible part is never hit.
    void ClickAt(const QPoint& global) const
    {
        QTest::mouseClick(Form->windowHandle(), Qt::LeftButton, {}, Form->mapFromGlobal(global));
        QApplication::processEvents();
    }

    // The editor of the row, opened by a click at the centre of the row's value cell.
    QWidget* OpenEditor(TdxInspectorRow& row) const
    {
        TdxInspector& grid = Grid();
        grid.scrollToItem(row.GetItem());
        const QRect cell = grid.visualRect(grid.indexFromItem(row.GetItem(), 1));
        ClickAt(grid.viewport()->mapToGlobal(cell.center()));
        EXPECT_TRUE(QTest::qWaitFor([&grid] { return grid.IsEditing(); }, 2000)) << Caption(row);
        for (auto* editor : grid.viewport()->findChildren<QWidget*>(QStringLiteral("InplaceEditor")))
            if (editor->isVisible())
                return editor;
        return nullptr;
    }

    // The part of the editor that opens the row's choices: a drop-down's arrow, a button.
    static QRect ChooserRect(QWidget& editor)
    {
        if (auto* combo = qobject_cast<QComboBox*>(&editor)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            const QRect arrow = combo->style()->subControlRect(
                QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
            return QRect(combo->mapToGlobal(arrow.topLeft()), arrow.size());
        }
        if (auto* button = editor.findChild<QToolButton*>(QStringLiteral("EditButton")))
            return QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        return {};
    }

    static std::string Caption(const TdxInspectorRow& row) { return row.GetCaption().toStdString(); }

    // Whether the row's value, as its closed cell shows it, is whole.
    bool ValueIsWhole(const TdxInspectorRow& row) const
    {
        const QRect cell = Grid().visualRect(Grid().indexFromItem(row.GetItem(), 1));
        const int margin = Grid().style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &Grid()) + 1;
        return Grid().fontMetrics().horizontalAdvance(row.GetText()) + 2 * margin <= cell.width();
    }

    // The visible part of the grid, on the screen.
    QRect GridArea() const
    {
        QWidget* viewport = Grid().viewport();
        return QRect(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    }
};

} // namespace

// The rows of a class and of an attribute: each value whole in its cell, and each row with a
// chooser opened in turn: its arrow or button lies whole inside the grid, and a click at its
// centre reaches it.
TEST_F(DefaultLayoutTest, EveryRowsChooserIsInsideTheInspectorAndTakesAClick)
{
    ActivateShown();
    PModel* cls = Create(App->GetProject(), "Class", "Order");
    PModel* attribute = Create(cls, "Attribute", "total");
    ASSERT_EQ(Form->GetInspector()->width(), TMainWindowSettings::DesignLeftAreaWidth)
        << "the inspector at its default width";
    for (PModel* element : { cls, attribute }) {
        App->SelectModel(element);
        QApplication::processEvents();
        int tried = 0;
        for (int index = 0; index < Grid().GetRowCount(); ++index) {
            TdxInspectorRow& row = *Grid().GetRowAt(index);
            const TdxRowKind kind = row.GetKind();
            if (kind == TdxRowKind::Text || kind == TdxRowKind::ButtonText || kind == TdxRowKind::Pick) {
                EXPECT_TRUE(ValueIsWhole(row)) << Caption(row) << ": " << row.GetText().toStdString();
            }
            if (row.GetReadOnly() && kind != TdxRowKind::ButtonText)
                continue;
            if (kind != TdxRowKind::Pick && kind != TdxRowKind::ImagePick && kind != TdxRowKind::ButtonText)
                continue;
            ++tried;
            QWidget* editor = OpenEditor(row);
            ASSERT_NE(editor, nullptr) << Caption(row);
            const QRect chooser = ChooserRect(*editor);
            ASSERT_FALSE(chooser.isEmpty()) << Caption(row);
            EXPECT_TRUE(GridArea().contains(chooser))
                << Caption(row) << ": the chooser at x " << chooser.left() << " to " << chooser.right()
                << ", the grid's visible part ends at " << GridArea().right();
            QWidget* hit = QApplication::widgetAt(chooser.center());
            const bool reached = hit && (hit == editor || editor->isAncestorOf(hit));
            EXPECT_TRUE(reached) << Caption(row) << ": a click there reaches "
                                 << (hit ? hit->metaObject()->className() : "nothing");
            // The drop-down opens on a click at its arrow, and Esc closes it again.
            if (auto* combo = qobject_cast<QComboBox*>(editor); combo && reached) {
                ClickAt(chooser.center());
                EXPECT_TRUE(QTest::qWaitFor([combo] { return combo->view()->isVisible(); }, 2000))
                    << Caption(row);
                QTest::keyClick(combo->view(), Qt::Key_Escape);
            }
            Grid().PostEditor();
        }
        EXPECT_GE(tried, 3) << element->GetName();
    }

    // The button of a collection row opens the collection editor.
    App->SelectModel(cls);
    QApplication::processEvents();
    TdxInspectorRow* attributes = RowOf(QStringLiteral("Attributes"));
    ASSERT_NE(attributes, nullptr);
    QWidget* editor = OpenEditor(*attributes);
    ASSERT_NE(editor, nullptr);
    ClickAt(ChooserRect(*editor).center());
    EXPECT_TRUE(Inspector().GetCollectionEditor()->isVisible());
}

// The collection editor first opens beside the inspector, clear of the menu bar; a modal
// dialog opened from the menu while it is shown comes above it, and answers a click.
TEST_F(DefaultLayoutTest, TheCollectionEditorOpensBesideTheInspectorAndUnderModalDialogs)
{
    ActivateShown();
    App->SelectModel(Create(App->GetProject(), "Class", "Order"));
    QApplication::processEvents();
    QTest::keyClick(Form->windowHandle(), Qt::Key_F5, Qt::ControlModifier);
    TCollectionEditorForm& editor = *Inspector().GetCollectionEditor();
    ASSERT_TRUE(QTest::qWaitFor([&editor] { return editor.isVisible(); }, 2000));

    const QRect frame = editor.frameGeometry();
    const QRect menu(Form->GetMainMenuBar()->mapToGlobal(QPoint(0, 0)), Form->GetMainMenuBar()->size());
    const QRect inspector(Inspector().mapToGlobal(QPoint(0, 0)), Inspector().size());
    EXPECT_FALSE(frame.intersects(menu)) << "over the menu bar";
    EXPECT_GE(frame.left(), inspector.right()) << "beside the inspector, not over it";
    EXPECT_LE(frame.top(), inspector.bottom());
    const QRect screen = editor.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(frame)) << "whole on the screen";

    // The window system stacks a window that asks to stay above everything over modal dialogs
    // too; a tool window of the main window stays over the main window only, so the dialogs
    // of the program come above it.
    EXPECT_FALSE(editor.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    ASSERT_NE(editor.windowHandle(), nullptr);
    EXPECT_EQ(editor.windowHandle()->transientParent(), Form->windowHandle());

    // Tools > Options by the menu's keys; once the dialog is up, Cancel clicked at its centre.
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&poll, &seen, &editor] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        seen = true;
        EXPECT_TRUE(editor.isVisible());
        EXPECT_FALSE(editor.windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            << "the editor would cover the dialog's buttons";
        auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("CancelButton"));
        if (!cancel) {
            ADD_FAILURE() << "no Cancel button";
            dialog->reject();
            return;
        }
        QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {},
            dialog->mapFromGlobal(cancel->mapToGlobal(cancel->rect().center())));
    });
    QTest::keyClick(Form->windowHandle(), Qt::Key_T, Qt::AltModifier);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr) << "the Tools menu";
    poll.start();
    // Returns when the dialog's own loop has ended.
    QTest::keyClick(popup->windowHandle(), Qt::Key_O);
    poll.stop();
    EXPECT_TRUE(seen) << "the Options dialog";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Cancel closed it";
    EXPECT_TRUE(editor.isVisible());
}
