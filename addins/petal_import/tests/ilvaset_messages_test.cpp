/*
 * Checks the message catalogue in three states: as built in, after loading the shipped language
 * file, and after loading a file that holds a single key. The catalogue is reached through one
 * global accessor, so a text loaded by one test would still be there in the next; the fixture
 * therefore resets it after each test.
 */
#include "addins/kit/forms/add_in_language.h"
#include "addins/petal_import/messages/ilvaset_messages.h"
#include "platform/ini/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace ilvaset {
namespace {

namespace fs = std::filesystem;

class IlvasetMessagesTest : public ::testing::Test {
protected:
    // As the library does when it is loaded ("ILVASET.LNG" in the file's folder).
    static void Load(const fs::path& file) { LoadIlvasetMessages(file.parent_path()); }

    void TearDown() override
    {
        IlvasetMessages().Reset();
        IniFileFlushCache();
    }
};

TEST_F(IlvasetMessagesTest, TableHoldsTheKeysAsStoredInTheirOrder)
{
    const TMessageCatalogue<TIlvasetMessage>& messages = IlvasetMessages();
    // Stops the test on a wrong count, before the fixed indexes below, up to 37, are used.
    ASSERT_EQ(messages.GetCount(), 43); // 38 of the import and five of this library's own
    EXPECT_STREQ(messages.GetKeyName(0), "TXT_INVALID_NAME_CHANGE_TO");
    EXPECT_STREQ(messages.GetKeyName(12), "ERR_IMPORT_FILENAME_EXTENDSION");
    EXPECT_STREQ(messages.GetKeyName(34), "ERR_INALID_TYPE");
    EXPECT_STREQ(messages.GetKeyName(37), "ERR_INVALID_PROPERTY_STRUCT");
    EXPECT_EQ(messages.Text(TIlvasetMessage::MSG_FILE_NOT_FOUND), "파일을 찾을 수 없습니다.\r\n\"%s\"");
    EXPECT_EQ(messages.Format(TIlvasetMessage::ERR_UNKNOWN_OBJECT, { "Bogus" }),
        "정의되지 않는 개체입니다. (Bogus)");
}

// The shipped language file words every key as the built-in text does.
TEST_F(IlvasetMessagesTest, ShippedLanguageFileMatchesTheBuiltInTexts)
{
    const fs::path file(ILVASET_LANGUAGE_FILE);
    Load(file);
    const TMessageCatalogue<TIlvasetMessage>& messages = IlvasetMessages();
    // Compares by index, so a key added to the table is covered without a change here; the key
    // name in the failure message tells which text differs.
    for (int i = 0; i < messages.GetCount(); ++i)
        EXPECT_EQ(messages.GetText(i), messages.GetDefault(i)) << messages.GetKeyName(i);
}

TEST_F(IlvasetMessagesTest, MissingKeysKeepTheirBuiltInTextExactly)
{
    const fs::path folder = fs::path(::testing::TempDir()) / "ilvaset_lng";
    fs::create_directories(folder);
    // Written in binary so that the byte order mark and the CRLF line ends reach the disk
    // unchanged on every platform.
    std::ofstream(folder / "ILVASET.LNG", std::ios::binary)
        << "\xEF\xBB\xBF[Strings]\r\nTXT_NAME_DISTINGUISHER=~\r\n";
    Load(folder / "ILVASET.LNG");
    const TMessageCatalogue<TIlvasetMessage>& messages = IlvasetMessages();
    EXPECT_EQ(messages.Text(TIlvasetMessage::TXT_NAME_DISTINGUISHER), "~");
    // The trailing space belongs to the expected text, as do the two spaces in the next check.
    EXPECT_EQ(messages.Text(TIlvasetMessage::ERR_EVENT_NOT_SUPPORT),
        "State의 UponEvent 타입 \"Action\" 요소는 변환되지 않습니다. ");
    EXPECT_NE(messages.Text(TIlvasetMessage::ERR_IMPORT_FILENAME_EXTENDSION).find("*.ptl  파일"),
        std::string::npos);
    fs::remove_all(folder);
}

} // namespace
} // namespace ilvaset
