/*
 * Supplies parts of a generated file's header: the date text, the stamp a letter stands for, the
 * project's text for a stamp, and the header comment itself. The functions share no state except
 * the system locale, which is looked up once and then reused.
 */
#include "addins/kit/text/file_frame.h"

#include <iomanip>
#include <sstream>

namespace kit {

std::string ShortDate(const std::tm& date, const std::locale* locale)
{
    std::ostringstream text;
    if (locale) {
        text.imbue(*locale);
        text << std::put_time(&date, "%x");
    } else {
        // The classic locale keeps the global one from altering the digits: 5 March 2024 gives
        // 2024-03-05.
        text.imbue(std::locale::classic());
        text << std::put_time(&date, "%Y-%m-%d");
    }
    return text.str();
}

std::string TodayShortDate()
{
    // Made once: reading the locale's data is far dearer than the date.
    static const std::optional<std::locale> system = []() -> std::optional<std::locale> {
        try {
            // Throws when the environment names a locale the system lacks; the date then falls
            // back to the year-first form.
            return std::locale("");
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }();
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    // Fills the caller's own tm, unlike localtime, which shares one.
    localtime_r(&now, &local);
    return ShortDate(local, system ? &*system : nullptr);
}

std::optional<THeaderStamp> HeaderStampOf(char letter)
{
    switch (letter) {
    case 'p':
        return THeaderStamp::ProjectTitle;
    case 'd':
        return THeaderStamp::Date;
    case 'c':
        return THeaderStamp::Company;
    case 'a':
        return THeaderStamp::Author;
    case 'r':
        return THeaderStamp::Copyright;
    case 'f':
        return THeaderStamp::FileName;
    case 'e':
        return THeaderStamp::ElementName;
    default:
        return std::nullopt;
    }
}

std::string ProjectStampText(const MORVANE::Client::UMLProject& project, THeaderStamp stamp)
{
    // Without a project every stamp is empty text.
    if (!project)
        return {};
    switch (stamp) {
    case THeaderStamp::ProjectTitle:
        return project.GetTitle();
    case THeaderStamp::Company:
        return project.GetCompany();
    case THeaderStamp::Author:
        return project.GetAuthor();
    case THeaderStamp::Copyright:
        return project.GetCopyright();
    // Date, file name and element name aren't the project's to answer.
    default:
        return {};
    }
}

void WriteHeaderComment(PStringWriter& writer, std::string_view comment)
{
    if (comment.empty())
        return;
    // Line by line, so that the file keeps CR LF throughout whatever breaks the comment holds;
    // a break at its end leaves an empty last line.
    size_t start = 0;
    while (true) {
        const size_t end = comment.find_first_of("\r\n", start);
        writer.WriteLine(comment.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            break;
        // CR LF counts as one break: "a\r\nb\n" gives the lines a, b and an empty one.
        start = end + (comment[end] == '\r' && end + 1 < comment.size() && comment[end + 1] == '\n' ? 2 : 1);
    }
    writer.NewLine();
}

} // namespace kit
