#include "addins/kit/text/string_writer.h"

#include "nls/messages/message_table.h"
#include "platform/files/file_io.h"
#include "platform/rtl/exceptions.h"
#include "platform/testing/folder_open_count.h"
#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using kit::PStringWriter;
using kit::TSaveFlush;
using kit::TStringWriterOptions;
using Lines = std::vector<std::string>;

const kit::TFolderErrorTexts kFolderErrors { "디렉토리를 생성할 수 없습니다.\r\n%s\r\n이유 : %s",
    "디렉토리가 있어야 할 자리에 파일 \"%s\"이(가) 있습니다." };

PStringWriter CppWriter()
{
    return PStringWriter(TStringWriterOptions::Cpp(kFolderErrors));
}

TEST(StringWriterTest, PiecesOfALineJoinAtTheIndentationOfItsStart)
{
    PStringWriter w = CppWriter();
    w.SetLevel(2);
    w.Write("a");
    w.Write("b");
    w.WriteLine("c");
    EXPECT_EQ(w.GetLines(), Lines { "    abc" });
}

TEST(StringWriterTest, NewLineCarriesTheIndentationOrClosesAnOpenLine)
{
    PStringWriter spaces = CppWriter();
    spaces.SetIndentWidth(4);
    spaces.IncIndent();
    spaces.NewLine();
    EXPECT_EQ(spaces.GetLines(), Lines { "    " });

    PStringWriter tabs = CppWriter();
    tabs.SetUseTabs(true);
    tabs.SetIndentWidth(4);
    tabs.IncIndent();
    tabs.NewLine();
    EXPECT_EQ(tabs.GetLines(), Lines { "\t" });
    EXPECT_EQ(tabs.IndentChar(), '\t');
    EXPECT_EQ(tabs.IndentUnit(), 1);

    PStringWriter open = CppWriter();
    open.Write("x");
    open.NewLine();
    EXPECT_EQ(open.GetLines(), Lines { "x" });
}

TEST(StringWriterTest, TheLevelNeverGoesBelowZero)
{
    PStringWriter w = CppWriter();
    w.IncIndent();
    w.DecIndent();
    w.DecIndent();
    w.WriteLine("a");
    w.SetLevel(-3);
    w.WriteLine("b");
    // The free helpers hand the same writer on, for calls that take it.
    EXPECT_EQ(&kit::IncIndent(w), &w);
    w.WriteLine("c");
    EXPECT_EQ(&kit::DecIndent(w), &w);
    w.WriteLine("d");
    EXPECT_EQ(w.GetLines(), (Lines { "a", "b", "  c", "d" }));
}

TEST(StringWriterTest, SplicedLinesKeepTheirOwnIndentationBehindTheWriters)
{
    PStringWriter inner = CppWriter();
    inner.IncIndent();
    inner.WriteLine("a");
    inner.DecIndent();
    inner.WriteLine("b");

    PStringWriter outer = CppWriter();
    outer.IncIndent();
    outer.WriteLines(inner);
    EXPECT_EQ(outer.GetLines(), (Lines { "    a", "  b" }));

    PStringWriter open = CppWriter();
    open.Write("x = ");
    open.WriteLines(inner);
    EXPECT_EQ(open.GetLines(), (Lines { "x =   a", "b" }));

    // Into itself: the lines as they were, once more, behind the writer's own indentation; an
    // empty line and an open last line keep their places.
    PStringWriter self = CppWriter();
    self.WriteLine("a");
    self.NewLine();
    self.IncIndent();
    self.Write("b");
    self.WriteLines(self);
    self.WriteLine("c");
    EXPECT_EQ(self.GetLines(), (Lines { "a", "", "  ba", "  ", "    b", "  c" }));
    EXPECT_EQ(self.GetText("\n"), "a\n\n  ba\n  \n    b\n  c\n");
    self.Clear();
    EXPECT_FALSE(self.HasText());
    self.WriteLine("d");
    EXPECT_EQ(self.GetLines(), (Lines { "d" }));
}

TEST(StringWriterTest, FormattedLinesFillTextAndNumbers)
{
    PStringWriter w = CppWriter();
    w.WriteLineFmt("%s %s[%d];", "int", "values", 4);
    w.WriteFmt("%s", "x");
    w.WriteLineFmt(" = %d;", 5);
    EXPECT_EQ(w.GetLines(), (Lines { "int values[4];", "x = 5;" }));
}

TEST(StringWriterTest, ClearForgetsLinesAndLevelButKeepsTheStyle)
{
    PStringWriter w = CppWriter();
    w.SetIndentWidth(8);
    w.SetUseTabs(true);
    w.SetLevel(3);
    w.Write("open");
    w.Clear();
    EXPECT_FALSE(w.HasText());
    EXPECT_EQ(w.GetIndentWidth(), 8);
    EXPECT_TRUE(w.GetUseTabs());
    w.WriteLine("fresh");
    EXPECT_EQ(w.GetLines(), Lines { "fresh" });
}

TEST(StringWriterTest, TheCSharpVariantIndentsWithTabsAndCompactsFormattedLines)
{
    PStringWriter w(TStringWriterOptions::CSharp());
    EXPECT_EQ(w.GetIndentWidth(), 4);
    w.SetLevel(2);
    w.WriteLine("x");
    EXPECT_EQ(w.GetLines().back(), "\t\tx");

    w.SetUseTabs(false);
    w.SetIndentWidth(3);
    w.WriteLine("y");
    EXPECT_EQ(w.GetLines().back(), "      y");

    w.SetLevel(0);
    w.WriteLineFmt("%s %s %s;", "", "int", "x");
    EXPECT_EQ(w.GetLines().back(), "int x;");
    w.WriteLineFmt("%s %s %s;", "public", "", "x");
    EXPECT_EQ(w.GetLines().back(), "public x;");
    w.WriteFmt(" = %s", "5");
    w.WriteLine({});
    EXPECT_EQ(w.GetLines().back(), "= 5");
    w.WriteLineFmt("a\t %s  ", "b");
    EXPECT_EQ(w.GetLines().back(), "a\t b ");

    w.SetIndentWidth(8);
    w.Clear();
    EXPECT_EQ(w.GetIndentWidth(), 4);
    EXPECT_FALSE(w.GetUseTabs()); // spaces stay chosen
}

TEST(StringWriterTest, TheJavaVariantSaysWhetherAnythingWasWritten)
{
    PStringWriter w(TStringWriterOptions::Java());
    EXPECT_FALSE(w.HasText());
    EXPECT_EQ(w.GetIndentWidth(), 2);
    EXPECT_FALSE(w.GetUseTabs());
    w.NewLine();
    EXPECT_TRUE(w.HasText());

    PStringWriter open(TStringWriterOptions::Java());
    open.Write("class");
    EXPECT_TRUE(open.HasText());
}

// The Java text has no blanks at line ends and never two empty lines in a row; the lines
// themselves stay as written, and the other variants' text is as written.
TEST(StringWriterTest, TheJavaVariantsTextIsTidy)
{
    const auto fill = [](PStringWriter& w) {
        w.WriteLine("// head ");
        w.NewLine();
        w.NewLine();
        w.WriteLine("class A {");
        w.IncIndent();
        w.NewLine();
        w.WriteLine("int a;\t");
        w.NewLine();
        w.DecIndent();
        w.NewLine();
        w.WriteLine("}");
    };
    PStringWriter java(TStringWriterOptions::Java());
    fill(java);
    EXPECT_EQ(java.GetText("\n"), "// head\n\nclass A {\n\n  int a;\n\n}\n");
    EXPECT_EQ(java.GetLines()[5], "  int a;\t");
    PStringWriter cpp(TStringWriterOptions::Cpp(kFolderErrors));
    fill(cpp);
    EXPECT_EQ(cpp.GetText("\n"), "// head \n\n\nclass A {\n  \n  int a;\t\n  \n\n}\n");
}

TEST(StringWriterTest, SavingWritesCrLfAfterEveryLineAndMakesMissingFolders)
{
    TempDir dir;
    PStringWriter w = CppWriter();
    w.WriteLine("a");
    w.IncIndent();
    w.WriteLine("b");
    const auto path = dir.Path() / "one" / "two" / "file.h";
    w.SaveToFile(path, true);
    EXPECT_EQ(ReadFileBytes(path), "a\r\n  b\r\n");
    // A folder gone since the last save into it is made again.
    std::filesystem::remove_all(dir.Path() / "one");
    w.SaveToFile(path, true);
    EXPECT_EQ(ReadFileBytes(path), "a\r\n  b\r\n");

    PStringWriter empty = CppWriter();
    empty.SaveToFile(dir.Path() / "empty.h", false);
    EXPECT_EQ(ReadFileBytes(dir.Path() / "empty.h"), "");

    // Without the flag a missing folder is the file system's error, and nothing is made.
    const auto elsewhere = dir.Path() / "three" / "four" / "file.h";
    EXPECT_THROW(w.SaveToFile(elsewhere, false), EInOutError);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "three"));
}

// Every variant tells the folder and why: here the file standing where a folder must go.
TEST(StringWriterTest, AFolderThatCannotBeMadeIsToldWithTheFolderAndWhy)
{
    TempDir dir;
    // A file where a folder should be: no one can make the folder, root included.
    const auto blocker = dir.Write("blocker", "");
    const auto path = blocker / "sub" / "deeper" / "file.cs";
    const std::string folder = (blocker / "sub" / "deeper").string();
    const std::string told = "디렉토리를 생성할 수 없습니다.\r\n" + folder
        + "\r\n이유 : 디렉토리가 있어야 할 자리에 파일 \"" + blocker.string() + "\"이(가) 있습니다.";

    struct Case {
        TStringWriterOptions Options;
        std::string Expected;
    };
    const Case cases[] = {
        { TStringWriterOptions::Cpp(kFolderErrors), told },
        { TStringWriterOptions::CSharp(kFolderErrors), told },
        { TStringWriterOptions::Java(kFolderErrors), told },
        // A language file's texts that do not take what they are given: the folder and the
        // reason still.
        { TStringWriterOptions::Cpp({ "폴더 오류", "%d" }), folder + ": " + blocker.string() },
    };
    for (const Case& c : cases) {
        PStringWriter w(c.Options);
        w.WriteLine("x");
        try {
            w.SaveToFile(path, true);
            ADD_FAILURE() << "saved below a file";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), c.Expected);
        }
    }
    EXPECT_EQ(ReadFileBytes(blocker), "");
}

// A generated file lands only inside the folder it is written into: a link there that leads out
// of it is refused, before any folder is made, with a text naming the link; one that stays
// inside is written through. Without a folder, the file's own folder is the one.
TEST(StringWriterTest, ALinkLeadingOutOfTheFolderIsRefusedWhateverTheVariant)
{
    TempDir outside;
    const auto victim = outside.Write("victim.h", "keep");
    TempDir dir;
    const auto& folder = dir.Path();
    std::filesystem::create_symlink(victim, folder / "out.h");
    std::filesystem::create_directories(folder / "sub");
    std::filesystem::create_symlink("sub/in.h", folder / "in.h");
    std::filesystem::create_symlink("../top.h", folder / "sub" / "up.h");
    std::filesystem::create_symlink(outside.Path(), folder / "away");
    const auto refused = [](const std::filesystem::path& link) {
        return FormatMessageText(TMessageKey::ERR_LINK_LEADS_OUTSIDE_FOLDER, { link.string() });
    };
    struct TCase {
        std::filesystem::path Path;
        std::filesystem::path Folder;
        std::string Error; // empty when written
    };
    const std::vector<TCase> cases {
        { folder / "out.h", folder, refused(folder / "out.h") },
        { folder / "out.h", {}, refused(folder / "out.h") },
        { folder / "away" / "new" / "file.h", folder, refused(folder / "away") },
        { folder / "in.h", folder, "" },
        { folder / "in.h", {}, "" },
        { folder / "sub" / "up.h", folder, "" },
        { folder / "sub" / "up.h", {}, refused(folder / "sub" / "up.h") },
    };
    for (const TStringWriterOptions& options : { TStringWriterOptions::Cpp(kFolderErrors),
             TStringWriterOptions::CSharp(), TStringWriterOptions::Java() })
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.Path.string() + " in " + c.Folder.string());
            PStringWriter w(options);
            w.WriteLine("new");
            try {
                w.SaveToFile(c.Path, true, TSaveFlush::AtRunEnd, c.Folder);
                EXPECT_EQ(c.Error, "");
            } catch (const Exception& error) {
                EXPECT_EQ(error.Message(), c.Error);
            }
        }
    EXPECT_EQ(ReadFileBytes(victim), "keep");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside.Path()), {}), 1);
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "in.h"));
    EXPECT_EQ(ReadFileBytes(folder / "sub" / "in.h"), "new\r\n");
    EXPECT_EQ(ReadFileBytes(folder / "top.h"), "new\r\n");
}

TEST(StringWriterTest, AFailedSaveLeavesTheOldFileAsItWas)
{
    for (const TSaveFlush flush : { TSaveFlush::AtOnce, TSaveFlush::AtRunEnd }) {
        TempDir dir;
        const auto path = dir.Write("kept.h", "old\r\n");
        SetFileReadOnly(path, true);
        PStringWriter w = CppWriter();
        w.WriteLine("new");
        EXPECT_THROW(w.SaveToFile(path, true, flush), EInOutError);
        SetFileReadOnly(path, false);
        EXPECT_EQ(ReadFileBytes(path), "old\r\n");
        w.SaveToFile(path, true, flush);
        EXPECT_EQ(ReadFileBytes(path), "new\r\n");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1)
            << "no temporary stays";
    }
}

// Each file saved at once is flushed with its folder; files saved for the run's end leave the
// folder alone until the run flushes them all.
TEST(StringWriterTest, FilesSavedForTheRunsEndAreNotFlushedOneByOne)
{
    for (const TSaveFlush flush : { TSaveFlush::AtOnce, TSaveFlush::AtRunEnd }) {
        TempDir dir;
        TFolderOpenCount opens(dir.Path());
        PStringWriter w = CppWriter();
        w.WriteLine("text");
        for (int i = 0; i < 100; ++i)
            w.SaveToFile(dir.Path() / ("file" + std::to_string(i) + ".h"), false, flush);
        if (flush == TSaveFlush::AtOnce)
            EXPECT_GE(opens.Take(), 100);
        else
            EXPECT_LE(opens.Take(), 20);
    }
}

TEST(StringWriterTest, CompactingKeepsTabsAndOneTrailingBlank)
{
    EXPECT_EQ(kit::CompactBlanks(" \t\r a  b   c  "), "a b c ");
    EXPECT_EQ(kit::CompactBlanks("x\t\ty"), "x\t\ty");
    EXPECT_EQ(kit::CompactBlanks("   "), "");
}

} // namespace
