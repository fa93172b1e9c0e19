/*
 * Drives a property grid in a shown window through focus changes, key presses and clicks, and
 * checks what it reports and displays. A typical test adds rows with AddRow, opens an editor by
 * focusing a row, ends the edit in one way or another and compares FEdits, which the grid's
 * OnEdited handler fills with "caption=text" strings. Pending events are processed between the
 * steps, because editors open, close and are deleted through the event loop. Several tests replace
 * the handlers with ones that clear and rebuild the rows in the middle of a commit, so each edit
 * must be reported once and no row or editor used after it is gone.
 */
#include "platform/qt/controls/dx_inspector.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace {

// A shown window with the grid and a button to move the focus to.
class DxInspectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&FWindow);
        FGrid = new TdxInspector(&FWindow);
        FOther = new QPushButton("other", &FWindow);
        layout->addWidget(FGrid);
        layout->addWidget(FOther);
        FWindow.resize(400, 300);
        FWindow.show();
        // Focus events go to widgets of the active window, and the tests depend on them to open
        // editors and to commit on leaving.
        QApplication::setActiveWindow(&FWindow);
        // Keeps strings rather than the row, so that the entries stay usable after ClearRows.
        // Tests that rebuild the rows during an edit put their own handler here.
        FGrid->OnEdited
            = [this](TdxInspectorRow& row) { FEdits.push_back(row.GetCaption() + "=" + row.GetText()); };
    }

    // The first call also creates the category, which counts as a row: after one call GetRowCount
    // is 2 and the new row is at index 1. A test that calls ClearRows must set FCategory to null
    // as well, or the next row would go under a category that was cleared away. Setting the text
    // here is not reported as an edit; the tests expect FEdits to hold only what was entered
    // through an editor.
    TdxInspectorRow* AddRow(TdxRowKind kind, const QString& caption, const QString& text)
    {
        if (!FCategory)
            FCategory = FGrid->AddCategory("General");
        TdxInspectorRow* row = FGrid->AddRow(FCategory, kind);
        row->SetCaption(caption);
        row->SetText(text);
        return row;
    }

    // Focuses the row, which opens its editor, and answers the editor's text box.
    QLineEdit* OpenEditor(TdxInspectorRow* row)
    {
        FGrid->setFocus();
        FGrid->SetFocusedRow(row);
        QApplication::processEvents();
        // Null when the row opens no editor, which the read-only test relies on. This takes the
        // first text box found under the grid, and one let go earlier may still be waiting for its
        // deletion, so tests that open several editors look for the visible one.
        return FGrid->findChild<QLineEdit*>();
    }

    // Before the window: hiding it may still finish an edit.
    std::vector<QString> FEdits;
    QWidget FWindow;
    // Owned by FWindow through Qt's parent and child tree, as is FOther.
    TdxInspector* FGrid = nullptr;
    QPushButton* FOther = nullptr;
    TdxInspectorRow* FCategory = nullptr;
};

TEST_F(DxInspectorTest, TypedTextIsReportedWhenTheFocusLeaves)
{
    TdxInspectorRow* row = AddRow(TdxRowKind::Text, "Name", "Class1");
    QLineEdit* edit = OpenEditor(row);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "Class1");
    // setText emits textChanged but not textEdited, so the new text must be noticed without the
    // signal that typing gives.
    edit->setText("Order");
    FOther->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(FEdits, std::vector<QString> { "Name=Order" });
    EXPECT_EQ(row->GetText(), "Order");
}

// A cell is elided at each paint: a long value is shown as its first characters, cut where no
// cell is that wide, while the editor gets it whole and leaving it untouched changes nothing.
TEST_F(DxInspectorTest, ALongValueIsShownCutAndEditedWhole)
{
    // Far beyond the 1000 characters a cell keeps, so that the cell and the row's own text differ
    // clearly.
    const QString text(5000, QChar('n'));
    TdxInspectorRow* row = AddRow(TdxRowKind::Text, "Name", text);
    AddRow(TdxRowKind::Text, "Short", "kept");
    QTreeWidgetItem* category = FGrid->topLevelItem(0);
    ASSERT_EQ(category->childCount(), 2);
    // Column 1 holds the value. Of the 5000 characters the cell has the first 1000 and an
    // ellipsis, 1001 in all.
    EXPECT_EQ(category->child(0)->text(1), text.left(1000) + QChar(0x2026));
    EXPECT_EQ(category->child(1)->text(1), "kept");
    QLineEdit* edit = OpenEditor(row);
    ASSERT_NE(edit, nullptr);
    // An editor filled from the cell instead of the row would hold 1001 characters, and leaving it
    // would then overwrite the other 4000.
    EXPECT_EQ(edit->text(), text);
    FOther->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(FEdits.empty());
    EXPECT_EQ(row->GetText(), text);
}

TEST_F(DxInspectorTest, ACellLeftAsItWasReportsNothing)
{
    // Multi-selections show "" where the elements differ: an editor that commits its
    // untouched text must not write "" over all of them.
    TdxInspectorRow* row = AddRow(TdxRowKind::Text, "Multiplicity", "");
    AddRow(TdxRowKind::Text, "Other", "x");
    ASSERT_NE(OpenEditor(row), nullptr);
    // Two ways to commit follow each other, PostEditor and the loss of focus, and neither may
    // report the untouched text.
    FGrid->PostEditor();
    FOther->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(FEdits.empty());
}

TEST_F(DxInspectorTest, PostEditorCommitsTheEditInProgress)
{
    TdxInspectorRow* row = AddRow(TdxRowKind::Pick, "Multiplicity", "1");
    row->SetItems({ "0..1", "1", "*" });
    FGrid->setFocus();
    FGrid->SetFocusedRow(row);
    QApplication::processEvents();
    auto* combo = FGrid->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    // Not one of the three items: a pick row takes free text too.
    combo->setEditText("2..4");
    EXPECT_TRUE(FGrid->IsEditing());
    FGrid->PostEditor();
    // Checked without processing events in between: PostEditor has committed and ended the edit by
    // the time it returns.
    EXPECT_FALSE(FGrid->IsEditing());
    EXPECT_EQ(FEdits, std::vector<QString> { "Multiplicity=2..4" });
}

// Qt's warnings while a test runs, e.g. an editor committed after the view let it go.
class TWarningLog {
public:
    // Starts with an empty list and takes over Qt's messages until the destructor runs. The
    // earlier handler is not called meanwhile, so the collected warnings are not printed.
    TWarningLog()
    {
        Lines().clear();
        FPrevious
            = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
                  // Debug and info messages are dropped; anything more serious is kept.
                  if (type != QtDebugMsg && type != QtInfoMsg)
                      Lines().push_back(text);
              });
    }
    // Puts back the handler found at construction, so logs that overlap have to end in the reverse
    // order of their start.
    ~TWarningLog() { qInstallMessageHandler(FPrevious); }
    // A copy would put the earlier handler back while the first log is still in use.
    TWarningLog(const TWarningLog&) = delete;
    TWarningLog& operator=(const TWarningLog&) = delete;

    // The message handler is a plain function pointer and its lambda can capture nothing, so the
    // lines are static and shared. A second log started while one is alive would empty the first
    // one's lines.
    static std::vector<QString>& Lines()
    {
        static std::vector<QString> lines;
        return lines;
    }

private:
    QtMessageHandler FPrevious;
};

TEST_F(DxInspectorTest, TextTypedIntoAPickRowAndEnteredIsReportedOnceAndKept)
{
    // The first text is not in the list and the second is, because a combo box may treat Enter on
    // a known item as a choice as well as an edit.
    for (const QString& typed : { QStringLiteral("3..7"), QStringLiteral("0..1") }) {
        FEdits.clear();
        FCategory = nullptr;
        FGrid->ClearRows();
        TdxInspectorRow* row = AddRow(TdxRowKind::Pick, "Multiplicity", "1");
        row->SetItems({ "0..1", "1", "*" });
        std::vector<QString> choices;
        row->OnCloseUp = [&choices](TdxInspectorRow& r) { choices.push_back(r.GetText()); };
        const TWarningLog warnings;
        FGrid->setFocus();
        FGrid->SetFocusedRow(row);
        QApplication::processEvents();
        auto* combo = FGrid->findChild<QComboBox*>();
        ASSERT_NE(combo, nullptr);
        QWidget* edit = combo->lineEdit();
        ASSERT_NE(edit, nullptr);
        // Selects the old text so that typing replaces it; otherwise "3..7" could be added to the
        // "1" and give "13..7".
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, typed);
        // Enter may delete the editor at once. The pointer then becomes null, and the item count
        // is read only from a living combo box.
        const QPointer<QComboBox> alive = combo;
        QTest::keyClick(edit, Qt::Key_Return);
        if (alive) {
            // An editable QComboBox by default appends an entered text to its list, which would
            // make the count 4 for "3..7".
            EXPECT_EQ(alive->count(), 3) << "the typed text is no item of the list";
        }
        QApplication::processEvents();
        EXPECT_EQ(FEdits, std::vector<QString> { "Multiplicity=" + typed }) << typed.toStdString();
        // Enter may or may not count as a choice from the list, so both are accepted, but a choice
        // must carry the typed text and come at most once.
        EXPECT_TRUE(choices.empty() || choices == std::vector<QString> { typed }) << typed.toStdString();
        EXPECT_EQ(row->GetText(), typed);
        EXPECT_FALSE(FGrid->IsEditing());
        // The message is evaluated only when the expectation fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(TWarningLog::Lines().empty()) << TWarningLog::Lines().front().toStdString();
    }
}

TEST_F(DxInspectorTest, AnEditThatRebuildsTheRowsIsReportedOnceWithoutWarnings)
{
    // The inspector rebuilds its rows when an edit changes the model: the editor goes with
    // them, however the user finished typing, and Qt must not be asked to commit it again.
    enum class TFinish { Enter, Tab, FocusElsewhere, PostEditor };
    // Pairs each of three row kinds with each of four ways to finish, because Enter, Tab, a loss
    // of focus and PostEditor reach the commit by different routes.
    const struct {
        TdxRowKind kind;
        TFinish finish;
    } cases[] = {
        { TdxRowKind::Text, TFinish::Enter },
        { TdxRowKind::Text, TFinish::Tab },
        { TdxRowKind::Text, TFinish::FocusElsewhere },
        { TdxRowKind::Text, TFinish::PostEditor },
        { TdxRowKind::ButtonText, TFinish::Enter },
        { TdxRowKind::ButtonText, TFinish::Tab },
        { TdxRowKind::ButtonText, TFinish::FocusElsewhere },
        { TdxRowKind::ButtonText, TFinish::PostEditor },
        { TdxRowKind::Pick, TFinish::Enter },
        { TdxRowKind::Pick, TFinish::Tab },
        { TdxRowKind::Pick, TFinish::FocusElsewhere },
        { TdxRowKind::Pick, TFinish::PostEditor },
    };
    for (const auto& c : cases) {
        // Names the case in a failure message by its two enum numbers; one ending in "/1" finished
        // with Tab.
        const std::string what
            = std::to_string(static_cast<int>(c.kind)) + "/" + std::to_string(static_cast<int>(c.finish));
        FEdits.clear();
        FCategory = nullptr;
        FGrid->ClearRows();
        TdxInspectorRow* row = AddRow(c.kind, "Type", "int");
        row->SetItems({ "int", "long" });
        AddRow(TdxRowKind::Text, "Next", "x");
        // Stands for a model change that rebuilds the grid while the commit is still under way.
        // The replacement goes through AddRow, so a new category and one row are left.
        FGrid->OnEdited = [this](TdxInspectorRow& r) {
            // Copied first, because ClearRows takes r away and the new row still needs the text.
            const QString text = r.GetText();
            FEdits.push_back(r.GetCaption() + "=" + text);
            FGrid->ClearRows();
            FCategory = nullptr;
            AddRow(TdxRowKind::Text, "Type", text);
        };
        const TWarningLog warnings;
        FGrid->setFocus();
        FGrid->SetFocusedRow(row);
        QApplication::processEvents();
        // The open editor's text box; editors let go are deleted later.
        QLineEdit* edit = nullptr;
        for (auto* box : FGrid->findChildren<QLineEdit*>())
            if (box->isVisible())
                edit = box;
        ASSERT_NE(edit, nullptr) << what;
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, "Money");
        switch (c.finish) {
        case TFinish::Enter:
            QTest::keyClick(edit, Qt::Key_Return);
            break;
        case TFinish::Tab:
            QTest::keyClick(edit, Qt::Key_Tab);
            break;
        case TFinish::FocusElsewhere:
            // A click does not give a button the focus on every platform, so the focus is also set
            // directly.
            QTest::mouseClick(FOther, Qt::LeftButton);
            FOther->setFocus();
            break;
        case TFinish::PostEditor:
            FGrid->PostEditor();
            break;
        }
        QApplication::processEvents();
        // Gives a leftover editor one more chance to commit: a second report or a Qt warning would
        // show up in the checks below.
        FOther->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(FEdits, std::vector<QString> { "Type=Money" }) << what;
        // The category and the rebuilt row. It stops the test here if the row read next does not
        // exist.
        ASSERT_EQ(FGrid->GetRowCount(), 2) << what;
        EXPECT_EQ(FGrid->GetRowAt(1)->GetText(), "Money") << what;
        EXPECT_TRUE(TWarningLog::Lines().empty())
            << what << ": " << TWarningLog::Lines().front().toStdString();
    }
}

TEST_F(DxInspectorTest, EditingInANarrowGridNeverScrollsItSideways)
{
    // The grid has no horizontal scroll bar: a sideways shift could not be undone.
    FWindow.resize(180, 300);
    QApplication::processEvents();
    TdxInspectorRow* row = AddRow(TdxRowKind::Text, "Name", "A rather long name that does not fit");
    AddRow(TdxRowKind::Text, "Stereotype", "");
    FGrid->FullExpand();
    ASSERT_NE(OpenEditor(row), nullptr);
    // Qt scrolls a cell into view when it becomes current or is edited, which can shift a view
    // sideways if the cell does not fit. Both the opening and the closing of the editor are
    // checked.
    EXPECT_EQ(FGrid->horizontalScrollBar()->value(), 0);
    FOther->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(FGrid->horizontalScrollBar()->value(), 0);
}

// The value column ends at the grid's right edge at any width, so an editor's button stays
// inside; the caption column keeps its designed width, widens for a caption that needs it
// when there is room, and gives way in a narrow grid.
TEST_F(DxInspectorTest, TheColumnsShareTheGridsWidthAndTheValueColumnEndsAtItsEdge)
{
    // What each case expects of the caption column: the set 120, more than the long caption's
    // text, or less than it would like.
    enum TCaption { Designed, Widened, Narrowed };
    const QString longCaption = "A caption far longer than the designed divider";
    const struct {
        int Width;
        bool LongCaption;
        TCaption Caption;
    } cases[] = {
        { 600, false, Designed },
        { 600, true, Widened },
        { 250, true, Narrowed },
        { 140, false, Narrowed },
    };
    FGrid->SetDividerPos(120);
    for (const auto& c : cases) {
        FGrid->ClearRows();
        FCategory = nullptr;
        AddRow(TdxRowKind::Text, c.LongCaption ? longCaption : "Name", "Order");
        TdxInspectorRow* button = AddRow(TdxRowKind::ButtonText, "Attributes", "(Collection)[2]");
        FGrid->FullExpand();
        FWindow.resize(c.Width, 300);
        // The new size reaches the grid through layout and resize events, so the widths are read
        // only after these have run.
        QApplication::processEvents();
        const int width = FGrid->viewport()->width();
        const int caption = FGrid->GetCaptionWidth();
        const std::string what = std::to_string(c.Width) + (c.LongCaption ? " long" : "");
        // No gap and no overhang: if the value column starts at 120 in a viewport 580 wide, it
        // must be 460 wide.
        EXPECT_EQ(FGrid->columnViewportPosition(1) + FGrid->columnWidth(1), width) << what;
        switch (c.Caption) {
        case Designed:
            EXPECT_EQ(caption, 120) << what;
            break;
        case Widened:
            // Greater, not equal, because the column needs some space besides the text itself.
            EXPECT_GT(caption, FGrid->fontMetrics().horizontalAdvance(longCaption)) << what;
            break;
        case Narrowed:
            // The limit depends on what the column would want: its own text width for the long
            // caption, which may still leave more than 120, and the set 120 for the short one.
            EXPECT_LT(caption, c.LongCaption ? FGrid->fontMetrics().horizontalAdvance(longCaption) : 120)
                << what;
            break;
        }
        ASSERT_NE(OpenEditor(button), nullptr) << what;
        // Editors let go earlier may not be deleted yet.
        QToolButton* tool = nullptr;
        for (auto* shown : FGrid->findChildren<QToolButton*>("EditButton"))
            if (shown->isVisible())
                tool = shown;
        ASSERT_NE(tool, nullptr) << what;
        // The button sits inside the editor, so its corner is mapped to viewport coordinates
        // before the two rectangles are compared.
        const QRect inViewport(tool->mapTo(FGrid->viewport(), QPoint(0, 0)), tool->size());
        EXPECT_TRUE(FGrid->viewport()->rect().contains(inViewport)) << what;
        EXPECT_GE(FGrid->columnWidth(1), tool->width() + FGrid->fontMetrics().averageCharWidth() * 3)
            << what << ": room for the button and some text";
        // Ends the edit before the next case clears the rows.
        FGrid->PostEditor();
    }
    // GetDividerPos answers the width that was set, GetCaptionWidth the one in use, so narrow
    // cases do not shrink the column for good.
    EXPECT_EQ(FGrid->GetDividerPos(), 120) << "the designed width is kept";
}

TEST_F(DxInspectorTest, KeyFilterDiscardsCharacters)
{
    TdxInspectorRow* row = AddRow(TdxRowKind::Text, "Width", "0");
    // Asked for each typed character; those it answers false for are dropped and the rest go
    // through, so "1a2-3" leaves "123".
    row->KeyFilter = [](QChar c) { return c.isDigit(); };
    QLineEdit* edit = OpenEditor(row);
    ASSERT_NE(edit, nullptr);
    // Removes the initial "0", which would otherwise be part of the result.
    edit->clear();
    QTest::keyClicks(edit, "1a2-3");
    EXPECT_EQ(edit->text(), "123");
}

TEST_F(DxInspectorTest, ReadOnlyRowsOpenNoEditorButButtonsStillWork)
{
    TdxInspectorRow* text = AddRow(TdxRowKind::Text, "Name", "A");
    text->SetReadOnly(true);
    // A read-only text row opens no editor at all, while the read-only button row below opens one
    // whose text is locked, since its button must stay within reach.
    EXPECT_EQ(OpenEditor(text), nullptr);

    TdxInspectorRow* button = AddRow(TdxRowKind::ButtonText, "Attributes", "(Collection)[2]");
    button->SetReadOnly(true);
    int clicks = 0;
    button->OnButtonClick = [&clicks](TdxInspectorRow&) { ++clicks; };
    QLineEdit* edit = OpenEditor(button);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isReadOnly());
    auto* tool = FGrid->findChild<QToolButton*>("EditButton");
    ASSERT_NE(tool, nullptr);
    tool->click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(DxInspectorTest, CheckRowsToggleTheirTextUnlessReadOnly)
{
    TdxInspectorRow* row = AddRow(TdxRowKind::Check, "IsAbstract", "False");
    std::vector<QString> toggles;
    row->OnToggleClick = [&toggles](TdxInspectorRow& r) { toggles.push_back(r.GetText()); };
    // A row under a collapsed category has no visible rectangle to click.
    FGrid->expandAll();
    QRect cell = FGrid->visualItemRect(row->GetItem());
    // The x comes from the start of the value column and the y from the row, so the click lands 5
    // pixels inside the value cell.
    QPoint valueCell(FGrid->columnViewportPosition(1) + 5, cell.center().y());
    QTest::mouseClick(FGrid->viewport(), Qt::LeftButton, {}, valueCell);
    // The handler reads the row's text and gets "True", so the text changes before OnToggleClick
    // runs.
    EXPECT_EQ(toggles, std::vector<QString> { "True" });
    row->SetReadOnly(true);
    // Called directly, without a click, to show that the toggle itself respects read-only.
    FGrid->ToggleCheck(*row);
    EXPECT_EQ(row->GetText(), "True");
    EXPECT_EQ(toggles.size(), 1u);
}

TEST_F(DxInspectorTest, AChoiceMayRebuildTheRowsFromItsHandler)
{
    TdxInspectorRow* row = AddRow(TdxRowKind::ImagePick, "Visibility", "PUBLIC");
    row->SetItems({ "PUBLIC", "PRIVATE" });
    QString chosen;
    // Reads the text before ClearRows, which takes r and this handler's row away while the choice
    // is still being handled.
    row->OnCloseUp = [this, &chosen](TdxInspectorRow& r) {
        chosen = r.GetText();
        FGrid->ClearRows();
        FCategory = nullptr;
        AddRow(TdxRowKind::Text, "Name", "new");
    };
    FGrid->setFocus();
    FGrid->SetFocusedRow(row);
    QApplication::processEvents();
    auto* combo = FGrid->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    // The item is kept as the entry's data, apart from the text that the entry shows.
    EXPECT_EQ(combo->currentData().toString(), "PUBLIC");
    // Emitting the signal does not move the combo box off index 0, so "PRIVATE" can only come from
    // the index passed here.
    combo->activated(1);
    QApplication::processEvents();
    EXPECT_EQ(chosen, "PRIVATE");
    ASSERT_EQ(FGrid->GetRowCount(), 2);
    EXPECT_EQ(FGrid->GetRowAt(1)->GetText(), "new");
}

TEST_F(DxInspectorTest, AChoiceFromAnEditableListWhoseEditRebuildsTheRowsReportsOnce)
{
    TdxInspectorRow* row = AddRow(TdxRowKind::Pick, "Multiplicity", "1");
    row->SetItems({ "0..1", "1", "*" });
    std::vector<QString> choices;
    row->OnCloseUp = [&choices](TdxInspectorRow& r) { choices.push_back(r.GetText()); };
    // Runs before the row's OnCloseUp and removes the row, so the choice must end there without
    // calling that handler.
    FGrid->OnEdited = [this](TdxInspectorRow& r) {
        FEdits.push_back(r.GetCaption() + "=" + r.GetText());
        FGrid->ClearRows();
        FCategory = nullptr;
        AddRow(TdxRowKind::Text, "Name", "rebuilt");
    };
    FGrid->setFocus();
    FGrid->SetFocusedRow(row);
    QApplication::processEvents();
    auto* combo = FGrid->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(combo->lineEdit(), nullptr);
    // Down moves the closed combo box from "1" to the next item, "*", and Qt reports this as a
    // choice by the user.
    QTest::keyClick(combo->lineEdit(), Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(FEdits, std::vector<QString> { "Multiplicity=*" });
    EXPECT_TRUE(choices.empty()) << "the row went with the rebuild";
    ASSERT_EQ(FGrid->GetRowCount(), 2);
    EXPECT_EQ(FGrid->GetRowAt(1)->GetText(), "rebuilt");
}

TEST(DxInspectorRow, ImageRowsMapItemsToPicturesAndDescriptions)
{
    TdxInspector grid;
    // With no category the row stands at the top level.
    TdxInspectorRow* row = grid.AddRow(nullptr, TdxRowKind::ImagePick);
    row->SetItems({ "$000000FF", "Custom" });
    // One description for two items: the lists need not be equally long.
    row->SetDescriptions({ "Red" });
    QPixmap red(12, 12);
    red.fill(Qt::red);
    row->SetImages({ QIcon(red) });
    EXPECT_EQ(row->ItemDescription(0), "Red");
    EXPECT_EQ(row->ItemDescription(1), "Custom"); // no description: the item itself
    EXPECT_FALSE(row->ItemImage(0).isNull());
    // Without image indexes an item takes the picture at its own position, and there is no second
    // picture.
    EXPECT_TRUE(row->ItemImage(1).isNull());
    // Now each item looks up its picture by number, so both share picture 0.
    row->SetImageIndexes({ 0, 0 });
    EXPECT_FALSE(row->ItemImage(1).isNull());
}

} // namespace
