#include "addins/kit/forms/add_in_language.h"
#include "addins/legacy_import/messages/nuvrek_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nuvrek {

namespace {

TEST(NuvrekMessages, KeysAreSpelledAsTheLanguageFilesSpellThem)
{
    const TMessageCatalogue<TNuvrekMessage>& messages = NuvrekMessages();
    EXPECT_EQ(messages.GetCount(), 85);
    EXPECT_STREQ(
        messages.KeyName(TNuvrekMessage::TXT_INVALID_NAME_CHANGED_TO), "TXT_INVALID_NAME_CHANGED_TO");
    EXPECT_STREQ(messages.KeyName(TNuvrekMessage::MSG_ELEM_CONVERT_FAILED), "MSG_ELEM_CONVERT_FAILED ");
    EXPECT_STREQ(messages.KeyName(TNuvrekMessage::MSG_TASK_START_INFO), "MSG_TASK_START_INFO ");
    EXPECT_STREQ(messages.KeyName(TNuvrekMessage::MSG_IGNORED), "MSG_IGNORED ");
    EXPECT_STREQ(messages.KeyName(TNuvrekMessage::ERR_FILE_NOT_FOUND), "ERR_FILE_NOT_FOUND ");
    EXPECT_STREQ(messages.KeyName(TNuvrekMessage::ERR_DGM_FILE_NOT_FOUND), "ERR_DGM_FILE_NOT_FOUND ");
    EXPECT_STREQ(
        messages.KeyName(TNuvrekMessage::ERR_DGM_FILE_READING_FAILED_), "ERR_DGM_FILE_READING_FAILED_");
    EXPECT_STREQ(messages.KeyName(TNuvrekMessage::ERR_DGM_FILE_NOT_FOUND), "ERR_DGM_FILE_NOT_FOUND ");
}

TEST(NuvrekMessages, TextsFormatTheirArguments)
{
    const TMessageCatalogue<TNuvrekMessage>& messages = NuvrekMessages();
    EXPECT_EQ(messages.Format(TNuvrekMessage::ERR_FILE_NOT_FOUND, { "/a/b.mpj" }),
        "/a/b.mpj 파일을 찾을 수 없습니다.");
    EXPECT_EQ(messages.Format(TNuvrekMessage::MSG_CONFLICT_NAME_CHANGED, { "a", "b" }),
        "중복되거나 유효하지 않은 이름을 임의로 변경하였습니다. (\"a\" -> \"b\")");
    EXPECT_EQ(messages.Text(TNuvrekMessage::ERR_DGM_FILE_NOT_SUPPORTED),
        "적합하지 않은 파일포맷이거나 손상된 파일입니다.");
}

// The shipped language file (code page 949) words every key the way the built-in table does,
// so the add-in reads the same texts with or without it.
TEST(NuvrekMessages, ShippedLanguageFileMatchesTheBuiltInTexts)
{
    // The same keys with a default no file holds, so what the file words shows.
    const TMessageCatalogue<TNuvrekMessage>& builtIn = NuvrekMessages();
    std::vector<TMessageDefinition> unset;
    for (int i = 0; i < builtIn.GetCount(); ++i)
        unset.push_back({ builtIn.GetKeyName(i), "unset" });
    TMessageTexts catalogue(unset);
    kit::TAddInLanguage language(TNLSDeliverable::Nuvrek, "NUVREK.LNG", NUVREK_DATA_DIR);
    language.LoadMessages(catalogue);
    int fromFile = 0;
    for (int i = 0; i < catalogue.GetCount(); ++i) {
        const std::string key = catalogue.GetKeyName(i);
        if (catalogue.GetText(i) == "unset") {
            // Only the keys that end in a blank are left to the built-in texts.
            EXPECT_EQ(key.back(), ' ') << key;
            continue;
        }
        ++fromFile;
        EXPECT_EQ(catalogue.GetText(i), builtIn.GetDefault(i)) << key;
    }
    EXPECT_EQ(fromFile, 80);
}

} // namespace

} // namespace nuvrek
