/*
 * Drives the save dialog the way a user would and checks what its caller gets back, then checks
 * the texts and ownership of the font dialog. Execute() blocks in a modal loop, so an answer has
 * to be scheduled on a timer before the call; it then runs inside that loop and finds the dialog
 * through QApplication::activeModalWidget(). A one-shot answer serves the tests in which one
 * dialog opens, and a polling helper serves those in which a refused name brings up another.
 * Refusals are read back from a recording message port.
 */
#include "nls/compact_font_dialog.h"
#include "nls/save_dialog_ex.h"

#include "platform/testing/temp_dir.h"
#include "platform/ui/recording_message_port.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <QWidget>

namespace {

TEST(SaveDialogEx, NameChecksFollowTheFolderAndTheNamePart)
{
    TempDir dir;
    // The trailing slash makes `folder` by itself a path with an empty name part, which is one of
    // the refused cases.
    const std::string folder = dir.Path().string() + "/";
    // Only "/" separates folder from name in these cases: folder + "Project.mvj" passes, while the
    // backslash in "a\b.mvj" and the colon in "c:x" count as forbidden characters of the name.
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
    // A missing folder throws instead of returning false, so a caller can tell a wrong folder from
    // a wrong name.
    EXPECT_THROW(TSaveDialogEx::IsValidFileName(folder + "gone/a.mvj"), TSaveDialogEx::EDirectoryNotFound);
    // An empty name part is answered before the folder is looked at.
    EXPECT_FALSE(TSaveDialogEx::IsValidFileName(folder + "gone/"));
}

// Answers the next modal file dialog: confirms `name` typed into its name box, or cancels
// with an empty name. Records the name box the dialog opened with.
void AnswerFileDialog(const QString& name, QString* openedWith)
{
    // Even with a delay of 0 the lambda waits for an event loop, and the next one to run is the
    // dialog's own inside Execute(). It writes through `openedWith` at that point, so the string
    // must outlive the Execute() call.
    QTimer::singleShot(0, [name, openedWith] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // This is the object name that Qt's own widget-based file dialog gives its name box; a
        // native dialog would have no such child.
        auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nameBox, nullptr);
        *openedWith = nameBox->text();
        if (name.isEmpty()) {
            dialog->reject();
        } else {
            nameBox->setText(name);
            // QFileDialog makes accept() protected while QDialog has it public. The call is
            // virtual, so the file dialog's own checks still run.
            static_cast<QDialog*>(dialog)->accept();
        }
    });
}

TEST(SaveDialogEx, APresetNameThatCannotBeConfirmedIsDropped)
{
    TempDir dir;
    const QString folder = QString::fromStdString(dir.Path().string());
    // The first preset fails on a forbidden character, the second on a folder that does not exist.
    for (const QString& preset : { folder + "/a?.txt", folder + "/gone/a.txt" }) {
        TSaveDialogEx dialog;
        dialog.SetFileName(preset);
        // The starting text tells a dialog that never opened from one that opened with an empty
        // box, which is the result expected here.
        QString openedWith = QStringLiteral("not opened");
        AnswerFileDialog(QString(), &openedWith);
        EXPECT_FALSE(dialog.Execute());
        EXPECT_EQ(openedWith, QString()) << preset.toStdString();
        EXPECT_EQ(dialog.FileName(), QString());
    }
    // A preset that could be confirmed does reach the box, reduced to its name part.
    TSaveDialogEx dialog;
    dialog.SetFileName(folder + "/kept.txt");
    QString openedWith;
    AnswerFileDialog(QString(), &openedWith);
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(openedWith, QStringLiteral("kept.txt"));
}

// Answers the modal file dialogs that open one after the other: each confirms the next name,
// an empty name presses Escape.
class TFileDialogAnswers {
public:
    // Must be constructed before Execute(), since the test gets no control back until the dialogs
    // are closed. The timer keeps firing inside each modal loop and so finds a second dialog
    // without being started again.
    explicit TFileDialogAnswers(QStringList names)
        : FNames(std::move(names))
    {
        FTimer.setInterval(10);
        // The lambda holds `this` without a context object. FTimer is a member, so the connection
        // ends together with the object it points to.
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Answer(); });
        FTimer.start();
    }

    int GetAnswered() const { return FAnswered; }

private:
    void Answer()
    {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // A dialog that was already answered can still be the active modal widget at the next
        // tick. Comparing with FLast keeps it from using up a second name, and once the names run
        // out further dialogs are left alone.
        if (!dialog || dialog == FLast || FNames.isEmpty())
            return;
        FLast = dialog;
        ++FAnswered;
        auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nameBox, nullptr);
        const QString name = FNames.takeFirst();
        if (name.isEmpty()) {
            QTest::keyClick(nameBox, Qt::Key_Escape);
            return;
        }
        // The whole path typed in: selectFile waits for the folder's listing, which a busy
        // machine may not have read before accept() looks at the box.
        nameBox->setText(name);
        static_cast<QDialog*>(dialog)->accept();
    }

    QStringList FNames;
    QTimer FTimer;
    // A QPointer becomes null when the dialog is destroyed, so a later dialog allocated at the
    // same address is still seen as a new one.
    QPointer<QFileDialog> FLast;
    int FAnswered = 0;
};

TEST(SaveDialogEx, ARefusedNameIsToldInTheProgramsWordsAndTheDialogAsksAgain)
{
    TempDir dir;
    const QString folder = QString::fromStdString(dir.Path().string());
    TRecordingMessagePort messages;
    struct Case {
        QString typed;
        TMessageKey refusal;
    } cases[] = {
        { folder + "/a|b.txt", TMessageKey::ERR_INVALID_FILE_NAME },
        { folder + "/gone/a.txt", TMessageKey::ERR_DIRECTORY_NOT_FOUND },
    };
    for (const Case& c : cases) {
        TSaveDialogEx dialog;
        // The port is shared by both cases, so the refusal of the previous one has to be cleared
        // before the count of 1 is checked.
        messages.Requests.clear();
        // The first name is refused and the second accepted, which gives two answered dialogs for
        // one Execute() but a single message.
        const TFileDialogAnswers answers({ c.typed, folder + "/fine.txt" });
        EXPECT_TRUE(dialog.Execute()) << c.typed.toStdString();
        EXPECT_EQ(answers.GetAnswered(), 2) << "the same command asks again";
        EXPECT_EQ(dialog.FileName(), folder + "/fine.txt");
        // Asserted rather than expected, because the next lines index Requests[0].
        ASSERT_EQ(messages.Requests.size(), 1u) << c.typed.toStdString();
        EXPECT_EQ(messages.Requests[0].Text, MessageText(c.refusal));
        EXPECT_EQ(messages.Requests[0].Kind, TMessageKind::Error);
    }
    // Cancelling never refuses anything, whatever the box holds.
    TSaveDialogEx dialog;
    dialog.SetFileName(folder + "/x|y.txt");
    messages.Requests.clear();
    const TFileDialogAnswers answers({ QString() });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_TRUE(messages.Requests.empty());
    EXPECT_EQ(TSaveDialogEx::EInvalidFileName().Message(), MessageText(TMessageKey::ERR_INVALID_FILE_NAME));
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
    // Names and texts are paired by position, from "PreviewString" with "AaBbYyZz123" to
    // "CustomColorString" with "Custom...". `defaults` must therefore hold one text per property
    // name, in the same order.
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(dialog.property(names[i]).toString(), defaults[i]) << names[i];
    }
    ASSERT_NE(dialog.Form(), nullptr);
    EXPECT_EQ(dialog.OwnedComponents(), std::vector<QObject*> { dialog.Form() });
    EXPECT_EQ(dialog.Form()->objectName(), "CompactFontDialogForm");
}

} // namespace
