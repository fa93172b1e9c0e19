/*
 * Checks the order, name matching and size bounds of TRecentFileList; each test builds its own
 * list, so none relies on another.
 */
#include "shell/main/recent_file_list.h"

#include <gtest/gtest.h>

using Files = std::vector<std::string>;

TEST(RecentFileListTest, NewestFirstAndCutToTheMaximum)
{
    TRecentFileList list;
    list.SetMaximum(3);
    for (const char* file : { "/a.mvj", "/b.mvj", "/c.mvj", "/d.mvj" }) {
        list.Add(file);
    }
    EXPECT_EQ(list.GetFiles(), (Files { "/d.mvj", "/c.mvj", "/b.mvj" }));
    // Lowering the maximum cuts the entries already held, from the oldest end: d, c, b becomes d.
    list.SetMaximum(1);
    EXPECT_EQ(list.GetFiles(), (Files { "/d.mvj" }));
}

TEST(RecentFileListTest, AnEntryDifferingOnlyInLetterCaseMovesToTheTop)
{
    TRecentFileList list;
    list.Add("/Models/A.mvj");
    list.Add("/Models/B.mvj");
    // Matches the first entry despite its case, so that entry moves up and keeps the spelling it
    // was first added with.
    list.Add("/models/a.MVJ");
    EXPECT_EQ(list.GetFiles(), (Files { "/Models/A.mvj", "/Models/B.mvj" }));
}

TEST(RecentFileListTest, RemoveIsExactAndEmptyNamesAreIgnored)
{
    TRecentFileList list;
    EXPECT_FALSE(list.Add(""));
    list.Add("/x.mvj");
    // Unlike Add, Remove heeds letter case, so this leaves /x.mvj in place.
    list.Remove("/X.mvj");
    EXPECT_EQ(list.GetCount(), 1);
    list.Remove("/x.mvj");
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(RecentFileListTest, NoLimitStillHasABound)
{
    TRecentFileList list;
    EXPECT_TRUE(list.SetMaximum(0));
    // False because the maximum is already 0; the result tells whether the call changed it.
    EXPECT_FALSE(list.SetMaximum(0));
    for (int i = 0; i < TRecentFileList::MaxEntries + 20; ++i) {
        list.Add("/f" + std::to_string(i) + ".mvj");
    }
    EXPECT_EQ(list.GetCount(), TRecentFileList::MaxEntries);
    // Damaged settings: clamped.
    list.SetMaximum(-5);
    EXPECT_EQ(list.GetMaximum(), 0);
    list.SetMaximum(1'000'000);
    EXPECT_EQ(list.GetMaximum(), TRecentFileList::MaxEntries);
}
