// What the inspector, the status bar and the model menus act on, as the user moves between
// diagrams with the mouse: the tabs of the working area, clicks on the canvas, the palette and
// the keys of the edit commands. It is always the selection of the diagram in front.

#include "shell/tests/main_controller_fixture.h"

#include "appcore/application/morvane_application.h"
#include "diagrams/editor/diagram_editor.h"
#include "diagrams/frames/working_area_frame.h"
#include "framework/model/model.h"
#include "framework/views/diagram_view.h"
#include "framework/views/node_view.h"
#include "panels/explorer/model_explorer_panel.h"
#include "panels/inspector/inspector_frame.h"
#include "panels/inspector/property_editor.h"
#include "platform/qt/controls/dx_inspector.h"
#include "platform/qt/controls/tree_view_ex.h"
#include "shell/main/main_controller.h"
#include "shell/main/main_form.h"
#include "umlmodel/generated/uml_classes.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

class DiagramInFrontTest : public MainControllerTest {
protected:
    void SetUp() override
    {
        MainControllerTest::SetUp();
        Form->resize(1200, 800);
        ActivateShown();
        PModel* project = App->GetProject();
        Ordering = App->CreateModel(project, "Package", 0, nullptr, nullptr, -1, nullptr);
        Ordering->SetName("Ordering");
        MainDiagram = App->CreateDiagram(project, "ClassDiagram", false);
        MainDiagram->SetName("Main");
        OtherDiagram = App->CreateDiagram(project, "ClassDiagram", false);
        OtherDiagram->SetName("Other");
        Main->HandleOpenDiagramRequest(MainDiagram);
        OrderingView = App->CreateViewOf(MainDiagram->GetDiagramView(), Ordering, 40, 40);
        Main->HandleOpenDiagramRequest(OtherDiagram);
        // Both within the smallest editor the window's layout gives.
        Customer = PlaceClass(OtherDiagram->GetDiagramView(), 20, 20);
        Order = PlaceClass(OtherDiagram->GetDiagramView(), 180, 200);
        Settle();
    }

    static void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    PDiagramEditor* Editor() const { return Form->GetWorkingArea()->GetActiveEditor(); }

    static QPoint CentreOf(const PView* view)
    {
        const auto* node = dynamic_cast<const PNodeView*>(view);
        return node ? QPoint(node->GetLeft() + node->GetWidth() / 2, node->GetTop() + node->GetHeight() / 2)
                    : QPoint();
    }

    // A click at the centre of the diagram's tab.
    void ClickTab(const PDiagram* diagram)
    {
        QTabWidget* pages = Form->GetWorkingArea()->GetPageControl();
        for (int index = 0; index < Form->GetWorkingArea()->GetOpenedDiagramCount(); ++index) {
            if (Form->GetWorkingArea()->GetOpenedDiagramAt(index) == diagram) {
                QTabBar* tabs = pages->tabBar();
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
                Settle();
                return;
            }
        }
        ADD_FAILURE() << "no tab of " << diagram->GetName();
    }

    void ClickView(const PView* view)
    {
        QTest::mouseClick(Editor()->viewport(), Qt::LeftButton, {}, CentreOf(view));
        Settle();
    }

    // The palette's button of the item, clicked at its centre.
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

    void Drag(const PView* from, const PView* to)
    {
        QWidget* surface = Editor()->viewport();
        const QPoint start = CentreOf(from);
        const QPoint end = CentreOf(to);
        QTest::mousePress(surface, Qt::LeftButton, {}, start);
        QTest::mouseMove(surface, (start + end) / 2);
        QTest::mouseMove(surface, end);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, end);
        Settle();
    }

    // To whatever has the focus, as the window system delivers keys.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
        Settle();
    }

    // A click at a point of the canvas in front where no view is.
    void ClickEmptySpace()
    {
        const QPoint point = Editor()->viewport()->rect().center();
        PDiagramView* diagramView = App->GetActiveDiagramView();
        ASSERT_TRUE(diagramView && diagramView->GetCanvas());
        ASSERT_EQ(diagramView->FindOwnedViewAt(*diagramView->GetCanvas(), point.x(), point.y()), nullptr);
        QTest::mouseClick(Editor()->viewport(), Qt::LeftButton, {}, point);
        Settle();
    }

    // The text typed into the inspector's Name row, opened by a click on its value, and Enter.
    void TypeName(const QString& text)
    {
        TdxInspector& grid = *Form->GetInspector()->GetPropertyEditor()->GetInspector();
        TdxInspectorRow* name = nullptr;
        for (int index = 0; index < grid.GetRowCount() && !name; ++index)
            if (grid.GetRowAt(index)->GetCaption() == QStringLiteral("Name"))
                name = grid.GetRowAt(index);
        ASSERT_NE(name, nullptr) << "no Name row";
        grid.scrollToItem(name->GetItem());
        const QRect cell = grid.visualRect(grid.indexFromItem(name->GetItem(), 1));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_TRUE(QTest::qWaitFor([&grid] { return grid.IsEditing(); }, 2000));
        auto* box = grid.findChild<QLineEdit*>(QStringLiteral("InplaceEditor"));
        ASSERT_TRUE(box && box->isVisible());
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        Settle();
    }

    // The one element the inspector shows, or nil.
    PElement* Inspected() const
    {
        const TInspectorFrame& inspector = *Form->GetInspector();
        return inspector.GetInspectedCount() == 1 ? inspector.GetInspectedAt(0) : nullptr;
    }

    // The inspector, the status bar and Model > Add Diagram all on the package.
    void ExpectOrderingInUse(const char* when)
    {
        SCOPED_TRACE(when);
        ASSERT_EQ(App->GetSelectedModelCount(), 1);
        EXPECT_EQ(App->GetSelectedModelAt(0), Ordering);
        EXPECT_EQ(Inspected(), Ordering);
        EXPECT_EQ(Form->GetStatusText(), "(UMLPackage) " + Ordering->GetPathname());
        EXPECT_TRUE(Enabled("ModelAddDiagram"));
    }

    PModel* Ordering = nullptr;
    PUMLDiagram* MainDiagram = nullptr;
    PUMLDiagram* OtherDiagram = nullptr;
    PView* OrderingView = nullptr;
    PView* Customer = nullptr;
    PView* Order = nullptr;
};

} // namespace

TEST_F(DiagramInFrontTest, BackOnATabTheInspectorAndTheMenusShowItsSelection)
{
    ClickTab(MainDiagram);
    ASSERT_EQ(App->GetActiveDiagramView(), MainDiagram->GetDiagramView());
    ClickView(OrderingView);
    ExpectOrderingInUse("clicked on Main");

    // A dependency drawn on the other diagram is selected there.
    ClickTab(OtherDiagram);
    ClickTool("DependencyHandlerButton");
    Drag(Customer, Order);
    ASSERT_EQ(App->GetSelectedModelCount(), 1);
    PModel* dependency = App->GetSelectedModelAt(0);
    ASSERT_TRUE(dependency && dependency->IsKindOf("UMLDependency"));
    EXPECT_EQ(Inspected(), dependency);

    // Back on Main, the package still shows its handles: it is what the window acts on.
    ClickTab(MainDiagram);
    EXPECT_TRUE(OrderingView->GetSelected());
    ExpectOrderingInUse("back on Main");
    ClickView(OrderingView);
    ExpectOrderingInUse("clicked again");

    // Model > Add Diagram > Class Diagram goes into the package.
    Form->Item("ModelAddDiagramClassDiagram")->trigger();
    Settle();
    ASSERT_EQ(Ordering->GetOwnedDiagramCount(), 1);
    PDiagram* added = Ordering->GetOwnedDiagramAt(0);
    EXPECT_TRUE(added->IsKindOf("UMLClassDiagram"));
    // The explorer tells its choice of the new diagram a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Inspected() == added; }, 5000));

    // The other tab shows its dependency selected again, and so does everything else.
    ClickTab(OtherDiagram);
    EXPECT_EQ(Inspected(), dependency);
    EXPECT_EQ(Form->GetStatusText(), "(UMLDependency) " + dependency->GetPathname());
}

TEST_F(DiagramInFrontTest, ATabWithNothingSelectedLeavesNothingOfTheOtherInUse)
{
    ClickTab(OtherDiagram);
    ClickView(Customer);
    ASSERT_EQ(Inspected(), Customer->GetModel());
    ASSERT_EQ(MainDiagram->GetDiagramView()->GetSelectedViewCount(), 0);
    ClickTab(MainDiagram);
    EXPECT_EQ(App->GetSelectedModelCount(), 0);
    EXPECT_EQ(Inspected(), nullptr);
    EXPECT_EQ(Form->GetStatusText(), "");
}

TEST_F(DiagramInFrontTest, PastedViewsAreTheSelection)
{
    ClickTab(MainDiagram);
    ClickView(OrderingView);
    ClickTab(OtherDiagram);
    ClickView(Customer);
    Key(Qt::Key_C, Qt::ControlModifier);
    ClickTab(MainDiagram);
    ExpectOrderingInUse("before the paste");
    Key(Qt::Key_V, Qt::ControlModifier);
    PDiagramView* main = MainDiagram->GetDiagramView();
    ASSERT_EQ(main->GetOwnedViewCount(), 2);
    PView* pasted = main->GetOwnedViewAt(1);
    EXPECT_TRUE(pasted->GetSelected());
    EXPECT_FALSE(OrderingView->GetSelected());
    ASSERT_EQ(App->GetSelectedModelCount(), 1);
    EXPECT_EQ(App->GetSelectedModelAt(0), Customer->GetModel());
    EXPECT_EQ(Inspected(), Customer->GetModel());
    EXPECT_EQ(Form->GetStatusText(), "(UMLClass) " + Customer->GetModel()->GetPathname());
}

// A diagram selected by a click on its empty space goes out of use with its tab: the diagram
// brought to the front takes its place, and a name typed into the inspector renames that one.
TEST_F(DiagramInFrontTest, ASelectedDiagramGivesWayToTheDiagramInFront)
{
    ClickTab(MainDiagram);
    ClickEmptySpace();
    ASSERT_EQ(Inspected(), MainDiagram);
    ClickTab(OtherDiagram);
    EXPECT_EQ(Inspected(), OtherDiagram);
    EXPECT_EQ(Form->GetStatusText(), "(UMLClassDiagram) " + OtherDiagram->GetPathname());
    TypeName(QStringLiteral("Bookings"));
    EXPECT_EQ(OtherDiagram->GetName(), "Bookings");
    EXPECT_EQ(MainDiagram->GetName(), "Main");

    // Back on Main, nothing selected there but the diagram in use before: Main again.
    ClickTab(MainDiagram);
    EXPECT_EQ(Inspected(), MainDiagram);
    EXPECT_EQ(Form->GetStatusText(), "(UMLClassDiagram) " + MainDiagram->GetPathname());
}

// A mouse button held down anywhere in the window is the user's action, as a box or a menu up
// is: a script's change waits until it is let go, so a view dragged on a diagram is never
// deleted and freed under the pointer.
TEST_F(DiagramInFrontTest, AMouseButtonHeldInTheWindowIsTheUsersAction)
{
    struct TCase {
        const char* Path;
        std::function<std::pair<QWidget*, QPoint>()> Place;
    };
    const TCase cases[] = {
        { "a class on the diagram",
            [this] { return std::pair<QWidget*, QPoint>(Editor()->viewport(), CentreOf(Order)); } },
        { "the diagram's empty space",
            [this] { return std::pair<QWidget*, QPoint>(Editor()->viewport(), QPoint(400, 60)); } },
        { "the model explorer's tree",
            [this] {
                TTreeViewEx* tree = Form->GetModelExplorer()->GetTreeView();
                return std::pair<QWidget*, QPoint>(tree->viewport(), tree->viewport()->rect().center());
            } },
    };
    EXPECT_FALSE(Form->IsUserActing()) << "nothing held, nothing up";
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Path);
        const auto [widget, point] = row.Place();
        QTest::mousePress(widget, Qt::LeftButton, {}, point);
        QTest::mouseMove(widget, point + QPoint(30, 20));
        EXPECT_TRUE(Form->IsUserActing()) << "held";
        QTest::mouseRelease(widget, Qt::LeftButton, {}, point + QPoint(30, 20));
        Settle();
        EXPECT_FALSE(Form->IsUserActing()) << "let go";
    }
}
