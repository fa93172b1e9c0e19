// Every page of every wizard and dialog of the add-ins, shown as a person sees it: no visible
// control covers a visible sibling, and a press at the centre of each visible button, given to
// the window as real input is, reaches that button. The other tests press buttons directly,
// which no covering control can stop.
//
// With MORVANE_SCREENSHOTS naming a folder, a picture of each page is saved there.
#include "addins/cpp/wizards/code_gen_form.h"
#include "addins/cpp/wizards/rev_engine_form.h"
#include "addins/csharp/wizards/code_gen_form.h"
#include "addins/csharp/wizards/rev_engine_form.h"
#include "addins/java/wizards/code_gen_wizard_form.h"
#include "addins/java/wizards/rev_eng_wizard_form.h"
#include "addins/kit/testing/fake_message_boxes.h"
#include "addins/legacy_import/forms/progress_form.h"
#include "addins/patterns/wizards/pattern_param_col_edit_form.h"
#include "addins/patterns/wizards/sorvik_form.h"
#include "addins/petal_import/forms/rose_import_form.h"
#include "addins/xmi/convert/app_util.h"
#include "addins/xmi/forms/xmi_export_form.h"
#include "addins/xmi/forms/xmi_import_form.h"
#include "automation/generated/client/extension_manager.h"
#include "automation/generated/client/uml_class.h"
#include "automation/generated/client/uml_class_diagram.h"
#include "automation/generated/client/uml_enumeration.h"
#include "automation/generated/client/uml_factory.h"
#include "automation/generated/client/uml_model.h"
#include "automation/generated/client/uml_package.h"
#include "automation/generated/client/uml_project.h"
#include "automation/testing/automation_test_host.h"
#include "platform/testing/temp_dir.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace MC = MORVANE::Client;

// Check shows a dialog, leads a wizard through its pages and hands each page and tab to
// CheckShown. There FindOverlaps and PressEveryButton add their findings to one list of sentences,
// worded with Describe, and an empty list is a pass, so a single run reports every fault of a
// page. The fixture supplies a small model and a folder for the forms to work on, and the step
// functions fill in what a page needs before the wizard leaves it. Forms are bound to the
// application before they are shown.
std::string Describe(const QWidget* widget)
{
    std::string text = widget->metaObject()->className();
    if (!widget->objectName().isEmpty())
        text += " " + widget->objectName().toStdString();
    // The caption tells apart buttons without an object name. A result may read: QPushButton
    // okButton "OK".
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        text += " \"" + button->text().toStdString() + "\"";
    return text;
}

// Controls whose own parts Qt lays out: their insides are not searched.
bool IsComposite(const QWidget* widget)
{
    // Such a control is still compared with its siblings; only the search stops at it. Tab widgets
    // are not listed, so the controls on their pages are searched.
    return qobject_cast<const QAbstractScrollArea*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
        || qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractButton*>(widget)
        || qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QProgressBar*>(widget);
}

// Visible siblings whose rectangles share a point, below `parent`.
void FindOverlaps(const QWidget* parent, std::vector<std::string>& faults)
{
    // Direct children only, because geometry is relative to the parent and so can be compared
    // between siblings. Hidden widgets, such as pages not in front, and windows of their own take
    // no room here.
    std::vector<const QWidget*> children;
    for (const QObject* object : parent->children())
        if (const auto* child = qobject_cast<const QWidget*>(object);
            child && !child->isWindow() && child->isVisible())
            children.push_back(child);
    // The inner loop starts after the outer one, so each pair is reported once. Rectangles that
    // merely touch pass: one 80 wide at 0 covers 0 to 79 and does not meet a neighbour at 80.
    for (size_t i = 0; i < children.size(); ++i)
        for (size_t j = i + 1; j < children.size(); ++j)
            if (children[i]->geometry().intersects(children[j]->geometry()))
                faults.push_back(Describe(children[i]) + " overlaps " + Describe(children[j]));
    for (const QWidget* child : children)
        if (!IsComposite(child))
            FindOverlaps(child, faults);
}

// Records which widget a mouse press is first given to, and lets no press or release do
// anything: the buttons are tried, never used.
class TPressRecorder : public QObject {
public:
    // Installed on the application, the filter sees events before their receivers do. Returning
    // true ends the event there; returning false lets it go on.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The window passes the press on to the widget under it.
        if (!watched->isWidgetType())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // The first widget is the one under the pointer. If the same press is offered again,
            // as to a parent, it must not replace that answer.
            if (!Receiver)
                Receiver = static_cast<QWidget*>(watched);
            return true;
        // A click is a press and a release, and quick clicks close together may arrive as a double
        // click, so all of these are held back with the press.
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return true;
        default:
            return false;
        }
    }
    // Null means that no widget was given the press. The caller clears it before each click, or
    // the first button's answer would stand for all that follow.
    QWidget* Receiver = nullptr;
};

// A press at the centre of every visible button of the window, through the window.
void PressEveryButton(QWidget* window, std::vector<std::string>& faults)
{
    TPressRecorder recorder;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // The search goes down through all descendants, including those in other windows, whose
        // positions mean nothing in this one. Disabled buttons are tried too, as only visibility
        // is asked.
        if (!button->isVisible() || button->window() != window)
            continue;
        const QPoint centre = button->mapTo(window, button->rect().center());
        recorder.Receiver = nullptr;
        // The filter is on just for the click, so that mouse events at other times are left alone.
        qApp->installEventFilter(&recorder);
        // Sent to the window's handle and not to the button: Qt then looks for the widget at that
        // point itself, and a covering control gets the press. The dialog must already be shown to
        // have a handle.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
        qApp->removeEventFilter(&recorder);
        // A part inside the button counts as the button. With no receiver both tests fail to
        // match, and the fault says that the press reached nothing.
        if (recorder.Receiver != button && !button->isAncestorOf(recorder.Receiver))
            faults.push_back("a press at the centre of " + Describe(button) + " reaches "
                + (recorder.Receiver ? Describe(recorder.Receiver) : std::string("nothing")));
    }
}

class AddInFormsTest : public testing::Test {
protected:
    void SetUp() override
    {
        Host = std::make_unique<TAutomationTestHost>();
        App = MC::MorvaneApplication::Adopt(Host->NewApplication().Detach());
        Factory = App.GetUMLFactory();
        Project = App.GetProject();
        // The model holds the package, and the package holds a class, an enumeration and the
        // active diagram. CodeGenSteps later picks the model and ReverseSteps the package.
        Model = Factory.CreateModel(Project);
        Model.SetName("Model");
        Package = Factory.CreatePackage(Model);
        Package.SetName("shop");
        Factory.CreateClass(Package).SetName("Order");
        Factory.CreateEnumeration(Package).SetName("Status");
        Diagram = Factory.CreateClassDiagram(Package);
        Host->SetActiveDiagram(Diagram.GetInterface());
        // A profile that is not available is passed over, so the set-up does not fail for want of
        // one.
        for (const char* profile : { "Cpp", "CSharp", "Java" })
            if (App.GetExtensionManager().FindAvailableProfile(profile))
                App.GetExtensionManager().IncludeProfile(profile);
        // With the variable unset the string stays empty, which CheckShown takes to mean no
        // pictures.
        if (const char* folder = std::getenv("MORVANE_SCREENSHOTS"))
            Screenshots = folder;
    }
    void TearDown() override
    {
        // Shared state reached from outside the fixture must not keep the application past this
        // test, so it is emptied before the host goes.
        hulvern::PAppUtil::Shared().SetApplication({});
        Host->SetActiveDiagram(nullptr);
        // The client objects are let go from the innermost outwards, and the host last, because
        // they refer to objects that live in it.
        Diagram = {};
        Package = {};
        Model = {};
        Project = {};
        Factory = {};
        App = {};
        Host.reset();
    }

    // Shows the dialog, and checks it as it stands and, for a wizard, each of its pages in
    // turn; `before(page)` readies a page (chooses what its Next needs).
    void Check(const std::string& name, QDialog& dialog, const std::function<void(int)>& before = {})
    {
        dialog.show();
        // Without an exposed window the clicks would have nowhere to go. The assertion leaves only
        // this function, so the test goes on with the next form.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog)) << name;
        // A plain dialog gives null here and is treated as having a single page.
        auto* wizard = dynamic_cast<kit::TKitWizard*>(&dialog);
        const int pages = wizard ? wizard->GetPageCount() : 1;
        for (int page = 0; page < pages; ++page) {
            if (wizard && page > 0) {
                // The step is given the page being left: to reach page 2 it is called with 1, then
                // Next is pressed. The last page's index is therefore not passed.
                if (before)
                    before(page - 1);
                wizard->Next();
                // Next may refuse or skip a page. The page is then set directly, so that every
                // page is looked at whatever the wizard decides.
                if (wizard->GetActivePageIndex() != page)
                    wizard->SetActivePage(page);
            }
            // Lets pending layout and paint work finish, so that positions are final before they
            // are measured.
            QApplication::processEvents();
            const std::string where = name + (wizard ? " page " + std::to_string(page) : std::string());
            CheckShown(dialog, where);
            // The tabs of the page, each in turn.
            for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>()) {
                if (!tabs->isVisible())
                    continue;
                // The tab in front was checked with the page above, so the loop starts at the
                // second. Each tab must be brought forward, since the controls on the others are
                // hidden.
                for (int tab = 1; tab < tabs->count(); ++tab) {
                    tabs->setCurrentIndex(tab);
                    QApplication::processEvents();
                    CheckShown(dialog, where + " tab " + std::to_string(tab));
                }
                tabs->setCurrentIndex(0);
            }
        }
        dialog.hide();
    }
    void CheckShown(QDialog& dialog, const std::string& where) const
    {
        // Adds the page's name to any failure below, such as "C++ code generation page 2 tab 1".
        SCOPED_TRACE(where);
        std::vector<std::string> faults;
        FindOverlaps(&dialog, faults);
        PressEveryButton(&dialog, faults);
        EXPECT_EQ(faults, std::vector<std::string>());
        // Spaces become underscores, so that page 2 of the C++ generator is saved as
        // C++_code_generation_page_2.png.
        if (!Screenshots.isEmpty())
            dialog.grab().save(Screenshots + "/" + QString::fromStdString(where).replace(' ', '_') + ".png");
    }

    // A code-engineering wizard, bound and prepared as its command does.
    template <class TWizard> void Prepare(TWizard& wizard)
    {
        // Application and message boxes are set before the wizard's own Prepare, so that they are
        // in place if it needs them.
        wizard.SetApplication(App);
        wizard.SetMessageBoxes(&Boxes);
        wizard.Prepare();
    }
    // Code generation: the model as base package, a folder of the test's as the target.
    std::function<void(int)> CodeGenSteps(kit::TCodeGenWizard& wizard) const
    {
        // The wizard is captured by reference, so it must outlive the returned function. Pages
        // other than 0 and 2 need nothing chosen here.
        return [this, &wizard](int page) {
            if (page == 0)
                wizard.GetRootFrame()->SelectElement(Model);
            if (page == 2)
                wizard.SelectTargetFolder(QString::fromStdString(Files.Path().string()));
        };
    }
    // Reverse engineering: one file of the test's, into the package.
    std::function<void(int)> ReverseSteps(kit::TRevEngineWizard& wizard, const std::string& file) const
    {
        // The file name is captured by copy, so the function does not depend on the caller's
        // string. The file is written empty under src when the first page is left.
        return [this, &wizard, file](int page) {
            if (page == 0) {
                wizard.SelectFolder(QString::fromStdString(Files.Path().string()));
                wizard.AddSourceFile(Files.Write("src/" + file, "").string());
            }
            if (page == 1)
                wizard.GetPackageFrame()->SelectElement(Package);
        };
    }

    // Declared first and so destroyed last, which keeps the host alive behind the client objects
    // below even without TearDown.
    std::unique_ptr<TAutomationTestHost> Host;
    MC::MorvaneApplication App;
    MC::UMLFactory Factory;
    MC::UMLProject Project;
    MC::UMLModel Model;
    MC::UMLPackage Package;
    MC::UMLClassDiagram Diagram;
    TFakeMessageBoxes Boxes;
    TempDir Files;
    QString Screenshots;
};

TEST_F(AddInFormsTest, EveryPageShowsItsControlsApartAndEveryButtonTakesAClickAtItsCentre)
{
    {
        // Each form has a block of its own and is destroyed before the next is made, while the
        // model, the message boxes and the folder are shared by all of them.
        kestrum::TCodeGenForm form;
        Prepare(form);
        Check("C++ code generation", form, CodeGenSteps(form));
    }
    {
        kestrum::TRevEngineForm form;
        Prepare(form);
        Check("C++ reverse engineering", form, ReverseSteps(form, "Shop.h"));
    }
    {
        dellaq::TCodeGenForm form;
        Prepare(form);
        Check("C# code generation", form, CodeGenSteps(form));
    }
    {
        dellaq::TRevEngineForm form;
        Prepare(form);
        Check("C# reverse engineering", form, ReverseSteps(form, "Shop.cs"));
    }
    {
        wendrel::TCodeGenWizardForm form;
        Prepare(form);
        Check("Java code generation", form, CodeGenSteps(form));
    }
    {
        wendrel::TRevEngWizardForm form;
        Prepare(form);
        Check("Java reverse engineering", form, ReverseSteps(form, "Shop.java"));
    }
    {
        hulvern::TXMIImportForm form;
        form.SetApplication(App);
        form.SetMessageBoxes(&Boxes);
        Check("XMI import", form);
    }
    {
        hulvern::TXMIExportForm form;
        form.SetApplication(App);
        form.SetMessageBoxes(&Boxes);
        form.Prepare();
        Check("XMI export", form);
    }
    {
        // This form takes the application and the message boxes in its constructor, so there is
        // nothing to set before it is shown.
        ilvaset::TRoseImportForm form(App, Boxes);
        Check("Rose import", form);
    }
    {
        nuvrek::TProgressForm form(nullptr);
        Check("Legacy import progress", form);
    }
    {
        const TempDir repository;
        // One pattern with a parameter of each of four types: a number, a flag, a single element
        // and a list of elements. The script it names is written below as an empty file.
        repository.Write("Pattern Repository/GoF/Probe.PAT",
            R"(<?xml version="1.0" encoding="UTF-8"?>
<PATTERN help="Probe.html" script="Probe.js">
  <DESCRIPTION>A probe.</DESCRIPTION>
  <PARAMETERS>
    <PARAMETER id="count" caption="Count" type="Integer"><DEFAULTVALUE>1</DEFAULTVALUE></PARAMETER>
    <PARAMETER id="flag" caption="Flag" type="Boolean"><DEFAULTVALUE>true</DEFAULTVALUE></PARAMETER>
    <PARAMETER id="target" caption="Target" type="Element" elementKind="Class"><DEFAULTVALUE>Target</DEFAULTVALUE></PARAMETER>
    <PARAMETER id="others" caption="Others" type="ElementList" elementKind="Class"><DEFAULTVALUE></DEFAULTVALUE></PARAMETER>
  </PARAMETERS>
</PATTERN>)");
        repository.Write("Pattern Repository/GoF/Probe.js", "");
        sorvik::TSorvikForm form;
        form.App = App;
        form.LibraryFolder = repository.Path();
        form.SetMessageBoxes(&Boxes);
        // Answers that the document was opened without opening anything, so the test starts no
        // outside program. This and the library folder are set before Prepare.
        form.OpenDocument = [](const std::filesystem::path&) { return true; };
        form.Prepare();
        Check("Pattern wizard", form, [&form](int page) {
            if (page != 0)
                return;
            QTreeWidget* tree = form.GetPatternTree();
            // The pattern lies below a folder's item, so the search has to be recursive. The match
            // is on the exact text.
            const auto found
                = tree->findItems(QStringLiteral("Probe"), Qt::MatchExactly | Qt::MatchRecursive);
            // Taking the first of an empty list is not allowed. The assertion leaves only this
            // step function, and the wizard's Next is still pressed afterwards.
            ASSERT_FALSE(found.isEmpty());
            tree->setCurrentItem(found.first());
        });
    }
    {
        sorvik::TPatternParamColEditFrm form;
        form.App = App;
        form.ParamCaption = "Others";
        Check("Pattern element list", form);
    }
}

} // namespace
