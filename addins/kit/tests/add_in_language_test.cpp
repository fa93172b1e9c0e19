/*
 * Tests how an add-in's language file reaches its message catalogue and its forms. A language is
 * built from a deliverable, a file name and a folder; LoadMessages then carries the texts of
 * [Strings] into a catalogue, and Localize the captions of a form's own section into its widgets.
 * Each test works in temporary folders and writes its file before the language is built. What the
 * file does not give must keep the built-in text, so the tests check the fallback as closely as
 * the translation.
 */
#include "addins/kit/forms/add_in_language.h"

#include "addins/kit/forms/kit_wizard.h"
#include "nls/messages/message_catalogue.h"
#include "nls/nls_manager.h"
#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>
#include <cstdint>
#include <filesystem>
#include <functional>

namespace {

// The message table of an add-in, as each add-in declares its own.
enum class TKitTestMessage : uint8_t {
// The keys are expanded from the same .def as the definitions below, so a message added there gets
// both its key and its text.
#define MORVANE_MESSAGE_FILE "addins/kit/tests/kit_messages.def"
#include "nls/messages/message_keys.inc"
};

constexpr TMessageDefinition kKitTestDefinitions[] = {
#define MORVANE_MESSAGE_FILE "addins/kit/tests/kit_messages.def"
#include "nls/messages/message_definitions.inc"
};

using TKitTestMessages = TMessageCatalogue<TKitTestMessage>;

TEST(AddInLanguageTest, WithoutALanguageFileEveryTextIsItsBuiltInOne)
{
    // The folder stays empty, which is the whole case: loading and localizing must both pass
    // without the file.
    TempDir folder;
    TKitTestMessages messages(kKitTestDefinitions);
    const kit::TAddInLanguage language(TNLSDeliverable::Kestrum, "KITTEST.LNG", folder.Path());
    language.LoadMessages(messages);
    EXPECT_EQ(messages.Text(TKitTestMessage::TXT_WAITING), "대기중");
    EXPECT_EQ(messages.Text(TKitTestMessage::ERR_EVENT_NOT_SUPPORT),
        "State의 UponEvent 타입 \"Action\" 요소는 변환되지 않습니다.");
    EXPECT_EQ(messages.Format(TKitTestMessage::ERR_INVALID_OPTION, { "MORVANESOFTWARE.Cpp", "USE_SPACE" }),
        "옵션 항목이 정의되지 않았거나 잘못되었습니다.\r\n(MORVANESOFTWARE.Cpp - USE_SPACE)");

    // Forms keep their designed captions.
    QWidget form;
    form.setObjectName(QStringLiteral("CodeGenForm"));
    // The form owns the label as its child, so the label goes with it at the end of the test.
    auto* label = new QLabel(QStringLiteral("코드 생성 요소(&E):"), &form);
    label->setObjectName(QStringLiteral("SelectElemLabel"));
    language.Localize(&form);
    EXPECT_EQ(label->text(), QStringLiteral("코드 생성 요소(&E):"));
}

TEST(AddInLanguageTest, TheLanguageFileBesideTheLibraryReplacesWhatItHolds)
{
    // The file opens with a UTF-8 byte order mark, and its first section must still be found.
    // NOT_A_KEY matches no message and must not stop the loading.
    TempDir folder;
    // Names of the file compare without letter case, as the system's texts name them.
    folder.Write("kittest.lng",
        "\xEF\xBB\xBF[Strings]\n"
        "TXT_WAITING=Waiting\n"
        "ERR_INVALID_OPTION=Bad option\\r\\n(%s - %s)\n"
        "TXT_DIAGRAM_CREATED=%s made\n"
        "NOT_A_KEY=ignored\n"
        "[CodeGenForm]\n"
        "SelectElemLabel.Caption=Elements to generate:\n"
        "BraceCheckBox.Caption=Brace on a new line\n");
    TKitTestMessages messages(kKitTestDefinitions);
    const kit::TAddInLanguage language(TNLSDeliverable::Kestrum, "KITTEST.LNG", folder.Path());
    language.LoadMessages(messages);
    EXPECT_EQ(messages.Text(TKitTestMessage::TXT_WAITING), "Waiting");
    // "\r\n" in the file is a line break in the text.
    EXPECT_EQ(messages.Format(TKitTestMessage::ERR_INVALID_OPTION, { "S", "K" }), "Bad option\r\n(S - K)");
    // A key the file lacks keeps its built-in text; a translation that does not take the
    // arguments falls back to it when formatted.
    EXPECT_EQ(messages.Text(TKitTestMessage::ERR_EVENT_NOT_SUPPORT),
        "State의 UponEvent 타입 \"Action\" 요소는 변환되지 않습니다.");
    // The translation "%s made" has one place for three arguments, so the built-in text is
    // formatted with 1, 2 and "Core" instead.
    EXPECT_EQ(messages.Format(TKitTestMessage::TXT_DIAGRAM_CREATED, { 1, 2, "Core" }),
        "(1 / 2) \"Core\" 다이어그램을 생성하였습니다.");

    QWidget form;
    // The object name ties the form to the section [CodeGenForm], as each child's object name ties
    // it to the key before ".Caption".
    form.setObjectName(QStringLiteral("CodeGenForm"));
    auto* layout = new QVBoxLayout(&form);
    auto* label = new QLabel(QStringLiteral("코드 생성 요소(&E):"));
    label->setObjectName(QStringLiteral("SelectElemLabel"));
    auto* check = new QCheckBox(QStringLiteral("시작 괄호"));
    check->setObjectName(QStringLiteral("BraceCheckBox"));
    // The label and the check box were made without a parent; adding them to the form's layout
    // makes them its children.
    layout->addWidget(label);
    layout->addWidget(check);
    language.Localize(&form);
    // The caption is replaced whole, so the built-in "(&E)" shortcut goes with it.
    EXPECT_EQ(label->text(), QStringLiteral("Elements to generate:"));
    EXPECT_EQ(check->text(), QStringLiteral("Brace on a new line"));
}

TEST(AddInLanguageTest, AFormTakesTheFilesCaptionOrKeepsItsBuiltInOne)
{
    struct TCase {
        const char* Name;
        // A function and not a path, because each case gets a new folder that does not exist yet
        // when the table is built.
        std::function<std::filesystem::path(const TempDir&)> Folder;
        QString Caption;
    };
    // Gives a function that writes the content and answers the folder. It keeps the bare pointer,
    // which holds because the contents are string literals.
    const auto writing = [](const char* content) {
        return [content](const TempDir& folder) {
            folder.Write("KITTEST.LNG", content);
            return folder.Path();
        };
    };
    const TCase cases[] = {
        { "the file holds the caption", writing("[CodeGenForm]\nSelectElemLabel.Caption=Elements:\n"),
            QStringLiteral("Elements:") },
        { "no file", [](const TempDir& folder) { return folder.Path(); }, QStringLiteral("요소(&E):") },
        { "no folder", [](const TempDir& folder) { return folder.Path() / "gone"; },
            QStringLiteral("요소(&E):") },
        { "a folder in the file's place",
            [](const TempDir& folder) {
                // A directory of the file's name exists but cannot be read as a file.
                std::filesystem::create_directories(folder.Path() / "KITTEST.LNG");
                return folder.Path();
            },
            QStringLiteral("요소(&E):") },
        { "bytes that are no text", writing("\xFF\xFE[Code\x01Gen\nSelectElemLabel.Caption\n=\x80\x80"),
            QStringLiteral("요소(&E):") },
        { "another form's section", writing("[RevEngineForm]\nSelectElemLabel.Caption=Elements:\n"),
            QStringLiteral("요소(&E):") },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir folder;
        QWidget form;
        form.setObjectName(QStringLiteral("CodeGenForm"));
        auto* label = new QLabel(QStringLiteral("요소(&E):"), &form);
        label->setObjectName(QStringLiteral("SelectElemLabel"));
        // The folder is prepared while the arguments are evaluated, so the file is in place before
        // the call begins. An exception that left the call would fail the case, whatever the
        // caption.
        kit::LocalizeOrKeep(TNLSDeliverable::Kestrum, "KITTEST.LNG", c.Folder(folder), &form);
        EXPECT_EQ(label->text(), c.Caption);
    }
}

TEST(AddInLanguageTest, EachAddInHasItsOwnManager)
{
    // Both files translate the same key, and both languages exist before either loads, so a
    // manager shared by the two could not give each catalogue its own text.
    TempDir one, two;
    one.Write("A.LNG", "[Strings]\nTXT_WAITING=one\n");
    two.Write("B.LNG", "[Strings]\nTXT_WAITING=two\n");
    TKitTestMessages first(kKitTestDefinitions), second(kKitTestDefinitions);
    const kit::TAddInLanguage a(TNLSDeliverable::Kestrum, "A.LNG", one.Path());
    const kit::TAddInLanguage b(TNLSDeliverable::Dellaq, "B.LNG", two.Path());
    a.LoadMessages(first);
    b.LoadMessages(second);
    EXPECT_EQ(first.Text(TKitTestMessage::TXT_WAITING), "one");
    EXPECT_EQ(second.Text(TKitTestMessage::TXT_WAITING), "two");
    // Compared by address: the two languages have separate managers, and the first one's is not
    // the global one either.
    EXPECT_NE(&a.GetManager(), &b.GetManager());
    EXPECT_NE(&a.GetManager(), &NLSManager());
}

} // namespace
