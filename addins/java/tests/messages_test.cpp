// The message table of the Java add-in and its shipped language file.
#include "addins/java/messages/wendrel_messages.h"

#include "addins/kit/forms/add_in_language.h"
#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using wendrel::TWendrelMessage;
using wendrel::WendrelMessages;

// Checks the add-in's messages as built in and as loaded from a language file. The first test pins
// the count, two positions, exact key spellings and formatting. The other two load into a copy of
// the table, once from the shipped data directory and once from an empty one, and expect each text
// to equal its default in both cases.
TEST(WendrelMessagesTest, TheKeysAreReadInTheirOrderAndSpelledAsLanguageFilesSpellThem)
{
    const auto& messages = WendrelMessages();
    ASSERT_EQ(messages.GetCount(), 88);
    EXPECT_STREQ(messages.GetKeyName(0), "MSG_CODE_GEN_BEGIN");
    EXPECT_STREQ(messages.GetKeyName(55), "QUERY_CANCEL_CODE_GEN");
    // The key keeps its trailing blank.
    EXPECT_STREQ(messages.KeyName(TWendrelMessage::TXT_CANT_STOP), "TXT_CANT_STOP ");
    EXPECT_EQ(messages.Default(TWendrelMessage::MSG_CODE_GEN_IMPORT_NONAME),
        "요소의 Dependency Suppiler의 이름이 없습니다. (%s) Dependency 위치 : %s");
    EXPECT_EQ(
        messages.Format(TWendrelMessage::MSG_CODE_GEN_BEGIN, { 3 }), "Java 코드 생성을 시작합니다. (3 요소)");
}

TEST(WendrelMessagesTest, TheShippedLanguageFileHoldsEveryKeyWithItsBuiltInText)
{
    TMessageCatalogue<TWendrelMessage> loaded = WendrelMessages();
    loaded.Reset();
    // A key the file lacks would keep "?" and differ from its default below; without this step it
    // could pass on its built-in text.
    for (int index = 0; index < loaded.GetCount(); ++index)
        loaded.SetText(static_cast<TWendrelMessage>(index), "?");
    const std::filesystem::path data = std::filesystem::path(MORVANE_SOURCE_DIR) / "addins" / "java" / "data";
    kit::TAddInLanguage(TNLSDeliverable::Wendrel, wendrel::WendrelLanguageFileName, data)
        .LoadMessages(loaded);
    for (int index = 0; index < loaded.GetCount(); ++index)
        EXPECT_EQ(loaded.GetText(index), loaded.GetDefault(index)) << loaded.GetKeyName(index);
}

TEST(WendrelMessagesTest, WithoutALanguageFileEveryTextIsItsDefault)
{
    const TempDir empty;
    TMessageCatalogue<TWendrelMessage> loaded = WendrelMessages();
    // The directory is empty, so loading finds nothing to read and has to leave the copied texts
    // alone.
    kit::TAddInLanguage(TNLSDeliverable::Wendrel, wendrel::WendrelLanguageFileName, empty.Path())
        .LoadMessages(loaded);
    for (int index = 0; index < loaded.GetCount(); ++index)
        EXPECT_EQ(loaded.GetText(index), loaded.GetDefault(index)) << loaded.GetKeyName(index);
}

} // namespace
