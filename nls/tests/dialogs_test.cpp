#include "nls/compact_font_dialog.h"
#include "nls/save_dialog_ex.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QWidget>

namespace {

TEST(SaveDialogEx, RefusesCharactersFileNamesCannotHold)
{
    struct Case {
        const char* name;
        bool valid;
    } cases[] = {
        { "Project.mvj", true },
        { "프로젝트 1.mvj", true },
        { "", false },
        { "a\\b.mvj", false },
        { "a/b", false },
        { "c:x", false },
        { "a*.mvj", false },
        { "a?", false },
        { "\"q\"", false },
        { "<a>", false },
        { "a|b", false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TSaveDialogEx::IsValidFileName(c.name), c.valid) << c.name;
    }
}

TEST(CompactFontDialog, TextsAreStoredPropertiesWithBuiltInValues)
{
    QWidget form;
    TCompactFontDialog dialog(&form);
    const auto& names = TCompactFontDialog::TextPropertyNames();
    EXPECT_STREQ(names.front(), "PreviewString");
    EXPECT_STREQ(names.back(), "CustomColorString");
    const char* defaults[]
        = { "AaBbYyZz123", "Black", "Maroon", "Green", "Olive", "Navy", "Purple", "Teal", "Gray", "Silver",
              "Red", "Lime", "Yellow", "Blue", "Fuchsia", "Aqua", "White", "Default", "Custom..." };
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(dialog.property(names[i]).toString(), defaults[i]) << names[i];
    }
    ASSERT_NE(dialog.Form(), nullptr);
    EXPECT_EQ(dialog.OwnedComponents(), std::vector<QObject*> { dialog.Form() });
    EXPECT_EQ(dialog.Form()->objectName(), "CompactFontDialogForm");
}

TEST(CompactFontDialog, FormKeepsFontAndColourChoices)
{
    TCompactFontDialogForm form;
    form.SetColorNames("기본", { "검정", "밤색" }, "사용자 정의...");
    auto* colors = form.findChild<QComboBox*>("ColorCombo");
    ASSERT_EQ(colors->count(), 18);
    EXPECT_EQ(colors->itemText(0), "기본");
    EXPECT_EQ(colors->itemText(1), "검정");
    EXPECT_EQ(colors->itemText(17), "사용자 정의...");
    form.SetSelectedColor(QColor(128, 0, 0));
    EXPECT_EQ(colors->currentIndex(), 2);
    form.SetSelectedColor(QColor(1, 2, 3));
    EXPECT_EQ(form.SelectedColor(), QColor(1, 2, 3));
    form.SetSelectedColor(QColor());
    EXPECT_FALSE(form.SelectedColor().isValid());

    QFont font(QStringLiteral("NanumGothic"), 12);
    font.setBold(true);
    form.SetSelectedFont(font);
    EXPECT_EQ(form.SelectedFont().pointSize(), 12);
    EXPECT_TRUE(form.SelectedFont().bold());
}

} // namespace
