#include "appcore/project/project_manager.h"
#include "appcore/tests/application_fixture.h"
#include "platform/rtl/exceptions.h"
#include "umlmodel/generated/uml_classes.h"

#include <string>
#include <vector>

namespace {

// A framework is imported by name three ways: a script names it by its Name (as the list of
// frameworks answers it), the import dialog by the key it is registered under, an approach's
// node by either. A name that no registered framework has is refused with the name and the
// frameworks there are, and changes nothing: the project stays unmodified, an approach's
// project stands without it and its box says why.
TEST_F(ApplicationTest, AFrameworkIsImportedByItsNameOrKeyAndAnyOtherNameIsRefused)
{
    App->GetProjectManager().SetFrameworkManager(&Frameworks);
    App->GetProjectManager().SetApproachManager(&Approaches);
    // While none is registered, the refusal says so.
    try {
        App->ImportFramework(App->GetProject(), "Lib");
        ADD_FAILURE() << "imported what is not registered";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(),
            "\"Lib\"(이)라는 이름으로 등록된 프레임워크가 없습니다. 등록된 프레임워크가 하나도 없습니다.");
    }
    EXPECT_FALSE(App->GetProjectManager().IsModified());
    InstallFramework("Lib", { "LibCore" }, {}, "LibKey");
    struct Row {
        const char* Path;
        const char* Name;
        bool Imported;
    };
    const Row rows[] = {
        { "script", "Lib", true },
        { "dialog", "LibKey", true },
        { "script", "Colections", false },
        { "script", "", false },
        { "approach", "Lib", true },
        { "approach", "LibKey", true },
        { "approach", "Colections", false },
        { "approach", "", false },
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        const std::string approach = "Row" + std::to_string(i);
        Dir.Write("approaches/" + approach + ".xml",
            "<MORVANEAPPROACH><HEADER><NAME>" + approach + "</NAME><DISPLAYNAME>" + approach
                + "</DISPLAYNAME></HEADER><BODY><MODELSTRUCTURE>"
                + "<MODEL name=\"Design\"><IMPORTFRAMEWORK name=\"" + rows[i].Name
                + "\"/></MODEL></MODELSTRUCTURE></BODY></MORVANEAPPROACH>");
        RegisterItem("Approaches", approach, Dir.Path() / "approaches", approach + ".xml");
    }
    Approaches.LoadApproaches();

    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(std::string(row.Path) + " \"" + row.Name + "\"");
        const std::string refused = "\"" + std::string(row.Name)
            + "\"(이)라는 이름으로 등록된 프레임워크가 없습니다. 등록된 프레임워크: \"Lib\"";
        Port.Requests.clear();
        std::string failure;
        PUMLNamespace* target = nullptr;
        if (std::string(row.Path) == "approach") {
            App->NewProject("Row" + std::to_string(i));
            ASSERT_EQ(App->GetProject()->GetOwnedElementCount(), 1);
            target = static_cast<PUMLNamespace*>(App->GetProject()->GetOwnedElementAt(0));
            EXPECT_EQ(target->GetName(), "Design");
            EXPECT_EQ(
                Boxes(), row.Imported ? std::vector<std::string> {} : std::vector<std::string> { refused });
        } else {
            App->NewProject("");
            target = App->GetProject();
            try {
                App->ImportFramework(App->GetProject(), row.Name);
            } catch (const Exception& error) {
                failure = error.Message();
            }
            EXPECT_EQ(failure, row.Imported ? "" : refused);
            EXPECT_EQ(App->GetProjectManager().IsModified(), row.Imported);
            EXPECT_TRUE(Boxes().empty());
        }
        EXPECT_EQ(App->GetProjectManager().GetUnitDocumentCount(), row.Imported ? 1 : 0);
        EXPECT_EQ(target->GetOwnedElementCount(), row.Imported ? 1 : 0);
        if (row.Imported && target->GetOwnedElementCount() == 1) {
            EXPECT_EQ(target->GetOwnedElementAt(0)->GetName(), "LibCore");
        }
    }
}

} // namespace
