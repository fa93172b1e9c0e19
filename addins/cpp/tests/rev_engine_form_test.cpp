#include "addins/cpp/messages/kestrum_messages.h"
#include "addins/cpp/tests/kestrum_host_fixture.h"
#include "addins/cpp/wizards/rev_engine_form.h"

#include "addins/kit/forms/report_list.h"
#include "addins/kit/testing/event_pass_counter.h"
#include "addins/kit/testing/wizard_clicks.h"
#include "automation/generated/client/project_manager.h"
#include "automation/generated/client/uml_class.h"
#include "automation/generated/client/uml_model_element.h"
#include "platform/testing/temp_dir.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <chrono>
#include <filesystem>
#include <map>

namespace {

namespace MC = MORVANE::Client;
using kit::TRowState;
using kit::TWizardButton;

QString U(const char* text)
{
    return QString::fromUtf8(text);
}

// The C++ reverse-engineering wizard walked through as a user does, offscreen: clicks on the
// real buttons, the tree and the check boxes; the driver runs on the program without its
// window; the boxes are answered by the test.
class RevEngineFormTest : public KestrumHostTest {
protected:
    void SetUp() override
    {
        KestrumHostTest::SetUp();
        InstallProfiles(true);
        Target = Factory.CreatePackage(Project);
        Target.SetName("Target");
        Sources.Write(
            "shapes.h", "namespace geo { class Shape { public: virtual double area() const = 0; }; }\n");
        Sources.Write("sub/circle.HPP", "namespace geo { class Circle : public Shape { double r; }; }\n");
        Sources.Write("sub/circle.cpp", "double geo::Circle::area() const { return 0; }\n");
        Sources.Write("sub/deeper/bad.hxx", "class Broken { int x;\n");
    }
    void TearDown() override
    {
        Form.reset();
        Target = {};
        KestrumHostTest::TearDown();
    }

    kestrum::TRevEngineForm& NewForm()
    {
        Form = std::make_unique<kestrum::TRevEngineForm>();
        Form->SetApplication(App);
        Form->SetMessageBoxes(&Boxes);
        Form->SetOptionSource({ [this](std::string_view key) {
                                   Read.emplace_back(key);
                                   return Flags.find(std::string(key))->second;
                               },
            nullptr,
            [this](std::string_view key) {
                Read.emplace_back(key);
                return std::string("Overview of %s");
            } });
        // This program has no working area: overview diagrams are made but not opened.
        Form->GetEngine().OpenDiagram = [](const MC::UMLClassDiagram&) {};
        Form->Prepare();
        Form->show();
        QApplication::setActiveWindow(Form.get());
        return *Form;
    }

    static void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5)); }
    // A push button where a person presses it: in its middle.
    static void Press(QPushButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    // Clicks on a tree row (its text in the first column).
    static void ClickRow(QTreeWidget* tree, const QString& text)
    {
        const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        tree->scrollToItem(found.front());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.front()).center());
    }

    // The files of the source folder chosen with the folder tree and "모두 추가(&L)".
    void AddAllSources(kestrum::TRevEngineForm& form)
    {
        form.SelectFolder(QString::fromStdString(Sources.Path().string()));
        form.GetFolderTree()->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(form.GetAddAllButton()->isEnabled());
        Click(form.GetAddAllButton());
    }

    std::unique_ptr<kestrum::TRevEngineForm> Form;
    TFakeMessageBoxes Boxes;
    TempDir Sources;
    MC::UMLPackage Target;
    std::map<std::string, bool> Flags { { "CREATE_PUBLIC_MEMBER", true }, { "CREATE_PROTECTED_MEMBER", true },
        { "CREATE_PRIVATE_MEMBER", true }, { "OMIT_INITIAL_VALUE", false }, { "FIELD_AS_ASSOC", false },
        { "CREATE_OVERVIEW", false }, { "SUPRESS_ATTR", false }, { "SUPRESS_OPER", false },
        { "HIDE_OPER_SIGNATURE", false }, { "INHERITANCE_ONLY", false } };
    std::vector<std::string> Read;
};

TEST_F(RevEngineFormTest, AUserReverseEngineersAFolderIntoAPackage)
{
    kestrum::TRevEngineForm& form = NewForm();
    EXPECT_EQ(form.windowTitle(), U("C++ 역공학"));
    EXPECT_EQ(Read.size(), 11u);
    EXPECT_FALSE(form.IsButtonEnabled(TWizardButton::Next));

    AddAllSources(form);
    // Headers only, each folder's before its sub-folders'.
    ASSERT_EQ(form.GetSourceFiles().size(), 3u);
    EXPECT_TRUE(form.GetSourceFiles()[1].ends_with("circle.HPP"));
    Click(form.GetAddAllButton());
    EXPECT_EQ(form.GetSourceFiles().size(), 3u);
    ASSERT_TRUE(form.IsButtonEnabled(TWizardButton::Next));
    Click(form.GetButton(TWizardButton::Next));

    // The project itself is no target; a package is.
    ASSERT_EQ(form.GetActivePageIndex(), 1);
    QTreeWidget* packages = form.GetPackageFrame()->GetSelectTree();
    ASSERT_EQ(packages->topLevelItemCount(), 1);
    ClickRow(packages, packages->topLevelItem(0)->text(0));
    EXPECT_FALSE(form.IsButtonEnabled(TWizardButton::Next));
    ClickRow(packages, QStringLiteral("Target"));
    ASSERT_TRUE(form.IsButtonEnabled(TWizardButton::Next));
    Click(form.GetButton(TWizardButton::Next));

    // The overview's settings follow its check box.
    ASSERT_EQ(form.GetActivePageIndex(), 2);
    EXPECT_TRUE(form.GetAttributeRadioButton()->isChecked());
    EXPECT_FALSE(form.GetDiagramNameEdit()->isEnabled());
    EXPECT_FALSE(form.GetInheritanceOnlyCheckBox()->isEnabled());
    Click(form.GetOverviewCheckBox());
    EXPECT_TRUE(form.GetDiagramNameEdit()->isEnabled());
    EXPECT_TRUE(form.GetSuppressAttributesCheckBox()->isEnabled());
    EXPECT_EQ(form.GetDiagramNameEdit()->text(), QStringLiteral("Overview of %s"));
    Click(form.GetAssociationRadioButton());

    // The run happens as the last page shows; long texts on the page do not widen the wizard.
    const int width = form.width();
    Click(form.GetButton(TWizardButton::Next));
    ASSERT_EQ(form.GetActivePageIndex(), 3);
    EXPECT_FALSE(form.IsRunning());
    kit::TReportList* report = form.GetReportList();
    ASSERT_EQ(report->RowCount(), 3);
    EXPECT_EQ(report->GetRowState(0), TRowState::Done);
    EXPECT_EQ(report->GetCell(0, 2), U("분석 완료"));
    EXPECT_EQ(report->GetRowState(2), TRowState::Failed);
    EXPECT_EQ(report->GetCell(2, 2), U("분석 실패"));
    EXPECT_EQ(form.GetMessageLabel()->text(), U("C++ 역공학을 완료하였습니다."));
    EXPECT_EQ(form.GetMessageSubLabel()->text(), U("작업 중 발생한 이벤트는 정보창을 참조하십시오."));
    EXPECT_EQ(form.GetFileNumInfoLabel()->text(), QStringLiteral("( 3 / 3 )"));
    EXPECT_EQ(form.GetProgressBar()->value(), form.GetProgressBar()->maximum());
    EXPECT_EQ(form.GetButton(TWizardButton::Finish)->text(), U("마침(&F)"));
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    // bad.hxx did not read: the box says so.
    EXPECT_EQ(Boxes.Shown[0],
        std::make_pair(kit::TMessageKind::Warning,
            std::string("C++ 역공학을 완료하였지만 소스 파일 1개는 분석하지 못했습니다.\r\n(실패한 이유는 "
                        "정보창을 참조하십시오.)")));

    // The model, the log and the diagram.
    const MC::Model circle = Target.FindByRelativePathname("geo::Circle");
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle.As<MC::UMLClass>().GetGeneralizationCount(), 1);
    EXPECT_EQ(LogLinesWith("C++ 역공학을 시작합니다. (3 파일)").size(), 1u);
    EXPECT_EQ(LogLinesWith("C++ 역공학을 완료하였습니다.").size(), 1u);
    const std::vector<std::string> errors = LogLinesWith("구문 오류 ( ");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bad.hxx"), std::string::npos);
    EXPECT_NE(errors[0].find("행"), std::string::npos);
    EXPECT_EQ(Target.FindByName("geo").As<MC::UMLNamespace>().GetOwnedDiagramCount(), 1);

    form.SetSubMessage(std::string(400, 'x'));
    QApplication::processEvents();
    EXPECT_EQ(form.width(), width);

    Click(form.GetButton(TWizardButton::Finish));
    EXPECT_FALSE(form.isVisible());
}

TEST_F(RevEngineFormTest, StoppingAsksAndOnlyYesCancelsTheRun)
{
    for (int i = 0; i < 10; ++i)
        Sources.Write("many/f" + std::to_string(i) + ".h", "class C" + std::to_string(i) + " { int a; };\n");
    kestrum::TRevEngineForm& form = NewForm();
    form.SelectFolder(QString::fromStdString((Sources.Path() / "many").string()));
    form.GetFolderTree()->setFocus();
    QApplication::processEvents();
    Click(form.GetAddAllButton());
    ASSERT_EQ(form.GetSourceFiles().size(), 10u);
    Click(form.GetButton(TWizardButton::Next));
    ClickRow(form.GetPackageFrame()->GetSelectTree(), QStringLiteral("Target"));
    Click(form.GetButton(TWizardButton::Next));
    // Every report shown and every chance to click taken, as on a machine slow enough that
    // each file takes longer than the page's refresh interval.
    form.GetRefreshPacer().SetInterval({});

    // While the files are read the page keeps serving clicks: the stop button is pressed on
    // the third file (answered No) and on the fifth (answered Yes).
    Boxes.Answers = { false, true };
    QStringList stoppedAt;
    QTimer stopper;
    stopper.setInterval(0);
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        const QString at = form.GetFileNumInfoLabel()->text();
        if ((at == QStringLiteral("( 3 / 10 )") || at == QStringLiteral("( 5 / 10 )"))
            && !stoppedAt.contains(at) && form.IsRunning()) {
            stoppedAt.push_back(at);
            EXPECT_EQ(form.GetButton(TWizardButton::Finish)->text(), U("중지 (&S)"));
            Press(form.GetButton(TWizardButton::Finish));
        }
    });
    stopper.start();
    Click(form.GetButton(TWizardButton::Next));
    stopper.stop();

    EXPECT_EQ(stoppedAt.size(), 2u);
    kit::TReportList* report = form.GetReportList();
    ASSERT_EQ(report->RowCount(), 10);
    EXPECT_EQ(report->GetRowState(3), TRowState::Done);
    EXPECT_EQ(report->GetRowState(5), TRowState::Waiting);
    EXPECT_EQ(form.GetMessageLabel()->text(), U("C++ 역공학이 취소되었습니다."));
    ASSERT_EQ(Boxes.Shown.size(), 3u);
    EXPECT_EQ(Boxes.Shown[2].second,
        "C++ 역공학이 사용자에 의해 취소되었습니다.\r\n(이미 생성된 요소는 삭제되지 않습니다)");
    EXPECT_EQ(Target.GetOwnedElementCount(), 0);
    EXPECT_EQ(form.GetButton(TWizardButton::Finish)->text(), U("마침(&F)"));
    // The wizard stays open until Finish.
    EXPECT_TRUE(form.isVisible());
}

// A run of many elements repaints its page and serves its events a few times, not at each
// element; what it ends with is complete.
TEST_F(RevEngineFormTest, ARunOfManyElementsShowsItsPageRarelyAndEndsComplete)
{
    constexpr int kFiles = 12;
    for (int f = 0; f < kFiles; ++f) {
        std::string text = "namespace big {\n";
        for (int c = 0; c < 8; ++c) {
            const std::string name = "C" + std::to_string(f) + "_" + std::to_string(c);
            text += "class " + name + " {\npublic:\n    int a;\n    double b;\n    " + name
                + "* next;\n    void f(int x);\n    int g() const;\n};\n";
        }
        Sources.Write("big/f" + std::to_string(f) + ".h", text + "}\n");
    }
    kestrum::TRevEngineForm& form = NewForm();
    form.SelectFolder(QString::fromStdString((Sources.Path() / "big").string()));
    form.GetFolderTree()->setFocus();
    QApplication::processEvents();
    Click(form.GetAddAllButton());
    ASSERT_EQ(form.GetSourceFiles().size(), static_cast<size_t>(kFiles));
    Click(form.GetButton(TWizardButton::Next));
    ClickRow(form.GetPackageFrame()->GetSelectTree(), QStringLiteral("Target"));
    Click(form.GetButton(TWizardButton::Next));
    // A pacer that is not due again within the test: the page shows at the run's phases only.
    form.GetRefreshPacer().SetInterval(std::chrono::hours(1));
    int elements = 0;
    const auto shown = form.GetEngine().OnElementCreated;
    form.GetEngine().OnElementCreated = [&](kestrum::PRevEngine& engine, const MC::ExtensibleModel& element) {
        ++elements;
        shown(engine, element);
    };
    int barChanges = 0;
    QObject::connect(form.GetProgressBar(), &QProgressBar::valueChanged, [&] { ++barChanges; });
    int insertions = 0;
    QObject::connect(form.GetReportList()->model(), &QAbstractItemModel::rowsInserted, [&] { ++insertions; });
    TEventPassCounter passes;
    Click(form.GetButton(TWizardButton::Next)); // runs

    ASSERT_GT(elements, kFiles * 8 * 5);
    // The file rows join the list in one insertion each time it is made (the page's rows,
    // then the driver's), not one per row.
    EXPECT_EQ(insertions, 2);
    EXPECT_LT(barChanges, 20);
    EXPECT_LT(passes.Count, 20);
    kit::TReportList* report = form.GetReportList();
    ASSERT_EQ(report->RowCount(), kFiles);
    for (int row = 0; row < kFiles; ++row)
        EXPECT_EQ(report->GetRowState(row), TRowState::Done) << row;
    EXPECT_EQ(form.GetFileNumInfoLabel()->text(), QStringLiteral("( 12 / 12 )"));
    EXPECT_EQ(form.GetProgressBar()->value(), form.GetProgressBar()->maximum());
    EXPECT_EQ(form.GetMessageLabel()->text(), U("C++ 역공학을 완료하였습니다."));
    EXPECT_EQ(LogLinesWith("C++ 역공학을 완료하였습니다.").size(), 1u);
    EXPECT_TRUE(Target.FindByRelativePathname("big::C11_7"));
}

// A script may close the project, or open another, while the wizard waits on a page: the run
// then reads no file, makes nothing and says why.
TEST_F(RevEngineFormTest, ARunWhoseProjectWentAwayFailsAndMakesNothing)
{
    kestrum::TRevEngineForm& form = NewForm();
    AddAllSources(form);
    Click(form.GetButton(TWizardButton::Next));
    ClickRow(form.GetPackageFrame()->GetSelectTree(), QStringLiteral("Target"));
    Click(form.GetButton(TWizardButton::Next));
    App.GetProjectManager().CloseProject();
    App.GetProjectManager().NewProject();
    const int elements = App.GetProject().GetOwnedElementCount();
    Click(form.GetButton(TWizardButton::Next));

    ASSERT_EQ(form.GetActivePageIndex(), 3);
    const std::string why = kestrum::Msg(kestrum::TKestrumMessage::ERR_PROJECT_GONE);
    EXPECT_EQ(Boxes.Shown,
        (std::vector<std::pair<kit::TMessageKind, std::string>> { { kit::TMessageKind::Error,
            "역공학을 하는 도중에 오류가 발생하였습니다.\r\n오류 내용 : " + why } }));
    EXPECT_EQ(form.GetMessageLabel()->text(), U("C++ 역공학이 오류로 중단되었습니다."));
    for (int row = 0; row < form.GetReportList()->RowCount(); ++row)
        EXPECT_EQ(form.GetReportList()->GetRowState(row), TRowState::Waiting) << row;
    EXPECT_EQ(LogLinesWith(why).size(), 1u);
    EXPECT_TRUE(LogLinesWith("C++ 역공학을 완료하였습니다.").empty());
    EXPECT_EQ(App.GetProject().GetOwnedElementCount(), elements);
}

// One large header: while it is read the page keeps serving its events, and Stop, pressed
// then, ends the reading of that file and the run.
TEST_F(RevEngineFormTest, TheReadingOfOneLargeFileServesThePageAndTakesStop)
{
    std::string big = "namespace big {\nclass Table {\npublic:\n";
    for (int i = 0; big.size() < (1u << 20); ++i)
        big += "    /// Field " + std::to_string(i) + ".\n    int f" + std::to_string(i) + " = "
            + std::to_string(i) + ";\n";
    Sources.Write("big/big.h", big + "};\n}\n");
    kestrum::TRevEngineForm& form = NewForm();
    form.SelectFolder(QString::fromStdString((Sources.Path() / "big").string()));
    form.GetFolderTree()->setFocus();
    QApplication::processEvents();
    Click(form.GetAddAllButton());
    ASSERT_EQ(form.GetSourceFiles().size(), 1u);
    Click(form.GetButton(TWizardButton::Next));
    ClickRow(form.GetPackageFrame()->GetSelectTree(), QStringLiteral("Target"));
    Click(form.GetButton(TWizardButton::Next));
    // Every chance to serve the page taken, as on a machine slow enough.
    form.GetRefreshPacer().SetInterval({});

    // The passes of the event loop while the file's row says it is read; Stop is pressed on
    // the third (the first comes as the file is taken up, before its reading starts).
    int reading = 0;
    Boxes.Answers = { true };
    const TEventPassCounter passes([&] {
        if (!form.IsRunning() || form.GetReportList()->GetRowState(0) != TRowState::Working)
            return;
        if (++reading == 3)
            Press(form.GetButton(TWizardButton::Finish));
    });
    Click(form.GetButton(TWizardButton::Next));

    EXPECT_GE(reading, 3);
    // The file whose reading was stopped stays unread, and the bar, neither busy nor full, says
    // nothing was done.
    EXPECT_EQ(form.GetReportList()->GetRowState(0), TRowState::Waiting);
    EXPECT_EQ(form.GetReportList()->GetCell(0, 2), U("분석 중지"));
    EXPECT_GT(form.GetProgressBar()->maximum(), 0);
    EXPECT_EQ(form.GetProgressBar()->value(), 0);
    EXPECT_EQ(form.GetMessageLabel()->text(), U("C++ 역공학이 취소되었습니다."));
    EXPECT_EQ(Target.GetOwnedElementCount(), 0);
}

// A script may close the project while the page serves its events during the run, as the files
// are read or as the model is made: the run fails with the reason and never says it completed.
TEST_F(RevEngineFormTest, AProjectClosedDuringTheRunFailsIt)
{
    for (const bool reading : { true, false }) {
        SCOPED_TRACE(reading ? "while the files are read" : "while the model is made");
        Boxes.Shown.clear();
        kestrum::TRevEngineForm& form = NewForm();
        AddAllSources(form);
        Click(form.GetButton(TWizardButton::Next));
        ClickRow(form.GetPackageFrame()->GetSelectTree(), QStringLiteral("Target"));
        Click(form.GetButton(TWizardButton::Next));
        kestrum::PRevEngine& engine = form.GetEngine();
        bool closed = false;
        const auto close = [&] {
            if (!closed)
                App.GetProjectManager().CloseProject();
            closed = true;
        };
        if (reading) {
            const auto analysed = engine.OnFileAnalyzed;
            engine.OnFileAnalyzed
                = [&, analysed](kestrum::PRevEngine& sender, int index, int count, const std::string& file) {
                      analysed(sender, index, count, file);
                      close();
                  };
        } else {
            const auto created = engine.OnElementCreated;
            engine.OnElementCreated
                = [&, created](kestrum::PRevEngine& sender, const MC::ExtensibleModel& element) {
                      created(sender, element);
                      close();
                  };
        }
        const size_t completed = LogLinesWith("C++ 역공학을 완료하였습니다.").size();
        Press(form.GetButton(TWizardButton::Next));

        ASSERT_TRUE(closed);
        ASSERT_EQ(form.GetActivePageIndex(), 3);
        const std::string why = kestrum::Msg(kestrum::TKestrumMessage::ERR_PROJECT_GONE);
        EXPECT_EQ(Boxes.Shown,
            (std::vector<std::pair<kit::TMessageKind, std::string>> { { kit::TMessageKind::Error,
                "역공학을 하는 도중에 오류가 발생하였습니다.\r\n오류 내용 : " + why } }));
        EXPECT_EQ(form.GetMessageLabel()->text(), U("C++ 역공학이 오류로 중단되었습니다."));
        // The rows say the run stopped on its error, a file that did not parse that it failed;
        // the bar is neither busy nor full.
        kit::TReportList* rows = form.GetReportList();
        int stopped = 0;
        for (int row = 0; row < rows->RowCount(); ++row) {
            EXPECT_EQ(rows->GetRowState(row), TRowState::Failed) << row;
            const QString text = rows->GetCell(row, 2);
            stopped += text == U("오류로 중단") ? 1 : 0;
            EXPECT_TRUE(text == U("오류로 중단") || text == U("분석 실패")) << text.toStdString();
        }
        EXPECT_GT(stopped, 0);
        EXPECT_GT(form.GetProgressBar()->maximum(), 0);
        EXPECT_LT(form.GetProgressBar()->value(), form.GetProgressBar()->maximum());
        EXPECT_EQ(LogLinesWith("C++ 역공학을 완료하였습니다.").size(), completed);
        EXPECT_FALSE(form.IsRunning());
        Press(form.GetButton(TWizardButton::Finish));
        EXPECT_FALSE(form.isVisible());

        Form.reset();
        App.GetProjectManager().NewProject();
        Project = App.GetProject();
        Target = Factory.CreatePackage(Project);
        Target.SetName("Target");
    }
}

// The page (0 to 2) the wizard waits on when a script closes the project.
class RevEngineFormGoneProjectTest : public RevEngineFormTest, public testing::WithParamInterface<int> { };

// From whatever page the wizard waited on, every way on that needs the model (the package tree
// clicked, Back, Next) says, in the add-in's error box and the log, that the project is gone,
// and nothing escapes a click; no file is read, and Cancel still closes the wizard.
TEST_P(RevEngineFormGoneProjectTest, EveryWayOnSaysSoAndCancelCloses)
{
    kestrum::TRevEngineForm& form = NewForm();
    AddAllSources(form);
    Click(form.GetButton(TWizardButton::Next));
    ClickRow(form.GetPackageFrame()->GetSelectTree(), QStringLiteral("Target"));
    Click(form.GetButton(TWizardButton::Next));
    while (form.GetActivePageIndex() > GetParam())
        Press(form.GetButton(TWizardButton::Back));
    App.GetProjectManager().CloseProject();

    if (GetParam() == 1) {
        QTreeWidget* tree = form.GetPackageFrame()->GetSelectTree();
        QTest::mouseClick(
            tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(0)).center());
    }
    PressBackThenNext(form);

    const std::string why = kestrum::Msg(kestrum::TKestrumMessage::ERR_PROJECT_GONE);
    ExpectEveryBoxIs(Boxes.Shown,
        { kit::TMessageKind::Error, "역공학을 하는 도중에 오류가 발생하였습니다.\r\n오류 내용 : " + why });
    EXPECT_EQ(LogLinesWith(why).size(), Boxes.Shown.size());
    EXPECT_LT(form.GetActivePageIndex(), 3);
    Boxes.Answers = { true };
    EXPECT_TRUE(PressWizardButton(form, TWizardButton::Cancel));
    EXPECT_FALSE(form.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Pages, RevEngineFormGoneProjectTest, testing::Range(0, 3));

} // namespace
