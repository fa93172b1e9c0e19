// The inspector and its editors as the user drives them inside the main window: values typed
// into the grid, bar commands while a value is being typed, the collection editor through a
// deletion and its undo, and the collection editor's options.

#include "shell/tests/main_controller_fixture.h"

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
#include "umlmodel/generated/uml_project.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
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
