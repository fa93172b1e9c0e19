#include "addins/kit/forms/add_in_language.h"
#include "addins/kit/server/add_in_messages.h"

#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kitface {

// A make-believe add-in's face, declared and defined as each add-in does in its messages/.
enum class TKitFaceMessage : uint8_t {
#define MORVANE_MESSAGE_FILE "addins/kit/tests/kit_messages.def"
#include "nls/messages/message_keys.inc"
};
MORVANE_ADDIN_MESSAGES(Kestrum, TKitFaceMessage, "KITFACE.LNG")

namespace {
constexpr TMessageDefinition kKitFaceDefinitions[] = {
#define MORVANE_MESSAGE_FILE "addins/kit/tests/kit_messages.def"
#include "nls/messages/message_definitions.inc"
};
} // namespace

MORVANE_ADDIN_MESSAGES_DEFINITIONS(Kestrum, TKitFaceMessage, kKitFaceDefinitions)

namespace {

using M = TKitFaceMessage;

TEST(AddInMessagesTest, TheFaceReadsItsLanguageFileAndKeepsWhatTheFileLacksWhole)
{
    EXPECT_STREQ(KestrumLanguageFileName, "KITFACE.LNG");
    EXPECT_EQ(Msg(M::TXT_WAITING), "대기중");
    EXPECT_EQ(
        FormatMsg(M::TXT_DIAGRAM_CREATED, { 1, 2, "Core" }), "(1 / 2) \"Core\" 다이어그램을 생성하였습니다.");

    TempDir folder;
    folder.Write("KITFACE.LNG", "[Strings]\nTXT_WAITING=Waiting\\r\\nnow\nERR_INVALID_OPTION=Bad (%s, %s)\n");
    LoadKestrumMessages(folder.Path());
    EXPECT_EQ(Msg(M::TXT_WAITING), "Waiting\r\nnow");
    EXPECT_EQ(FormatMsg(M::ERR_INVALID_OPTION, { "S", "K" }), "Bad (S, K)");
    // A key the file lacks keeps its built-in text.
    EXPECT_EQ(Msg(M::ERR_EVENT_NOT_SUPPORT), "State의 UponEvent 타입 \"Action\" 요소는 변환되지 않습니다.");
    EXPECT_EQ(&KestrumMessages(), &KestrumMessages());

    // Without the file every text is its built-in one again.
    TempDir empty;
    LoadKestrumMessages(empty.Path());
    for (int i = 0; i < KestrumMessages().GetCount(); ++i)
        EXPECT_EQ(KestrumMessages().GetText(i), KestrumMessages().GetDefault(i))
            << KestrumMessages().GetKeyName(i);
    KestrumMessages().Reset();
}

} // namespace

} // namespace kitface
