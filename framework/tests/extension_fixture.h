#pragma once

#include "framework/log_manager.h"
#include "framework/object.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class PMetaModel;
class PProfile;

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
