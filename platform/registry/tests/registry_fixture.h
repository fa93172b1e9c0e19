#pragma once

#include "platform/registry/registry.h"
#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A parameter's name for test lists: letters and digits, the rest as "_".
std::string TestLabel(std::string_view text);

// Every registry file in a fresh folder (MORVANE_REGISTRY_DIR), problems collected.
class RegistryTest : public ::testing::Test {
protected:
    RegistryTest();
    ~RegistryTest() override;

    // Points the registry at the same folder under another name, so that its files
    // are read afresh as another process would read them.
    void ViewAsNewProcess();
    std::string ReadFile(std::string_view relative) const;
    // Writes a file the way another process would: complete, then renamed in place.
    void ReplaceFile(std::string_view relative, std::string_view content) const;

    TempDir Dir;
    std::vector<std::string> Problems;

private:
    TRegistryProblemHandler FPrevious;
    std::optional<std::string> FPreviousDir; // the test run's own folder, put back afterwards
    int FAliases = 0;
};
