/*
 * Exercises the information area from its plain data up to its widgets. The message list, the
 * advice read from XML and the page history are tested alone; then the web frame and the tabbed
 * frame are driven through their public calls and signals. What would otherwise reach the desktop
 * is recorded: one recorder collects the addresses to open, another the messages meant for the
 * user, and files go to a temporary directory. Both recorders have to exist before the frame under
 * test, since a frame may post a message while it is being built.
 */
#include "appcore/application/application_exceptions.h"
#include "panels/info/advice_list.h"
#include "panels/info/information_frame.h"
#include "panels/info/message_list.h"
#include "panels/info/message_panel.h"
#include "panels/info/output_panel.h"
#include "panels/info/web_browser_frame.h"
#include "panels/info/web_history.h"
#include "platform/files/file_io.h"
#include "platform/testing/temp_dir.h"
#include "platform/ui/document_opener.h"
#include "platform/ui/recording_message_port.h"
#include "umlmodel/generated/uml_classes.h"
#include "umlmodel/testing/uml_model_fixture.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTreeWidget>

#include <sys/stat.h>

namespace {

using Texts = std::vector<std::string>;

// Copies the texts out in list order, so that one comparison covers count, content and order.
Texts TextsOf(const PMessageList& list)
{
    Texts texts;
    for (int i = 0; i < list.GetCount(); ++i)
        texts.push_back(list.GetTextAt(i));
    return texts;
}

class MessageListTest : public UMLModelTest {
protected:
    // Makes a named class for messages to link to. It is given no owner, so a test can free it by
    // itself.
    PUMLClass* Element(const std::string& name)
    {
        auto* element = New<PUMLClass>("UMLClass");
        element->SetName(name);
        return element;
    }

    TempDir Dir;
};

TEST_F(MessageListTest, ClearingAKindKeepsTheOthersInOrder)
{
    PMessageList list;
    list.Add(0, "g1", nullptr);
    list.Add(1, "f1", nullptr);
    list.Add(2, "v1", nullptr);
    list.Add(1, "f2", nullptr);
    list.Add(0, "g2", nullptr);
    // The result holds the positions the removed messages had: f2 at 3, then f1 at 1. A view can
    // delete its rows in this order, because removing row 3 leaves row 1 in place; the other way
    // round, f2 would already have moved to 2.
    EXPECT_EQ(list.ClearKind(1), (std::vector<int> { 3, 1 })) << "last to first";
    EXPECT_EQ(TextsOf(list), (Texts { "g1", "v1", "g2" }));
    list.ClearAll();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(MessageListTest, AnElementsMessagesGoTogetherAndAFreedOneLinksNothing)
{
    PUMLClass* a = Element("A");
    PUMLClass* b = Element("B");
    PMessageList list;
    list.Add(1, "a1", a);
    list.Add(2, "b", b);
    list.Add(2, "a2", a);
    // Removal goes by element and ignores the kind: a1 has kind 1 and a2 kind 2, and both go,
    // while b stays although it shares kind 2.
    list.RemoveMessagesOf(a);
    EXPECT_EQ(TextsOf(list), (Texts { "b" }));
    EXPECT_EQ(list.GetElementAt(0), b);
    FreeObject(b);
    // The link turns to null when its element is freed, so a caller has to expect null even for a
    // message that was added with an element.
    EXPECT_EQ(list.GetElementAt(0), nullptr);
    EXPECT_EQ(TextsOf(list), (Texts { "b" })) << "the message stays";
}

TEST_F(MessageListTest, SavingWritesOneLinePerMessageWithCrLf)
{
    PMessageList list;
    const auto file = Dir.Path() / "messages.txt";
    list.SaveToFile(file);
    EXPECT_EQ(ReadFileBytes(file), "") << "an empty list writes an empty file";
    list.Add(0, "첫째", nullptr);
    list.Add(2, "(A) rule", nullptr);
    list.SaveToFile(file);
    // The last line ends in CR LF as well, and the kind number is not written. The Korean text is
    // compared byte for byte.
    EXPECT_EQ(ReadFileBytes(file), "첫째\r\n(A) rule\r\n");
    // The missing folder is not created; the save raises instead.
    EXPECT_THROW(list.SaveToFile(Dir.Path() / "missing" / "x.txt"), Exception);
    EXPECT_EQ(ReadFileBytes(file), "첫째\r\n(A) rule\r\n");
}

class AdviceListTest : public ::testing::Test {
protected:
    // Every call writes the same file name, so a later call in one test replaces the earlier file.
    // The list comes back by value and holds what was read.
    PAdviceList Load(const std::string& xml)
    {
        PAdviceList list;
        list.LoadAdvices(Dir.Write("UMLAdvices.xml", xml));
        return list;
    }

    TempDir Dir;
};

TEST_F(AdviceListTest, ItemsAreReadInOrderUntilAForeignNode)
{
    // Reading needs the right root and stops at the first node that is not an ADVICEITEM, keeping
    // the items before it. A wrong root gives an empty list and no exception. The line break and
    // spaces between the first two items do not count as a foreign node.
    const struct {
        const char* what;
        std::string xml;
        std::vector<std::string> keys;
    } cases[] = {
        { "two items",
            "<UMLADVISORCONTENTS><ADVICEITEM key='UMLClass' title='클래스'>설명</ADVICEITEM>\n"
            "  <ADVICEITEM key='UMLActor' title='Actor'>x</ADVICEITEM></UMLADVISORCONTENTS>",
            { "UMLClass", "UMLActor" } },
        { "another root", "<ADVICE><ADVICEITEM key='UMLClass' title='t'>x</ADVICEITEM></ADVICE>", {} },
        { "a comment ends the reading",
            "<UMLADVISORCONTENTS><ADVICEITEM key='A' title='a'>x</ADVICEITEM><!-- later -->"
            "<ADVICEITEM key='B' title='b'>y</ADVICEITEM></UMLADVISORCONTENTS>",
            { "A" } },
        { "another element ends it",
            "<UMLADVISORCONTENTS><ADVICEITEM key='A' title='a'/><OTHER/><ADVICEITEM "
            "key='B'/></UMLADVISORCONTENTS>",
            { "A" } },
    };
    for (const auto& c : cases) {
        const PAdviceList list = Load(c.xml);
        std::vector<std::string> keys;
        for (int i = 0; i < list.GetCount(); ++i)
            keys.push_back(list.GetKeyAt(i));
        EXPECT_EQ(keys, c.keys) << c.what;
    }
}

TEST_F(AdviceListTest, AdviceIsFoundInAnyLetterCaseAndAMissingKeyIsNamed)
{
    const PAdviceList list = Load("<UMLADVISORCONTENTS>"
                                  "<ADVICEITEM key='UMLClass' title='클래스'>첫 줄\n둘째 줄</ADVICEITEM>"
                                  "<ADVICEITEM key='UMLNote' title='노트'>text <b>bold</b></ADVICEITEM>"
                                  "</UMLADVISORCONTENTS>");
    EXPECT_EQ(list.FindAdvice("umlclass").Title, "클래스");
    EXPECT_EQ(list.FindAdvice("UMLCLASS").Text, "첫 줄\n둘째 줄");
    // The child element costs the item its whole text, including the plain words in front of it;
    // the item itself is still found.
    EXPECT_EQ(list.FindAdvice("UMLNote").Text, "") << "an item holding more than text";
    // An unknown key neither raises nor gives an empty result: the caller gets an advice it can
    // display, with a fixed title and the key quoted in the text.
    const PAdviceList::TAdvice missing = list.FindAdvice("UMLGhost");
    EXPECT_EQ(missing.Title, "해당 내용 없음");
    EXPECT_EQ(missing.Text, "\"UMLGhost\"에 해당하는 조언 내용을 찾을 수 없습니다.");
}

TEST_F(AdviceListTest, AMissingFileKeepsWhatWasReadAndABrokenOneRaises)
{
    PAdviceList list = Load("<UMLADVISORCONTENTS><ADVICEITEM key='A' title='a'/></UMLADVISORCONTENTS>");
    // A file that does not exist leaves the list alone, while one that cannot be parsed raises and
    // leaves it empty. The count therefore goes from 1 to 1 to 0.
    list.LoadAdvices(Dir.Path() / "absent.xml");
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_THROW(list.LoadAdvices(Dir.Write("broken.xml", "<UMLADVISORCONTENTS>")), Exception);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(WebHistory, BackAndForwardFollowTheVisitsAndANewVisitDropsThePagesAhead)
{
    PWebHistory history;
    EXPECT_FALSE(history.CanGoBack());
    // GoBack may be called even when CanGoBack says no; it does not raise.
    EXPECT_EQ(history.GoBack(), "");
    for (const char* page : { "http://a", "http://b", "http://c" })
        history.Visit(page);
    EXPECT_EQ(history.GoBack(), "http://b");
    EXPECT_EQ(history.GoBack(), "http://a");
    EXPECT_FALSE(history.CanGoBack());
    EXPECT_EQ(history.GoForward(), "http://b");
    // The current page is b, with c ahead. The visit cuts c off and the pages become a, b, d, so
    // one step back leads to b again.
    history.Visit("http://d");
    EXPECT_FALSE(history.CanGoForward()) << "c was ahead and is gone";
    EXPECT_EQ(history.GoBack(), "http://b");
    // b is already the current page, so this is not a new visit and d stays ahead.
    history.Visit("http://b");
    EXPECT_TRUE(history.CanGoForward()) << "revisiting the current page changes nothing";

    std::vector<std::string> list;
    // The result tells whether the address was added, so a caller can keep another list in step.
    // Repeats and about:blank are refused.
    EXPECT_TRUE(AddToAddressList(list, "http://a"));
    EXPECT_FALSE(AddToAddressList(list, "http://a"));
    EXPECT_FALSE(AddToAddressList(list, "about:blank"));
    EXPECT_EQ(list, std::vector<std::string> { "http://a" });
}

// Takes the place of the desktop opener for as long as it lives and keeps the addresses it is
// handed. The destructor sets the opener to null and does not restore an earlier one, so two of
// these must not overlap.
class RecordingOpener : public PDocumentOpener {
public:
    RecordingOpener() { SetDocumentOpener(this); }
    ~RecordingOpener() override { SetDocumentOpener(nullptr); }
    bool OpenDocument(const std::filesystem::path&) override { return false; }
    bool OpenAddress(const std::string& address) override
    {
        Addresses.push_back(address);
        return Answer;
    }
    std::vector<std::string> Addresses;
    // Read on each call, so a test can switch to a failing browser halfway through.
    bool Answer = true;
};

TEST(WebBrowserFrame, PagesGoToTheDesktopBrowserAndTheAddressBoxKeepsThemOnce)
{
    // Declared before the frame, the opener and the port are also destroyed after it, so the frame
    // never outlives them.
    RecordingOpener opener;
    TRecordingMessagePort port;
    TWebBrowserFrame frame;
    frame.Navigate("");
    frame.NavigateStartPage();
    EXPECT_TRUE(opener.Addresses.empty()) << "no address, and about:blank, open nothing";
    EXPECT_EQ(frame.GetLocationURL(), "about:blank");
    frame.Navigate("https://example.org/uml", true);
    frame.Navigate("https://example.org/uml");
    frame.Navigate("file:///tmp/model-notes.html");
    // Every navigation reaches the opener, repeats included, so there are three entries here but
    // only two in the address box.
    EXPECT_EQ(opener.Addresses,
        (std::vector<std::string> {
            "https://example.org/uml", "https://example.org/uml", "file:///tmp/model-notes.html" }));
    EXPECT_EQ(frame.GetAddressList(),
        (std::vector<std::string> { "https://example.org/uml", "file:///tmp/model-notes.html" }));
    EXPECT_EQ(frame.GetAddressComboBox()->count(), 2);
    EXPECT_EQ(frame.GetAddressComboBox()->currentText(), QStringLiteral("file:///tmp/model-notes.html"));
    // One step back from the notes is enough to reach the web page, which was opened twice in a
    // row.
    frame.GoBack();
    EXPECT_EQ(frame.GetLocationURL(), "https://example.org/uml");
    EXPECT_TRUE(port.Requests.empty());

    EXPECT_FALSE(frame.Navigate("javascript:alert(1)")) << "only browsable addresses are handed on";
    // An assertion and not an expectation, because the next line indexes the request.
    ASSERT_EQ(port.Requests.size(), 1u);
    EXPECT_NE(port.Requests[0].Text.find("javascript:alert(1)"), std::string::npos);
    // The refused address has not moved the current page, and the start page does not count as one
    // to return to. The frame is still on its first page and reports that it cannot go back.
    frame.GoBack();
    ASSERT_EQ(port.Requests.size(), 2u) << "nothing before the first page";
    EXPECT_EQ(port.Requests[1].Text, "이전 페이지로 이동할 수 없습니다.");
    opener.Answer = false;
    // Refreshing goes through the opener too, so its refusal ends in a message to the user.
    frame.RefreshPage();
    ASSERT_EQ(port.Requests.size(), 3u);
    EXPECT_EQ(port.Requests[2].Text, "페이지를 새로 고칠 수 없습니다.");
}

// The port is a member, so it is in place before a test body builds its frame and also catches
// messages posted by the constructor.
class InformationFrameTest : public UMLModelTest {
protected:
    TempDir Dir;
    TRecordingMessagePort Port;
};

TEST_F(InformationFrameTest, WithoutTheAdviceFileThePaneComesUpAndSaysSo)
{
    // The path points into the temporary directory, where nothing has been written. The missing
    // file costs exactly one message and does not stop the frame from being built.
    TInformationFrame frame(nullptr, Dir.Path() / "UMLAdvices.xml");
    ASSERT_EQ(Port.Requests.size(), 1u);
    EXPECT_EQ(Port.Requests[0].Text, "UML 조언 파일(UMLAdvices.xml)을 찾을 수 없습니다.");
    EXPECT_EQ(frame.GetPageControl()->objectName(), QStringLiteral("InformationPageControl"));
    EXPECT_EQ(frame.GetPageControl()->count(), 4);
    EXPECT_EQ(frame.GetPageControl()->currentIndex(), TInformationFrame::OutputPage);
    // With no advice loaded the call must not bring an empty page to the front; the output page
    // stays current.
    frame.ShowAdvice("UMLClass");
    EXPECT_EQ(frame.GetPageControl()->currentIndex(), TInformationFrame::OutputPage);
}

TEST_F(InformationFrameTest, ALinkedMessageDoubleClickedAsksForItsElement)
{
    // An advice file with no items is enough to build the frame without the missing-file message.
    TInformationFrame frame(nullptr, Dir.Write("UMLAdvices.xml", "<UMLADVISORCONTENTS/>"));
    auto* element = New<PUMLClass>("UMLClass");
    std::vector<PModel*> shown;
    frame.OnMessageDblClick = [&](TInformationFrame&, PModel* e) { shown.push_back(e); };
    frame.AddMessageItem(0, "plain", nullptr);
    frame.AddMessageItem(1, "(UMLClass) Order", element);
    QTreeWidget* list = frame.GetMessagePanel()->GetListView();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // The signal is emitted directly, so no window or mouse event is needed. Row 0 has no element
    // and must not call the handler; row 1 passes its element on.
    for (int row : { 0, 1 })
        emit list->itemDoubleClicked(list->topLevelItem(row), 0);
    EXPECT_EQ(shown, std::vector<PModel*> { element }) << "an unlinked message asks for nothing";
    // Removal has to reach the visible list as well as the data, which is why the rows of the
    // widget are counted.
    frame.RemoveMessagesOf(element);
    EXPECT_EQ(list->topLevelItemCount(), 1);
    frame.AddOutput("[12:00:00]  line");
    EXPECT_EQ(frame.GetOutputPanel()->GetMemo()->toPlainText(), QStringLiteral("[12:00:00]  line"));
    frame.ShowMessagesPage();
    EXPECT_EQ(frame.GetPageControl()->currentIndex(), TInformationFrame::MessagePage);
    frame.ShowWebPage();
    EXPECT_EQ(frame.GetPageControl()->currentIndex(), TInformationFrame::WebPage);
}

// The stamp before each log line is the same text, so it must look the same whether the
// line goes on in Korean or in Latin letters.
TEST_F(InformationFrameTest, OutputLinesDrawTheirStampAlikeWhateverScriptFollows)
{
    TInformationFrame frame(nullptr, Dir.Write("UMLAdvices.xml", "<UMLADVISORCONTENTS/>"));
    const QString stamp = QStringLiteral("[01:47:55]  ");
    // The text after the stamp starts in Korean twice and in Latin letters twice, and one of the
    // Latin lines changes to Korean further on.
    const char* const lines[] = {
        "프레임워크 \"Collections\" 읽기를 완료했습니다.",
        "/tmp/OnlineShop.mvj 파일 읽기를 완료 하였습니다.",
        "접근법 \"Simple\" 읽기를 완료했습니다.",
        "Model checked.",
    };
    for (const char* line : lines)
        frame.AddOutput(stamp.toStdString() + line);
    QTextDocument* document = frame.GetOutputPanel()->GetMemo()->document();
    // One block per added line, with no empty block before the first or after the last.
    ASSERT_EQ(document->blockCount(), 4);
    std::vector<qreal> stampEnds, heights;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // Has to come before the lines are read, because a block may have no lines until the
        // document has laid it out.
        document->documentLayout()->blockBoundingRect(block); // lays the block out
        ASSERT_GE(block.layout()->lineCount(), 1) << block.text().toStdString();
        const QTextLine first = block.layout()->lineAt(0);
        // The x position after the 12 characters of the stamp, which is its drawn width. It would
        // differ between lines if the following script changed the font or spacing of the stamp.
        stampEnds.push_back(first.cursorToX(stamp.size()));
        // A taller font picked for one script would show up here even if the widths agreed.
        heights.push_back(first.height());
    }
    for (std::size_t i = 1; i < stampEnds.size(); ++i) {
        EXPECT_DOUBLE_EQ(stampEnds[i], stampEnds[0]) << lines[i];
        EXPECT_DOUBLE_EQ(heights[i], heights[0]) << lines[i];
    }
}

TEST_F(InformationFrameTest, SavingMessagesChecksTheName)
{
    TInformationFrame frame(nullptr, Dir.Write("UMLAdvices.xml", "<UMLADVISORCONTENTS/>"));
    frame.AddMessageItem(2, "(A) rule", nullptr);
    EXPECT_THROW(frame.SaveMessages((Dir.Path() / "nowhere" / "m.txt").string()), EDirectoryNotFound);
    // The folder exists this time, so it is the question mark in the name that is refused. The two
    // failures have separate exception types, so a caller can tell them apart.
    EXPECT_THROW(frame.SaveMessages((Dir.Path() / "m?.txt").string()), EInvalidFileName);
    frame.SaveMessages((Dir.Path() / "m.txt").string());
    EXPECT_EQ(ReadFileBytes(Dir.Path() / "m.txt"), "(A) rule\r\n");
}

} // namespace
