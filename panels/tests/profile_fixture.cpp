/*
 * Registers the test profile, loads and includes it before each test, and excludes all profiles
 * before the model's fixture is torn down.
 */
#include "panels/tests/profile_fixture.h"

#include "framework/extensions/extension_manager.h"
#include "platform/registry/registry.h"

void ProfileModelTest::SetUp()
{
    UMLModelTest::SetUp();
    TRegistry registry(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.OpenKey("\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Profiles\\Base", true));
    registry.WriteString("Path", (std::filesystem::path(MORVANE_TEST_DATA_DIR) / "profiles").string());
    registry.WriteString("FileName", "inspected.xml");
    // The entries are complete and the key closed before the manager loads the profiles.
    registry.CloseKey();
    GlobalExtensionManager()->LoadProfiles();
    GlobalExtensionManager()->IncludeProfile("Base");
}

void ProfileModelTest::TearDown()
{
    GlobalExtensionManager()->ExcludeAllProfiles();
    UMLModelTest::TearDown();
}
