#include "addins/kit/forms/add_in_language.h"
#include "addins/patterns/messages/sorvik_messages.h"
#include "platform/ini/ini_file.h"
#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace sorvik {
namespace {

namespace fs = std::filesystem;

class SorvikMessagesTest : public ::testing::Test {
protected:
    // As the library does when it is loaded ("SORVIK.LNG" in the file's folder).
    static void Load(const fs::path& file) { LoadSorvikMessages(file.parent_path()); }

    void TearDown() override
    {
        SorvikMessages().Reset();
        IniFileFlushCache();
    }
};

// The seventeen texts first, in their order; the add-in's own after them.
TEST_F(SorvikMessagesTest, TableHoldsTheSeventeenTextsInTheirOrder)
{
    const TMessageCatalogue<TSorvikMessage>& messages = SorvikMessages();
    ASSERT_EQ(messages.GetCount(), 20);
    EXPECT_STREQ(messages.GetKeyName(0), "ERR_NO_ACTIVE_DGM");
    EXPECT_STREQ(messages.GetKeyName(16), "QUERY_CANCEL_APPLY_PATTERN");
    EXPECT_STREQ(messages.GetKeyName(17), "ERR_JSCRIPT_OUTSIDE_REPOSITORY");
    EXPECT_STREQ(messages.GetKeyName(18), "MSG_PATTERN_TAKING_BACK");
    EXPECT_STREQ(messages.GetKeyName(19), "ERR_PROJECT_GONE");
    EXPECT_EQ(messages.Text(TSorvikMessage::ERR_NO_ACTIVE_DGM),
        "현재 다이어그램에 패턴을 적용할 수 없습니다.\r\n(Class, Use Case, Component, 또는 Deployment "
        "다이어그램이 "
        "활성화되어 있어야 합니다.) ");
    EXPECT_EQ(messages.Format(TSorvikMessage::MSG_ELEM_CREATE, { "UMLClass", "A" }),
        "(UMLClass) \\\"A\\\" 요소가 생성되었습니다.");
    EXPECT_EQ(messages.Format(TSorvikMessage::ERR_APPLY_PATTERN_FAIL, { "x" }),
        "패턴 적용에 실패하였습니다.\r\n(에러 메세지: x)");
}

// The shipped language file words every key as the built-in text does.
TEST_F(SorvikMessagesTest, ShippedLanguageFileMatchesTheBuiltInTexts)
{
    Load(fs::path(SORVIK_LANGUAGE_FILE));
    const TMessageCatalogue<TSorvikMessage>& messages = SorvikMessages();
    for (int i = 0; i < messages.GetCount(); ++i)
        EXPECT_EQ(messages.GetText(i), messages.GetDefault(i)) << messages.GetKeyName(i);
}

TEST_F(SorvikMessagesTest, ALanguageFileOverridesWhatItHolds)
{
    const TempDir dir;
    const fs::path file = dir.Write("SORVIK.LNG",
        "[Strings]\nERR_NO_ACTIVE_DGM=No diagram that takes a pattern is active.\nTXT_PATTERN_NAME=Pattern: "
        "%s\n");
    Load(file);
    EXPECT_EQ(Msg(TSorvikMessage::ERR_NO_ACTIVE_DGM), "No diagram that takes a pattern is active.");
    EXPECT_EQ(FormatMsg(TSorvikMessage::TXT_PATTERN_NAME, { "Observer" }), "Pattern: Observer");
    // A key the file lacks keeps its built-in text, trailing blank and line break included.
    SorvikMessages().Reset();
    IniFileFlushCache();
    dir.Write("SORVIK.LNG", "[Strings]\nTXT_PATTERN_NAME=Pattern: %s\n");
    Load(file);
    EXPECT_EQ(Msg(TSorvikMessage::ERR_NO_ACTIVE_DGM).back(), ' ');
    EXPECT_NE(Msg(TSorvikMessage::ERR_NO_ACTIVE_DGM).find("\r\n"), std::string::npos);
}

} // namespace
} // namespace sorvik
