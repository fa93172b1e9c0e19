#include "framework/tests/extension_fixture.h"

#include "framework/element.h"
#include "framework/meta_model.h"
#include "framework/profile.h"
#include "framework/profile_reader.h"

std::filesystem::path ProfileDataDir()
{
    return std::filesystem::path(MORVANE_TEST_DATA_DIR) / "profiles";
}

void ProfileTest::SetUp()
{
    FPreviousListener = GlobalLogManager().OnLog;
    GlobalLogManager().OnLog = [this](PLogManager&, const std::string& line) {
        const size_t stamp = line.find("]  ");
        Logs.push_back(stamp == std::string::npos ? line : line.substr(stamp + 3));
    };
    DeclareKinds(CreateGlobalMetaModel());
}

void ProfileTest::TearDown()
{
    FreeGlobalMetaModel();
    GlobalLogManager().OnLog = FPreviousListener;
}

void ProfileTest::DeclareKinds(PMetaModel& model)
{
    model.AddMetaClass(PElement::ClassInfo, "UMLElement", true);
    model.AddMetaClass(PElement::ClassInfo, "UMLClassifier", true);
    model.AddMetaClass(PElement::ClassInfo, "UMLClass", false);
    model.AddMetaClass(PElement::ClassInfo, "UMLInterface", false);
    model.SetSuperclass("UMLElement", "UMLClassifier");
    model.SetSuperclass("UMLClassifier", "UMLClass");
    model.SetSuperclass("UMLClassifier", "UMLInterface");
}

PObjectPtr<PProfile> ProfileTest::ReadFixture(const std::string& fileName)
{
    PObjectPtr<PProfile> profile(new PProfile);
    profile->SetPath(ProfileDataDir().string());
    profile->SetFileName((ProfileDataDir() / fileName).string());
    PProfileReader reader;
    if (!reader.ReadProfile(*profile))
        profile.reset();
    return profile;
}
