// The box that ends a code-engineering run in which some rows failed, in every wizard that ends
// with one: clicked through as a person does, the box itself (Qt's, not a double) read while it
// stands over the page.
//
// With MORVANE_SCREENSHOTS naming a folder, the page and the box are saved there.
#include "addins/cpp/messages/kestrum_messages.h"
#include "addins/cpp/wizards/code_gen_form.h"
#include "addins/cpp/wizards/rev_engine_form.h"
#include "addins/csharp/messages/dellaq_messages.h"
#include "addins/csharp/wizards/code_gen_form.h"
#include "addins/csharp/wizards/rev_engine_form.h"
#include "addins/java/messages/wendrel_messages.h"
#include "addins/java/wizards/code_gen_wizard_form.h"
#include "addins/java/wizards/rev_eng_wizard_form.h"
#include "addins/kit/forms/report_list.h"
#include "addins/kit/testing/wizard_clicks.h"
#include "automation/generated/client/extension_manager.h"
#include "automation/generated/client/uml_class.h"
#include "automation/generated/client/uml_factory.h"
#include "automation/generated/client/uml_model.h"
#include "automation/generated/client/uml_package.h"
#include "automation/generated/client/uml_project.h"
#include "automation/testing/automation_test_host.h"
#include "platform/files/file_io.h"
#include "platform/rtl/format.h"
#include "platform/testing/temp_dir.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace MC = MORVANE::Client;
using kit::TWizardButton;

// Rows of a run: more than the report list shows at once, the second of them refused.
constexpr int kEndBoxRows = 30;
constexpr int kEndBoxFailedRow = 1;

// "C07": names in the order of their numbers.
std::string Numbered(const char* prefix, int number)
{
    return prefix + std::string(number < 10 ? "0" : "") + std::to_string(number);
}

// What the box showed and what the page showed under it.
struct TEndBoxSeen {
    int Boxes = 0;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    std::string Text;
    int FailedRows = 0;
    int CurrentRow = -1;
    bool FirstFailedInView = false;
};

// Answers every message box of the application once it shows, after reading it and the wizard's
// report list under it.
class TEndBoxReader : public QObject {
public:
    TEndBoxReader(kit::TKitWizard& wizard, kit::TReportList& rows, QString screenshots, std::string name)
        : FWizard(wizard)
        , FRows(rows)
        , FScreenshots(std::move(screenshots))
        , FName(std::move(name))
    {
        FTimer.setInterval(10);
        connect(&FTimer, &QTimer::timeout, this, [this] { Poll(); });
        FTimer.start();
    }
    // Before the wizard ends.
    void Stop() { FTimer.stop(); }
    TEndBoxSeen Seen;

private:
    void Poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        ++Seen.Boxes;
        Seen.Icon = box->icon();
        Seen.Text = box->text().toStdString();
        Seen.FailedRows = FRows.CountRowsIn(kit::TRowState::Failed);
        Seen.CurrentRow = FRows.CurrentRow();
        const int first = FRows.FirstRowIn(kit::TRowState::Failed);
        if (first >= 0) {
            const QModelIndex index = FRows.model()->index(first, 0);
            Seen.FirstFailedInView = FRows.viewport()->rect().contains(FRows.visualRect(index));
        }
        if (!FScreenshots.isEmpty()) {
            FWizard.grab().save(FScreenshots + "/" + QString::fromStdString(FName) + "_page.png");
            box->grab().save(FScreenshots + "/" + QString::fromStdString(FName) + "_box.png");
        }
        box->accept();
    }

    kit::TKitWizard& FWizard;
    kit::TReportList& FRows;
    QString FScreenshots;
    std::string FName;
    QTimer FTimer;
};

// The cases run as the fixture's members: public.
class RunEndBoxTest : public testing::Test {
public:
    void SetUp() override
    {
        Host = std::make_unique<TAutomationTestHost>();
        // The shipped profiles, as installed: the Java reverse engineering asks for its own.
        const std::filesystem::path profiles
            = std::filesystem::path(MORVANE_SOURCE_DIR) / "data" / "profiles";
        const std::filesystem::path dropIns = Host->GetRegistryDir() / "machine.d";
        std::filesystem::create_directories(dropIns);
        for (const char* name : { "UMLStandard", "Cpp", "CSharp", "Java" })
            WriteFileAtomic(dropIns / (std::string("profile-") + name + ".reg"),
                std::string("MORVANE REGISTRY 1\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE "
                            "SOFTWARE\\MORVANE\\Profiles\\")
                    + name + "]\n\"Path\"=\"" + profiles.string() + "\"\n\"FileName\"=\"" + name
                    + ".xml\"\n");
        Host->LoadProfiles();
        App = MC::MorvaneApplication::Adopt(Host->NewApplication().Detach());
        Factory = App.GetUMLFactory();
        Model = Factory.CreateModel(App.GetProject());
        Model.SetName("Model");
        Package = Factory.CreatePackage(Model);
        Package.SetName("shop");
        for (const char* profile : { "Cpp", "CSharp", "Java" })
            if (App.GetExtensionManager().FindAvailableProfile(profile))
                App.GetExtensionManager().IncludeProfile(profile);
        if (const char* folder = std::getenv("MORVANE_SCREENSHOTS"))
            Screenshots = folder;
    }
    void TearDown() override
    {
        Package = {};
        Model = {};
        Factory = {};
        App = {};
        Host.reset();
    }

    // Classes C00, C01, ... in the package; the refused one's name is no identifier of any of
    // the languages.
    void MakeClasses()
    {
        for (int i = 0; i < kEndBoxRows; ++i)
            Factory.CreateClass(Package).SetName(i == kEndBoxFailedRow ? "C01 bad" : Numbered("C", i));
    }

    // Base package, every element, the test's folder, the options, and the run; the wizard has
    // its application.
    void RunCodeGen(kit::TCodeGenWizard& wizard)
    {
        MakeClasses();
        wizard.Prepare();
        wizard.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
        wizard.GetRootFrame()->SelectElement(Package);
        ASSERT_TRUE(PressWizardButton(wizard, TWizardButton::Next));
        ASSERT_TRUE(PressWizardButton(wizard, TWizardButton::Next));
        wizard.SelectTargetFolder(QString::fromStdString(Output.Path().string()));
        ASSERT_TRUE(PressWizardButton(wizard, TWizardButton::Next));
        ASSERT_TRUE(PressWizardButton(wizard, TWizardButton::Next));
        EXPECT_EQ(wizard.GetActivePageIndex(), 4);
    }

    // Source files F00, F01, ... of which the second does not read; into the package; the wizard
    // has its application.
    void RunReverse(kit::TRevEngineWizard& wizard, const std::string& extension, const std::string& good,
        const std::string& broken)
    {
        wizard.Prepare();
        wizard.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
        for (int i = 0; i < kEndBoxRows; ++i)
            wizard.AddSourceFile(
                Sources
                    .Write(Numbered("F", i) + extension, i == kEndBoxFailedRow ? broken : Format(good, { i }))
                    .string());
        ASSERT_TRUE(PressWizardButton(wizard, TWizardButton::Next));
        wizard.GetPackageFrame()->SelectElement(Package);
        ASSERT_TRUE(PressWizardButton(wizard, TWizardButton::Next));
        ASSERT_TRUE(PressWizardButton(wizard, TWizardButton::Next));
        EXPECT_EQ(wizard.GetActivePageIndex(), 3);
    }

    std::unique_ptr<TEndBoxReader> Read(kit::TKitWizard& wizard, kit::TReportList& rows) const
    {
        return std::make_unique<TEndBoxReader>(wizard, rows, Screenshots, Name);
    }

    std::unique_ptr<TAutomationTestHost> Host;
    MC::MorvaneApplication App;
    MC::UMLFactory Factory;
    MC::UMLModel Model;
    MC::UMLPackage Package;
    TempDir Output;
    TempDir Sources;
    QString Screenshots;
    std::string Name;
};

TEST_F(RunEndBoxTest, ARunWithAFailedRowEndsWithAWarningThatCountsThemAndShowsTheFirst)
{
    // Each case runs its wizard to the end, its box read by `reader`.
    using TRun = std::function<void(RunEndBoxTest&, std::unique_ptr<TEndBoxReader> & reader)>;
    struct TCase {
        const char* Name;
        TRun Run;
        std::string Expected;
    };
    const auto codeGen = []<class TWizard>(TWizard*) -> TRun {
        return [](RunEndBoxTest& test, std::unique_ptr<TEndBoxReader>& reader) {
            TWizard wizard;
            // The Java wizards make their engines on it: through the wizard's own type.
            wizard.SetApplication(test.App);
            reader = test.Read(wizard, *wizard.GetReportList());
            test.RunCodeGen(wizard);
            reader->Stop();
        };
    };
    const auto reverse
        = []<class TWizard>(TWizard*, std::string extension, std::string good, std::string broken) -> TRun {
        return [=](RunEndBoxTest& test, std::unique_ptr<TEndBoxReader>& reader) {
            TWizard wizard;
            // The Java wizards make their engines on it: through the wizard's own type.
            wizard.SetApplication(test.App);
            reader = test.Read(wizard, *wizard.GetReportList());
            test.RunReverse(wizard, extension, good, broken);
            reader->Stop();
        };
    };
    const auto box = [](const std::string& text) { return FormatChecked(text, "%d", { 1 }); };
    using KM = kestrum::TKestrumMessage;
    using DM = dellaq::TDellaqMessage;
    using WM = wendrel::TWendrelMessage;
    const std::vector<TCase> cases {
        { "cpp_generation", codeGen(static_cast<kestrum::TCodeGenForm*>(nullptr)),
            box(kestrum::Msg(KM::MSG_DLG_CODE_GEN_FAILED_ROWS)) },
        { "cpp_reverse",
            reverse(static_cast<kestrum::TRevEngineForm*>(nullptr), ".h", "class C%d { int a; };\n",
                "class Broken { int x;\n"),
            box(kestrum::Msg(KM::MSG_DLG_REVERSE_FAILED_ROWS)) },
        { "csharp_generation", codeGen(static_cast<dellaq::TCodeGenForm*>(nullptr)),
            box(dellaq::Msg(DM::MSG_DLG_CODE_GEN_FAILED_ROWS)) },
        { "csharp_reverse",
            reverse(static_cast<dellaq::TRevEngineForm*>(nullptr), ".cs", "class C%d { int a; }\n",
                "class Bad { int x = ; }\n"),
            box(dellaq::Msg(DM::MSG_DLG_REVERSE_FAILED_ROWS)) },
        { "java_generation", codeGen(static_cast<wendrel::TCodeGenWizardForm*>(nullptr)),
            box(wendrel::Msg(WM::MSG_DLG_CODE_GEN_FAILED_ROWS)) },
        { "java_reverse",
            reverse(static_cast<wendrel::TRevEngWizardForm*>(nullptr), ".java",
                "package shop; class C%d { int a; }\n", "class Broken {"),
            box(wendrel::Msg(WM::MSG_DLG_REVERSE_FAILED_ROWS)) },
    };
    bool first = true;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        Name = c.Name;
        std::unique_ptr<TEndBoxReader> reader;
        c.Run(*this, reader);
        ASSERT_TRUE(reader);
        const TEndBoxSeen& seen = reader->Seen;
        EXPECT_EQ(seen.Boxes, 1);
        EXPECT_EQ(seen.FailedRows, 1);
        EXPECT_EQ(seen.Icon, QMessageBox::Warning);
        EXPECT_EQ(seen.Text, c.Expected);
        EXPECT_EQ(seen.CurrentRow, kEndBoxFailedRow);
        EXPECT_TRUE(seen.FirstFailedInView);
    }
}

} // namespace
