/*
 * Tests a box that asks for one text: the arithmetic of its layout, its keys and buttons, and the
 * properties of its component. Tests that run the box queue their answer with WhenShown first,
 * because QueryElementName returns only once the box is closed.
 */
#include "panels/quick_dialogs/input_box.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(InputBoxLayout, ThePromptPushesTheEditAndTheButtonsDown)
{
    // The edit starts 20 below the label's height, the buttons 33 below the edit, and the client
    // area ends 33 below that: a label of 26 gives 46, 79 and 112. An empty prompt keeps the same
    // distances.
    const struct {
        int labelHeight;
        int editTop, buttonTop, clientHeight;
    } cases[] = {
        { 13, 33, 66, 99 },
        { 26, 46, 79, 112 },
        { 0, 20, 53, 86 },
    };
    for (const auto& c : cases) {
        const TInputBoxLayout layout = ArrangeInputBox(13, c.labelHeight, 21, 25);
        EXPECT_EQ(layout.EditTop, c.editTop) << c.labelHeight;
        EXPECT_EQ(layout.ButtonTop, c.buttonTop) << c.labelHeight;
        EXPECT_EQ(layout.ClientHeight, c.clientHeight) << c.labelHeight;
    }
}

// Runs the box's answer once it is up, as the user would.
void WhenShown(const std::function<void(TInputBoxForm&)>& answer)
{
    // The timer fires in the event loop of the box. The answer is captured by value, as this
    // function has returned by then.
    QTimer::singleShot(0, [answer] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* form = dynamic_cast<TInputBoxForm*>(widget); form && form->isVisible()) {
                answer(*form);
                return;
            }
    });
}

TEST(InputBox, EnterConfirmsTheTextAndEscKeepsTheCallersValue)
{
    std::string value = "old";
    WhenShown([](TInputBoxForm& form) {
        form.ValueEdit->setText(QStringLiteral("Invoice"));
        QTest::keyClick(form.ValueEdit, Qt::Key_Return);
    });
    EXPECT_TRUE(QueryElementName("요소 이름 입력", "prompt", value));
    EXPECT_EQ(value, "Invoice");

    WhenShown([](TInputBoxForm& form) {
        form.ValueEdit->setText(QStringLiteral("Other"));
        QTest::keyClick(form.ValueEdit, Qt::Key_Escape);
    });
    // Cancelling returns false and drops "Other".
    EXPECT_FALSE(QueryElementName("title", "prompt", value));
    EXPECT_EQ(value, "Invoice");

    WhenShown([](TInputBoxForm& form) {
        form.ValueEdit->clear();
        form.OkButton->click();
    });
    EXPECT_TRUE(QueryElementName("title", "prompt", value));
    EXPECT_EQ(value, "") << "an empty value is a value";
}

TEST(InputBox, TheComponentsPropertiesAreTheFormsAndATwoLinePromptMakesItTaller)
{
    TInputBox box;
    box.SetTitle("요소 이름 입력");
    box.SetOKButtonCaption("확인");
    box.SetCancelButtonCaption("취소");
    box.SetValue("x");
    box.SetCaption("one line");
    // Measured with one line, before the longer caption changes the form.
    const int oneLine = box.GetForm().height();
    const int editTop = box.GetForm().ValueEdit->y();
    box.SetCaption("first line\r\nsecond line");
    EXPECT_EQ(box.GetTitle(), "요소 이름 입력");
    EXPECT_EQ(box.GetForm().OkButton->text(), QStringLiteral("확인"));
    EXPECT_EQ(box.GetCancelButtonCaption(), "취소");
    EXPECT_EQ(box.GetValue(), "x");
    EXPECT_GT(box.GetForm().height(), oneLine);
    EXPECT_GT(box.GetForm().ValueEdit->y(), editTop);
    EXPECT_EQ(box.GetForm().width(), 346) << "the width never changes";
    EXPECT_EQ(box.GetForm().CancelButton->y(), box.GetForm().OkButton->y());
}

} // namespace
