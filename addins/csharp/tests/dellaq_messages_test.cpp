/*
 * Checks the table of the add-in's message texts: its built-in defaults, and their replacement by
 * a DELLAQ.LNG file in a given folder. The table is shared by the whole process, so what one test
 * loads is seen by the next unless it is reset.
 */
#include "addins/csharp/messages/dellaq_messages.h"

#include "platform/files/file_io.h"
#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using dellaq::TDellaqMessage;

TEST(DellaqMessagesTest, EveryKeyHasItsBuiltInTextInTheTablesOrder)
{
    const auto& messages = dellaq::DellaqMessages();
    // The 66 historical keys and the twenty-five added since (refusals, the folder texts, report rows).
    ASSERT_EQ(messages.GetCount(), 91);
    // Positions spread over the table are sampled, so a key inserted or moved before one of them
    // shows up. Names are compared letter by letter as they stand.
    EXPECT_STREQ(messages.GetKeyName(0), "MSG_CODE_GEN_BEGIN");
    EXPECT_STREQ(messages.GetKeyName(35), "TXT_WAITING");
    EXPECT_STREQ(messages.GetKeyName(44), "TXT_ANAYSIS_FAIL");
    EXPECT_STREQ(messages.GetKeyName(56), "TXT_REVICE_REFERECE");
    EXPECT_STREQ(messages.GetKeyName(65), "TXT_REVERSE_ERROR");
    EXPECT_EQ(messages.Default(TDellaqMessage::TXT_WAITING), "대기중");
    EXPECT_EQ(messages.Default(TDellaqMessage::MSG_REVERSE_CANCEL),
        "C# 역공학이 사용자에 의해 취소되었습니다.\r\n(이미 생성된 요소는 삭제되지 않습니다.");
    EXPECT_EQ(
        messages.Format(TDellaqMessage::ERR_INVALID_OPTION, { "MORVANESOFTWARE.CSharp", "SPACE_MAGNITUDE" }),
        "옵션 항목이 정의되지 않았거나 잘못되었습니다.\r\n(MORVANESOFTWARE.CSharp - SPACE_MAGNITUDE)");
    EXPECT_EQ(messages.Format(TDellaqMessage::TXT_ELEMENT_CODE_GENERATING, { "UMLClass", "Account" }),
        "(UMLClass) Account를 소스파일로 생성하고 있습니다.");
}

TEST(DellaqMessagesTest, WithoutALanguageFileEveryTextIsItsDefault)
{
    TempDir folder;
    dellaq::LoadDellaqMessages(folder.Path());
    const auto& messages = dellaq::DellaqMessages();
    for (int i = 0; i < messages.GetCount(); ++i)
        EXPECT_EQ(messages.GetText(i), messages.GetDefault(i)) << messages.GetKeyName(i);
}

TEST(DellaqMessagesTest, TheLanguageFileReplacesTextsWithTheirEscapesUndone)
{
    TempDir folder;
    // The file starts with a UTF-8 byte order mark and holds an unknown key. TXT_COMPLETE stands
    // in a section other than [Strings], so it must keep its default.
    WriteFileAtomic(folder.Path() / "DELLAQ.LNG",
        "\xEF\xBB\xBF[Strings]\r\nTXT_WAITING=Waiting\\r\\nnow\r\nNOT_A_KEY=x\r\n[CodeGenForm]\r\nTXT_"
        "COMPLETE=Elsewhere\r\n");
    dellaq::LoadDellaqMessages(folder.Path());
    const auto& messages = dellaq::DellaqMessages();
    EXPECT_EQ(messages.Text(TDellaqMessage::TXT_WAITING), "Waiting\r\nnow");
    EXPECT_EQ(messages.Text(TDellaqMessage::TXT_COMPLETE), "완료");
    // The checks above do not end the test when they fail, so this reset is still reached and the
    // replaced text does not leak into later tests.
    dellaq::DellaqMessages().Reset();
}

TEST(DellaqMessagesTest, TheShippedLanguageFileHoldsEveryKeyWithItsBuiltInText)
{
    dellaq::LoadDellaqMessages(std::filesystem::path(MORVANE_SOURCE_DIR) / "addins" / "csharp" / "data");
    const auto& messages = dellaq::DellaqMessages();
    for (int i = 0; i < messages.GetCount(); ++i)
        EXPECT_EQ(messages.GetText(i), messages.GetDefault(i)) << messages.GetKeyName(i);
    const std::string file = ReadFileBytes(
        std::filesystem::path(MORVANE_SOURCE_DIR) / "addins" / "csharp" / "data" / "DELLAQ.LNG");
    // The comparison above cannot notice a missing key, since its text would just stay the
    // default. Searching for a line break, the key and "=" proves that the key is present at the
    // start of a line.
    for (int i = 0; i < messages.GetCount(); ++i)
        EXPECT_NE(file.find(std::string("\r\n") + messages.GetKeyName(i) + "="), std::string::npos)
            << messages.GetKeyName(i);
    dellaq::DellaqMessages().Reset();
}

} // namespace
