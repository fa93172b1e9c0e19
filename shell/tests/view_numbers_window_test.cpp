#include "shell/tests/main_controller_fixture.h"

#include "appcore/application/morvane_application.h"
#include "appcore/application/view_numbers.h"
#include "framework/views/view.h"
#include "nls/messages/message_table.h"
#include "platform/device/drawing_tools.h"
#include "shell/main/main_form.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

namespace {

using ViewNumbersWindowTest = MainControllerTest;

// A font size typed into the tool bar's box beyond what views take is refused as an invalid
// value, as a word is, and the views keep their size; within it the size is taken.
TEST_F(ViewNumbersWindowTest, AFontSizeTypedBeyondTheRangeIsRefusedAsAnInvalidValue)
{
    ActivateShown();
    PView* view = PlaceClass(ActiveClassDiagram(), 40, 40);
    App->SelectView(view);
    TakeMessages();
    QComboBox* combo = Form->GetFontSizeCombo();
    const auto type = [&](const QString& text) {
        QLineEdit* edit = combo->lineEdit();
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focus, text);
        QTest::keyClick(focus, Qt::Key_Return);
    };
    for (const char* typed : { "2147483647", "-2147483648", "1001", "0" }) {
        type(QString::fromLatin1(typed));
        EXPECT_EQ(TakeMessages(), std::vector<std::string> { Text(TMessageKey::ERR_INVALID_VALUE) }) << typed;
        EXPECT_EQ(combo->currentText(), QStringLiteral("8")) << typed;
        EXPECT_EQ(view->GetFontSize(), 8) << typed;
    }
    type(QStringLiteral("1000"));
    EXPECT_EQ(TakeMessages(), std::vector<std::string> {});
    EXPECT_EQ(view->GetFontSize(), 1000);

    // The font dialog's size is held the same way, with the range told.
    TFont font;
    font.SetSize(5000);
    try {
        App->SetSelectedFont(font, 2);
        ADD_FAILURE() << "a size of 5000 was taken";
    } catch (const EViewNumberOutOfRange& refused) {
        EXPECT_EQ(refused.Message(), "FontSize 5000 is out of range (1 to 1000)");
    }
    EXPECT_EQ(view->GetFontSize(), 1000);
}

} // namespace
