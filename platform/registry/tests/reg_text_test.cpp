/*
 * Checks the text form of registry files in both directions: how ParseRegText turns lines into
 * entries and problems, and that RegTextWriter output parses back to the same entries. Two tables
 * drive the line cases, one of lines that read and one of lines that are skipped with a message.
 * Separate tests cover what spans several lines, such as the current key, continued binary data
 * and nesting depth. The cases work on strings in memory, so the registry folder of the fixture
 * isn't set up.
 */
#include "platform/registry/reg_text.h"
#include "registry_fixture.h"

#include <gtest/gtest.h>

namespace {

// One value line and the entry it must give. `Name` is "" for the default value, written as "@".
struct GoodLine {
    const char* Line;
    RegTextEntry::Kind Kind;
    const char* Name;
    RegValue Value;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the same namespace
// as the struct. Without it a failing case would be shown as raw bytes.
void PrintTo(const GoodLine& c, std::ostream* os)
{
    *os << TestLabel(c.Line);
}

class RegTextGoodLine : public ::testing::TestWithParam<GoodLine> { };

TEST_P(RegTextGoodLine, ReadsTheValue)
{
    const GoodLine& c = GetParam();
    RegTextDocument doc = ParseRegText(std::string("[HKEY_CURRENT_USER\\K]\n") + c.Line + "\n", "t.reg");
    ASSERT_TRUE(doc.Problems.empty()) << doc.Problems.front();
    ASSERT_EQ(doc.Entries.size(), 2u);
    const RegTextEntry& entry = doc.Entries[1];
    EXPECT_EQ(entry.EntryKind, c.Kind);
    EXPECT_EQ(entry.Name, c.Name);
    EXPECT_EQ(entry.Data, c.Value);
    EXPECT_EQ(entry.Path, std::vector<std::string> { "K" });
    EXPECT_EQ(entry.Line, 2);
}

// dword:000002bc is 2*256 + 11*16 + 12 = 700. The hex case with a "\" joins its two lines into
// three bytes, and the spaced one must lose its blanks and the "\r". The bytes 00 ff 7f need an
// explicit length, as a C string would end at the zero.
INSTANTIATE_TEST_SUITE_P(Lines, RegTextGoodLine,
    ::testing::Values(GoodLine { R"("Path"="C:\\Program Files\\Morvane")", RegTextEntry::Value, "Path",
                          RegValue::String("C:\\Program Files\\Morvane") },
        GoodLine { R"(@="default")", RegTextEntry::Value, "", RegValue::String("default") },
        GoodLine { R"("Q"="say \"hi\"\x0aline 2")", RegTextEntry::Value, "Q",
            RegValue::String("say \"hi\"\nline 2") },
        GoodLine { "\"이름\"=\"값\"", RegTextEntry::Value, "이름", RegValue::String("값") },
        GoodLine { R"("Home"=expand:"%HOME%\\x")", RegTextEntry::Value, "Home",
            RegValue::ExpandString("%HOME%\\x") },
        GoodLine { R"("W"=dword:000002bc)", RegTextEntry::Value, "W", RegValue::Integer(700) },
        GoodLine { R"("N"=dword:FFFFFFFF)", RegTextEntry::Value, "N", RegValue::Integer(0xFFFFFFFFu) },
        GoodLine {
            R"("B"=hex:00,ff,7F)", RegTextEntry::Value, "B", RegValue::Binary(std::string("\0\xff\x7f", 3)) },
        GoodLine { R"("E"=hex:)", RegTextEntry::Value, "E", RegValue::Binary("") },
        GoodLine { "\"C\"=hex:01,02,\\\n   03", RegTextEntry::Value, "C", RegValue::Binary("\x01\x02\x03") },
        GoodLine { "  \"Spaced\" = \"v\"  \r", RegTextEntry::Value, "Spaced", RegValue::String("v") },
        GoodLine { R"("Gone"=-)", RegTextEntry::DeletedValue, "Gone", RegValue {} }));

struct BadLine {
    const char* Text;
    const char* Problem;
};

void PrintTo(const BadLine& c, std::ostream* os)
{
    *os << TestLabel(c.Text);
}

class RegTextBadLine : public ::testing::TestWithParam<BadLine> { };

// The bad line is line 3; the value on line 2 and the key on line 4 are kept.
TEST_P(RegTextBadLine, IsReportedWithFileAndLineAndSkipped)
{
    std::string text = std::string("[HKEY_CURRENT_USER\\K]\n\"Kept\"=\"1\"\n") + GetParam().Text
        + "\n[HKEY_CURRENT_USER\\L]\n\"Also\"=dword:1\n";
    RegTextDocument doc = ParseRegText(text, "/etc/x.reg");
    ASSERT_EQ(doc.Problems.size(), 1u);
    EXPECT_EQ(doc.Problems[0], std::string("/etc/x.reg:3: ") + GetParam().Problem);
    ASSERT_GE(doc.Entries.size(), 4u);
    EXPECT_EQ(doc.Entries[1].Name, "Kept");
    EXPECT_EQ(doc.Entries.back().Name, "Also");
    EXPECT_EQ(doc.Entries.back().Path, std::vector<std::string> { "L" });
}

// In the second case the quote after "Open=" closes the name, so "x" stands where "=" is due. Nine
// digits are one too many for a dword, and the last case has an empty name between its two
// backslashes.
INSTANTIATE_TEST_SUITE_P(Lines, RegTextBadLine,
    ::testing::Values(BadLine { "garbage", "unreadable line" },
        BadLine { "\"Open=\"x\"", "\"=\" expected after the value name" },
        BadLine { "\"A\"=\"no end", "value \"A\": missing closing quote" },
        BadLine { "\"A\"=\"x\"y", "value \"A\": text after the closing quote" },
        BadLine { R"("A"="C:\new")", "value \"A\": unknown escape \"\\n\" (write \"\\\\\" for a backslash)" },
        BadLine { "\"A\"=dword:123456789", "value \"A\": a dword takes 1 to 8 hexadecimal digits" },
        BadLine { "\"A\"=hex:1,zz", "value \"A\": binary data must be hexadecimal bytes separated by \",\"" },
        BadLine { "\"A\"=qword:1", "value \"A\": unknown kind of value" },
        BadLine { "[HKEY_CURRENT_USER\\K", "a key line must end with \"]\"" },
        BadLine { "[HKEY_NOWHERE\\K]", "unknown root \"HKEY_NOWHERE\"" },
        BadLine {
            "[HKEY_CURRENT_USER\\K\\\\M]", "empty or invalid key name in \"HKEY_CURRENT_USER\\K\\\\M\"" }));

// The bad header gives one problem, and the two values below it go without a message of their own.
TEST(RegText, ValuesUnderAnUnreadableKeyAreSkippedWithIt)
{
    RegTextDocument doc = ParseRegText("[HKEY_NOWHERE\\K]\n\"A\"=\"1\"\n\"B\"=\"2\"\n", "x.reg");
    EXPECT_EQ(doc.Problems, std::vector<std::string> { "x.reg:1: unknown root \"HKEY_NOWHERE\"" });
    EXPECT_TRUE(doc.Entries.empty());
}

// A deleted key doesn't become the current key, so a value after it has nowhere to go and is
// reported by itself, unlike one below an unreadable header.
TEST(RegText, ValueBeforeAnyKeyOrAfterADeletedKeyIsAProblem)
{
    RegTextDocument doc = ParseRegText("\"A\"=\"1\"\n[-HKEY_CURRENT_USER\\K]\n\"B\"=\"2\"\n", "x.reg");
    EXPECT_EQ(doc.Problems,
        (std::vector<std::string> { "x.reg:1: value outside a key", "x.reg:3: value outside a key" }));
    ASSERT_EQ(doc.Entries.size(), 1u);
    EXPECT_EQ(doc.Entries[0].EntryKind, RegTextEntry::DeletedKey);
}

// A "\" at the end of a hex line asks for more bytes, but the line that follows here is a key or
// another value. It must be read as itself: if the first cut swallowed key B, the values after it
// would land in A.
TEST(RegText, BinaryDataCutShortLeavesTheNextLinesToThemselves)
{
    RegTextDocument doc = ParseRegText("[HKEY_CURRENT_USER\\A]\n\"Cut\"=hex:01,02,\\\n"
                                       "[HKEY_CURRENT_USER\\B]\n\"InB\"=hex:03,\\\n\"AlsoInB\"=\"x\"\n",
        "x.reg");
    EXPECT_EQ(doc.Problems,
        (std::vector<std::string> {
            "x.reg:2: value \"Cut\": binary data must be hexadecimal bytes separated by \",\"",
            "x.reg:4: value \"InB\": binary data must be hexadecimal bytes separated by \",\"" }));
    ASSERT_EQ(doc.Entries.size(), 3u);
    EXPECT_EQ(doc.Entries[1].Path, std::vector<std::string> { "B" });
    EXPECT_EQ(doc.Entries[2].Name, "AlsoInB");
    EXPECT_EQ(doc.Entries[2].Path, std::vector<std::string> { "B" });
    EXPECT_EQ(doc.Entries[2].Line, 5);
}

TEST(RegText, KeysNestedTooDeepAreAProblem)
{
    const auto keyLine = [](const char* root, size_t depth) {
        std::string line = std::string("[") + root;
        for (size_t i = 0; i < depth; ++i)
            line += "\\k";
        return line + "]\n";
    };
    // HKEY_CURRENT_USER and HKEY_CLASSES_ROOT are tried at their limit and one past it. The latter
    // stops at 512 - 2 = 510, because its keys lie below SOFTWARE\Classes.
    RegTextDocument doc = ParseRegText(keyLine("HKEY_CURRENT_USER", 512) + keyLine("HKEY_CURRENT_USER", 513)
            + keyLine("HKEY_CLASSES_ROOT", 510) + keyLine("HKEY_CLASSES_ROOT", 511)
            + keyLine("HKEY_LOCAL_MACHINE", 100000),
        "x.reg");
    EXPECT_EQ(doc.Problems,
        (std::vector<std::string> { "x.reg:2: keys nested more than 512 deep",
            "x.reg:4: keys nested more than 510 deep", "x.reg:5: keys nested more than 512 deep" }));
    ASSERT_EQ(doc.Entries.size(), 2u);
    EXPECT_EQ(doc.Entries[0].Path.size(), 512u);
    EXPECT_EQ(doc.Entries[1].Path.size(), 510u);
}

// A root alone in the brackets is a key line too, with an empty path.
TEST(RegText, HeaderCommentsBlankLinesAndByteOrderMarkAreSkipped)
{
    RegTextDocument doc
        = ParseRegText("\xEF\xBB\xBFMORVANE REGISTRY 1\r\n; note\r\n\r\n[HKEY_LOCAL_MACHINE]\r\n", "x.reg");
    EXPECT_TRUE(doc.Problems.empty());
    ASSERT_EQ(doc.Entries.size(), 1u);
    EXPECT_TRUE(doc.Entries[0].Path.empty());
    EXPECT_EQ(doc.Entries[0].Root, HKEY_LOCAL_MACHINE);
}

TEST(RegText, WriterOutputReadsBackToTheSameEntries)
{
    std::string bytes;
    // i * 7 passes 255 and wraps, giving 100 different bytes with zero and values above 0x7F among
    // them, enough for the data to need more than one line.
    for (int i = 0; i < 100; ++i)
        bytes += static_cast<char>(i * 7);
    const std::vector<std::pair<std::string, RegValue>> values = {
        { "", RegValue::String("default") },
        { "Quote\"And\\Slash", RegValue::String("tab\there\r\n\x01 \"q\" \\ 똠") },
        { "Expand", RegValue::ExpandString("%PATH%") },
        { "Dword", RegValue::Integer(0x80000001u) },
        { "Long", RegValue::Binary(bytes) },
        { "Empty", RegValue::Binary("") },
        { "Blank", RegValue::String("") },
    };
    RegTextWriter writer;
    writer.DeletedKey(HKEY_CLASSES_ROOT, { "Old" });
    writer.Key(HKEY_CLASSES_ROOT, { "CLSID", "{1}", "Filter[Class Diagram]" });
    for (const auto& [name, value] : values)
        writer.Value(name, value);
    writer.DeletedValue("Gone");

    RegTextDocument doc = ParseRegText(writer.Text(), "w.reg");
    ASSERT_TRUE(doc.Problems.empty()) << doc.Problems.front() << "\n" << writer.Text();
    // The three extra entries are the deleted key, the key itself and the deleted value; the
    // values therefore start at index 2.
    ASSERT_EQ(doc.Entries.size(), values.size() + 3);
    EXPECT_EQ(doc.Entries[0].EntryKind, RegTextEntry::DeletedKey);
    EXPECT_EQ(doc.Entries[1].Path, (std::vector<std::string> { "CLSID", "{1}", "Filter[Class Diagram]" }));
    EXPECT_EQ(doc.Entries[1].Root, HKEY_CLASSES_ROOT);
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(doc.Entries[i + 2].Name, values[i].first);
        EXPECT_EQ(doc.Entries[i + 2].Data, values[i].second) << values[i].first;
    }
    EXPECT_EQ(doc.Entries.back().EntryKind, RegTextEntry::DeletedValue);
    // Long binary values wrap, and every line of the file stays printable.
    EXPECT_NE(writer.Text().find(",\\\n  "), std::string::npos);
    // Where char is signed, UTF-8 bytes are negative, so the comparison needs the cast.
    for (char c : writer.Text())
        EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20);
}

TEST(RegText, RootNamesAreExact)
{
    HKEY root;
    EXPECT_TRUE(RegRootKeyFromName("HKEY_CURRENT_CONFIG", root));
    EXPECT_EQ(root, HKEY_CURRENT_CONFIG);
    EXPECT_FALSE(RegRootKeyFromName("hkey_local_machine", root));
    EXPECT_FALSE(RegRootKeyFromName("HKLM", root));
    EXPECT_STREQ(RegRootKeyName(HKEY_USERS), "HKEY_USERS");
}

TEST(RegText, KeyNamesRefuseBackslashAndControlCharacters)
{
    // Brackets are allowed, so a key line can end in "]]", and then just the last one closes it.
    EXPECT_TRUE(IsValidRegKeyName("Filter[Class Diagram]"));
    EXPECT_TRUE(IsValidRegKeyName(" padded "));
    EXPECT_FALSE(IsValidRegKeyName(""));
    EXPECT_FALSE(IsValidRegKeyName("a\\b"));
    EXPECT_FALSE(IsValidRegKeyName("line\nbreak"));
}

} // namespace
