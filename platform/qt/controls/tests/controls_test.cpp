/*
 * Exercises the controls through their public methods: captions of tab sheets, membership in bar
 * groups, item lists that are replaced, index checks, bar fonts and the file dialogs. Most tests
 * build a control, change it and read it back. The save dialog test goes further and runs a real
 * modal dialog, which SaveWithFileType operates from a timer.
 */
#include "platform/qt/controls/check_list_box.h"
#include "platform/qt/controls/dx_bar.h"
#include "platform/qt/controls/dx_bar_group.h"
#include "platform/qt/controls/dx_bar_manager.h"
#include "platform/qt/controls/header_control.h"
#include "platform/qt/controls/list_view.h"
#include "platform/qt/controls/open_dialog.h"
#include "platform/qt/controls/radio_group.h"
#include "platform/qt/controls/save_dialog.h"
#include "platform/qt/controls/status_bar.h"
#include "platform/qt/controls/tab_sheet.h"
#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QMainWindow>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

TEST(Controls, TabSheetCaptionIsItsTabText)
{
    QTabWidget tabs;
    auto* sheet = new TTabSheet;
    // Without a page control the sheet keeps the caption itself; once it is added, the tab's text
    // is the caption, so "first" replaces "kept".
    sheet->SetCaption("kept");
    EXPECT_EQ(sheet->Caption(), "kept");
    tabs.addTab(sheet, "first");
    EXPECT_EQ(sheet->PageControl(), &tabs);
    EXPECT_EQ(sheet->Caption(), "first");
    sheet->SetCaption("두번째");
    EXPECT_EQ(tabs.tabText(0), "두번째");
}

TEST(Controls, BarGroupSwitchesItsLiveItemsTogether)
{
    TdxBarGroup group;
    QAction first;
    // On the heap, so that it can be deleted while the group still lists it.
    auto* second = new QAction;
    first.setEnabled(false);
    group.Add(&first);
    group.Add(second);
    // The second Add of the same action must not list it twice, as the check of Items below shows.
    group.Add(&first);
    EXPECT_FALSE(first.isEnabled()); // adding leaves the state alone
    group.SetEnabled(true);
    EXPECT_TRUE(first.isEnabled());
    delete second;
    EXPECT_EQ(group.Items(), (std::vector<QAction*> { &first }));
    group.SetEnabled(false);
    EXPECT_FALSE(first.isEnabled());
    // Changed behind the group's back: the group was last set to false, and setting false again
    // must still reach the action.
    first.setEnabled(true);
    group.SetEnabled(false); // applied again although unchanged
    EXPECT_FALSE(first.isEnabled());
    group.Remove(&first);
    EXPECT_FALSE(group.Contains(&first));
}

TEST(Controls, BarGroupKeepsItsOrderThroughManyAdditionsAndRemovals)
{
    TdxBarGroup group;
    std::vector<std::unique_ptr<QAction>> items;
    for (int i = 0; i < 500; ++i) {
        items.push_back(std::make_unique<QAction>(QString::number(i)));
        group.Add(items.back().get());
    }
    // Every other one removed, every third one deleted elsewhere: the rest stay in order.
    std::vector<QAction*> expected;
    // Of items 9, 10 and 11, the first is deleted, the second is removed from the group and the
    // third stays. Going from the end also makes the removals run against the order of the
    // additions.
    for (int i = 499; i >= 0; --i) {
        if (i % 2 == 0)
            group.Remove(items[static_cast<size_t>(i)].get());
        else if (i % 3 == 0)
            items[static_cast<size_t>(i)].reset();
    }
    // Even items are still alive, having only left the group, so they are sorted out by number;
    // deleted ones are null here.
    for (const auto& item : items)
        if (item && item->text().toInt() % 2 != 0)
            expected.push_back(item.get());
    EXPECT_EQ(group.Items(), expected);
    EXPECT_FALSE(group.Contains(items[0].get()));
    EXPECT_TRUE(group.Contains(items[1].get()));
    // A removed item may come back, at the end.
    group.Add(items[0].get());
    EXPECT_EQ(group.Items().back(), items[0].get());
    // A new item at the address of one deleted is a new member only when added.
    auto fresh = std::make_unique<QAction>();
    // The allocator may hand out the address of a deleted item again, so membership must not rest
    // on a stale address.
    EXPECT_FALSE(group.Contains(fresh.get()));
}

TEST(Controls, RadioGroupKeepsTheChosenItemWhileItExists)
{
    TRadioGroup group;
    group.SetItems({ "a", "b", "c" });
    group.SetItemIndex(2);
    // Growing from three to four items keeps choice 2; shrinking to one leaves no item 2, and the
    // index becomes -1.
    group.SetItems({ "x", "y", "z", "w" });
    EXPECT_EQ(group.ItemIndex(), 2);
    group.SetItems({ "x" });
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_EQ(group.Items(), QStringList { "x" });
}

TEST(Controls, CheckListBoxKeepsChecksOfRemainingItems)
{
    TCheckListBox list;
    list.SetItems({ "a", "b" });
    list.SetChecked(1, true);
    // Checks go by position, not by text: "B" takes over the tick of "b", and the added third item
    // starts clear.
    list.SetItems({ "A", "B", "C" });
    EXPECT_TRUE(list.Checked(1));
    EXPECT_FALSE(list.Checked(2));
    EXPECT_EQ(list.item(0)->text(), "A");
}

TEST(Controls, CountedItemsRaiseOutsideTheirRange)
{
    TStatusBar status;
    status.AddPanel("one", 50);
    status.SetPanelText(0, "eins");
    EXPECT_EQ(status.PanelText(0), "eins");
    // With a single panel, 0 is the one valid index, so 1 is the first to raise.
    EXPECT_THROW(status.SetPanelText(1, "x"), EListError);

    QMainWindow form;
    TdxBarManager bars(&form);
    bars.AddBar("Menu");
    EXPECT_EQ(bars.BarCount(), 1);
    EXPECT_EQ(bars.Bar(0)->Caption(), "Menu");
    EXPECT_THROW(bars.Bar(1), EListError);

    TListView view;
    view.AddColumn("Name");
    view.AddColumn("Type");
    view.SetColumnCaption(1, "종류");
    EXPECT_EQ(view.ColumnCount(), 2);
    EXPECT_EQ(view.ColumnCaption(1), "종류");

    THeaderControl header;
    header.AddSection("A");
    header.SetSectionText(0, "B");
    EXPECT_EQ(header.SectionCount(), 1);
    EXPECT_EQ(header.SectionText(0), "B");
}

TEST(Controls, BarManagerFontFollowsUseSystemFont)
{
    QMainWindow form;
    TdxBarManager bars(&form);
    TdxBar* bar = bars.AddBar("Tools");
    QFont big("NanumGothic", 20);
    bars.SetFont(big);
    // The attribute tells whether the bar has a font of its own. While the system font is in use,
    // SetFont is remembered but not applied to the bar.
    EXPECT_FALSE(bar->testAttribute(Qt::WA_SetFont));
    bars.SetUseSystemFont(false);
    // Turning the system font off applies the size 20 font set earlier; turning it on again takes
    // the bar's own font away.
    EXPECT_EQ(bar->font().pointSize(), 20);
    bars.SetUseSystemFont(true);
    EXPECT_FALSE(bar->testAttribute(Qt::WA_SetFont));
}

TEST(Controls, FilterTextBecomesQtNameFilters)
{
    // The first description already ends in its patterns and stays as it is; the second gets them
    // added, with the semicolon turned into a space.
    EXPECT_EQ(TOpenDialog::QtNameFilters("Project (*.mvj)|*.mvj|All|*.txt;*.lng"),
        (QStringList { "Project (*.mvj)", "All (*.txt *.lng)" }));
    EXPECT_TRUE(TOpenDialog::QtNameFilters("").isEmpty());
}

TEST(Controls, FilterExtensionIsTheFirstPlainPattern)
{
    const QString filter = "JPEG (*.jpg)|*.jpg|Bitmap|*.bmp;*.dib|All|*.*|Any|*|Odd|*.t?t";
    // Pair 2 answers with its first pattern only. Pairs 3 to 5 hold wildcards where an extension
    // would be, and 0 and 6 lie outside the five pairs.
    const std::pair<int, QString> cases[]
        = { { 1, "jpg" }, { 2, "bmp" }, { 3, "" }, { 4, "" }, { 5, "" }, { 0, "" }, { 6, "" } };
    for (const auto& [index, extension] : cases) {
        EXPECT_EQ(TOpenDialog::FilterExtension(filter, index), extension) << index;
    }
}

// The user picks the file type from the dialog's list, as with the mouse, and confirms
// the proposed name.
std::string SaveWithFileType(const QString& folder, int filterIndex, int chosenRow)
{
    TSaveDialog dialog;
    dialog.SetFilter("JPEG (*.jpg)|*.jpg|Bitmap (*.bmp)|*.bmp|All (*.*)|*.*");
    dialog.SetDefaultExt("jpg");
    dialog.SetFilterIndex(filterIndex);
    dialog.SetInitialDir(folder);
    dialog.SetFileName(folder + "/picture");
    // Execute blocks in the dialog's own event loop, so the timer is set beforehand and fires
    // inside that loop, when the dialog is the active modal widget.
    QTimer::singleShot(0, [chosenRow] {
        auto* window = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        auto* types = window->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        // Setting the index from code sends neither activated nor textActivated, so both are
        // emitted below for the dialog to notice the new type.
        types->setCurrentIndex(chosenRow);
        // What the list does when the user picks an entry.
        emit types->activated(chosenRow);
        emit types->textActivated(types->itemText(chosenRow));
        // accept is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(window, "accept");
    });
    return dialog.Execute() ? dialog.FileName().toStdString() : std::string();
}

TEST(Controls, SaveDialogAddsTheChosenFileTypesExtension)
{
    // A new, empty folder means that no file of the proposed name exists and no overwrite question
    // can hold up the dialog.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const struct {
        // The filter index counts from 1 and the row from 0: { 1, 1 } opens on JPEG and picks
        // Bitmap, while { 2, 1 } picks the type that is already selected.
        int FilterIndex, ChosenRow;
        const char* Name;
    } cases[] = {
        { 1, 1, "/picture.bmp" },
        { 2, 0, "/picture.jpg" },
        { 2, 1, "/picture.bmp" },
        // A type without an extension of its own leaves the component's default.
        { 1, 2, "/picture.jpg" },
    };
    for (const auto& c : cases) {
        // The proposed name has no extension, so whatever follows "picture" was added by the
        // dialog.
        EXPECT_EQ(SaveWithFileType(folder.path(), c.FilterIndex, c.ChosenRow),
            (folder.path() + c.Name).toStdString())
            << c.FilterIndex << " " << c.ChosenRow;
    }
}

} // namespace
