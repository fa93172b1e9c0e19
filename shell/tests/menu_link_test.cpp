/*
 * Checks where InsertMenuLink puts an entry in a menu that already has groups, and that
 * MenuLinkPosition gives the same index back. Indexes count entries and skip separators. The
 * resulting menu is compared as one line of text.
 */
#include "shell/addins/menu_link.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

// The menu as text: entries by caption, separators as "|".
std::string Layout(const QMenu& menu)
{
    std::string text;
    for (const QAction* action : menu.actions()) {
        text += (text.empty() ? "" : " ")
            + (action->isSeparator() ? std::string("|") : action->text().toStdString());
    }
    return text;
}

struct TMenuFixture {
    TMenuFixture()
    {
        // A B | C D, as the form builds its menus.
        FMenu.addAction(QStringLiteral("A"));
        FMenu.addAction(QStringLiteral("B"));
        FMenu.addSeparator();
        FMenu.addAction(QStringLiteral("C"));
        FMenu.addAction(QStringLiteral("D"));
    }

    QAction* Add(const char* caption, int index, bool beginGroup = false)
    {
        // The menu is the parent and deletes the item, so a test may drop the returned pointer.
        auto* item = new QAction(QString::fromLatin1(caption), &FMenu);
        InsertMenuLink(&FMenu, item, index, beginGroup, &FMenu);
        return item;
    }

    QMenu FMenu;
};

} // namespace

TEST(MenuLink, PositionsCountEntriesAndSeparatorsStayWithTheEntryAfterThem)
{
    // With BeginGroup the entry brings its own separator: index 2 gives "A B | N | C D", where C
    // still keeps the one it had. Any negative index appends.
    struct Case {
        int Index;
        bool BeginGroup;
        const char* Layout;
    } cases[] = {
        { -1, false, "A B | C D N" },
        { 0, false, "N A B | C D" },
        { 1, false, "A N B | C D" },
        { 2, false, "A B N | C D" }, // C keeps the separator that starts its group
        { 3, false, "A B | C N D" },
        { 4, false, "A B | C D N" }, // one past the last: appended
        { 5, false, "A B | C D N" }, // further: appended as well
        { -2, false, "A B | C D N" },
        { 1, true, "A | N B | C D" },
        { 2, true, "A B | N | C D" },
        { -1, true, "A B | C D | N" },
    };
    for (const Case& c : cases) {
        TMenuFixture fixture;
        QAction* item = fixture.Add("N", c.Index, c.BeginGroup);
        EXPECT_EQ(Layout(fixture.FMenu), c.Layout) << c.Index << " " << c.BeginGroup;
        // Outside 0 to 4 the entry is appended, so its position would not equal the index asked
        // for.
        if (c.Index >= 0 && c.Index <= 4) {
            EXPECT_EQ(MenuLinkPosition(&fixture.FMenu, item), c.Index);
        }
    }
}

TEST(MenuLink, ALaterEntryAtTheSameIndexPushesTheEarlierDown)
{
    TMenuFixture fixture;
    fixture.Add("First", 1);
    fixture.Add("Second", 1);
    // The second insertion takes index 1 for itself and moves "First" to 2.
    EXPECT_EQ(Layout(fixture.FMenu), "A Second First B | C D");
}

TEST(MenuLink, PositionOfWhatIsNotThereIsMinusOne)
{
    TMenuFixture fixture;
    const QMenu& menu = fixture.FMenu;
    QAction other(QStringLiteral("other"));
    EXPECT_EQ(MenuLinkPosition(&menu, &other), -1);
    // actions() counts the separator, so at(2) is the separator itself and at(3) is C, the entry
    // with position 2.
    EXPECT_EQ(MenuLinkPosition(&menu, menu.actions().at(2)), -1); // the separator
    EXPECT_EQ(MenuLinkPosition(&menu, menu.actions().at(3)), 2);
}
