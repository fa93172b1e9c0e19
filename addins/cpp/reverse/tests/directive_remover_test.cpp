/*
 * Tests the text buffer that writes at given rows and columns, and the remover that blanks
 * preprocessor directives out of a source. The remover keeps the remaining text on its original
 * lines, so positions found later still fit the source. Conditionals keep their first branch,
 * whatever the condition says; when they cannot be paired, the directives stay in the text.
 */
#include "addins/cpp/reverse/parser/columned_text.h"
#include "addins/cpp/reverse/parser/directive_remover.h"
#include "addins/cpp/reverse/parser/parser_exceptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kestrum {
namespace {

TEST(ColumnedTextTest, WritesAtRowsAndColumns)
{
    PColumnedText text;
    EXPECT_EQ(text.GetText(), "\r\n");
    text.Write(0, 2, "ab");
    // The first write ended at column 4, so two spaces fill the gap to column 6. The final line
    // break does not open a new row: the position stays at row 1, column 2, behind "ef".
    text.Write(0, 6, "cd\r\nef\n");
    EXPECT_EQ(text.GetRow(), 1);
    EXPECT_EQ(text.GetColumn(), 2);
    text.Write(3, 1, "g");
    EXPECT_EQ(text.GetText(), "  ab  cd\r\nef\r\n\r\n g\r\n");
}

TEST(ColumnedTextTest, RefusesToWriteBackwards)
{
    PColumnedText text;
    text.Write(2, 10, "x");
    try {
        text.Write(2, 4, "y");
        // Without this, a write that throws nothing would pass unnoticed.
        FAIL();
    } catch (const EInvalidWritingPosition& error) {
        EXPECT_EQ(error.Message(), "Invalid text column.");
    }
    try {
        text.Write(1, 0, "y");
        FAIL();
    } catch (const EInvalidWritingPosition& error) {
        EXPECT_EQ(error.Message(), "Invalid text row.");
    }
    text.Clear();
    EXPECT_EQ(text.GetRow(), 0);
    EXPECT_EQ(text.GetLines().size(), 1u);
}

struct TRemoval {
    const char* Name;
    const char* Source;
    const char* Expected;
};

class DirectiveRemovalTest : public ::testing::TestWithParam<TRemoval> { };

TEST_P(DirectiveRemovalTest, KeepsLinesAndFirstBranches)
{
    PDirectiveRemover remover;
    EXPECT_EQ(remover.RunText(GetParam().Source), GetParam().Expected);
}

// In IfElse, "int a;" stays on the second line and "int c;" on the sixth, with the dropped lines
// left empty between them. Empty lines after the last kept text are not written, which is why
// OnlyDirectives gives a single line break. A continued directive blanks both of its lines.
INSTANTIATE_TEST_SUITE_P(Cases, DirectiveRemovalTest,
    ::testing::Values(TRemoval { "OnlyDirectives", "#include <a>\n#define X 1\n#pragma once\n", "\r\n" },
        TRemoval { "DirectivesBeforeText", "#include <a>\n#define X 1\nint a;\n", "\r\n\r\nint a;\r\n" },
        TRemoval { "IncludeBetweenText", "int a;\n#include \"b.h\"\nint c;\n", "int a;\r\n\r\nint c;\r\n" },
        TRemoval { "IfElse", "#ifdef X\nint a;\n#else\nint b;\n#endif\nint c;\n",
            "\r\nint a;\r\n\r\n\r\n\r\nint c;\r\n" },
        TRemoval { "NestedInKeptBranch", "#if A\n#if B\nx;\n#elif C\ny;\n#endif\nz;\n#else\nw;\n#endif\n",
            "\r\n\r\nx;\r\n\r\n\r\n\r\nz;\r\n" },
        TRemoval { "Continuation", "#define M(a) \\\n  a + 1\nint v;\n", "\r\n\r\nint v;\r\n" },
        TRemoval { "HashInComment", "/* start\n# not a directive\n*/ int a;\n",
            "/* start\r\n# not a directive\r\n*/ int a;\r\n" },
        TRemoval { "EmptyFile", "", "\r\n" },
        TRemoval { "IndentedDirective", "  #  define X\nint a;", "\r\nint a;\r\n" },
        TRemoval { "UnpairedEndifKeepsText", "int a;\n#endif\nint b;\n", "int a;\r\n#endif\r\nint b;\r\n" },
        TRemoval { "MissingEndifKeepsText", "#if X\nint a;\n", "#if X\r\nint a;\r\n" }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(DirectiveRemoverTest, ReadsAFileAndRefusesAMissingOne)
{
    const auto path = std::filesystem::temp_directory_path() / "kestrum_directive_remover_test.h";
    // The unnamed stream closes at the end of this statement, so the content is on disk before the
    // remover reads it.
    std::ofstream(path) << "#pragma once\r\nclass A {};\r\n";
    PDirectiveRemover remover;
    EXPECT_EQ(remover.Run(path), "\r\nclass A {};\r\n");
    // Besides cleaning up, this makes the same path the missing file for the next run.
    std::filesystem::remove(path);
    try {
        remover.Run(path);
        FAIL();
    } catch (const EFileNotFound& error) {
        EXPECT_EQ(error.Message(), "File not found.");
    }
}

TEST(DirectiveRemoverTest, DeepConditionalsFallBackToTheText)
{
    std::string source;
    for (int n = 0; n < 5000; ++n)
        source += "#if A\n";
    source += "int a;\n";
    for (int n = 0; n < 5000; ++n)
        source += "#endif\n";
    PDirectiveRemover remover;
    const std::string text = remover.RunText(source);
    // The conditionals are paired, so a normal run would leave the first line empty. Finding "#if
    // A" there, 5 characters plus the line break, shows that the text came back with its
    // directives.
    EXPECT_EQ(text.substr(0, 7), "#if A\r\n");
}

} // namespace
} // namespace kestrum
