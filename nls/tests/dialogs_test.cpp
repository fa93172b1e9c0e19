#include "nls/compact_font_dialog.h"
#include "nls/save_dialog_ex.h"

#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <QWidget>

namespace {

TEST(SaveDialogEx, NameChecksFollowTheFolderAndTheNamePart)
{
    TempDir dir;
    const std::string folder = dir.Path().string() + "/";
    struct Case {
        std::string path;
        bool valid;
    } cases[] = {
        { "Project.mvj", true },
        { "프로젝트 1.mvj", true },
        { folder + "Project.mvj", true },
        { "", false },
        { folder, false },
        { "a\\b.mvj", false },
        { "c:x", false },
        { folder + "a*.mvj", false },
        { "a?", false },
        { "\"q\"", false },
        { "<a>", false },
        { "a|b", false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TSaveDialogEx::IsValidFileName(c.path), c.valid) << c.path;
    }
    EXPECT_THROW(TSaveDialogEx::IsValidFileName(folder + "gone/a.mvj"), TSaveDialogEx::EDirectoryNotFound);
    // An empty name part is answered before the folder is looked at.
    EXPECT_FALSE(TSaveDialogEx::IsValidFileName(folder + "gone/"));
}

// Answers the next modal file dialog: confirms `name` typed into its name box, or cancels
// with an empty name. Records the name box the dialog opened with.
void AnswerFileDialog(const QString& name, QString* openedWith)
{
    QTimer::singleShot(0, [name, openedWith] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nameBox, nullptr);
        *openedWith = nameBox->text();
        if (name.isEmpty()) {
            dialog->reject();
        } else {
            dialog->selectFile(name);
            static_cast<QDialog*>(dialog)->accept();
        }
    });
}

TEST(SaveDialogEx, APresetNameThatCannotBeConfirmedIsDropped)
{
    TempDir dir;
    const QString folder = QString::fromStdString(dir.Path().string());
    for (const QString& preset : { folder + "/a?.txt", folder + "/gone/a.txt" }) {
        TSaveDialogEx dialog;
        dialog.SetFileName(preset);
        QString openedWith = QStringLiteral("not opened");
        AnswerFileDialog(QString(), &openedWith);
        EXPECT_FALSE(dialog.Execute());
        EXPECT_EQ(openedWith, QString()) << preset.toStdString();
        EXPECT_EQ(dialog.FileName(), QString());
    }
    TSaveDialogEx dialog;
    dialog.SetFileName(folder + "/kept.txt");
    QString openedWith;
    AnswerFileDialog(QString(), &openedWith);
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(openedWith, QStringLiteral("kept.txt"));
}

TEST(SaveDialogEx, AConfirmedNameThatCannotNameAFileRaises)
{
    TempDir dir;
    const QString folder = QString::fromStdString(dir.Path().string());
    TSaveDialogEx dialog;
    QString openedWith;
    AnswerFileDialog(folder + "/a|b.txt", &openedWith);
    try {
        dialog.Execute();
        ADD_FAILURE() << "no exception";
    } catch (const TSaveDialogEx::EInvalidFileName& error) {
        EXPECT_EQ(error.Message(), "Invalid file name.");
    }
    AnswerFileDialog(folder + "/fine.txt", &openedWith);
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), folder + "/fine.txt");
    // Cancelling never raises, whatever the box holds.
    dialog.SetFileName(folder + "/x|y.txt");
    AnswerFileDialog(QString(), &openedWith);
    EXPECT_FALSE(dialog.Execute());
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

} // namespace
