#include "addins/cpp/messages/kestrum_messages.h"

#include "platform/files/file_io.h"
#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using kestrum::TKestrumMessage;

TEST(KestrumMessagesTest, EveryKeyHasItsBuiltInTextInTheTablesOrder)
{
    const auto& messages = kestrum::KestrumMessages();
    // 63 historical keys, the two for refused file names, the one for headers that would
    // include each other, the ten for code C++ cannot say, the one for a wizard whose project
    // went away, the reason a folder cannot be made and the two report rows of a stopped file
    // and a failed run, and the two end boxes of a run with failed rows.
    ASSERT_EQ(messages.GetCount(), 82);
    EXPECT_STREQ(messages.GetKeyName(0), "TXT_WAITING");
    EXPECT_STREQ(messages.GetKeyName(31), "MSG_CODE_GEN_BEGIN");
    EXPECT_STREQ(messages.GetKeyName(62), "QUERY_REVERSE_PROFILE_LOAD");
    EXPECT_EQ(messages.Default(TKestrumMessage::TXT_WAITING), "대기중");
    EXPECT_EQ(messages.Default(TKestrumMessage::ERR_CODE_GEN_ERROR2),
        "코드를 s생성하는 과정에서 오류가 발생하였습니다.\r\n메세지 : %s");
    EXPECT_EQ(messages.Default(TKestrumMessage::TXT_DIAGRAM_CREATED),
        "(%d / %d) \"%s\" 다이어그램을 생성하였습니다.");
    EXPECT_EQ(
        messages.Format(TKestrumMessage::MSG_CODE_GEN_BEGIN, { 3 }), "C++ 코드 생성을 시작합니다. (3 요소)");
}

TEST(KestrumMessagesTest, TheLanguageFileReplacesTextsAndUnknownKeysAreIgnored)
{
    TempDir folder;
    WriteFileAtomic(folder.Path() / "KESTRUM.LNG",
        "\xEF\xBB\xBF[Strings]\r\nTXT_WAITING=Waiting\\r\\nnow\r\nNOT_A_KEY=x\r\n");
    kestrum::LoadKestrumMessages(folder.Path());
    const auto& messages = kestrum::KestrumMessages();
    EXPECT_EQ(messages.Text(TKestrumMessage::TXT_WAITING), "Waiting\r\nnow");
    EXPECT_EQ(messages.Text(TKestrumMessage::TXT_COMPLETE), "완료");
    kestrum::KestrumMessages().Reset();
}

TEST(KestrumMessagesTest, TheShippedLanguageFileHoldsEveryKeyWithItsBuiltInText)
{
    kestrum::LoadKestrumMessages(std::filesystem::path(MORVANE_SOURCE_DIR) / "addins" / "cpp" / "data");
    const auto& messages = kestrum::KestrumMessages();
    for (int i = 0; i < messages.GetCount(); ++i)
        EXPECT_EQ(messages.GetText(i), messages.GetDefault(i)) << messages.GetKeyName(i);
    kestrum::KestrumMessages().Reset();
}

} // namespace
