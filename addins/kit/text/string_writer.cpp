/*
 * Collects generated source in one string with a list of line starts, and hands it out as lines,
 * as text or as a file. Indentation is stored in the text when a line begins, so a later change of
 * level, width or tabs touches only lines begun after it. Line ends are not stored but added on
 * the way out, and tidying happens there too, so the lines and the text taken from one writer may
 * differ. Saving passes through the link check, the opening of the file, the write and the commit,
 * in that order.
 */
#include "addins/kit/text/string_writer.h"

#include "nls/messages/message_table.h"
#include "platform/files/atomic_file_writer.h"
#include "platform/files/file_io.h"
#include "platform/rtl/exceptions.h"

#include <optional>
#include <system_error>

namespace kit {

TStringWriterOptions TStringWriterOptions::Cpp(TFolderErrorTexts folderErrors)
{
    TStringWriterOptions options;
    options.FolderErrors = std::move(folderErrors);
    return options;
}

TStringWriterOptions TStringWriterOptions::CSharp(TFolderErrorTexts folderErrors)
{
    TStringWriterOptions options;
    options.IndentWidth = 4;
    options.UseTabs = true;
    options.CompactFormatted = true;
    options.ClearRestoresIndentWidth = true;
    options.FolderErrors = std::move(folderErrors);
    return options;
}

TStringWriterOptions TStringWriterOptions::Java(TFolderErrorTexts folderErrors)
{
    TStringWriterOptions options;
    options.FolderErrors = std::move(folderErrors);
    options.TidyText = true;
    return options;
}

PStringWriter::PStringWriter(TStringWriterOptions options)
    : FOptions(std::move(options))
    , FInitialIndentWidth(FOptions.IndentWidth)
{
}

void PStringWriter::Clear()
{
    FText.clear();
    FStarts.clear();
    FLineOpen = false;
    FLevel = 0;
    // Only the width goes back; a choice made through SetUseTabs stays.
    if (FOptions.ClearRestoresIndentWidth)
        FOptions.IndentWidth = FInitialIndentWidth;
}

void PStringWriter::Write(std::string_view text)
{
    // An open line is the last one: its text ends the writer's.
    if (!FLineOpen) {
        // Recorded before the indentation is added, so that the indentation belongs to the line.
        FStarts.push_back(FText.size());
        const int unit = IndentUnit();
        // Width 2 at level 3 gives 6 blanks, and with tabs on 3 tabs. A negative width counts as
        // 0, since the cast would turn it into a huge count.
        FText.append(static_cast<size_t>(unit > 0 ? unit : 0) * static_cast<size_t>(FLevel), IndentChar());
    }
    FText.append(text);
    FLineOpen = true;
}

void PStringWriter::WriteLine(std::string_view text)
{
    Write(text);
    FLineOpen = false;
}

void PStringWriter::WriteLines(const PStringWriter& other)
{
    if (&other == this) {
        // A copy first: the lines grow while they are read.
        const PStringWriter lines = other;
        WriteLines(lines);
        return;
    }
    // With no lines in `other` nothing is written, so an open line stays open.
    for (size_t i = 0; i < other.FStarts.size(); ++i)
        WriteLine(other.Line(i));
}

// `index` must be below the number of lines. The view points into the stored text, so it holds
// only until the next write, which may move that text.
std::string_view PStringWriter::Line(size_t index) const
{
    const size_t end = index + 1 < FStarts.size() ? FStarts[index + 1] : FText.size();
    return std::string_view(FText).substr(FStarts[index], end - FStarts[index]);
}

std::vector<std::string> PStringWriter::GetLines() const
{
    std::vector<std::string> lines;
    lines.reserve(FStarts.size());
    for (size_t i = 0; i < FStarts.size(); ++i)
        lines.emplace_back(Line(i));
    return lines;
}

std::string PStringWriter::GetText(std::string_view lineEnd) const
{
    std::string text;
    text.reserve(FText.size() + FStarts.size() * lineEnd.size());
    // Whether the line last put out was empty: with tidying, the lines "a", "  ", "" and "b" come
    // out as "a", "" and "b".
    bool afterEmpty = false;
    for (size_t i = 0; i < FStarts.size(); ++i) {
        std::string_view shown = Line(i);
        if (FOptions.TidyText) {
            while (!shown.empty() && (shown.back() == ' ' || shown.back() == '\t'))
                shown.remove_suffix(1);
            if (shown.empty() && afterEmpty)
                continue;
            afterEmpty = shown.empty();
        }
        text += shown;
        text += lineEnd;
    }
    return text;
}

void PStringWriter::SaveToFile(const std::filesystem::path& path, bool createFolder, TSaveFlush flush,
    const std::filesystem::path& within) const
{
    // A link already standing under a generated name would carry the text, or the folders made
    // for it, wherever it leads.
    const std::filesystem::path folder = !within.empty() ? within
        : path.has_parent_path()                         ? path.parent_path()
                                                         : std::filesystem::path(".");
    if (const std::filesystem::path link = LinkLeadingOutside(path, folder); !link.empty())
        throw Exception(FormatMessageText(TMessageKey::ERR_LINK_LEADS_OUTSIDE_FOLDER, { link.string() }));
    // The folder is made when the file cannot be made for want of it: a run writes thousands
    // of files into folders that are there, and a look at the folder first would cost each.
    std::optional<TAtomicFileWriter> file;
    try {
        file.emplace(path);
    } catch (const EInOutError&) {
        const std::filesystem::path folder = path.parent_path();
        std::error_code error;
        // When the folder is there, its absence was not the cause, so the first error goes on to
        // the caller.
        if (!createFolder || folder.empty() || std::filesystem::is_directory(folder, error))
            throw;
        MakeFolder(folder, FOptions.FolderErrors);
        // Tried once more only: a failure now reaches the caller.
        file.emplace(path);
    }
    file->Write(GetText());
    if (flush == TSaveFlush::AtOnce)
        file->Commit();
    else
        file->CommitUnflushed();
}

std::string PStringWriter::Formatted(std::string_view pattern, std::initializer_list<FormatArg> args) const
{
    std::string text = Format(pattern, args);
    // Works on the filled-in text, so runs of blanks inside an argument shrink too.
    return FOptions.CompactFormatted ? CompactBlanks(text) : text;
}

std::string CompactBlanks(std::string_view text)
{
    size_t begin = 0;
    // Compared as unsigned, so that a UTF-8 byte from 0x80 up is not taken for a control character
    // and cut off.
    while (begin < text.size() && static_cast<unsigned char>(text[begin]) <= ' ')
        ++begin;
    std::string result;
    result.reserve(text.size() - begin);
    // A blank is dropped when the last character kept is a blank: "  a  b  " becomes "a b ", with
    // one blank left at the end.
    for (size_t i = begin; i < text.size(); ++i)
        if (text[i] != ' ' || result.empty() || result.back() != ' ')
            result += text[i];
    return result;
}

} // namespace kit
