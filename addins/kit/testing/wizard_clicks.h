#pragma once

#include "addins/kit/forms/kit_wizard.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// A wizard's button pressed as a person presses it: a click in its middle, when it is shown
// and enabled (a click elsewhere does nothing either). Whether it was pressed.
inline bool PressWizardButton(kit::TKitWizard& wizard, kit::TWizardButton which)
{
    QPushButton* button = wizard.GetButton(which);
    if (!button->isVisible() || !button->isEnabled())
        return false;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    return true;
}

// Back from the page the wizard is on, then Next for as long as the wizard lets it: every
// handler of the pages passed on the way runs, as a user trying each way on would run it.
inline void PressBackThenNext(kit::TKitWizard& wizard)
{
    PressWizardButton(wizard, kit::TWizardButton::Back);
    for (int page = 0; page < wizard.GetPageCount(); ++page)
        if (!PressWizardButton(wizard, kit::TWizardButton::Next))
            break;
}

// Leaves the wizard as a user does once it cannot go on: Cancel where the page has it, else Finish.
inline void PressCancelOrFinish(kit::TKitWizard& wizard)
{
    if (!PressWizardButton(wizard, kit::TWizardButton::Cancel))
        PressWizardButton(wizard, kit::TWizardButton::Finish);
}

// At least one box was shown, and every one of them is `expected`.
inline void ExpectEveryBoxIs(const std::vector<std::pair<kit::TMessageKind, std::string>>& shown,
    const std::pair<kit::TMessageKind, std::string>& expected)
{
    ASSERT_FALSE(shown.empty());
    for (const auto& box : shown)
        EXPECT_EQ(box, expected);
}
