#pragma once

#include "framework/core/log_manager.h"
#include "framework/core/object.h"
#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class PDocument;
class PExtensibleModel;
class PExtensionManager;
class PMetaModel;
class PProfile;
class PTaggedValue;

// The message of the exception of that class the action raises.
template <class E, class F> std::string MessageOf(F action)
{
    try {
        action();
    } catch (const E& error) {
        return error.Message();
    }
    return "(nothing raised)";
}

// The fixture profiles: MORVANE_TEST_DATA_DIR/profiles.
std::filesystem::path ProfileDataDir();

// The global meta-model with the UML-like kinds the fixture profiles name
// ("UMLElement", "UMLClassifier" under it, "UMLClass" and "UMLInterface" under that);
// log lines collected without their time stamps. Everything is freed after each test.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Declares the kinds in the global meta-model.
    virtual void DeclareKinds(PMetaModel& model);

    // A fixture profile file read into a new profile with that folder; nil when the read fails.
    PObjectPtr<PProfile> ReadFixture(const std::string& fileName);

    std::vector<std::string> Logs;

private:
    PLogManager::LogEvent FPreviousListener;
};

// Besides: the core declaration, the extension declaration with the UML-like kinds under
// "ExtensibleModel" ("UMLPackage" beside "UMLClassifier"), the global extension manager
// and a registry of its own for the test, which RegisterProfile fills. Elements left
// alive are freed with their owners after each test.
class ExtensionTest : public ProfileTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void DeclareKinds(PMetaModel& model) override;

    PExtensionManager& Manager();
    // A machine-wide profile key with raw registry values: "\"text\"", "dword:0000002a".
    void RegisterProfile(
        const std::string& key, const std::vector<std::pair<std::string, std::string>>& values);
    // A fixture file registered under the key with the fixture folder as its path.
    void RegisterFixture(const std::string& key, const std::string& fileName);
    // LoadProfiles with the fixtures "standard.xml" and "second.xml", both included.
    void IncludeStandardAndSecond();

    PExtensibleModel* NewElement(const std::string& name, const std::string& metaClass = "UMLClass");
    // A tagged value of that tag, added to the element when given.
    PTaggedValue* NewTaggedValue(const std::string& profile, const std::string& set, const std::string& name,
        PExtensibleModel* owner = nullptr);
    // The element becomes the root of a read-only document.
    void MakeReadOnly(PExtensibleModel* element);

    TempDir Registry;

private:
    std::string FRegistryText;
    std::string FPreviousRegistryDir;
    std::vector<PDocument*> FDocuments;
};

// The raw registry text of a string value.
std::string RegText(const std::string& text);
