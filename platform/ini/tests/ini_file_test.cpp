/*
 * Runs TIniFile on files in a temporary directory and compares the values read and the exact bytes
 * written. One shared language file covers the reading rules, while encoding, length limits,
 * reloading, edits and updates use small inputs of their own. Expected files are spelled out byte
 * for byte, so a changed line end, blank line or encoding fails a test. The last test makes the
 * same edits singly and in one update and expects equal files.
 */
#include "platform/files/file_io.h"
#include "platform/ini/ini_file.h"
#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kDdom = "\x8C"
                          "\x63"; // 똠 in CP949
const std::string kHaeng = "\xC1"
                           "\x64"; // 햏 in CP949

class IniFileTest : public testing::Test {
protected:
    fs::path Write(const std::string& name, const std::string& bytes) { return FTemp.Write(name, bytes); }

    // FDir is initialised from FTemp, so FTemp has to be declared before it.
    TempDir FTemp;
    const fs::path& FDir = FTemp.Path();
};

// Line ends are mixed: Hex1 to Bool5 end in "\n" and the other lines in "\r\n", so the splitter
// meets both. [STRINGS] repeats the first section in another case with a key of its own. kDdom and
// kHaeng must be defined above, since these globals are initialised in order.
const std::string kLanguageFile = "; Comment=ignored\r\n"
                                  "[Strings]\r\n"
                                  "Plain=hello\r\n"
                                  "  Spaced Key  =   value with blanks   \r\n"
                                  "ParentBiDiMode=1\r\n"
                                  "Empty=\r\n"
                                  "Quoted=\"  keep blanks  \"\r\n"
                                  "Single='x'\r\n"
                                  "OneQuote=\"abc\r\n"
                                  "Eq=a=b\r\n"
                                  "Korean="
    + kDdom + kHaeng
    + "\r\n"
      "Dup=first\r\n"
      "Dup=second\r\n"
      "Hex1=0x1F\nHex2=$ff\nHex3=0X10\nNeg=-12\nBad=12abc\nBool0=0\nBool5=5\n"
    + kDdom + "=" + kHaeng
    + "\r\n"
      "NoEquals\r\n"
      "[ other ]\r\n"
      "X=1\r\n"
      "[STRINGS]\r\n"
      "Late=later section\r\n"
      "Dup=third\r\n";

TEST_F(IniFileTest, ReadsByPrivateProfileRules)
{
    TIniFile ini(Write("strs.lng", kLanguageFile));
    // Rows that expect a value from the file use a different default, so a lookup that misses
    // cannot pass. In the last row the blank stays because a line break follows it.
    struct Case {
        const char* section;
        const char* key;
        const char* def;
        const char* expected;
    } cases[] = {
        { "strings", "PLAIN", "d", "hello" },
        { "Strings", "spaced key ", "d", "value with blanks" },
        { " Strings ", "ParentBidiMode", "d", "1" },
        { "Strings", "Empty", "default", "" },
        { "Strings", "Quoted", "d", "  keep blanks  " },
        { "Strings", "Single", "d", "x" },
        { "Strings", "OneQuote", "d", "\"abc" },
        { "Strings", "Eq", "d", "a=b" },
        { "Strings", "Korean", "d", "똠햏" },
        { "Strings", "똠", "d", "햏" },
        { "Strings", "Dup", "d", "first" },
        // Only the first copy of a repeated section is searched.
        { "Strings", "Late", "d", "d" },
        { "Other", "x", "d", "1" },
        { "Strings", "; Comment", "none", "none" },
        { "Strings", "NoEquals", "none", "none" },
        { "Strings", "Missing", "상태:  ", "상태:" },
        { "Missing", "Plain", "kept \r\n", "kept \r\n" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ini.ReadString(c.section, c.key, c.def), c.expected) << c.section << "/" << c.key;
    }
    EXPECT_TRUE(ini.SectionExists("OTHER"));
    // An empty value still counts as present, while a key found just in the repeated section does
    // not.
    EXPECT_TRUE(ini.ValueExists("strings", "empty"));
    EXPECT_FALSE(ini.ValueExists("strings", "missing"));
    EXPECT_FALSE(ini.ValueExists("strings", "late"));
}

TEST_F(IniFileTest, ReadsIntegersAndBooleans)
{
    TIniFile ini(Write("strs.lng", kLanguageFile));
    // 77 stands nowhere in the file, so getting it proves that the default was used. 0x1F is 1*16
    // + 15 = 31, and "12abc" is refused as a whole instead of giving 12.
    struct Case {
        const char* key;
        int expected;
    } cases[] = {
        { "Hex1", 31 },
        { "Hex2", 255 },
        { "Hex3", 16 },
        { "Neg", -12 },
        { "ParentBiDiMode", 1 },
        { "Bad", 77 },
        { "Empty", 77 },
        { "Missing", 77 },
        { "Plain", 77 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ini.ReadInteger("Strings", c.key, 77), c.expected) << c.key;
    }
    EXPECT_FALSE(ini.ReadBool("Strings", "Bool0", true));
    EXPECT_TRUE(ini.ReadBool("Strings", "Bool5", false));
    EXPECT_TRUE(ini.ReadBool("Strings", "Bad", true));
    EXPECT_FALSE(ini.ReadBool("Strings", "Missing", false));
}

TEST_F(IniFileTest, MissingFileGivesDefaults)
{
    TIniFile ini(FDir / "NLS" / "none.lng");
    EXPECT_EQ(ini.ReadString("Strings", "Key", "기본값  "), "기본값");
    EXPECT_EQ(ini.ReadInteger("Strings", "Key", 5), 5);
    EXPECT_FALSE(ini.SectionExists("Strings"));
    // A directory exists but is no regular file, so it reads as missing.
    TIniFile folder(FDir);
    EXPECT_EQ(folder.ReadString("Strings", "Key", "d"), "d");
}

TEST_F(IniFileTest, Utf8WithByteOrderMark)
{
    TIniFile ini(Write("u.lng", "\xEF\xBB\xBF[Strings]\nKey=똠햏\n똠=yes\n"));
    EXPECT_EQ(ini.ReadString("Strings", "Key", ""), "똠햏");
    EXPECT_EQ(ini.ReadString("strings", "똠", ""), "yes");
}

TEST_F(IniFileTest, LongValuesAreCutOnCharacterBoundaries)
{
    std::string longAscii(3000, 'b');
    // 2046 + 2 bytes make 2048, one over the limit, so the whole character goes and 2046 bytes
    // remain.
    std::string ansi = std::string(2046, 'a') + kDdom;
    // Here the character takes three bytes: 2045 + 3 is one too many, while the 2044 + 3 of key J
    // is exactly 2047 and stays whole.
    std::string utf8 = std::string(2045, 'a') + "똠";
    TIniFile cp949(Write("c.lng", "[S]\nA=" + longAscii + "\nK=" + ansi + "\n"));
    EXPECT_EQ(cp949.ReadString("S", "A", ""), std::string(2047, 'b'));
    EXPECT_EQ(cp949.ReadString("S", "K", ""), std::string(2046, 'a'));
    TIniFile unicode(Write("u.lng", "\xEF\xBB\xBF[S]\nK=" + utf8 + "\nJ=" + std::string(2044, 'a') + "똠\n"));
    EXPECT_EQ(unicode.ReadString("S", "K", ""), std::string(2045, 'a'));
    EXPECT_EQ(unicode.ReadString("S", "J", ""), std::string(2044, 'a') + "똠");
}

TEST_F(IniFileTest, ReloadsAChangedFile)
{
    fs::path path = Write("r.lng", "[S]\nK=old\n");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("S", "K", ""), "old");
    // "newer" is longer than "old", so the size in the stamp differs even when both writes fall
    // within one clock tick.
    Write("r.lng", "[S]\nK=newer\n");
    EXPECT_EQ(ini.ReadString("S", "K", ""), "newer");
    TIniFile other(path);
    EXPECT_EQ(other.ReadString("S", "K", ""), "newer");
    fs::remove(path);
    // The old parse may still be cached, but without a file there is no stamp to match it.
    EXPECT_EQ(ini.ReadString("S", "K", "gone"), "gone");
}

TEST_F(IniFileTest, WritesCreateSectionsAndKeysInCp949)
{
    fs::path path = FDir / "new.lng";
    TIniFile ini(path);
    ini.WriteString("MainForm", "MainForm.Caption", "똠햏");
    ini.WriteInteger("MainForm", "MainForm.Left", -3);
    ini.WriteBool("Other", "Flag", true);
    // The names match in another case, so the existing line is rewritten in place with its old
    // spelling. The outer blanks make the value quoted.
    ini.WriteString("mainform", "MAINFORM.CAPTION", "  padded  ");
    // The file did not exist, hence the default "\r\n"; the blank line comes from adding [Other]
    // after a non-blank line.
    EXPECT_EQ(ReadFileBytes(path),
        "[MainForm]\r\nMainForm.Caption=\"  padded  \"\r\nMainForm.Left=-3\r\n\r\n[Other]\r\nFlag=1\r\n");
    EXPECT_EQ(ini.ReadString("MainForm", "MainForm.Caption", ""), "  padded  ");
    ini.WriteString("MainForm", "MainForm.Caption", "똠햏");
    EXPECT_NE(ReadFileBytes(path).find("Caption=" + kDdom + kHaeng + "\r\n"), std::string::npos);
    EXPECT_EQ(ini.ReadInteger("MainForm", "MainForm.Left", 0), -3);
    EXPECT_TRUE(ini.ReadBool("Other", "Flag", false));
}

TEST_F(IniFileTest, WritesKeepTheRestOfTheFile)
{
    fs::path path = Write("keep.lng", "; translator notes\n[A]\nX=1\n\n[B]\nY=2\n[A]\nZ=3\n");
    TIniFile ini(path);
    // W goes right after X=1, ahead of the blank line before [B].
    ini.WriteString("a", "W", "new");
    // Z=3 stands in the second [A], which is not searched, so the key is added to the first copy
    // and that line stays.
    ini.WriteString("A", "z", "first A wins");
    EXPECT_EQ(
        ReadFileBytes(path), "; translator notes\n[A]\nX=1\nW=new\nz=first A wins\n\n[B]\nY=2\n[A]\nZ=3\n");
    EXPECT_EQ(ini.ReadString("A", "Z", ""), "first A wins");
}

TEST_F(IniFileTest, CharacterOutsideCp949MovesTheFileToUtf8)
{
    fs::path path = Write("mixed.lng", "[S]\nK=" + kDdom + "\n");
    TIniFile ini(path);
    // The emoji has no CP949 form, so the existing line of K is converted along with the new one
    // and the mark is put in front.
    ini.WriteString("S", "E", "\xF0\x9F\x98\x80");
    EXPECT_EQ(ReadFileBytes(path), "\xEF\xBB\xBF[S]\nK=똠\nE=\xF0\x9F\x98\x80\n");
    EXPECT_EQ(ini.ReadString("S", "K", ""), "똠");
    EXPECT_EQ(ini.ReadString("S", "E", ""), "\xF0\x9F\x98\x80");
}

TEST_F(IniFileTest, RefusesWhatALineCannotHold)
{
    fs::path path = Write("bad.lng", "[S]\nK=v\n");
    TIniFile ini(path);
    // These calls fail before the file is read, and the unchanged bytes below confirm it. "="
    // would end the key early and "]" the section name, ";K" would read back as a comment, and " "
    // folds to an empty name.
    EXPECT_THROW(ini.WriteString("S", "a=b", "v"), EIniFileError);
    EXPECT_THROW(ini.WriteString("S", "K", "two\nlines"), EIniFileError);
    EXPECT_THROW(ini.WriteString("S]", "K", "v"), EIniFileError);
    EXPECT_THROW(ini.WriteString("S", ";K", "v"), EIniFileError);
    EXPECT_THROW(ini.WriteString("S", " ", "v"), EIniFileError);
    EXPECT_EQ(ReadFileBytes(path), "[S]\nK=v\n");
    TIniFile nowhere(FDir / "missing" / "x.lng");
    EXPECT_THROW(nowhere.WriteString("S", "K", "v"), EInOutError);
    EXPECT_FALSE(fs::exists(FDir / "missing"));
}

} // namespace

namespace {

TEST_F(IniFileTest, UpdatesCollectWritesUntilTheEnd)
{
    fs::path path = Write("batch.lng", "[S]\nK=old\n");
    TIniFile ini(path);
    ini.BeginUpdate();
    ini.WriteString("S", "K", "new");
    // The inner pair takes the depth to 2 and back to 1, so nothing is saved until the outer
    // EndUpdate.
    ini.BeginUpdate();
    ini.WriteInteger("T", "N", 5);
    ini.EndUpdate();
    EXPECT_EQ(ini.ReadString("S", "K", ""), "old");
    ini.EndUpdate();
    EXPECT_EQ(ini.ReadString("S", "K", ""), "new");
    EXPECT_EQ(ini.ReadInteger("T", "N", 0), 5);

    // An update without writes must not leave an empty file behind.
    TIniFile untouched(FDir / "never.lng");
    untouched.BeginUpdate();
    untouched.EndUpdate();
    EXPECT_FALSE(fs::exists(FDir / "never.lng"));
}

} // namespace

namespace {

// An export goes section by section, comes back to earlier ones and rewrites keys; the
// file must come out as if every write had been made on its own.
TEST_F(IniFileTest, UpdateGivesTheSameFileAsSingleWrites)
{
    // The last header repeats A in lower case and holds Late, so writing Late to A has to add a
    // line to the first copy.
    const std::string start = "; notes\n[A]\nX=1\n\n[B]\nY=2\n[a]\nLate=3\n";
    // The rows switch between sections, so the index is rebuilt after lines have moved. D has its
    // header encoded before its value forces UTF-8, so the header must be encoded again. K3 then
    // adds a line to a file that has already moved.
    struct Edit {
        const char* section;
        const char* key;
        const char* value;
    } writes[] = {
        { "A", "K1", "one" },
        { "A", "K2", "two" },
        { "B", "K1", "b" },
        { "A", "x", "changed" },
        { "C", "New", "c" },
        { "a", "k1", "again" },
        { "C", "New", "c2" },
        { "B", "Y", "똠" },
        { "A", "Late", "in A" },
        { "D", "E", "\xF0\x9F\x98\x80" },
        { "A", "K3", "after switch" },
    };
    fs::path single = Write("single.lng", start);
    fs::path batch = Write("batch.lng", start);
    TIniFile one(single);
    TIniFile many(batch);
    many.BeginUpdate();
    // Here "one" reads and replaces its file on each write, while "many" keeps editing the lines
    // it read at BeginUpdate.
    for (const Edit& w : writes) {
        one.WriteString(w.section, w.key, w.value);
        many.WriteString(w.section, w.key, w.value);
    }
    many.EndUpdate();
    EXPECT_EQ(ReadFileBytes(batch), ReadFileBytes(single));
    EXPECT_EQ(many.ReadString("A", "K1", ""), "again");
    EXPECT_EQ(many.ReadString("A", "Late", ""), "in A");
    EXPECT_EQ(many.ReadString("A", "K3", ""), "after switch");
}

} // namespace
