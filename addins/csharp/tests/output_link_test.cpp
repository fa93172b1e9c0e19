// A symbolic link standing in the target folder under a generated file's name.
#include "addins/csharp/codegen/code_generator.h"
#include "addins/csharp/tests/dellaq_host_fixture.h"

#include "addins/kit/testing/model_maker.h"
#include "nls/messages/message_table.h"
#include "platform/files/file_io.h"
#include "platform/rtl/exceptions.h"
#include "platform/testing/temp_dir.h"

#include <filesystem>

namespace {

namespace MC = MORVANE::Client;
namespace fs = std::filesystem;

using OutputLinkTest = DellaqHostTest;

// A link that leads out of the target folder is refused with a text naming it, and the run
// goes on; the file it leads to stays as it was.
TEST_F(OutputLinkTest, ALinkLeadingOutsideTheTargetFolderIsRefusedAndTheRunGoesOn)
{
    const kit::TModelMaker make(Factory);
    const MC::UMLPackage model = make.Package(Project, "M");
    const MC::UMLClass a = make.Class(model, "A");
    const MC::UMLClass b = make.Class(model, "B");
    TempDir outside;
    const fs::path victim = outside.Write("victim.cs", "keep");
    TempDir target;
    fs::create_symlink(victim, target.Path() / "A.cs");
    fs::create_symlink(victim, target.Path() / "M.cs");
    const std::string refusedA = FormatMessageText(
        TMessageKey::ERR_LINK_LEADS_OUTSIDE_FOLDER, { (target.Path() / "A.cs").string() });

    for (const bool ownFiles : { true, false }) {
        SCOPED_TRACE(ownFiles);
        dellaq::PCodeGenerator generator;
        generator.SetApplication(App);
        dellaq::TCSharpCodeGenOptions options;
        options.OneFilePerElement = ownFiles;
        generator.SetOptions(options);
        generator.SetTargetDirectory(target.Path().string());
        generator.SetRootPackage(model);
        std::vector<std::string> logged;
        generator.OnLog = [&](dellaq::PCodeGenerator&, const std::string& text) { logged.push_back(text); };
        std::vector<std::string> failed;
        generator.OnProgress = [&](dellaq::PCodeGenerator&, const MC::UMLModelElement& element,
                                   dellaq::TProgressState state, int, int) {
            if (state == dellaq::TProgressState::Failed)
                failed.push_back(element.GetName());
        };
        generator.AddElement(a);
        generator.AddElement(b);
        if (ownFiles) {
            generator.Generate();
            EXPECT_EQ(failed, std::vector<std::string> { "A" });
            ASSERT_EQ(logged.size(), 2u);
            EXPECT_NE(logged[0].find(refusedA), std::string::npos) << logged[0];
            EXPECT_EQ(ReadFileBytes(target.Path() / "B.cs"), "public class B {\r\n}\r\n");
        } else {
            // The one file of the run is refused: the run fails with the text.
            try {
                generator.Generate();
                ADD_FAILURE() << "wrote through the link";
            } catch (const Exception& error) {
                EXPECT_EQ(error.Message(),
                    FormatMessageText(
                        TMessageKey::ERR_LINK_LEADS_OUTSIDE_FOLDER, { (target.Path() / "M.cs").string() }));
            }
        }
        generator.SetApplication({});
    }
    EXPECT_EQ(ReadFileBytes(victim), "keep");
    EXPECT_EQ(std::distance(fs::directory_iterator(outside.Path()), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::is_symlink(target.Path() / "A.cs"));
}

// A package's folder standing in the target folder as a link that leads out of it: neither the
// folder nor the files of its classes are written through it.
TEST_F(OutputLinkTest, APackageFolderLinkLeadingOutsideIsRefused)
{
    const kit::TModelMaker make(Factory);
    const MC::UMLPackage model = make.Package(Project, "M");
    const MC::UMLPackage package = make.Package(model, "P");
    const MC::UMLClass c = make.Class(package, "C");
    TempDir outside;
    TempDir target;
    fs::create_symlink(outside.Path(), target.Path() / "P");
    const std::string refused
        = FormatMessageText(TMessageKey::ERR_LINK_LEADS_OUTSIDE_FOLDER, { (target.Path() / "P").string() });

    dellaq::PCodeGenerator generator;
    generator.SetApplication(App);
    dellaq::TCSharpCodeGenOptions options;
    options.OneFilePerElement = true;
    generator.SetOptions(options);
    generator.SetTargetDirectory(target.Path().string());
    generator.SetRootPackage(model);
    std::vector<std::string> logged;
    generator.OnLog = [&](dellaq::PCodeGenerator&, const std::string& text) { logged.push_back(text); };
    std::vector<std::string> failed;
    generator.OnProgress = [&](dellaq::PCodeGenerator&, const MC::UMLModelElement& element,
                               dellaq::TProgressState state, int, int) {
        if (state == dellaq::TProgressState::Failed)
            failed.push_back(element.GetName());
    };
    generator.AddElement(package);
    generator.AddElement(c);
    generator.Generate();
    generator.SetApplication({});
    EXPECT_EQ(failed, (std::vector<std::string> { "P", "C" }));
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged[0].find(refused), std::string::npos) << logged[0];
    EXPECT_EQ(std::distance(fs::directory_iterator(outside.Path()), fs::directory_iterator()), 0);
}

} // namespace
