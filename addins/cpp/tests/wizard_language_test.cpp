/*
 * Checks that a translated language file reaches the pages, labels, trees and buttons of both
 * wizards, and that texts it leaves out keep their built-in wording. The fixture writes a copy of
 * the shipped file with two more sections into a temporary folder. Each test then creates a form,
 * gives it the application, localizes it, prepares and shows it, and finally reads the texts back
 * from the widgets.
 */
#include "addins/cpp/messages/kestrum_messages.h"
#include "addins/cpp/tests/kestrum_host_fixture.h"
#include "addins/cpp/wizards/code_gen_form.h"
#include "addins/cpp/wizards/rev_engine_form.h"

#include "addins/kit/forms/add_in_language.h"
#include "platform/files/file_io.h"
#include "platform/testing/temp_dir.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <filesystem>

namespace {

// Both the Korean and the English expectations go through this, so that they compare as QString
// with what the widgets hold.
QString Utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// The title and subtitle the wizard's header shows.
std::pair<QString, QString> Header(const kit::TKitWizard& wizard)
{
    // Only direct children count, which keeps labels nested deeper out of the list. The frame must
    // exist and hold the title label first and the subtitle label second.
    const QList<QLabel*> labels = wizard.findChild<QFrame*>(QStringLiteral("Header"))
                                      ->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    return { labels.at(0)->text(), labels.at(1)->text() };
}

// A translator's copy of the shipped language file, with sections for the two wizards.
class WizardLanguageTest : public KestrumHostTest {
protected:
    void SetUp() override
    {
        KestrumHostTest::SetUp();
        const std::filesystem::path shipped = std::filesystem::path(MORVANE_SOURCE_DIR) / "addins" / "cpp"
            / "data" / kestrum::KestrumLanguageFileName;
        // The sections are appended, so the shipped entries stay in place. Each section names a
        // form and each key a component and its property. Some pages get only a title or only a
        // subtitle on purpose, which lets the tests see translated and built-in texts side by
        // side.
        Folder.Write(kestrum::KestrumLanguageFileName,
            ReadFileBytes(shipped)
                + "[CodeGenForm]\r\n"
                  "SelectRootElemPage.Header.Title.Text=Base package\r\n"
                  "SelectRootElemPage.Header.SubTitle.Text=The package the code starts from.\r\n"
                  "SelectRootElemPage.Hint=Pick one package\r\n"
                  "SelectElemPage.Header.Title.Text=Elements\r\n"
                  "ExecuteActionPage.Header.SubTitle.Text=Writing the code.\r\n"
                  "SelectTree.Hint=Tick what to generate\r\n"
                  "SelectRootElemLabel.Caption=&Base package:\r\n"
                  "ButtonNext.Caption=&Next >\r\n"
                  "[RevEngineForm]\r\n"
                  "SourceFileSelectionPage.Header.Title.Text=Source files\r\n"
                  "PackageSelectionPage.Header.SubTitle.Text=The package that receives the result.\r\n"
                  "SelectTree.Hint=The project's packages\r\n"
                  "SelectTreeLabel.Caption=&Project:\r\n");
    }

    // Reads from the temporary folder, so the form gets the extended copy and not the shipped
    // file.
    void Localize(QObject* form) const
    {
        kit::TAddInLanguage(TNLSDeliverable::Kestrum, kestrum::KestrumLanguageFileName, Folder.Path())
            .Localize(form);
    }

    TempDir Folder;
};

TEST_F(WizardLanguageTest, TheCodeGenerationWizardsPagesAndTreesTakeTheirTextsFromTheFile)
{
    kestrum::TCodeGenForm form;
    form.SetApplication(App);
    Localize(&form);
    form.Prepare();
    form.show();
    // The header shows the texts of the current page, which is the first one right after the form
    // is shown.
    EXPECT_EQ(Header(form), std::make_pair(Utf8("Base package"), Utf8("The package the code starts from.")));
    EXPECT_EQ(form.GetPageAt(0)->toolTip(), Utf8("Pick one package"));
    // The file has a single SelectTree.Hint entry for this form, and it must reach the tree in the
    // root frame as well as the one in the element frame.
    EXPECT_EQ(form.GetRootFrame()->GetSelectTree()->toolTip(), Utf8("Tick what to generate"));
    EXPECT_EQ(form.GetElementFrame()->GetSelectTree()->toolTip(), Utf8("Tick what to generate"));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("SelectRootElemLabel"))->text(), Utf8("&Base package:"));
    // No entry names SelectElemLabel, so its Korean caption has to survive.
    EXPECT_EQ(
        form.findChild<QLabel*>(QStringLiteral("SelectElemLabel"))->text(), Utf8("코드 생성 요소(&E):"));
    EXPECT_EQ(form.GetButton(kit::TWizardButton::Next)->text(), Utf8("&Next >"));
    // What the file does not name keeps its built-in text.
    EXPECT_EQ(form.GetPageAt(1)->GetTitle(), Utf8("Elements"));
    EXPECT_EQ(form.GetPageAt(1)->GetSubtitle(), Utf8("C++ 코드로 생성할 요소들을 선택합니다."));
    // For this page the file gives a subtitle only, so the title stays Korean.
    EXPECT_EQ(form.GetPageAt(4)->GetTitle(), Utf8("코드 생성"));
    EXPECT_EQ(form.GetPageAt(4)->GetSubtitle(), Utf8("Writing the code."));
}

TEST_F(WizardLanguageTest, TheReverseEngineeringWizardsPagesAndTreeTakeTheirTextsFromTheFile)
{
    kestrum::TRevEngineForm form;
    form.SetApplication(App);
    Localize(&form);
    form.Prepare();
    form.show();
    // The first page is the reverse case of the second: here the file gives the title and the
    // subtitle stays built in, there the subtitle is translated and the title is kept.
    EXPECT_EQ(
        Header(form), std::make_pair(Utf8("Source files"), Utf8("역공학을 위한 소스 코드들을 선택합니다.")));
    EXPECT_EQ(form.GetPageAt(1)->GetTitle(), Utf8("결과 포함 패키지 선택"));
    EXPECT_EQ(form.GetPageAt(1)->GetSubtitle(), Utf8("The package that receives the result."));
    EXPECT_EQ(form.GetPackageFrame()->GetSelectTree()->toolTip(), Utf8("The project's packages"));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("SelectTreeLabel"))->text(), Utf8("&Project:"));
}

} // namespace
