/*
 * Runs the program's dialogs the way the menu does and checks what they leave behind. The fixture
 * hands its own dialogs to the main controller and creates the global verifier. A test queues an
 * answer with WhenShown and then runs a menu item by name; the command blocks in the modal dialog,
 * the answer fills it in and closes it, and only then does control come back to the test. Results
 * are read from two places: the message boxes, taken with TakeMessages, and the information
 * panel's list, read by kind with MessagesOf.
 */
#include "shell/tests/main_controller_fixture.h"

#include "appcore/application/morvane_application.h"
#include "appcore/options/option_depository.h"
#include "appcore/project/framework_manager.h"
#include "appcore/project/project_manager.h"
#include "appcore/verifier/uml_verifier.h"
#include "framework/extensions/extension_manager.h"
#include "framework/extensions/profile.h"
#include "framework/model/document.h"
#include "framework/model/model.h"
#include "nls/messages/message_table.h"
#include "panels/info/information_frame.h"
#include "panels/info/message_list.h"
#include "panels/info/message_panel.h"
#include "panels/selectors/element_selector_form.h"
#include "platform/registry/registry.h"
#include "shell/dialogs/about_form.h"
#include "shell/dialogs/find_form.h"
#include "shell/dialogs/icon_view_buttons.h"
#include "shell/dialogs/import_framework_form.h"
#include "shell/dialogs/model_verifier_form.h"
#include "shell/dialogs/new_project_form.h"
#include "shell/dialogs/profile_manager_form.h"
#include "shell/dialogs/result_messages.h"
#include "shell/dialogs/verification_progress.h"
#include "shell/main/application_events.h"
#include "shell/main/main_controller.h"
#include "shell/main/main_form.h"
#include "umlmodel/generated/uml_package.h"
#include "umlmodel/generated/uml_project.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

// The controller with the program's dialogs and verifier, a project from the default approach.
class ProgramDialogsTest : public MainControllerTest {
protected:
    // The controller gets plain pointers, so the dialogs stay owned by the fixture and must
    // outlive its use of them. The verifier is created here and freed in TearDown, so rules added
    // by one test are gone for the next.
    void AddDialogs(TProgramDialogs& dialogs) override
    {
        CreateGlobalUMLVerifier();
        dialogs.AboutForm = &About;
        dialogs.ProfileManagerForm = &Profiles;
        dialogs.ImportFrameworkForm = &Frameworks;
        dialogs.FindForm = &Find;
        dialogs.ModelVerifierForm = &Verifier;
    }
    void SetUp() override
    {
        MainControllerTest::SetUp();
        // The window's own first activation: a modal dialog closing activates it again later.
        Options->SetShowNewDialog(false);
        Form->show();
        Form->activateWindow();
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on this
        // and on the project checked next.
        ASSERT_TRUE(QTest::qWaitFor([this] { return Main->IsFirstActivationDone(); }));
        ASSERT_NE(App->GetProject(), nullptr);
    }
    void TearDown() override
    {
        MainControllerTest::TearDown();
        // Freed last, so the verifier still exists while the controller fixture is taken down.
        FreeGlobalUMLVerifier();
    }

    // Runs `answer` on the modal dialog the command opens.
    void WhenShown(std::function<void(QWidget& dialog)> answer)
    {
        // A timer of 0 fires when an event loop next runs, which here is the loop of the modal
        // dialog the command opens. So WhenShown comes before the command, and answer must close
        // the dialog or the command does not return. answer is copied into the timer because this
        // function has ended by then; what the tests capture by reference still lives, as they are
        // waiting inside the command.
        QTimer::singleShot(0, [answer] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            answer(*dialog);
        });
    }

    // The texts of the information panel's messages of that kind, in order.
    std::vector<std::string> MessagesOf(int kind) const
    {
        std::vector<std::string> texts;
        const PMessageList& messages = Form->GetInformationFrame()->GetMessagePanel()->GetMessages();
        for (int i = 0; i < messages.GetCount(); ++i) {
            if (messages.GetKindAt(i) == kind) {
                texts.push_back(messages.GetTextAt(i));
            }
        }
        return texts;
    }

    // Creates through the application and not on the model directly, so the creation enters the
    // undo history, which the profile and keyboard tests build on.
    PModel* Named(PModel* owner, const char* kind, const char* name)
    {
        return App->CreateModelWithName(owner, kind, name);
    }

    TAboutForm About;
    TProfileManagerForm Profiles;
    TImportFrameworkForm Frameworks;
    TFindForm Find;
    TModelVerifierForm Verifier;
};

TEST_F(ProgramDialogsTest, MenuItemsOpenTheirDialogs)
{
    struct Case {
        const char* item;
        QWidget* dialog;
    } cases[] = {
        { "EditFind", &Find },
        { "ModelModelVerification", &Verifier },
        { "HelpAbout", &About },
        { "ModelProfiles", &Profiles },
        { "FileImportFramework", &Frameworks },
    };
    for (const Case& c : cases) {
        QWidget* shown = nullptr;
        WhenShown([&](QWidget& dialog) {
            // The address is compared later, as the item must open the very dialog the fixture
            // handed over; reject() then lets the command return.
            shown = &dialog;
            static_cast<QDialog&>(dialog).reject();
        });
        EXPECT_TRUE(Main->RunItemCommand(c.item)) << c.item;
        EXPECT_EQ(shown, c.dialog) << c.item;
    }
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(ProgramDialogsTest, FindCountsTheHitsInNestedPackagesAndTellsTheCount)
{
    PModel* outer = Named(App->GetProject(), "Package", "FindOuter");
    PModel* inner = Named(outer, "Package", "FindInner");
    Named(inner, "Class", "FindOrderLine");
    Named(inner, "Class", "findorder");
    Named(outer, "Interface", "FindOrdering");
    // Deleted, kept only for undo: not part of the model any more.
    App->DeleteModel(Named(inner, "Class", "FindOrderGone"));
    // FindOrder without regard to case matches FindOrderLine, findorder and FindOrdering, so 3;
    // with case findorder drops out, so 2; limited to Class the interface FindOrdering drops out,
    // so 2. The Korean entry is the one that sets no limit on the kind. An empty text finds
    // nothing rather than everything.
    struct Case {
        QString text;
        QString type;
        bool caseSensitive;
        int found;
    } cases[] = {
        { "FindOrder", "모든 요소에서", false, 3 },
        { "FindOrder", "모든 요소에서", true, 2 },
        { "FindOrder", "Class", false, 2 },
        { "FindInner", "Package", true, 1 },
        { "", "모든 요소에서", false, 0 },
    };
    for (const Case& c : cases) {
        WhenShown([&](QWidget&) {
            Find.GetFindComboBox()->setCurrentText(c.text);
            Find.GetElementTypeComboBox()->setCurrentText(c.type);
            Find.GetCaseSensitiveCheckBox()->setChecked(c.caseSensitive);
            Find.GetOKButton()->click();
        });
        Main->RunItemCommand("EditFind");
        EXPECT_EQ(Find.GetFoundCount(), c.found) << c.text.toStdString();
        // Each search replaces the earlier hits.
        EXPECT_EQ(MessagesOf(PMain::FindResultKind).size(), static_cast<size_t>(c.found))
            << c.text.toStdString();
        // The count is told even when it is 0, and TakeMessages empties what it returns, so each
        // pass sees just its own message.
        EXPECT_EQ(TakeMessages(),
            std::vector<std::string> { FormatMessageText(TMessageKey::MSG_ELEMENTS_FOUND, { c.found }) })
            << c.text.toStdString();
    }
    EXPECT_EQ(FoundElementText(*inner), "(UMLPackage) " + inner->GetPathname());
    WhenShown([&](QWidget&) {
        Find.GetFindComboBox()->setCurrentText("FindInner");
        Find.GetOKButton()->click();
    });
    Main->RunItemCommand("EditFind");
    EXPECT_EQ(MessagesOf(PMain::FindResultKind), std::vector<std::string> { FoundElementText(*inner) });
    EXPECT_TRUE(Form->GetInformationVisible());
}

TEST_F(ProgramDialogsTest, VerificationShowsItsProgressAndTellsTheFailures)
{
    PUMLVerifier& verifier = *GlobalUMLVerifier();
    PModel* package = Named(App->GetProject(), "Package", "Checked");
    PModel* badOne = Named(package, "Class", "BadOne");
    Named(package, "Class", "BadTwo");
    Named(package, "Class", "Good");
    // A rule of its own at the end, which only these classes fail.
    PUMLVerifyItem* rule = verifier.AddRule("UMLClass", "no class may be called Bad",
        [](PElement* element) { return dynamic_cast<PModel*>(element)->GetName().rfind("Bad", 0) != 0; });
    // The rule answers true for a pass; rfind("Bad", 0) looks at position 0 alone, so names that
    // begin with Bad fail. This first run straight on the verifier counts the failures of the
    // other rules too, and the run through the dialog must arrive at the same number.
    const int failedBefore = [&] {
        verifier.Verify();
        return verifier.GetFailedCount();
    }();
    // Drops the message of the first run, so that only the dialog's own is compared below.
    TakeMessages();

    QString failedText;
    int progressAfter = -1;
    WhenShown([&](QWidget&) {
        Verifier.GetVerifyButton()->click();
        failedText = Verifier.GetVerificationFailedCountLabel()->text();
        progressAfter = Verifier.GetVerificationProgressBar()->value();
        // Verifying does not close the dialog, unlike OK in the find dialog.
        Verifier.reject();
    });
    Main->RunItemCommand("ModelModelVerification");
    EXPECT_EQ(failedText, QString::fromStdString(VerificationFailedCountText(failedBefore)));
    EXPECT_EQ(progressAfter, 0);
    EXPECT_TRUE(Verifier.GetVerifyingRuleNameLabel()->text().isEmpty());
    EXPECT_EQ(TakeMessages(),
        std::vector<std::string> {
            FormatMessageText(TMessageKey::MSG_VERIFICATION_FAILED, { failedBefore }) });
    EXPECT_GE(failedBefore, 2);
    // One message per failure, those of the own rule last; a second run replaces them.
    const std::vector<std::string> failures = MessagesOf(PMain::VerificationResultKind);
    ASSERT_EQ(failures.size(), static_cast<size_t>(failedBefore));
    // The rule was added last, so its two failures end the list, in the order the classes were
    // made.
    EXPECT_EQ(std::vector<std::string>(failures.end() - 2, failures.end()),
        (std::vector<std::string> {
            "(BadOne) no class may be called Bad", "(BadTwo) no class may be called Bad" }));
    EXPECT_EQ(FailedElementText(*rule, badOne), "(BadOne) no class may be called Bad");
    // Without an element only the rule's text is left, with no parentheses in front.
    EXPECT_EQ(FailedElementText(*rule, nullptr), "no class may be called Bad");
}

// The Verify button clicked where a user clicks it: the bar runs up to the end and goes back to
// its start, and shows no percentage there that would read as if nothing had been checked.
TEST_F(ProgramDialogsTest, AClickedRunLeavesNoPercentageOnTheBar)
{
    Named(App->GetProject(), "Class", "Book");
    QProgressBar* bar = Verifier.GetVerificationProgressBar();
    std::vector<int> values;
    // Context object of the connection: it is destroyed at the end of the test before values,
    // which the lambda writes to, while the bar lives on in the fixture. Qt then drops the
    // connection.
    const QObject listening;
    QObject::connect(
        bar, &QProgressBar::valueChanged, &listening, [&values](int value) { values.push_back(value); });
    bool textShown = true;
    WhenShown([&](QWidget&) {
        QPushButton* verify = Verifier.GetVerifyButton();
        // A press and release at the button's centre, so the click takes the path of mouse events
        // that click() would skip.
        QTest::mouseClick(verify, Qt::LeftButton, {}, verify->rect().center());
        textShown = bar->isTextVisible();
        QTest::keyClick(&Verifier, Qt::Key_Escape);
    });
    Main->RunItemCommand("ModelModelVerification");
    EXPECT_FALSE(Verifier.isVisible());
    // Fatal, since max_element and back() below need at least one value.
    ASSERT_FALSE(values.empty()) << "the click ran the verifier";
    EXPECT_EQ(*std::max_element(values.begin(), values.end()), 100);
    EXPECT_EQ(values.back(), 0);
    EXPECT_FALSE(textShown);
    EXPECT_EQ(
        TakeMessages(), std::vector<std::string> { MessageText(TMessageKey::MSG_VERIFICATION_ALL_PASSED) });
}

TEST_F(ProgramDialogsTest, FindAndVerificationResultsAreClearedEachByItsOwn)
{
    Named(App->GetProject(), "Class", "Lone");
    // Fails for any class, so the project's only class, Lone, gives exactly one result.
    GlobalUMLVerifier()->AddRule("UMLClass", "no classes", [](PElement*) { return false; });
    WhenShown([&](QWidget&) {
        Find.GetFindComboBox()->setCurrentText("Lone");
        Find.GetOKButton()->click();
    });
    Main->RunItemCommand("EditFind");
    // Run without its dialog: the results still reach the panel's list, next to the find result
    // already there.
    GlobalUMLVerifier()->Verify();
    EXPECT_EQ(MessagesOf(PMain::FindResultKind).size(), 1u);
    EXPECT_EQ(MessagesOf(PMain::VerificationResultKind), std::vector<std::string> { "(Lone) no classes" });
    // A search keeps the verification results, and the menu clears one kind at a time.
    WhenShown([&](QWidget&) { Find.GetOKButton()->click(); });
    Main->RunItemCommand("EditFind");
    EXPECT_EQ(MessagesOf(PMain::VerificationResultKind).size(), 1u);
    Main->RunItemCommand("MessagesClearFindResults");
    EXPECT_TRUE(MessagesOf(PMain::FindResultKind).empty());
    EXPECT_EQ(MessagesOf(PMain::VerificationResultKind).size(), 1u);
    Main->RunItemCommand("MessagesClearVerificationResults");
    EXPECT_TRUE(MessagesOf(PMain::VerificationResultKind).empty());
}

TEST_F(ProgramDialogsTest, ANewProjectPassesEveryRule)
{
    GlobalUMLVerifier()->Verify();
    EXPECT_EQ(
        TakeMessages(), std::vector<std::string> { MessageText(TMessageKey::MSG_VERIFICATION_ALL_PASSED) });
    EXPECT_TRUE(MessagesOf(PMain::VerificationResultKind).empty());
}

TEST_F(ProgramDialogsTest, ExcludingAProfileAsksClearsTheHistoryAndIncludingBringsItBack)
{
    PExtensionManager& extensions = *GlobalExtensionManager();
    ASSERT_NE(extensions.FindIncludedProfile("UMLStandard"), nullptr);
    // Something to undo, without which the cleared history further down would prove nothing.
    Named(App->GetProject(), "Package", "Undoable");
    ASSERT_TRUE(App->CanUndo());

    // Fills both lists without opening the dialog; the test then calls the dialog's methods
    // directly.
    Profiles.LoadProfiles();
    QListWidget* included = Profiles.GetIncludedProfilesListView();
    QListWidget* available = Profiles.GetAllProfilesListView();
    ASSERT_EQ(included->count(), 1);
    included->setCurrentRow(0);
    EXPECT_TRUE(Profiles.GetExcludeButton()->isEnabled());

    // No keeps the profile and the history.
    Messages.Answers.push_back(TModalResult::mrNo);
    // Asks before it changes anything and gets the answer pushed above, so the answer has to be in
    // place before the call.
    Profiles.ExcludeSelected();
    EXPECT_NE(extensions.FindIncludedProfile("UMLStandard"), nullptr);
    EXPECT_TRUE(App->CanUndo());
    const std::vector<std::string> asked = TakeMessages();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find(MessageText(TMessageKey::MSG_PROFILE_EXCLUDE_CLEARS_HISTORY)), std::string::npos);

    Messages.Answers.push_back(TModalResult::mrYes);
    included->setCurrentRow(0);
    Profiles.ExcludeSelected();
    EXPECT_EQ(extensions.FindIncludedProfile("UMLStandard"), nullptr);
    EXPECT_FALSE(App->CanUndo());
    EXPECT_FALSE(App->CanRedo());
    EXPECT_EQ(included->count(), 0);
    // The shipped profiles are available beside it; its row is the one of its display name.
    const QString standard
        = QString::fromStdString(extensions.FindAvailableProfile("UMLStandard")->GetDisplayName());
    const QList<QListWidgetItem*> rows = available->findItems(standard, Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1);
    // Counted while the excluded profile is among the available ones, so including it must take
    // exactly one row away.
    const int availableBefore = available->count();

    available->setCurrentItem(rows.front());
    Profiles.IncludeSelected();
    EXPECT_NE(extensions.FindIncludedProfile("UMLStandard"), nullptr);
    EXPECT_EQ(included->count(), 1);
    EXPECT_EQ(available->count(), availableBefore - 1);
    EXPECT_TRUE(available->findItems(standard, Qt::MatchExactly).isEmpty());
}

TEST_F(ProgramDialogsTest, AReadOnlyProjectIncludesAndExcludesNothing)
{
    App->GetProject()->GetDocument()->SetReadOnly(true);
    Profiles.LoadProfiles();
    QListWidget* included = Profiles.GetIncludedProfilesListView();
    ASSERT_EQ(included->count(), 1);
    included->setCurrentRow(0);
    EXPECT_FALSE(Profiles.GetExcludeButton()->isEnabled());
    // Called although the button is disabled: the method itself must refuse as well, and without
    // asking, for no answer is queued here.
    Profiles.ExcludeSelected();
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_NE(GlobalExtensionManager()->FindIncludedProfile("UMLStandard"), nullptr);
    App->GetProject()->GetDocument()->SetReadOnly(false);
}

// The dialog names the framework chosen by the key it is registered under, which need not be
// the NAME its description file gives it.
TEST_F(ProgramDialogsTest, AFrameworkIsImportedIntoThePackageChosenAfterIt)
{
    const std::filesystem::path shipped
        = std::filesystem::path(MORVANE_PROGRAM_DIR) / "frameworks" / "Collections";
    // This description names itself Collected, yet it is registered as Renamed with the shipped
    // framework's directory, so an import that looked the framework up by its NAME would miss it.
    const std::filesystem::path renamed = Files.Write("renamed.xml",
        "<MORVANEFRAMEWORK><HEADER><NAME>Collected</NAME><DISPLAYNAME>Collected</DISPLAYNAME></HEADER><BODY>"
        "<IMPORTPROFILES><PROFILE>UMLStandard</PROFILE></IMPORTPROFILES><FRAMEWORKMODELS>"
        "<UNIT>Collections.mvu</UNIT></FRAMEWORKMODELS></BODY></MORVANEFRAMEWORK>");
    ASSERT_TRUE(GlobalFrameworkManager()->AddFramework("Renamed", shipped.string(), "", renamed.string()));
    struct Row {
        const char* Name;
        bool Renamed;
    };
    for (const Row row :
        { Row { "registered under its NAME", false }, Row { "registered under another key", true } }) {
        SCOPED_TRACE(row.Name);
        // Each into a project of its own: the same units are refused a second time.
        for (int i = 0; i < App->GetProjectManager().GetDocumentCount(); ++i)
            App->GetProjectManager().GetDocumentRootAt(i)->GetDocument()->SetModified(false);
        App->NewProject("");
        auto* target = dynamic_cast<PUMLPackage*>(Named(App->GetProject(), "Package", "Target"));
        ASSERT_NE(target, nullptr);
        // Starts true, so the check for false also shows that the package selector was opened and
        // answered.
        bool notSpecifiedOffered = true;
        WhenShown([&](QWidget&) {
            ASSERT_FALSE(Frameworks.GetOKButton()->isEnabled());
            const int count = Frameworks.GetFrameworksListView()->count();
            ASSERT_GT(count, 1);
            // Listed in load order: the shipped one first, the one added here last.
            Frameworks.GetFrameworksListView()->setCurrentRow(row.Renamed ? count - 1 : 0);
            // The package is asked for once the framework dialog has closed.
            WhenShown([&](QWidget& dialog) {
                // The reference cast throws if some other dialog is in front.
                auto& selector = dynamic_cast<TElementSelectorForm&>(dialog);
                // isHidden() asks whether the box itself was hidden, regardless of its window's
                // state.
                notSpecifiedOffered = !selector.GetNotSpecifiedBox()->isHidden();
                selector.ChooseElement(target);
                selector.GetOKButton()->click();
            });
            // Clicked after the nested WhenShown, because the selector's answer must be queued
            // before this dialog gives way to it.
            Frameworks.GetOKButton()->click();
        });
        Main->RunItemCommand("FileImportFramework");
        EXPECT_FALSE(notSpecifiedOffered);
        EXPECT_GT(target->GetOwnedElementCount(), 0);
        EXPECT_TRUE(TakeMessages().empty());
    }
}

TEST_F(ProgramDialogsTest, EachListDialogKeepsItsOwnIconSize)
{
    struct Case {
        QDialog* dialog;
        TIconViewButtons* icons;
        const char* key;
    } cases[] = {
        { &Profiles, &Profiles.GetIconView(), TProfileManagerForm::SettingsKey },
        { &Frameworks, &Frameworks.GetIconView(), TImportFrameworkForm::SettingsKey },
    };
    // Small icons chosen in the profile manager only.
    Profiles.show();
    Profiles.GetIconView().GetSmallIconButton()->click();
    Profiles.reject();
    // Shown and closed with no button clicked: its key must not pick up the other dialog's choice.
    Frameworks.show();
    Frameworks.reject();
    const bool expected[] = { true, false };
    for (size_t i = 0; i < std::size(cases); ++i) {
        TRegistry registry(HKEY_CURRENT_USER);
        ASSERT_TRUE(registry.OpenKeyReadOnly(cases[i].key)) << cases[i].key;
        EXPECT_EQ(registry.ReadBool("SmallIcon"), expected[i]) << cases[i].key;
        // Shown again, each dialog starts with its own choice.
        cases[i].icons->SetSmall(!expected[i]);
        // The value was flipped just above, so the expected one can come back only from the stored
        // setting.
        cases[i].dialog->show();
        EXPECT_EQ(cases[i].icons->IsSmall(), expected[i]) << cases[i].key;
        cases[i].dialog->reject();
    }
}

// A modal dialog closed from the keyboard gives the keyboard back to the window under it: the
// next Ctrl+Z reaches the Edit menu without a click on the diagram first.
TEST_F(ProgramDialogsTest, TheKeyboardComesBackToTheWindowAfterAModalDialog)
{
    // Taken before the package is made, so that undoing the creation must bring the count back to
    // it.
    const int before = App->GetProject()->GetOwnedElementCount();
    PModel* made = Named(App->GetProject(), "Package", "BeforeTheDialog");
    ASSERT_NE(made, nullptr);
    QWidget* focused = QApplication::focusWidget();
    bool shown = false;
    WhenShown([&](QWidget& dialog) {
        shown = &dialog == &Verifier;
        // As a user would: the dialog is in front before the key.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    // Goes through the shortcut and not RunItemCommand. The call returns once the dialog has been
    // closed, so shown can be tested right after it.
    QTest::keyClick(Form.get(), Qt::Key_F9);
    ASSERT_TRUE(shown);
    // The window system reactivates the window in its own time, so this waits up to 2 seconds
    // instead of testing at once.
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == Form.get(); }, 2000));
    EXPECT_EQ(QApplication::focusWidget(), focused);
    EXPECT_TRUE(Enabled("EditUndo"));
    // Sent to whatever holds the focus, as a real key press would be, or to the main window in
    // case nothing does.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Form.get(), Qt::Key_Z,
        Qt::ControlModifier);
    EXPECT_EQ(App->GetProject()->GetOwnedElementCount(), before) << "the creation was not undone";
}

} // namespace
