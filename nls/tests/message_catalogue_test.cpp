/*
 * Exercises the message catalogue template on a small definition file of its own, apart from the
 * program's message table. The enum and the definition array are both generated from that file, so
 * a key's number is also its index in the array. Each test starts with a catalogue holding the
 * built-in texts, changes it through SetText or LoadMessageCatalogue, and reads the result by key.
 * The same load function reads a language file or, when the manager is in write mode, exports one.
 */
#include "nls/message_catalogue_loader.h"
#include "nls/messages/message_catalogue.h"
#include "nls/nls_manager.h"
#include "platform/files/file_io.h"
#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

// The include is expanded once for the enum and once for the definitions below. Both must name the
// same .def file, or keys and texts would no longer line up.
enum class TSampleMessage : uint8_t {
#define MORVANE_MESSAGE_FILE "nls/tests/sample_messages.def"
#include "nls/messages/message_keys.inc"
};

constexpr TMessageDefinition kSampleDefinitions[] = {
#define MORVANE_MESSAGE_FILE "nls/tests/sample_messages.def"
#include "nls/messages/message_definitions.inc"
};

using TSampleCatalogue = TMessageCatalogue<TSampleMessage>;

class MessageCatalogueTest : public testing::Test {
protected:
    // Resets the program's global table, which is separate from the `Catalogue` member; that one
    // is rebuilt for each test anyway.
    void TearDown() override { ResetMessageTable(); }

    TSampleCatalogue Catalogue { kSampleDefinitions };
    TempDir FTemp;
};

TEST_F(MessageCatalogueTest, KeysFollowTheDefinitionFile)
{
    // MSG_COUNT is an ordinary message in this sample, not an end marker: it is the last of four
    // keys and so has number 3.
    ASSERT_EQ(Catalogue.GetCount(), 4);
    EXPECT_EQ(static_cast<int>(TSampleMessage::MSG_COUNT), 3);
    EXPECT_STREQ(Catalogue.KeyName(TSampleMessage::TXT_TITLE), "TXT_TITLE");
    // A key stored with a trailing blank is found only by that spelling.
    EXPECT_STREQ(Catalogue.KeyName(TSampleMessage::ERR_EVENT_NOT_SUPPORT), "ERR_EVENT_NOT_SUPPORT ");
    TSampleMessage key {};
    EXPECT_TRUE(Catalogue.Find("ERR_EVENT_NOT_SUPPORT ", key));
    EXPECT_EQ(key, TSampleMessage::ERR_EVENT_NOT_SUPPORT);
    EXPECT_FALSE(Catalogue.Find("ERR_EVENT_NOT_SUPPORT", key));
    EXPECT_EQ(Catalogue.IndexOf("MSG_COUNT"), 3);
    // Lookup by name is case-sensitive, and a name that is not found gives -1.
    EXPECT_EQ(Catalogue.IndexOf("msg_count"), -1);
    // Until a language file is read the built-in texts hold, blanks and line breaks included.
    EXPECT_EQ(Catalogue.Text(TSampleMessage::ERR_EVENT_NOT_SUPPORT), "이벤트는 변환되지 않습니다. ");
    EXPECT_EQ(Catalogue.Text(TSampleMessage::MSG_FILE_NOT_FOUND), "파일을 찾을 수 없습니다.\r\n\"%s\"");
}

TEST_F(MessageCatalogueTest, FormattingFallsBackToTheBuiltInTextForABadTranslation)
{
    EXPECT_EQ(Catalogue.Format(TSampleMessage::MSG_FILE_NOT_FOUND, { "a.mdl" }),
        "파일을 찾을 수 없습니다.\r\n\"a.mdl\"");
    // "%d" fits the number 3 and is used. "%s and %s" asks for two strings where one number is
    // given, so the built-in "%d개 완료" is formatted instead of failing.
    Catalogue.SetText(TSampleMessage::MSG_COUNT, "%d done");
    EXPECT_EQ(Catalogue.Format(TSampleMessage::MSG_COUNT, { 3 }), "3 done");
    Catalogue.SetText(TSampleMessage::MSG_COUNT, "%s and %s done");
    EXPECT_EQ(Catalogue.Format(TSampleMessage::MSG_COUNT, { 3 }), "3개 완료");
    Catalogue.Reset();
    EXPECT_EQ(Catalogue.Text(TSampleMessage::MSG_COUNT), "%d개 완료");
}

TEST_F(MessageCatalogueTest, ALanguageFileReplacesTheTextsItHasAndOnlyThose)
{
    // The doubled backslashes put a literal \r\n into the file, which the loader turns into a real
    // line break. MSG_COUNT stands in another section and must not be picked up.
    const std::filesystem::path file = FTemp.Write("SAMPLE.LNG",
        "[Strings]\n"
        "TXT_TITLE=Code generation\n"
        "  ERR_EVENT_NOT_SUPPORT = Events are not converted. \n"
        "MSG_FILE_NOT_FOUND=No file:\\r\\n\"%s\"\n"
        "[Other]\n"
        "MSG_COUNT=%d others\n");
    TNLSManager manager;
    LoadMessageCatalogue(manager, file, Catalogue);
    EXPECT_EQ(Catalogue.Text(TSampleMessage::TXT_TITLE), "Code generation");
    // Blanks around names and values do not count, as in every language file.
    EXPECT_EQ(Catalogue.Text(TSampleMessage::ERR_EVENT_NOT_SUPPORT), "Events are not converted.");
    EXPECT_EQ(Catalogue.Text(TSampleMessage::MSG_FILE_NOT_FOUND), "No file:\r\n\"%s\"");
    EXPECT_EQ(Catalogue.Text(TSampleMessage::MSG_COUNT), "%d개 완료");
    EXPECT_EQ(manager.FileName(), file);
    // Each catalogue is its own: the program's table keeps its texts.
    EXPECT_EQ(MessageText(TMessageKey::TXT_PROGRAM_NAME), "Tulvo Morvane");
}

TEST_F(MessageCatalogueTest, AMissingFileGivesTheBuiltInTexts)
{
    // Loading replaces the whole state: a text set earlier must not survive when the new file is
    // missing.
    Catalogue.SetText(TSampleMessage::TXT_TITLE, "from an earlier file");
    TNLSManager manager;
    LoadMessageCatalogue(manager, FTemp.Path() / "missing.lng", Catalogue);
    EXPECT_EQ(Catalogue.Text(TSampleMessage::TXT_TITLE), "코드 생성");
    EXPECT_EQ(Catalogue.Text(TSampleMessage::MSG_COUNT), "%d개 완료");
}

TEST_F(MessageCatalogueTest, BuiltInTextsAreTrimmedOrWholeAsTheCatalogueAsks)
{
    // "ERR_EVENT_NOT_SUPPORT" ends in a blank; the file has another key only, or is missing.
    const std::filesystem::path file = FTemp.Write("SAMPLE.LNG", "[Strings]\nTXT_TITLE=Title\n");
    struct Case {
        std::filesystem::path languageFile;
        TBuiltInTexts builtIn;
        const char* expected;
    } cases[] = {
        { file, TBuiltInTexts::Trimmed, "이벤트는 변환되지 않습니다." },
        { file, TBuiltInTexts::Whole, "이벤트는 변환되지 않습니다. " },
        { FTemp.Path() / "missing.lng", TBuiltInTexts::Trimmed, "이벤트는 변환되지 않습니다." },
        { FTemp.Path() / "missing.lng", TBuiltInTexts::Whole, "이벤트는 변환되지 않습니다. " },
    };
    for (const Case& c : cases) {
        // A fresh catalogue for each case keeps texts loaded by the previous one from hiding a
        // difference between Trimmed and Whole.
        TSampleCatalogue catalogue(kSampleDefinitions);
        TNLSManager manager;
        LoadMessageCatalogue(manager, c.languageFile, catalogue, c.builtIn);
        EXPECT_EQ(catalogue.Text(TSampleMessage::ERR_EVENT_NOT_SUPPORT), c.expected)
            << c.languageFile << " " << static_cast<int>(c.builtIn);
        // A text the file has is read from it either way.
        if (c.languageFile == file) {
            EXPECT_EQ(catalogue.Text(TSampleMessage::TXT_TITLE), "Title");
        }
    }
}

TEST_F(MessageCatalogueTest, ExportWritesTheBuiltInTextsUnderTheStoredKeys)
{
    const std::filesystem::path file = FTemp.Path() / "SAMPLE.LNG";
    TNLSManager manager;
    // Write mode has to be set before the load, because it turns that same call into an export.
    manager.SetWriteMode();
    LoadMessageCatalogue(manager, file, Catalogue);
    const std::string bytes = ReadFileBytes(file);
    // rfind with position 0 can match only at the start, so this tests the beginning of the file
    // without searching the rest.
    EXPECT_EQ(bytes.rfind("[Strings]\r\nTXT_TITLE=", 0), 0u) << bytes;
    // The trailing blank of the key is gone in front of "=", and the value opens with a quote
    // because its text ends in a blank that would otherwise be trimmed on reading.
    EXPECT_NE(bytes.find("\r\nERR_EVENT_NOT_SUPPORT=\""), std::string::npos) << bytes;

    // Reading the export into a second catalogue must give back each built-in text exactly,
    // trailing blanks and line breaks included.
    TSampleCatalogue reread(kSampleDefinitions);
    TNLSManager reader;
    LoadMessageCatalogue(reader, file, reread);
    for (int i = 0; i < reread.GetCount(); ++i)
        EXPECT_EQ(reread.GetText(i), reread.GetDefault(i)) << reread.GetKeyName(i);
}

} // namespace
