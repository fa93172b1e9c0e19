#pragma once

#include "addins/kit/text/output_files.h"
#include "platform/rtl/format.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// How a writer indents, formats and reports: the three code generators share one writer and
// differ only in these settings (see the factories).
struct TStringWriterOptions {
    int IndentWidth = 2;
    bool UseTabs = false;
    // Formatted lines lose the blanks and control characters they start with, and every run
    // of blanks becomes one blank, so that empty pieces of a pattern leave no gaps.
    bool CompactFormatted = false;
    // Clear also restores IndentWidth.
    bool ClearRestoresIndentWidth = false;
    // What tells of a folder that cannot be made.
    TFolderErrorTexts FolderErrors;
    // The text taken from the writer has no blanks at line ends and no empty line after
    // another (an empty line of the writer holds the indentation).
    bool TidyText = false;

    // Two blanks per level. The folder texts come from the add-in's message table.
    static TStringWriterOptions Cpp(TFolderErrorTexts folderErrors);
    // One tab per level (four blanks once tabs are off), compact formatting.
    static TStringWriterOptions CSharp(TFolderErrorTexts folderErrors = {});
    // As the C++ writer, with a tidy text.
    static TStringWriterOptions Java(TFolderErrorTexts folderErrors = {});
};

// When a saved file is flushed to disk: at once, or with every other file of a generator's run
// when the run ends (FlushFileSystem), since a flush per file costs far more than generating
// thousands of files. Either way the file is replaced whole; only a power failure before the
// run's flush may lose new contents.
enum class TSaveFlush { AtOnce, AtRunEnd };

// Generated source text as a list of lines with a current indentation level; a line may be
// built in pieces (Write leaves it open). The writer owns its lines, kept one after another in
// one text: a run writes millions of short lines, and a string per line was an allocation per line.
class PStringWriter {
public:
    PStringWriter()
        : PStringWriter(TStringWriterOptions())
    {
    }
    explicit PStringWriter(TStringWriterOptions options);

    int GetIndentWidth() const { return FOptions.IndentWidth; }
    void SetIndentWidth(int width) { FOptions.IndentWidth = width; }
    bool GetUseTabs() const { return FOptions.UseTabs; }
    void SetUseTabs(bool useTabs) { FOptions.UseTabs = useTabs; }
    void SetLevel(int level) { FLevel = level < 0 ? 0 : level; }

    // Removes the lines, closes an open line and returns to level 0.
    void Clear();
    char IndentChar() const { return FOptions.UseTabs ? '\t' : ' '; }
    int IndentUnit() const { return FOptions.UseTabs ? 1 : FOptions.IndentWidth; }
    void IncIndent() { SetLevel(FLevel + 1); }
    void DecIndent() { SetLevel(FLevel - 1); }

    // Continues the open line with `text`, or adds an indented line; the line is closed after.
    void WriteLine(std::string_view text);
    // As WriteLine, but the line stays open.
    void Write(std::string_view text);
    // Closes an open line, or adds a line of indentation only.
    void NewLine() { WriteLine({}); }
    // "%s" and "%d" patterns (platform/rtl/format.h).
    template <class... Args> void WriteLineFmt(std::string_view pattern, const Args&... args)
    {
        WriteLine(Formatted(pattern, { FormatArg(args)... }));
    }
    template <class... Args> void WriteFmt(std::string_view pattern, const Args&... args)
    {
        Write(Formatted(pattern, { FormatArg(args)... }));
    }
    // Each line of `other` through WriteLine: its own indentation stays behind this one's,
    // and an open line of this writer is continued by the first.
    void WriteLines(const PStringWriter& other);

    // True once any line exists, an empty one included.
    bool HasText() const { return !FStarts.empty(); }
    std::vector<std::string> GetLines() const;
    // Every line followed by `lineEnd` (tidied when the options say so).
    std::string GetText(std::string_view lineEnd = "\r\n") const;

    // Writes every line followed by CR LF, replacing the file atomically (a failed write
    // leaves any existing file as it was). With `createFolder`, a missing folder is made with
    // its parents first (MakeFolder, with the options' folder texts). The file
    // stays inside `within` (the run's target folder; the file's own folder when empty): a
    // symbolic link on the way that leads out of it is refused first, with
    // ERR_LINK_LEADS_OUTSIDE_FOLDER naming it; a link that stays inside is written through.
    void SaveToFile(const std::filesystem::path& path, bool createFolder,
        TSaveFlush flush = TSaveFlush::AtOnce, const std::filesystem::path& within = {}) const;

private:
    std::string Formatted(std::string_view pattern, std::initializer_list<FormatArg> args) const;
    std::string_view Line(size_t index) const;

    TStringWriterOptions FOptions;
    int FInitialIndentWidth;
    // Every line's characters, line after line, and where each line begins in them.
    std::string FText;
    std::vector<size_t> FStarts;
    bool FLineOpen = false;
    int FLevel = 0;
};

// For indentation changes written inside a call that takes the writer.
inline PStringWriter& IncIndent(PStringWriter& writer)
{
    writer.IncIndent();
    return writer;
}
inline PStringWriter& DecIndent(PStringWriter& writer)
{
    writer.DecIndent();
    return writer;
}

// Blanks and control characters at the start removed and runs of blanks made one blank;
// tabs inside and blanks at the end stay.
std::string CompactBlanks(std::string_view text);

} // namespace kit
