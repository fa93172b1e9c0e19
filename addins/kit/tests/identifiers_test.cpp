#include "addins/kit/testing/golden_file.h"
#include "addins/kit/text/identifiers.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/text_codecs.h"
#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using kit::IsIdentifier;
using Language = kit::TIdentifierLanguage;

std::string Utf8(char32_t code)
{
    std::u16string text;
    if (code > 0xFFFF) {
        text += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
        text += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
        text += static_cast<char16_t>(code);
    }
    return Utf16ToUtf8(text);
}

TEST(IdentifiersTest, EachLanguageTakesItsOwnCharacters)
{
    const struct {
        const char* Name;
        bool Cpp, CSharp, Java;
    } cases[] = {
        { "Account", true, true, true }, { "_x9", true, true, true }, { "사용자", true, true, true },
        { "Ñandú", true, true, true }, { "$cash", false, false, true },
        { "a€", false, false, true }, // a currency symbol
        { "x\u0301", true, true, true }, // a combining mark after a letter
        { "\u0301x", false, false, false }, // not first
        { "x\u203F", true, true, true }, // a connector (undertie)
        { "\u2160", true, true, true }, // a letter number (Roman numeral one)
        { "9lives", false, false, false }, { "", false, false, false },
        { "<Use Case Name>", false, false, false }, { "operator <", false, false, false },
        { "a&b\"c'd", false, false, false }, { "a b", false, false, false }, { "a-b", false, false, false },
        { "a.b", false, false, false }, { "a/b", false, false, false },
        { "ab\u202Ecd", false, false, false }, // a right-to-left override: a format character
        { "a\u200Db", false, false, false }, // a zero width joiner
        { "a\u00ADb", false, false, false }, // a soft hyphen
        { "a\tb", false, false, false }, { "\xC3", false, false, false }, // cut UTF-8
        { "\xED\xA0\x80x", false, false, false }, // an encoded half of a pair
        { "\u0870x", true, false, false }, // a letter of Unicode 14: javac 17 and mcs do not know it
        { "\U00020000", true, false, true }, // beyond the basic plane: mcs reads two halves
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IsIdentifier(c.Name, Language::Cpp), c.Cpp);
        EXPECT_EQ(IsIdentifier(c.Name, Language::CSharp), c.CSharp);
        EXPECT_EQ(IsIdentifier(c.Name, Language::Java), c.Java);
    }
}

// Every stretch of characters a language is said to take, first and after a letter, is taken
// by its compiler: one name for the first character of each stretch, all in one file.
TEST(IdentifiersTest, EveryKindOfCharacterTakenCompiles)
{
    const struct {
        Language Of;
        const char* Compiler;
        const char* File;
    } languages[] = {
        { Language::Cpp, "g++", "names.cpp" },
        { Language::CSharp, "mcs", "Names.cs" },
        { Language::Java, "javac", "Names.java" },
    };
    for (const auto& language : languages) {
        SCOPED_TRACE(language.Compiler);
        if (!kit::ToolOnPath(language.Compiler))
            continue;
        std::vector<std::string> names;
        for (const bool first : { true, false }) {
            bool taking = false;
            for (char32_t code = 0x80; code <= 0x10FFFF; ++code) {
                if (code >= 0xD800 && code <= 0xDFFF)
                    continue;
                const std::string name = first ? Utf8(code) + "x" : "x" + Utf8(code);
                const bool takes = IsIdentifier(name, language.Of);
                if (takes && !taking)
                    names.push_back(name);
                taking = takes;
            }
        }
        ASSERT_GT(names.size(), 500u);
        std::string text;
        if (language.Of == Language::Cpp) {
            for (const std::string& name : names)
                text += "int " + name + ";\n";
        } else {
            text = "class Names {\n";
            for (const std::string& name : names)
                text += "  int " + name + ";\n";
            text += "}\n";
        }
        TempDir folder;
        const std::filesystem::path file = folder.Write(language.File, text);
        const std::vector<std::string> command = language.Of == Language::Cpp
            ? std::vector<std::string> { "g++", "-std=c++17", "-fsyntax-only", "-w", file.string() }
            : language.Of == Language::CSharp ? std::vector<std::string> { "mcs", "-target:library",
                  "-nowarn:169", "-out:" + (folder.Path() / "Names.dll").string(), file.string() }
                                              : std::vector<std::string> { "javac", "-encoding", "UTF-8",
                                                    "-d", folder.Path().string(), file.string() };
        const kit::TToolRun run = kit::RunTool(command);
        ASSERT_TRUE(run.Started);
        EXPECT_EQ(run.ExitCode, 0) << run.Output.substr(0, 2000);
    }
}

TEST(IdentifiersTest, RefusalsAreToldOnceEachAndAllTogether)
{
    kit::TNameRefusals refusals;
    EXPECT_NO_THROW(refusals.RaiseAny("other"));
    refusals.Add("first");
    refusals.Add("second");
    refusals.Add("first");
    EXPECT_EQ(refusals.GetMessages(), (std::vector<std::string> { "first", "second" }));
    try {
        refusals.RaiseAny("other");
        FAIL();
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "first\r\nsecond\r\nother");
    }
    EXPECT_TRUE(refusals.IsEmpty());
}

// A step that fails tells the refusals it made before its own failure; a step that refuses
// nothing fails as it is, and one that succeeds leaves its refusals for the end of the element.
TEST(IdentifiersTest, AFailingStepIsToldAfterTheRefusalsGatheredBeforeIt)
{
    kit::TNameRefusals refusals;
    try {
        refusals.Gather([&] {
            refusals.Add("first");
            throw EConvertError("other");
        });
        FAIL();
    } catch (const EConvertError&) {
        FAIL();
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "first\r\nother");
    }
    EXPECT_TRUE(refusals.IsEmpty());
    EXPECT_THROW(refusals.Gather([] { throw EConvertError("alone"); }), EConvertError);
    refusals.Gather([&] { refusals.Add("kept"); });
    EXPECT_EQ(refusals.GetMessages(), (std::vector<std::string> { "kept" }));
}

} // namespace
