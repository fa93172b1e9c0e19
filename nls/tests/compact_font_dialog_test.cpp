/*
 * Drives the compact font dialog and checks its form, its working state and the font it finally
 * stores. Most tests use Shown, which fills the form without a modal loop, so they can call
 * Prepare again after changing the dialog's settings. The last two run Execute for real and answer
 * it from a timer queued by WhenShown. Throughout, State() holds the work in progress, while
 * Font() changes only on OK or Apply.
 */
#include "nls/compact_font_dialog.h"

#include "nls/tests/test_font.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

// A dialog shown as Execute shows it, without running the modal loop.
struct Shown {
    // Declaration order matters: the dialog needs its owner, and the form reference needs the
    // dialog. Destruction runs the other way round, so the owner goes last.
    QWidget owner;
    TCompactFontDialog dialog { &owner };
    TCompactFontDialogForm& form = *dialog.Form();

    void Prepare()
    {
        dialog.PrepareForm();
        form.ShowListSelections();
        form.ShowEditTexts();
    }
    void Type(QLineEdit* edit, const QString& text)
    {
        // Clearing and then sending single keys makes the form's handlers see each text on the
        // way: "72" arrives as "", "7" and "72".
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    void Click(QListWidget* list, int row)
    {
        // visualItemRect is in viewport coordinates, so the click has to go to the viewport and
        // not to the list.
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    int SelectedRow(const QListWidget* list) const
    {
        // Looks at the selection and not at the current row, which can exist without being
        // selected; -1 means nothing is selected.
        const auto items = list->selectedItems();
        return items.isEmpty() ? -1 : list->row(items.front());
    }
};

TEST(CompactFontDialog, ColourListHoldsTheCustomEntryTheNamedColoursAndNoColour)
{
    Shown s;
    // Texts are overridden through properties set by name, before Prepare fills the list from
    // them.
    s.dialog.setProperty("ColorNameMaroon", QStringLiteral("적갈색"));
    s.dialog.setProperty("DefaultColorString", QStringLiteral("없음"));
    s.dialog.SetFont(TestFont("Sans", 10, 0, clMaroon));
    s.Prepare();
    QComboBox* colors = s.form.GetFontColorBox();
    // One custom entry at 0, sixteen named colours at 1 to 16 and the no-colour entry at 17 make
    // 18.
    ASSERT_EQ(colors->count(), 18);
    EXPECT_EQ(colors->itemText(0), "Custom...");
    EXPECT_EQ(colors->itemText(1), "Black");
    EXPECT_EQ(colors->itemText(2), "적갈색");
    EXPECT_EQ(colors->itemText(16), "White");
    EXPECT_EQ(colors->itemText(17), "없음");
    EXPECT_EQ(colors->currentIndex(), 2);

    // A colour without a name of its own is shown as the custom entry.
    s.dialog.SetFont(TestFont("Sans", 10, 0, RGBColor(1, 2, 3)));
    s.Prepare();
    EXPECT_EQ(colors->currentIndex(), 0);
    // The custom entry carries the actual colour as item data, since its text does not show it.
    EXPECT_EQ(colors->itemData(0).toInt(), RGBColor(1, 2, 3));
    s.dialog.SetIndeterminateParts(fpFontColor);
    s.Prepare();
    // A mixed colour selects the no-colour entry, although the font still has the colour set
    // above.
    EXPECT_EQ(colors->currentIndex(), 17);
}

TEST(CompactFontDialog, MixedPartsOpenEmptyOrGrey)
{
    Shown s;
    s.dialog.SetFont(TestFont("Sans", 12, fsBold | fsUnderline));
    // The colour is left out, so it is the one part that starts determinate.
    s.dialog.SetIndeterminateParts(fpFontName | fpFontSize | fpFontStyle | fpFontEffect);
    s.Prepare();
    EXPECT_EQ(s.form.GetFontNameEdit()->text(), "");
    EXPECT_EQ(s.form.GetFontSizeEdit()->text(), "");
    EXPECT_EQ(s.form.GetFontStyleEdit()->text(), "");
    EXPECT_EQ(s.SelectedRow(s.form.GetFontSizeListBox()), -1);
    EXPECT_EQ(s.SelectedRow(s.form.GetFontStyleListBox()), -1);
    EXPECT_EQ(s.form.GetStrikeOutCheckBox()->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(s.form.GetUnderlineCheckbox()->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(s.form.GetAcceptButton()->isEnabled());

    // Checking strike-out makes the effects determinate, underline as the font has it.
    QTest::mouseClick(s.form.GetStrikeOutCheckBox(), Qt::LeftButton);
    EXPECT_EQ(s.form.GetStrikeOutCheckBox()->checkState(), Qt::Checked);
    EXPECT_EQ(s.form.GetUnderlineCheckbox()->checkState(), Qt::Checked);
    // Only fpFontEffect has left the set. The accept button is enabled although name, size and
    // style are still mixed.
    EXPECT_EQ(s.dialog.State().GetWorkIndeterminateParts(), fpFontName | fpFontSize | fpFontStyle);
    EXPECT_TRUE(s.form.GetAcceptButton()->isEnabled());
}

TEST(CompactFontDialog, EditsChangeTheFontOnlyForListedTexts)
{
    Shown s;
    s.dialog.SetFont(TestFont("Sans", 10, fsUnderline));
    s.dialog.SetOptions(foLimitSize);
    s.dialog.SetMinFontSize(6);
    s.dialog.SetMaxFontSize(20);
    s.Prepare();
    QListWidget* names = s.form.GetFontNameListBox();
    ASSERT_GT(names->count(), 0);
    // A face taken from the list keeps the test independent of the fonts installed.
    const QString face = names->item(names->count() - 1)->text();

    // One character short of a listed face. The check relies on no shorter beginning of that face
    // being listed, because Type passes through each of them.
    s.Type(s.form.GetFontNameEdit(), face.left(face.size() - 1));
    EXPECT_EQ(s.dialog.State().GetWorkFont().Name(), "Sans");
    EXPECT_FALSE(s.form.GetAcceptButton()->isEnabled());
    s.Type(s.form.GetFontNameEdit(), face);
    EXPECT_EQ(s.dialog.State().GetWorkFont().Name(), face.toStdString());
    EXPECT_EQ(s.SelectedRow(names), names->count() - 1);

    // Above the maximum of 20: the working size and the list selection are held at 20, but the
    // edit keeps what was typed.
    s.Type(s.form.GetFontSizeEdit(), "72");
    EXPECT_EQ(s.dialog.State().GetWorkFont().Size(), 20);
    EXPECT_EQ(s.form.GetFontSizeEdit()->text(), "72");
    EXPECT_EQ(s.form.GetFontSizeListBox()->selectedItems().front()->text(), "20");

    // Italic from the list keeps the underline and writes the style into its edit.
    s.Click(s.form.GetFontStyleListBox(), 2);
    EXPECT_EQ(s.dialog.State().GetWorkFont().Style(), fsItalic | fsUnderline);
    EXPECT_EQ(s.form.GetFontStyleEdit()->text(), "기울임꼴");
    // Nothing is stored before OK.
    EXPECT_EQ(s.dialog.Font().Size(), 10);
}

TEST(CompactFontDialog, DisabledPartsAreLockedAndOptionsShapeTheForm)
{
    Shown s;
    // Size and colour are left out of the mask and must stay usable. The preview panel in the list
    // below is locked by foNoPreview, not by this mask.
    s.dialog.SetDisableParts(fpFontName | fpFontStyle | fpFontEffect);
    s.dialog.SetOptions(foNoPreview);
    s.Prepare();
    for (QWidget* control : std::initializer_list<QWidget*> { s.form.GetFontNameEdit(),
             s.form.GetFontNameListBox(), s.form.GetFontStyleEdit(), s.form.GetFontStyleListBox(),
             s.form.GetStrikeOutCheckBox(), s.form.GetUnderlineCheckbox(), s.form.GetPreviewPanel() }) {
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    }
    EXPECT_TRUE(s.form.GetFontSizeEdit()->isEnabled());
    EXPECT_TRUE(s.form.GetFontColorBox()->isEnabled());
    // isHidden reports whether the button itself was hidden; isVisible would also depend on its
    // window being shown.
    EXPECT_TRUE(s.form.GetApplyButton()->isHidden());

    // The same form is prepared again, to show that locks and hidden parts are undone and not just
    // set.
    s.dialog.SetDisableParts(0);
    s.dialog.SetOptions(foApplyButton);
    s.dialog.setProperty("PreviewString", QStringLiteral("AaBb123한글"));
    s.Prepare();
    EXPECT_FALSE(s.form.GetApplyButton()->isHidden());
    EXPECT_TRUE(s.form.GetPreviewPanel()->isEnabled());
    EXPECT_EQ(s.form.GetPreviewLabel()->text(), "AaBb123한글");
}

TEST(CompactFontDialog, CustomColourComesFromTheChooser)
{
    Shown s;
    s.dialog.SetFont(TestFont("Sans", 10, 0, clRed));
    s.Prepare();
    TColor offered = clNone;
    bool answer = false;
    s.form.ChooseCustomColor = [&](TColor& color) {
        offered = color;
        color = RGBColor(1, 2, 3);
        return answer;
    };
    QComboBox* colors = s.form.GetFontColorBox();
    // Emitting the signal does not move the current index, so the index checked below is the one
    // the form set: 10, the place of red, after the refusal.
    colors->activated(0);
    EXPECT_EQ(offered, clRed);
    EXPECT_EQ(s.dialog.State().GetWorkFont().Color(), clRed);
    EXPECT_EQ(colors->currentIndex(), 10);
    answer = true;
    colors->activated(0);
    EXPECT_EQ(s.dialog.State().GetWorkFont().Color(), RGBColor(1, 2, 3));
    EXPECT_EQ(colors->currentIndex(), 0);
    // Picking the no-colour entry makes the colour mixed again.
    colors->activated(17);
    EXPECT_TRUE(s.dialog.State().IsMixed(fpFontColor));
}

// Runs `answer` on the form once it is shown modally.
void WhenShown(TCompactFontDialog& dialog, std::function<void(TCompactFontDialogForm&)> answer)
{
    // Has to be queued before Execute, whose modal loop then runs it. The answer must close the
    // form, or Execute does not return.
    QTimer::singleShot(0, [&dialog, answer] {
        ASSERT_EQ(QApplication::activeModalWidget(), dialog.Form());
        answer(*dialog.Form());
    });
}

TEST(CompactFontDialog, ExecuteReturnsTheChoiceOnOkOnly)
{
    QWidget owner;
    TCompactFontDialog dialog(&owner);
    int shown = 0;
    int closed = 0;
    dialog.OnShow = [&](TCompactFontDialog&) { ++shown; };
    dialog.OnClose = [&](TCompactFontDialog&) { ++closed; };
    dialog.SetFont(TestFont("Sans", 10, fsBold));
    dialog.SetIndeterminateParts(fpFontColor);
    dialog.SetDisableParts(fpFontEffect);

    // The first round types a size and cancels, so the stored font must still have size 10.
    WhenShown(dialog, [](TCompactFontDialogForm& form) {
        QTest::keyClicks(form.GetFontSizeEdit(), "4");
        form.GetCancelButton()->click();
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Font().Size(), 10);

    WhenShown(dialog, [](TCompactFontDialogForm& form) {
        form.GetFontSizeEdit()->clear();
        QTest::keyClicks(form.GetFontSizeEdit(), "14");
        // Index 3 is green, after custom, black and maroon. Choosing it also ends the mixed state
        // of the colour, which is why no indeterminate parts remain.
        form.GetFontColorBox()->activated(3);
        form.GetAcceptButton()->click();
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Font().Size(), 14);
    EXPECT_EQ(dialog.Font().Color(), clGreen);
    // The style was not touched, so bold comes through OK unchanged.
    EXPECT_EQ(dialog.Font().Style(), fsBold);
    EXPECT_EQ(dialog.IndeterminateParts(), 0);
    // Both events fire once for each Execute, whether it ends in Cancel or OK.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(closed, 2);
}

TEST(CompactFontDialog, ApplyStoresWithoutClosingAndCancelKeepsIt)
{
    QWidget owner;
    TCompactFontDialog dialog(&owner);
    dialog.SetFont(TestFont("Sans", 10));
    dialog.SetOptions(foApplyButton);
    std::vector<int> applied;
    dialog.OnApply = [&](TCompactFontDialog&, const TFont& font, TCompactFontDialogParts parts) {
        // Records each call, so the single 16 expected below also proves that typing alone applies
        // nothing.
        applied.push_back(font.Size());
        EXPECT_EQ(parts, 0);
    };
    bool applyEnabledAfter = true;
    WhenShown(dialog, [&](TCompactFontDialogForm& form) {
        form.GetFontSizeEdit()->clear();
        QTest::keyClicks(form.GetFontSizeEdit(), "16");
        form.GetApplyButton()->click();
        // Read straight after the click, because the next key changes the form again.
        applyEnabledAfter = form.GetApplyButton()->isEnabled();
        // Typed after Apply and then cancelled: Execute returns false, yet the font keeps the
        // applied 16.
        QTest::keyClicks(form.GetFontSizeEdit(), "0");
        form.GetCancelButton()->click();
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(applied, std::vector<int> { 16 });
    EXPECT_FALSE(applyEnabledAfter);
    EXPECT_EQ(dialog.Font().Size(), 16);
}

} // namespace
