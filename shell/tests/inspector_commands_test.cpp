// The inspector and its editors as the user drives them inside the main window: values typed
// into the grid, bar commands while a value is being typed, the collection editor through a
// deletion and its undo, and the collection editor's options; and, at the window's default
// layout, every row's editor inside the panel and the collection editor beside the inspector,
// under the program's modal dialogs.

#include "shell/tests/main_controller_fixture.h"

#include "appcore/application/command_executor.h"
#include "appcore/application/morvane_application.h"
#include "appcore/options/option_depository.h"
#include "framework/extensions/extensible_model.h"
#include "framework/model/model.h"
#include "panels/editors/collection_editor_form.h"
#include "panels/explorer/model_explorer.h"
#include "panels/explorer/model_explorer_item_model.h"
#include "panels/explorer/model_explorer_panel.h"
#include "panels/info/information_frame.h"
#include "panels/info/output_panel.h"
#include "panels/inspector/inspector_frame.h"
#include "panels/inspector/property_editor.h"
#include "panels/selectors/element_selector_form.h"
#include "platform/qt/controls/area_title_bar.h"
#include "platform/qt/controls/dx_bar.h"
#include "platform/qt/controls/dx_inspector.h"
#include "shell/main/main_controller.h"
#include "shell/main/main_form.h"
#include "shell/main/main_form_settings.h"
#include "umlmodel/generated/uml_project.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QIcon>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class InspectorCommandsTest : public MainControllerTest {
protected:
    TInspectorFrame& Inspector() const { return *Form->GetInspector(); }
    TdxInspector& Grid() const { return *Inspector().GetPropertyEditor()->GetInspector(); }

    PModel* Create(PModel* owner, const char* kind, const std::string& name)
    {
        PModel* model = App->CreateModel(owner, kind, 0, nullptr, nullptr, -1, nullptr);
        model->SetName(name);
        return model;
    }

    // The row of that caption focused, which opens its editor, as a click on it does.
    TdxInspectorRow* FocusRow(const QString& caption)
    {
        TdxInspector& grid = Grid();
        for (int index = 0; index < grid.GetRowCount(); ++index) {
            TdxInspectorRow* row = grid.GetRowAt(index);
            if (row->GetCaption() == caption) {
                grid.scrollToItem(row->GetItem());
                const QRect cell = grid.visualItemRect(row->GetItem());
                QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                    QPoint(grid.columnViewportPosition(1) + 8, cell.center().y()));
                // A click on the current row opens its editor after the double-click time.
                EXPECT_TRUE(QTest::qWaitFor([&grid] { return grid.IsEditing(); }, 2000))
                    << caption.toStdString();
                return row;
            }
        }
        ADD_FAILURE() << "no row " << caption.toStdString();
        return nullptr;
    }

    // Select all and type, as into any text box.
    static void Type(QWidget* box, const QString& text)
    {
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }

    QWidget* ToolButtonOf(const char* item) const
    {
        for (auto* button : Form->findChildren<QToolButton*>()) {
            if (button->defaultAction() == Form->Item(item) && button->isVisible()) {
                return button;
            }
        }
        return nullptr;
    }

    static std::string FileText(const fs::path& file)
    {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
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

TEST_F(InspectorCommandsTest, AMultiplicityTypedAndEnteredIsKeptAsOneStep)
{
    ActivateShown();
    PModel* cls = Create(App->GetProject(), "Class", "Order");
    PModel* attribute = App->CreateModel(cls, "Attribute", 0, nullptr, nullptr, -1, nullptr);
    attribute->MOF_SetAttribute("Multiplicity", "1");
    App->SelectModel(attribute);
    ASSERT_NE(FocusRow("Multiplicity"), nullptr);
    auto* combo = Grid().findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(combo->lineEdit(), nullptr);
    Type(combo->lineEdit(), "3..7");
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(attribute->MOF_GetAttribute("Multiplicity"), "3..7");
    ASSERT_TRUE(App->CanUndo());
    App->Undo();
    EXPECT_EQ(attribute->MOF_GetAttribute("Multiplicity"), "1") << "one step took the typed value";
}

TEST_F(InspectorCommandsTest, SavingWhileANameIsTypedSavesTheTypedName)
{
    ActivateShown();
    const fs::path file = Files.Path() / "typed.mvj";
    FileAnswers.push_back({ file.string() });
    ASSERT_TRUE(Main->RunItemCommand("FileSave"));
    PModel* cls = Create(App->GetProject(), "Class", "Old");
    Main->RunItemCommand("FileSave");
    ASSERT_FALSE(App->IsModified());
    struct Case {
        const char* name;
        std::function<void(QWidget* box)> save;
    } cases[] = {
        { "ByKeys", [](QWidget* box) { QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier); } },
        { "ByButton",
            [this](QWidget*) {
                QWidget* button = ToolButtonOf("FileSave");
                ASSERT_NE(button, nullptr);
                QTest::mouseClick(button, Qt::LeftButton);
            } },
    };
    for (const Case& c : cases) {
        App->SelectModel(cls);
        ASSERT_NE(FocusRow("Name"), nullptr) << c.name;
        auto* box = Grid().findChild<QLineEdit*>(QStringLiteral("InplaceEditor"));
        ASSERT_NE(box, nullptr) << c.name;
        Type(box, c.name);
        c.save(box);
        QApplication::processEvents();
        EXPECT_EQ(cls->GetName(), c.name);
        EXPECT_FALSE(App->IsModified()) << c.name;
        EXPECT_NE(FileText(file).find(c.name), std::string::npos) << c.name << ": the file holds the name";
    }
}

// A script's undo takes out the element whose name is being typed: the typed name goes with it
// rather than becoming a change inside the undo, and the window brings itself up to date.
TEST_F(InspectorCommandsTest, AnUndoByAScriptDropsTheNameBeingTypedOfWhatItTakesOut)
{
    ActivateShown();
    PModel* cls = Create(App->GetProject(), "Class", "Old");
    App->SelectModel(cls);
    ASSERT_NE(FocusRow("Name"), nullptr);
    auto* box = Grid().findChild<QLineEdit*>(QStringLiteral("InplaceEditor"));
    ASSERT_NE(box, nullptr);
    Type(box, "Typed");
    const int steps = App->GetCommandExecutor().GetEngine().GetUndoCount();
    App->Undo();
    QApplication::processEvents();
    EXPECT_EQ(TakeMessages(), std::vector<std::string> {});
    EXPECT_EQ(App->GetProject()->GetOwnedElementCount(), 0);
    EXPECT_EQ(App->GetSelectedModelCount(), 0);
    EXPECT_EQ(Form->GetModelExplorer()->GetExplorer().FindTreeNode(cls), nullptr);
    EXPECT_EQ(App->GetCommandExecutor().GetEngine().GetUndoCount(), steps - 1);
    EXPECT_EQ(App->GetCommandExecutor().GetEngine().GetRedoCount(), 1);
    App->Redo();
    EXPECT_EQ(cls->GetName(), "Old");
}

TEST_F(InspectorCommandsTest, TheCollectionEditorShowsItsElementAgainWhenItsDeletionIsUndone)
{
    Activate();
    PModel* cls = Create(App->GetProject(), "Class", "Order");
    App->CreateModel(cls, "Operation", 0, nullptr, nullptr, -1, nullptr);
    App->SelectModel(cls);
    Main->RunItemCommand("ModelCollectionEditor");
    TCollectionEditorForm& editor = *Inspector().GetCollectionEditor();
    ASSERT_EQ(editor.GetElement(), cls);
    editor.SelectIndex(1, 0);
    const int page = editor.GetActivePage();
    ASSERT_GE(page, 0);
    const QString title = editor.windowTitle();

    App->DeleteModel(cls);
    EXPECT_EQ(editor.GetElement(), nullptr);
    EXPECT_EQ(editor.GetActivePage(), -1);
    App->Undo();
    EXPECT_EQ(editor.GetElement(), cls);
    EXPECT_EQ(editor.windowTitle(), title);
    EXPECT_EQ(editor.GetActivePage(), page) << "the page in front before comes back in front";
    EXPECT_TRUE(editor.IsPageShown(0)) << "attributes";
    EXPECT_EQ(editor.GetList(1)->topLevelItemCount(), 1) << "the operation is listed again";
}

TEST_F(InspectorCommandsTest, TheCollectionEditorTakesItsThreeOptions)
{
    Activate();
    PModel* cls = Create(App->GetProject(), "Class", "Order");
    PModel* attribute = App->CreateModel(cls, "Attribute", 0, nullptr, nullptr, -1, nullptr);
    attribute->SetName("total");
    attribute->MOF_SetAttribute("Visibility", "vkPrivate");
    attribute->MOF_SetAttribute("TypeExpression", "int");
    App->SelectModel(cls);
    Main->RunItemCommand("ModelCollectionEditor");
    TCollectionEditorForm& editor = *Inspector().GetCollectionEditor();
    ASSERT_EQ(editor.GetList(0)->topLevelItemCount(), 1);
    const QString shown = editor.GetList(0)->topLevelItem(0)->text(0);
    EXPECT_EQ(shown, QStringLiteral("total: int"));

    Options->SetColEdtShowNameOnly(true);
    Main->ApplyOptions();
    EXPECT_EQ(editor.GetList(0)->topLevelItem(0)->text(0), QStringLiteral("total"));
    Options->SetColEdtShowNameOnly(false);
    Options->SetColEdtShowVisibilityIcon(false);
    Main->ApplyOptions();
    EXPECT_EQ(editor.GetList(0)->topLevelItem(0)->text(0), QStringLiteral("-total: int"))
        << "without the icon the visibility is a sign";
    Options->SetColEdtShowVisibilityIcon(true);
    Main->ApplyOptions();
    EXPECT_EQ(editor.GetList(0)->topLevelItem(0)->text(0), shown);

    dynamic_cast<PExtensibleModel&>(*attribute).SetStereotypeName("id");
    for (const bool stereotype : { false, true, false }) {
        Options->SetColEdtShowStereotype(stereotype);
        Main->ApplyOptions();
        EXPECT_EQ(editor.GetList(0)->topLevelItem(0)->text(0),
            stereotype ? QStringLiteral("<<id>> total: int") : shown);
    }
}

TEST_F(InspectorCommandsTest, ThePanelsTitleBarsShowWhichHasTheFocus)
{
    ActivateShown();
    App->SelectModel(Create(App->GetProject(), "Class", "Order"));
    TAreaTitleBar* inspector = Inspector().GetTitleBar();
    TAreaTitleBar* information = Form->GetInformationFrame()->GetTitleBar();
    ASSERT_NE(FocusRow("Name"), nullptr);
    EXPECT_TRUE(inspector->IsActive());
    EXPECT_FALSE(information->IsActive());
    TOutputPanel* output = Form->GetInformationFrame()->GetOutputPanel();
    Form->GetInformationFrame()->GetPageControl()->setCurrentWidget(output);
    QTest::mouseClick(output->GetMemo()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(information->IsActive());
    EXPECT_FALSE(inspector->IsActive());
}

TEST_F(InspectorCommandsTest, TheElementSelectorsTreeShowsThePicturesOfTheKinds)
{
    Activate();
    PModel* package = Create(App->GetProject(), "Package", "Sales");
    PModel* cls = Create(package, "Class", "Order");
    TElementSelectorForm& selector = *Inspector().GetElementSelector();
    selector.SetProject(App->GetProject());
    // Picking an element, and picking a type (with the data types below the tree).
    for (const bool types : { false, true }) {
        std::vector<std::string> bare;
        QTimer::singleShot(0, [&] {
            TModelExplorerPanel& tree = *selector.GetExplorer();
            tree.ExpandElement(package, false);
            for (PModel* element : { static_cast<PModel*>(App->GetProject()), package, cls }) {
                const PTreeNode* node = tree.GetExplorer().FindTreeNode(element);
                const QVariant picture = node
                    ? tree.GetItemModel()->data(tree.GetItemModel()->IndexOf(node), Qt::DecorationRole)
                    : QVariant();
                if (picture.value<QIcon>().isNull()) {
                    bare.push_back(element->GetPathname());
                }
            }
            selector.reject();
        });
        selector.Execute({}, types);
        EXPECT_TRUE(bare.empty()) << (types ? "types: " : "elements: ") << bare.front();
    }
}

// The rows of a class and of an attribute: each value whole in its cell, and each row with a
// chooser opened in turn: its arrow or button lies whole inside the grid, and a click at its
// centre reaches it.
TEST_F(InspectorCommandsTest, AtTheDefaultLayoutEveryRowsChooserIsInsideTheInspectorAndTakesAClick)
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
TEST_F(InspectorCommandsTest, TheCollectionEditorOpensBesideTheInspectorAndUnderModalDialogs)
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

// A refused value leaves the row showing what the element holds, not the refused text.
TEST_F(InspectorCommandsTest, ARefusedValueGivesTheRowTheElementsValueBack)
{
    ActivateShown();
    Create(App->GetProject(), "Class", "Customer");
    PModel* order = Create(App->GetProject(), "Class", "Order");
    const struct {
        const char* Name;
        const char* Typed;
    } cases[] = {
        { "a name another class has", "Customer" },
        { "a name with the path separator", "Shop::Order" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        App->SelectModel(order);
        ASSERT_NE(FocusRow("Name"), nullptr);
        auto* box = Grid().findChild<QLineEdit*>(QStringLiteral("InplaceEditor"));
        ASSERT_NE(box, nullptr);
        Type(box, c.Typed);
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(order->GetName(), "Order");
        EXPECT_EQ(TakeMessages().size(), 1u) << "the refusal is shown";
        TdxInspectorRow* row = RowOf(QStringLiteral("Name"));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetText(), QStringLiteral("Order"));
        EXPECT_EQ(Inspector().GetInspectedAt(0), order);
    }
}
