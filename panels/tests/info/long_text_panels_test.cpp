// Every panel that shows one text of any length in a control that lays it out or measures it
// whole: the output panel's lines, the message panel's rows, an element's documentation, the
// inspector's selection and the explorer's items.
#include "nls/messages/message_table.h"
#include "panels/common/shown_text.h"
#include "panels/editors/documentation_editor.h"
#include "panels/explorer/model_explorer.h"
#include "panels/explorer/model_explorer_item_model.h"
#include "panels/explorer/model_explorer_panel.h"
#include "panels/info/information_frame.h"
#include "panels/info/message_panel.h"
#include "panels/info/output_panel.h"
#include "panels/inspector/inspector_frame.h"
#include "panels/tests/explorer/explorer_fixture.h"
#include "platform/testing/temp_dir.h"
#include "umlmodel/generated/uml_classes.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <string>
#include <vector>

namespace {

// `count` times `unit`, as UTF-8.
std::string Repeated(std::string_view unit, std::size_t count)
{
    std::string text;
    text.reserve(unit.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        text += unit;
    return text;
}

class LongTextPanelsTest : public ExplorerTest {
protected:
    TempDir Dir;
};

TEST_F(LongTextPanelsTest, ATextPastItsPanelsLimitIsShownCutWithTheNumberLeftOut)
{
    TInformationFrame frame(nullptr, Dir.Write("UMLAdvices.xml", "<UMLADVISORCONTENTS/>"));
    TDocumentationEditor documentation;
    auto* element = Class(Package(Project, "P"), "C");
    documentation.SetElement(element);
    TInspectorFrame inspector;
    // One explorer over the project: the panel's.
    Explorer.reset();
    TModelExplorerPanel explorer;
    explorer.GetExplorer().SetProject(Project);
    explorer.RebuildTree(true, true);
    struct TPanel {
        const char* Name;
        std::size_t Limit;
        // What the panel shows before the text.
        std::string Prefix;
        // Shows the text as the panel's caller does; what the panel then shows.
        std::function<QString(const std::string&)> Show;
    };
    const std::vector<TPanel> panels {
        { "output", kShownLineLimit, "",
            [&](const std::string& text) {
                frame.GetOutputPanel()->GetMemo()->clear();
                frame.AddOutput(text);
                return frame.GetOutputPanel()->GetMemo()->toPlainText();
            } },
        { "messages", kShownLineLimit, "",
            [&](const std::string& text) {
                frame.ClearAllMessages();
                frame.AddMessageItem(0, text, nullptr);
                return frame.GetMessagePanel()->GetListView()->topLevelItem(0)->text(0);
            } },
        { "documentation", kShownDocumentationLimit, "",
            [&](const std::string& text) {
                element->SetDocumentation(text);
                documentation.Reload();
                return documentation.GetMemo()->toPlainText();
            } },
        { "inspector's selection", kShownLineLimit, " (UMLClass) ",
            [&](const std::string& text) {
                element->SetName(text);
                inspector.ClearInspection();
                inspector.AddInspectedElement(element);
                inspector.Rebuild();
                // A few lines at most, whatever the text.
                const QLabel* strip = inspector.GetSelectionText();
                EXPECT_LE(strip->maximumHeight(), 4 * strip->fontMetrics().height() + 20);
                return strip->text();
            } },
        { "explorer", kShownLineLimit, "",
            [&](const std::string& text) {
                element->SetName(text);
                explorer.GetExplorer().UpdateElements(SetOf({ element }));
                const QModelIndex index
                    = explorer.GetItemModel()->IndexOf(explorer.GetExplorer().FindTreeNode(element));
                // Renaming starts from the whole name.
                EXPECT_EQ(index.data(Qt::EditRole).toString().toStdString(), text);
                return index.data(Qt::DisplayRole).toString();
            } },
    };
    // Words, so that a control wraps them as it wraps prose; Hangul to count characters, not
    // bytes, and to cut between them.
    struct TText {
        const char* Name;
        std::string Unit;
        // How many units more than fill the panel's limit (negative: fewer).
        long Beyond;
    };
    const std::vector<TText> texts {
        { "within", "words ", -10 },
        { "at the limit", "x", 0 },
        { "one past", "x", 1 },
        { "far past", "words ", 2000 },
        { "Hangul past", "가", 7 },
    };
    for (const TPanel& panel : panels)
        for (const TText& text : texts) {
            SCOPED_TRACE(std::string(panel.Name) + ", " + text.Name);
            // As many units as fill the limit after the prefix, and the text's more or fewer.
            const auto unitLength = static_cast<std::size_t>(QString::fromStdString(text.Unit).size());
            const std::size_t room = panel.Limit - panel.Prefix.size();
            const auto units = static_cast<std::size_t>(static_cast<long>(room / unitLength) + text.Beyond);
            const std::string typed = Repeated(text.Unit, units);
            const QString whole = QString::fromStdString(panel.Prefix + typed);
            const auto length = static_cast<std::size_t>(whole.size());
            const std::string shown = panel.Show(typed).toStdString();
            if (length <= panel.Limit) {
                EXPECT_EQ(shown, whole.toStdString());
                continue;
            }
            EXPECT_EQ(shown,
                whole.left(static_cast<qsizetype>(panel.Limit)).toStdString()
                    + FormatMessageText(
                        TMessageKey::TXT_TEXT_CUT, { static_cast<long long>(length - panel.Limit) }));
        }
    inspector.ClearInspection();
}

// The documentation memo showing a cut text never hands it back: that would drop the rest.
TEST_F(LongTextPanelsTest, ACutDocumentationIsReadOnlyAndNeverWrittenBack)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* documentation = new TDocumentationEditor(&window);
    auto* other = new QPushButton("other", &window);
    layout->addWidget(documentation);
    layout->addWidget(other);
    window.show();
    QApplication::setActiveWindow(&window);
    std::vector<std::string> written;
    documentation->OnDocumentationChange
        = [&](TDocumentationEditor&, PModel*, const std::string& text) { written.push_back(text); };
    auto* longer = New<PUMLClass>("UMLClass");
    const std::string text = Repeated("words ", kShownDocumentationLimit / 6 + 100);
    longer->SetDocumentation(text);
    auto* shorter = New<PUMLClass>("UMLClass");
    shorter->SetDocumentation("short");

    QPlainTextEdit* memo = documentation->GetMemo();
    documentation->SetElement(longer);
    documentation->Reload();
    EXPECT_TRUE(documentation->IsCut());
    EXPECT_TRUE(memo->isReadOnly());
    memo->setFocus();
    QTest::keyClicks(memo, "typed");
    other->setFocus();
    QApplication::processEvents();
    documentation->PostEdit();
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(longer->GetDocumentation(), text);

    // The next element's short text is the user's to edit again.
    documentation->SetElement(shorter);
    documentation->Reload();
    EXPECT_FALSE(documentation->IsCut());
    EXPECT_FALSE(memo->isReadOnly());
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, "er");
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(written, std::vector<std::string> { "shorter" });
}

} // namespace
