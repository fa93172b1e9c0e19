// The real program used as a user would use it, in two runs that acceptance_test.py starts with
// a registry folder of their own:
//   MORVANE_ACCEPTANCE_STEP=build: a class diagram added to the project from the Model menu and
//     named in the explorer, two classes placed with the palette and named in their quick
//     dialogs, an association drawn between them and named in its quick dialog, the layout
//     changed, the project saved through the Save As dialog as MORVANE_ACCEPTANCE_FILE, then
//     File > Exit.
//   MORVANE_ACCEPTANCE_STEP=check: started with that file on the command line; the model, the
//     diagram opened from the explorer and the layout are those the first run left.
// MORVANE_ACCEPTANCE_SHOTS=<folder> keeps a picture of the window after each step. Every
// failure is printed as an "error:" line; the exit status is then 3.
#include "appcore/application/morvane_application.h"
#include "diagrams/editor/diagram_editor.h"
#include "diagrams/frames/working_area_frame.h"
#include "framework/model/diagram.h"
#include "framework/model/model.h"
#include "framework/views/diagram_view.h"
#include "framework/views/node_view.h"
#include "framework/views/view.h"
#include "panels/explorer/model_explorer_panel.h"
#include "platform/qt/controls/tree_view_ex.h"
#include "shell/main/main_controller.h"
#include "shell/main/main_form.h"
#include "shell/main/program_entry.h"
#include "umlmodel/generated/uml_association.h"
#include "umlmodel/generated/uml_association_end.h"
#include "umlmodel/generated/uml_classifier.h"
#include "umlmodel/generated/uml_project.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

namespace {

constexpr int Timeout = 15000;
// What the first run sets and the second expects back.
constexpr int LeftAreaWidth = 320;

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

class TAcceptanceDriver {
public:
    TAcceptanceDriver(std::string step, std::string file, std::string shots)
        : FStep(std::move(step))
        , FFile(std::move(file))
        , FShots(std::move(shots))
    {
    }

    void Start(TMainForm& form, PMain& main)
    {
        FForm = &form;
        FMain = &main;
        // A New Project dialog at the first activation is cancelled: the project made from the
        // default approach stays. Timers fire also inside the dialog's own loop.
        auto* watcher = new QTimer(&form);
        QObject::connect(watcher, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog && dialog->inherits("TNewProjectForm")) {
                dialog->reject();
            } else if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
                // No box is expected on this way: its text is the failure. It is answered No
                // where it asks (to save at the close), else as Escape would.
                Fail("message box: " + box->text().toStdString());
                if (QAbstractButton* no = box->button(QMessageBox::No)) {
                    no->click();
                } else {
                    box->reject();
                }
            }
        });
        watcher->start(50);
        if (FStep == "build") {
            Build();
        } else if (FStep == "check") {
            Check();
        } else {
            Fail("unknown step \"" + FStep + "\"");
        }
        // Whatever happened, the program ends as a user ends it.
        if (QAction* exit = form.Item("FileExit")) {
            exit->trigger();
        }
    }

    int Failures() const { return FFailures; }

private:
    void Fail(const std::string& text)
    {
        std::cout << "error: " << FStep << ": " << text << std::endl;
        ++FFailures;
    }

    bool Expect(bool condition, const std::string& text)
    {
        if (!condition) {
            Fail(text);
        }
        return condition;
    }

    bool WaitFor(const std::function<bool()>& condition, const std::string& what)
    {
        return Expect(QTest::qWaitFor(condition, Timeout), "timed out waiting for " + what);
    }

    // The first activation done with its project, and the window active again: keys and focus
    // go to the active window, and offscreen nothing activates one by itself.
    bool Started(const std::string& project)
    {
        if (!WaitFor([this] { return FMain->IsFirstActivationDone() && Project(); }, project)) {
            return false;
        }
        return Activate();
    }

    bool Activate()
    {
        FForm->activateWindow();
        return WaitFor([this] { return QApplication::activeWindow() == FForm; }, "the main window active");
    }

    void Shot(const std::string& name)
    {
        std::cout << FStep << ": " << name << std::endl;
        if (!FShots.empty()) {
            FForm->grab().save(QString::fromStdString(FShots + "/" + FStep + "-" + name + ".png"));
        }
    }

    static PMorvaneApplication& App() { return *GlobalMorvaneApplication(); }

    PModel* Project() const { return App().GetProject(); }

    PDiagramEditor* Editor() const { return FForm->GetWorkingArea()->GetActiveEditor(); }

    // The text edit a quick dialog or an explorer label edit gives the focus to.
    template <class Edit> static Edit* FocusedEdit()
    {
        return qobject_cast<Edit*>(QApplication::focusWidget());
    }

    // Types the text over what the focused edit holds and confirms it with Enter.
    template <class Edit> bool TypeInto(const std::string& text, const std::string& where)
    {
        if (!WaitFor([] { return FocusedEdit<Edit>() != nullptr; }, where)) {
            return false;
        }
        Edit* edit = FocusedEdit<Edit>();
        const QPointer<QWidget> window = edit->window();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromStdString(text));
        QTest::keyClick(edit, Qt::Key_Return);
        if (window != FForm) {
            // Enter closes a quick dialog; the main window gets its activation back, as a
            // window manager would give it.
            return WaitFor([window] { return !window || !window->isVisible(); }, where + " closed")
                && Activate();
        }
        return true;
    }

    void Click(QPoint at) { QTest::mouseClick(Editor()->viewport(), Qt::LeftButton, {}, at); }

    static QPoint CenterOf(const PView* view)
    {
        const auto* node = dynamic_cast<const PNodeView*>(view);
        return node ? QPoint(node->GetLeft() + node->GetWidth() / 2, node->GetTop() + node->GetHeight() / 2)
                    : QPoint();
    }

    // The one view the last operation created.
    static PView* CreatedView()
    {
        return App().GetEventArgViewCount() == 1 ? App().GetEventArgViewAt(0) : nullptr;
    }

    // A class placed with the palette where the user clicks, named in the quick dialog that
    // opens on it.
    PView* PlaceClass(QPoint at, const std::string& name)
    {
        FForm->Item("ClassHandlerButton")->trigger();
        Click(at);
        PView* view = CreatedView();
        if (!Expect(view && view->GetModel() && view->GetModel()->IsKindOf("UMLClass"),
                "no class at the click")) {
            return nullptr;
        }
        if (TypeInto<QPlainTextEdit>(name, "the quick dialog of the new class " + name)) {
            WaitFor([view, name] { return view->GetModel()->GetName() == name; }, "the class named " + name);
        }
        return view;
    }

    void Build()
    {
        if (!Started("the start-up project")) {
            return;
        }
        Shot("start");
        // The project selected in the explorer, then Model > Add Diagram > Class Diagram; the
        // explorer starts editing the new diagram's name.
        TTreeViewEx* tree = FForm->GetModelExplorer()->GetTreeView();
        const QRect first = tree->visualRect(tree->model()->index(0, 0));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, first.center());
        if (!WaitFor(
                [this] {
                    return App().GetSelectedModelCount() == 1 && App().GetSelectedModelAt(0) == Project();
                },
                "the project selected in the explorer")) {
            return;
        }
        FForm->Item("ModelAddDiagramClassDiagram")->trigger();
        TypeInto<QLineEdit>("Shop", "the name of the new diagram in the explorer");
        if (!WaitFor([this] { return Project()->FindByName("Shop") != nullptr; }, "the diagram named Shop")) {
            return;
        }
        auto* diagram = dynamic_cast<PDiagram*>(Project()->FindByName("Shop"));
        if (!Expect(diagram && diagram->IsKindOf("UMLClassDiagram"), "Shop is no class diagram")
            || !WaitFor(
                [this, diagram] {
                    return Editor() && Editor()->GetDiagramView() == diagram->GetDiagramView();
                },
                "the new diagram in the active editor")) {
            return;
        }
        Shot("diagram");

        PView* customer = PlaceClass({ 40, 60 }, "Customer");
        PView* order = PlaceClass({ 230, 220 }, "Order");
        if (!customer || !order) {
            return;
        }
        Shot("classes");

        // The association drawn from one class to the other, then named in the quick dialog a
        // double click in its middle opens.
        FForm->Item("AssociationHandlerButton")->trigger();
        const QPoint from = CenterOf(customer);
        const QPoint to = CenterOf(order);
        QWidget* surface = Editor()->viewport();
        QTest::mousePress(surface, Qt::LeftButton, {}, from);
        QTest::mouseMove(surface, (from + to) / 2);
        QTest::mouseMove(surface, to);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, to);
        PView* edge = CreatedView();
        if (!Expect(edge && edge->GetModel() && edge->GetModel()->IsKindOf("UMLAssociation"),
                "no association between the classes")) {
            return;
        }
        // Qt's test double click ends pressed; a user lets go.
        const QPoint middle = (from + to) / 2;
        QTest::mouseDClick(surface, Qt::LeftButton, {}, middle);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, middle);
        if (TypeInto<QPlainTextEdit>("places", "the quick dialog of the association")) {
            WaitFor(
                [edge] { return edge->GetModel()->GetName() == "places"; }, "the association named places");
        }
        Shot("association");

        // A layout of the user's own: a wider left area and the information panel closed.
        auto* left = FForm->findChild<QSplitter*>("LeftSplitter");
        if (Expect(left != nullptr, "no left splitter")) {
            const int total = left->sizes().value(0) + left->sizes().value(1);
            left->setSizes({ LeftAreaWidth, total - LeftAreaWidth });
        }
        FForm->Item("ViewInformation")->trigger();
        Expect(!FForm->GetInformationVisible(), "View > Information left the panel shown");

        // File > Save As, the name typed into its dialog.
        const std::string file = FFile;
        QTimer::singleShot(0, FForm, [file] {
            if (!QTest::qWaitFor(
                    [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); }, Timeout)) {
                return;
            }
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (!name) {
                name = dialog->findChild<QLineEdit*>();
            }
            if (name) {
                name->setText(QString::fromStdString(file));
                QTest::keyClick(name, Qt::Key_Return);
            } else {
                dialog->reject();
            }
        });
        FForm->Item("FileSaveAs")->trigger();
        Expect(std::filesystem::is_regular_file(FFile), "nothing saved as " + FFile);
        Expect(!App().IsModified(), "the project is still marked modified after saving");
        Shot("saved");
    }

    void Check()
    {
        if (!Started("the project of the command line")) {
            return;
        }
        Shot("start");
        Expect(std::filesystem::path(App().GetFileName()) == std::filesystem::path(FFile),
            "the open project is \"" + App().GetFileName() + "\"");
        PModel* project = Project();
        auto* diagram = dynamic_cast<PDiagram*>(project->FindByName("Shop"));
        PModel* customer = project->FindByName("Customer");
        PModel* order = project->FindByName("Order");
        auto* places = dynamic_cast<PUMLAssociation*>(project->FindByName("places"));
        if (!Expect(diagram && diagram->IsKindOf("UMLClassDiagram"), "no class diagram Shop")
            || !Expect(customer && customer->IsKindOf("UMLClass"), "no class Customer")
            || !Expect(order && order->IsKindOf("UMLClass"), "no class Order")
            || !Expect(places && places->GetConnectionCount() == 2, "no association places with two ends")) {
            return;
        }
        Expect(places->GetConnectionAt(0)->GetParticipant() == customer
                && places->GetConnectionAt(1)->GetParticipant() == order,
            "the association does not join Customer to Order");

        // The diagram opened from the explorer by a double click shows the three elements.
        FForm->GetModelExplorer()->SelectElement(diagram);
        TTreeViewEx* tree = FForm->GetModelExplorer()->GetTreeView();
        QTest::mouseDClick(
            tree->viewport(), Qt::LeftButton, {}, tree->visualRect(tree->currentIndex()).center());
        if (!WaitFor(
                [this, diagram] {
                    return Editor() && Editor()->GetDiagramView() == diagram->GetDiagramView();
                },
                "Shop in the active editor")) {
            return;
        }
        PDiagramView* view = diagram->GetDiagramView();
        int shown = 0;
        for (int index = 0; index < view->GetOwnedViewCount(); ++index) {
            const PModel* model = view->GetOwnedViewAt(index)->GetModel();
            shown += model == customer || model == order || model == places;
        }
        Expect(shown == 3, "the diagram shows " + std::to_string(shown) + " of its three elements");
        Shot("diagram");

        // The layout of the first run.
        Expect(!FForm->GetInformationVisible(), "the information panel is shown again");
        auto* left = FForm->findChild<QSplitter*>("LeftSplitter");
        Expect(left && left->sizes().value(0) == LeftAreaWidth,
            "the left area is " + std::to_string(left ? left->sizes().value(0) : -1) + " wide");
    }

    std::string FStep;
    std::string FFile;
    std::string FShots;
    TMainForm* FForm = nullptr;
    PMain* FMain = nullptr;
    int FFailures = 0;
};

} // namespace

int main(int argc, char** argv)
{
    TAcceptanceDriver driver(Environment("MORVANE_ACCEPTANCE_STEP"), Environment("MORVANE_ACCEPTANCE_FILE"),
        Environment("MORVANE_ACCEPTANCE_SHOTS"));
    const int status
        = RunMorvane(argc, argv, [&driver](TMainForm& form, PMain& main) { driver.Start(form, main); });
    if (status != EXIT_SUCCESS) {
        std::cout << "error: the program ended with status " << status << std::endl;
        return status;
    }
    return driver.Failures() > 0 ? 3 : EXIT_SUCCESS;
}
