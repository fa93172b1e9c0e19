// A symbolic link standing in the target folder under a generated file's name.
#include "addins/csharp/codegen/code_generator.h"
#include "addins/csharp/tests/dellaq_host_fixture.h"

#include "addins/kit/testing/model_maker.h"
#include "nls/messages/message_table.h"
#include "platform/files/file_io.h"
#include "platform/rtl/exceptions.h"
#include "platform/testing/temp_dir.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace MC = MORVANE::Client;
namespace fs = std::filesystem;

// A generator for one run into `target`, with what it logs and the elements it fails kept.
class OutputLinkTest : public DellaqHostTest {
protected:
    dellaq::PCodeGenerator& NewGenerator(
        const MC::UMLPackage& root, const fs::path& target, bool oneFilePerElement)
    {
        FGenerator = std::make_unique<dellaq::PCodeGenerator>();
        dellaq::PCodeGenerator& generator = *FGenerator;
        generator.SetApplication(App);
        dellaq::TCSharpCodeGenOptions options;
        options.OneFilePerElement = oneFilePerElement;
        generator.SetOptions(options);
        generator.SetTargetDirectory(target.string());
        generator.SetRootPackage(root);
        Logged.clear();
        Failed.clear();
        generator.OnLog
            = [this](dellaq::PCodeGenerator&, const std::string& text) { Logged.push_back(text); };
        generator.OnProgress = [this](dellaq::PCodeGenerator&, const MC::UMLModelElement& element,
                                   dellaq::TProgressState state, int, int) {
            if (state == dellaq::TProgressState::Failed)
                Failed.push_back(element.GetName());
        };
        return generator;
    }

    void TearDown() override
    {
        if (FGenerator)
            FGenerator->SetApplication({});
        FGenerator.reset();
        DellaqHostTest::TearDown();
    }

    std::vector<std::string> Logged;
    std::vector<std::string> Failed;

private:
    std::unique_ptr<dellaq::PCodeGenerator> FGenerator;
};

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
        dellaq::PCodeGenerator& generator = NewGenerator(model, target.Path(), ownFiles);
        generator.AddElement(a);
        generator.AddElement(b);
        if (ownFiles) {
            generator.Generate();
            EXPECT_EQ(Failed, std::vector<std::string> { "A" });
            ASSERT_EQ(Logged.size(), 2u);
            EXPECT_NE(Logged[0].find(refusedA), std::string::npos) << Logged[0];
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

    dellaq::PCodeGenerator& generator = NewGenerator(model, target.Path(), true);
    generator.AddElement(package);
    generator.AddElement(c);
    generator.Generate();
    EXPECT_EQ(Failed, (std::vector<std::string> { "P", "C" }));
    ASSERT_FALSE(Logged.empty());
    EXPECT_NE(Logged[0].find(refused), std::string::npos) << Logged[0];
    EXPECT_EQ(std::distance(fs::directory_iterator(outside.Path()), fs::directory_iterator()), 0);
}

} // namespace
