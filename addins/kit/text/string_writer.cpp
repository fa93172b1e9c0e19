#include "addins/kit/text/string_writer.h"

#include "platform/files/atomic_file_writer.h"
#include "platform/rtl/exceptions.h"

#include <optional>
#include <system_error>

namespace kit {

TStringWriterOptions TStringWriterOptions::Cpp(std::string folderErrorFormat)
{
    TStringWriterOptions options;
    options.FolderErrorFormat = std::move(folderErrorFormat);
    return options;
}

TStringWriterOptions TStringWriterOptions::CSharp()
{
    TStringWriterOptions options;
    options.IndentWidth = 4;
    options.UseTabs = true;
    options.CompactFormatted = true;
    options.ClearRestoresIndentWidth = true;
    options.FolderErrorFormat = "Directory Create Error";
    return options;
}

TStringWriterOptions TStringWriterOptions::Java()
{
    TStringWriterOptions options;
    options.FolderErrorFormat = "cannot create directory";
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
    FLines.clear();
    FLineOpen = false;
    FLevel = 0;
    if (FOptions.ClearRestoresIndentWidth)
        FOptions.IndentWidth = FInitialIndentWidth;
}

void PStringWriter::Write(std::string_view text)
{
    if (FLineOpen) {
        FLines.back().append(text);
    } else {
        const int unit = IndentUnit();
        std::string line(
            static_cast<size_t>(unit > 0 ? unit : 0) * static_cast<size_t>(FLevel), IndentChar());
        line.append(text);
        FLines.push_back(std::move(line));
    }
    FLineOpen = true;
}

void PStringWriter::WriteLine(std::string_view text)
{
    Write(text);
    FLineOpen = false;
}

void PStringWriter::WriteLines(const PStringWriter& other)
{
    // A copy first: a writer may be spliced into itself.
    const std::vector<std::string> lines = other.FLines;
    for (const std::string& line : lines)
        WriteLine(line);
}

std::string PStringWriter::GetText(std::string_view lineEnd) const
{
    std::string text;
    bool afterEmpty = false;
    for (const std::string& line : FLines) {
        std::string_view shown = line;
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

void PStringWriter::SaveToFile(const std::filesystem::path& path, bool createFolder, TSaveFlush flush) const
{
    // The folder is made when the file cannot be made for want of it: a run writes thousands
    // of files into folders that are there, and a look at the folder first would cost each.
    std::optional<TAtomicFileWriter> file;
    try {
        file.emplace(path);
    } catch (const EInOutError&) {
        const std::filesystem::path folder = path.parent_path();
        std::error_code error;
        if (!createFolder || folder.empty() || std::filesystem::is_directory(folder, error))
            throw;
        std::filesystem::create_directories(folder, error);
        if (error || !std::filesystem::is_directory(folder, error))
            throw Exception(FolderError(folder.string()));
        file.emplace(path);
    }
    file->Write(GetText());
    if (flush == TSaveFlush::AtOnce)
        file->Commit();
    else
        file->CommitUnflushed();
}

std::string PStringWriter::FolderError(const std::string& folder) const
{
    const std::string_view format = FOptions.FolderErrorFormat;
    if (FormatMatches(format, { folder }))
        return Format(format, { folder });
    // A fixed text (or one a language file spoilt) names no folder.
    return FormatMatches(format, {}) ? Format(format, {}) : folder;
}

std::string PStringWriter::Formatted(std::string_view pattern, std::initializer_list<FormatArg> args) const
{
    std::string text = Format(pattern, args);
    return FOptions.CompactFormatted ? CompactBlanks(text) : text;
}

std::string CompactBlanks(std::string_view text)
{
    size_t begin = 0;
    while (begin < text.size() && static_cast<unsigned char>(text[begin]) <= ' ')
        ++begin;
    std::string result;
    result.reserve(text.size() - begin);
    for (size_t i = begin; i < text.size(); ++i)
        if (text[i] != ' ' || result.empty() || result.back() != ' ')
            result += text[i];
    return result;
}

} // namespace kit
