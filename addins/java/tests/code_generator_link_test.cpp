// A symbolic link standing in the target folder under a generated file's name.
#include "addins/java/messages/wendrel_messages.h"
#include "addins/java/tests/code_generator_fixture.h"

#include "nls/messages/message_table.h"
#include "platform/files/file_io.h"

#include <filesystem>

namespace {

namespace MC = MORVANE::Client;

using CodeGeneratorLinkTest = CodeGeneratorTest;

// A link that leads out of the target folder is refused with a text naming it, and the run
// goes on; the file it leads to stays as it was.
TEST_F(CodeGeneratorLinkTest, ALinkLeadingOutsideTheTargetFolderIsRefusedAndTheRunGoesOn)
{
    const MC::UMLClass a = Class(Model, "A");
    const MC::UMLClass b = Class(Model, "B");
    const TempDir outside;
    const std::filesystem::path victim = outside.Write("victim.java", "keep");
    const std::filesystem::path link = Target.Path() / "A.java";
    std::filesystem::create_symlink(victim, link);
    const std::vector<std::string> logged = Generate({ a, b });
    EXPECT_EQ(Events, (std::vector<std::string> { "+A", "failed A", "+B", "ok B" }));
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[1],
        FormatMsg(wendrel::TWendrelMessage::ERR_CODE_GEN_ERROR,
            { "A", FormatMessageText(TMessageKey::ERR_LINK_LEADS_OUTSIDE_FOLDER, { link.string() }) }));
    EXPECT_EQ(ReadFileBytes(victim), "keep");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Lines("B.java"), (std::vector<std::string> { "public class B {", "}" }));
}

// A package's folder standing in the target folder as a link that leads out of it: the files
// of its classes are not written through it.
TEST_F(CodeGeneratorLinkTest, APackageFolderLinkLeadingOutsideIsRefused)
{
    const MC::UMLClass c = Class(Package(Model, "p"), "C");
    const TempDir outside;
    const std::filesystem::path link = Target.Path() / "p";
    std::filesystem::create_symlink(outside.Path(), link);
    const std::vector<std::string> logged = Generate({ c });
    EXPECT_EQ(Events, (std::vector<std::string> { "+C", "failed C" }));
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[1],
        FormatMsg(wendrel::TWendrelMessage::ERR_CODE_GEN_ERROR,
            { "C", FormatMessageText(TMessageKey::ERR_LINK_LEADS_OUTSIDE_FOLDER, { link.string() }) }));
    EXPECT_EQ(std::distance(
                  std::filesystem::directory_iterator(outside.Path()), std::filesystem::directory_iterator()),
        0);
}

} // namespace
