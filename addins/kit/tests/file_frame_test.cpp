/*
 * Checks the steps that put a header on a generated file: forming the short date, replacing the @
 * stamps, reading the project for their values and writing the comment out as lines, along with
 * the check on names used in paths. Tables of cases drive these tests, and a failure prints the
 * case it came from. FrameStampValue supplies fixed values, so the stamp rules are tested without
 * a project; only FileFrameProjectTest needs the host.
 */
#include "addins/kit/tests/kit_host_fixture.h"
#include "addins/kit/text/file_frame.h"
#include "addins/kit/text/output_files.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using kit::THeaderStamp;

// std::tm counts years from 1900 and months from 0, so 2026, 12, 15 is stored as 126, 11, 15. The
// weekday is not worked out and stays 0.
std::tm FrameDate(int year, int month, int day)
{
    std::tm date {};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    return date;
}

TEST(FileFrameTest, ShortDateIsTheLocaleFormOrYearMonthDayWithoutOne)
{
    const std::locale classic = std::locale::classic();
    const struct {
        std::tm Date;
        const std::locale* Locale;
        const char* Expected;
    } cases[] = {
        { FrameDate(2026, 12, 15), &classic, "12/15/26" },
        { FrameDate(2001, 2, 3), &classic, "02/03/01" },
        { FrameDate(2026, 12, 15), nullptr, "2026-12-15" },
        { FrameDate(1999, 7, 4), nullptr, "1999-07-04" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(kit::ShortDate(c.Date, c.Locale), c.Expected) << c.Expected;
    // Today's date changes, so only its presence can be checked.
    EXPECT_FALSE(kit::TodayShortDate().empty());
}

std::string FrameStampValue(THeaderStamp stamp)
{
    switch (stamp) {
    case THeaderStamp::ProjectTitle:
        return "Bank";
    case THeaderStamp::Date:
        return "2026-12-15";
    case THeaderStamp::Company:
        return "Tulvo";
    case THeaderStamp::Author:
        return "Kim";
    case THeaderStamp::Copyright:
        return "(c) @p";
    case THeaderStamp::FileName:
        return "Account.h";
    case THeaderStamp::ElementName:
        return "Account";
    }
    return {};
}

// The text is read from left to right and "@@" is used up as one plain "@". So "@@@p" is a plain
// "@" followed by the stamp "@p", giving "@Bank", and "@@@" ends with a lone "@" that stays.
// Unknown letters and capitals such as "@P" are left as they are.
TEST(FileFrameTest, StampsAreReplacedOnceAndAnAtStaysWhereNoStampFollows)
{
    const struct {
        const char* Comment;
        const char* Expected;
    } cases[] = {
        { "", "" },
        { "no stamps", "no stamps" },
        { "@p @d @c @a @f @e", "Bank 2026-12-15 Tulvo Kim Account.h Account" },
        { "//@e(@f)\r\n// @d", "//Account(Account.h)\r\n// 2026-12-15" },
        { "@r", "(c) @p" }, // a value is not read for stamps
        { "mail@@example @@p", "mail@example @p" },
        { "@@@p", "@Bank" },
        { "@@@", "@@" },
        { "@x @P @", "@x @P @" },
        { "@", "@" },
        { "____MORVANE_HEADER_STAMP_DATE @@", "____MORVANE_HEADER_STAMP_DATE @" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(kit::StampHeaderComment(c.Comment, FrameStampValue), c.Expected) << c.Comment;
}

TEST(FileFrameTest, OnlyTheStampsTheCommentHoldsAreAskedFor)
{
    std::vector<THeaderStamp> asked;
    // "@@d" is a plain "@" before a "d", so the date is not asked for, and the others are asked
    // for in the order of the text.
    const std::string stamped = kit::StampHeaderComment("@e @@d @f", [&](THeaderStamp stamp) {
        asked.push_back(stamp);
        return std::string("x");
    });
    EXPECT_EQ(stamped, "x @d x");
    EXPECT_EQ(asked, (std::vector<THeaderStamp> { THeaderStamp::ElementName, THeaderStamp::FileName }));
}

using FileFrameProjectTest = KitHostTest;

TEST_F(FileFrameProjectTest, AFileHeaderReadsTheProjectOnceAndOnlyForItsTexts)
{
    Project.SetTitle("Bank @d");
    Project.SetCompany("Tulvo");
    Project.SetAuthor("Kim");
    Project.SetCopyright("(c) 2026");
    int reads = 0;
    // Handed over as a function so that the project is fetched only when a stamp needs it: four
    // project stamps cost one read, while names and dates cost none.
    const auto projectOf = [&] {
        ++reads;
        return Project;
    };
    const struct {
        const char* Comment;
        const char* Date;
        std::string Expected;
        int Reads;
    } cases[] = {
        { "// @p|@c|@a|@r", "2026-12-15", "// Bank @d|Tulvo|Kim|(c) 2026", 1 },
        { "// @f (@e) @d", "2026-12-15", "// Account.h (Account) 2026-12-15", 0 },
        { "// @d", "", "// " + kit::TodayShortDate(), 0 },
        { "", "", "", 0 },
    };
    for (const auto& c : cases) {
        // The counter is shared by the cases, so each starts again from 0.
        reads = 0;
        EXPECT_EQ(kit::StampFileHeader(c.Comment, projectOf, c.Date, "Account.h", "Account"), c.Expected)
            << c.Comment;
        EXPECT_EQ(reads, c.Reads) << c.Comment;
    }
    // An empty project handle gives empty values for its stamps instead of an error.
    EXPECT_EQ(kit::StampFileHeader(
                  "@p@c", [] { return MORVANE::Client::UMLProject(); }, "", "Account.h", "Account"),
        "");
}

// "\r\n", "\n" and "\r" each end one line. "\n\n" therefore makes three empty lines, and the
// closing one makes four; an empty comment writes nothing, not even that closing line.
TEST(FileFrameTest, TheCommentIsWrittenLineByLineWithAnEmptyLineAfter)
{
    const struct {
        const char* Comment;
        std::vector<std::string> Expected;
    } cases[] = {
        { "", {} },
        { "// one", { "// one", "" } },
        { "// a\r\n// b\n// c\r// d", { "// a", "// b", "// c", "// d", "" } },
        { "// a\r\n", { "// a", "", "" } },
        { "\n\n", { "", "", "", "" } },
    };
    for (const auto& c : cases) {
        kit::PStringWriter writer(kit::TStringWriterOptions::Java());
        kit::WriteHeaderComment(writer, c.Comment);
        EXPECT_EQ(writer.GetLines(), c.Expected) << c.Comment;
    }
}

// Dots are refused only when they are the whole name, so "a..b" passes and ".." does not.
// Separators of both kinds, control characters and the empty name are refused.
TEST(FileFrameTest, NamesThatAreNotOneNameBelowTheTargetFolderAreUnsafe)
{
    const struct {
        // A std::string and not a char pointer, because one case holds a null character inside the
        // name and needs its length given.
        std::string Name;
        bool Unsafe;
    } cases[] = {
        { "Account", false },
        { "계좌", false },
        { "my class", false },
        { ".hidden", false },
        { "a..b", false },
        { "", true },
        { ".", true },
        { "..", true },
        { "a/b", true },
        { "a\\b", true },
        { "/", true },
        { std::string("a\0b", 3), true },
        { "tab\there", true },
        { "line\n", true },
        { "del\x7F", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(kit::IsUnsafePathName(c.Name), c.Unsafe) << kit::VisibleText(c.Name);
}

} // namespace
