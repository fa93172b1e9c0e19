/*
 * Declares the UML views on top of the document fixture and lets a test load extension profiles
 * through a registry of its own. LoadTestProfiles writes the registry file before it asks the
 * extension manager to load, and TearDown excludes the profiles while the model and that registry
 * still exist.
 */
#include "diagrams/testing/view_fixture.h"

#include "diagrams/views/uml_view_unit.h"
#include "framework/extensions/extension_manager.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"

#include <fstream>

void UMLViewTest::SetUp()
{
    UMLDocumentTest::SetUp();
    InitializeUMLViews();
}

void UMLViewTest::TearDown()
{
    // FRegistry is set by LoadTestProfiles alone, so tests without profiles skip this.
    if (FRegistry && GlobalExtensionManager())
        GlobalExtensionManager()->ExcludeAllProfiles();
    UMLDocumentTest::TearDown();
    FRegistry.reset();
}

void UMLViewTest::LoadTestProfiles(
    const std::vector<std::pair<std::string, std::string>>& profiles, std::filesystem::path folder)
{
    FRegistry = std::make_unique<ScopedRegistryDir>();
    if (folder.empty())
        folder = std::filesystem::path(MORVANE_TEST_DATA_DIR) / "profiles";
    std::ofstream registry(FRegistry->Path() / "machine.reg");
    registry << "MORVANE REGISTRY 1\n";
    for (const auto& [key, file] : profiles)
        registry << "[HKEY_LOCAL_MACHINE\\Software\\MORVANE SOFTWARE\\MORVANE\\Profiles\\" << key << "]\n"
                 << "\"Path\"=\"" << folder.string() << "\"\n\"FileName\"=\"" << file << "\"\n";
    // Flushes the text to disk; LoadProfiles could otherwise meet an unfinished file.
    registry.close();
    GlobalExtensionManager()->LoadProfiles();
}

std::vector<PMetaClass*> UMLViewTest::ViewClasses() const
{
    std::vector<PMetaClass*> result;
    for (int i = 0; i < MetaModel().GetMetaClassCount(); ++i) {
        PMetaClass* metaClass = MetaModel().GetMetaClassAt(i);
        // The name test leaves out view classes of the framework that are not UML ones.
        if (metaClass->IsKindOf("View") && metaClass->GetName().starts_with("UML"))
            result.push_back(metaClass);
    }
    return result;
}
