/*
 * Checks the information pane inside the main window: its message list, the advice on the selected
 * element and the web page. Most steps go in through the application or the main controller, as
 * menu commands, selections or an opened attachment, and the result is read back from the pane's
 * own widgets. Dialogs are answered from queues that a test fills before the command that asks,
 * and TakeMessages gives the messages shown to the user. InformationPaneTest opens a project
 * first, because the tests create and select elements in it.
 */
#include "shell/tests/main_controller_fixture.h"

#include "appcore/application/morvane_application.h"
#include "appcore/options/option_depository.h"
#include "framework/model/model.h"
#include "nls/messages/message_table.h"
#include "panels/info/information_frame.h"
#include "panels/info/message_list.h"
#include "panels/info/message_panel.h"
#include "panels/info/uml_advisor.h"
#include "panels/info/web_browser_frame.h"
#include "platform/ui/document_opener.h"
#include "shell/main/main_controller.h"
#include "shell/main/main_form.h"
#include "umlmodel/generated/uml_project.h"

#include <QLabel>
#include <QTabWidget>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Stands in for the desktop while it lives: the constructor registers it and the destructor clears
// the registration. Copying is ruled out because the end of a copy would unregister the original.
class RecordingOpener : public PDocumentOpener {
public:
    RecordingOpener() { SetDocumentOpener(this); }
    ~RecordingOpener() override { SetDocumentOpener(nullptr); }
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;
    // Refuses files, so an attachment taken for a file would not turn up among the addresses.
    bool OpenDocument(const fs::path&) override { return false; }
    bool OpenAddress(const std::string& address) override
    {
        Addresses.push_back(address);
        return true;
    }
    std::vector<std::string> Addresses;
};

class InformationPaneTest : public MainControllerTest {
protected:
    void SetUp() override
    {
        MainControllerTest::SetUp();
        Activate();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // project without checking it.
        ASSERT_NE(App->GetProject(), nullptr);
    }

    TInformationFrame& Information() const { return *Form->GetInformationFrame(); }
    const PMessageList& List() const { return Information().GetMessagePanel()->GetMessages(); }

    std::vector<int> Kinds() const
    {
        std::vector<int> kinds;
        for (int i = 0; i < List().GetCount(); ++i) {
            kinds.push_back(List().GetKindAt(i));
        }
        return kinds;
    }

    // Leaves the kinds 0, 1, 2, 1 whatever was listed before. Kind 1 comes twice, and not side by
    // side, so clearing it has to go through the whole list.
    void AddOneOfEachKind()
    {
        Information().ClearAllMessages();
        for (int kind : { 0, 1, 2, 1 }) {
            Information().AddMessageItem(kind, "message " + std::to_string(kind), nullptr);
        }
    }
};

TEST_F(InformationPaneTest, TheMessagesMenuClearsAllOrOneKind)
{
    // Find results are kind 1 and verification results kind 2: from 0, 1, 2, 1 the former leaves
    // 0, 2 and the latter 0, 1, 1.
    const struct {
        const char* item;
        std::vector<int> left;
    } cases[] = {
        { "MessagesClearAll", {} },
        { "MessagesClearFindResults", { 0, 2 } },
        { "MessagesClearVerificationResults", { 0, 1, 1 } },
    };
    for (const auto& c : cases) {
        AddOneOfEachKind();
        EXPECT_TRUE(Main->RunItemCommand(c.item)) << c.item;
        EXPECT_EQ(Kinds(), c.left) << c.item;
    }
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(InformationPaneTest, SaveMessagesWritesTheChosenFileOrSaysWhyNot)
{
    AddOneOfEachKind();
    const fs::path file = Files.Path() / "messages.txt";
    // The answer for the file dialog must be queued before the command runs. The last run below
    // queues none, which counts as cancelling.
    FileAnswers.push_back({ file.string() });
    Main->RunItemCommand("MessagesSaveMessages");
    // Binary, so that the carriage returns in the file reach the comparison on every platform.
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
        "message 0\r\nmessage 1\r\nmessage 2\r\nmessage 1\r\n");
    EXPECT_TRUE(TakeMessages().empty());

    const fs::path missing = Files.Path() / "missing" / "messages.txt";
    FileAnswers.push_back({ missing.string() });
    Main->RunItemCommand("MessagesSaveMessages");
    EXPECT_EQ(TakeMessages(), std::vector<std::string> { MessageText(TMessageKey::ERR_DIRECTORY_NOT_FOUND) });
    // The missing folder is not created on the way to the error.
    EXPECT_FALSE(fs::exists(missing.parent_path()));

    Main->RunItemCommand("MessagesSaveMessages"); // cancelled: nothing written, nothing said
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(InformationPaneTest, MessagesGoWithTheirElementAndAllGoWithTheProject)
{
    PModel* kept = App->CreateModelWithName(App->GetProject(), "Class", "Kept");
    PModel* deleted = App->CreateModelWithName(App->GetProject(), "Class", "Deleted");
    // The last argument ties a message to an element; with nullptr it belongs to none and outlives
    // any deletion.
    Information().AddMessageItem(1, "kept", kept);
    Information().AddMessageItem(1, "deleted", deleted);
    Information().AddMessageItem(0, "general", nullptr);
    App->DeleteModel(deleted);
    // Three messages less the deleted element's leaves two, still in the order they were added.
    ASSERT_EQ(List().GetCount(), 2);
    EXPECT_EQ(List().GetTextAt(0), "kept");
    EXPECT_EQ(List().GetTextAt(1), "general");

    // Closing asks about the unsaved changes, so the answer has to be waiting.
    Messages.Answers.push_back(TModalResult::mrNo); // not saved
    ASSERT_TRUE(App->CloseProject());
    EXPECT_EQ(List().GetCount(), 0);
}

TEST_F(InformationPaneTest, TheFirstSelectedModelBringsTheAdviceOfItsKind)
{
    PModel* model = App->CreateModelWithName(App->GetProject(), "Class", "Advised");
    QLabel* title = Information().GetAdvisor()->GetTitleLabel();
    App->SelectModel(App->GetProject());
    const QString projectAdvice = title->text();
    App->SelectModel(model);
    const QString classAdvice = title->text();
    // Asks for the class advice directly and compares titles, so the test does not depend on the
    // wording of the advice.
    Information().GetAdvisor()->FindAdvice("UMLClass");
    EXPECT_EQ(classAdvice, title->text());
    EXPECT_NE(classAdvice, projectAdvice);
}

TEST_F(InformationPaneTest, AnAttachedAddressGoesThroughTheWebPage)
{
    RecordingOpener opener;
    // The web page comes to the front just when the new browser option is off and the pane is
    // shown. In all three cases the address is still opened and recorded as the location.
    const struct {
        bool newBrowserOption;
        bool paneShown;
        bool webPageInFront;
    } cases[] = {
        { false, true, true },
        { true, true, false },
        { false, false, false },
    };
    int index = 0;
    for (const auto& c : cases) {
        Options->SetOpenAttachNewBrowser(c.newBrowserOption);
        Form->SetInformationVisible(c.paneShown);
        // Starts from the output page, so the web page of an earlier case cannot pass for this
        // one's.
        Information().GetPageControl()->setCurrentIndex(TInformationFrame::OutputPage);
        // A different address each time keeps a location left from the case before from matching.
        const std::string address = "https://example.org/page" + std::to_string(index++);
        Main->HandleOpenAttachment(address, true);
        ASSERT_FALSE(opener.Addresses.empty());
        EXPECT_EQ(opener.Addresses.back(), address);
        EXPECT_EQ(Information().GetWebBrowserFrame()->GetLocationURL(), address);
        EXPECT_EQ(
            Information().GetPageControl()->currentIndex() == TInformationFrame::WebPage, c.webPageInFront)
            << address;
    }
    // The loop looks at the last address alone; the total of three is what shows that none was
    // opened twice.
    EXPECT_EQ(opener.Addresses.size(), std::size(cases)) << "each address opened once";
    EXPECT_TRUE(TakeMessages().empty());
}

} // namespace
