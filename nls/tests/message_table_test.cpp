/*
 * Checks the program's own message table: its keys and their numbering, the built-in texts, and
 * how a language file replaces or exports them. The table is global, so the fixture resets it
 * after each test, and LoadMessageTable fills it through whichever manager it is given. The last
 * test takes the route the program uses at start-up instead, with the program folder, the shared
 * manager and a form translated from a file of its own.
 */
#include "nls/message_catalogue_loader.h"
#include "nls/nls_manager.h"
#include "nls/nls_startup.h"
#include "platform/files/file_io.h"
#include "platform/files/paths.h"

#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <QLabel>
#include <QWidget>

namespace fs = std::filesystem;

namespace {

class MessageTableTest : public testing::Test {
protected:
    void TearDown() override { ResetMessageTable(); }

    TempDir FTemp;
    // Refers into FTemp, so it must stay declared after it: members are initialised in the order
    // of declaration.
    const fs::path& FDir = FTemp.Path();
};

TEST_F(MessageTableTest, HasEveryKeyInTableOrder)
{
    // The 242 keys of the table, then the program's own additions.
    ASSERT_EQ(kMessageKeyCount, 286);
    EXPECT_STREQ(MessageKeyName(TMessageKey::TXT_ELEM_SEL_NOTHING), "TXT_ELEM_SEL_NOTHING");
    EXPECT_EQ(static_cast<int>(TMessageKey::TXT_APPLICATION_TITLE), 8);
    // Numbers start at 0, so the last of the first 242 keys is 241. These fixed positions show
    // when a key has been inserted or moved among them.
    EXPECT_EQ(static_cast<int>(TMessageKey::MSG_VERIFY_SUBACTIVITYSTATE_1), 241);
    // The odd spellings are the real names of the keys. Language files are matched by name, so
    // correcting one would cut off the translations stored under it.
    for (const char* spelling : { "TXT_UNTITILED_PRJ", "TXT_CONSTREDIT_TITILE", "TXT_ADD_OPERERATION",
             "TXT_REMOVE_OPERERATION", "TXT_REMOVE_REMOVE", "ERR_IMPROPER_ELEMENET", "TXT_REL_MESSSAGE",
             "TXT_DESC_PRIFILE_EXCLUDED_STEREOTYPE" }) {
        TMessageKey key;
        EXPECT_TRUE(FindMessageKey(spelling, key)) << spelling;
    }
    // Going from number to name and back must end at the same key. Two keys sharing a name would
    // fail here, since a lookup can return only one of them.
    for (int i = 0; i < kMessageKeyCount; ++i) {
        auto key = static_cast<TMessageKey>(i);
        EXPECT_FALSE(MessageDefault(key).empty()) << MessageKeyName(key);
        TMessageKey found;
        ASSERT_TRUE(FindMessageKey(MessageKeyName(key), found));
        EXPECT_EQ(found, key);
    }
}

TEST_F(MessageTableTest, BuiltInTextsWithoutALanguageFile)
{
    TNLSManager manager;
    // Nothing has created an NLS folder in the fresh temporary directory, so this load finds no
    // file.
    LoadMessageTable(manager, FDir / "NLS" / "STRS.LNG");
    struct Case {
        TMessageKey key;
        const char* text;
    } cases[] = {
        { TMessageKey::TXT_PROGRAM_NAME, "Tulvo Morvane" },
        { TMessageKey::TXT_APPLICATION_TITLE, "Tulvo Morvane" },
        { TMessageKey::ERR_FILE_NOT_FOUND, "%s 파일을 찾을 수 없습니다." },
        { TMessageKey::TXT_PRINT_STATUS, "상태:" },
        { TMessageKey::TXT_PRINT_LOCATION, "위치:" },
        { TMessageKey::QUERY_RELOAD_PROJECT,
            "이 파일(들)이 프로그램 외부에서 변경되었습니다.\r\n프로젝트를 다시 로드하시겠습니까?" },
        { TMessageKey::ERR_INVALID_FILE_NAME,
            "잘못된 파일명 입니다.\r\n파일명에는 \\, /, :, *, ?, \", <, >, | 가 올 수 없습니다." },
        { TMessageKey::TXT_REL_ASSOCIATION_ROLE, "연관-역활관계(AssociationRole)" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageText(c.key), c.text) << MessageKeyName(c.key);
    }
    // Loading trims the text in use, while the default keeps its blanks: "상태:" above against "상태:
    // " here.
    EXPECT_EQ(MessageDefault(TMessageKey::TXT_PRINT_STATUS), "상태:  ");
}

TEST_F(MessageTableTest, LanguageFileReplacesTexts)
{
    fs::path file = FDir / "STRS.LNG";
    // Each line tests one rule of the format: blanks around a bare value are dropped, quotes keep
    // them, an empty value is still a translation, and a backslash before a comma stays as it is
    // while a doubled one becomes single.
    WriteFileAtomic(file,
        "[Strings]\n"
        "QUERY_RELOAD_PROJECT=Changed outside.\\r\\nReload?\n"
        "TXT_PRINT_STATUS=  Status:  \n"
        "TXT_PRINT_LOCATION=\"Where:  \"\n"
        "TXT_OK=\n"
        "ERR_INVALID_FILE_NAME=Bad name: \\, / and \\\\\n"
        "ERR_FILE_NOT_FOUND=No file %d\n"
        "MSG_ELEMENTS_FOUND=Found %d elements.\n");
    TNLSManager manager;
    LoadMessageTable(manager, file);
    EXPECT_EQ(MessageText(TMessageKey::QUERY_RELOAD_PROJECT), "Changed outside.\r\nReload?");
    EXPECT_EQ(MessageText(TMessageKey::TXT_PRINT_STATUS), "Status:");
    EXPECT_EQ(MessageText(TMessageKey::TXT_PRINT_LOCATION), "Where:  ");
    EXPECT_EQ(MessageText(TMessageKey::TXT_OK), "");
    EXPECT_EQ(MessageText(TMessageKey::ERR_INVALID_FILE_NAME), "Bad name: \\, / and \\");
    // A key that is absent from the file keeps its built-in text, unlike TXT_OK, which the file
    // sets to nothing.
    EXPECT_EQ(MessageText(TMessageKey::TXT_CANCEL), "취소");
    EXPECT_EQ(manager.FileName(), file);

    EXPECT_EQ(FormatMessageText(TMessageKey::MSG_ELEMENTS_FOUND, { 3 }), "Found 3 elements.");
    // The translation's "%d" cannot take a file name: the built-in text is used.
    EXPECT_EQ(
        FormatMessageText(TMessageKey::ERR_FILE_NOT_FOUND, { "a.mvj" }), "a.mvj 파일을 찾을 수 없습니다.");
}

TEST_F(MessageTableTest, ExportWritesTheBuiltInTexts)
{
    fs::path file = FDir / "STRS.LNG";
    TNLSManager manager;
    manager.SetWriteMode();
    LoadMessageTable(manager, file);
    std::string bytes = ReadFileBytes(file);
    EXPECT_EQ(bytes.rfind("[Strings]\r\nTXT_ELEM_SEL_NOTHING=(Nothing Selected)\r\n", 0), 0u);
    EXPECT_NE(bytes.find("TXT_PRINT_STATUS=\"\xBB\xF3\xC5\xC2:  \"\r\n"), std::string::npos); // CP949, quoted

    // A translator's file follows the table: every key once, in table order, the program's
    // own keys after those of the language file.
    size_t at = 0;
    for (int i = 0; i < kMessageKeyCount; ++i) {
        // Starting with the line break ties the match to the beginning of a line, so a key that is
        // the tail of a longer one is not found inside it. The first key qualifies too, because it
        // follows the section header.
        const std::string line = std::string("\r\n") + MessageKeyName(static_cast<TMessageKey>(i)) + "=";
        const size_t found = bytes.find(line, at);
        ASSERT_NE(found, std::string::npos) << MessageKeyName(static_cast<TMessageKey>(i)) << " out of order";
        // Searching on from the end of each match is what proves the order: a key written too
        // early lies behind `at` and is not found.
        at = found + line.size();
    }

    TNLSManager reader;
    // After the reset the texts have to come from the file. A key missing there would show up
    // where its default ends in blanks, because built-in texts are trimmed on loading.
    ResetMessageTable();
    LoadMessageTable(reader, file);
    for (int i = 0; i < kMessageKeyCount; ++i) {
        auto key = static_cast<TMessageKey>(i);
        EXPECT_EQ(MessageText(key), MessageDefault(key)) << MessageKeyName(key);
    }
}

TEST_F(MessageTableTest, StartUpReadsTheProgramsLanguageFiles)
{
    FTemp.Write("NLS/strs.lng", "[Strings]\nTXT_OK=OK\n");
    FTemp.Write("NLS/ABOUT.LNG", "[AboutForm]\nAboutForm.Caption=About\nVersionLabel.Caption=1.0\n");
    // InitializeMessageTable takes no path and finds the language files through the program
    // folder, so the folder must be set first.
    SetProgramDir(FDir);
    InitializeMessageTable();
    EXPECT_EQ(NLSManager().GetEntryCount(), 46);
    EXPECT_EQ(MessageText(TMessageKey::TXT_OK), "OK");
    EXPECT_EQ(MessageText(TMessageKey::TXT_CANCEL), "취소");

    QWidget form;
    // The object name selects the section [AboutForm] and the key of the form's own caption; the
    // label is found by its name in the same section.
    form.setObjectName("AboutForm");
    auto* label = new QLabel("version", &form);
    label->setObjectName("VersionLabel");
    // The path is relative to the program folder, and the backslash in it is accepted as a
    // separator.
    LocalizeForm(&form, "NLS\\ABOUT.LNG");
    EXPECT_EQ(form.windowTitle(), "About");
    EXPECT_EQ(label->text(), "1.0");
}

} // namespace
