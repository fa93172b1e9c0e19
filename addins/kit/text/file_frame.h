#pragma once

#include "addins/kit/text/string_writer.h"
#include "automation/generated/client/uml_project.h"

#include <ctime>
#include <locale>
#include <optional>
#include <string>
#include <string_view>

namespace kit {

// The date in the short form of `locale`; without one (the environment names a locale the
// system lacks) as year-month-day.
std::string ShortDate(const std::tm& date, const std::locale* locale);
// Today in the short form of the system's locale: the header stamp "@d".
std::string TodayShortDate();

// What a header comment's stamps stand for, each "@" and a letter.
enum class THeaderStamp {
    ProjectTitle, // "@p"
    Date, // "@d"
    Company, // "@c"
    Author, // "@a"
    Copyright, // "@r"
    FileName, // "@f"
    ElementName, // "@e"
};

// The stamp "@" + `letter` names; none for another letter.
std::optional<THeaderStamp> HeaderStampOf(char letter);

// The header comment with each stamp replaced by `value(stamp)` and "@@" by "@"; an "@"
// before any other letter, or last, stays. One pass, so a value is never read for stamps and
// `value` is asked only for the stamps the text holds (the project's texts cross the
// automation boundary).
template <class Value> std::string StampHeaderComment(std::string_view text, Value&& value)
{
    std::string stamped;
    size_t done = 0;
    for (size_t at = text.find('@'); at != std::string_view::npos && at + 1 < text.size();
         at = text.find('@', done)) {
        stamped.append(text, done, at - done);
        const char letter = text[at + 1];
        if (letter == '@') {
            stamped += '@';
            done = at + 2;
        } else if (const std::optional<THeaderStamp> stamp = HeaderStampOf(letter)) {
            stamped += value(*stamp);
            done = at + 2;
        } else {
            stamped += '@';
            done = at + 1;
        }
    }
    stamped.append(text, done);
    return stamped;
}

// The text of a project's stamp (title, company, author, copyright); "" for another stamp or
// without a project.
std::string ProjectStampText(const MORVANE::Client::UMLProject& project, THeaderStamp stamp);

// The header comment of one generated file: "@d" is `date`, today's when empty; the project's
// texts are read from `projectOf()`, once and only for a stamp of them.
template <class ProjectOf>
std::string StampFileHeader(std::string_view comment, ProjectOf&& projectOf, const std::string& date,
    const std::string& fileName, const std::string& elementName)
{
    MORVANE::Client::UMLProject project;
    bool projectRead = false;
    return StampHeaderComment(comment, [&](THeaderStamp stamp) -> std::string {
        switch (stamp) {
        case THeaderStamp::Date:
            return date.empty() ? TodayShortDate() : date;
        case THeaderStamp::FileName:
            return fileName;
        case THeaderStamp::ElementName:
            return elementName;
        default:
            if (!projectRead) {
                project = projectOf();
                projectRead = true;
            }
            return ProjectStampText(project, stamp);
        }
    });
}

// The stamped header comment at the head of a file, each of its lines (CR LF, CR or LF end
// one) a line of the writer and an empty line after it; nothing for an empty comment.
void WriteHeaderComment(PStringWriter& writer, std::string_view comment);

} // namespace kit
